/*
 * Turns a provider's identity token into a signed-in player for the Google and Facebook buttons,
 * with a waiting panel shown meanwhile. Both managers take the same path: they fetch a token, stop
 * with a message when it is empty, and otherwise hand it to `ServiceSignIn`, whose success ends in
 * `LoginSystem::CompleteFreshSignIn`. The panel and the message display belong to `LoginSystem`
 * and are looked up at each use. `AuthManager` runs apart from this, calling the sign-in client
 * directly and logging the outcome.
 */
#include "game/backend/provider_login.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/backend/login_system.h"
#include "platform/auth/sign_in_client.h"

namespace zt {

namespace {

// An empty reference is accepted because `waitingPanel()` gives one while there is no
// `LoginSystem`; a panel that is already inactive is left untouched.
void CloseOverlay(const Ref<SceneObject>& overlay) {
  if (overlay && overlay->ActiveSelf()) overlay->SetActive(false);
}

void OpenOverlay(const Ref<SceneObject>& overlay) {
  if (overlay) overlay->SetActive(true);
}

/// The provider's own sign-in on this machine: its local test identity. The credential is never logged or shown.
std::string DeviceCredential(SignInProvider provider) { return SignInClient::LocalIdentityToken(provider); }

/// The sign-in service's part, then the same completion as a guest's.
void ServiceSignIn(Component& owner, SignInProvider provider, const std::string& credential, const char* success,
                   Ref<SceneObject> overlay) {
  SignInClient* client = LoginSystem::Client();
  const Ref<LoginSystem> login = LoginSystem::Instance();
  // Leaves before the overlay opens, since without a client no callback would come to close it
  // again.
  if (!client || !login) return;
  OpenOverlay(overlay);
  client->SignInWithProvider(provider, credential)
      .Then(&owner,
            [success, overlay] {
              Log::Error("{}", success);
              // The login system is looked up again because the answer comes later, when the
              // instance checked above may be gone. The overlay is the captured one, so the panel
              // closed is the panel opened.
              if (const Ref<LoginSystem> system = LoginSystem::Instance()) system->CompleteFreshSignIn();
              CloseOverlay(overlay);
            })
      .Catch(&owner, [overlay](const std::exception& error) {
        Log::Error("Sign in failed!! {}", error.what());
        if (const Ref<LoginSystem> system = LoginSystem::Instance()) system->ShowInfo(error.what());
        CloseOverlay(overlay);
      });
}

}  // namespace

Ref<SceneObject> GoogleLoginManager::waitingPanel() const {
  const Ref<LoginSystem> login = LoginSystem::Instance();
  return login ? login->waitingPanel : Ref<SceneObject>();
}

void GoogleLoginManager::ShowInfo(const std::string& info) {
  if (const Ref<LoginSystem> login = LoginSystem::Instance()) login->ShowInfo(info);
}

void GoogleLoginManager::GoogleLogin() {
  InitializePlayGamesLogin();
  LoginGoogle();
}

void GoogleLoginManager::InitializePlayGamesLogin() {
  // The game services of this machine need no set-up: their identity is the local test identity.
}

void GoogleLoginManager::LoginGoogle() {
  OpenOverlay(waitingPanel());
  const std::string idToken = DeviceCredential(SignInProvider::Google);
  if (idToken.empty()) {
    Log::Info("Unsuccessful login");
    CloseOverlay(waitingPanel());
    ShowInfo("Unsuccessful login");
    return;
  }
  Log::Info("Google login successfully");
  Log::Info("The identity token was received");
  // Ends the panel's showing for the token step; `ServiceSignIn` opens it again and its callbacks
  // close it. Should that return early for want of a client, the panel is already closed.
  CloseOverlay(waitingPanel());
  SignInWithGoogle(idToken);
}

void GoogleLoginManager::SignInWithGoogle(const std::string& idToken) {
  ServiceSignIn(*this, SignInProvider::Google, idToken, "SignInWithGoogleAsync in Success", waitingPanel());
}

Ref<SceneObject> FacebookLoginManager::waitingPanel() const {
  const Ref<LoginSystem> login = LoginSystem::Instance();
  return login ? login->waitingPanel : Ref<SceneObject>();
}

void FacebookLoginManager::ShowInfo(const std::string& info) {
  if (const Ref<LoginSystem> login = LoginSystem::Instance()) login->ShowInfo(info);
}

void FacebookLoginManager::OnWake() { InitCallback(); }

void FacebookLoginManager::InitCallback() { Log::Info("The Facebook provider reports the app's start"); }

// Showing the game sets the scale to 1 whatever it was before: a game running at 0.5 goes to 0
// when covered and comes back at 1.
void FacebookLoginManager::OnHideVeska(bool isGameShown) { Clock::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookLoginManager::FBLogin() {
  OpenOverlay(waitingPanel());
  const std::string accessToken = DeviceCredential(SignInProvider::Facebook);
  // An empty token counts as a cancelled login: the player gets the message and no request goes to
  // the sign-in service.
  if (accessToken.empty()) {
    Log::Info("[Facebook Login] User cancelled login");
    CloseOverlay(waitingPanel());
    ShowInfo("[Facebook Login] User cancelled login");
    return;
  }
  Log::Info("The access token was received");
  CloseOverlay(waitingPanel());
  SignInWithFacebook(accessToken);
}

void FacebookLoginManager::SignInWithFacebook(const std::string& accessToken) {
  ServiceSignIn(*this, SignInProvider::Facebook, accessToken, "SignInWithFacebookAsync in Success", waitingPanel());
}

void ActivateFacebook::OnWake() { Log::Info("The Facebook provider reports the app's start"); }

// Signing in waits for `Initialize` to succeed; when that fails, the error is logged and no
// sign-in follows.
void AuthManager::OnStart() {
  SignInClient* client = LoginSystem::Client();
  if (!client) return;
  client->Initialize().Then(this, [this] { SignIn(); }).Catch([](const std::exception& error) {
    Log::Error("{}", error.what());
  });
}

void AuthManager::SignIn() { signInAnonymous(); }

void AuthManager::signInAnonymous() {
  SignInClient* client = LoginSystem::Client();
  if (!client) return;
  client->SignInAnonymously().Then(this, [] { Log::Error("Sign in Success"); }).Catch([](const std::exception& error) {
    Log::Error("Sign in failed!! {}", error.what());
  });
}

// Takes a token that the caller already holds. Unlike the sign-in panel's path, it neither shows
// the overlay nor calls `CompleteFreshSignIn`.
void AuthManager::signInWithFacebook(const std::string& token) {
  SignInClient* client = LoginSystem::Client();
  if (!client) return;
  client->SignInWithProvider(SignInProvider::Facebook, token)
      .Then(this, [] { Log::Info("Sign in with facebook success"); })
      .Catch([](const std::exception& error) { Log::Error("Sign in failed!! {}", error.what()); });
}

}  // namespace zt
