/*
 * Checks the cockpit's needles, lamps, indicator arrows and g readout, and the quest step for top
 * speed, against the state of the car. Most tests switch the controller off after AddCar and write
 * heat, speed, beams or indicators by hand, so that each expected angle follows from simple
 * arithmetic. The g test keeps the controller on, because it needs a car that really accelerates
 * and brakes.
 */
#include "game/vehicle/cockpit_gauges.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

using CockpitGaugesTest = CarTest;

TEST_F(CockpitGaugesTest, TheHeatNeedleTurnsFromItsRestAndTheLampGlowsWithEitherBeam) {
  AddGround();
  KVD_CarControllerV3& car = AddCar();
  car.SetEnabled(false);  // the test sets the heat and the beams
  SceneObject* needle = nullptr;
  Light* lamp = nullptr;
  car.Object().AddChild("Cluster", [&](SceneObject& cluster) {
    needle = &cluster.AddChild("Needle", Vec3(0), Euler(0, 0, 90));
    lamp = &cluster.AddChild("Lamp").Add<Light>(LightKind::Point, colors::kWhite, 0);
    KVD_DashboardObjects& dials = cluster.Add<KVD_DashboardObjects>();
    dials.engineHeatDial = *needle;
    dials.engineHeatDialMultiplier = 1.5f;
    dials.dashboardLights = {Ref<Light>(lamp)};
    dials.lightIntensity = 0.6f;
  });
  RunFrames();
  struct Case {
    float heat;
    bool low, high;
    float needleZ;
    bool lit;
  };
  // The needle turns down from its rest of 90 by 1.5 degrees per unit of heat: 60 gives 90 - 90 =
  // 0, and 100 gives 90 - 150 = -60, read back as 300. The rows with light use one beam each, so
  // either is enough.
  const Case cases[] = {{0, false, false, 90, false}, {60, true, false, 0, true}, {100, false, true, 300, true}};
  for (const Case& c : cases) {
    car.engineHeat = c.heat;
    car.lowBeamHeadLightsOn = c.low;
    car.highBeamHeadLightsOn = c.high;
    RunFrames();
    EXPECT_NEAR(needle->LocalEulerAngles().z, c.needleZ, 0.5f) << c.heat;
    EXPECT_EQ(lamp->Enabled(), c.lit) << c.heat;
    EXPECT_FLOAT_EQ(lamp->intensity, c.lit ? 0.6f : 0.0f) << c.heat;
  }
}

TEST_F(CockpitGaugesTest, TheReadoutShowsThePullOfAcceleratingAndBrakingInG) {
  AddGround();
  KVD_CarControllerV3& car = AddCar();
  SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>().activePlayerVehicle = car;
  SceneObject& label = SceneObject::Create("GForce");
  Text& text = label.Add<Text>();
  LongitudinalGForce& readout = label.Add<LongitudinalGForce>();
  // Gets the car past its start, so that the second measured below is one of steady pulling.
  Drive(car, 1, 0, 0, 1.5f);
  const float before = car.speed;
  Drive(car, 1, 0, 0, 1);
  // The speed gained in one second, from km/h to m/s and then to g: a gain of 35.3 km/h would be
  // about 1 g.
  const float pull = (car.speed - before) / 3.6f / 9.81f;
  // The tolerance below is half of the pull, so the comparison means something only if the car
  // clearly accelerates.
  ASSERT_GT(pull, 0.1f);
  // The readout is the value of the moment and the pull is the mean of a second, hence the wide
  // margin.
  EXPECT_NEAR(readout.TotalGForce(), pull, pull * 0.5f);
  EXPECT_EQ(text.text, fmt::format("{:.2f} g", readout.TotalGForce()));

  Drive(car, 0, 1, 0, 0.6f);
  EXPECT_LT(readout.TotalGForce(), -0.3f) << "braking pulls the other way";
}

