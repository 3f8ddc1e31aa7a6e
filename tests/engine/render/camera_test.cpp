/*
 * Checks how a camera maps between world, viewport and screen, what it counts as in view, and
 * which camera is picked as the main one. Make builds each camera with a turned and shifted pose,
 * then lets the test adjust it; tests that need simple numbers reset the pose to the origin.
 */
#include "engine/render/camera.h"
#include "engine/base/math.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CameraTest : public EngineTest {
 protected:
  // The pixel values expected below follow from this size, such as the centre at 640, 360.
  CameraTest() { Screen::SetSize(1280, 720); }

  Camera& Make(const std::function<void(Camera&)>& setup) {
    SceneObject& object = SceneObject::Create("Camera");
    object.SetPose({3, 2, -10}, Euler(10, 30, 0));
    Camera& camera = object.Add<Camera>();
    setup(camera);
    return camera;
  }
};

TEST_F(CameraTest, WorldToScreenAndBackMeetAtTheSamePoint) {
  const std::vector<std::pair<const char*, std::function<void(Camera&)>>> kinds{
      {"perspective", [](Camera&) {}},
      {"orthographic", [](Camera& c) { c.orthographic = true, c.orthographicSize = 8; }},
      {"shifted lens",
       [](Camera& c) {
         c.lensShift = {0.2f, -0.1f};
       }},
      {"mirrored", [](Camera& c) { c.mirrored = true; }},
      {"part of the screen",
       [](Camera& c) {
         // The lower right quarter of the screen, as y counts from the bottom.
         c.viewport = {0.5f, 0, 0.5f, 0.5f};
       }},
  };
  for (const auto& [name, setup] : kinds) {
    SCOPED_TRACE(name);
    Camera& camera = Make(setup);
    for (Vec3 point : {Vec3(3, 2, 0), Vec3(10, -3, 25), Vec3(0, 5, 40)}) {
      const Vec3 screen = camera.WorldToScreen(point);
      const Vec3 forward = camera.Object().Forward();
      EXPECT_NEAR(screen.z, Dot(point - camera.Object().Position(), forward), 1e-3f) << "z is the distance ahead";
      EXPECT_TRUE(Approximately(camera.ScreenToWorld(screen), point));
      const Ray ray = camera.ScreenRay(screen);
      // Measured from the ray's own origin, since an orthographic ray need not start at the
      // camera's position. A dot product above 0.9999 allows less than one degree of error.
      const Vec3 toPoint = Normalized(point - ray.origin);
      EXPECT_GT(Dot(ray.direction, toPoint), 0.9999f);
    }
    // The frame after Destroy clears this camera away before the next kind is made.
    camera.Object().Destroy();
    RunFrames();
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndRightIsRight) {
  Camera& camera = Make([](Camera&) {});
  camera.Object().SetPose({}, {});
  EXPECT_TRUE(Approximately(camera.WorldToScreen({0, 0, 10}), {640, 360, 10}));
  const Vec3 upRight = camera.WorldToScreen({1, 1, 10});
  EXPECT_GT(upRight.x, 640);
  EXPECT_GT(upRight.y, 360);
  EXPECT_LT(camera.WorldToScreen({0, 0, -5}).z, 0) << "behind the camera";
  camera.mirrored = true;
  EXPECT_LT(camera.WorldToScreen({1, 1, 10}).x, 640);

  const Vec3 viewport = camera.WorldToViewport({0, 0, 10});
  EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, SeesWhatLiesInsideTheViewOnly) {
  Camera& camera = Make([](Camera& c) { c.farClip = 100; });
  camera.Object().SetPose({}, {});
  EXPECT_TRUE(camera.Sees(Bounds::Around({0, 0, 10}, Vec3(1))));
  EXPECT_TRUE(camera.Sees(Bounds::Around({0, 0, 0}, Vec3(100))));
  EXPECT_FALSE(camera.Sees(Bounds::Around({0, 0, -10}, Vec3(1))));
  EXPECT_FALSE(camera.Sees(Bounds::Around({0, 0, 150}, Vec3(1))));
  // 30 aside at 10 ahead is about 72 degrees off the axis.
  EXPECT_FALSE(camera.Sees(Bounds::Around({30, 0, 10}, Vec3(1))));
  EXPECT_FALSE(camera.Sees(Bounds{}));
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLastFullScreenOne) {
  EXPECT_FALSE(Camera::Main());
  Camera& low = Make([](Camera&) {});
  Camera& high = Make([](Camera& c) { c.depth = 2; });
  // Has the greatest depth but covers only part of the screen, so it must not be chosen.
  Make([](Camera& c) { c.depth = 5, c.viewport = {0, 0, 0.3f, 0.3f}; });
  EXPECT_EQ(Camera::Main().Get(), &high);
  // The tag outweighs depth, but only while the camera is enabled, as the last step shows.
  low.Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main().Get(), &low);
  low.SetEnabled(false);
  EXPECT_EQ(Camera::Main().Get(), &high);
}

}  // namespace
}  // namespace zt
