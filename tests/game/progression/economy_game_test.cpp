/*
 * Plays the economy end to end: client and backend run together, so a purchase, claim or restore
 * has to travel over the socket and come back before it can be checked. Each test signs in first,
 * acts through the same components the menu uses, then waits on a condition, because answers
 * arrive some frames later. Reloading the menu, with or without forgetting the run's state, shows
 * what the backend and the profile really kept. Components are looked up again after a reload,
 * since the scene that held them is gone.
 */
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/socket_manager.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/gifts/chest_timer.h"
#include "game/progression/gifts/data_restore.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/progression/pass/pass_gift.h"
#include "game/progression/pass/pass_system_controller.h"
#include "game/progression/rewarded_video_screen.h"
#include "server/backend/backend_server.h"
#include "server/backend/player_store.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// The whole game against its own backend, signed in as a guest in the main menu.
class EconomyGame : public GameTest {
 protected:
  // Signing in is not enough for the pass tests: the season arrives from the backend later, and
  // the level and gifts can be read once it is there.
  void SignIn() {
    ASSERT_TRUE(SignInAsGuest());
    ASSERT_TRUE(RunUntil([] { return PassBaseInfos::Instance() && PassBaseInfos::Instance()->HasSeason(); }, 30));
  }

  /// Back to the main menu through the loading screen, as leaving a level does; `restart` forgets what this run knew.
  void ReloadMenu(bool restart) {
    if (restart) {
      // These two are static and outlive the scene, so a restart has to clear them by hand. With
      // alreadyConnected left true, the wait below could be met by the previous connection.
      PlayerManager::ResetRunState();
      OVSocketManager::alreadyConnected = false;
    }
    SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
    RunFrames(3);
    // The scene's name changes before its data is ready, so the wait also asks for the season and
    // a verified connection.
    ASSERT_TRUE(RunUntil(
        [] {
          const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
          return Scenes::Active().Name() == "0-ASIL MENU" && pass && pass->HasSeason() && OVSocketManager::verified &&
                 OVSocketManager::alreadyConnected;
        },
        60));
    RunSeconds(1);  // the season as the backend has it now
  }

  Ref<PassSystemController> Panel() { return FindComponent<PassSystemController>(); }
  Ref<PassSkipLevelSystem> Skip() { return FindComponent<PassSkipLevelSystem>(); }
};

TEST_F(EconomyGame, PassLevelsTheGoldPassAndClaimsSurviveTheMenuAndARestart) {
  SignIn();
  Database& db = Database::Instance();
  // The sum is chosen so that each charge shows: 10100 less 40 for a level is 10060, less 10000
  // for the gold pass is 60, and the first gold gift brings it to 110.
  db.SetGold(10100);
  db.Save(true);
  // A player whose gold the backend has followed for long enough to vouch for it.
  ASSERT_TRUE(game->Servers());
  server::PlayerStore& store = game->Servers()->Backend()->Store();
  std::optional<server::PlayerRecord> player = store.Find(db.OrvaneId());
  ASSERT_TRUE(player);
  player->state.Set("gold_vouched", Json::Object{{"gold", 10100}, {"at", Clock::UtcNow().UnixSeconds()}});
  store.SetState(player->orvaneId, player->state);
  Ref<PassSystemController> panel = Panel();
  panel->OpenPassPanel(0);
  ASSERT_TRUE(RunUntil([&] { return panel->ztPassMainObject->ActiveSelf(); }));

  // A double tap buys one level.
  Skip()->GivePassPoint();
  // The second call lands while the first request is still pending and must be dropped; otherwise
  // the level would be 2 and the gold 10020.
  Skip()->GivePassPoint();
  ASSERT_TRUE(RunUntil([&] { return !Skip()->Pending(); }));
  EXPECT_EQ(PassBaseInfos::Instance()->level, 1);
  EXPECT_EQ(db.Gold(), 10060);

  // A request that cannot be sent costs nothing.
  net::SocketIoClient* socket = API::Socket();
  // The socket is taken away for two frames and then put back, as the steps after this need it to
  // reach the backend.
  API::SetSocket(nullptr);
  Skip()->GivePassPoint();
  RunFrames(2);
  API::SetSocket(socket);
  EXPECT_EQ(db.Gold(), 10060);
  EXPECT_EQ(PassBaseInfos::Instance()->level, 1);

  panel->ActivateGoldPass();
  panel->ActivateGoldPass();
  // The pass becomes exclusive through the backend's answer, and the extra second afterwards
  // leaves time for a second charge to show up if there were one.
  ASSERT_TRUE(RunUntil([] { return PassBaseInfos::Instance()->playerInfos().isExclusive; }));
  RunSeconds(1);
  EXPECT_EQ(db.Gold(), 60) << "the gold pass is charged once";

  const int cash = db.Cash();
  panel->normalGiftObjs.at(0)->ClaimGift();
  panel->goldGiftObjs.at(0)->ClaimGift();
  // The repeated claim comes before any answer can arrive, so the client itself has to refuse it.
  // Together the two gifts pay 1000 cash and 50 gold.
  panel->goldGiftObjs.at(0)->ClaimGift();
  EXPECT_EQ(db.Cash(), cash + 1000);
  EXPECT_EQ(db.Gold(), 110);
  RunSeconds(1);

  // The first round keeps the run's static state, the second drops it, so the claims must also
  // survive when nothing is remembered in memory.
  for (const bool restart : {false, true}) {
    ReloadMenu(restart);
    const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
    EXPECT_EQ(pass->level, 1) << restart;
    EXPECT_TRUE(pass->playerInfos().isExclusive) << restart;
    EXPECT_EQ(pass->playerInfos().redeemedNormalGifts.size(), 1u) << restart;
    EXPECT_EQ(pass->playerInfos().redeemedGoldGifts.size(), 1u) << restart;
    // The old panel went away with its scene; the reference must be replaced before the gifts are
    // claimed again.
    panel = Panel();
    panel->OpenPassPanel(0);
    ASSERT_TRUE(RunUntil([&] { return panel->ztPassMainObject->ActiveSelf(); }));
    panel->normalGiftObjs.at(0)->ClaimGift();
    panel->goldGiftObjs.at(0)->ClaimGift();
    EXPECT_EQ(db.Cash(), cash + 1000) << "a gift is never paid twice";
    EXPECT_EQ(db.Gold(), 110);
    EXPECT_FALSE(panel->normalGiftObjs.at(0)->claimButton->Object().ActiveSelf());
  }
}

