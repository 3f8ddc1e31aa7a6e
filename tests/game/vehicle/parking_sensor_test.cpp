#include "engine/physics/collider.h"
#include "game/vehicle/parking_sensor.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// Counts the colliders that enter it, as the stop lines and crossings of the rules do.
class EntryCounter : public Component {
 public:
  int entries = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++entries; }
};

/// The player's car with a sensor that searches 1.5 m past both bumpers, three rates, and a wall behind it.
class ParkingSensorTest : public CarTest {
 protected:
  ParkingSensorTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({0, 1, -6});
    wall.Add<BoxCollider>(Vec3(8, 2, 0.5f));
  }

  SensorScript& AddSensor(KVD_CarControllerV3& car) {
    SceneObject& marks = car.Object().AddChild("Colliders");
    for (const auto& [name, z] : {std::pair{"FrontCapsule(Clone)", 2.0f}, {"BackCapsule(Clone)", -2.0f}}) {
      marks.AddChild(name, Vec3(0, 0.5f, z))
          .Add<CapsuleCollider>(0.3f, 1.6f, CapsuleCollider::Axis::X)
          .SetEnabled(false);
    }
    SceneObject& volume = car.Object().AddChild("Sensor", Vec3(0, 0.6f, 0));
    SensorScript& sensor = volume.Add<SensorScript>();
    sensor.reach = {1.2f, 0.5f, 3.5f};
    sensor.maxdistance = 1.5f;
    for (float rate : {0.3f, 0.6f, 1.0f}) {
      AudioSource& beep = volume.AddChild("Beep").Add<AudioSource>();
      beep.loop = true;
      sensor.levels.push_back({.AS = beep, .rate = rate});
    }
    volume.Add<SensorConnectorForKVD>().kvd = car;
    return sensor;
  }
};

TEST_F(ParkingSensorTest, ReversingTowardsAWallBeepsFasterAndTheSwitchSilencesIt) {
  KVD_CarControllerV3& car = AddCar();
  SensorScript& sensor = AddSensor(car);
  RunFrames(2);
  EXPECT_EQ(sensor.Playing(), -1) << "nothing near";
  // Held at a standstill, the brake engages reverse and then drives the car backwards.
  std::vector<int> heard;
  for (int i = 0; i < 600 && car.Object().Position().z > -3.2f; ++i) {
    Drive(car, 0, car.direction == -1 ? 0.3f : 1.0f, 0, 1 / 60.0f);
    if (sensor.Playing() >= 0 && (heard.empty() || heard.back() != sensor.Playing())) heard.push_back(sensor.Playing());
  }
  ASSERT_FALSE(heard.empty()) << "the rear mark came near the wall";
  EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend())) << "the beep only quickens";
  EXPECT_EQ(sensor.carCollider.Get(), sensor.BackCollider.Get()) << "reversing measures from the rear";

  Database::Instance().SetSensor(false);
  RunFrames();
  EXPECT_EQ(sensor.Playing(), -1);
}

TEST_F(ParkingSensorTest, ACarThatOthersDriveCarriesNoWorkingSensor) {
  KVD_CarControllerV3& car = AddCar();
  car.externalController = true;
  SensorScript& sensor = AddSensor(car);
  RunFrames(2);
  EXPECT_FALSE(sensor.Object().ActiveSelf());
}

TEST_F(ParkingSensorTest, TheSensorLeavesNoTraceThatTriggersCount) {
  // A zone that the car's body stays clear of but that the sensor's reach covers.
  SceneObject& zone = SceneObject::Create("Zone");
  zone.SetPosition({0, 0.6f, -3.2f});
  zone.Add<BoxCollider>(Vec3(4, 1, 0.4f)).SetTrigger(true);
  EntryCounter& counter = zone.Add<EntryCounter>();
  KVD_CarControllerV3& car = AddCar();
  SensorScript& sensor = AddSensor(car);
  RunFrames(10);
  EXPECT_EQ(counter.entries, 0) << "the sensor has no volume of its own";
  EXPECT_EQ(sensor.Playing(), -1) << "a zone is no obstacle";
}

}  // namespace
}  // namespace zt
