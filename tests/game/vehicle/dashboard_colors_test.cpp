#include "game/vehicle/dashboard_colors.h"

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DashboardColorsTest : public EngineTest {};

// The sliders start at the dashboard's colour, and moving one repaints every dashboard image with the new mix; each
// slider's reader shows its value with one decimal.
TEST_F(DashboardColorsTest, TheDashboardColourFollowsItsSliders) {
  SceneObject& panel = SceneObject::Create("Panel");
  panel.SetActive(false);
  Image& bar = AddRectChild(panel, "Bar").Add<Image>();
  Image& ring = AddRectChild(panel, "Ring").Add<Image>();
  KVD_DashboardColors& colours = panel.Add<KVD_DashboardColors>();
  colours.huds = {bar, ring};
  colours.hudColor = {0.9f, 0.6f, 0.1f, 1};
  Ref<Slider>* channels[] = {&colours.hudColor_R, &colours.hudColor_G, &colours.hudColor_B};
  for (Ref<Slider>* channel : channels) {
    SceneObject& track = AddRectChild(panel, "Track");
    *channel = track.Add<Slider>();
    AddRectChild(track, "Value").Add<Text>();
    track.Add<KVD_UISliderTextReader>().slider = *channel;  // finds its text below
  }
  panel.SetActive(true);
  RunFrames();
  EXPECT_FLOAT_EQ(colours.hudColor_R->Value(), 0.9f);
  EXPECT_FLOAT_EQ(colours.hudColor_B->Value(), 0.1f);
  EXPECT_EQ(bar.color, (Color{0.9f, 0.6f, 0.1f, 1}));

  colours.hudColor_G->SetValue(0.3f);
  RunFrames();
  for (const Image* image : {&bar, &ring}) EXPECT_EQ(image->color, (Color{0.9f, 0.3f, 0.1f, 1}));
  EXPECT_EQ(colours.hudColor_G->Object().GetInChildren<Text>()->text, "0.3") << "one decimal";
}

// Without images to paint the colour component switches itself off.
TEST_F(DashboardColorsTest, TheDashboardColourWithoutImagesStaysOff) {
  KVD_DashboardColors& colours = SceneObject::Create("Empty").Add<KVD_DashboardColors>();
  RunFrames();
  EXPECT_FALSE(colours.Enabled());
}

}  // namespace
}  // namespace zt
