#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Image;
class InputField;
class Routine;
class Template;
class Text;
class TouchKeyboard;

/// One line of the room chat as a receiver learns it: the text from the message, everything about its sender from
/// the relay's stamp and the sender's own player properties.
struct ChatMessageInfo {
  std::string senderName;
  std::string idnumber;  ///< The sender's public id number.
  std::string messageText;
  std::string color;  ///< The sender's room colour, by its name in `PlayerManager::pColors`.
  bool isLocal = false;
  bool isSubs = false;  ///< The sender is a club member.
  int id = 0;           ///< The sender's actor number.

  ChatMessageInfo() = default;
  ChatMessageInfo(std::string senderName, std::string idnumber, std::string messageText, bool isLocal, int id,
                  bool isSubs);
  ChatMessageInfo(std::string senderName, std::string idnumber, std::string messageText, bool isLocal, int id,
                  bool isSubs, std::string color);
};

enum class ChatMessageType { Chat = 0, Info = 1 };

struct ChatMessage {
  Ref<SceneObject> messagePnl;  ///< The row.
  ChatMessageType type = ChatMessageType::Chat;
};

/// A row of the city chat: the message and its sender's name line, restyled for a club member.
class OnlineChatMessage : public Component {
 public:
  Ref<Text> message;
  Ref<Text> nickname;
  Ref<SceneObject> vipicon;
  Ref<Image> messageBg;
  Color vipMessageColor = colors::kWhite;
  Color vipNicknameColor = colors::kWhite;
  Color vipBgColor = colors::kWhite;
  Vec3 vipNicknamePosition{155, 0, 0};  ///< Beside the club mark.

  void IsSubscription();
};

/// The room chat of the online city: every chat line of the room arrives through raised event 10, sent to all, the
/// sender included. It keeps the last `messageLimit` lines as rows while the panel is open, counts the unseen ones
/// while it is closed, shows the newest in a popup for a few seconds and hides the lines of muted players, whose id
/// numbers the profile keeps. Other players' text is shown as written, never as markup.
class OVRealtimeChatManager : public RelayCallbacks {
 public:
  static constexpr const char* kRowTemplate = "Prefabs/MessagePanel";
  static constexpr float kOutlineSeconds = 0.2f;  ///< How long the unseen counter's outline flashes.

  Ref<SceneObject> gridPanel;  ///< The rows' container.
  Ref<SceneObject> actionPanel;
  Ref<SceneObject> banPanel;
  Ref<SceneObject> playersPanel;
  Ref<SceneObject> chatMainPanel;
  int messageLimit = 20;
  Asset<Template> messageTemplate;
  Ref<SceneObject> messagePanel;  ///< The last row made.
  Ref<SceneObject> unseenCountPopUp;
  Ref<Text> unseenCountText;
  Ref<SceneObject> unseenOutline;  ///< Flashes on the counter when a line arrives.
  Ref<InputField> input;
  std::vector<ChatMessage> messages;  ///< Oldest first.
  std::vector<ChatMessageInfo> unseenMessageInfos;
  Ref<SceneObject> chatInfoText;  ///< "No messages yet".
  Ref<Text> LastMessage;
  Ref<Text> LastMessageOwner;
  Ref<SceneObject> LastMessagePopup;
  float closeLastPopuptime = 8;  ///< Seconds of real time that the newest line stays in its popup.
  DateTime lastMessageTime;
  std::shared_ptr<TouchKeyboard> touchKeyboard;  ///< The device's on-screen keyboard, once the chat opened it.

  /// The raised-event content of a chat line: [text, club-member flag].
  static realtime::Value Content(const std::string& text, bool clubMember);
  /// The city chat's cleaning: the colour tags' two strings go, whatever stands between them stays.
  static std::string Clean(std::string text);

  void SendMessage();
  ChatMessage CreateMessage(const ChatMessageInfo& info);
  void LastMessageUpdate(const std::string& message, const std::string& sender);
  void ShowUnseenCount(bool open, int count);
  void InitializeMessages();

  void OnClick_ToOpenChatPanel();
  void OnClick_ToPlayersPanel();
  void OnClick_ToSendMessage();
  void FocusToInputfield();
  /// Shows a hidden panel and hides a shown one.
  static void OpenClose(SceneObject& panel);

  /// Adds or removes a player's id number in the profile's muted list; the own number is never muted.
  void MutePlayer(const std::string& playerName, const std::string& playerIdnumber, bool isMute);
  /// Takes the own id number out of the muted list, where an earlier version could have put it.
  static void CheckForWrongfulBlock();
  static bool IsMuted(const std::string& idnumber);

  void OnEvent(uint8_t eventCode, const realtime::Value& content, int senderId) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  bool ChatOpen() const;
  void OpenTouchKeyboard();
  void CloseChatPanel();
  void Receive(const ChatMessageInfo& info);
  void Append(const ChatMessageInfo& info);
  void RemoveOldest();
  static Routine FlashOutline(Ref<OVRealtimeChatManager> self);
};

}  // namespace zt
