#pragma once

#include "content/cars/car_rig.h"
#include "engine/base/geometry.h"
#include "engine/physics/physics.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "tests/support/engine_test.h"

namespace zt {

/// A flat road, or one that climbs along +z, with one car on it that the test drives through its raw inputs.
class CarTest : public EngineTest {
 protected:
  CarTest();

  /// `grade` is the rise over the run, 0.1 for a 10% slope climbing along +z.
  void AddGround(float grade = 0);
  KVD_CarControllerV3& AddCar(std::string_view id = "m1", Vec3 position = {0, 0.05f, 0}, float yaw = 0);
  /// Holds the inputs for `seconds`.
  void Drive(KVD_CarControllerV3& car, float gas, float brake, float steer, float seconds, float handbrake = 0);
  /// Seconds of full throttle until the car reaches `kmh`, or infinity.
  float TimeTo(KVD_CarControllerV3& car, float kmh, float timeout = 30);
};

}  // namespace zt
