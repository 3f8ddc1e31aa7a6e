/*
 * Exercises the cameras that present a car: a smooth follower, an idle orbit, a pivot holder and a
 * cinematic lens. Most tests place a bare object as the target, set the camera's public fields and
 * run a few frames, then compare the camera's transform with its own goal values. Frame counts
 * matter here, since the first frame with a new target snaps while later ones glide, and the
 * orbit's idle wait is counted in frames.
 */
#include "game/vehicle/showcase_cameras.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_camera.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using ShowcaseCameraTest = EngineTest;

TEST_F(ShowcaseCameraTest, TheWinTurnsWrapIntoOneCircle) {
  SceneObject& car = SceneObject::Create("Car");
  SmoothCamera& showcase = SceneObject::Create("Showcase").Add<SmoothCamera>();
  showcase.target = car;
  RunFrames();
  struct Case {
    float pushedTo;
    float after;
  };
  // Past the upper end the angle starts again at 0, so 370 gives 0 and not 10, while below zero a
  // full turn is added: -20 + 360 = 340. Values inside the circle stay as they are.
  const Case cases[] = {{370, 0}, {-20, 340}, {200, 200}};
  for (const Case& c : cases) {
    showcase.rotateAround = c.pushedTo;
    RunFrames();
    EXPECT_FLOAT_EQ(showcase.rotateAround, c.after) << c.pushedTo;
  }
}

TEST_F(ShowcaseCameraTest, TheChaseFramingSwingsInCloseBehindTheCarAndKeepsItInView) {
  SceneObject& car = SceneObject::Create("Car");
  car.SetPosition({10, 0, 20});
  SceneObject& object = SceneObject::Create("Showcase");
  SmoothCamera& showcase = object.Add<SmoothCamera>();
  showcase.target = car;
  showcase.NFSCam = true;
  showcase.VerticalAxis = 0.2f;  // pulls it out to its furthest
  RunSeconds(3);
  EXPECT_FLOAT_EQ(showcase.maxDistance, 3.5f);
  EXPECT_FLOAT_EQ(showcase.DistanceAway, 3.5f);
  // camPosition is the spot the camera is heading for and the object's position is where it has
  // got to, so a small gap means that the glide is over.
  EXPECT_LT(Distance(object.Position(), showcase.camPosition), 0.05f) << "it has arrived";
  const Vec3 toCar = Normalized(car.Position() - object.Position());
  // A dot product of 0.999 between unit vectors allows about 2.6 degrees off the line to the car.
  EXPECT_GT(Dot(object.Forward(), toCar), 0.999f) << "it looks at the car";
  EXPECT_LT(Distance(object.Position(), car.Position()), 8.0f);
}

/// A camera that wakes far from its car, as the race's start view does, frames the car from its first frame and
/// glides only when the car moves; a new car is framed at once too.
TEST_F(ShowcaseCameraTest, ANewTargetIsFramedAtOnceAndThenFollowedSmoothly) {
  SceneObject& car = SceneObject::Create("Car");
  car.SetPosition({300, 0, -400});
  SceneObject& object = SceneObject::Create("Showcase");
  SmoothCamera& showcase = object.Add<SmoothCamera>();
  showcase.target = car;
  RunFrames(1);
  EXPECT_LT(Distance(object.Position(), showcase.camPosition), 0.01f);
  car.SetPosition(car.Position() + Vec3(20, 0, 0));
  RunFrames(1);
  // The goal moved 20 units with the car, and after one frame more than 5 of them must still lie
  // ahead; a snap would leave almost none.
  EXPECT_GT(Distance(object.Position(), showcase.camPosition), 5.0f) << "a moving car is followed, not jumped to";
  SceneObject& other = SceneObject::Create("Other");
  other.SetPosition({-500, 0, 100});
  showcase.target = other;
  RunFrames(1);
  EXPECT_LT(Distance(object.Position(), showcase.camPosition), 0.01f);
}

