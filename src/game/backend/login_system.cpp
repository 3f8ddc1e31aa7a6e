/*
 * Takes the player from start-up to a signed-in state and back out again. `OnStart` prepares the
 * client, then `CheckLoginState` restores a cached session or opens the panel. A guest's fresh
 * sign-in goes through `CompleteFreshSignIn`, which fills in the name, id and token before
 * `StartServices` saves the profile and tells the listeners. The client sits in one static slot
 * shared by every caller, and is null while no sign-in address is set.
 */
#include "game/backend/login_system.h"

#include "game/backend/network_connection_status.h"
#include "game/backend/provider_login.h"

#include <random>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/backend_address.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "platform/auth/sign_in_client.h"
#include "platform/security/protected_store.h"

namespace zt {

namespace {

std::unique_ptr<SignInClient>& ClientSlot() {
  static std::unique_ptr<SignInClient> client;
  return client;
}

}  // namespace

SignInClient* LoginSystem::Client() {
  std::unique_ptr<SignInClient>& client = ClientSlot();
  // An empty address leaves the slot empty, so a later call tries again once an address is set. A
  // client that exists keeps the address it was made with until `ResetClient`.
  if (!client && !BackendAddress::Current().signInUrl.empty()) {
    client = std::make_unique<SignInClient>(BackendAddress::Current().signInUrl);
  }
  return client.get();
}

// Pointers taken from `Client()` earlier dangle after this; fetch the client anew.
void LoginSystem::ResetClient() { ClientSlot().reset(); }

std::string LoginSystem::OrvaneAccessToken() { return ProtectedStore::Get("AccessToken"); }

void LoginSystem::SetOrvaneAccessToken(const std::string& token) {
  // An empty token is ignored, so the stored one stays.
  if (!token.empty()) ProtectedStore::Set("AccessToken", token);
}

std::string LoginSystem::GenerateName() {
  // The seed is the low 32 bits of the clock's ticks, so two calls on the same tick give the same
  // name. The range from 100000 to 999999 keeps the number at six digits; names are not checked
  // for being unique.
  std::mt19937 random(static_cast<uint32_t>(Clock::UtcNow().ticks));
  return "Player" + std::to_string(std::uniform_int_distribution<int>(100000, 999999)(random));
}

void LoginSystem::Close(const Ref<SceneObject>& panel) {
  if (panel && panel->ActiveSelf()) panel->SetActive(false);
}

void LoginSystem::OnWake() {
  SingletonBehaviour<LoginSystem>::OnWake();
  if (IsDuplicate()) return;
}

void LoginSystem::OnStart() {
  SignInClient* client = Client();
  if (!client) {
    Log::Warning("No sign-in service: the game plays offline");
    return;
  }
  client->Initialize().Then(this, [this] { CheckLoginState(); }).Catch(this, [this](const std::exception& error) {
    // The service may come later (a shared server starting up): ask again, so the player can still sign in.
    Log::Warning("The sign-in service cannot start yet: {}", error.what());
    // Runs the whole start again, and goes on every 3 seconds until the client initializes.
    CallAfter("RetrySignIn", 3, [this] { OnStart(); });
  });
}

void LoginSystem::CheckLoginState() {
  SignInClient* client = Client();
  if (!client) return;
  if (!client->IsSessionTokenCached()) {
    if (loginPanel) loginPanel->SetActive(true);
    return;
  }
  if (client->IsSignedIn()) {
    Log::Info("The session was already signed in");
    Close(loginPanel);
    StartServices();
    return;
  }
  // A session token is cached at this point, so the call restores that session. This path makes no
  // new name, unlike the guest button, which makes the same call and then runs
  // `CompleteFreshSignIn`.
  client->SignInAnonymously()
      .Then(this,
            [this] {
              Log::Info("signIn in Success");
              Close(loginPanel);
              StartServices();
            })
      .Catch(this, [this](const std::exception_ptr& failure) {
        // The stored exception is thrown again to recover its type, which decides whether the
        // player must sign in anew.
        try {
          std::rethrow_exception(failure);
        } catch (const SignInError& error) {
          Log::Error("Restoring the session failed: {}", error.what());
          // The panel opens only when the session itself was refused; after other failures, the
          // error is just logged.
          if (error.IsAuthentication() && loginPanel) loginPanel->SetActive(true);
        } catch (const std::exception& error) {
          Log::Error("Restoring the session failed: {}", error.what());
        }
      });
}

void LoginSystem::GuestLogin() {
  SignInClient* client = Client();
  if (!client) {
    ShowInfo("Sign in failed!!");
    return;
  }
  if (waitingPanel) waitingPanel->SetActive(true);
  client->SignInAnonymously()
      .Then(this,
            [this] {
              Log::Info("signInAnonymous in Success");
              CompleteFreshSignIn();
            })
      .Catch(this, [this](const std::exception& error) {
        Log::Error("Sign in failed!! {}", error.what());
        Close(waitingPanel);
        ShowInfo("Sign in failed!!");
      });
}

void LoginSystem::GoogleLoginButton() {
  Log::Info("Click Google Login Button");
  if (const Ref<GoogleLoginManager> google = Object().Get<GoogleLoginManager>()) google->GoogleLogin();
}

void LoginSystem::FacebookLoginButton() {
  if (const Ref<FacebookLoginManager> facebook = Object().Get<FacebookLoginManager>()) facebook->FBLogin();
}

void LoginSystem::AppleLoginButton() {
  Log::Info("Click Apple Login Button");
  Log::Info("Unsupported Platform Only work on apple");
}

// Needs a client that has just signed in, as it is used here without a null check. The name and id
// go into the database before `StartServices`, which saves them and raises the event on which the
// menu reads the name.
void LoginSystem::CompleteFreshSignIn() {
  SignInClient* client = Client();
  Database& db = Database::Instance();
  db.SetUsername(GenerateName());
  Log::Info("Player Name: {}", db.Username());
  if (!client->PlayerId().empty()) db.SetOrvaneId(client->PlayerId());
  SetOrvaneAccessToken(client->AccessToken());
  Close(waitingPanel);
  StartServices();
  // A failed load is dropped here on purpose of the empty handler: nothing waits for this result.
  CallAfter("FirstLoad", 3, [] { API::EmitGetUserData(Request()).Catch([](const std::exception&) {}); });
}

void LoginSystem::StartServices() {
  Close(loginPanel);
  if (SignInClient* client = Client(); client && !client->PlayerId().empty()) {
    Database::Instance().SetOrvaneId(client->PlayerId());
  }
  Database::Instance().Save(true);
  // The flags are set before `SignIn` is raised, so its listeners already find the player signed
  // in.
  ServisKontrol::SetServicesSignedIn(true);
  NetworkConnectionStatus::IsAuthencticated = true;
  // The device's game services need no account of their own.
  ServisKontrol::IsAuthenticated = true;
  ServisKontrol::SignIn.Raise();
  // The profile load that follows counts the sign-in mission.
  GameMissionManager::signIn = true;
}

// Clears the local profile first, then removes the socket, quest and mission objects that live on
// it, signs out, and drops the flags and preferences. The menu scene is loaded last, so it starts
// from the cleared state.
void LoginSystem::Logout() {
  Database::Instance().Reset("Logout");
  if (const Ref<OVSocketManager> sockets = OVSocketManager::Instance()) {
    sockets->Object().SetActive(false);
    sockets->Object().Destroy();
  }
  if (const Ref<DQManager> quests = DQManager::Instance()) quests->Object().Destroy();
  if (const Ref<GameMissionManager> missions = GameMissionManager::Instance()) missions->Object().Destroy();
  if (SignInClient* client = Client()) client->SignOut();
  ServisKontrol::SetServicesSignedIn(false);
  ServisKontrol::IsAuthenticated = false;
  OrvanePrefs::ClearPrefs();
  SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
}

// Without a client the player counts as a guest, so buttons behind `GuestAccountControl` show the
// warning. One linked provider is enough to end that: with only a Google id set, the result is
// false.
bool LoginSystem::IsGuestAccount() const {
  SignInClient* client = Client();
  if (!client) return true;
  const LinkedIdentities& ids = client->Identities();
  return ids.appleId.empty() && ids.googleId.empty() && ids.facebookId.empty();
}

void LoginSystem::ShowInfo(const std::string& info) {
  if (infoText) infoText->text = info;
  if (infoPanel) infoPanel->SetActive(true);
}

}  // namespace zt