TEST_F(EconomyGame, ChestsOpenOnTheirCoolDownsAndACodePaysOnce) {
  SignIn();
  Database& db = Database::Instance();
  const Ref<ChestTimer> chests = FindComponent<ChestTimer>(Inactive::Include);
  ASSERT_TRUE(chests);
  chests->Object().SetActive(true);
  ASSERT_TRUE(RunUntil([&] {
    return chests->_gercektenAcabilir && chests->_reklamGercektenAcilabilir && chests->sandikDugmesi->interactable &&
           chests->reklamSandikDugmesi->interactable;
  })) << "a first run has both chests open once trusted time agrees";
  chests->sandikDugmesi->Click();
  // The second click must not open another chest or move the cool-down, which starts with the
  // first.
  chests->sandikDugmesi->Click();
  RunSeconds(2);
  EXPECT_FALSE(chests->sandikDugmesi->interactable);
  EXPECT_TRUE(chests->kalanZamanObjesi->ActiveSelf());
  const std::string left = chests->zamanText->text;
  // The countdown starts at eight hours, and two seconds have run, so 07:59: is the usual reading;
  // the full 08:00:00 is accepted as well.
  EXPECT_TRUE(left.starts_with("07:59:") || left == "08:00:00") << left;
  // Kept now, because the eight hours further down are counted from this opening and not from the
  // video chest's.
  const DateTime freeOpened = db.HediyeSandigiSonVerilmeTarihi();

  // The video chest pays only for a video watched to the end.
  const auto opened = [&db] {
    // An unused slot holds a default DateTime, so counting the others gives the number of video
    // chests opened.
    int count = 0;
    for (const DateTime& slot : db.ReklamSandigiVerilmeGunleri()) count += slot != DateTime{};
    return count;
  };
  const auto video = [] { return FindComponent<RewardedVideoScreen>(); };
  chests->reklamSandikDugmesi->Click();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(video()); }));
  video()->CloseEarly();
  RunSeconds(2);
  EXPECT_EQ(opened(), 0) << "a closed video pays nothing";
  // Closing early uses up no chest, so the button has to come back without the clock being moved.
  ASSERT_TRUE(RunUntil([&] { return chests->reklamSandikDugmesi->interactable; }));
  chests->reklamSandikDugmesi->Click();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(video()); }));
  RunSeconds(6);
  video()->Collect();
  RunSeconds(2);
  EXPECT_EQ(opened(), 1) << "a finished video opens the chest once";

  // Five seconds past the eight hours keeps the check clear of the exact moment of the change.
  Clock::Simulate(freeOpened.AddHours(8).AddSeconds(5));
  ASSERT_TRUE(RunUntil([&] { return chests->sandikDugmesi->interactable; }, 30)) << "open again after eight hours";

  const Ref<RedeemCodeSystem> redeem = FindComponent<RedeemCodeSystem>(Inactive::Include);
  ASSERT_TRUE(redeem);
  const int gold = db.Gold();
  redeem->inputField->SetText("ZENTARO");
  redeem->RedeemToken();
  ASSERT_TRUE(RunUntil([&] { return !redeem->resultText->text.empty(); }));
  EXPECT_EQ(db.Gold(), gold + 100);
  // The text is emptied so that the next wait ends on the second answer and not on the first one
  // still standing there.
  redeem->resultText->text.clear();
  redeem->inputField->SetText("ZENTARO");
  redeem->RedeemToken();
  ASSERT_TRUE(RunUntil([&] { return !redeem->resultText->text.empty(); }));
  EXPECT_EQ(redeem->resultText->text, "This code has already been used");
  EXPECT_EQ(db.Gold(), gold + 100);
}

TEST_F(EconomyGame, ARestoreOrderedForThePlayersNumberArrivesWithTheNextLoadOnce) {
  SignIn();
  Database& db = Database::Instance();
  ASSERT_FALSE(db.IdNumber().empty());
  const int cash = db.Cash();
  {
    // As support does it, on the server's own store while the game runs.
    server::PlayerStore store(DataFolder() + "/server.sqlite");
    ASSERT_TRUE(store.OrderRestore(
        db.IdNumber(), Json::Object{{"cars", Json::Array{"truck"}}, {"gold", 0}, {"cash", 2500}, {"xp", 0}}));
  }
  ReloadMenu(false);
  // The restore comes in after the menu counts as ready, so the cash is waited for.
  ASSERT_TRUE(RunUntil([&] { return db.Cash() == cash + 2500; }, 10));
  EXPECT_TRUE(Database::CheckCar("truck", db.Cars(), db.CarCustomizationInfos()));
  EXPECT_TRUE(db.CarCustomizationInfos().contains("truck")) << "the truck can be dressed and given trailers";
  // Even a restart, which forgets that the order was applied, must not pay the 2500 again.
  ReloadMenu(true);
  RunSeconds(2);
  EXPECT_EQ(db.Cash(), cash + 2500) << "the backend confirms an order once";
}

}  // namespace
}  // namespace zt