TEST_F(ShowcaseCameraTest, TheOrbitTurnsByItselfAfterFiftyIdleFramesAndEasesUpToItsTopRate) {
  SceneObject& target = SceneObject::Create("Target");
  SceneObject& object = SceneObject::Create("Orbit");
  object.SetPosition({0, 0, -5});
  CameraRotate& orbit = object.Add<CameraRotate>();
  orbit.targetObject = target;
  RunFrames();
  const float start = orbit.xDeg;
  // With the frame run before start was read, this makes 46 idle frames, short of fifty; the next
  // ten bring it to 56, past the limit.
  RunFrames(45);
  EXPECT_FLOAT_EQ(orbit.xDeg, start) << "still within the idle second, counted in frames";
  RunFrames(10);
  EXPECT_GT(orbit.xDeg, start);
  float last = orbit.xDeg;
  float step = 0;
  // The turning rate eases in, so the step is measured only on the last of many frames. At 0.2
  // degrees a frame the angle can grow by up to 600, where neighbouring floats lie about 0.00006
  // apart, which the tolerance has to cover.
  for (int i = 0; i < 3000; ++i) {
    RunFrames();
    step = orbit.xDeg - last;
    last = orbit.xDeg;
  }
  EXPECT_NEAR(step, orbit.xSpeed * 0.001f, 1e-4f) << "0.2 degrees a frame at the default speed";
  EXPECT_NEAR(Distance(object.Position(), target.Position()), orbit.averageDistance, 0.01f);
}

TEST_F(ShowcaseCameraTest, TheOrbitStartsFromWhereTheCameraLooks) {
  SceneObject& target = SceneObject::Create("Target");
  for (float heading : {-120.0f, 35.0f, 160.0f}) {
    SceneObject& object = SceneObject::Create("Orbit");
    object.SetRotation(Euler(12, heading, 0));
    // Backing off along its own forward direction puts the target in the middle of the view, so
    // taking over the orbit should not turn the camera.
    object.SetPosition(target.Position() - object.Forward() * 5.0f);
    CameraRotate& orbit = object.Add<CameraRotate>();
    orbit.rotateOnOff = 0;  // no turning of its own
    orbit.targetObject = target;
    RunFrames(5);
    EXPECT_NEAR(Dot(object.Forward(), Euler(12, heading, 0) * kForward), 1, 1e-4f) << heading;
    // The old orbit is removed and a frame run before the next heading gets its own camera.
    object.Destroy();
    RunFrames();
  }
}

TEST_F(ShowcaseCameraTest, ClampAngleFoldsOnceAndClamps) {
  struct Case {
    float angle, expected;
  };
  // A full turn is taken off or added before the limits apply: -400 becomes -40 and fits, whereas
  // -100 is within one turn, is not folded, and stops at -80.
  const Case cases[] = {{-400, -40}, {400, 40}, {-100, -80}, {100, 80}, {30, 30}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
}

TEST_F(ShowcaseCameraTest, ThePivotControllerPutsTheHolderOutInFrontOrBackAndLeavesItForOtherValues) {
  SceneObject& rig = SceneObject::Create("Rig");
  SceneObject& pivot = rig.AddChild("Pivot", Vec3(1, 2, 3));
  CameraPivotController& controller = rig.Add<CameraPivotController>();
  // The value 3 has to come first: it leaves the holder alone, which shows only while the pivot is
  // still at its starting place of (1, 2, 3).
  const std::pair<int, Vec3> cases[] = {{3, {1, 2, 3}}, {5, {0, 0.8f, 8.3f}}, {7, {0, 0.8f, 8.3f}}, {0, {0, 0, 0}}};
  for (const auto& [pv, place] : cases) {
    controller.Pvt(pv);
    EXPECT_TRUE(Approximately(pivot.LocalPosition(), place)) << pv;
  }
}

TEST_F(ShowcaseCameraTest, TheCinematicLensHandsItsAnimatedFieldOfViewToTheCinematicCameraAbove) {
  SceneObject& root = SceneObject::Create("Cinematic");
  KVD_CinematicCamera& cinematic = root.Add<KVD_CinematicCamera>();
  // The lens is given no reference to the camera; within one frame it has to find the component on
  // its parent and pass the value on.
  KVD_FOVForCinematicCamera& fov = root.AddChild("FOV").Add<KVD_FOVForCinematicCamera>();
  fov.FOV = 41;
  RunFrames(1);
  EXPECT_EQ(fov.cinematicCamera.Get(), &cinematic);
  EXPECT_FLOAT_EQ(cinematic.targetFOV, 41);
}

}  // namespace
}  // namespace zt
