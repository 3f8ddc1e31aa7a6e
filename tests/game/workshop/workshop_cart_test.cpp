#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/image.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/workshop_paint_ui_controller.h"
#include "game/workshop/workshop_screen.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The showroom's car with the workshop's cart, the player owning "m1" with a blue car.
class WorkshopTest : public ContentTest {
 protected:
  void SetUp() override {
    Database& db = Database::Instance();
    CarProperty blue;
    blue.carBodyColor = std::vector<float>{0.1f, 0.2f, 0.5f, 1, 0};
    blue.carNeonIndex = 2;  // stored at once elsewhere: an upgrade must keep it
    Database::CarProperties records;
    records["m1"] = blue;
    db.SetCarCustomizationInfos(records);
    db.SetCurrentCar("m1");
    db.SetCash(20000);
    db.SetGold(1000);
    SceneObject& garage = SceneObject::Create("Garage");
    garage.Add<GarageManager>();
    market = SceneObject::Create("Cart").Add<CarCustomizationMarketManager>();
    Show("m1");
  }
  void Show(const std::string& id) {
    if (car) car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>("Cars/" + id)->Instantiate();
    GarageManager::Instance()->currentCar = made;
    RunFrames(2);
    car = made.Get<CarCustomization>();
    market->LoadCarProperties();
  }
  CarProperty Stored() { return Database::Instance().CarCustomizationInfos().at("m1"); }
  CarCustomizationMaterial& Paint() { return *car->carMaterial; }
  Color Shown() { return car->carBodyColor->SharedMaterial(0)->GetColor(); }

  Ref<CarCustomizationMarketManager> market;
  Ref<CarCustomization> car;
};

TEST_F(WorkshopTest, PricesComeFromTheCatalogue) {
  struct Case {
    std::string key;
    int selected;
    bool club;
    int price;
    bool gold;
  };
  const Case cases[] = {
      {"CarJant", 1, false, 25000, false},
      {"CarJant", 3, false, 35000, false},
      {"CarJant", 3, true, 0, false},
      {"CarRoof", 0, true, 30000, false},
      {"CarExhaust", 2, false, 50000, false},
      {"CarTrailer", 0, false, 999999, false},  // numbered, but without a keyed row
      {"CoatColor", 0, false, 7000, false},
      {"CarWindowColor", 0, false, 300, true},
  };
  for (const Case& c : cases) {
    Database::Instance().SetSubscription(c.club);
    market->selectedCurrentJant = market->selectedCurrentRoof = market->selectedCurrentExhaust = c.selected;
    const CustomizationInfos info = market->FindCartInfoByName(c.key);
    EXPECT_EQ(info.Price, c.price) << c.key << " " << c.selected;
    EXPECT_EQ(info.IsGold, c.gold) << c.key;
  }
  EXPECT_EQ(FormatCartAmount(0), "0");
  EXPECT_EQ(FormatCartAmount(7), "7");
  EXPECT_EQ(FormatCartAmount(1234567), "1,234,567");
}

TEST_F(WorkshopTest, ASecondExhaustIsPricedAsItself) {
  market->selectedCurrentExhaust = 3;
  market->AddCart("CarExhaust");
  market->selectedCurrentExhaust = 2;
  market->AddCart("CarExhaust");
  ASSERT_EQ(market->cartInfos.size(), 1u);
  EXPECT_EQ(market->priceCash, 50000);
}

TEST_F(WorkshopTest, AGiftedPartCostsNothingAndCanStillBeBought) {
  WorkshopItemGifter::GiftItem(WorkshopItemType::Jant, "3");
  market->selectedCurrentJant = 3;
  market->AddCart("CarJant");
  ASSERT_EQ(market->cartInfos.size(), 1u);
  EXPECT_EQ(market->cartInfos.front()->cartPrice, 0);
  EXPECT_EQ(market->priceCash, 0);
  // Another rim of the same line is not a gift, and costs its price again.
  market->selectedCurrentJant = 1;
  market->AddCart("CarJant");
  EXPECT_EQ(market->priceCash, 25000);
}

