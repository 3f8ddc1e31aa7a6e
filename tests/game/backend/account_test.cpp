/*
 * Plays the account panel through the running game and its backend: linking an identity, logging
 * out and back in, and deleting the account. The tests start with a guest sign-in, open the panel
 * by clicking the profile button, and then wait on game state instead of fixed times. Results are
 * judged both by the local database and by the server's own store. The player id is noted early
 * because it is what ties the two together.
 */
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/account_manager.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/ui/widgets/dialog_box.h"
#include "platform/auth/sign_in_client.h"
#include "server/backend/player_store.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class AccountPanel : public GameTest {
 protected:
  // Run state and connection flags are static and outlive a test, so they are cleared before the
  // waits below can mistake old values for new ones.
  AccountPanel() {
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
  }
  bool InMenu() {
    const Ref<LoginSystem> login = LoginSystem::Instance();
    return Scenes::Active().Name() == "0-ASIL MENU" && login && login->loginPanel;
  }
  // InMenu comes first because it also proves that the login system and its panel exist before
  // they are dereferenced.
  bool SignInPanelShown() { return InMenu() && LoginSystem::Instance()->loginPanel->ActiveSelf(); }
  /// Signs in as a guest and waits for the first upload.
  void SignInAsGuest() {
    ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60));
    LoginSystem::Instance()->GuestLogin();
    ASSERT_TRUE(RunUntil([] { return OVSocketManager::verified && PlayerManager::LastUserSavedTime > 0; }, 120));
  }
  Ref<AccountManager> OpenPanel() {
    const Ref<SceneObject> profile = FindObject("/MenuCanvas/Home/TopBar/Left/Profile");
    EXPECT_TRUE(profile);
    profile->Get<Button>()->Click();
    RunFrames(3);
    // Inactive objects are searched too, so a panel that failed to open is still found and
    // reported as not active.
    const Ref<AccountManager> panel = FindComponent<AccountManager>(Inactive::Include);
    EXPECT_TRUE(panel && panel->Object().ActiveInHierarchy()) << "tapping the name opens the account panel";
    return panel;
  }
  // Opens the server's database file anew for each call, so the answer is what has been stored by
  // then; it is empty when the player is not there.
  std::optional<server::PlayerRecord> OnServer(const std::string& orvaneId) {
    server::PlayerStore store(DataFolder() + "/server.sqlite");
    return store.Find(orvaneId);
  }
};

TEST_F(AccountPanel, ALinkedGoogleIdentityBringsTheProfileBackAfterALogOut) {
  SignInAsGuest();
  Database::Instance().SetCash(43210);
  Database::Instance().Save(true);
  // The guest sign-in already left this above zero. Clearing it makes the wait below prove that
  // the new cash was uploaded.
  PlayerManager::LastUserSavedTime = 0;
  PlayerManager::SaveUserData();
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 60));
  const std::string orvaneId = Database::Instance().OrvaneId();

  Ref<AccountManager> panel = OpenPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(RunUntil([&] { return panel->GoogleLinkObj->ActiveSelf(); }, 20));
  EXPECT_FALSE(panel->GoogleUnlinkObj->ActiveSelf()) << "nothing is attached to a guest";
  panel->LinkGoogleButton();
  ASSERT_TRUE(RunUntil([&] { return panel->infoText->text == "Link is successful."; }, 30));
  ASSERT_TRUE(
      RunUntil([&] { return panel->GoogleUnlinkObj->ActiveSelf() && !panel->GoogleLinkObj->ActiveSelf(); }, 20));
  EXPECT_EQ(Database::Instance().OrvaneId(), orvaneId) << "linking keeps the same player";

  LoginSystem::Instance()->Logout();
  ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60)) << "a logged-out player is asked to sign in";
  // The loading screen that follows the wipe leaves no key of its own behind.
  EXPECT_FALSE(Prefs::HasKey("ldinfo"));
  // With the local value gone, 43210 can return only from the server's copy.
  EXPECT_NE(Database::Instance().Cash(), 43210);
  LoginSystem::Instance()->GoogleLoginButton();
  ASSERT_TRUE(RunUntil([] { return Database::Instance().Cash() == 43210; }, 120)) << "the profile comes back";
  EXPECT_EQ(Database::Instance().OrvaneId(), orvaneId);
}

TEST_F(AccountPanel, DeletingTheAccountRemovesItFromTheServerAfterTwoWarnings) {
  SignInAsGuest();
  const std::string orvaneId = Database::Instance().OrvaneId();
  // Shows that the record exists first, so that its absence at the end means it was deleted.
  ASSERT_TRUE(OnServer(orvaneId));
  Ref<AccountManager> panel = OpenPanel();
  ASSERT_TRUE(panel);
  panel->DeleteAccount();
  RunFrames(2);
  ASSERT_TRUE(panel->LoginDialog->Object().ActiveInHierarchy());
  EXPECT_EQ(panel->LoginDialog->Title->text, "WARNING");
  // Confirming the first dialog only opens the second; the deletion follows from confirming that
  // one.
  panel->LoginDialog->Yes->Click();
  RunFrames(2);
  ASSERT_TRUE(panel->DeleteDialog->Object().ActiveInHierarchy()) << "a second warning comes first";
  panel->DeleteDialog->Yes->Click();
  ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60)) << "the game starts again at the sign-in";
  EXPECT_FALSE(OnServer(orvaneId)) << "the backend had deleted the player before it answered";
}

}  // namespace
}  // namespace zt
