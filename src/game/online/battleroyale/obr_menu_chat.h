#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class InputField;
class MatchmakingSystem;
class TouchKeyboard;
struct OnRoomMsg;

/// The chat of a battle royale queue room: typed lines go to the backend, which sends each back to every member of
/// the room, the sender too; lines are shown newest first, the player's own name in aqua and the others' in red.
/// Names and lines are shown as written, never read as markup.
class OBRMenuChat : public Component {
 public:
  static constexpr Color kOwnColor = Color::Hex(0x00FFFF);    ///< "aqua".
  static constexpr Color kOtherColor = Color::Hex(0xFF0000);  ///< "red".

  Ref<MatchmakingSystem> machSystem;
  Ref<SceneObject> grid;         ///< The lines' parent.
  std::string lineTemplate;      ///< A line: texts "Sender" and "Message".
  Ref<SceneObject> actionPanel;  ///< The input row; its first button sends.
  Ref<SceneObject> banPanel;
  Ref<InputField> messageInput;
  std::shared_ptr<TouchKeyboard> touchKeyboard;  ///< The device's on-screen keyboard, once the chat opened it.

  void OnClick_ToSendMessage();
  void SendMessage();
  /// 32 hexadecimal digits.
  static std::string GenerateMessageID();
  /// Empties the input and opens the on-screen keyboard, unless the chat has one open already.
  void FocusToInputfield();
  void NewMessage(const OnRoomMsg& line);
  /// The sender's colour: aqua for the local player's own id number, red for everybody else.
  static Color GetMessageColor(const std::string& idNumber);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  bool inputFocused_ = false;
};

}  // namespace zt
