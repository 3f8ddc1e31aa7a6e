/*
 * Draws a panel of kit widgets into an offscreen window and reads single pixels back, to check
 * colours that the object tree alone cannot prove. Sample points are worked out from each widget's
 * screen rectangle, so they follow the layout.
 */
#include "content/kit/kit.h"

#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The kit as the player sees it, drawn offscreen; skipped without OpenGL ES 3.
class KitPictureTest : public EngineTest {
 protected:
  // The screen size matches the window's, so that a widget's rectangle and the captured pixels
  // share one scale. A window that cannot be made throws, and the test is skipped instead of
  // failed.
  void SetUp() override {
    Screen::SetSize(1280, 720);
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override { window_.reset(); }

  // Rounds to the nearest whole pixel, as layout positions may be fractions.
  static Color At(const Bitmap& picture, Vec2 point) { return picture.Get(RoundToInt(point.x), RoundToInt(point.y)); }

  std::unique_ptr<Window> window_;
};

TEST_F(KitPictureTest, PrimaryIsAmberOnADarkPanelAndPricesWearTheirColours) {
  kit::Node canvas = kit::Canvas("Canvas");
  kit::ModalNode modal = kit::Modal(canvas, "Shop", "BUY THIS CAR?", {1100, 940});
  kit::Label(modal, "It joins your garage at once.");
  kit::PriceTag(modal, "Cash", 125000, kit::Currency::Cash, 44);
  kit::PriceTag(modal, "Gold", 300, kit::Currency::Gold, 44);
  kit::Stepper(modal, "Paint", "PAINT", "MIDNIGHT BLUE");
  kit::Slider(modal, "Volume", "VOLUME", 0, 1, 0.6f);
  kit::Switch(modal, "Sound", "SOUND", true);
  SceneObject& row = kit::Group(modal, "Answers", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  kit::Button(row, "CANCEL").Grow();
  kit::ButtonNode buy = kit::Button(row, "BUY", kit::Primary, kit::icons::kCart);
  buy.Grow();
  // The frames lay the widgets out and draw them; the capture and the rectangles below depend on
  // it.
  RunFrames(2);
  const Bitmap picture = window_->Capture();

  const Rect buyArea = RectOf(buy.object).ScreenRect();
  // Twelve pixels in from the left edge at half height, to hit the button's face and not its
  // caption.
  const Color amber = At(picture, {buyArea.x + 12, buyArea.y + buyArea.height / 2});
  EXPECT_GT(amber.r, 0.75f);
  EXPECT_GT(amber.g, 0.5f);
  EXPECT_LT(amber.b, 0.35f);
  const Rect panel = RectOf(modal.root.Child(0)).ScreenRect();
  const Color dark = At(picture, {panel.x + 12, panel.y + 12});
  // The sum of all three channels must stay below 0.4 out of a possible 3.
  EXPECT_LT(dark.r + dark.g + dark.b, 0.4f);
  const Rect cash = RectOf(*modal.object.Find("Cash/Icon")).ScreenRect();
  // An icon has gaps, so its middle row is scanned at every second pixel and one green hit is
  // enough.
  bool green = false;
  for (float x = cash.x; x < cash.x + cash.width; x += 2) {
    const Color c = At(picture, {x, cash.y + cash.height / 2});
    green |= c.g > 0.6f && c.r < 0.5f;
  }
  EXPECT_TRUE(green) << "the cash icon is green";
}

}  // namespace
}  // namespace zt
