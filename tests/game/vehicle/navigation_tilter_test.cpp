/*
 * Drives a camera tilter on a lens object through the speed of the active player car, and through
 * its tilt calls directly. The fixture builds the scene manager first, registers a disabled car
 * with it, then hangs the lens under that car, so a test only has to write a speed and let time
 * run. The static isOnUp outlives a single test, so it is cleared both before and after.
 */
#include "game/vehicle/navigation_tilter.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class NavigationTilterTest : public EngineTest {
 protected:
  NavigationTilterTest() {
    NavigationTilter::isOnUp = false;
    SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>();
    SceneObject& body = SceneObject::Create("Car");
    car = &body.Add<KVD_CarControllerV3>();
    car->SetEnabled(false);  // only its speed is read
    KVD_SceneManager::Instance()->activePlayerVehicle = car;
    lens = &body.AddChild("Lens", Vec3(0, 300, -90));
    lens->SetLocalRotation(Euler(50, 0, 0));
    tilter = &lens->Add<NavigationTilter>();
    RunFrames();
  }
  ~NavigationTilterTest() override { NavigationTilter::isOnUp = false; }

  KVD_CarControllerV3* car;
  SceneObject* lens;
  NavigationTilter* tilter;
};

// Each physics step covers a share of what is left for a bounded number of steps: one start moves the lens about a
// quarter of the way, a start in every frame would carry it to the end.
TEST_F(NavigationTilterTest, EachCrossingOf60StartsOneZoomAndTilt) {
  car->speed = 59;
  RunSeconds(2);
  EXPECT_FALSE(NavigationTilter::isOnUp);
  EXPECT_FLOAT_EQ(lens->LocalPosition().z, -90) << "slow and zoomed in: nothing moves";

  // From 59 to 70 the speed crosses 60 once. The bounds below are what bounded easing leaves: 30
  // steps of 1% cover 26% of 90, so z ends near -113.4, and 160 steps of 0.2% cover 27% of 30
  // degrees, so the pitch ends near 41.8.
  car->speed = 70;
  RunSeconds(5);
  EXPECT_TRUE(NavigationTilter::isOnUp);
  const float out = lens->LocalPosition().z;
  EXPECT_NEAR(out, -90 - 90 * (1 - std::pow(0.99f, 30)), 1) << "one pull back, not one per frame";
  EXPECT_FLOAT_EQ(lens->LocalPosition().y, 300) << "the height is kept";
  const float flatter = tilter->Pitch();
  EXPECT_NEAR(flatter, 50 - 30 * (1 - std::pow(0.998f, 160)), 0.5f);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(lens->LocalPosition().z, out) << "staying fast starts nothing more";
  EXPECT_FLOAT_EQ(tilter->Pitch(), flatter);

  car->speed = 30;
  RunSeconds(5);
  EXPECT_FALSE(NavigationTilter::isOnUp);
  EXPECT_GT(lens->LocalPosition().z, out) << "slowing down brings it back in";
  EXPECT_GT(tilter->Pitch(), flatter);
}

TEST_F(NavigationTilterTest, TheTiltButtonsKeepThePitchBetween20And50) {
  for (int i = 0; i < 100; ++i) tilter->TiltCamera(true);
  EXPECT_FLOAT_EQ(tilter->Pitch(), 50);
  // One call moves the pitch by 0.01 degrees, so the way from 50 to 20 takes 3000 calls; the other
  // 1000 press against the lower limit.
  for (int i = 0; i < 4000; ++i) tilter->TiltCamera(false);
  EXPECT_NEAR(tilter->Pitch(), 20, 1e-3f);
  tilter->TiltCamera(true);
  EXPECT_NEAR(tilter->Pitch(), 20.01f, 1e-3f);
  EXPECT_LT(Angle(lens->LocalRotation(), Euler(tilter->Pitch(), 0, 0)), 0.01f) << "only the pitch changes";
}

}  // namespace
}  // namespace zt
