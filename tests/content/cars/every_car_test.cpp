/*
 * Puts each catalogue car through the same scripted drive on a flat road and checks the physical
 * outcome of each stage. The fixture's constructor lays the road, and Hold feeds the pedals and
 * steering straight into the controller frame by frame. The stages build on one another: steering
 * and braking start from the speed gained before them.
 */
#include "content/cars/car_catalogue.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/data/game_configs.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class EveryCar : public ContentTest {
 protected:
  EveryCar() {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetLayer(layer::kRoad);
    // With a thickness of 1 and its centre at -0.5, the box has its top at y = 0, so a car's y
    // reads as height above the road.
    ground.Add<BoxCollider>(Vec3(4000, 1, 4000), Vec3(0, -0.5f, 0));
  }

  void Hold(KVD_CarControllerV3& car, float gas, float brake, float steer, float seconds) {
    // Rounding makes a hold of 1/60 s exactly one pass.
    for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
      car.gasInput = gas;
      car.brakeInput = brake;
      car.steerInput = steer;
      RunFrames();
    }
  }
};

TEST_F(EveryCar, TheCatalogueHasATemplateForEachCar) {
  ASSERT_EQ(cars::AllCarSpecs().size(), GameConfigs::Cars.size());
  for (const std::string& id : GameConfigs::Cars) {
    EXPECT_TRUE(Resources::Exists<Template>("Cars/" + id)) << id;
  }
}

// One table-driven run over the whole catalogue: each car settles on its four wheels, drives off, turns and stops.
TEST_F(EveryCar, SpawnsSettlesDrivesSteersAndBrakes) {
  for (const cars::CarSpec& spec : cars::AllCarSpecs()) {
    SCOPED_TRACE(spec.id);
    SceneObject& root = Resources::Load<Template>("Cars/" + spec.id)->Instantiate(Vec3(0, 0.05f, 0), Quat{});
    KVD_CarControllerV3& car = root.Require<KVD_CarControllerV3>();
    car.SetEnabled(true);
    RunSeconds(2.5f);
    for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) {
      EXPECT_TRUE(wheel->wheelCollider().IsGrounded()) << wheel->Object().Name();
    }
    EXPECT_LT(Length(car.Rigid->Velocity()), 0.05f) << "does not settle";
    EXPECT_LT(root.Position().y, 1.0f) << "the origin must stay under 1 m above the road";
    Hold(car, 1, 0, 0, 3);
    EXPECT_GT(car.speed, 25) << "does not drive";
    const float heading = root.EulerAngles().y;
    Hold(car, 0.4f, 0, 1, 1);
    // The signed difference handles wrap-around: 350 to 10 degrees counts as +20, not -340.
    EXPECT_GT(DeltaAngle(heading, root.EulerAngles().y), 4) << "does not steer right";
    float braking = 0;
    // Braking in single-frame steps measures the stopping time; a car still moving after about 5 s
    // ends the loop and fails the next check.
    for (; braking < 5 && car.speed > 1; braking += 1 / 60.0f) Hold(car, 0, 1, 0, 1 / 60.0f);
    EXPECT_LT(braking, 5) << "does not brake";
    EXPECT_GT(root.Up().y, 0.9f) << "rolled over";
    root.Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace zt
