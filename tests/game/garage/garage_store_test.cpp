/*
 * Follows a car through the garage: shown on the stand, priced, confirmed, paid for, recorded in
 * the profile and listed. The base fixture wires GarageManager, the info panel, the store and the
 * confirmation on plain objects; the derived one adds a list with real buttons. The order is
 * always show, buy, confirm, because the store acts on the car the garage shows and Yes runs the
 * action stored when the panel opened. Database holds the outcome that most checks read, while
 * static events tell the lists when they are locked.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/dev_console.h"
#include "game/core/scene_components.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/all_cars_filter_system.h"
#include "game/garage/car_category_manager.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/car_purchase_panel_info.h"
#include "game/garage/car_store_controller.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/garage/generate_cost_of_item.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A garage without a screen: the manager, the panel, the store and the confirmation, wired as the menu wires them.
class GarageStoreTest : public EngineTest {
 protected:
  // Manager, info panel, store and lists sit on one root object and are joined by hand before the
  // first frame runs. Only golf and fiat have an entry in carBasicInfo; tests that show another
  // car, such as i20, do so without one.
  GarageStoreTest() {
    SceneObject& root = SceneObject::Create("Garage");
    garage = root.Add<GarageManager>();
    info = root.Add<CarInfoUIManager>();
    store = root.Add<GarageStoreManager>();
    lists = root.Add<CarUI>();
    info->carBasicInfo = {{"golf", {{"Category", "HATCHBACK"}}}, {"fiat", {{"Category", "CLASSIC"}}}};
    buy = &root.AddChild("Buy");
    select = &root.AddChild("Select");
    info->buyButton = *buy;
    info->selectButton = *select;
    SceneObject& panelObject = root.AddChild("Panel");
    panel = panelObject.Add<CarPurchasePanelInfo>();
    panel->cashPanel = panelObject.AddChild("Cash");
    panel->goldPanel = panelObject.AddChild("Gold");
    panel->priceCashText = panel->cashPanel->Add<Text>();
    panel->priceGoldText = panel->goldPanel->Add<Text>();
    poor = &root.AddChild("NotEnoughMoney");
    poor->SetActive(false);
    store->notEnoughMoney = *poor;
    store->purchasePanel = panel;
    garage->carInfoUIManager = info;
    garage->garageStoreManager = store;
    garage->carUIManager = lists;
    // Mirrors the event that locks and frees the lists: false while a purchase waits for its
    // answer, true once it is settled. The event is static, so the fixture is passed as the
    // listener's owner.
    GarageManager::buyCar.Add(this, [this](bool state) { clickable = state; });
    RunFrames();
  }

  /// Shows the car, presses buy and confirms.
  void Buy(const std::string& id) {
    // SpawnCar takes the catalogue's number, so the id is translated first. The outcome is not
    // checked here, since a refused purchase takes the same path.
    garage->SpawnCar(GameConfigs::GetCarID(id));
    store->BuyCarButton();
    panel->PurchaseConfirmYesButton();
  }

  bool Owns(const std::string& id) const {
    // The list is fetched once so that both iterators belong to the same vector.
    const auto cars = Database::Instance().Cars();
    return std::find(cars.begin(), cars.end(), id) != cars.end();
  }

  Ref<GarageManager> garage;
  Ref<CarInfoUIManager> info;
  Ref<GarageStoreManager> store;
  Ref<CarUI> lists;
  Ref<CarPurchasePanelInfo> panel;
  // These three point at objects of the scene under the garage root; the fixture does not own
  // them.
  SceneObject* buy = nullptr;
  SceneObject* select = nullptr;
  SceneObject* poor = nullptr;
  bool clickable = true;
};

// The golf costs 22000 cash, so the balance ends at exactly 0 and the comparison must admit
// equality. The 7 gold are there to show that the other currency is left alone.
TEST_F(GarageStoreTest, ABalanceEqualToThePriceBuysSelectsAndRecordsTheCar) {
  Database& database = Database::Instance();
  database.SetCash(22000);
  database.SetGold(7);
  Database::CarProperties records = database.CarCustomizationInfos();
  records["golf"].carCurrentPowerLvl = 3;  // Left over from an earlier ownership: a purchase starts afresh.
  database.SetCarCustomizationInfos(records);

  Buy("golf");
  EXPECT_EQ(database.Cash(), 0);
  EXPECT_EQ(database.Gold(), 7);
  EXPECT_TRUE(Owns("golf"));
  EXPECT_EQ(database.CurrentCar(), "golf");
  // The stale level 3 is gone: a purchase writes a new record over an old one, whereas a gift
  // keeps the old one.
  EXPECT_EQ(database.CarCustomizationInfos().at("golf").carCurrentPowerLvl, 0);
  EXPECT_EQ(database.CarCustomizationInfos().at("golf").carName, "golf");
  EXPECT_TRUE(garage->carBuyed);
  EXPECT_FALSE(buy->ActiveSelf());
  EXPECT_FALSE(select->ActiveSelf());  // It is the current car now.
  EXPECT_TRUE(clickable);
  EXPECT_FALSE(poor->ActiveSelf());
}

TEST_F(GarageStoreTest, AnOwnedCarShownBeforeTheStandKnewItIsOwnedShowsNoPrice) {
  // After a restart the stand holds the current car from the menu, and the garage's flag was never worked out.
  Database::Instance().SetCars({"m1", "golf"});
  Database::Instance().SetCurrentCar("golf");
  // The index and the flag are set by hand and the event is raised directly, because SpawnCar
  // would go through the manager's normal path and the stale flag could be lost. The info panel
  // has to take ownership from the profile.
  garage->selectCarIndex = GameConfigs::GetCarID("golf");
  garage->carBuyed = false;
  GarageManager::carSpawned.Raise();
  EXPECT_TRUE(info->currentCarBuyed);
  EXPECT_FALSE(buy->ActiveSelf()) << "no BUY for a car the player owns";
}

TEST_F(GarageStoreTest, AGoldCarTakesGoldOnly) {
  Database& database = Database::Instance();
  database.SetCash(1'000'000);
  // The fiat costs 1000 gold: 1500 - 1000 = 500. The large cash balance must not be used in its
  // place.
  database.SetGold(1500);
  Buy("fiat");
  EXPECT_EQ(database.Gold(), 500);
  EXPECT_EQ(database.Cash(), 1'000'000);
  EXPECT_TRUE(Owns("fiat"));
}

// A refused purchase may leave no trace in the profile: balance, car list, current car and
// customization records are all compared.
TEST_F(GarageStoreTest, TooLittleMoneyChangesNothingAndTellsThePlayer) {
  Database& database = Database::Instance();
  database.SetCash(100);
  const std::string current = database.CurrentCar();
  Buy("golf");
  EXPECT_EQ(database.Cash(), 100);
  EXPECT_FALSE(Owns("golf"));
  EXPECT_EQ(database.CurrentCar(), current);
  EXPECT_EQ(database.CarCustomizationInfos().count("golf"), 0u);
  EXPECT_TRUE(poor->ActiveSelf());
  // The refusal is noted as the balance, the price and then the car's id twice, joined by dashes.
  EXPECT_EQ(database.GarageStoreManager(), "100-22000-golf-golf");
  // The lists must come free after a refusal too, or the player could not pick another car.
  EXPECT_TRUE(clickable);
}

TEST_F(GarageStoreTest, ADoubleTapBuysOnceAndNoGivesTheListsBack) {
  Database& database = Database::Instance();
  database.SetCash(50000);
  garage->SpawnCar(GameConfigs::GetCarID("golf"));
  store->BuyCarButton();
  EXPECT_FALSE(clickable);
  panel->PurchaseConfirmYesButton();
  // The panel keeps its action after a Yes, so the second press really runs it again. The store
  // itself has to refuse a car already owned: 50000 - 22000 = 28000, not 6000.
  panel->PurchaseConfirmYesButton();
  store->BuyCar();  // A stale confirmation of a car now owned.
  EXPECT_EQ(database.Cash(), 28000);

  garage->SpawnCar(GameConfigs::GetCarID("i20"));
  store->BuyCarButton();
  EXPECT_FALSE(clickable);
  // No closes the purchase without paying, and it must free the lists just as a completed purchase
  // does.
  panel->PurchaseConfirmNoButton();
  EXPECT_TRUE(clickable);
  EXPECT_FALSE(Owns("i20"));
  EXPECT_EQ(database.Cash(), 28000);
}

TEST_F(GarageStoreTest, SelectingAnOwnedCarMakesItCurrentAndHidesTheSelectButton) {
  Database& database = Database::Instance();
  database.AddCar("golf");
  garage->SpawnCar(GameConfigs::GetCarID("golf"));
  // An owned car that is not current offers select and hides buy. Once it is current, neither
  // button is left.
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_FALSE(buy->ActiveSelf());
  info->SelectCar();
  EXPECT_EQ(database.CurrentCar(), "golf");
  EXPECT_FALSE(select->ActiveSelf());
  // An unowned car cannot be selected.
  garage->SpawnCar(GameConfigs::GetCarID("i20"));
  EXPECT_TRUE(buy->ActiveSelf());
  // Called directly, without a button, so SelectCar has to check ownership itself; the current car
  // stays the golf.
  info->SelectCar();
  EXPECT_EQ(database.CurrentCar(), "golf");
}

TEST_F(GarageStoreTest, AGiftedCarGetsADefaultRecordAndKeepsAnExistingOne) {
  Database& database = Database::Instance();
  // Cars named here start with a spoiler fitted. That shows as 2 in the current spoiler and in the
  // last of the 13 slots; the civic, not named, has -1 throughout.
  info->defSpoCars = {"golf"};
  Database::CarProperties records = database.CarCustomizationInfos();
  records["i20"].carCurrentPowerLvl = 2;
  database.SetCarCustomizationInfos(records);
  // The three ids cover the three cases: a listed spoiler car without a record, a car with a
  // record to keep, and a plain new one.
  GarageStoreManager::AddCarCustomizationInfo({"golf", "i20", "civic"});
  records = database.CarCustomizationInfos();
  EXPECT_EQ(records.at("golf").currentCarSpoiler, 2);
  EXPECT_EQ(records.at("golf").carSpoiler, (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2}));
  EXPECT_EQ(records.at("civic").currentCarSpoiler, -1);
  EXPECT_EQ(records.at("civic").carSpoiler, std::vector<int>(13, -1));
  EXPECT_EQ(records.at("civic").carCurrentFuel, 0);
  // Left empty and not filled with a default colour, so that a car without stored paint can be
  // told from a painted one.
  EXPECT_FALSE(records.at("civic").carBodyColor.has_value());
  EXPECT_EQ(records.at("i20").carCurrentPowerLvl, 2);
}

TEST_F(GarageStoreTest, TheConfirmationShowsTheRowsOfItsCurrencies) {
  struct Case {
    int gold, cash;
    bool goldShown, cashShown;
  };
  // With both amounts given, a row is shown when its own amount is above zero. Both rows can show
  // together, and at 0/0 the panel still opens without any.
  for (const Case c : {Case{150, 35000, true, true}, Case{0, 35000, false, true}, Case{0, 0, false, false}}) {
    panel->PriceInfo(c.gold, c.cash, nullptr, nullptr);
    EXPECT_EQ(panel->goldPanel->ActiveSelf(), c.goldShown) << c.gold << "/" << c.cash;
    EXPECT_EQ(panel->cashPanel->ActiveSelf(), c.cashShown) << c.gold << "/" << c.cash;
    EXPECT_TRUE(panel->Object().ActiveSelf());
  }
  // The cost of a car reads as every cost does.
  panel->PriceInfo(22000, false, nullptr, nullptr);
  EXPECT_EQ(panel->priceCashText->text, "- 22,000");
  // The type of the second argument picks the overload: a bool says whether the single amount is
  // gold, an int is a cash amount beside the gold one. At zero the text is written but its row
  // stays hidden, and the "- 22,000" of the call before must be cleared.
  panel->PriceInfo(0, true, nullptr, nullptr);
  EXPECT_EQ(panel->priceGoldText->text, "- 0");
  EXPECT_EQ(panel->priceCashText->text, "");
  EXPECT_FALSE(panel->goldPanel->ActiveSelf());
  panel->PurchaseConfirmNoButton();  // Nothing stored: nothing runs.
  EXPECT_FALSE(panel->Object().ActiveSelf());
}

TEST_F(GarageStoreTest, TheConfirmationKeepsItsActionsUntilItIsOpenedAgain) {
  int yes = 0, no = 0;
  panel->PriceInfo(
      300, true, [&] { ++yes; }, nullptr);
  panel->PurchaseConfirmYesButton();
  // The action is not dropped after the first press, so it runs twice. Guarding against a double
  // payment is up to the action itself.
  panel->PurchaseConfirmYesButton();
  panel->PurchaseConfirmNoButton();  // Opened without a No: nothing runs.
  EXPECT_EQ(yes, 2);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  // Opening again replaces both actions. The Yes of the earlier opening is gone, so yes stays at 2
  // and only the new No counts.
  panel->PriceInfo(0, 35000, nullptr, [&] { ++no; });
  panel->PurchaseConfirmYesButton();
  panel->PurchaseConfirmNoButton();
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 1);
}

TEST_F(GarageStoreTest, APurchaseFinishesAtOnceAndTheShowroomCameraReturnsTwoRealSecondsLater) {
  SceneObject& step = SceneObject::Create("Purchased");
  Ref<CarPurchaseAnimationController> celebration = step.Add<CarPurchaseAnimationController>();
  // The step starts switched off; the purchase is what switches it on.
  step.SetActive(false);
  SceneObject& camera = SceneObject::Create("Camera_allcars");
  camera.SetActive(false);
  celebration->allCarCamera = camera;
  store->carPurchasedAnim = celebration;
  // Records the order of the two events, and whether the car already counted as bought when the
  // first arrived.
  std::vector<std::string> order;
  celebration->purchaseAnimFinished.Add(this,
                                        [&] { order.push_back(garage->carBuyed ? "finished, owned" : "finished"); });
  celebration->purchaseAnimStarted.Add(this, [&] { order.push_back("started"); });
  Database::Instance().SetCash(22000);
  Buy("golf");
  EXPECT_TRUE(garage->carBuyed);
  // The finish is announced before the start, with ownership already set. Listeners can therefore
  // act on the bought car without waiting for the celebration.
  EXPECT_EQ(order, (std::vector<std::string>{"finished", "started"}));
  EXPECT_TRUE(step.ActiveSelf());
  // Paused, the game still gives the camera back.
  Clock::SetTimeScale(0);
  // 1.9 seconds stay short of the two; the further 0.2 make 2.1 and pass them. The time scale is 0
  // throughout, so the wait has to count real time.
  RunSeconds(1.9f);
  EXPECT_TRUE(step.ActiveSelf());
  EXPECT_FALSE(camera.ActiveSelf());
  RunSeconds(0.2f);
  // The time scale is global state, so it is put back before the rest of the test runs.
  Clock::SetTimeScale(1);
  EXPECT_FALSE(step.ActiveSelf());
  EXPECT_TRUE(camera.ActiveSelf());

  // The garage closing before the two seconds are up ends the step: it is not there when the garage opens again.
  SceneObject& screen = SceneObject::Create("Screen");
  // Under a parent, the step can be shut down by closing the screen without being switched off
  // itself.
  step.SetParent(screen);
  // The first purchase emptied the balance, so the second needs new cash.
  Database::Instance().SetCash(53000);
  Buy("i20");
  EXPECT_TRUE(step.ActiveSelf());
  screen.SetActive(false);
  screen.SetActive(true);
  // The step's own active flag has to be cleared as the screen closes. If it stayed set, opening
  // the screen again would bring the step back with it.
  EXPECT_FALSE(step.ActiveSelf());
}

TEST_F(GarageStoreTest, TheSequenceRunsForItsLengthWithTheGradingOnlyAtTheTopQuality) {
  SceneObject& object = SceneObject::Create("Sequence");
  AracSatinAnim& sequence = object.Add<AracSatinAnim>();
  SceneObject& grading = SceneObject::Create("Grading");
  sequence.lut = grading.Add<CarPurchaseAnimationController>();  // Any component stands for the grading effect.
  SceneObject& fade = SceneObject::Create("Fade");
  fade.Add<Image>();
  BuyFadeOut& overlay = fade.Add<BuyFadeOut>();
  overlay.fadeOutImage = fade;
  // Half a second of fading, which the 0.6 seconds run at the end of the test cover.
  overlay.duration = 0.5f;
  fade.SetActive(false);
  sequence.buyFadeOut = fade;
  int finished = 0;
  sequence.AnimationFinished.Add(this, [&] { ++finished; });
  // The sequence is started twice without time passing in between. As finished is expected to
  // reach 1 and not 2, the second start replaces the first. Quality 4 must leave the grading off
  // and quality 5 switch it on.
  for (const int quality : {4, 5}) {
    Database::Instance().SetQualityLevel(quality);
    sequence.AracSatinAlindi();
    EXPECT_EQ(sequence.lut->Enabled(), quality > 4) << quality;
  }
  // The two checks bracket the length: not finished after 19.2 seconds, finished after 19.3.
  RunSeconds(19.2f);
  EXPECT_EQ(finished, 0);
  RunSeconds(0.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(sequence.lut->Enabled()) << "the grading ends with the sequence";
  EXPECT_TRUE(fade.ActiveSelf());
  RunSeconds(0.6f);
  EXPECT_FALSE(fade.ActiveSelf()) << "the overlay hides itself once clear";
}

TEST_F(GarageStoreTest, ACostLabelShowsTheCurrencyAndTheAmountTaken) {
  SceneObject& row = SceneObject::Create("Cost");
  GenerateCostOfItem& label = row.Add<GenerateCostOfItem>();
  // The label sits on the very row it shows and hides, so its methods have to work while its own
  // object is inactive.
  label.Cost = row;
  label.goldIcon = row.AddChild("Gold");
  label.cashIcon = row.AddChild("Cash");
  label.valueOfItem = row.AddChild("Amount").Add<Text>();
  label.goldColor = colors::kYellow;
  label.cashColor = colors::kGreen;
  row.SetActive(false);
  struct Case {
    bool isGold;
    float price;
    const char* text;
  };
  for (const Case c : {Case{true, 300, "- 300"}, Case{false, 1'250'000, "- 1,250,000"}, Case{false, 5, "- 5"}}) {
    // SHowWithCost takes no arguments: currency and price come from the info panel, which is why
    // the test sets them there. The price is a float, and 1,250,000 is well within the whole
    // numbers a float holds exactly.
    info->isGold = c.isGold;
    info->price = c.price;
    label.SHowWithCost();
    EXPECT_TRUE(row.ActiveSelf());
    EXPECT_EQ(label.valueOfItem->text, c.text);
    EXPECT_EQ(label.goldIcon->ActiveSelf(), c.isGold) << c.text;
    EXPECT_EQ(label.cashIcon->ActiveSelf(), !c.isGold) << c.text;
    EXPECT_EQ(label.valueOfItem->color, c.isGold ? colors::kYellow : colors::kGreen) << c.text;
  }
  // The last case left the label on cash, so the booster cost has to switch it to gold as well as
  // change the amount.
  label.ShowCostForBooster(1500);
  EXPECT_EQ(label.valueOfItem->text, "- 1,500");
  EXPECT_TRUE(label.goldIcon->ActiveSelf());
  label.SHowCostForFuel();  // The amount stays as it was.
  EXPECT_EQ(label.valueOfItem->text, "- 1,500");
  // Fuel is shown as a gold cost too, so the cash icon stays off.
  EXPECT_FALSE(label.cashIcon->ActiveSelf());
}

TEST_F(GarageStoreTest, TheCategoryTabsCountTheCarsWithARecordAgainstTheCatalogue) {
  // The civic is in the catalogue but not owned, and the i20 has an empty category.
  info->carBasicInfo = {{"golf", {{"Category", "HATCHBACK"}}},
                        {"civic", {{"Category", "HATCHBACK"}}},
                        {"fiat", {{"Category", "CLASSIC"}}},
                        {"i20", {{"Category", ""}}}};
  Database& database = Database::Instance();
  database.SetCars({"m1", "golf", "fiat"});  // "fiat" is listed as owned but has no record yet.
  Database::CarProperties records = database.CarCustomizationInfos();
  records["golf"].carName = "golf";
  database.SetCarCustomizationInfos(records);
  CarCategoryManager& counts = store->Object().Add<CarCategoryManager>();
  for (const char* category : {"HATCHBACK", "CLASSIC", "SUV"})
    counts.carCategoryUI[category] = SceneObject::Create(category).Add<Text>();
  counts.CarCategoryCount();
  // The first number counts cars with a record, the second the cars in the catalogue. Golf has a
  // record and civic has none, hence "1/2"; the fiat, owned but without a record, gives "0/1"; SUV
  // has a label but no car.
  EXPECT_EQ(counts.carCategoryUI.at("HATCHBACK")->text, "1/2");
  EXPECT_EQ(counts.carCategoryUI.at("CLASSIC")->text, "0/1");
  EXPECT_EQ(counts.carCategoryUI.at("SUV")->text, "0/0");
  EXPECT_FALSE(counts.allCarsCategory.contains("")) << "a car without a category is skipped";
}

TEST_F(GarageStoreTest, OnlyAFactoryColourBrighterThanHalfIsKeptByThePurchase) {
  SceneObject& shown = SceneObject::Create("golf");
  CarCustomization& paint = shown.Add<CarCustomization>();
  paint.carMaterial = shown.Add<CarCustomizationMaterial>();
  RunFrames();
  store->car = shown;
  struct Case {
    float factoryValue;
    bool kept;
  };
  // The limit is strict: 0.8 keeps the colour, while exactly 0.5 does not.
  for (const Case c : {Case{0.8f, true}, Case{0.5f, false}, Case{0.3f, false}}) {
    paint.tempBodyV = paint.tempJantV = c.factoryValue;
    // The colour on show has a brightness of 0.5 in every case, so the outcome can depend only on
    // the factory value set above.
    paint.carMaterial->_baseColor = paint.carMaterial->_baseJantColor = Color::FromHsv({0.6f, 0.7f, 0.5f});
    for (const std::optional<std::vector<float>>& kept : {store->ColorSet5(), store->JantColorSet5()}) {
      ASSERT_EQ(kept.has_value(), c.kept) << c.factoryValue;
      if (!kept) continue;
      // What is kept is the colour on show with its 0.5, not the factory brightness of 0.8. It is
      // stored as five numbers: red, green, blue, then 1 and 0.
      EXPECT_NEAR((Color{kept->at(0), kept->at(1), kept->at(2), 1}.ToHsv().v), 0.5f, 0.001f);
      EXPECT_EQ(kept->at(3), 1);
      EXPECT_EQ(kept->at(4), 0);
    }
  }
}

TEST_F(GarageStoreTest, FiltersAdmitCarsByCurrencySpeedAndWhatThePlayerCanPay) {
  // golf: 22000 cash; fiat: 1000 gold.
  info->carBasicInfo = {{"golf", {{"Category", "HATCHBACK"}, {"Top Speed", "320 km/h"}, {"Year", "2001"}}},
                        {"fiat", {{"Category", "CLASSIC"}, {"Top Speed", "150 km/h"}, {"Year", "1960"}}}};
  AllCarsFilterSystem& filter = garage->Object().Add<AllCarsFilterSystem>();
  // 100 gold cannot pay the fiat's 1000, while the cash covers the golf many times over. That
  // tells a check per currency from one on wealth as a whole.
  Database::Instance().SetGold(100);
  Database::Instance().SetCash(1'000'000);
  struct Case {
    const char* what;
    AllCarsFilterState state;
    bool golf, fiat;
  };
  // The initialisers name only the fields under test; the rest keep their defaults. Both
  // currencies off admits the same cars as both on. Speed is an inclusive lower bound read from
  // the text, so "320 km/h" passes 320 and fails 321. Year is a lower bound too: with 1970 the
  // golf of 2001 stays and the fiat of 1960 goes.
  const Case cases[] = {
      {"defaults", {}, true, true},
      {"gold only", {.isGold = true, .isCash = false}, false, true},
      {"cash only", {.isGold = false, .isCash = true}, true, false},
      {"neither", {.isGold = false, .isCash = false}, true, true},
      {"speed 320", {.minSpeed = 320}, true, false},
      {"speed 321", {.minSpeed = 321}, false, false},
      {"a gold car is judged by gold alone", {.isPurchasable = true}, true, false},
      {"year", {.year = 1970}, true, false},
      {"category", {.categoryName = "CLASSIC"}, false, true},
      {"new cars", {.isNewCar = true}, false, false},
  };
  for (const Case& c : cases) {
    // The whole state is replaced, so no filter carries over from the case before.
    filter.currentState = c.state;
    EXPECT_EQ(filter.CarFilterControl("golf"), c.golf) << c.what;
    EXPECT_EQ(filter.CarFilterControl("fiat"), c.fiat) << c.what;
  }
  // The slider's value is cut, not rounded: 199.9 becomes 199.
  filter.MinSpeedFilter(199.9f);
  EXPECT_EQ(filter.currentState.minSpeed, 199);
  EXPECT_FALSE(filter.CarFilterControl("no such car"));
  // A number that stands for no category falls back to all cars.
  filter.CarCategory(42);
  EXPECT_EQ(filter.currentState.categoryName, "ALLCARS");
}

TEST_F(GarageStoreTest, AResetAfterThePassCategorySearchesWithTheControlsAgain) {
  info->carBasicInfo = {{"golf", {{"Category", "HATCHBACK"}, {"Top Speed", "320 km/h"}, {"Year", "2001"}}}};
  AllCarsFilterSystem& filter = garage->Object().Add<AllCarsFilterSystem>();
  SceneObject& controls = garage->Object().AddChild("Controls");
  filter.controls = {controls};
  // Category 10 is the pass category: it hides the controls, and the search then lists pass cars
  // whatever the controls say.
  filter.CarCategory(10);
  EXPECT_FALSE(controls.ActiveSelf());
  filter.SearchWithFilter();
  for (const std::string& id : filter.filterCarsList) EXPECT_TRUE(GameConfigs::CheckZtPass(id)) << id;

  // The reset has to end the pass search as well as show the controls. The next search goes by
  // carBasicInfo again, whose one entry is the golf, and puts the car it found on the stand.
  filter.RemoveFilter(true);
  EXPECT_TRUE(controls.ActiveSelf());
  filter.SearchWithFilter();
  EXPECT_EQ(filter.filterCarsList, std::vector<std::string>{"golf"});
  EXPECT_EQ(garage->ShownCarId(), "golf");
}

/// The garage's list with real buttons, as the menu's template makes them.
class GarageListTest : public GarageStoreTest {
 protected:
  // Builds the list after its template and the owned cars are in place, since ShowCategory makes
  // the buttons from both. RunFrames then lets the list fill before a test reads its children.
  GarageListTest() {
    lists->buttonTemplate = MakeTemplate("CarButton", [](SceneObject& root) {
      CarButton& button = root.Add<CarButton>();
      // The three icons start hidden, so one that is visible later was switched on by the list.
      button.favoriteIcon = root.AddChild("Favorite");
      button.favoriteIcon->SetActive(false);
      button.bkIcon = root.AddChild("BodyKit");
      button.bkIcon->SetActive(false);
      button.newIcon = root.AddChild("New");
      button.newIcon->SetActive(false);
      button.button = root.Add<Button>();
    });
    lists->listContent = lists->Object().AddChild("List");
    lists->favoriteCarBtn = lists->Object().AddChild("FavoriteButton");
    // Must be the first child: the switch test reads the mark as Child(0).
    lists->favoriteCarBtn->AddChild("Mark");
    lists->carType = CarPlatformType::Garage;
    // The first seven cars in catalogue order: two more than the five favourites allowed, so a
    // sixth can be marked and one still stays unmarked. The first car not owned is then at index
    // 7.
    for (size_t i = 0; i < 7; ++i) owned.push_back(GameConfigs::carOrders.at(i));
    Database::Instance().SetCars(owned);
    lists->ShowCategory(CarUI::kOwned);
    RunFrames();
  }
  // Buttons carry the car's id as their object name, so a name read from the list tells which car
  // stands there. The index must be below the child count.
  std::string At(int index) const { return lists->listContent->Child(index).Name(); }
  bool Marked(const std::string& id) const { return lists->listContent->Find(id)->Find("Favorite")->ActiveSelf(); }
  static std::vector<std::string> Stored() { return Database::Instance().FavoriteCarsInGarage(); }

  std::vector<std::string> owned;
};

TEST_F(GarageListTest, TheShowroomSellsTheCarsNotOwnedAndABoughtOneGoesToTheGarage) {
  SceneObject& counter = SceneObject::Create("AllCount");
  lists->categoryCounters[CarUI::kAllCars] = counter.Add<Text>();
  lists->carType = CarPlatformType::AllCar;
  lists->ShowCategory(CarUI::kAllCars);
  RunFrames();
  const size_t catalogue = GameConfigs::carOrders.size();
  // Owned cars are left out of the showroom, so it holds the catalogue less seven, while the
  // counter reads seven out of the whole catalogue.
  EXPECT_EQ(lists->listContent->ChildCount(), catalogue - owned.size());
  EXPECT_EQ(At(0), GameConfigs::carOrders.at(owned.size())) << "the first car not owned leads";
  EXPECT_EQ(counter.Get<Text>()->text, std::to_string(owned.size()) + "/" + std::to_string(catalogue));

  Database::Instance().SetCash(1'000'000);
  Buy("i20");
  RunSeconds(2);
  // No ShowCategory call asks for this: the purchase itself moves the list over to the garage,
  // where the new car now belongs.
  EXPECT_EQ(lists->carType, CarPlatformType::Garage);
  EXPECT_TRUE(lists->listContent->Find("i20")) << "it stands in the garage list";
}

TEST_F(GarageListTest, FavouritesLeadTheListAndASixthDropsTheOldest) {
  // Stored and shown order run opposite ways. The profile appends, oldest first, while the list
  // puts each new favourite in front, so the last one marked, owned[3], leads.
  for (int i : {2, 4, 0, 1, 3}) lists->FavoriteCar(owned[i]);
  EXPECT_EQ(At(0), owned[3]) << "each new favourite goes to the front";
  EXPECT_EQ(Stored(), (std::vector<std::string>{owned[2], owned[4], owned[0], owned[1], owned[3]}));
  // The limit is five. The sixth pushes out the head of the stored list, owned[2], which loses its
  // mark and moves to index 5 behind the remaining favourites.
  lists->FavoriteCar(owned[5]);
  EXPECT_EQ(Stored(), (std::vector<std::string>{owned[4], owned[0], owned[1], owned[3], owned[5]}));
  EXPECT_EQ(At(0), owned[5]);
  EXPECT_FALSE(Marked(owned[2])) << "the oldest is no favourite any more";
  EXPECT_EQ(At(5), owned[2]) << "and stands right behind the five";
  // Marking a favourite again takes it off. Four remain in front, so owned[0] lands at index 4.
  lists->FavoriteCar(owned[0]);
  EXPECT_EQ(Stored(), (std::vector<std::string>{owned[4], owned[1], owned[3], owned[5]}));
  EXPECT_EQ(At(4), owned[0]);
  lists->FavoriteCar(owned[0]);
  EXPECT_EQ(Stored().back(), owned[0]) << "marked again, it is the newest";

  // A list made afresh puts the favourites first, the later in display order before the earlier.
  lists->ShowCategory(CarUI::kOwned);
  RunFrames();
  // The profile now holds 4, 1, 3, 5, 0 from oldest to newest. A rebuilt list goes by catalogue
  // position instead of age, last first, so owned[5] leads and owned[0], the newest, stands fifth.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Marked(At(i))) << i;
  EXPECT_EQ(At(0), owned[5]);
  EXPECT_EQ(At(4), owned[0]);
  EXPECT_FALSE(Marked(At(5)));
}

TEST_F(GarageListTest, TheSwitchShowsWhetherTheGarageCarOnTheStandIsAFavourite) {
  lists->FavoriteCar(owned[1]);
  garage->SpawnCarId(owned[1]);
  EXPECT_TRUE(lists->favoriteCarBtn->ActiveSelf());
  EXPECT_TRUE(lists->favoriteCarBtn->Child(0).ActiveSelf());
  // Acts on the car on the stand: being a favourite, it is taken off, which empties the stored
  // list and hides the mark.
  lists->FavoriCarButtonClick();
  EXPECT_FALSE(lists->favoriteCarBtn->Child(0).ActiveSelf());
  EXPECT_TRUE(Stored().empty());
  lists->carType = CarPlatformType::AllCar;
  // Index 20 lies beyond the seven owned cars, so this is a showroom car.
  garage->SpawnCarId(GameConfigs::carOrders.at(20));
  EXPECT_FALSE(lists->favoriteCarBtn->ActiveSelf()) << "the showroom has no favourites";
}

TEST_F(GarageListTest, APressLocksTheListUntilTheCarStandsAndTheBodyKitCarsWearTheirBadge) {
  std::vector<Ref<CarButton>> buttons;
  for (const Ref<SceneObject>& child : lists->listContent->Children()) buttons.push_back(child->Get<CarButton>());
  bool locked = false;
  // The event tells whether the buttons may be pressed, so false means locked and is turned round
  // here.
  GarageManager::carButtonClicked.Add(this, [&locked](bool state) { locked = !state; });
  buttons.at(3)->Click();
  EXPECT_TRUE(locked);
  EXPECT_EQ(garage->ShownCarId(), buttons.at(3)->carName);
  for (const Ref<CarButton>& button : buttons) {
    // The car stands before Click returns, so the lock has already been lifted from every button,
    // not just the pressed one.
    EXPECT_TRUE(button->button->interactable) << button->carName << ": a car that stands at once leaves no lock";
    // The expected badge is taken from the same list the buttons use, so the test holds when cars
    // are added to it.
    const bool kit = std::ranges::find(CarButton::BodyKitCars(), button->carName) != CarButton::BodyKitCars().end();
    EXPECT_EQ(button->bkIcon->ActiveSelf(), kit) << button->carName;
  }
}

TEST_F(GarageListTest, NewCarsWearTheirChipInTheGarageAndTheShowroom) {
  const std::string showroomCar = GameConfigs::carOrders.at(owned.size());
  // One new car is owned and one is still for sale, so both lists have a chip to show.
  info->newCarName = {owned[2], showroomCar};
  lists->ShowCategory(CarUI::kOwned);
  RunFrames();
  for (const std::string& id : owned) {
    EXPECT_EQ(lists->listContent->Find(id)->Find("New")->ActiveSelf(), id == owned[2]) << id;
  }
  lists->carType = CarPlatformType::AllCar;
  lists->ShowCategory(CarUI::kAllCars);
  RunFrames();
  EXPECT_TRUE(lists->listContent->Find(showroomCar)->Find("New")->ActiveSelf());
  // The new showroom car leads the list; the one after it must carry no chip.
  EXPECT_FALSE(lists->listContent->Child(1).Find("New")->ActiveSelf());
}

TEST_F(GarageListTest, TheCarOfTheWeekIsOfferedWhileTheBackendNamesOne) {
  lists->twcBtn = lists->Object().AddChild("WeekCar").Add<Button>();
  lists->leaderboardCar = {"fenyr"};
  // The name is static and outlives the test, so it is cleared before the first check and again at
  // the end.
  CarUI::leaderboardCarName.clear();
  lists->AllCarsRelayControl();
  EXPECT_FALSE(lists->twcBtn->interactable);
  CarUI::leaderboardCarName = "fenyr";
  lists->AllCarsRelayControl();
  EXPECT_TRUE(lists->twcBtn->interactable);
  lists->carType = CarPlatformType::AllCar;
  // The category changes the list's type as well as its content, and going back to all cars must
  // restore the showroom type, or later presses would still be treated as the weekly offer.
  lists->ShowCategory(CarUI::kTWC);
  RunFrames();
  EXPECT_EQ(lists->carType, CarPlatformType::TWC);
  ASSERT_EQ(lists->listContent->ChildCount(), 1);
  EXPECT_EQ(At(0), "fenyr");
  lists->ShowCategory(CarUI::kAllCars);
  EXPECT_EQ(lists->carType, CarPlatformType::AllCar);
  CarUI::leaderboardCarName.clear();
}

TEST_F(GarageStoreTest, TheDevelopersConsoleWritesTheProfileThroughTheGarage) {
  Database& db = Database::Instance();
  // A streak is stored as consecutive day numbers ending at 737940: a count of 3 gives 737938,
  // 737939 and 737940. Zero gives the same single day as one.
  for (const auto& [count, days] :
       std::vector<std::pair<int, std::vector<int>>>{{0, {737940}}, {1, {737940}}, {3, {737938, 737939, 737940}}}) {
    garage->SetDailyRewardCounterToDatabase(count);
    EXPECT_EQ(db.DailyRewardCounter(), days) << count;
  }
  ASSERT_TRUE(DevConsole::RunCmd("garage_addcar", "golf"));
  EXPECT_TRUE(Owns("golf"));
  EXPECT_EQ(db.CurrentCar(), "golf");
  Database::CarProperties records = db.CarCustomizationInfos();
  // Changes the record away from its default, so that the second garage_addcar for an owned car
  // can be seen to write a new one.
  records["golf"].carBodyKit = 1;
  db.SetCarCustomizationInfos(records);
  ASSERT_TRUE(DevConsole::RunCmd("garage_addcar", "golf"));
  EXPECT_EQ(db.CarCustomizationInfos().at("golf").carBodyKit, CarProperty{}.carBodyKit) << "a fresh record";
  ASSERT_TRUE(DevConsole::RunCmd("garage_cash", "1234"));
  EXPECT_EQ(db.Cash(), 1234);
}

TEST_F(GarageStoreTest, TheWithdrawnCarIsRefundedOncePerProfile) {
  Database& database = Database::Instance();
  database.AddCar("jesko");
  database.SetCurrentCar("jesko");
  database.SetCash(1000);
  CarStoreController& controller = garage->Object().Add<CarStoreController>();
  RunSeconds(0.5f);
  EXPECT_EQ(database.Cash(), 1000);  // A second after the start.
  RunSeconds(1);
  // 1000 + 600000 refunded. The half second before was too early; 1.5 seconds have passed by now.
  EXPECT_EQ(database.Cash(), 601'000);
  // The withdrawn car was the current one, so the m1 takes its place; the profile must not keep
  // pointing at a car it no longer owns.
  EXPECT_EQ(database.CurrentCar(), "m1");
  EXPECT_FALSE(Owns("jesko"));
  EXPECT_EQ(database.CarCustomizationInfos().count("jesko"), 0u);
  EXPECT_TRUE(database.IsCarJeskoControled());
  // A later purchase stays.
  database.AddCar("jesko");
  // The profile's flag is set by now, so a second run neither takes the car nor pays again.
  controller.JeskoControl();
  EXPECT_TRUE(Owns("jesko"));
  EXPECT_EQ(database.Cash(), 601'000);
}

TEST_F(GarageStoreTest, ThePowerLevelShowsTheShownCarsOwnAccelerationTime) {
  info->carBasicInfo["golf"] = {{"Category", "HATCHBACK"}, {"Acceleration", "9.1 s"}};
  // The order is part of the set-up: the acceleration is read from index 3, so it has to be the
  // fourth text.
  for (const char* name : {"Category", "Top Speed", "Power", "Acceleration"}) {
    info->carProperties.push_back(SceneObject::Create(name).Add<Text>());
  }
  SceneObject& car = SceneObject::Create("golf");
  CarCustomization& customization = car.Add<CarCustomization>();
  customization.currentCarName = "golf";
  CarCustomizationPerformance& performance = car.Add<CarCustomizationPerformance>();
  performance.carCustomization = customization;
  performance.zerotoHundS1 = "8.8 s";
  performance.zerotoHundS2 = "8.3 s";
  performance.zerotoHundS3 = "7.6 s";
  info->currentCar = "golf";
  info->currentCarObject = car;
  Database& database = Database::Instance();
  struct Case {
    int level;
    const char* shown;
  };
  // Level 0 shows the catalogue's 9.1 s, levels 1 and 3 the car's own first and third times. Level
  // 4 has no time and falls back to the catalogue.
  for (const Case& c : {Case{0, "9.1 s"}, Case{1, "8.8 s"}, Case{3, "7.6 s"}, Case{4, "9.1 s"}}) {
    auto records = database.CarCustomizationInfos();
    records["golf"].carCurrentPowerLvl = c.level;
    database.SetCarCustomizationInfos(records);
    // The level is read from the profile on each call, so the record is stored first.
    info->CarBasicInfos();
    EXPECT_EQ(info->carProperties[3]->text, c.shown) << "power level " << c.level;
  }
  // The panel tells about another car than the one on the stand: that car's times are not this one's.
  customization.currentCarName = "fiat";
  info->CarBasicInfos();
  EXPECT_EQ(info->carProperties[3]->text, "9.1 s");
}

TEST(CarInfoUIManager, UpgradesRaiseTheFiguresStepByStep) {
  struct Case {
    int position;
    const char* text;
    int level;
    const char* shown;
  };
  // The power figures fit steps of 3, 6 and 10 per cent, cut to a whole number after each: 650
  // gives 669, then 709, then 779. Cutting once at the end would give 780. Top speed, position 1,
  // rises by smaller steps. A raised figure loses its unit, while an unknown level or position 3
  // returns the text as it came.
  const Case cases[] = {{2, "650 BHP", 1, "669"},   {2, "650 BHP", 2, "709"},     {2, "650 BHP", 3, "779"},
                        {2, "1000 BHP", 1, "1030"}, {2, "1000 BHP", 2, "1091"},   {2, "1000 BHP", 3, "1200"},
                        {1, "320 km/h", 1, "326"},  {1, "320 km/h", 2, "339"},    {1, "320 km/h", 3, "362"},
                        {4, "100", 3, "119"},       {2, "650 BHP", 4, "650 BHP"}, {3, "4.1 s", 2, "4.1 s"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CarInfoUIManager::RaisedSpec(c.position, c.text, c.level), c.shown) << c.text << " level " << c.level;
  }
  EXPECT_EQ(CarInfoUIManager::PriceText(1'000'000'000), "1,000,000,000");
  // A single digit gets a leading zero here, unlike the steering prices and cost labels, which
  // show "0" and "- 5".
  EXPECT_EQ(CarInfoUIManager::PriceText(5), "05");
}

TEST(SpecialStates, NamesMatchAnywhereInTheId) {
  // The name may sit at the end, the start or be the whole id. "lc500_tun" matches and "lc500"
  // does not, so there the ending decides.
  for (const char* id : {"lc500_tun", "subaru_special", "s15", "venom_x"})
    EXPECT_TRUE(SpecialStates::CheckNames(id)) << id;
  for (const char* id : {"lc500", "sky", "m1"}) EXPECT_FALSE(SpecialStates::CheckNames(id)) << id;
}

}  // namespace
}  // namespace zt
