// The siren wheel of a room's driving screen: its sirens come first in the box, in id order, laid out on its half
// circle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/freeroam/horn_and_siren.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class SirenWheelTest : public EngineTest {};

TEST_F(SirenWheelTest, MakesItsSirensAheadOfTheBoxsOthersInIdOrderOnItsHalfCircle) {
  Asset<Template> button = MakeTemplate("SirenButton", [](SceneObject& root) {
    AddRectChild(root, "Selected").Add<Image>();
    root.Add<Siren>();
  });
  SceneObject& canvas = AddScreenCanvas("Canvas");
  SceneObject& box = AddRectChild(canvas, "SirenBox");
  box.SetActive(false);
  SirenController& wheel = box.Add<SirenController>();
  wheel.sirenButtonPrefab = button;
  // The looping siren and the light bar, which the box holds besides.
  for (int id : {Siren::kLoopingSiren, Siren::kLightBar}) {
    SceneObject& other = AddRectChild(box, "Other" + std::to_string(id));
    other.Add<Siren>().id = id;
  }
  box.SetActive(true);

  ASSERT_EQ(box.ChildCount(), 6);
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    Ref<Siren> siren = box.Child(index).Get<Siren>();
    ASSERT_TRUE(siren);
    EXPECT_EQ(siren->id, index);
    if (index < 4) {
      EXPECT_FALSE(box.Child(index).Child(0).Get<Image>()->Enabled());
    }
  }
  // Four buttons 45 degrees apart, the first at -22.5 degrees, on a radius of 0.4 x 180 = 72.
  ASSERT_EQ(wheel.newButtonPositions.size(), 4u);
  EXPECT_FLOAT_EQ(wheel.angle, -45);
  const float first = -22.5f * kDegToRad;
  EXPECT_NEAR(wheel.newButtonPositions[0].x, -72 * std::cos(first), 1e-3f);
  EXPECT_NEAR(wheel.newButtonPositions[0].y, -72 * std::sin(first), 1e-3f);
  EXPECT_NEAR(wheel.newButtonPositions[3].x, -wheel.newButtonPositions[0].x, 1e-3f);
  EXPECT_NEAR(wheel.newButtonPositions[3].y, wheel.newButtonPositions[0].y, 1e-3f);
}

}  // namespace
}  // namespace zt
