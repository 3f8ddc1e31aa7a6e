#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "platform/promise.h"

namespace zt {

class SceneObject;
class SignInClient;
class Text;

enum class LoginType { Guest = 0, Facebook = 1, Google = 2, Apple = 3 };

/// Signs the player in when the main menu starts: a cached session comes back silently; otherwise the sign-in panel
/// offers a guest account or a provider. Every route ends in `StartServices`.
class LoginSystem : public SingletonBehaviour<LoginSystem> {
 public:
  Ref<SceneObject> loginPanel;
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> infoPanel;
  Ref<Text> infoText;

  /// The sign-in service client, kept for the whole run; made on first use from `BackendAddress::Current()`.
  static SignInClient* Client();
  /// Drops the client (after a sign-out the next one starts fresh).
  static void ResetClient();

  /// The access token of the latest fresh sign-in, kept only in the protected store.
  static std::string OrvaneAccessToken();
  static void SetOrvaneAccessToken(const std::string& token);

  void GuestLogin();
  void GoogleLoginButton();
  void FacebookLoginButton();
  void AppleLoginButton();
  void ShowInfo(const std::string& info);
  void CheckLoginState();
  void StartServices();
  void Logout();
  bool IsGuestAccount() const;
  /// After any fresh sign-in: a new name, the ids and the token kept, the services started, the profile asked for.
  void CompleteFreshSignIn();
  /// "Player" and six random digits.
  static std::string GenerateName();

  void OnWake() override;
  void OnStart() override;

 private:
  static void Close(const Ref<SceneObject>& panel);
};

}  // namespace zt
