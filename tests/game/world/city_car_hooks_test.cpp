// The player's car and the city: town traffic stops behind it whether or not it carries a customization record.
#include "game/world/city_car_hooks.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CityCarHooksTest : public EngineTest {
 protected:
  CityCarHooksTest() {
    traffic = &SceneObject::Create("Traffic").Add<TrafficSystem>();
    SceneObject::Create("City").Add<CityCarHooks>();
  }

  /// A car that starts driving, never announced with a customization record, as one in its factory look; or a copy
  /// that something else drives.
  SceneObject& Car(const char* name, bool external) {
    SceneObject& car = SceneObject::Create(name);
    car.SetActive(false);
    car.Add<KVD_CarControllerV3>().externalController = external;
    car.SetActive(true);
    RunFrames();
    return car;
  }

  bool Obstacle(SceneObject& car) const {
    return std::find(traffic->obstacles.begin(), traffic->obstacles.end(), Ref<SceneObject>(&car)) !=
           traffic->obstacles.end();
  }

  Ref<TrafficSystem> traffic;
};

TEST_F(CityCarHooksTest, ThePlayersCarInItsFactoryLookIsAnObstacleToTownTrafficOnceAndACopyIsNot) {
  SceneObject& own = Car("Own", false);
  EXPECT_TRUE(Obstacle(own)) << "town cars would drive into it";
  SceneObject& copy = Car("Copy", true);
  EXPECT_FALSE(Obstacle(copy));
  // Announced later with a record applied, as after a workshop purchase, it stays one obstacle.
  KVD_SceneManager::carSpawned.Raise(*own.Get<KVD_CarControllerV3>());
  EXPECT_EQ(std::count(traffic->obstacles.begin(), traffic->obstacles.end(), Ref<SceneObject>(&own)), 1);
}

}  // namespace
}  // namespace zt
