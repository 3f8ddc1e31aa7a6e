#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class Routine;
class SceneObject;
class UiGradient;

/// The sign-in panel's background: one of the loading backgrounds, with its colours on the panel's gradient.
class LoginPanelUIManager : public Component {
 public:
  Ref<Image> BgImage;
  Ref<UiGradient> gradientScript;

  void BackgroundChange();
  void OnWake() override { BackgroundChange(); }
};

/// Stands in front of buttons that need a linked account: a guest sees a warning for a while instead.
class GuestAccountControl : public Component {
 public:
  Ref<SceneObject> guestPopup;

  void CheckGuestByButton(Button& button);
  void ClosePopup();

 private:
  Routine ShowPopup();
};

/// Developer aids: sign in with a Google identity token of their setting (none is built in), and a start-up
/// reachability wait.
class LoginSystemTester : public Component {
 public:
  std::string googleToken;
  void LoginWithGoogle();
};

class Login : public Component {
 public:
  void Loginn();
  void OnStart() override { Loginn(); }
};

class HWLogin : public Component {
 public:
  void Login() {}
};

}  // namespace zt