TEST_F(WorkshopTest, PaintingFillsTheCartAndBuyingStoresIt) {
  EXPECT_EQ(market->priceCash, 0);
  Paint().ChangeColor(Color(0.6f, 0.1f, 0.1f, 1));
  Paint().ChangeColor(Color(0.5f, 0.1f, 0.1f, 1));
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Crome));
  EXPECT_NEAR(Shown().r, 0.5f, 1e-4f) << "the car shows the pick at once";
  EXPECT_EQ(market->cartInfos.size(), 2u);
  EXPECT_EQ(market->priceCash, 5000 + 7000);
  Database::Instance().SetCash(12000);  // exactly enough
  ASSERT_TRUE(market->Purchase());
  EXPECT_EQ(Database::Instance().Cash(), 0);
  EXPECT_TRUE(market->cartInfos.empty());
  const CarProperty stored = Stored();
  ASSERT_TRUE(stored.carBodyColor);
  EXPECT_NEAR((*stored.carBodyColor)[0], 0.5f, 1e-4f);
  EXPECT_EQ((*stored.carBodyColor)[4], 2.0f);
  EXPECT_EQ(stored.matIndex, 2);
  EXPECT_EQ(stored.carNeonIndex, 2);
  EXPECT_EQ(Paint().basematIndex, 2) << "the bought finish is the car's now";
}

TEST_F(WorkshopTest, TooLittleOfOneCurrencyRefusesEverything) {
  market->AddCart("CarWindowColor");  // 300 gold
  Paint().ChangeColor(Color(0.3f, 0.3f, 0.1f, 1));
  Database::Instance().SetGold(200);
  const std::string before = Database::Instance().ToJson();
  EXPECT_FALSE(market->Purchase());
  EXPECT_EQ(Database::Instance().ToJson(), before);
  EXPECT_EQ(market->cartInfos.size(), 2u);
}

TEST_F(WorkshopTest, WhatIsNotBoughtGoesBack) {
  const Color stock = Shown();
  // Leaving: every kind of paint change goes back on the car and in the edit copy.
  Paint().ChangeColor(Color(0.4f, 0.4f, 0, 1));
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Candy));
  market->RemoveAllCart();
  EXPECT_TRUE(market->cartInfos.empty());
  EXPECT_EQ(Paint().matIndex, 0);
  EXPECT_NEAR(Shown().b, stock.b, 1e-4f);
  EXPECT_EQ(market->buyedCarProperty.matIndex, 0);
  EXPECT_EQ((*market->buyedCarProperty.carBodyColor)[4], 0.0f);

  // One line out: removing the finish keeps the colour, and buying the colour does not bring the finish along.
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Mat));
  Paint().ChangeColor(Color(0.1f, 0.4f, 0.1f, 1));
  Ref<CartInfo> finish = market->FindCartByName("CoatColor");
  ASSERT_TRUE(finish);
  finish->RemoveCart();
  EXPECT_EQ(market->priceCash, 5000);
  ASSERT_TRUE(market->Purchase());
  const CarProperty stored = Stored();
  EXPECT_EQ(stored.matIndex, 0);
  EXPECT_EQ((*stored.carBodyColor)[4], 0.0f);
  EXPECT_NEAR((*stored.carBodyColor)[1], 0.4f, 1e-4f);
}

TEST_F(WorkshopTest, AFinishChosenBackToTheBoughtOneLeavesTheCart) {
  Paint().ChangeMaterialProp(1);
  Paint().ChangeMaterialProp(0);
  RunFrames(1);
  EXPECT_FALSE(market->FindCart("CoatColor"));
}

TEST_F(WorkshopTest, AnotherCarsCopyIsNeverStoredUnderTheCurrentCar) {
  Paint().ChangeColor(Color(0.5f, 0, 0, 1));
  Database::Instance().SetCurrentCar("civic");
  const std::string before = Database::Instance().ToJson();
  EXPECT_FALSE(market->Purchase());
  EXPECT_FALSE(market->Save(false));
  EXPECT_EQ(Database::Instance().ToJson(), before);
}

