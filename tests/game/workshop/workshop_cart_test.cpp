/*
 * Exercises the workshop's cart from pricing a part to buying it or putting it back, along with
 * the pages that feed the cart or mirror it. The fixture writes a record for the car to the
 * database, spawns the car and loads the cart's edit copy from there on; tests then change paint,
 * parts or levels and compare the car in the scene, the edit copy and the stored record. Records
 * and the current car have to be set before the car is spawned or a page is redrawn. Several
 * checks wait some frames, because components and animations catch up only then.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_mesh.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_property.h"
#include "game/customization/color_pick_controller.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/ui/widgets/price_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/cart_shortfall.h"
#include "game/workshop/finish_choosers.h"
#include "game/workshop/tool_price_controller.h"
#include "game/workshop/upgrade_screen.h"
#include "game/workshop/workshop_paint_ui_controller.h"
#include "game/workshop/workshop_screen.h"
#include "platform/ui_effects/ui_dissolve.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Takes red, green, blue and alpha from the first four numbers. A stored body colour has a fifth
// number, the finish, which is ignored here; an array of fewer than four makes at() throw.
Color ColorOfArray(const std::vector<float>& values) {
  return Color(values.at(0), values.at(1), values.at(2), values.at(3));
}

/// The showroom's car with the workshop's cart, the player owning "m1" with a blue car.
class WorkshopTest : public ContentTest {
 protected:
  // The order matters: Show writes to GarageManager::Instance() and calls the cart, so the garage
  // and the market must exist before it runs, and the record and current car are stored before
  // either is used.
  void SetUp() override {
    Database& db = Database::Instance();
    CarProperty blue;
    // Four colour channels followed by the finish; 0 in the fifth place is the finish the car
    // starts with.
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
  // Replaces the car in the scene by a fresh spawn and makes the cart reload its edit copy.
  // Calling it again with the same id therefore shows what the store holds, without leftovers on
  // the old car's materials. On the first call there is no car to destroy.
  void Show(const std::string& id) {
    if (car) car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>("Cars/" + id)->Instantiate();
    GarageManager::Instance()->currentCar = made;
    RunFrames(2);
    car = made.Get<CarCustomization>();
    market->LoadCarProperties();
  }
  // Returns a copy read at the time of the call, so a test has to call it again after each
  // purchase or upgrade. It is bound to "m1"; tests on other cars read the records themselves.
  CarProperty Stored() { return Database::Instance().CarCustomizationInfos().at("m1"); }
  CarCustomizationMaterial& Paint() { return *car->carMaterial; }
  // Reads the material that the car's body is drawn with, not the edit copy, so it tells what the
  // player sees. The member of the same name in CarProperty is an array of numbers, while this one
  // is a component with materials.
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
  // Rim 3 costs 35,000 outside the club and nothing inside it, yet roof 0 keeps its 30,000 for a
  // member: the club does not waive every part.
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
    // One number goes into all three selections, so a case need not say which of them its key
    // reads.
    market->selectedCurrentJant = market->selectedCurrentRoof = market->selectedCurrentExhaust = c.selected;
    const CustomizationInfos info = market->FindCartInfoByName(c.key);
    EXPECT_EQ(info.Price, c.price) << c.key << " " << c.selected;
    EXPECT_EQ(info.IsGold, c.gold) << c.key;
  }
  EXPECT_EQ(FormatCartAmount(0), "0");
  EXPECT_EQ(FormatCartAmount(7), "7");
  EXPECT_EQ(FormatCartAmount(1234567), "1,234,567");
}

// Lines are kept by key, so choosing another exhaust re-prices the existing line instead of adding
// one. The total has to be the 50,000 of exhaust 2, neither the price of exhaust 3 nor the sum of
// both.
TEST_F(WorkshopTest, ASecondExhaustIsPricedAsItself) {
  market->selectedCurrentExhaust = 3;
  market->AddCart("CarExhaust");
  market->selectedCurrentExhaust = 2;
  market->AddCart("CarExhaust");
  ASSERT_EQ(market->cartInfos.size(), 1u);
  EXPECT_EQ(market->priceCash, 50000);
}

TEST_F(WorkshopTest, AGiftedPartCostsNothingAndCanStillBeBought) {
  // The gift is recorded by line and by the part's number as text; "3" matches the selection 3 set
  // next.
  WorkshopItemGifter::GiftItem(WorkshopItemType::Jant, "3");
  market->selectedCurrentJant = 3;
  market->AddCart("CarJant");
  ASSERT_EQ(market->cartInfos.size(), 1u);
  // The gift still gets a line of its own, at price 0, instead of being turned away. Ungifted, the
  // same rim is 35,000 in the catalogue test.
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
  // Two colour picks share one line at 5,000, and the finish has a second line at 7,000. A second
  // pick must not add to the total, hence 12,000 and not 17,000.
  EXPECT_EQ(market->cartInfos.size(), 2u);
  EXPECT_EQ(market->priceCash, 5000 + 7000);
  // The boundary case: a balance equal to the total is enough, and the purchase leaves 0.
  Database::Instance().SetCash(12000);  // exactly enough
  ASSERT_TRUE(market->Purchase());
  EXPECT_EQ(Database::Instance().Cash(), 0);
  EXPECT_TRUE(market->cartInfos.empty());
  const CarProperty stored = Stored();
  ASSERT_TRUE(stored.carBodyColor);
  EXPECT_NEAR((*stored.carBodyColor)[0], 0.5f, 1e-4f);
  // The finish is kept twice, in the fifth place of the colour array and in matIndex. Both have to
  // become 2, or the record would disagree with itself.
  EXPECT_EQ((*stored.carBodyColor)[4], 2.0f);
  EXPECT_EQ(stored.matIndex, 2);
  EXPECT_EQ(stored.carNeonIndex, 2);
  EXPECT_EQ(Paint().basematIndex, 2) << "the bought finish is the car's now";
}

// A new player's first colour costs more than his first levels pay: the cart says how much more he needs, in the
// currency that falls short, and shows no totals while it is empty.
TEST_F(WorkshopTest, TheCartTellsHowMuchMoreThePlayerNeeds) {
  SceneObject& totals = SceneObject::Create("Totals");
  CartShortfall& lacking = SceneObject::Create("Cart panel").Add<CartShortfall>();
  lacking.market = market;
  lacking.totals = totals;
  lacking.cashTotal = totals.AddChild("Cash");
  lacking.goldTotal = totals.AddChild("Gold");
  lacking.text = SceneObject::Create("Shortfall").Add<Text>();
  // The panel hides its totals and its text only when its component gets a frame, so each change
  // below is followed by frames before the check.
  RunFrames();
  EXPECT_FALSE(totals.ActiveSelf()) << "an empty cart has no totals";
  EXPECT_FALSE(lacking.text->Object().ActiveSelf());

  Paint().ChangeColor(Color(0.6f, 0.1f, 0.1f, 1));  // 5,000 cash
  // The cart costs 5,000 cash: holding 2,250 leaves 2,750 to find, and holding 4,999 leaves 1. In
  // the last case the player has no gold either, but no line charges gold, so that is not
  // mentioned.
  const struct {
    int cash, gold;
    const char* said;
  } cases[] = {{2250, 1000, "You need $ 2,750 more."}, {5000, 1000, ""}, {4999, 0, "You need $ 1 more."}};
  for (const auto& c : cases) {
    Database::Instance().SetCash(c.cash);
    Database::Instance().SetGold(c.gold);
    RunFrames();
    EXPECT_TRUE(totals.ActiveSelf());
    EXPECT_TRUE(lacking.cashTotal->ActiveSelf());
    EXPECT_FALSE(lacking.goldTotal->ActiveSelf()) << "the cart charges no gold";
    EXPECT_EQ(lacking.text->text, c.said) << c.cash;
    EXPECT_EQ(lacking.text->Object().ActiveSelf(), *c.said != 0) << c.cash;
  }
  // The arguments are cash held, gold held, cash price and gold price. 9,000 covers 5,000, while
  // 10 of 300 gold leaves 290 missing.
  EXPECT_EQ(lacking.Shortfall(9000, 10, 5000, 300), "You need G 290 more.") << "gold falls short";
  // Both currencies fall short here, yet only the cash is named: one message at a time.
  EXPECT_EQ(lacking.Shortfall(0, 0, 5000, 300), "You need $ 5,000 more.") << "cash is told first";
}

// A decal's row shows its price while it is a cart line, and says that the car owns it once it is bought.
TEST_F(WorkshopTest, ADecalRowShowsItsPriceUntilBoughtAndThenThatItIsOwned) {
  const auto row = [] {
    return Resources::Load<Template>("Prefabs/Workshop/DecalInfo")->Instantiate().Get<CarDecalUIInfo>();
  };
  Ref<CarDecalUIInfo> placed = row();
  Ref<CarDecalUIInfo> bought = row();
  ASSERT_TRUE(placed && bought && placed->unpaid && placed->paid);
  // A decal being placed gets its folder and name separately and becomes a cart line, while one
  // the car already has gets the whole path. Both rows come from the same template, so the
  // difference in their faces is due to these two calls alone.
  placed->DecalUIController(1, "Goriller/", "2");
  bought->CurrentDecal(0, "Goriller/2");
  RunFrames();
  EXPECT_TRUE(placed->unpaid->ActiveSelf());
  EXPECT_FALSE(placed->paid->ActiveSelf());
  EXPECT_FALSE(bought->unpaid->ActiveSelf()) << "a bought decal shows no price to pay";
  EXPECT_TRUE(bought->paid->ActiveSelf());
}

// A sticker's cart line and its row read in the player's language and in the price tags' form.
TEST_F(WorkshopTest, ADecalsCartLineIsNamedInThePlayersLanguage) {
  Database::Instance().SetLang(3);
  market->cartGrid = SceneObject::Create("Lines");  // the lines then wear the cart's own face
  Ref<CarDecalUIInfo> placed =
      Resources::Load<Template>("Prefabs/Workshop/DecalInfo")->Instantiate().Get<CarDecalUIInfo>();
  ASSERT_TRUE(placed);
  placed->DecalUIController(0, "Goriller/", "2");
  RunFrames();
  ASSERT_FALSE(market->cartInfos.empty());
  ASSERT_TRUE(market->cartInfos.back()->cartNameText);
  // The number is not the decal's name, which is "2"; the line counts for the player instead.
  EXPECT_EQ(market->cartInfos.back()->cartNameText->text, "AUFKLEBER 1");
  // Compared through the shared formatter, so the check holds for whatever price the decal has.
  EXPECT_EQ(placed->decalPriceText->text, FormatPrice(placed->price));
}

TEST_F(WorkshopTest, TooLittleOfOneCurrencyRefusesEverything) {
  market->AddCart("CarWindowColor");  // 300 gold
  Paint().ChangeColor(Color(0.3f, 0.3f, 0.1f, 1));
  // The 20,000 cash covers the colour, but 200 gold does not cover the tint at 300. Buying the
  // affordable line alone would be a partial purchase, which is ruled out.
  Database::Instance().SetGold(200);
  // The whole store is compared as text, so a payment taken before the refusal, or a single field
  // written early, would show up.
  const std::string before = Database::Instance().ToJson();
  EXPECT_FALSE(market->Purchase());
  EXPECT_EQ(Database::Instance().ToJson(), before);
  // The lines stay, so the player can still buy them once he has the gold.
  EXPECT_EQ(market->cartInfos.size(), 2u);
}

TEST_F(WorkshopTest, WhatIsNotBoughtGoesBack) {
  // Read before the first change, as this is the colour that RemoveAllCart must bring back.
  const Color stock = Shown();
  // Leaving: every kind of paint change goes back on the car and in the edit copy.
  Paint().ChangeColor(Color(0.4f, 0.4f, 0, 1));
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Candy));
  market->RemoveAllCart();
  EXPECT_TRUE(market->cartInfos.empty());
  EXPECT_EQ(Paint().matIndex, 0);
  EXPECT_NEAR(Shown().b, stock.b, 1e-4f);
  EXPECT_EQ(market->buyedCarProperty.matIndex, 0);
  // The colour array carries the finish as well, so restoring matIndex alone would leave Candy
  // hidden in the fifth place.
  EXPECT_EQ((*market->buyedCarProperty.carBodyColor)[4], 0.0f);

  // One line out: removing the finish keeps the colour, and buying the colour does not bring the finish along.
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Mat));
  Paint().ChangeColor(Color(0.1f, 0.4f, 0.1f, 1));
  Ref<CartInfo> finish = market->FindCartByName("CoatColor");
  ASSERT_TRUE(finish);
  finish->RemoveCart();
  // 5,000 for the colour and 7,000 for the finish, less the finish that was just taken out.
  EXPECT_EQ(market->priceCash, 5000);
  ASSERT_TRUE(market->Purchase());
  const CarProperty stored = Stored();
  EXPECT_EQ(stored.matIndex, 0);
  // Colour and finish share one array, so the removed finish has to be cleared there too.
  // Otherwise the purchase of the colour would store a finish nobody paid for.
  EXPECT_EQ((*stored.carBodyColor)[4], 0.0f);
  EXPECT_NEAR((*stored.carBodyColor)[1], 0.4f, 1e-4f);
}

TEST_F(WorkshopTest, TheFinishLineNamesTheFinishChosen) {
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Mat));
  Ref<CartInfo> finish = market->FindCartByName("CoatColor");
  ASSERT_TRUE(finish);
  // The text has to be attached by hand before the next change, because the name is written when a
  // finish is chosen. The same line is held throughout: another finish renames it rather than
  // making a new one.
  finish->cartNameText = finish->Object().Add<Text>();  // this fixture's lines come without the template's face
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Candy));
  EXPECT_EQ(finish->cartNameText->text, "CANDY");
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Carbon));
  EXPECT_EQ(finish->cartNameText->text, "CARBON");
}

TEST_F(WorkshopTest, AFinishChosenBackToTheBoughtOneLeavesTheCart) {
  // Finish 1 differs from the bought finish 0 and earns a line; going back to 0 leaves nothing to
  // buy, so the line has to go as well. The check waits a frame before it looks.
  Paint().ChangeMaterialProp(1);
  Paint().ChangeMaterialProp(0);
  RunFrames(1);
  EXPECT_FALSE(market->FindCart("CoatColor"));
}

TEST_F(WorkshopTest, AnotherCarsCopyIsNeverStoredUnderTheCurrentCar) {
  Paint().ChangeColor(Color(0.5f, 0, 0, 1));
  // Only the store's current car changes; the scene and the cart's edit copy still belong to "m1".
  // Writing now would put one car's paint into another's record, so both ways of saving must
  // refuse and leave the store, cash included, as it was.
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
  // Level 3 takes 3 of these, which leaves the 1 expected further down.
  db.SetCarPowerParticle(4);
  Paint().ChangeColor(Color(0.5f, 0, 0, 1));  // unbought: an upgrade must not commit it
  // The torque is read before any upgrade, as the level is applied to the same controller in the
  // scene.
  const float stockTorque = car->Object().Get<KVD_CarControllerV3>()->engineTorque;
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  // A purchase leaves this flag set until an upgrade page finishes its animation. There is no page
  // in this test, so the flag is cleared by hand before the next purchase.
  market->isUpgrade = false;
  EXPECT_EQ(Stored().carCurrentPowerLvl, 1);
  EXPECT_EQ(db.Cash(), 1000000 - 30000);
  EXPECT_GT(car->Object().Get<KVD_CarControllerV3>()->engineTorque, stockTorque);
  EXPECT_EQ(Stored().carNeonIndex, 2) << "an upgrade keeps what the store holds";
  EXPECT_NEAR((*Stored().carBodyColor)[0], 0.1f, 1e-4f) << "an upgrade commits only the levels";
  // The next level is worked out from the level reached so far, here 1, and not from this number,
  // so the purchase gives 2 and not 5 or 6.
  market->upgradePowerLevel = 5;  // a button cannot skip levels
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  market->isUpgrade = false;
  EXPECT_EQ(Stored().carCurrentPowerLvl, 2);
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));  // level 3: particles only
  market->isUpgrade = false;
  EXPECT_EQ(db.CarPowerParticle(), 1);
  EXPECT_FALSE(market->Upgrade(UpgradeKind::Power)) << "level 4 needs 3 particles";
  EXPECT_EQ(Stored().carCurrentPowerLvl, 3);
  // With plenty of particles, the missing ones can no longer explain a refusal; only the cap is
  // left as a reason.
  db.SetCarPowerParticle(30);
  // "m1" is not a sports car: level 3 is its cap.
  EXPECT_FALSE(market->Upgrade(UpgradeKind::Power));
  EXPECT_EQ(Stored().carCurrentPowerLvl, 3);
}

/// An upgrade page as the workshop lays it out, small: per row a tab, a page whose emblem dissolves, one object a
/// level, the completed texts, the particle price, the held particles and a button per cap.
struct UpgradePage {
  explicit UpgradePage(Ref<CarCustomizationMarketManager> market) {
    SceneObject& root = SceneObject::Create("Upgrades");
    page = root;
    screen = root.Add<WorkShopEngineUIController>();
    pips = root.Add<WorkShopUpgradesUI>();
    screen->market = pips->market = market;
    // The screen and the pips use different keys for the same rows, capitalised in one and in
    // lower case in the other. The position in both lists is the row number used by the arrays
    // below.
    const char* rows[] = {"Power", "Grip", "Brake", "Nitro"};
    const char* pipRows[] = {"power", "grip", "brake", "nitro"};
    for (int kind = 0; kind < 4; ++kind) {
      SceneObject& tab = root.AddChild(std::string(rows[kind]) + "Tab");
      // The marker is added first and so is child 0 of its tab; a test reaches it through the
      // screen's selectedIndex.
      tab.AddChild("Selected");
      screen->engineUI[kind] = tab;
      SceneObject& content = root.AddChild(std::string(rows[kind]) + "Content");
      dissolves[kind] = content.AddChild("Emblem").Add<UiDissolve>();
      screen->uiDissolveList.push_back(dissolves[kind]);
      screen->engineContentUI[kind] = {content};
      // The nitro row, number 3, ends at level 3; the other rows go up to 5.
      for (int level = 1; level <= (kind == 3 ? 3 : 5); ++level) {
        screen->upgradeUI[rows[kind]][level] = {content.AddChild("Level" + std::to_string(level))};
      }
      screen->priceInfoObject[rows[kind]] = {content.AddChild("ParticlePrice")};
      // Hidden from the start, so a test that finds it shown knows that the screen did it.
      screen->priceInfoObject[rows[kind]][0]->SetActive(false);
      // One button for each possible cap: button 0 for cap 3, button 1 for cap 4 and button 2 for
      // cap 5. Nitro needs only one, so its other two entries in the array stay null.
      for (int b = 0; b < (kind == 3 ? 1 : 3); ++b) {
        SceneObject& button = content.AddChild("Button" + std::to_string(b));
        button.Add<Button>();
        button.Add<WorkShopUpgradeButtonController>().market = market;
        buttons[kind][b] = button.Get<Button>();
      }
      for (Ref<Text>* text : {&figure[kind], &level[kind], &count[kind]}) *text = content.AddChild("Text").Add<Text>();
      for (int p = 1; p <= (kind == 3 ? 3 : 5); ++p) {
        WorkShopUpgaradeLevelImage pip;
        pip.type = static_cast<WorkShopUpgaradeLevelType>(p);
        pip.bg = content.AddChild("Pip").Add<Image>();
        // Only levels 4 and 5 can lie above a car's cap, so the lower pips are built without a
        // lock.
        if (p >= 4) pip.closed = content.AddChild("Lock");
        pips->upgradeUI[pipRows[kind]][p] = pip;
      }
    }
    screen->powerUpgradeButton = {buttons[0][0], buttons[0][1], buttons[0][2]};
    screen->gripUpgrageButton = {buttons[1][0], buttons[1][1], buttons[1][2]};
    screen->brakeUpgradeButton = {buttons[2][0], buttons[2][1], buttons[2][2]};
    screen->nitroUpgradeButton = buttons[3][0];
    // Makes a hidden text and adds it to completedList. The object's name is what the tests match,
    // so it has to be spelled as in their tables, such as "Power4".
    const auto completed = [&](const char* name) {
      Text& text = root.AddChild(name).Add<Text>();
      text.Object().SetActive(false);
      screen->completedList.emplace_back(text.Object());
      return Ref<Text>(text);
    };
    screen->powerCompletedText = completed("Power5"), screen->powerCompletedText4 = completed("Power4");
    screen->powerCompletedText3 = completed("Power3");
    screen->brakeCompletedText = completed("Brake5"), screen->brakeCompletedText4 = completed("Brake4");
    screen->brakeCompletedText5 = completed("Brake3");
    screen->nitroCompletedText = completed("Nitro3");
    // All twelve texts exist, but only some are wired: figure and level for power and brake,
    // particle counts for power and grip. A test must not read the others and expect the screen to
    // have filled them.
    screen->currentPowerTxt = figure[0], screen->currentPowerLevelTxt = level[0];
    screen->currentBrakeTxt = figure[2], screen->currentBrakeLevelTxt = level[2];
    screen->powerCountText = {count[0]};
    screen->gripCountText = {count[1]};
  }
  /// Which level objects of a row are shown.
  std::vector<int> ShownLevels(const char* row) const {
    std::vector<int> shown;
    // A level counts as shown when its first object is active. The keys come out in the map's
    // order, which is ascending as the page is built, so the results compare directly with lists
    // such as {3, 4}.
    for (const auto& [key, objects] : screen->upgradeUI.at(row)) {
      if (objects.front()->ActiveSelf()) shown.push_back(key);
    }
    return shown;
  }

  Ref<SceneObject> page;
  Ref<WorkShopEngineUIController> screen;
  Ref<WorkShopUpgradesUI> pips;
  std::array<Ref<UiDissolve>, 4> dissolves;
  // Indexed by row and then by cap less 3. Check for null when walking all of it, since the nitro
  // row fills only its first place.
  std::array<std::array<Ref<Button>, 3>, 4> buttons;
  std::array<Ref<Text>, 4> figure, level, count;
};

TEST_F(WorkshopTest, EachUpgradeRowShowsItsNextLevelOrItsCompletedStateForTheShownCarsCap) {
  struct Case {
    const char* category;
    int power, brake, nitro;
    std::vector<int> powerShown, brakeShown, nitroShown;
    const char* completed;  // the one completed text shown, "" for none
    int lockedButton;       // the power button that is locked, -1 for none
  };
  // Power, brake and nitro levels follow the category. Below the cap a row shows the next level:
  // power 2 shows object 3. At the cap it stays on the last one: power 3 of a CLASSIC still shows
  // 3, with its completed text and its button locked.
  const Case cases[] = {
      {"CLASSIC", 0, 0, 0, {1}, {1}, {1}, "", -1},
      // Level 2: the next level is the first that uses particles.
      {"CLASSIC", 2, 1, 2, {3}, {2}, {3}, "", -1},
      {"CLASSIC", 3, 0, 3, {3}, {1}, {3}, "Power3", 0},
      // A sports car reaches level 4; its brake row also shows level 3's first object.
      {"SPORT", 4, 4, 0, {4}, {3, 4}, {1}, "Power4", 1},
      {"SUPERSPORT", 3, 0, 0, {4}, {1}, {1}, "", -1},
  };
  // The function that tells a car's category is static and shared by all tests, so the real one is
  // kept and put back after the loop.
  const auto category = CarCustomizationMarketManager::carCategoryOf;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " power " + std::to_string(c.power));
    // The replacement holds a reference into the local table, so it must not outlive this test.
    CarCustomizationMarketManager::carCategoryOf = [&c](const std::string&) { return std::string(c.category); };
    // The levels go to the store before the page is built, and GetUpgradeLevels draws from them.
    // The records are read, changed and written back whole, which keeps the other fields of "m1".
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    records["m1"].carCurrentPowerLvl = c.power;
    records["m1"].carCurrentBrakeLvl = c.brake;
    records["m1"].carCurrentNitroLvl = c.nitro;
    Database::Instance().SetCarCustomizationInfos(records);
    UpgradePage upgrades(market);
    upgrades.screen->GetUpgradeLevels();
    EXPECT_EQ(upgrades.ShownLevels("Power"), c.powerShown);
    EXPECT_EQ(upgrades.ShownLevels("Brake"), c.brakeShown);
    EXPECT_EQ(upgrades.ShownLevels("Nitro"), c.nitroShown);
    EXPECT_EQ(upgrades.level[0]->text, "0" + std::to_string(c.power));
    for (const Ref<SceneObject>& done : upgrades.screen->completedList) {
      // The table names only the power row's text. Brake 4 and nitro 3 have completed texts of
      // their own, so a CLASSIC at 3, 0, 3 expects both "Power3" and "Nitro3".
      const bool expected = done->Name() == c.completed || (done->Name() == std::string("Brake4") && c.brake == 4) ||
                            (done->Name() == std::string("Nitro3") && c.nitro == 3);
      EXPECT_EQ(done->ActiveSelf(), expected) << done->Name();
    }
    // This price belongs to the step from level 2 to 3, so it is hidden again at level 3, even for
    // the SUPERSPORT that can go on.
    EXPECT_EQ(upgrades.screen->priceInfoObject.at("Power")[0]->ActiveSelf(), c.power == 2);
    // For a SPORT the cap is 4, so button 4 - 3 = 1 is the one shown; at power 4 it is also the
    // locked one.
    const int cap = std::string(c.category) == "SUPERSPORT" ? 5 : std::string(c.category) == "SPORT" ? 4 : 3;
    for (int b = 0; b < 3; ++b) {
      const Ref<Button>& button = upgrades.buttons[0][b];
      EXPECT_EQ(button->Object().ActiveSelf(), b == cap - 3) << "only the button of the car's cap is shown";
      // Whether a hidden button is locked makes no difference to the player, so only the visible
      // one is held to it.
      if (b == cap - 3) {
        EXPECT_EQ(button->interactable, b != c.lockedButton);
      }
    }
    // The page goes away and a frame passes before the next case builds its own, so two pages do
    // not answer to the same cart.
    upgrades.page->Destroy();
    RunFrames(1);
  }
  CarCustomizationMarketManager::carCategoryOf = category;

  // A car the player does not own has no edit copy: nothing on it can be bought.
  market->carName.clear();
  UpgradePage upgrades(market);
  upgrades.screen->GetUpgradeLevels();
  for (const auto& row : upgrades.buttons) {
    for (const Ref<Button>& button : row) {
      if (button && button->Object().ActiveSelf()) {
        EXPECT_FALSE(button->interactable);
      }
    }
  }
}

TEST_F(WorkshopTest, APipIsOpaqueOnceReachedHalfClearBeforeAndLockedAboveTheCap) {
  struct Case {
    int type, level, cap;
    float alpha;
    bool locked;
  };
  // The type is the pip's level, set against the level reached and the cap. Type 4 is opaque and
  // locked under cap 3, half clear under cap 5 at level 2; type 5 is opaque without a lock once
  // level 5 is reached.
  const Case cases[] = {
      {4, 0, 3, 1, true},        // above the cap: opaque under its lock
      {4, 2, 5, 0.502f, false},  // still to buy
      {5, 5, 5, 1, false},       // reached
      {2, 0, 3, 0.502f, false},
  };
  for (const Case& c : cases) {
    WorkShopUpgaradeLevelImage pip;
    pip.type = static_cast<WorkShopUpgaradeLevelType>(c.type);
    pip.bg = SceneObject::Create("Pip").Add<Image>();
    // Only the elite and ultimate pips have a lock; this one is left over from a car of a lower cap.
    if (c.type >= 4) pip.closed = SceneObject::Create("Lock");
    // Shown on purpose beforehand: Refresh has to hide it where the cap allows the level, not
    // merely leave it alone.
    if (pip.closed) pip.closed->SetActive(true);
    pip.Refresh(c.level, c.cap);
    EXPECT_NEAR(pip.bg->color.a, c.alpha, 1e-3f) << c.type << " at " << c.level;
    EXPECT_EQ(pip.closed && pip.closed->ActiveSelf(), c.locked) << c.type << " at " << c.level;
  }
}

TEST_F(WorkshopTest, ABoughtLevelDissolvesItsEmblemLocksTheButtonsAndRedrawsTheNewFigure) {
  Database::Instance().SetCash(1000000);
  UpgradePage upgrades(market);
  WorkShopEngineUIController& screen = *upgrades.screen;
  // Each level maps to the share it adds to the figure. Level 0 adds 0, which is why the page
  // first shows the plain 100 BHP.
  screen.powerUIProperties = {{0, {0}}, {1, {0.5f}}};
  screen.brakeUIProperties = {{1, {0.5f}}, {2, {0.5f}}};
  CarInfoUIManager& info = SceneObject::Create("CarInfo").Add<CarInfoUIManager>();
  // The catalogue figure is text with a unit. The number has to be taken out, raised and joined to
  // its unit again, as "150 BHP" below shows; the brake figure has no unit and stays a bare
  // number.
  info.carBasicInfo["m1"]["Power"] = "100 BHP";
  info.carBasicInfo["m1"]["Brake"] = "80";
  GarageManager::Instance()->carInfoUIManager = info;
  // Called once everything the figures depend on is in place: the shares, the car's basic figures
  // and the garage's link to them.
  screen.GetUpgradeLevels();
  RunFrames(1);
  Database::Instance().SetCarGripParticle(7);
  // No redraw and no frame lie between the change and this check, so the text has to follow the
  // store at once.
  EXPECT_EQ(upgrades.count[1]->text, "7") << "the particles held follow the store";
  EXPECT_EQ(upgrades.figure[0]->text, "100 BHP");
  EXPECT_EQ(upgrades.level[0]->text, "00");

  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  // Stops part of the way through the dissolve, so the factor must lie strictly between 0 and 1.
  RunSeconds(0.3f);
  EXPECT_GT(upgrades.dissolves[0]->factor, 0) << "the emblem dissolves";
  EXPECT_LT(upgrades.dissolves[0]->factor, 1);
  // The brake button, although the purchase was for power: the lock covers the other rows too.
  EXPECT_FALSE(upgrades.buttons[2][0]->interactable) << "no second purchase while one goes in";
  EXPECT_TRUE(market->isUpgrade);
  RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(upgrades.dissolves[0]->factor, 0) << "the redraw brings it back";
  // Here the page itself clears the flag when the animation is over, which tests without a page
  // have to do by hand.
  EXPECT_FALSE(market->isUpgrade);
  EXPECT_TRUE(upgrades.buttons[2][0]->interactable);
  // Level 1 adds half the catalogue power; brake levels compound: 80, then 120, then 180.
  EXPECT_EQ(upgrades.figure[0]->text, "150 BHP");
  EXPECT_EQ(upgrades.level[0]->text, "01");
  EXPECT_EQ(screen.RowValue(static_cast<int>(UpgradeKind::Brake), 2), "180");

  // Closing mid-animation leaves neither the buttons nor the next purchase blocked.
  ASSERT_TRUE(market->Upgrade(UpgradeKind::Power));
  RunSeconds(0.2f);
  // Hiding the page cuts the animation short, so whatever its end would have done has to be done
  // now: the flag cleared, the buttons released and the category set to -1, meaning no upgrade
  // under way.
  upgrades.page->SetActive(false);
  EXPECT_FALSE(market->isUpgrade);
  EXPECT_TRUE(upgrades.buttons[0][0]->interactable);
  EXPECT_EQ(screen.upgradeCategory, -1);
}

TEST_F(WorkshopTest, TheUpgradeTabsShowOnePageAndItSlidesInFromRest) {
  UpgradePage upgrades(market);
  WorkShopEngineUIController& screen = *upgrades.screen;
  // Row 2 is the brake row; both its page and the marker inside its tab have to be the only ones
  // shown.
  screen.EngineButtonController(2);
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(screen.engineContentUI.at(kind)[0]->ActiveSelf(), kind == 2);
    EXPECT_EQ(screen.engineUI.at(kind)->Child(screen.selectedIndex).ActiveSelf(), kind == 2);
  }
  WorkShopEngineAnimationController& slide = upgrades.page->Add<WorkShopEngineAnimationController>();
  slide.speed = 0.01f;
  slide.maxVal = 20;
  Ref<SceneObject> panel = screen.engineContentUI.at(2)[0];
  slide.SlideIn(panel, {200, 0});
  RunFrames(1);
  // The panel starts 200 to the right of its place, so this is the distance covered in the first
  // frame. A slide at constant speed could leap here; one that starts gently covers less than 5.
  const float first = 200 - panel->Get<RectTransform>()->AnchoredPosition().x;
  EXPECT_LT(first, 5) << "it starts at rest";
  RunSeconds(2);
  // Compared for equality on purpose: the slide has to land on its target and not stop just short
  // of it.
  EXPECT_EQ(panel->Get<RectTransform>()->AnchoredPosition(), Vec2(0)) << "and ends exactly in place";
}

TEST_F(WorkshopTest, ADissolveCutsTheWidgetIntoCellsThatGoAsItsFactorRises) {
  SceneObject& object = SceneObject::Create("Emblem");
  UiDissolve& dissolve = object.Add<UiDissolve>();
  dissolve.cellSize = 10;
  // Builds a new quad for every factor, because Modify changes the mesh it is given and a second
  // cut would work on the pieces of the first.
  const auto drawn = [&](float factor) {
    WidgetMesh mesh;
    mesh.AddQuad(Rect{0, 0, 100, 100}, Rect{0, 0, 1, 1}, colors::kWhite);
    dissolve.factor = factor;
    dissolve.Modify(mesh);
    return mesh;
  };
  // One quad is two triangles, six indices. At factor 0 the mesh must pass through uncut.
  EXPECT_EQ(drawn(0).indices.size(), 6u) << "untouched at rest";
  // A factor just above 0 has hardly taken anything away, so it gives the measure for the
  // half-dissolved mesh. Cells of 10 on a 100 by 100 quad make a grid of 10 by 10.
  const size_t whole = drawn(0.001f).indices.size();
  const WidgetMesh half = drawn(0.5f);
  EXPECT_GT(whole, 100u) << "cut into cells";
  EXPECT_LT(half.indices.size(), whole);
  EXPECT_GT(half.indices.size(), 0u);
  // The quad went in pure white, so a vertex of another colour was coloured by the effect.
  const bool glows = std::any_of(half.vertices.begin(), half.vertices.end(),
                                 [](const Vertex2D& v) { return v.color != colors::kWhite.Packed(); });
  EXPECT_TRUE(glows) << "the cells about to go glow";
  EXPECT_TRUE(drawn(1).indices.empty());
  dissolve.Play();
  RunSeconds(dissolve.seconds + 0.1f);
  EXPECT_FLOAT_EQ(dissolve.factor, 1);
}

TEST_F(WorkshopTest, TheToolPriceFollowsTheShownCategory) {
  SceneObject& page = SceneObject::Create("Tools");
  ToolPriceController& label = page.Add<ToolPriceController>();
  label.price = page.AddChild("Price").Add<Text>();
  label.gold = page.AddChild("Gold");
  label.cash = page.AddChild("Cash");
  std::vector<Ref<SceneObject>> panels;
  // The order of this list gives the numbers in the table below: 0 plates, 1 CakarPan, 2 rims, 3
  // neon, 4 horn, 5 spoiler, 6 roof and 7 exhaust.
  for (Ref<SceneObject>* panel : {&label.PlatePan, &label.CakarPan, &label.JantPan, &label.NeonPan, &label.HornPan,
                                  &label.SpoilerPan, &label.RoofPan, &label.ExhaustPan}) {
    *panel = page.AddChild("Panel");
    panels.push_back(*panel);
  }
  // Number 8 is not linked to the label. With it shown, all of the label's own panels are hidden,
  // and the label has to go blank rather than keep an earlier price.
  panels.push_back(page.AddChild("BodyKits"));
  struct Case {
    size_t shown;
    const char* price;
    bool gold, cash;
  };
  // Where there is no single price, as for the rims and the exhaust, the text is empty and both
  // currency signs are hidden, so no sign stands alone.
  const Case cases[] = {{0, "30,000", false, true},
                        {1, "475", true, false},
                        {2, "", false, false},
                        {3, "50,000", false, true},
                        {7, "", false, false},
                        // A category of its own prices shows none, not the neon's.
                        {8, "", false, false}};
  for (const Case& c : cases) {
    // Exactly one panel is active before ChangeForw looks, and the label is reused, so each case
    // must also clear what the previous one left.
    for (size_t i = 0; i < panels.size(); ++i) panels[i]->SetActive(i == c.shown);
    label.ChangeForw();
    EXPECT_EQ(label.price->text, c.price) << c.shown;
    EXPECT_EQ(label.gold->ActiveSelf(), c.gold) << c.shown;
    EXPECT_EQ(label.cash->ActiveSelf(), c.cash) << c.shown;
  }
}

TEST_F(WorkshopTest, TheCartTellsItsLineCountOnEveryChange) {
  std::vector<int> counts;
  SceneObject& listener = SceneObject::Create("Basket");
  // The image is there only as the component that the subscription belongs to; it draws nothing of
  // interest here.
  market->cartChanged.Add(listener.Add<Image>(), [&counts](int count) { counts.push_back(count); });
  market->selectedCurrentJant = 1;
  market->AddCart("CarJant");
  market->selectedCurrentJant = 3;
  market->AddCart("CarJant");  // re-priced, still one line
  market->AddCart("CarNeon");
  market->RemoveCartforTools("CarJant");
  // The first rim makes 1, re-pricing it tells 1 again, the neon makes 2 and removing the rim
  // brings it back to 1. The repeated 1 matters: listeners hear of a changed price even when the
  // count stays the same.
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 1}));
}

TEST_F(WorkshopTest, ThePaintPageKeepsOneSubPanelOpenAndTheTintShutForOpenCars) {
  SceneObject& page = SceneObject::Create("PaintPage");
  // Kept inactive while it is filled, so that the activation further down finds the sub-panels and
  // the tint button already set.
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
  // Two separate measures: the flag that says which sub-panel is meant to be open, and whether the
  // panel's object has really been hidden.
  const auto open = [&](const char* key) { return panels.paintUIMode.at(key).isActive; };
  const auto folded = [&](const char* key) { return !panels.paintUIMode.at(key).panel->ActiveSelf(); };
  page.SetActive(true);
  EXPECT_TRUE(open("Colours")) << "the page never opens empty";
  EXPECT_TRUE(panels.windowTintButton->interactable);

  panels.OpenPaintPanel(WorkShopPaintUIController::kWindowTint);
  // Long enough for the folding and unfolding to end; the scale checked below must then be exactly
  // back at 1.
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
  // Two frames leave the tint panel part of the way open when the page is closed.
  RunFrames(2);
  // The car changes while the page is still up, and the tint button is checked after the page has
  // been opened again, when it must be locked for a car listed in specialCars.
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
  // The clip's fill function writes nothing; the test needs only a clip that lasts long enough to
  // count as playing.
  cue.audioS->SetClip(MakeAsset<AudioClip>("cue", 0.2f, [](std::span<float>) {}));
  cue.SliderDragEnd();
  EXPECT_FALSE(cue.audioS->IsPlaying());
  cue.SliderOnValueChanged();
  cue.SliderDragEnd();
  EXPECT_TRUE(cue.audioS->IsPlaying());
  // Ending a drag uses up the flag, otherwise one real change would make each later idle drag
  // sound.
  EXPECT_FALSE(cue.sliderOnValueChange) << "the next drag starts silent again";
}

/// A finish chooser on its own: which finish each step lands on and whether that step puts a line in the cart.
TEST_F(WorkshopTest, TheFinishChooserStepsRoundAndPricesTheStepsItShould) {
  struct Step {
    int from;
    bool forward;
    int to;
    bool priced;
  };
  // Five finishes, 0 to 4, form a ring: forward from 4 gives 0, and back from 0 gives 4. Whether a
  // step is priced depends on the direction too. Finish 4 is priced going back from 0 but not
  // going forward from 3, and finish 0 is priced going forward from 4 but not going back from 1.
  const Step steps[] = {{0, true, 1, true},  {1, true, 2, true},  {2, true, 3, false},  {3, true, 4, false},
                        {4, true, 0, true},  {0, false, 4, true}, {1, false, 0, false}, {2, false, 1, true},
                        {3, false, 2, true}, {4, false, 3, false}};
  SpecificationsTexts& chooser = SceneObject::Create("Chooser").Add<SpecificationsTexts>();
  chooser.type = SpesificationsType::Jant;
  std::vector<float> raised;
  chooser.onJantSpesificationChange.Add(*this, [&](float finish) { raised.push_back(finish); });
  for (const Step& step : steps) {
    // The line of the previous step is removed first, so that FindCart answers for this step
    // alone.
    market->RemoveCartforTools("JantCoatColor");
    chooser.Follow(step.from);
    // Cleared after Follow, so only what the step itself raises is compared.
    raised.clear();
    step.forward ? chooser.NextSpesification() : chooser.PrevSpesification();
    EXPECT_EQ(chooser.Iter(), step.to) << step.from << (step.forward ? " forward" : " back");
    EXPECT_EQ(raised, std::vector<float>{static_cast<float>(step.to)}) << step.from;
    EXPECT_EQ(market->FindCart("JantCoatColor"), step.priced) << step.from << (step.forward ? " forward" : " back");
  }
  // An exhaust chooser only keeps its index; the reset goes back to Normal and prices that.
  chooser.type = SpesificationsType::Exhaust;
  market->RemoveCartforTools("JantCoatColor");
  chooser.Follow(0);
  raised.clear();
  // The index moves on, but there is neither an event nor a cart line, unlike the same step on the
  // rim chooser.
  chooser.NextSpesification();
  EXPECT_EQ(chooser.Iter(), 1);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(market->cartInfos.empty());
  chooser.type = SpesificationsType::Jant;
  chooser.Follow(3);
  chooser.ResetSpecification();
  EXPECT_EQ(chooser.Iter(), 0);
  EXPECT_TRUE(market->FindCart("JantCoatColor"));
}

/// Through the car's rim applier: the chosen finish reaches the rims, and a priced step back to the finish the car
/// has leaves nothing to pay.
TEST_F(WorkshopTest, AFinishChosenOnTheChooserReachesThePaintAndComingBackCostsNothing) {
  SceneObject& page = SceneObject::Create("PaintPage");
  // The page stays inactive until the picker, the chooser and the cart are linked, so they start
  // with those links in place.
  page.SetActive(false);
  market->colorPickController = page.Add<ColorPickController>();
  SpecificationsTexts& chooser = page.AddChild("RimFinish").Add<SpecificationsTexts>();
  chooser.type = SpesificationsType::Jant;
  market->JantspecificationController = chooser;
  page.SetActive(true);
  RunFrames(2);
  chooser.NextSpesification();
  // The car in the scene and the cart's edit copy both have to follow the chooser; the edit copy
  // is what a purchase stores.
  EXPECT_EQ(Paint().jantMatIndex, 1);
  EXPECT_EQ(market->buyedCarProperty.JantmatIndex, 1);
  EXPECT_TRUE(market->FindCart("JantCoatColor"));
  chooser.PrevSpesification();  // Normal again: no line of its own
  chooser.PrevSpesification();  // Carbon, priced
  EXPECT_EQ(Paint().jantMatIndex, 4);
  // The step from 4 forward to 0 adds a line by the chooser's own rule. It has to vanish again
  // because 0 is the finish the car already has, and the check allows one frame for that.
  chooser.NextSpesification();  // Normal again, and this step prices itself
  RunFrames(1);
  EXPECT_EQ(Paint().jantMatIndex, 0);
  EXPECT_FALSE(market->FindCart("JantCoatColor")) << "the finish the car has costs nothing";
  EXPECT_EQ(market->priceCash, 0);
}

/// The body's toggles of the finish panel: which cars show them, what each face says, and what pressing stores.
TEST_F(WorkshopTest, TheSpecialPaintTogglesShowOnTheirCarsAndStoreAtOnce) {
  SceneObject& page = SceneObject::Create("FinishPanel");
  WorkShopPaintUIController& panels = page.Add<WorkShopPaintUIController>();
  const auto add = [&](const char* name) { return Ref<SceneObject>(page.AddChild(name)); };
  const auto button = [&](const char* name) { return Ref<Button>(page.AddChild(name).Add<Button>()); };
  panels.lObject = add("Material");
  panels.loBu = button("MaterialOn");
  panels.loBu2 = button("MaterialOff");
  panels.sObject = add("Special");
  panels.soBu = button("SpecialOn");
  panels.soBu2 = button("SpecialOff");
  panels.sOT = add("Pearl");
  panels.hOT = add("Season");
  panels.sOT2 = add("Plain");
  panels.hOT2 = add("Stock");
  panels.secObject = add("SecondColour");
  panels.currentText = page.AddChild("Worn").Add<Text>();
  // Only 0 and 1 have names. Finish 2, chosen at the end of the test, is therefore the unknown one
  // and falls back to the first name.
  panels.matTextDict = {{0, "NORMAL"}, {1, "MATTE"}};

  panels.SpecifictionController();
  EXPECT_FALSE(panels.lObject->ActiveSelf()) << "every car of the game has a model name";
  EXPECT_FALSE(panels.sObject->ActiveSelf()) << "m1 has no special paint";
  EXPECT_FALSE(panels.secObject->ActiveSelf()) << "nor two colours";
  EXPECT_EQ(panels.currentText->text, "NORMAL");

  // The record is left empty, so the toggle's first state comes from the model and not from a
  // stored choice. It is stored before the car is spawned.
  CarProperty record;
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["newoldmustang"] = record;
  Database::Instance().SetCarCustomizationInfos(records);
  Database::Instance().SetCurrentCar("newoldmustang");
  Show("newoldmustang");
  panels.SpecifictionController();
  ASSERT_TRUE(panels.sObject->ActiveSelf());
  // soBu and sOT are the faces of the special paint being on, soBu2 and sOT2 those of it being
  // off; a press swaps the pairs.
  EXPECT_TRUE(panels.soBu->Object().ActiveSelf()) << "the model starts with its special paint on";
  EXPECT_TRUE(panels.sOT->ActiveSelf());
  EXPECT_FALSE(panels.hOT->ActiveSelf());
  panels.SobjectButton();
  EXPECT_TRUE(panels.soBu2->Object().ActiveSelf());
  EXPECT_TRUE(panels.sOT2->ActiveSelf());
  // There is no Purchase between the press and this check.
  EXPECT_EQ(Database::Instance().CarCustomizationInfos().at("newoldmustang").currentLunarIndex, 0) << "stored at once";
  EXPECT_EQ(Paint().material0Bus, Paint().sLunar) << "the plain paint goes on";
  EXPECT_TRUE(market->cartInfos.empty()) << "and costs nothing";

  // Under another finish the toggle keeps what it showed; an unknown finish is named as the first.
  Paint().ChangeMaterialProp(static_cast<int>(Spesifications::Crome));
  // Hidden by hand although the toggle is off and would normally show it. If the refresh redrew
  // the toggle under this finish, the button would come back.
  panels.soBu2->Object().SetActive(false);
  panels.SpecifictionController();
  EXPECT_FALSE(panels.soBu2->Object().ActiveSelf());
  EXPECT_EQ(panels.currentText->text, "NORMAL");
}

/// Two-tone cars, with the second colour on the roof or on the bonnet: the toggle turns the picker to that colour,
/// which is priced, put back and bought on its own.
TEST_F(WorkshopTest, ATwoToneCarsSecondColourIsPaintedRevertedAndBoughtOnItsOwn) {
  // The first pair is spelled out to give the list its element type; the other entries convert to
  // it.
  for (const auto& [id, onBonnet] : {std::pair{"rolls royce", false},
                                     {"i8", false},
                                     {"gtr_tun", true},
                                     {"rx7_tun", true},
                                     {"ztclub_mustang", true}}) {
    SCOPED_TRACE(id);
    Database::Instance().SetCash(20000);  // one second colour each
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    // An empty record, so the car starts in its own two colours and nothing counts as bought yet.
    records[id] = CarProperty{};
    Database::Instance().SetCarCustomizationInfos(records);
    Database::Instance().SetCurrentCar(id);
    Show(id);
    ASSERT_TRUE(Paint().material02Bus);
    // The second paint covers its own panel: the bonnet lies ahead of the cabin, the roof above the doors.
    const MeshData& shape = car->carBodyColor->Object().Get<MeshRenderer>()->mesh->Data();
    const std::vector<uint32_t>& second = shape.submeshes.at(Paint().secondPaintSlot);
    // Without this check an empty panel would leave both minimums at 1e9, and the position checks
    // below would pass on nothing.
    ASSERT_FALSE(second.empty());
    float lowest = 1e9f, rearmost = 1e9f;
    for (uint32_t index : second) {
      // The smallest values are kept, so a panel passes only if its every vertex lies beyond the
      // car's centre.
      lowest = std::min(lowest, shape.vertices[index].position.y);
      rearmost = std::min(rearmost, shape.vertices[index].position.z);
    }
    const Bounds whole = shape.MeasureBounds();
    if (onBonnet) {
      EXPECT_GT(rearmost, whole.Center().z) << "the bonnet sits in the front half";
    } else {
      EXPECT_GT(lowest, whole.Center().y) << "the roof sits in the upper half";
    }
    // Both colours are read before the first pick. They have to differ, as otherwise painting the
    // wrong panel could go unnoticed.
    const Color roof = Paint().material02Bus->GetColor();
    const Color body = Paint().CurrentColor();
    ASSERT_NE(roof, body) << "the second panel has a colour of its own";
    const auto stored = [&] { return Database::Instance().CarCustomizationInfos().at(id); };

    SceneObject& page = SceneObject::Create("FinishPanel");
    WorkShopPaintUIController& panels = page.Add<WorkShopPaintUIController>();
    panels.secObject = page.AddChild("SecondColour");
    panels.seBu = page.AddChild("Second").Add<Button>();
    panels.seBu2 = page.AddChild("First").Add<Button>();
    panels.SecobjectController();
    ASSERT_TRUE(panels.secObject->ActiveSelf());
    EXPECT_TRUE(panels.seBu2->Object().ActiveSelf()) << "it opens on the first colour";
    // One press turns the picker to the second colour; from here on ChangeColor paints that panel.
    panels.SecobjectButton();
    EXPECT_TRUE(panels.seBu->Object().ActiveSelf());
    EXPECT_TRUE(Paint().PaintsSecondColour());

    const Color red(0.6f, 0.05f, 0.05f, 1);
    Paint().ChangeColor(red);
    EXPECT_EQ(Paint().material02Bus->GetColor(), red);
    EXPECT_EQ(Paint().CurrentColor(), body) << "the first colour stays";
    // The second colour goes under the same cart key as the first one.
    EXPECT_TRUE(market->FindCart("CarBodyColor"));
    market->RemoveAllCart();
    EXPECT_EQ(Paint().material02Bus->GetColor(), roof) << "put back";
    ASSERT_TRUE(market->buyedCarProperty.carBody2Color);
    // The edit copy has to be put back along with the car. If it kept the red, the next purchase
    // would store a colour that was no longer in the cart.
    EXPECT_EQ(ColorOfArray(*market->buyedCarProperty.carBody2Color), roof) << "and nothing comes free";

    // Two presses go to the other colour and back, so the next pick lands on the second panel
    // again.
    panels.SecobjectButton();
    panels.SecobjectButton();
    Paint().ChangeColor(red);
    ASSERT_TRUE(market->Purchase());
    ASSERT_TRUE(stored().carBody2Color);
    EXPECT_EQ(ColorOfArray(*stored().carBody2Color), red);
    // The car is spawned again, so the red must come from the stored record and not from the
    // material painted before.
    Show(id);
    EXPECT_EQ(Paint().material02Bus->GetColor(), red) << "a fresh spawn wears what was bought";
    EXPECT_EQ(Paint().CurrentColor(), body);
    page.Destroy();
  }
}

}  // namespace
}  // namespace zt
