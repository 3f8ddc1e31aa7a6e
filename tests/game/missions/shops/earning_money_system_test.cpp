/*
 * Drives the shop income service through simulated seconds and compares its timers with the cash,
 * the stored amounts and the panels. The service builds its timers from the stored amounts when it
 * wakes, so Start stores them first. It outlives scene loads, while the panels belong to the
 * active scene and are therefore built after a city is loaded. The timers hold the running
 * amounts; the database catches up on events such as a collection, a pause or the service's end.
 * The last test runs the whole game and reads the preferences file itself.
 */
#include "engine/engine.h"
#include "game/missions/shops/earning_money_system.h"

#include <filesystem>

#include "app/game.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/game_manager.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/missions/shops/earning_money_ui_manager.h"
#include "game/ui/photo/photo_mode.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// The income service over an empty "ocean_city_dusk", with the shop panels of a city room.
class ShopsTest : public EngineTest {
 protected:
  ShopsTest() {
    for (const char* name : {"ocean_city_dusk", "0-ASIL MENU"}) Scenes::Register(name, [](Scene&) {});
    // This list is static, so shops that one test puts out of service would otherwise stay out of
    // service in the next.
    EarningMoneySystem::earningMoneyErrorInfo.clear();
  }

  /// Owns these shops with these amounts before the service wakes.
  EarningMoneySystem& Start(const OrderedMap<std::string, int>& owned) {
    Database::Instance().SetEarningMoneyInfo(owned);
    EarningMoneySystem& made = SceneObject::Create("EarningMoneySystem").Add<EarningMoneySystem>();
    RunFrames();
    return made;
  }

  /// The panels a city room builds, bare.
  EarningMoneyUIManager& Panels() {
    SceneObject& canvas = Scenes::Active().Add("Canvas");
    EarningMoneyUIManager& manager = canvas.AddChild("Manager").Add<EarningMoneyUIManager>();
    const auto panel = [&](const char* name) {
      SceneObject& object = canvas.AddChild(name);
      // Panels start switched off, so a later active panel proves that the code under test opened
      // it.
      object.SetActive(false);
      return Ref<SceneObject>(&object);
    };
    manager.earningMoneyCanvas = panel("Canvas");
    manager.earningMoneyBuyShopPanel = panel("Buy");
    manager.notEnoughMoneyPanel = panel("NotEnough");
    manager.takeEarningMoneyPanel = panel("Collect");
    manager.totalEarningMoneyPanel = panel("Total");
    manager.totalEarningMoneyPriceText = canvas.AddChild("TotalText").Add<Text>();
    manager.earningMoneyPriceText = canvas.AddChild("CollectText").Add<Text>();
    manager.earningMoneyButton = canvas.AddChild("CollectButton").Add<Button>();
    // The references are set after the component is added, so a frame passes with them in place
    // before a test uses the manager.
    RunFrames();
    return manager;
  }

  // Purchase and collect panel both learn the shop from shopID. Every call adds a new object, so
  // one shop may have several areas in a test.
  EarningMoneyNPCTriggerController& Area(const std::string& id) {
    EarningMoneyNPCTriggerController& area = Scenes::Active().Add(id).Add<EarningMoneyNPCTriggerController>();
    area.shopID = id;
    return area;
  }

  // Gives -1 when no timer carries the id, which keeps a missing shop apart from an owned one that
  // has earned 0.
  static int Amount(const EarningMoneySystem& system, const std::string& id) {
    for (const Ref<EarningMoneyTimer>& timer : system.earningMoneyTimers) {
      if (timer && timer->earningMoneyShopID == id) return timer->earningMoneyAmount;
    }
    return -1;
  }
  // May lag behind Amount, because a minute's income changes the timer but not the stored value.
  static OrderedMap<std::string, int> Stored() { return Database::Instance().EarningMoneyInfo(); }
};

TEST_F(ShopsTest, ABalanceEqualToThePriceBuysTheShopOnceAndTooLittleBuysNothing) {
  Database& db = Database::Instance();
  EarningMoneySystem& system = Start({});
  EarningMoneyUIManager& panels = Panels();
  // Exactly the price of shop 2, so the check must let equal cash through and leave 0.
  db.SetCash(1'500'000);
  system.BuyShop(Area("EarningMoneyShop2"));
  EXPECT_EQ(db.Cash(), 0);
  EXPECT_EQ(Stored(), (OrderedMap<std::string, int>{{"EarningMoneyShop2", 0}}));
  EXPECT_EQ(Amount(system, "EarningMoneyShop2"), 0);

  db.SetCash(5'000'000);
  system.BuyShop(Area("EarningMoneyShop2"));
  EXPECT_EQ(db.Cash(), 5'000'000) << "an owned shop is not sold twice";
  // A second timer for the same shop would let it earn twice a minute.
  EXPECT_EQ(system.earningMoneyTimers.size(), 1u);

  db.SetCash(2'999'999);
  system.BuyShop(Area("EarningMoneyShop3"));
  EXPECT_EQ(db.Cash(), 2'999'999);
  EXPECT_FALSE(Stored().contains("EarningMoneyShop3"));
  EXPECT_TRUE(panels.notEnoughMoneyPanel->ActiveSelf());
}

