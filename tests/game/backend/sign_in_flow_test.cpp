/*
 * Runs the game from its menu through guest sign-in, upload, the return of a lost profile and a
 * forced disconnect. The tests advance it with RunUntil and watch static state: the flags of
 * OVSocketManager, and PlayerManager::LastUserSavedTime, which turns positive once an upload has
 * gone through. Setting that time back to 0 is what lets a test tell a new upload from an earlier
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/api.h"
#include "game/backend/login_system.h"
#include "game/backend/same_account_detection.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "platform/auth/sign_in_client.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class SignInFlow : public GameTest {
 protected:
  // Gives the last 6000 bytes of the log, or all of it when it is shorter, as the message of a
  // failed wait. A log that cannot be opened gives an empty text.
  std::string LogTail() {
    std::ifstream log(Game::LogPath(DataFolder()));
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
  }
  // The scene's name alone is not enough, because the tests use the login system as soon as this
  // holds.
  bool InMenu() { return Scenes::Active().Name() == "0-ASIL MENU" && LoginSystem::Instance(); }
};

TEST_F(SignInFlow, AGuestUploadsAndGetsTheProfileBackAfterThePreferencesAreLost) {
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60));
  Ref<LoginSystem> login = LoginSystem::Instance();
  ASSERT_TRUE(RunUntil([&] { return login->loginPanel && login->loginPanel->ActiveSelf(); }, 20))
      << "a fresh data folder shows the sign-in panel";
  login->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::alreadyConnected && PlayerManager::LastUserSavedTime > 0; }, 120))
      << LogTail();
  EXPECT_FALSE(login->loginPanel->ActiveSelf());
  const std::string orvaneId = Database::Instance().OrvaneId();
  ASSERT_FALSE(orvaneId.empty());
  EXPECT_FALSE(Database::Instance().UserId().empty()) << "the backend's ids come back with the answers";

  // Earn something and upload it.
  Database::Instance().SetCash(123456);
  Database::Instance().Save(true);
  PlayerManager::LastUserSavedTime = 0;
  PlayerManager::SaveUserData();
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 60));

  // The preferences are lost; the session is not (it is kept apart), so the next menu signs in by itself.
  Prefs::DeleteAll();
  // The values in memory have to go as well as the stored ones. The check below then makes sure
  // that a later 123456 can only have come back from outside.
  Database::Instance().Reset("test");
  ASSERT_NE(Database::Instance().Cash(), 123456);
  // These flags are static and outlive the scene, so they are put back by hand to make the next
  // menu start like a new run.
  ServisKontrol::SetServicesSignedIn(false);
  PlayerManager::ResetRunState();
  OVSocketManager::alreadyConnected = false;
  SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
  RunFrames(3);
  ASSERT_TRUE(RunUntil([&] { return InMenu() && Database::Instance().Cash() == 123456; }, 60));
  EXPECT_EQ(Database::Instance().OrvaneId(), orvaneId);
  EXPECT_FALSE(LoginSystem::Instance()->loginPanel->ActiveSelf()) << "a cached session asks nothing";
}

TEST_F(SignInFlow, AnotherDeviceOnTheAccountClosesThisConnectionWithANotice) {
  ASSERT_TRUE(RunUntil([&] { return InMenu() && OVSocketManager::Instance() && OVSocketManager::verified; }, 60));
  const Ref<SameAccountDetection> detection = SameAccountDetection::Instance();
  ASSERT_TRUE(detection && detection->sameAccountPopup);
  // The push is raised directly on the event, so no second device has to connect.
  AnotherDeviceConnect push;
  push.deviceId = "another-device";
  API::OnAnotherDeviceConnect.Raise(push);
  RunFrames(2);
  EXPECT_FALSE(OVSocketManager::Instance());
  EXPECT_EQ(API::Socket(), nullptr);
  EXPECT_TRUE(detection->sameAccountPopup->ActiveInHierarchy());
  detection->ReloadToMenu();
  ASSERT_TRUE(RunUntil([&] { return InMenu() && OVSocketManager::verified; }, 60)) << "the menu connects again";
  EXPECT_FALSE(detection->sameAccountPopup->ActiveSelf());
}

TEST_F(SignInFlow, ABalanceChangeUploadsTheProfileSoonAfter) {
  ASSERT_TRUE(RunUntil([&] { return InMenu() && LoginSystem::Instance()->loginPanel->ActiveSelf(); }, 60));
  LoginSystem::Instance()->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::alreadyConnected || PlayerManager::LastUserSavedTime > 0; }, 120));
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 60));
  // Uploads that still belong to the sign-in get time to finish, so that none of them overwrites
  // the 0 set next.
  RunSeconds(3);
  PlayerManager::LastUserSavedTime = 0;
  Database::Instance().SetCash(Database::Instance().Cash() - 500);  // A purchase.
  RunSeconds(1);
  EXPECT_EQ(PlayerManager::LastUserSavedTime, 0) << "the upload waits for the purchase to settle";
  // No call to SaveUserData is made here: the change of balance alone has to bring about the
  // upload.
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 30));
}

}  // namespace
}  // namespace zt