TEST_F(CockpitGaugesTest, TheTopSpeedQuestStepIsReportedOnceHoweverLongTheCarStaysAbove400) {
  AddGround();
  KVD_CarControllerV3& car = AddCar();
  car.SetEnabled(false);  // the test sets the speed
  SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>().activePlayerVehicle = car;
  SceneObject::Create("Canvas").Add<KVD_DashboardInputs>();
  int steps = 0;
  // Adds one only when the id matches, so other quest events do not disturb the count.
  DQManager::DaiyQuestSubEvent.Add(this, [&](const std::string& id, int) { steps += id == "DQSub_ID37"; });
  // Rises past 400, drops to 380 and rises again. The count must still be 1, so falling below the
  // mark does not arm the step a second time.
  for (float speed : {399.0f, 400.0f, 420.0f, 380.0f, 410.0f}) {
    car.speed = speed;
    RunFrames();
  }
  EXPECT_EQ(steps, 1);
}

// A speed needle of a car model turns from where it was built by its multiplier per km/h, and rests with miles chosen.
TEST_F(CockpitGaugesTest, TheSpeedDialTurnsWithTheSpeedInKilometresOnly) {
  AddGround();
  KVD_CarControllerV3& car = AddCar();
  car.SetEnabled(false);  // the test sets the speed
  SceneObject* needle = nullptr;
  car.Object().AddChild("Dial", [&](SceneObject& dial) {
    needle = &dial.AddChild("Needle", Vec3(0), Euler(0, 0, 125));
    needle->Add<KVD_SpeedOMeterDial>().multiplier = 2;
  });
  RunFrames();
  // The needle turns back 2 degrees per km/h from 125: 50 gives 25, and 100 gives -75, read as
  // 285. The order matters, because the row in miles expects the 25 that the row before it left
  // behind.
  const struct {
    KVD_Settings::Units units;
    float speed;
    float needleZ;
  } cases[] = {{KVD_Settings::Units::KMH, 0, 125},
               {KVD_Settings::Units::KMH, 50, 25},
               {KVD_Settings::Units::MPH, 100, 25},
               {KVD_Settings::Units::KMH, 100, 285}};
  for (const auto& c : cases) {
    KVD_Settings::Instance()->units = c.units;
    car.speed = c.speed;
    RunFrames();
    EXPECT_NEAR(needle->LocalEulerAngles().z, c.needleZ, 0.5f) << c.speed;
  }
  KVD_Settings::Instance()->units = KVD_Settings::Units::KMH;
}

// The cockpit's arrows follow the car's indicators, lit for the first half of each second and dark for the second;
// in American park they stay as they were.
TEST_F(CockpitGaugesTest, TheIndicatorArrowsBlinkWithTheCarsIndicators) {
  AddGround();
  KVD_CarControllerV3& car = AddCar();
  car.SetEnabled(false);  // the test sets the indicators
  Signal* signal = nullptr;
  car.Object().AddChild("Arrows", [&](SceneObject& arrows) {
    signal = &arrows.Add<Signal>();
    signal->sag = arrows.AddChild("Right");
    signal->sol = arrows.AddChild("Left");
  });
  RunFrames();
  using I = KVD_CarControllerV3::IndicatorsOn;
  // The order matters here too. American first follows a row with both arrows lit and must keep
  // them lit, though Off would clear them; later it follows Off and must keep them dark, even
  // though 0.2 lies in the lit half.
  const struct {
    I state;
    float at;  ///< Seconds into the blink.
    bool right, left;
  } cases[] = {{I::Right, 0.2f, true, false},    {I::Right, 0.7f, false, false},  {I::Left, 0.2f, false, true},
               {I::All, 1.2f, true, true},       {I::American, 1.2f, true, true}, {I::Off, 0.2f, false, false},
               {I::American, 0.2f, false, false}};
  for (const auto& c : cases) {
    car.indicatorsOn = c.state;
    // The signal's clock counts two per second, so 0.7 s is set as 1.4. The chosen moments lie
    // well away from the half-second edges, so the frame run next does not tip them over.
    signal->time = 2 * c.at;
    RunFrames();
    EXPECT_EQ(signal->sag->ActiveSelf(), c.right) << static_cast<int>(c.state) << " at " << c.at;
    EXPECT_EQ(signal->sol->ActiveSelf(), c.left) << static_cast<int>(c.state) << " at " << c.at;
  }
}

}  // namespace
}  // namespace zt