TEST_F(ShopsTest, ShopsEarnEveryMinuteOnlyWhileACityIsLoaded) {
  EarningMoneySystem& system = Start({{"EarningMoneyShop1", 0}});
  RunSeconds(120);
  EXPECT_EQ(Amount(system, "EarningMoneyShop1"), 0) << "no city, no income";
  Scenes::Load("ocean_city_dusk");
  RunSeconds(59);
  // Had the 120 seconds before the load been counted, the shop would already have earned something
  // here.
  EXPECT_EQ(Amount(system, "EarningMoneyShop1"), 0);
  // 59 + 121.5 = 180.5 seconds in the city, half a second past the third minute: 3 x 750 = 2250.
  RunSeconds(121.5f);
  EXPECT_EQ(Amount(system, "EarningMoneyShop1"), 2250) << "three minutes in the city";
  Scenes::Load("0-ASIL MENU");
  RunSeconds(180);
  EXPECT_EQ(Amount(system, "EarningMoneyShop1"), 2250) << "the menu earns nothing";
}

TEST_F(ShopsTest, TheTotalStopsAtTheCapAndCollectingPaysTheCapAndStartsEveryPeriodAfresh) {
  Database& db = Database::Instance();
  db.SetCash(0);
  // One step of 1,250 takes 98,900 to 100,150, past the cap of 99,000. The timer keeps the
  // overshoot; the texts and the payment are cut to the cap.
  EarningMoneySystem& system = Start({{"EarningMoneyShop3", 98'900}});
  Scenes::Load("ocean_city_dusk");
  RunFrames();
  EarningMoneyUIManager& panels = Panels();
  RunSeconds(60.5f);
  EXPECT_EQ(Amount(system, "EarningMoneyShop3"), 100'150);
  EXPECT_TRUE(system.isMaxEarningMoney);
  EXPECT_EQ(panels.totalEarningMoneyPriceText->text, "99,000");
  RunSeconds(120);
  EXPECT_EQ(Amount(system, "EarningMoneyShop3"), 100'150) << "nothing more at the cap";

  panels.ShopEarningMoneyPanel(Area("EarningMoneyShop3"));
  EXPECT_EQ(panels.earningMoneyPriceText->text, "99,000");
  EXPECT_TRUE(panels.earningMoneyButton->interactable);
  // Pays 99,000 and sets the shop to 0, so the 1,150 above the cap is lost and not carried over.
  panels.EarningMoneyButton();
  EXPECT_EQ(db.Cash(), 99'000);
  EXPECT_EQ(Stored().at("EarningMoneyShop3"), 0);
  EXPECT_FALSE(panels.takeEarningMoneyPanel->ActiveSelf());
  EXPECT_FALSE(system.isMaxEarningMoney);

  // The 180.5 seconds since the load are half a second into a minute. A timer that simply ran on
  // would pay within these 59.5 seconds; one restarted by the collection pays only after the
  // further second below.
  RunSeconds(59.5f);
  EXPECT_EQ(Amount(system, "EarningMoneyShop3"), 0) << "the next period starts at the collection";
  RunSeconds(1);
  EXPECT_EQ(Amount(system, "EarningMoneyShop3"), 1250);
  panels.ShopEarningMoneyPanel(Area("EarningMoneyShop3"));
  EXPECT_EQ(panels.earningMoneyPriceText->text, "1,250");
}

TEST_F(ShopsTest, NothingToCollectShowsZeroWithTheButtonOff) {
  EarningMoneySystem& system = Start({{"EarningMoneyShop1", 0}});
  EarningMoneyUIManager& panels = Panels();
  // An amount of 0 still opens the collect panel; just its button is disabled.
  panels.ShopEarningMoneyPanel(Area("EarningMoneyShop1"));
  EXPECT_EQ(panels.earningMoneyPriceText->text, "0");
  EXPECT_FALSE(panels.earningMoneyButton->interactable);
  EXPECT_TRUE(panels.takeEarningMoneyPanel->ActiveSelf());
  EXPECT_EQ(system.earningMoneyTimers.size(), 1u);
}

TEST_F(ShopsTest, AShopTheBackendTookOutOfServiceAnywhereEarnsNothingAnywhere) {
  ExternalDatabase::Instance().SetInfosFromServer(
      {{"earning_money_system", R"({"BigCityMeshCombine":["EarningMoneyShop1"],"ocean_city_dusk":[]})"}});
  EarningMoneySystem& system = Start({{"EarningMoneyShop1", 40}, {"EarningMoneyShop2", 0}});
  // IsErrorStore asks about one city, IsErrorSpecStore about any. Income follows the wider
  // question: shop 1 is listed under another city, yet earns nothing in this one.
  EXPECT_TRUE(EarningMoneySystem::IsErrorStore("BigCityMeshCombine", "EarningMoneyShop1"));
  EXPECT_FALSE(EarningMoneySystem::IsErrorStore("ocean_city_dusk", "EarningMoneyShop1"));
  Scenes::Load("ocean_city_dusk");
  RunSeconds(61);
  EXPECT_EQ(Amount(system, "EarningMoneyShop1"), 40) << "its stored amount stays, to be collected";
  EXPECT_EQ(Amount(system, "EarningMoneyShop2"), 500);

  // A switch that does not read leaves the last one in force.
  ExternalDatabase::Instance().SetInfosFromServer({{"earning_money_system", "[not json"}});
  system.EarningMoneySystemErrorInfo();
  EXPECT_TRUE(EarningMoneySystem::IsErrorSpecStore("EarningMoneyShop1"));
}

TEST_F(ShopsTest, AProfileLoadedAgainSetsTheAmountsAndDropsShopsItNoLongerHolds) {
  Database& db = Database::Instance();
  EarningMoneySystem& system = Start({{"EarningMoneyShop1", 100}, {"EarningMoneyShop2", 200}});
  db.SetEarningMoneyInfo({{"EarningMoneyShop2", 50}});
  // Reloading replaces the timers' amounts and does not add to them: shop 2 goes from 200 to 50.
  system.LoadEarningMoney();
  ASSERT_EQ(system.earningMoneyTimers.size(), 1u);
  EXPECT_EQ(Amount(system, "EarningMoneyShop2"), 50);
  Scenes::Load("ocean_city_dusk");
  RunSeconds(61);
  db.SetCash(0);
  system.TakeAllEarningMoney();
  // 50 stored plus one step of 500. Had shop 1 kept its timer, its 100 and a step of 750 would
  // bring the sum to 1,400.
  EXPECT_EQ(db.Cash(), 550) << "the shop the profile lost earned nothing and paid nothing";
  EXPECT_FALSE(Stored().contains("EarningMoneyShop1"));
}

TEST_F(ShopsTest, IncomeIsStoredWhenTheGamePausesAndWhenTheServiceGoes) {
  EarningMoneySystem& system = Start({{"EarningMoneyShop1", 0}});
  Scenes::Load("ocean_city_dusk");
  RunSeconds(60.5f);
  EXPECT_EQ(Stored().at("EarningMoneyShop1"), 0) << "each step is not stored by itself";
  // Pausing writes the timers to the database at once, with no frame in between.
  engine.SetPaused(true);
  EXPECT_EQ(Stored().at("EarningMoneyShop1"), 750);
  engine.SetPaused(false);
  RunSeconds(60);
  // The second 750 has reached only the timer, so the stored 1500 must come from the service's
  // teardown. The frame after Destroy lets that happen; system must not be used from here on.
  system.Object().Destroy();
  RunFrames();
  EXPECT_EQ(Stored().at("EarningMoneyShop1"), 1500);
}

TEST_F(ShopsTest, TheTotalPanelHidesOnlyWhileThereIsNothingToShow) {
  Start({});
  Scenes::Load("ocean_city_dusk");
  RunFrames();
  EarningMoneyUIManager& panels = Panels();
  panels.UpdateTotalEarningMoney();
  EXPECT_FALSE(panels.totalEarningMoneyPanel->ActiveSelf()) << "no shop owned";
  Database::Instance().SetCash(2'000'000);
  // The purchase refreshes the panel itself, since neither a frame nor an update call follows. An
  // owned shop at 0 shows "0": the panel hides for lack of shops, not of income.
  EarningMoneySystem::Instance()->BuyShop(Area("EarningMoneyShop1"));
  EXPECT_TRUE(panels.totalEarningMoneyPanel->ActiveSelf());
  EXPECT_EQ(panels.totalEarningMoneyPriceText->text, "0");
}

TEST_F(ShopsTest, ThePhotoModeInTheSceneHidesTheTotalOnlyWhileItIsOn) {
  Start({{"EarningMoneyShop1", 750}});
  Scenes::Load("ocean_city_dusk");
  RunFrames();
  // Added after the load so that it stands in the active scene. Far less than a minute passes, so
  // the total stays at 750.
  PhotoModeSystem& photo = Scenes::Active().Add("PhotoMode").Add<PhotoModeSystem>();
  EarningMoneyUIManager& panels = Panels();
  photo.isPhotoMode = true;
  panels.UpdateTotalEarningMoney();
  EXPECT_FALSE(panels.totalEarningMoneyPanel->ActiveSelf());
  photo.isPhotoMode = false;
  panels.UpdateTotalEarningMoney();
  EXPECT_TRUE(panels.totalEarningMoneyPanel->ActiveSelf()) << "back once photo mode ends";
  EXPECT_EQ(panels.totalEarningMoneyPriceText->text, "750");
}

TEST_F(ShopsTest, OutsideARoomTheShopsAreHiddenAndAShopOutOfServiceHereHasNoArea) {
  ExternalDatabase::Instance().SetInfosFromServer(
      {{"earning_money_system", R"({"ocean_city_dusk":["EarningMoneyShop2"]})"}});
  Start({{"EarningMoneyShop1", 0}});
  Scenes::Load("ocean_city_dusk");
  RunFrames();
  SceneObject& city = Scenes::Active().Add("Shops");
  // The parent is off while the list is filled, so the controller starts with both entries in
  // place.
  city.SetActive(false);
  EarningMoneySceneReferenceController& references = city.Add<EarningMoneySceneReferenceController>();
  for (const char* id : {"EarningMoneyShop1", "EarningMoneyShop2"}) {
    SceneObject& shop = city.AddChild(id);
    SceneObject& area = shop.AddChild("Area");
    references.earningMoneyReferenceList.push_back(
        {id, shop, area.Add<MeshRenderer>(), area.Add<EarningMoneyNPCTriggerController>()});
  }
  city.SetActive(true);
  RunFrames();
  const auto& shops = references.earningMoneyReferenceList;
  EXPECT_FALSE(shops[0].shopObject->ActiveSelf()) << "shops stand in the online city only";
  // ActiveSelf reads the object's own flag, so the area counts as active although its parent shop
  // is hidden.
  EXPECT_TRUE(shops[0].NPCArea->Object().ActiveSelf());
  EXPECT_FALSE(shops[1].NPCArea->Object().ActiveSelf()) << "out of service in this city";
  // Purchased follows the stored shops, and only shop 1 is stored.
  EXPECT_TRUE(shops[0].triggerController->isShopPurchased);
  EXPECT_FALSE(shops[1].triggerController->isShopPurchased);
}

/// The whole game, for what reaches the preferences file.
using ShopsOnDisk = GameTest;

TEST_F(ShopsOnDisk, APurchaseIsOnDiskAtOnceAndIncomeEarnedSinceIsKeptByAQuit) {
  ASSERT_TRUE(RunUntil([] { return EarningMoneySystem::Instance() && GameManager::AppStarted; }, 120))
      << Scenes::Active().Name() << " " << static_cast<bool>(EarningMoneySystem::Instance()) << " "
      << GameManager::AppStarted;
  Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  Database::Instance().SetCash(2'000'000);
  EarningMoneyNPCTriggerController& area = Scenes::Active().Add("Area").Add<EarningMoneyNPCTriggerController>();
  area.shopID = "EarningMoneyShop1";
  system->BuyShop(area);
  // What a killed game leaves: the file as the purchase committed it.
  const std::string killed = DataFolder() + "/killed.sqlite";
  // The copy must be taken before the amount changes and before the quit, or it would not show
  // what the purchase alone wrote.
  std::filesystem::copy_file(Game::PrefsPath(DataFolder()), killed);
  ASSERT_EQ(system->earningMoneyTimers.size(), 1u);
  // Set by hand instead of waiting two minutes. It changes the timer only, so the file can get
  // 1500 just through the quit.
  system->earningMoneyTimers[0]->earningMoneyAmount = 1500;
  ASSERT_TRUE(QuitGame());

  // Used only after the game has quit, because Prefs is reached through static calls that the game
  // shares. Each read closes its file before the next opens another.
  const auto storedIn = [](const std::string& path) {
    Prefs::Open(path);
    const std::string text = Prefs::GetString("EarningMoneyInfo");
    Prefs::Close();
    return text;
  };
  EXPECT_EQ(storedIn(killed), R"({"EarningMoneyShop1":0})");
  EXPECT_EQ(storedIn(Game::PrefsPath(DataFolder())), R"({"EarningMoneyShop1":1500})");
}

}  // namespace
}  // namespace zt