TEST_F(WorkshopTest, UpgradesClimbOneLevelAtATimeWithinTheirCaps) {
  Database& db = Database::Instance();
  db.SetCash(1000000);
  db.SetGold(5000);
  db.SetCarPowerParticle(4);
  Paint().ChangeColor(Color(0.5f, 0, 0, 1));  // unbought: an upgrade must not commit it
  const float stockTorque = car->Object().Get<KVD_CarControllerV3>()->engineTorque;
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  market->isUpgrade = false;
  EXPECT_EQ(Stored().carCurrentPowerLvl, 1);
  EXPECT_EQ(db.Cash(), 1000000 - 30000);
  EXPECT_GT(car->Object().Get<KVD_CarControllerV3>()->engineTorque, stockTorque);
  EXPECT_EQ(Stored().carNeonIndex, 2) << "an upgrade keeps what the store holds";
  EXPECT_NEAR((*Stored().carBodyColor)[0], 0.1f, 1e-4f) << "an upgrade commits only the levels";
  market->upgradePowerLevel = 5;  // a button cannot skip levels
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  market->isUpgrade = false;
  EXPECT_EQ(Stored().carCurrentPowerLvl, 2);
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));  // level 3: particles only
  market->isUpgrade = false;
  EXPECT_EQ(db.CarPowerParticle(), 1);
  EXPECT_FALSE(market->Upgrade(UpgradeKind::Power)) << "level 4 needs 3 particles";
  EXPECT_EQ(Stored().carCurrentPowerLvl, 3);
  db.SetCarPowerParticle(30);
  // "m1" is not a sports car: level 3 is its cap.
  EXPECT_FALSE(market->Upgrade(UpgradeKind::Power));
  EXPECT_EQ(Stored().carCurrentPowerLvl, 3);
}

TEST_F(WorkshopTest, TheUpgradeScreenFollowsTheShownCarAndLetsGoWhenClosed) {
  SceneObject& page = SceneObject::Create("Upgrades");
  WorkShopEngineUIController& screen = page.Add<WorkShopEngineUIController>();
  screen.market = market;
  SceneObject& buttonObject = page.AddChild("Button");
  screen.rows[0].button = buttonObject.Add<Button>();
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["m1"].carCurrentPowerLvl = 3;
  Database::Instance().SetCarCustomizationInfos(records);
  screen.GetUpgradeLevels();
  EXPECT_FALSE(screen.rows[0].button->interactable) << "capped";
  records["m1"].carCurrentPowerLvl = 0;
  Database::Instance().SetCarCustomizationInfos(records);
  screen.GetUpgradeLevels();
  EXPECT_TRUE(screen.rows[0].button->interactable) << "the next car's level, not the last one's";
  market->isUpgrade = true;
  page.SetActive(false);
  EXPECT_FALSE(market->isUpgrade);
}

TEST_F(WorkshopTest, ABoughtLevelFlashesItsRowAndTheScreenShowsTheNewFigure) {
  Database::Instance().SetCash(1000000);
  SceneObject& page = SceneObject::Create("Upgrades");
  WorkShopEngineUIController& screen = page.Add<WorkShopEngineUIController>();
  screen.market = market;
  screen.powerUIProperties = {{0, {0}}, {1, {0.5f}}};
  screen.brakeUIProperties = {{1, {0.5f}}, {2, {0.5f}}};
  for (WorkShopEngineUIController::Row& row : screen.rows) {
    row.button = page.AddChild("Button").Add<Button>();
    row.dissolve = page.AddChild("Flash").Add<Image>();
    row.current = page.AddChild("Current").Add<Text>();
    row.count = page.AddChild("Count").Add<Text>();
  }
  CarInfoUIManager& info = SceneObject::Create("CarInfo").Add<CarInfoUIManager>();
  info.carBasicInfo["m1"]["Power"] = "100 BHP";
  info.carBasicInfo["m1"]["Brake"] = "80";
  GarageManager::Instance()->carInfoUIManager = info;
  Database::Instance().SetCarGripParticle(7);
  EXPECT_EQ(screen.rows[1].count->text, "7") << "the particles held follow the store";
  EXPECT_EQ(screen.RowValue(static_cast<int>(UpgradeKind::Power), 0), "100 BHP");
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  RunSeconds(0.3f);
  EXPECT_GT(screen.rows[0].dissolve->color.a, 0) << "the row flashes";
  EXPECT_FALSE(screen.rows[1].button->interactable) << "no second purchase while one goes in";
  EXPECT_TRUE(market->isUpgrade);
  RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(screen.rows[0].dissolve->color.a, 0);
  EXPECT_FALSE(market->isUpgrade);
  EXPECT_TRUE(screen.rows[1].button->interactable);
  // Level 1 adds half the catalogue power; brake levels compound: 80, then 120, then 180.
  EXPECT_EQ(screen.rows[0].current->text, "150 BHP");
  EXPECT_EQ(screen.RowValue(static_cast<int>(UpgradeKind::Brake), 2), "180");
}

