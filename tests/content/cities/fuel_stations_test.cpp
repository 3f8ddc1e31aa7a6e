/*
 * Plays through running out of fuel in the big city: the tank drains while the car drives, the
 * empty tank takes the controls away and opens a panel, and the tests press the panel's offers and
 * check money, position and controls afterwards. The fixture loads the city first, because the
 * car's start is worked out from the first pump's spawn position, and then adds the car as a
 * second scene. Cash and gold live in the shared database, so a test sets what it needs before it
 * presses an offer.
 */
#include <gtest/gtest.h>

#include "content/cars/player_car.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/vehicle/fuel_panels.h"
#include "game/vehicle/fuel_station.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/ov_fuel.h"
#include "game/vehicle/trailer_connect.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The player's car on the big city's roads with its driving screen, the tank started as the online city starts it.
class FuelStations : public ContentTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests use these refs without
  // checking them again.
  void SetUp() override {
    // DriveUntilEmpty counts 0.02 s for each frame, so the two values must change together.
    frameSeconds = 0.02;
    OrvanePrefs::SetString("currentMode", "mapOnly");
    Scenes::Load("BigCityMeshCombine");
    RunFrames(1);
    station = FindComponent<FuelStation>();
    ASSERT_TRUE(station);
    ASSERT_FALSE(station->fuelTrigger.empty());
    first = station->fuelTrigger.front();
    // Beside the first station, on its forecourt, 20 m behind the pumps.
    const Vec3 start = first->spawnPosition->Position() + Vec3(0, 0.4f, -20);
    // The guard keeps a later test in the same process from registering the name twice. The scene
    // then keeps the start captured the first time, which fits as long as the first pump stays
    // where it is.
    if (!Scenes::Exists("FuelDrive"))
      Scenes::Register("FuelDrive", [start](Scene& scene) { AddPlayerCar(scene, {start, {}}, "m1"); });
    // Additive, so that the city and the station found above stay loaded under the car.
    Scenes::Load("FuelDrive", LoadMode::Additive);
    RunFrames(3);
    car = KVD_SceneManager::Instance()->activePlayerVehicle;
    ASSERT_TRUE(car);
    tank = OVFuel::Instance();
    ASSERT_TRUE(tank);
    ui = FindComponent<OVFillFuelUI>(Inactive::Include);
    ASSERT_TRUE(ui);
    // The short tank must be set before SpawnCar is raised, as that event starts the tank.
    tank->time = 3;
    OVFuel::FuelState.Raise(OVFuelState::SpawnCar);
  }

  /// Drives with the pedal down, straight on, until the tank stops the car or `seconds` pass.
  void DriveUntilEmpty(float seconds) {
    Input::FeedKey(Key::W, true);
    // Losing control is the sign of an empty tank. When the time runs out first, the loop just
    // ends without a failure, so callers check canControl themselves.
    for (float t = 0; t < seconds && car->canControl; t += 0.02f) RunFrames(1);
    Input::FeedKey(Key::W, false);
    // Lets the car roll to a stop, which the speed check after the first drive relies on.
    RunSeconds(1);
  }

  // Finds the offer's row by name under the panel and clicks its button directly, without pointer
  // input. A missing row records a failure but leaves only this helper; the test itself goes on.
  void Press(std::string_view offer) {
    Ref<SceneObject> row = ui->panel->FindDescendant(offer);
    ASSERT_TRUE(row);
    row->GetInChildren<Button>()->Click();
  }

  Ref<FuelStation> station;
  Ref<OVFuelStationTrigger> first;
  Ref<KVD_CarControllerV3> car;
  Ref<OVFuel> tank;
  Ref<OVFillFuelUI> ui;
};

