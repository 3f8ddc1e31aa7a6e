/*
 * Covers what a player is told when something stands between them and the server: the version
 * number used for comparison, the popup for a lost network, the notice for a lost server
 * connection and the ban panel. The first three run on small scenes, with reachability and the
 * connection flags set by hand and frames stepped in exact numbers. The ban test runs the whole
 * game against a server store. Much of this state is static, so the fixtures and tests reset it.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/login_system.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "platform/device/device.h"
#include "server/backend/player_store.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

TEST(VersionGate, DotsAreDroppedAndTextThatDoesNotReadIsZero) {
  // Dropping the dots turns 1.0.52 into 1052. A stray letter, an empty text or a number too large
  // for an int, such as 99999999999, gives 0.
  const struct {
    const char* version;
    int number;
  } cases[] = {{"1.0.52", 1052}, {"1.2.3", 123}, {"1.1.0", 110}, {"1.0.52b", 0}, {"", 0}, {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(NetworkConnectionStatus::VersionNumber(c.version), c.number) << c.version;
}

class LostNetwork : public EngineTest {
 protected:
  // The forced reachability belongs to the device and not to the scene, so it would carry over
  // into later tests.
  ~LostNetwork() override { Device::ForceReachability(std::nullopt); }
};

TEST_F(LostNetwork, ThePopupShowsOnTheTwelfthFrameComesBackWhenClosedAndGoesOnRecovery) {
  SceneObject& holder = Scenes::Active().Add("NetworkLost");
  NetworkLostManager& manager = holder.Add<NetworkLostManager>();
  SceneObject& popup = holder.AddChild("Popup");
  popup.SetActive(false);
  manager.noConnectionPopup = Ref<SceneObject>(&popup);
  RunFrames(2);
  Device::ForceReachability(Device::Reachability::NotReachable);
  // Eleven offline frames are still too few; the single frame after them is the twelfth and shows
  // the popup.
  RunFrames(11);
  EXPECT_FALSE(popup.ActiveSelf());
  RunFrames(1);
  EXPECT_TRUE(popup.ActiveSelf());
  popup.SetActive(false);  // Closed by hand while still offline.
  RunFrames(11);
  EXPECT_TRUE(popup.ActiveSelf());
  Device::ForceReachability(Device::Reachability::ViaLocalAreaNetwork);
  RunFrames(1);
  EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(LostNetwork, TheOfflineNoticeShowsWhileASignedInPlayersConnectionIsDownAndGoesWhenItIsBack) {
  SceneObject& holder = Scenes::Active().Add("Notice");
  ConnectionNotice& watch = holder.Add<ConnectionNotice>();
  SceneObject& notice = holder.AddChild("OfflineNotice");
  notice.SetActive(false);
  watch.notice = Ref<SceneObject>(&notice);
  ServisKontrol::SetServicesSignedIn(true);
  OVSocketManager::verified = true;
  RunSeconds(1);
  EXPECT_FALSE(notice.ActiveSelf());
  OVSocketManager::verified = false;  // The server went away.
  // One second down stays silent and three seconds in all do not, so the delay lies between the
  // two.
  RunSeconds(1);
  EXPECT_FALSE(notice.ActiveSelf()) << "a short drop says nothing";
  RunSeconds(2);
  EXPECT_TRUE(notice.ActiveSelf());
  OVSocketManager::verified = true;  // Reconnected and verified again.
  RunFrames(1);
  EXPECT_FALSE(notice.ActiveSelf());
  // Undoes the static flag. The checks above are not fatal, so a failed one does not skip this.
  ServisKontrol::SetServicesSignedIn(false);
}

class BanNotice : public GameTest {
 protected:
  BanNotice() {
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
  }
};

TEST_F(BanNotice, ABannedPlayerSeesTheBanAndItsEnd) {
  ASSERT_TRUE(RunUntil(
      [] {
        const Ref<LoginSystem> login = LoginSystem::Instance();
        return login && login->loginPanel && login->loginPanel->ActiveSelf();
      },
      60));
  LoginSystem::Instance()->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::verified && PlayerManager::LastUserSavedTime > 0; }, 120));
  const Ref<BannedPanel> notice = BannedPanel::Instance();
  ASSERT_TRUE(notice && notice->panel);
  EXPECT_FALSE(notice->panel->ActiveSelf());
  // The ban is stored under this number, so it must have arrived from the server first.
  ASSERT_TRUE(RunUntil([] { return !Database::Instance().IdNumber().empty(); }, 30));
  {
    // The inner scope closes the store before the game loads the profile again.
    server::PlayerStore store(DataFolder() + "/server.sqlite");
    ASSERT_TRUE(store.Ban(Database::Instance().IdNumber(), 1, "2027-01-05 12:00:00"));
  }
  // The ban was written behind the game's back, so the profile is loaded again to bring it in.
  PlayerManager::LoadUserData();
  ASSERT_TRUE(RunUntil([&] { return notice->panel->ActiveSelf(); }, 30));
  EXPECT_EQ(Database::Instance().BanType(), 1);
  // The last digit of the day is left out, so a shown day moved by a time zone conversion still
  // matches.
  EXPECT_NE(notice->banTimeTxt->text.find("2027-01-0"), std::string::npos) << notice->banTimeTxt->text;
}

}  // namespace
}  // namespace zt
