/*
 * Follows damage from a collision to the percentage on the readout, and counts how often each car
 * is used. CarDamagePercentage turns the car's totalDamage into a share of at most a hundred and
 * spreads each increase over the named parts. The readout tests write totalDamage directly and run
 * a frame to let it through; the collision test gets it from driving into a wall.
 */
#include "engine/physics/collider.h"
#include "game/vehicle/car_damage.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class CarDamageTest : public CarTest {
 protected:
  CarDamageTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
  }
};

TEST_F(CarDamageTest, DamageSpreadsOverThePartsAndReadsAtMostAHundred) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& readout = SceneObject::Create("Damage");
  readout.Add<Text>();
  CarDamagePercentage& damage = readout.Add<CarDamagePercentage>();
  damage.damageDetail = {{.name = "Engine"}, {.name = "Body"}, {.name = "Wheels"}};
  // Checks every part while adding up: health is 100 less the damage and never below 0, and damage
  // is never negative.
  const auto taken = [&] {
    float sum = 0;
    for (const DamageDetail& part : damage.damageDetail) {
      EXPECT_FLOAT_EQ(part.health, std::max(100 - part.damage, 0.0f)) << part.name;
      EXPECT_GE(part.damage, 0) << part.name;
      sum += part.damage;
    }
    return sum;
  };
  RunFrames();
  // Ten points of damage make one per cent, so 5000 further down would be 500% and is held at 100.
  car.totalDamage = 300;  // 30%
  RunFrames();
  EXPECT_EQ(readout.Get<Text>()->text, "30%");
  EXPECT_NEAR(taken(), 30, 1e-3f) << "the last part takes the rest";
  RunFrames();
  EXPECT_NEAR(taken(), 30, 1e-3f) << "no new damage, no change";
  car.totalDamage = 5000;
  RunFrames();
  EXPECT_FLOAT_EQ(damage.TotalDamage(), 100);
  EXPECT_NEAR(taken(), 100, 1e-3f);
  car.totalDamage = 9000;
  RunFrames();
  EXPECT_NEAR(taken(), 100, 1e-3f) << "beyond the maximum nothing spreads";
}

TEST_F(CarDamageTest, AHardHitDamagesTheCar) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& wall = SceneObject::Create("Wall");
  wall.SetPosition({0, 1, 25});
  wall.Add<BoxCollider>(Vec3(20, 2, 1));
  // Stops at the first damage, or after ten seconds without any, so the figure checked is that of
  // the first hit alone.
  for (int i = 0; i < 600 && car.totalDamage == 0; ++i) Drive(car, 1, 0, 0, 1 / 60.0f);
  EXPECT_GT(car.totalDamage, 10);
}

TEST_F(CarDamageTest, EachDriveCountsOneUseOfTheCar) {
  Database& db = Database::Instance();
  db.SetCurrentCar("m1");
  mostUsedCar::mostUsedCarCounterIncrement();
  EXPECT_EQ(db.MostUsedCar().at("m1"), 1);
  mostUsedCar::mostUsedCarCounterIncrement();
  EXPECT_EQ(db.MostUsedCar().at("m1"), 2);
  // A name that is no car must add no entry, so the map still holds only m1.
  db.SetCurrentCar("no such car");
  mostUsedCar::mostUsedCarCounterIncrement();
  EXPECT_EQ(db.MostUsedCar().size(), 1u);
}

}  // namespace
}  // namespace zt
