#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/social/clan.h"

namespace zt {

struct GetClanMessagesResponse;
class InputField;
struct NewClanMessageResponse;
class Routine;
class Template;
class TouchKeyboard;

/// The clan chat inside the own-clan screen: the history loaded once, lines pushed by the backend on top, the
/// player's own lines sent, and the one pinned line above. A line's row and the pin show the sender's name in his
/// rank's colour and the text, both as they were written.
class ClanChat : public Component {
 public:
  Ref<SceneObject> grid;
  Asset<Template> prefab;        ///< A line's row: the text "Message" and the button "Pin".
  Ref<SceneObject> actionPanel;  ///< The input and the send button, which comes first in it.
  Ref<SceneObject> banPanel;
  Ref<SceneObject> pinMessage;  ///< Holds the text "Message" as a row does.
  Ref<InputField> messageInput;
  OrderedMap<std::string, Ref<SceneObject>> messagesDict;  ///< Message id -> row, of the listed history.
  std::shared_ptr<TouchKeyboard> touchKeyboard;  ///< The device's on-screen keyboard, once the chat opened it.

  void ShowMessages();
  void OnClick_ToSendMessage();
  void SendMessage();
  void FocusToInputfield();
  void NewMessage(const NewClanMessageResponse& message);
  void UpdatePinMessage(const NewClanMessageResponse& message);
  /// Empties the chat: every row, the history's and the pushed, and the pin.
  void DeleleAllMessages();
  /// Takes the lines and the pin of a member who left.
  void RemoveMessagesOf(const std::string& playerId);

  /// The colour name of a rank: "red" for the leader, "green" for a co-leader, "aqua" for the rest.
  static std::string GetMessageColor(int rank);
  /// 32 lower-case hexadecimal digits.
  static std::string GenerateMessageID();
  /// A line as the chat draws it: the sender's name in bold in his rank's colour, then the text, both as written.
  static std::string LineText(const ClanMessage& message);
  /// A line as the log reads it: "name: message".
  static std::string Shown(const ClanMessage& message);

 protected:
  void OnWake() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct Line {
    Ref<SceneObject> row;
    std::string sender;
    std::string messageId;
  };

  Routine HistoryListing(std::vector<ClanMessage> messages, std::optional<ClanMessage> pin);
  Ref<SceneObject> AddRow(const ClanMessage& message);
  void ShowPin(const ClanMessage& message);
  static bool Banned();

  std::vector<Line> lines_;
  std::string pinSender_;
};

/// Fills the "Message" text under `holder` with a line.
void FillClanLine(SceneObject& holder, const ClanMessage& message);

}  // namespace zt