TEST_F(FuelStations, AnEmptyTankIsTowedToTheNearestPumpAndRefilledThere) {
  EXPECT_EQ(station->fuelTrigger.size(), 6u) << "three pumps at each of the city's two stations";
  Ref<SceneObject> gauge = FindObject("FuelGauge");
  ASSERT_TRUE(gauge);
  EXPECT_TRUE(gauge->ActiveInHierarchy()) << "the gauge shows once a tank runs";

  DriveUntilEmpty(30);
  EXPECT_FALSE(car->canControl) << "an empty tank stops the car";
  EXPECT_TRUE(ui->panel->ActiveInHierarchy());
  EXPECT_LT(car->speed, 1);

  Database::Instance().SetCash(12000);
  // Taken before the tow moves the car, since the nearest pump is judged from where it stopped.
  const Vec3 stopped = car->Object().Position();
  Press("Tow");
  // The tow costs 10000: 12000 - 10000 = 2000.
  EXPECT_EQ(Database::Instance().Cash(), 2000);
  EXPECT_FALSE(ui->panel->ActiveInHierarchy());
  Ref<OVFuelStationTrigger> nearest;
  for (const Ref<OVFuelStationTrigger>& spot : station->fuelTrigger) {
    if (!nearest ||
        Distance(spot->spawnPosition->Position(), stopped) < Distance(nearest->spawnPosition->Position(), stopped))
      nearest = spot;
  }
  EXPECT_LT(Distance(car->Object().Position(), nearest->spawnPosition->Position()), 0.8f);

  // One step of ten seconds fills the three-second tank; the visit costs one step.
  RunSeconds(4);
  EXPECT_FLOAT_EQ(tank->currentTime, tank->time);
  EXPECT_TRUE(car->canControl) << "the refilled car gets its controls back";
  // One step of filling costs 10: 2000 - 10 = 1990, the same 10 that the cash panel shows.
  EXPECT_EQ(Database::Instance().Cash(), 1990);
  EXPECT_TRUE(ui->cashPanel->ActiveInHierarchy());
  EXPECT_EQ(ui->cashText->text, "- 10");
  EXPECT_FALSE(tank->isActive) << "a full tank waits until the car leaves the pump";

  Input::FeedKey(Key::W, true);
  RunSeconds(3);
  EXPECT_GT(car->speed, 10);
  EXPECT_TRUE(tank->isActive) << "leaving the pump starts the drain again";
  EXPECT_FALSE(ui->cashPanel->ActiveInHierarchy());
}

TEST_F(FuelStations, WithEveryPumpTakenTheTowCostsNothingAndGoldRefillsWhereTheCarStands) {
  DriveUntilEmpty(30);
  ASSERT_FALSE(car->canControl);
  // Every spot holds a car.
  for (const Ref<OVFuelStationTrigger>& spot : station->fuelTrigger) spot->collideObjects.push_back({});
  // Enough for the tow's 10000, so an unchanged sum shows that the missing spot stopped the tow
  // and not its price.
  Database::Instance().SetCash(12000);
  Database::Instance().SetGold(60);
  Press("Tow");
  EXPECT_EQ(Database::Instance().Cash(), 12000);
  EXPECT_TRUE(ui->panel->ActiveInHierarchy()) << "the panel stays for another way out";
  EXPECT_TRUE(ui->noFreeSpotPanel->ActiveInHierarchy());

  const Vec3 stopped = car->Object().Position();
  Press("Fill");
  // A refill costs 50 gold: 60 - 50 = 10.
  EXPECT_EQ(Database::Instance().Gold(), 10);
  EXPECT_FLOAT_EQ(tank->currentTime, tank->time);
  EXPECT_TRUE(car->canControl) << "the full tank drives on from where it stood";
  EXPECT_LT(Distance(car->Object().Position(), stopped), 0.5f);
  EXPECT_FALSE(ui->panel->ActiveInHierarchy());
}

