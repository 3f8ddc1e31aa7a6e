/*
 * Checks the lamps, lens flares, signal ticks, engine note and speedometers of catalogue cars. The
 * fixture sets a golf on a bare ground box and lets it settle. Most tests then write the
 * controller's switches and pedals directly, run frames, and read the result from the lamp, light,
 * flare and audio components. A written value shows only after frames have run, so a reading taken
 * straight after a write would still give the old state.
 */
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization_material.h"
#include "game/vehicle/cockpit_gauges.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_light.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CarLightsTest : public ContentTest {
 protected:
  CarLightsTest() {
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0. The car starts 0.05 above
    // it and gets 2.5 seconds to come to rest before a test begins.
    SceneObject::Create("Ground").Add<BoxCollider>(Vec3(200, 1, 200), Vec3(0, -0.5f, 0));
    car =
        &Resources::Load<Template>("Cars/golf")->Instantiate(Vec3(0, 0.05f, 0), Quat{}).Require<KVD_CarControllerV3>();
    car->SetEnabled(true);
    RunSeconds(2.5f);
  }

  // The name must be that of an object under the car's Lights that carries a KVD_Light, as the
  // found object is used directly.
  float Shine(const char* lamp) {
    return car->Object().Find(std::string("Lights/") + lamp)->Require<KVD_Light>().Intensity();
  }

  // Set by the constructor and so valid in each test; the car belongs to the scene and is not
  // deleted here.
  KVD_CarControllerV3* car;
};

TEST_F(CarLightsTest, LampsFollowTheSwitchesAndThePedals) {
  EXPECT_LT(Shine("HeadLightL"), 0.01f);
  car->lowBeamHeadLightsOn = true;
  RunSeconds(0.5f);
  EXPECT_GT(Shine("HeadLightL"), 0.5f);
  EXPECT_GT(Shine("BrakeLightR"), 0.1f) << "tail lamps glow dimly with the low beam";
  car->brakeInput = 1;
  car->gasInput = 0;
  RunSeconds(0.3f);
  EXPECT_GT(Shine("BrakeLightR"), 0.9f);
}

// The stored lamp reach is how far the main beam lights, and the dipped beam 45 % of that; with none stored the beams
// reach 100 and 45 metres. A lit car takes a new reach at once, and a car that comes later reads it.
TEST_F(CarLightsTest, TheBeamsReachAsFarAsTheStoredLampReach) {
  // Sets both switches together so that just one beam is lit, whatever was on before. The car is a
  // parameter because the last check asks a second one.
  const auto reach = [this](KVD_CarControllerV3& driven, bool high) {
    driven.lowBeamHeadLightsOn = !high;
    driven.highBeamHeadLightsOn = high;
    RunFrames();
    return driven.Object().Find("Lights/ReaLight")->Require<Light>().range;
  };
  EXPECT_EQ(reach(*car, true), 100);
  EXPECT_EQ(reach(*car, false), 45);
  LightSettings& settings = SceneObject::Create("CarTools").Add<LightSettings>();
  // The fraction is dropped before the beams are worked out: 150.6 is stored as 150, and the
  // dipped beam is 45 % of that, 67.5 and not 67.77.
  settings.SetDistance(150.6f);
  EXPECT_EQ(reach(*car, true), 150);
  EXPECT_FLOAT_EQ(reach(*car, false), 67.5f);
  // This car did not exist when the reach was set, so its 150 can only come from the stored value.
  // It stands 10 to the side, clear of the first.
  KVD_CarControllerV3& later =
      Resources::Load<Template>("Cars/m1")->Instantiate(Vec3(10, 0.05f, 0), Quat{}).Require<KVD_CarControllerV3>();
  RunFrames();
  EXPECT_EQ(reach(later, true), 150);
}

TEST_F(CarLightsTest, ALeftSignalBlinksOnlyTheLeftLampsOncePerSecond) {
  car->indicatorsOn = KVD_CarControllerV3::IndicatorsOn::Left;
  float leftMost = 0, leftLeast = 1, rightMost = 0;
  // 120 frames are two seconds, at least one whole blink, so the loop meets the lamps both lit and
  // dark wherever in the blink it starts. The highest value is taken from the front lamp and the
  // lowest from the rear one, so both left lamps have to work.
  for (int i = 0; i < 120; ++i) {
    RunFrames();
    leftMost = std::max(leftMost, Shine("IndicatorFL"));
    leftLeast = std::min(leftLeast, Shine("IndicatorRL"));
    rightMost = std::max(rightMost, Shine("IndicatorFR"));
  }
  EXPECT_GT(leftMost, 0.9f);
  EXPECT_LT(leftLeast, 0.1f) << "it blinks";
  EXPECT_LT(rightMost, 0.01f);
}

