/*
 * Raises the enter and exit events on `OVFuel`, lets game time pass between them, and compares the
 * tank's level and the player's cash with the fixture's 105 of 200 units and 100 cash.
 */
#include "game/vehicle/fuel_station.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/ov_fuel.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class FuelStationTest : public EngineTest {
 protected:
  FuelStationTest() {
    tank = &SceneObject::Create("Fuel").Add<OVFuel>();
    station = &SceneObject::Create("Station").Add<FuelStation>();
    tank->time = 200;
    tank->currentTime = 105;
    Database::Instance().SetCash(100);
  }

  OVFuel* tank;
  FuelStation* station;
};

TEST_F(FuelStationTest, LeavingBeforeTheFirstStepKeepsTheFuel) {
  OVFuel::FuelState.Raise(OVFuelState::FuelStationEnter);
  RunSeconds(1);
  OVFuel::FuelState.Raise(OVFuelState::FuelStationExit);
  EXPECT_FLOAT_EQ(tank->currentTime, 105) << "a visit never lowers the level";
  EXPECT_EQ(Database::Instance().Cash(), 100);
}

TEST_F(FuelStationTest, EachStepAddsFuelForItsPrice) {
  OVFuel::FuelState.Raise(OVFuelState::FuelStationEnter);
  // After 3.2 s the visit has added 5 units for 10 cash, so 105 becomes 110 and 100 becomes 90.
  RunSeconds(3.2f);
  OVFuel::FuelState.Raise(OVFuelState::FuelStationExit);
  EXPECT_FLOAT_EQ(tank->currentTime, 110);
  EXPECT_EQ(Database::Instance().Cash(), 90);
}

TEST_F(FuelStationTest, AFullVisitFillsTheTank) {
  tank->time = 30;
  tank->currentTime = 15;
  OVFuel::FuelState.Raise(OVFuelState::FuelStationEnter);
  // Here 15 units cost 20 cash where 5 cost 10 above, so the price does not follow the amount of
  // fuel.
  RunSeconds(6.5f);
  EXPECT_FLOAT_EQ(tank->currentTime, 30);
  EXPECT_EQ(Database::Instance().Cash(), 80);
}

}  // namespace
}  // namespace zt