TEST_F(FuelStations, ATowedTrailerComesAlongToThePumpStillCoupledBehindTheCar) {
  TrailerConnect& hitch = car->Object().Require<TrailerConnect>();
  hitch.ConnectTruckTrailder(0);
  RunSeconds(5);
  ASSERT_TRUE(hitch.trailerObject);
  KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
  ASSERT_TRUE(trailer.attached);
  // Far from the pumps, as a car that ran dry on a delivery.
  car->Object().SetPosition(car->Object().Position() + Vec3(0, 0, -150));
  // The same offset as the car's, so the two keep their relative position and the coupling is not
  // stretched.
  trailer.Object().SetPosition(trailer.Object().Position() + Vec3(0, 0, -150));
  RunSeconds(1);
  DriveUntilEmpty(30);
  ASSERT_FALSE(car->canControl);
  Database::Instance().SetGold(60);
  // The pumps are free here, so the gold offer takes the car and its trailer to a pump instead of
  // filling the tank on the spot as in the test above.
  Press("Fill");
  RunSeconds(2);
  // Measured in the car's own frame, so the check holds whichever way the car faces at the pump: x
  // is the sideways offset and a negative z lies behind. The z range allowed is -10.1 to -7.1.
  const Vec3 behind = car->Object().InverseTransformPoint(trailer.Object().Position());
  EXPECT_TRUE(trailer.attached);
  EXPECT_LT(std::abs(behind.x), 1.0f) << "the trailer stands behind the car";
  EXPECT_NEAR(behind.z, -8.6f, 1.5f);
  EXPECT_LT(Length(trailer.rigid->Velocity()), 1.0f) << "the trailer is not flung away";
  EXPECT_LT(Length(car->Rigid->Velocity()), 1.0f);
  EXPECT_LT(Distance(car->Object().Position(), station->spawnCar->Position()), 1.0f) << "the car stands at its pump";
}

TEST_F(FuelStations, TooLittleMoneyChangesNothing) {
  DriveUntilEmpty(30);
  // Both sums fall short, 500 of the tow's 10000 and 10 of the refill's 50 gold, so both offers
  // must be refused.
  Database::Instance().SetCash(500);
  Database::Instance().SetGold(10);
  Press("Tow");
  Press("Fill");
  EXPECT_EQ(Database::Instance().Cash(), 500);
  EXPECT_EQ(Database::Instance().Gold(), 10);
  EXPECT_TRUE(ui->notEnoughMoneyPanel->ActiveInHierarchy());
  EXPECT_FALSE(car->canControl);
  EXPECT_FLOAT_EQ(tank->currentTime, 0);
}

/// For looking at: run with --gtest_also_run_disabled_tests; the pictures go to ZENTARO_SHOTS or /tmp.
class FuelPictures : public FuelStations {
 protected:
  // As a member it is built with the fixture, before SetUp loads the scenes.
  Window window{{.title = "shots", .width = 1280, .height = 720, .offscreen = true}};
  void Shoot(const std::string& name) {
    const char* folder = std::getenv("ZENTARO_SHOTS");
    window.Capture().SavePng(std::string(folder ? folder : "/tmp") + "/" + name + ".png");
  }
};

TEST_F(FuelPictures, DISABLED_TheGaugeThePanelAndThePumps) {
  // SetUp has already started a three-second tank. Raising the event again starts one that
  // outlasts the four seconds of driving, so the gauge is pictured before it is empty.
  tank->time = 12;
  OVFuel::FuelState.Raise(OVFuelState::SpawnCar);
  Input::FeedKey(Key::W, true);
  RunSeconds(4);
  Input::FeedKey(Key::W, false);
  RunSeconds(1);
  Shoot("fuel_gauge");
  // Nearly empty, so the tank runs dry within the next two seconds and the panel opens for its
  // picture.
  tank->currentTime = 0.2f;
  Input::FeedKey(Key::S, true);
  RunSeconds(2);
  Input::FeedKey(Key::S, false);
  RunSeconds(1);
  Shoot("fuel_panel");
  Database::Instance().SetCash(20000);
  Press("Tow");
  RunSeconds(3.5f);
  Shoot("fuel_pump");
}

}  // namespace
}  // namespace zt