TEST(LensFlareFacing, FadesWithTheAngleAndTheDistance) {
  SceneObject& lamp = SceneObject::Create("Lamp");
  struct Case {
    Vec3 eye;
    // -1 is not a brightness here but marks the case in which no value is expected.
    float facing;
  };
  // Straight ahead 4 m away is full; 50 degrees off at 4 m is 0.445; twice as far, half as bright; behind, nothing.
  const Case cases[] = {{{0, 0, 4}, -1},
                        {{4 * std::sin(50 * kDegToRad), 0, 4 * std::cos(50 * kDegToRad)}, 0.445f},
                        {{8 * std::sin(50 * kDegToRad), 0, 8 * std::cos(50 * kDegToRad)}, 0.2225f},
                        {{0.01f, 0, -4}, -0.996f}};
  for (const Case& c : cases) {
    std::optional<float> facing = LensFlare::Facing(lamp, c.eye);
    if (c.facing == -1) {
      EXPECT_FALSE(facing) << "exactly on the axis the last value stays";
    } else {
      ASSERT_TRUE(facing);
      EXPECT_NEAR(*facing, c.facing, 2e-3f);
    }
  }
}

TEST_F(CarLightsTest, HeadLampsGlareAtAnEyeInFrontAndNotAtOneBehind) {
  SceneObject& eye = SceneObject::Create("Eye");
  // The car stands near the origin facing along +z, so z = 12 is in front of it and z = -12
  // behind.
  eye.SetPosition({1, 1, 12});
  Camera& camera = eye.Add<Camera>();
  // The fixture makes no camera, so this one is tagged as the main one for the flares to face.
  eye.SetTag("MainCamera");
  (void)camera;
  LensFlare& glare = car->Object().Find("Lights/HeadLightL")->Require<LensFlare>();
  LensFlare& tail = car->Object().Find("Lights/BrakeLightL")->Require<LensFlare>();
  RunFrames(2);
  // Zero or less counts as no glare, because the facing value turns negative behind a lamp.
  EXPECT_LE(glare.brightness, 0) << "no glare from a dark lamp";
  car->lowBeamHeadLightsOn = true;
  RunSeconds(0.5f);
  EXPECT_GT(glare.brightness, 0.05f);
  EXPECT_LE(tail.brightness, 0.0f) << "a tail lamp looks away from an eye in front";
  eye.SetPosition({1, 1, -12});
  RunFrames(2);
  EXPECT_LE(glare.brightness, 0);
  EXPECT_GT(tail.brightness, 0) << "the tail lamps glare at the car behind";
}