TEST_F(WorkshopTest, ThePaintPageKeepsOneSubPanelOpenAndTheTintShutForOpenCars) {
  SceneObject& page = SceneObject::Create("PaintPage");
  page.SetActive(false);
  WorkShopPaintUIController& panels = page.Add<WorkShopPaintUIController>();
  panels.specialCars = {"miata"};
  for (const char* key : {"Colours", WorkShopPaintUIController::kWindowTint}) {
    PaintUI ui;
    ui.panel = page.AddChild(key);
    ui.onButton = page.AddChild(std::string(key) + "On").Add<Button>();
    ui.offButton = page.AddChild(std::string(key) + "Off").Add<Button>();
    panels.paintUIMode[key] = ui;
  }
  panels.windowTintButton = panels.paintUIMode.at(WorkShopPaintUIController::kWindowTint).onButton;
  const auto open = [&](const char* key) { return panels.paintUIMode.at(key).isActive; };
  const auto folded = [&](const char* key) { return !panels.paintUIMode.at(key).panel->ActiveSelf(); };
  page.SetActive(true);
  EXPECT_TRUE(open("Colours")) << "the page never opens empty";
  EXPECT_TRUE(panels.windowTintButton->interactable);

  panels.OpenPaintPanel(WorkShopPaintUIController::kWindowTint);
  RunSeconds(1);
  EXPECT_FALSE(open("Colours"));
  EXPECT_TRUE(folded("Colours"));
  EXPECT_TRUE(open(WorkShopPaintUIController::kWindowTint));
  EXPECT_FLOAT_EQ(panels.paintUIMode.at(WorkShopPaintUIController::kWindowTint).panel->LocalScale().y, 1);
  EXPECT_FALSE(panels.windowTintButton->Object().ActiveSelf()) << "its close button shows instead";

  // A key of no sub-panel opens nothing, but the open one still folds.
  panels.OpenPaintPanel("Nothing");
  RunSeconds(1);
  EXPECT_FALSE(panels.FindOpenPanel());

  // Leaving the page mid-animation leaves nothing half open; an open top keeps its windscreen clear.
  panels.OpenPaintPanel(WorkShopPaintUIController::kWindowTint);
  RunFrames(2);
  Database::Instance().SetCurrentCar("miata");
  page.SetActive(false);
  EXPECT_TRUE(folded(WorkShopPaintUIController::kWindowTint));
  page.SetActive(true);
  EXPECT_FALSE(panels.windowTintButton->interactable);
  EXPECT_TRUE(open("Colours"));
  EXPECT_FALSE(open(WorkShopPaintUIController::kWindowTint));
}

TEST_F(WorkshopTest, ASliderDragThatMovedNothingStaysSilent) {
  SceneObject& page = SceneObject::Create("PaintSound");
  WorkshopPaintSoundController& cue = page.Add<WorkshopPaintSoundController>();
  cue.audioS = page.Add<AudioSource>();
  cue.audioS->SetClip(MakeAsset<AudioClip>("cue", 0.2f, [](std::span<float>) {}));
  cue.SliderDragEnd();
  EXPECT_FALSE(cue.audioS->IsPlaying());
  cue.SliderOnValueChanged();
  cue.SliderDragEnd();
  EXPECT_TRUE(cue.audioS->IsPlaying());
  EXPECT_FALSE(cue.sliderOnValueChange) << "the next drag starts silent again";
}

}  // namespace
}  // namespace zt
