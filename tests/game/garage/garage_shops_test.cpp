/*
 * Drives the garage's two shops, steering-wheel skins and room decoration, on small object trees
 * built in the fixture constructors. A test sets a balance in Database, chooses something through
 * the widgets or managers, confirms, and then reads both the profile and the visible rows. The
 * profile is the shared state: what is stored there costs nothing, and a refused purchase must
 * leave it untouched. The plain tests check the price tables and the text form of light colours
 * that those purchases rely on.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/garage/garage_customizer.h"
#include "game/garage/garage_light_color_picker.h"
#include "game/garage/garage_wallpaper_price_info.h"
#include "game/garage/steering_wheel_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Steering-wheel skins

/// The shop with three items and its dialog, as the garage lays them out.
class SteeringShopTest : public EngineTest {
 protected:
  // Dialog, panel and card references are all set before RunFrames, so the components find them
  // during their first frames. The panel for too little money starts hidden, which lets a test see
  // it being shown.
  SteeringShopTest() {
    SceneObject& root = SceneObject::Create("Shop");
    shop = root.Add<SteeringWheelManager>();
    SceneObject& dialogObject = root.AddChild("Dialog");
    dialog = dialogObject.Add<SteeringBuyDialogBox>();
    dialog->priceText = dialogObject.AddChild("Price").Add<Text>();
    shop->dialogBox = dialog;
    poor = root.AddChild("Poor");
    poor->SetActive(false);
    shop->notEnoughMoneyPanel = poor;
    for (const char* id : {"2", "5", "10"}) {
      SceneObject& card = root.AddChild(std::string("Item") + id);
      SteeringUIitem& item = card.Add<SteeringUIitem>();
      item.id = id;
      item.manager = shop;
      item.buy = card.AddChild("Buy").Add<Button>();
      item.select = card.AddChild("Select").Add<Button>();
      item.selected = card.AddChild("Selected").Add<Button>();
      item.selectedBg = card.AddChild("Bg").Add<Image>();
      item.priceText = card.AddChild("PriceText").Add<Text>();
      shop->steerings.push_back(item);
    }
    RunFrames();
  }

  // Linear search by id. An id other than 2, 5 or 10 gives an empty reference, which the callers
  // would dereference unchecked.
  Ref<SteeringUIitem> Item(const std::string& id) const {
    for (const Ref<SteeringUIitem>& item : shop->steerings) {
      if (item->id == id) return item;
    }
    return {};
  }
  static bool Shown(const Ref<Button>& button) { return button->Object().ActiveSelf(); }

  Ref<SteeringWheelManager> shop;
  Ref<SteeringBuyDialogBox> dialog;
  Ref<SceneObject> poor;
};

TEST(SteeringPrices, CashSkinsAreThoseWithACashPriceAndShowGroupedThousands) {
  struct Case {
    const char* id;
    int amount;
    bool gold;
    const char* shown;
  };
  // The amounts lie on both sides of a thousand: 500 stays "500" while 35000 becomes "35,000". Id
  // "0" costs 0 and counts as cash, not gold.
  for (const Case& c : {Case{"10", 500, true, "500"}, Case{"2", 35000, false, "35,000"}, Case{"1", 300, true, "300"},
                        Case{"12", 40000, false, "40,000"}, Case{"0", 0, false, "0"}}) {
    const SteeringPrice price = SteeringPriceOf(c.id);
    EXPECT_EQ(price.amount, c.amount) << c.id;
    EXPECT_EQ(price.isGold, c.gold) << c.id;
    EXPECT_EQ(SteeringPriceText(price.amount), c.shown) << c.id;
  }
}

// The balance is exactly the price, 35000 - 35000 = 0, so the affordability check has to admit
// equality. Skin "5" is owned and current beforehand to show the selection moving from it to "2".
TEST_F(SteeringShopTest, ABalanceEqualToThePriceBuysAndSelectsTheSkin) {
  Database& database = Database::Instance();
  database.AddSteeringPedal("5");
  database.SetCurrentSteeringPedalId("5");
  // The profile changed after the cards had run their first frames, so they are told to read it
  // again.
  shop->RefreshAll();
  database.SetCash(35000);

  shop->ShowDialogBox("2");
  EXPECT_TRUE(dialog->Object().ActiveSelf());
  EXPECT_EQ(dialog->priceText->text, "35,000");
  shop->BuySteering();
  EXPECT_EQ(database.Cash(), 0);
  EXPECT_TRUE(database.CheckControlButtonsSteeringPedal("2"));
  EXPECT_EQ(database.CurrentSteeringPedalId(), "2");
  EXPECT_FALSE(dialog->Object().ActiveSelf());
  // The new skin is the selected one; the one before offers its select button.
  EXPECT_TRUE(Shown(Item("2")->selected));
  EXPECT_FALSE(Shown(Item("2")->buy));
  EXPECT_TRUE(Shown(Item("5")->select));
  EXPECT_FALSE(Shown(Item("5")->selected));
  // Skin "10" was never bought and keeps its buy button, so the refresh after a purchase goes by
  // each card's own state.
  EXPECT_TRUE(Shown(Item("10")->buy));

  // A second confirmation of the same skin takes nothing.
  database.SetCash(35000);
  // No dialog is opened in between: the skin last offered is still "2", now owned, and the full
  // 35000 must remain.
  shop->BuySteering();
  EXPECT_EQ(database.Cash(), 35000);
}

TEST_F(SteeringShopTest, TooLittleGoldClosesTheDialogAndTellsThePlayer) {
  Database& database = Database::Instance();
  // One short of the 500 gold that skin "10" costs.
  database.SetGold(499);
  // Remembered instead of written out, because this test does not set up a current skin itself.
  const std::string before = database.CurrentSteeringPedalId();
  shop->ShowDialogBox("10");
  shop->BuySteering();
  EXPECT_EQ(database.Gold(), 499);
  EXPECT_FALSE(database.CheckControlButtonsSteeringPedal("10"));
  EXPECT_EQ(database.CurrentSteeringPedalId(), before);
  EXPECT_FALSE(dialog->Object().ActiveSelf());
  EXPECT_TRUE(poor->ActiveSelf());
}

TEST_F(SteeringShopTest, SelectingAnOwnedSkinMakesItCurrentAndRefreshingDoesNotBindTwice) {
  Database& database = Database::Instance();
  database.AddSteeringPedal("10");
  for (int i = 0; i < 3; ++i) Item("10")->Refresh();
  int selections = 0;
  // Added after the three refreshes, next to whatever the item has bound to the button; one click
  // must reach it once.
  Item("10")->select->onClick.Add(this, [&selections] { ++selections; });
  Item("10")->select->Click();
  EXPECT_EQ(database.CurrentSteeringPedalId(), "10");
  EXPECT_TRUE(Shown(Item("10")->selected));
  EXPECT_EQ(selections, 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Wallpapers and decoration

TEST(WallpaperPrices, TheTableHoldsTwentyEightWallpapersInItsOrder) {
  // The order is the table's own: sorted by name, "beton_12" would come before "beton_c", since
  // digits sort before letters.
  const auto& prices = GarageWallpaperPriceInfo::WallPapersPrices();
  ASSERT_EQ(prices.size(), 28u);
  EXPECT_EQ(prices.begin()->first, "beton_c");
  struct Case {
    const char* name;
    int price;
    bool gold;
    bool pass;
  };
  // Gold and pass are independent marks: beton_30 and beton_29 both cost 500 gold, but only the
  // second belongs to the pass.
  for (const Case& c :
       {Case{"beton_c", 25000, false, false}, Case{"beton_30", 500, true, false}, Case{"beton_29", 500, true, true},
        Case{"beton_31", 500, true, true}, Case{"beton_12", 300, true, true}, Case{"beton_a", 250, true, false}}) {
    const WallpaperPriceInfo& entry = prices.at(c.name);
    EXPECT_EQ(entry.wallName, c.name);
    EXPECT_EQ(entry.wallPrice, c.price) << c.name;
    EXPECT_EQ(entry.isGold, c.gold) << c.name;
    EXPECT_EQ(entry.isPass, c.pass) << c.name;
  }
  EXPECT_FALSE(prices.contains("beton_99"));
  // The default is the only wallpaper sold for cash.
  EXPECT_EQ(std::count_if(prices.begin(), prices.end(), [](const auto& e) { return !e.second.isGold; }), 1);
}

// The stored text is what the profile keeps for the light, so writing and reading must agree.
// Quarters are exact in binary and fit three decimals, so nothing is lost on the way.
TEST(LightColourText, ColoursAreStoredWithThreeDecimalsAndReadBack) {
  EXPECT_EQ(GarageCustomizer::ColorToString(Color{1, 0, 0, 1}), "RGBA(1.000, 0.000, 0.000, 1.000)");
  const Color read = GarageCustomizer::StringToColor("RGBA(0.250, 0.500, 0.750, 1.000)");
  EXPECT_FLOAT_EQ(read.r, 0.25f);
  EXPECT_FLOAT_EQ(read.g, 0.5f);
  EXPECT_FLOAT_EQ(read.b, 0.75f);
  EXPECT_FLOAT_EQ(read.a, 1);
  // A text that is not of that form reads as the default white.
  for (const char* broken : {"", "RGBA()", "RGBA(1, 0, 0)", "rgb(1,0,0,1)", "RGBA(a, b, c, d)"}) {
    // The texts fail in different ways: nothing at all, no numbers, three numbers for four
    // channels, another prefix, letters for digits. None may leave a half-read colour behind.
    const Color fallback = GarageCustomizer::StringToColor(broken);
    EXPECT_EQ(fallback, colors::kWhite) << broken;
  }
}

/// The decoration panel over a room with four wallpaper buttons, the lamps, the light and the sliders.
class GarageDecorTest : public EngineTest {
 protected:
  GarageDecorTest() {
    SceneObject& root = SceneObject::Create("Garage");
    room = root.AddChild("Room").Add<MeshRenderer>();
    room->SetMaterial(Material::Lit());
    lamps = root.AddChild("Lamps").Add<MeshRenderer>();
    // The order of the two materials matters: the colour test reads _EmissionColor from slot 1,
    // the emissive one.
    lamps->SetMaterials({Material::Lit(), Material::Emissive(colors::kWhite, colors::kWhite)});
    light = root.AddChild("Light");
    light->Add<Light>();
    check = root.AddChild("Check");
    panel = root.AddChild("Panel");
    gold = panel->AddChild("Gold");
    cash = panel->AddChild("Cash");
    buy = panel->AddChild("Buy");
    poor = root.AddChild("Poor");
    poor->SetActive(false);
    slider = root.AddChild("Hue").Add<Slider>();
    // Everything that wakes is filled in first, as a scene builder does.
    SceneObject& decorObject = root.AddChild("Decor");
    decorObject.SetActive(false);
    decor = decorObject.Add<GarageCustomizer>();
    decor->roomRenderer = room;
    decor->lightRenderer = lamps;
    decor->lightObject = light;
    decor->checkMark = check;
    decor->GarageCustomizeMainPanel = panel;
    decor->goldPanel = gold;
    decor->cashPanel = cash;
    decor->buyPanel = buy;
    decor->goldText = gold->Add<Text>();
    decor->cashText = cash->Add<Text>();
    decor->notEnounghMoney = poor;
    decor->sliders = {slider};
    for (const char* name : {"beton_c", "beton_a", "beton_10", "beton_12"}) {
      // One name serves as object name, wallName and key in both maps. The customizer looks an
      // item up in materialsDict, the tests in items, and both must reach the same one.
      SceneObject& button = decorObject.AddChild(name);
      GarageWallpaperItem& item = button.Add<GarageWallpaperItem>();
      item.wallName = name;
      item.btn = button.Add<Button>();
      item.material = Material::Lit();
      item.selectedBorder = button.AddChild("Border");
      item.passButton = button.AddChild("Pass");
      decor->materialsDict[name] = item;
      items[name] = item;
    }
    // The customizer and its four items wake here. A button added later would be missing from
    // materialsDict at that moment.
    decorObject.SetActive(true);
    RunFrames();
  }

  // Goes through the real button, so the item's own click binding is tested too. A name outside
  // the four throws from at().
  void Choose(const std::string& name) { items.at(name)->btn->Click(); }
  bool Priced(const Ref<SceneObject>& row) const { return row->ActiveSelf(); }

  Ref<MeshRenderer> room, lamps;
  Ref<SceneObject> light, check, panel, gold, cash, buy, poor;
  Ref<Slider> slider;
  Ref<GarageCustomizer> decor;
  std::map<std::string, Ref<GarageWallpaperItem>> items;
};

// With nothing bought, beton_c and white count as the stored choices. They are therefore free,
// although the table prices beton_c at 25000 cash.
TEST_F(GarageDecorTest, AFreshProfileShowsTheDefaultsAndNothingToPay) {
  EXPECT_EQ(room->SharedMaterial(), items.at("beton_c")->material);
  EXPECT_EQ(decor->tempColor, colors::kWhite);
  EXPECT_TRUE(light->ActiveSelf());
  EXPECT_TRUE(check->ActiveSelf());
  EXPECT_FALSE(Priced(gold));
  EXPECT_FALSE(Priced(cash));
  EXPECT_FALSE(Priced(buy));
}

TEST_F(GarageDecorTest, ChoicesArePricedTogetherAndTheStoredOnesAreFree) {
  Choose("beton_a");
  EXPECT_EQ(room->SharedMaterial(), items.at("beton_a")->material);
  EXPECT_TRUE(items.at("beton_a")->selectedBorder->ActiveSelf());
  EXPECT_FALSE(items.at("beton_c")->selectedBorder->ActiveSelf());
  EXPECT_EQ(decor->goldText->text, "250");
  EXPECT_TRUE(Priced(buy));
  // Going back to the stored wallpaper takes the 250 off again, so the total is worked out from
  // the present choice and not added up over clicks.
  Choose("beton_c");
  EXPECT_FALSE(Priced(gold));
  EXPECT_FALSE(Priced(buy));

  // A new light colour adds 100 gold to a 350-gold wallpaper.
  decor->ChangeColor(Color{1, 0, 0, 1}, true);
  Choose("beton_10");
  EXPECT_EQ(decor->goldTotal, 450);
  EXPECT_EQ(lamps->SharedMaterial(1)->GetColor("_EmissionColor"), (Color{1, 0, 0, 1}));
}

// Wallpaper and colour form one purchase of 350 + 100 = 450 gold. It goes through whole or not at
// all.
TEST_F(GarageDecorTest, BuyingTakesBothTotalsOnlyWhenBothAreCovered) {
  Database& database = Database::Instance();
  decor->ChangeColor(Color{1, 0, 0, 1}, true);
  Choose("beton_10");
  // 300 gold would cover the colour's 100 by itself, yet nothing is sold separately: gold,
  // wallpaper and profile stay as they were.
  database.SetGold(300);
  decor->Buy();
  EXPECT_EQ(database.Gold(), 300);
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_c");
  EXPECT_TRUE(poor->ActiveSelf());

  database.SetGold(1000);
  decor->Buy();
  // 1000 - 450 = 550. The choices are now the stored ones, which brings the total back to 0 and
  // hides the buy row.
  EXPECT_EQ(database.Gold(), 550);
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_10");
  EXPECT_EQ(database.GarageCurrentLightColor(), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(decor->goldTotal, 0);
  EXPECT_FALSE(Priced(buy));

  // The default wallpaper, once left, costs cash to have back; too little cash buys nothing either.
  Choose("beton_c");
  EXPECT_EQ(decor->cashText->text, "25,000");
  // One below the 25000 asked, so the stored wallpaper stays beton_10 and the cash is not touched.
  database.SetCash(24999);
  decor->Buy();
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_10");
  EXPECT_EQ(database.Cash(), 24999);
}

TEST_F(GarageDecorTest, APreviewNotBoughtGoesWhenTheStoredChoicesAreApplied) {
  decor->ChangeColor(Color{0, 0, 1, 1}, true);
  Choose("beton_a");
  // Puts the profile's wallpaper and colour back on the room. The preview was never written to the
  // profile, so the stored id is still beton_c afterwards.
  decor->SetDeafults();
  EXPECT_EQ(room->SharedMaterial(), items.at("beton_c")->material);
  EXPECT_EQ(decor->tempColor, colors::kWhite);
  EXPECT_FALSE(decor->isLightColorChanged);
  EXPECT_EQ(Database::Instance().GarageCurrentWallpaperId(), "beton_c");
}

TEST_F(GarageDecorTest, APassWallpaperIsKeptAtOnceOnlyOnceTheSeasonPassGaveIt) {
  Database& database = Database::Instance();
  Choose("beton_12");
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_c");
  // No buy row appears although the table lists this wallpaper at 300 gold: a pass wallpaper is
  // not for sale.
  EXPECT_FALSE(Priced(buy));
  // Not received: even a purchase of something else does not store it.
  decor->ChangeColor(Color{1, 0, 0, 1}, true);
  // Exactly the price of the colour, so the balance is no obstacle to this purchase; the pass
  // wallpaper on show must still not be stored.
  database.SetGold(100);
  decor->Buy();
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_c");

  database.SetGarageRedeemPassWallpapers({"beton_12"});
  // Switched off and on after the redeemed list is stored, so that the item wakes with the new
  // list and drops its pass button.
  items.at("beton_12")->Object().SetActive(false);
  items.at("beton_12")->Object().SetActive(true);
  EXPECT_FALSE(items.at("beton_12")->passButton->ActiveSelf());
  // beton_12 is still the chosen one, so the test moves away first and then presses it anew. This
  // time it is stored without Buy().
  Choose("beton_a");
  Choose("beton_12");
  EXPECT_EQ(database.GarageCurrentWallpaperId(), "beton_12");
  EXPECT_EQ(decor->goldTotal, 0);
}

TEST_F(GarageDecorTest, TheLightSwitchIsFreeAndLocksTheColourSliders) {
  Database& database = Database::Instance();
  // With no gold at all, a switch that cost anything could not go through. It is also stored at
  // once, without Buy().
  database.SetGold(0);
  decor->ToggleLight();
  EXPECT_FALSE(database.GarageIsLightActive());
  EXPECT_FALSE(light->ActiveSelf());
  EXPECT_FALSE(check->ActiveSelf());
  EXPECT_FALSE(slider->interactable);
  EXPECT_FALSE(Priced(buy));
  decor->ToggleLight();
  EXPECT_TRUE(slider->interactable);
}

// A value travels from the slider through its channel to the picker, from there through the hook
// to the customizer, which colours the lamps and prices the change.
TEST_F(GarageDecorTest, TheHueSliderSendsItsColourToTheLampsAtAHundredGold) {
  SceneObject& pickerObject = SceneObject::Create("Picker");
  // Kept off until picker, hook and customizer refer to one another, since waking them earlier
  // would find empty references.
  pickerObject.SetActive(false);
  GarageLightColorPicker& picker = pickerObject.Add<GarageLightColorPicker>();
  picker.finalColor = colors::kWhite;
  GarageLightPickMain& hook = pickerObject.Add<GarageLightPickMain>();
  hook.picker = picker;
  hook.garageCustomize = decor;
  picker.mainPick = hook;
  GarageLightColorSlider& channel = slider->Object().Add<GarageLightColorSlider>();
  channel.hsvpicker = picker;
  channel.type = ColorTypes::Hue;
  pickerObject.SetActive(true);
  // The slider's object was already active when the channel was added; switching it off and on
  // enables the channel again with its picker set.
  slider->Object().SetActive(false);
  slider->Object().SetActive(true);
  int changes = 0;
  picker.onUIChanged.Add(this, [&changes](Color) { ++changes; });

  // Hue 0.5 is half-way round the colour wheel, which at full saturation and value is cyan: (0, 1,
  // 1).
  slider->SetValue(0.5f);
  EXPECT_NEAR(decor->tempColor.r, 0, 0.01f);
  EXPECT_NEAR(decor->tempColor.g, 1, 0.01f);
  EXPECT_NEAR(decor->tempColor.b, 1, 0.01f);
  EXPECT_EQ(decor->tempColor.a, 1);
  EXPECT_EQ(decor->goldTotal, 100);
  EXPECT_EQ(changes, 1);
  // The same value again changes nothing, and a move the model makes does not echo back.
  picker.SetH(0.5f);
  EXPECT_EQ(changes, 1);
  picker.SetS(0.5f);
  EXPECT_EQ(changes, 2);
  // One move of the slider must raise one change, making three in all. A picker that wrote its new
  // hue back as a fresh slider move would raise more.
  slider->SetValue(0.25f);
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace zt
