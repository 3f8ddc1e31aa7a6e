/*
 * Drives the account panel and its dialogs. Google, Facebook and Apple tokens all end in Link,
 * which raises the waiting overlay, calls the sign-in service and lowers the overlay on either
 * outcome; Unlink follows the same pattern. Success in either one refreshes the panel, so the
 * buttons follow the service's answer and not a local guess. Deletion passes two dialogs, then
 * asks the game backend, and only its success starts the local wipe and the deletion at the
 * sign-in service.
 */
#include "game/backend/account_manager.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/ui/widgets/dialog_box.h"
#include "platform/auth/sign_in_client.h"

namespace zt {

namespace {

constexpr const char* kLinked = "This user is already linked with another account. Log in instead.";

/// The service's failure as the player reads it, with its code when the service refused.
struct Refusal {
  // `code` carries meaning only together with this flag or a SignInError; other exceptions leave
  // it at 0.
  bool authentication = false;
  int code = 0;
  std::string message;
};

// Rethrows the stored exception to get its type back. SignInError is caught first, since the
// general handler would keep the message but lose the code.
Refusal Read(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SignInError& error) {
    return {error.IsAuthentication(), error.Code(), error.what()};
  } catch (const std::exception& error) {
    return {false, 0, error.what()};
  }
  return {};
}

}  // namespace

void AccountManager::OnWake() {
  if (ApplePanel) ApplePanel->SetActive(false);
  if (GooglePanel) GooglePanel->SetActive(true);
}

void AccountManager::OnEnable() { RefreshAccountsUI(); }

void AccountManager::OpenOverlay() {
  if (waitingPanel) waitingPanel->SetActive(true);
}

void AccountManager::CloseOverlay() {
  if (waitingPanel && waitingPanel->ActiveSelf()) waitingPanel->SetActive(false);
}

void AccountManager::ShowInfo(const std::string& info) {
  if (infoText) infoText->text = info;
  if (infoPanel) infoPanel->SetActive(true);
}

// Without a client the buttons keep their current state. Otherwise the identities are read only
// once Initialize has finished, and a failure leaves the buttons as they were.
void AccountManager::RefreshAccountsUI() {
  SignInClient* client = LoginSystem::Client();
  if (!client) return;
  OpenOverlay();
  client->Initialize()
      .Then(this,
            [this, client] {
              CloseOverlay();
              const LinkedIdentities& ids = client->Identities();
              // An empty id means nothing is attached, so each provider shows either its link or
              // its unlink object, never both.
              if (GoogleLinkObj) GoogleLinkObj->SetActive(ids.googleId.empty());
              if (GoogleUnlinkObj) GoogleUnlinkObj->SetActive(!ids.googleId.empty());
              if (FacebookLinkObj) FacebookLinkObj->SetActive(ids.facebookId.empty());
              if (FacebookUnlinkObj) FacebookUnlinkObj->SetActive(!ids.facebookId.empty());
            })
      .Catch(this, [this](const std::exception& error) {
        CloseOverlay();
        Log::Error("The account panel cannot refresh: {}", error.what());
      });
}

// An empty token counts as a failed login and ends here. The overlay is closed before the token is
// passed on, because Link opens it again for its own request.
void AccountManager::GoogleLink() {
  // The sign-in of this machine's game services gives its local test identity.
  OpenOverlay();
  const std::string idToken = SignInClient::LocalIdentityToken(SignInProvider::Google);
  if (idToken.empty()) {
    Log::Info("Unsuccessful login");
    CloseOverlay();
    ShowInfo("Unsuccessful login");
    return;
  }
  Log::Info("Google login successfully; the id token was received");
  CloseOverlay();
  LinkInWithGoogle(idToken);
}

void AccountManager::LinkInWithGoogle(const std::string& idToken) {
  Log::Info("Linking the Google identity");
  Link(SignInProvider::Google, idToken, LoginType::Google);
}