TEST_F(CarLightsTest, LampsStopLightingTrafficAndBuildingsAndOneDaytimeLampShapeShows) {
  // Holds the bits of both layers, so an AND that gives 0 proves that the lamp lights neither of
  // them.
  const LayerMask skipped = MaskOf(layer::kTrafficCars, layer::kBuildings);
  for (const char* name : {"Lights/ReaLight", "Lights/BrakeLightL", "Exhaust/Flame/FlameLight"}) {
    Ref<SceneObject> lamp = car->Object().Find(name);
    ASSERT_TRUE(lamp) << name;
    EXPECT_EQ(lamp->Require<Light>().cullingMask & skipped, 0u) << name;
    EXPECT_NE(lamp->Require<Light>().cullingMask & MaskOf(layer::kRoad), 0u) << name << " still lights the road";
  }
  SceneObject& leds = *car->Object().Find("Lights/LED");
  int shown = 0;
  // Counts by each shape's own switch, so the result does not depend on whether a parent is shown.
  for (int i = 0; i < 3; ++i) shown += leds.Child(i).ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(CarLightsTest, TailLampsShineAndGlareInTheChosenRearLightColour) {
  Ref<CarCustomizationMaterial> paint = car->Object().Get<CarCustomizationMaterial>();
  ASSERT_TRUE(paint);
  SceneObject& tail = *car->Object().Find("Lights/BrakeLightR");
  // Choice 1 has to give the blue below, in the light and in the flare alike.
  paint->upcurRearColor = 1;
  car->brakeInput = 1;
  car->gasInput = 0;
  RunSeconds(0.3f);
  const Color blue{0, 0.3f, 0.7f, 1};
  EXPECT_EQ(tail.Require<Light>().color, blue);
  EXPECT_EQ(tail.Require<LensFlare>().color, blue);
}

// The signal switches tell the lamps they were lit; from then on every blink ticks once, until the signal is off.
TEST_F(CarLightsTest, ASwitchedSignalTicksOnceEachBlink) {
  car->indicatorsOn = KVD_CarControllerV3::IndicatorsOn::Left;
  // Writing indicatorsOn goes round the switches, so the call they would make to each indicator
  // lamp is made here by hand.
  for (const Ref<KVD_Light>& lamp : car->Object().GetAllInChildren<KVD_Light>()) {
    if (lamp->lightType == KVD_Light::LightType::Indicator) lamp->KVD_Indicator();
  }
  Ref<SceneObject> tick = car->Object().Find("All Audio Sources/Indicator Sound AudioSource");
  ASSERT_TRUE(tick);
  AudioSource& source = tick->Require<AudioSource>();
  // Counts the frames in which the sound plays after one in which it did not: off, on, on, off, on
  // gives 2. The sound must fall silent between blinks, or two ticks would count as one.
  const auto ticks = [&](float seconds) {
    int count = 0;
    bool was = source.IsPlaying();
    for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
      RunFrames();
      if (source.IsPlaying() && !was) ++count;
      was = source.IsPlaying();
    }
    return count;
  };
  // 3.02 seconds round to 181 frames, one more than three full seconds, so a third tick that falls
  // right on the edge is still counted.
  EXPECT_EQ(ticks(3.02f), 3);
  car->indicatorsOn = KVD_CarControllerV3::IndicatorsOn::Off;
  EXPECT_EQ(ticks(2), 0);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(CarLightsTest, TheEngineNoteRisesWithTheRevsAndFollowsTheThrottle) {
  AudioSource& note = car->Object()
                          .Find("Engine Sound/Exterior/All Audio Sources/Engine Sound High AudioSource")
                          ->Require<AudioSource>();
  ASSERT_TRUE(note.Clip());
  // Copied now, because note refers to the live source and its pitch changes as the engine revs
  // up.
  const float idlePitch = note.pitch;
  EXPECT_LT(note.Volume(), 0.05f) << "quiet off the throttle";
  for (int i = 0; i < 120; ++i) {
    // Set again before each of the 120 frames, so that the throttle stays down whatever the
    // controller writes to it in between.
    car->gasInput = 1;
    RunFrames();
  }
  EXPECT_GT(note.pitch, idlePitch + 0.2f);
  EXPECT_GT(note.Volume(), 0.5f);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

class CarModelDialsTest : public ContentTest {};

// The classic cars carry a second, large speedometer in the middle of the dashboard, bound to their own controller;
// the others only the binnacle's.
TEST_F(CarModelDialsTest, OnlyClassicCarsCarryTheCentreSpeedometer) {
  const struct {
    const char* id;
    bool centre;
  } cases[] = {{"old car 1", true}, {"voiture", true}, {"golf", false}, {"m1", false}};
  for (const auto& c : cases) {
    SceneObject& car = Resources::Load<Template>(std::string("Cars/") + c.id)->Instantiate(Vec3(0, 0.05f, 0), Quat{});
    RunFrames();
    // Looks through switched-off parts too, so an empty result means that the car has no such dial
    // at all.
    const Ref<KVD_SpeedOMeterDial> dial = car.GetInChildren<KVD_SpeedOMeterDial>(Inactive::Include);
    EXPECT_EQ(static_cast<bool>(dial), c.centre) << c.id;
    if (dial) {
      EXPECT_EQ(dial->carController.Get(), car.Get<KVD_CarControllerV3>().Get()) << c.id;
    }
    // The next car appears in the same place, so this one must go, with a frame to leave the
    // scene.
    car.Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace zt
