#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class InputField;
class Routine;
class Text;

/// The username form: the first change is free, every later one costs `kPrice` gold, taken once the backend has
/// accepted the name.
class UsernameChanger : public Component {
 public:
  static constexpr int kPrice = 500;  ///< Gold.

  Ref<InputField> input;
  Ref<Text> result;
  Asset<GameEvent> onNicknameChange;
  Asset<GameEvent> notEnoughMoney;
  Ref<SceneObject> actionPanel;
  Ref<SceneObject> banPanel;
  Ref<SceneObject> saveButton;
  Ref<SceneObject> firstCharge;
  Ref<SceneObject> defaultCharge;

  void ChangeUsername();
  /// The message of an answer that changed nothing, or empty when the answer calls for none.
  static std::string RefusalMessage(int status, int code);

 protected:
  void OnEnable() override;

 private:
  void ShowCharge();
  void Tell(const std::string& english);
};

/// A label of the player's name, which follows the stored username until the server's profile has been read.
class NicnameChanger : public Component {
 public:
  Ref<Text> NickName;

  void UpdateNickname();
  void ChangeNickNameListener();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Routine Refresh();
};

}  // namespace zt