void AccountManager::FBLinkAccount() {
  OpenOverlay();
  const std::string accessToken = SignInClient::LocalIdentityToken(SignInProvider::Facebook);
  if (accessToken.empty()) {
    Log::Info("[Facebook Login] User cancelled login");
    CloseOverlay();
    ShowInfo("[Facebook Login] User cancelled login");
    return;
  }
  Log::Info("The Facebook access token was received");
  CloseOverlay();
  LinkWithFacebook(accessToken);
}

void AccountManager::LinkWithFacebook(const std::string& accessToken) {
  Log::Info("Linking the Facebook identity");
  Link(SignInProvider::Facebook, accessToken, LoginType::Facebook);
}

// Success reports, closes the overlay and refreshes. A refusal because the identity belongs to
// another account offers a switch through the dialog, whichever provider it is; the link limit
// does so for Apple only. Other failures show a message. `type` is merely handed on to that
// dialog's method.
void AccountManager::Link(SignInProvider provider, const std::string& token, LoginType type) {
  SignInClient* client = LoginSystem::Client();
  if (!client) {
    ShowInfo("Unsuccessful login");
    return;
  }
  OpenOverlay();
  client->Link(provider, token)
      .Then(this,
            [this, client, provider] {
              ShowInfo("Link is successful.");
              Log::Error("LinkWith{}Async in Success", SignInClient::ProviderName(provider));
              // A Facebook link leaves the stored id as it is; Google and Apple write the
              // signed-in player's id.
              if (provider != SignInProvider::Facebook) Database::Instance().SetOrvaneId(client->PlayerId());
              CloseOverlay();
              // Comes after CloseOverlay because the refresh raises the overlay again for its own
              // wait; closing afterwards would hide that one.
              RefreshAccountsUI();
            })
      .Catch(this, [this, token, type, provider](const std::exception_ptr& failure) {
        const Refusal refusal = Read(failure);
        CloseOverlay();
        // The code is compared only for authentication errors, so an equal number from another
        // kind of error isn't mistaken for this case.
        if (refusal.authentication && refusal.code == SignInError::kOwnedByAnother) {
          Log::Info(kLinked);
          AllreadyExistAccount(type, token);
        } else if (provider == SignInProvider::Apple && refusal.authentication &&
                   refusal.code == SignInError::kLinkLimit) {
          Log::Info("This user is already Account link limit exceeded. Log in instead.");
          AllreadyExistAccount(type, token);
        } else if (provider == SignInProvider::Apple && refusal.authentication &&
                   refusal.code == SignInError::kInvalidState) {
          Log::Info("This user is already Client Invalid User State.");
          ShowInfo("This user is already Client Invalid User State.");
        } else {
          Log::Error("Linking failed: {}", refusal.message);
          ShowInfo(refusal.message);
        }
      });
}

void AccountManager::UnlinkGoogle() { Unlink(SignInProvider::Google); }
void AccountManager::UnlinkFacebook() { Unlink(SignInProvider::Facebook); }

// With no client this returns silently, whereas Link shows a message. On success the refresh
// starts before the message appears, so the two overlap.
void AccountManager::Unlink(SignInProvider provider) {
  SignInClient* client = LoginSystem::Client();
  if (!client) return;
  OpenOverlay();
  client->Unlink(provider)
      .Then(this,
            [this] {
              Log::Info("Unlink is successful.");
              CloseOverlay();
              RefreshAccountsUI();
              ShowInfo("Unlink is successful.");
            })
      .Catch(this, [this](const std::exception_ptr& failure) {
        const Refusal refusal = Read(failure);
        Log::Error("Unlinking failed: {}", refusal.message);
        CloseOverlay();
        ShowInfo(refusal.message);
      });
}

// Neither the type nor the token is used: the dialog's callback just logs the current player out.
// The login system is looked up when the callback runs, as it may be gone by then.
void AccountManager::AllreadyExistAccount(LoginType /*type*/, const std::string& /*accesstoken*/) {
  if (!LoginDialog) return;
  LoginDialog->Show(
      [] {
        if (const Ref<LoginSystem> login = LoginSystem::Instance()) login->Logout();
      },
      {}, {}, "These credentials are already in use by a different account. Do you wish to log into that account?",
      "ACCOUNT ALREADY EXISTS.");
}

