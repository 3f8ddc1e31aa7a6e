#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class InputField;
class JsonFields;
class Text;

/// A line of the room lobby's chat. On the wire it is raised event 21 with the JSON of the three keys.
struct LobbyChatMessage {
  Ref<SceneObject> go;  ///< Its row; local only.
  std::string message;
  std::string sender;
  bool isSubs = false;  ///< The sender is a club member.

  LobbyChatMessage() = default;
  LobbyChatMessage(std::string text, std::string from, bool club)
      : message(std::move(text)), sender(std::move(from)), isSubs(club) {}
  void Fields(JsonFields& f);
};

/// The chat of a room lobby while its members wait in the menu: the newest ten lines on top, with a line for each
/// arrival and departure. A line's sender is the player whom the relay names for the event, and what players write
/// is shown as written.
class RLobbyChat : public RelayCallbacks {
 public:
  static constexpr const char* kRowPool = "LobbyChatRow";

  int maxMessageLimit = 10;
  Ref<SceneObject> grid;  ///< Holds the rows, the newest first; anchored at its bottom, it grows upwards.
  Vec2 gridOffsetBaseValues{};  ///< The grid's top-right offset when the chat woke.
  float gridOffset = 19.75f;    ///< Canvas units the grid's top edge rises per row from the fifth to the ninth.
  Ref<SceneObject> actionPanel;
  Ref<SceneObject> banPanel;
  Ref<InputField> inputText;
  std::string poolName = kRowPool;
  std::string twoDot = ": ";
  std::string joinedSt = " has joined to lobby", leftSt = " has left from lobby";
  Ref<Text> joinedStText, leftStText;  ///< The two join and leave texts in the player's language.
  Color infoColor = Color::Hex(0xA9B1BE), messageColor = Color::Hex(0xF4F6FA);
  Color playernameColor = Color::Hex(0xFFB020), subscriptionColor = Color::Hex(0xF7C948);
  std::vector<LobbyChatMessage> messages;  ///< Oldest first.

  void SendChatMessage();
  void ClearFocusInput();
  void Reset();
  void AddNewMessageOnUI(LobbyChatMessage message, ChatMessageType type);
  void ChangeGridOffset();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;

 private:
  void RemoveOldest();
  static bool Banned();
};

}  // namespace zt
