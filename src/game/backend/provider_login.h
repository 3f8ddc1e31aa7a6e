#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Google sign-in on the sign-in panel: the machine's game-services sign-in gives an identity token (a local test
/// identity here), and the sign-in service signs in the player of that token. Sits beside `LoginSystem`.
class GoogleLoginManager : public Component {
 public:
  Ref<SceneObject> waitingPanel() const;

  void GoogleLogin();
  void InitializePlayGamesLogin();
  void LoginGoogle();
  void SignInWithGoogle(const std::string& idToken);
  void ShowInfo(const std::string& info);
};

/// Facebook sign-in on the sign-in panel, the same way with an access token.
class FacebookLoginManager : public Component {
 public:
  Ref<SceneObject> waitingPanel() const;

  void FBLogin();
  void InitCallback();
  /// The provider's screens freeze the game while they cover it.
  void OnHideVeska(bool isGameShown);
  void SignInWithFacebook(const std::string& accessToken);
  void ShowInfo(const std::string& info);

  void OnWake() override;
};

/// Apple sign-in does nothing on this platform.
class AppleLoginManager : public Component {};

/// Reports the app's start to the Facebook provider; nothing relies on it.
class ActivateFacebook : public Component {
 public:
  void OnWake() override;
};

/// An older stand-alone sign-in: signs in anonymously and only logs the outcome. Nothing relies on it.
class AuthManager : public Component {
 public:
  void SignIn();
  void signInAnonymous();
  void signInWithFacebook(const std::string& token);
  void OnStart() override;
};

}  // namespace zt