// First of two confirmations. Nothing is deleted until the second dialog's callback reaches
// DeleteAccountConfirm, and if either dialog is unassigned the chain stops there.
void AccountManager::DeleteAccount() {
  if (!LoginDialog) return;
  LoginDialog->Show([this] { DeleteAccountWarming(); }, {}, {},
                    "ATTENTION! You are about to delete your account. The deletion will occur instantly and it is "
                    "impossible to undo. Are you sure you want to proceed?",
                    "WARNING");
}

void AccountManager::DeleteAccountWarming() {
  if (!DeleteDialog) return;
  DeleteDialog->Show([this] { DeleteAccountConfirm(); }, {}, {},
                     "ATTENTION! The operation is irreversible. Are you sure you want to delete your account?",
                     "WARNING");
}

// Failures arrive by two routes: an exception thrown while sending lands in the outer catch and is
// shown to the player, while one that comes later through the promise goes to its Catch and stays
// silent. The overlay covers only the sending, not the wait for the answer.
void AccountManager::DeleteAccountConfirm() {
  OpenOverlay();
  try {
    API::EmitDeleteUserAccount(Request())
        .Then(this,
              [this](const Response& answer) {
                // An answer without success changes nothing locally, so the player keeps the
                // account and its data.
                if (answer.Success()) OnServerDeletion();
              })
        .Catch([](const std::exception&) {
          // No socket or no answer: nothing was deleted, and the player may try again.
        });
    CloseOverlay();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    CloseOverlay();
    ShowInfo("Account can't delete correctly. Try again.");
  }
}

// Runs only once the backend has confirmed. It shuts the socket first, then destroys the quest and
// mission managers, clears the saved preferences and the signed-in flag, and last deletes the
// player at the sign-in service. Each path ends by loading the main menu.
void AccountManager::OnServerDeletion() {
  if (const Ref<OVSocketManager> sockets = OVSocketManager::Instance()) {
    sockets->Object().SetActive(false);
    Log::Error("SERVER SIDE ACCOUNT DELETION SUCCESFULLY DONE");
    sockets->Object().Destroy();
  }
  // The main menu's own copies take over when it loads again.
  if (const Ref<DQManager> quests = DQManager::Instance()) quests->Object().Destroy();
  if (const Ref<GameMissionManager> missions = GameMissionManager::Instance()) missions->Object().Destroy();
  OrvanePrefs::ClearPrefs();
  ServisKontrol::SetServicesSignedIn(false);
  SignInClient* client = LoginSystem::Client();
  // With no sign-in client there is no player to delete there, so the menu loads straight away.
  if (!client) {
    SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
    return;
  }
  client->DeletePlayer()
      .Then([] {
        Log::Error("VESKA SIDE ACCOUNT DELETION SUCCESFULLY DONE");
        SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
      })
      .Catch([](const std::exception& error) {
        // The backend's copy is gone and the store is wiped: sign out and start again rather than stay half-deleted.
        Log::Error("Account can't delete correctly at the sign-in service: {}", error.what());
        // The client is fetched again because this runs later, when the earlier pointer may no
        // longer be valid.
        if (SignInClient* signIn = LoginSystem::Client()) signIn->SignOut();
        SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
      });
  CloseOverlay();
}

// A manager assigned beforehand is kept, along with this component's own panel. Otherwise both
// come from the AccountManager on the same object, if there is one.
void AppleLinkTest::OnWake() {
  if (!accManager) {
    accManager = Object().Get<AccountManager>();
    if (accManager) waitingPanel = accManager->waitingPanel;
  }
}

// Goes through the manager's Link, so Apple gets the same overlay and refresh, plus the refusals
// handled for it alone.
void AppleLinkTest::LinkWithApple(const std::string& idToken) {
  if (!accManager) return;
  Log::Info("Linking the Apple identity");
  accManager->Link(SignInProvider::Apple, idToken, LoginType::Apple);
}

}  // namespace zt
