/*
 * Pinches with two simulated fingers and checks that each kind of menu camera stops at its own
 * nearest and farthest distance. The fixture supplies the garage manager, which must have taken up
 * the new camera as its current one before the pinch begins.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_camera.h"
#include "game/workshop/atolye_camera.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MenuCameraTest : public EngineTest {
 protected:
  MenuCameraTest() { garage = SceneObject::Create("Garage").Add<GarageManager>(); }

  /// Two fingers from `gap` pixels apart to `gapAfter` apart, then lifted.
  void Pinch(float gap, float gapAfter) {
    // The fingers stay symmetric about x = 960, so only the gap changes: 200 puts them at 860 and
    // 1060, 1800 at 60 and 1860.
    Input::FeedFingerDown(0, {960 - gap / 2, 540});
    Input::FeedFingerDown(1, {960 + gap / 2, 540});
    // The starting gap needs a frame of its own, or there would be nothing to measure the change
    // against.
    RunFrames();
    Input::FeedFingerMove(0, {960 - gapAfter / 2, 540});
    Input::FeedFingerMove(1, {960 + gapAfter / 2, 540});
    RunFrames();
    Input::FeedFingerUp(0, {960 - gapAfter / 2, 540});
    Input::FeedFingerUp(1, {960 + gapAfter / 2, 540});
    RunFrames(2);
  }

  Ref<GarageManager> garage;
};

TEST_F(MenuCameraTest, APinchKeepsEachCameraWithinItsOwnDistances) {
  struct Case {
    const char* name;
    bool workshop;
    float nearest, farthest;
  };
  const Case cases[] = {
      {"Main Camera", false, 5, 11},
      {"Camera_allcars", false, 5, 15},
      {"AtolyeCamera", true, 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = SceneObject::Create(c.name);
    Ref<MenuCamera> orbit =
        c.workshop ? Ref<MenuCamera>(object.Add<AtolyeCamera>()) : Ref<MenuCamera>(object.Add<MenuCamera>());
    orbit->target = SceneObject::Create("Car");
    RunFrames();
    ASSERT_TRUE(garage->currentCamera == Ref<SceneObject>(object));
    Pinch(200, 1800);  // Apart: nearer.
    EXPECT_FLOAT_EQ(orbit->zAxis, c.nearest);
    EXPECT_FALSE(orbit->isZoomActive);
    Pinch(1800, 100);  // Together: further.
    EXPECT_FLOAT_EQ(orbit->zAxis, c.farthest);
    // Put away before the next case creates its camera.
    object.SetActive(false);
  }
}

}  // namespace
}  // namespace zt
