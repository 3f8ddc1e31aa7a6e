/*
 * Moves the hue and brightness sliders of a colour picker and checks what reaches the car and the
 * cart. The market's current target type decides which part a colour goes to, so the tests switch
 * it to show when a pick is passed on and when it is dropped.
 */
#include "game/customization/color_pick_controller.h"
#include "engine/scene/scene_object.h"

#include "content/kit/kit.h"
#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/widgets/slider.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The paint page's picker with a hue and a brightness slider, over the showroom's "m1".
class ColorPickerTest : public ContentTest {
 protected:
  // The picker exists before the sliders because each slider is given a link to it, and the market
  // needs that link too. The cart reads its properties after three frames, when the car has loaded
  // its record.
  void SetUp() override {
    Database& db = Database::Instance();
    db.SetCurrentCar("m1");
    Database::CarProperties records;
    records["m1"] = CarProperty{};
    db.SetCarCustomizationInfos(records);
    SceneObject::Create("Garage").Add<GarageManager>();
    market = SceneObject::Create("Cart").Add<CarCustomizationMarketManager>();
    SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate();
    GarageManager::Instance()->currentCar = made;
    SceneObject& canvas = kit::Canvas("Canvas");
    SceneObject& page = canvas.AddChild("Paint");
    picker = page.Add<ColorPickController>();
    market->colorPickController = picker;
    hue = AddSlider(page, ColorTypes::Hue);
    value = AddSlider(page, ColorTypes::Value);
    RunFrames(3);
    car = made.Get<CarCustomization>();
    market->LoadCarProperties();
  }
  // Slider, type, picker and target are all set before a frame runs, so the channel never starts
  // half linked.
  Ref<ColorPickSlider> AddSlider(SceneObject& page, ColorTypes type) {
    kit::SliderNode node = kit::Slider(page, "S", "", 0, 1, 0);
    ColorPickSlider& channel = node.slider.Object().Add<ColorPickSlider>();
    channel.slider = node.slider;
    channel.type = type;
    channel.hsvpicker = picker;
    channel.currentColorTypes = CustomColorTypes::CTbody;
    return channel;
  }
  Color Body() { return car->carBodyColor->SharedMaterial(0)->GetColor(); }

  Ref<CarCustomizationMarketManager> market;
  Ref<ColorPickController> picker;
  Ref<ColorPickSlider> hue, value;
  Ref<CarCustomization> car;
};

TEST_F(ColorPickerTest, APlayersMovePaintsTheBodyAndPricesItOnce) {
  // The picker opened on the body's own colour.
  EXPECT_NE(picker->H(), -1);
  // A hue of 0.33 is almost pure green, which is why green must beat red and blue below. Moving
  // the second slider must update the same cart line, not add another.
  hue->slider->SetValue(0.33f);
  value->slider->SetValue(0.9f);
  ASSERT_EQ(market->cartInfos.size(), 1u);
  EXPECT_EQ(market->cartInfos[0]->key, "CarBodyColor");
  EXPECT_EQ(market->currenttypes, static_cast<int>(CustomColorTypes::CTbody));
  const Color body = Body();
  EXPECT_GT(body.g, body.r);
  EXPECT_GT(body.g, body.b);
  ASSERT_TRUE(market->buyedCarProperty.carBodyColor);
  // Compared with the colour on the car and not with the slider, so the price line and the visible
  // paint have to agree.
  EXPECT_NEAR(market->buyedCarProperty.carBodyColor->at(1), body.g, 1e-4f);
  // The picker moved the hue slider back to its own value without writing again.
  EXPECT_NEAR(hue->slider->NormalizedValue(), picker->H(), 1e-3f);
}

TEST_F(ColorPickerTest, WithoutATargetNothingIsPainted) {
  const Color before = Body();
  // The target is cleared after loading, so the hue has no part to go to: neither paint nor cart
  // may change.
  market->currenttypes = static_cast<int>(CustomColorTypes::none);
  picker->SetH(0.7f);
  EXPECT_EQ(Body(), before);
  EXPECT_TRUE(market->cartInfos.empty());
  // A candy hue reaches only body, rims and spoiler.
  int candies = 0;
  picker->onCandyHSVChanged.Bind([&candies](Color) { ++candies; });
  market->currenttypes = static_cast<int>(CustomColorTypes::CTcaliber);
  // The caliper target must drop the candy colour, so the count stays 0. With the body as target,
  // the next call must raise it to exactly 1.
  picker->SetC(0.2f);
  EXPECT_EQ(candies, 0);
  market->currenttypes = static_cast<int>(CustomColorTypes::CTbody);
  picker->SetC(0.4f);
  EXPECT_EQ(candies, 1);
}

}  // namespace
}  // namespace zt
