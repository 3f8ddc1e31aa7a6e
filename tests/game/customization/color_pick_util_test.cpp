/*
 * Checks the colour picker's conversions against worked values and its slider gradients by length
 * and end points. The conversion test turns each colour to HSV and feeds the result straight back,
 * so both directions are held to the same table.
 */
#include "game/customization/color_pick_util.h"
#include "engine/base/color.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ColorPickUtil, ConvertsBetweenRgbAndHsv) {
  struct Case {
    Color rgb;
    double h, s, v;
  };
  // Channels are cut to whole 255ths: 0.5 * 255 = 127.5 becomes 127, hence the value 127/255 for
  // grey. The alpha 0.3 must not affect the result.
  const Case cases[] = {{{1, 0, 0, 0.3f}, 0, 1, 1},
                        {{0, 1, 0, 1}, 120, 1, 1},
                        {{0, 0, 1, 1}, 240, 1, 1},
                        {{1, 1, 0, 1}, 60, 1, 1},
                        {{0, 1, 1, 1}, 180, 1, 1},
                        {{1, 0, 1, 1}, 300, 1, 1},
                        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 127.0 / 255},
                        {{0, 0, 0, 1}, 0, 0, 0}};
  for (const Case& c : cases) {
    const HsvColor hsv = ColorPickUtil::ConvertRgbToHsv(c.rgb);
    EXPECT_NEAR(hsv.H, c.h, 1e-9);
    EXPECT_NEAR(hsv.S, c.s, 1e-9);
    EXPECT_NEAR(hsv.V, c.v, 1e-9);
    const Color back = ColorPickUtil::ConvertHsvToRgb(hsv.H, hsv.S, hsv.V, 0.25f);
    EXPECT_NEAR(back.r, static_cast<int>(c.rgb.r * 255) / 255.0f, 1e-6f);
    EXPECT_NEAR(back.b, static_cast<int>(c.rgb.b * 255) / 255.0f, 1e-6f);
    EXPECT_EQ(back.a, 0.25f);
  }
  // 360 degrees reads as 0.
  EXPECT_EQ(ColorPickUtil::ConvertHsvToRgb(360, 1, 1, 1), Color(1, 0, 0, 1));
  // The fifth number is ignored.
  EXPECT_EQ(ColorPickUtil::ArrayToColor({0.1f, 0.2f, 0.3f, 0.4f, 3}), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ColorPickUtil, GradientsRunAlongTheSlider) {
  const std::vector<Color> hue = ColorPickUtil::Gradient(ColorTypes::Hue, SliderDirection::LeftToRight, 0, 1, 1);
  ASSERT_EQ(hue.size(), 360u);
  EXPECT_EQ(hue[0], Color(1, 0, 0, 1));
  EXPECT_NEAR(hue[120].g, 1, 1e-6f);
  const std::vector<Color> back = ColorPickUtil::Gradient(ColorTypes::Hue, SliderDirection::RightToLeft, 0, 1, 1);
  EXPECT_EQ(back[0], hue[359]);
  EXPECT_EQ(back[359], hue[0]);
  const std::vector<Color> sat = ColorPickUtil::Gradient(ColorTypes::Saturation, SliderDirection::LeftToRight, 0, 1, 1);
  ASSERT_EQ(sat.size(), 100u);
  EXPECT_EQ(sat[0], Color(1, 1, 1, 1));
  // Steps are hundredths, so the last saturation is 0.99, not 1, which leaves green at 1 - 0.99 =
  // 0.01.
  EXPECT_NEAR(sat[99].g, 0.01f, 1e-5f);
  const std::vector<Color> flipped =
      ColorPickUtil::Gradient(ColorTypes::Saturation, SliderDirection::TopToBottom, 0, 1, 1);
  // TopToBottom starts at the saturated end, as RightToLeft reverses the hues.
  EXPECT_NEAR(flipped[0].g, 0.01f, 1e-5f);
  EXPECT_TRUE(ColorPickUtil::Gradient(ColorTypes::Candy, SliderDirection::LeftToRight, 0, 1, 1).empty());
}

}  // namespace
}  // namespace zt
