#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "game/customization/color_pick_util.h"
#include "game/social/clan_color_picker.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ClanEmblemPanelTest : public ContentTest {
 protected:
  ClanEmblemPanelTest() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    panel = FindObject("/MenuCanvas")->FindDescendant("ClanEmblem");
    if (!panel) return;
    panel->SetActive(true);
    RunFrames(2);
    for (const char* name : {"Hue", "Saturation", "Value"}) {
      Ref<SceneObject> row = panel->FindDescendant("Side")->Find(name);
      sliders.push_back(row ? row->Get<ClanColorPickSlider>()->slider : Ref<Slider>());
    }
    hues = panel->FindDescendant("Side")->Find("Hue")->Get<ClanColorPicker>();
  }

  static float HueOf(Color color) { return static_cast<float>(ColorPickUtil::ConvertRgbToHsv(color).H); }

  Ref<SceneObject> panel;
  std::vector<Ref<Slider>> sliders;
  Ref<ClanColorPicker> hues;
};

// The hue's own picker and the model paint the swatch alike, whichever slider the player moves last.
TEST_F(ClanEmblemPanelTest, EverySliderPaintsTheSwatchWithThePickedColour) {
  ASSERT_TRUE(panel && hues && sliders[0] && sliders[1] && sliders[2]);
  ASSERT_EQ(hues->satSlider, sliders[1]);
  ASSERT_EQ(hues->valSlider, sliders[2]);
  sliders[1]->SetNormalizedValue(1);
  sliders[2]->SetNormalizedValue(1);
  sliders[0]->SetNormalizedValue(0.5f);
  const Ref<Image> swatch = hues->test;
  ASSERT_TRUE(swatch && hues->tempImage);
  EXPECT_FALSE(swatch->sprite) << "the patch is plain";
  EXPECT_NEAR(HueOf(swatch->color), 180, 1);
  EXPECT_NEAR(swatch->color.g, 1, 0.01f);
  EXPECT_EQ(hues->tempImage->color, swatch->color) << "the emblem shows the colour at once";
  EXPECT_EQ(ClanColorPickMain::tempColor, swatch->color) << "what is bought is what is shown";
  EXPECT_FLOAT_EQ(sliders[1]->NormalizedValue(), 1) << "following the colour moves no other slider";

  sliders[2]->SetNormalizedValue(0.5f);
  sliders[0]->SetNormalizedValue(0.25f);
  EXPECT_NEAR(HueOf(swatch->color), 90, 1);
  EXPECT_NEAR(swatch->color.g, 0.5f, 0.01f) << "the hue keeps the brightness picked before it";
  EXPECT_EQ(ClanColorPickMain::tempColor, swatch->color);
  EXPECT_FLOAT_EQ(sliders[2]->NormalizedValue(), 0.5f);
}

}  // namespace
}  // namespace zt
