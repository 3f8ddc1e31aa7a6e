#include "game/vehicle/engine_sound_volume.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/levels/level_loader.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class EngineSoundVolumeTest : public CarTest {
 protected:
  EngineSoundVolumeTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
  }

  static float EngineLoud(KVD_CarControllerV3& car) {
    Ref<SceneObject> source =
        car.Object().Find("Engine Sound/Exterior/All Audio Sources/Engine Sound High AudioSource");
    return source ? source->Get<AudioSource>()->Volume() : -1;
  }
};

// The options' slider sets the engine's note of the car being driven, keeps the choice, and the next car takes it.
TEST_F(EngineSoundVolumeTest, TheSliderScalesTheEngineNoteAndIsKept) {
  KVD_CarControllerV3& car = AddCar();
  Drive(car, 1, 0, 0, 0.5f);
  const float full = EngineLoud(car);
  ASSERT_GT(full, 0.5f) << "full throttle at full volume";

  SceneObject& options = SceneObject::Create("Options");
  LevelLoader& loader = options.Add<LevelLoader>();
  loader.engineSound = options.AddChild("Engine").Add<Slider>();
  loader.currentEngineSoundVolume = options.AddChild("Percent").Add<Text>();
  RunFrames();
  loader.engineSound->SetValue(0.25f);
  loader.ChangeEngineVolume();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(EngineSoundVolume::kPreference, 1), 0.25f);
  EXPECT_EQ(loader.currentEngineSoundVolume->text, "25");
  Drive(car, 1, 0, 0, 0.5f);
  EXPECT_NEAR(EngineLoud(car), full * 0.25f, 1e-3f);

  KVD_CarControllerV3& next = AddCar("golf", {10, 0.05f, 0});
  EXPECT_FLOAT_EQ(next.Get<EngineSoundVolume>()->masterVolume, 0.25f) << "a car spawned later keeps the choice";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// With three bands the low loop carries the note near idle and the high loop near the top of the revs, each on or
// off the throttle; the medium band lies between them.
TEST_F(EngineSoundVolumeTest, TheEngineBandsShareTheRevRange) {
  KVD_CarControllerV3* made = nullptr;
  SceneObject::Create("m1", [&](SceneObject& root) {
    root.SetPose({0, 0.05f, 0}, Quat{});
    made = &cars::BuildCarRig(root, cars::CarSpecOf("m1"));
    made->audioType = KVD_CarControllerV3::AudioType::ThreeSource;
  });
  KVD_CarControllerV3& car = *made;
  car.SetEnabled(true);
  RunSeconds(2.5f);
  const auto loud = [&](const char* band) {
    Ref<SceneObject> source =
        car.Object().Find(std::string("Engine Sound/Exterior/All Audio Sources/Engine Sound ") + band + " AudioSource");
    return source ? source->Get<AudioSource>()->Volume() : -1;
  };
  Drive(car, 0, 0, 0, 0.5f);
  ASSERT_LT(car.engineRPM, car.maxEngineRPM / 2);
  EXPECT_GT(loud("Low Off"), 0.1f) << "idling";
  EXPECT_GT(loud("Low Off"), loud("High Off"));
  EXPECT_FLOAT_EQ(loud("Low"), 0) << "off the throttle";
  car.NGear = true;  // revs freely in neutral
  for (int i = 0; i < 300 && car.engineRPM < car.maxEngineRPM * 0.9f; ++i) Drive(car, 1, 0, 0, 0.02f);
  ASSERT_GT(car.engineRPM, car.maxEngineRPM * 0.75f);
  EXPECT_GT(loud("High"), loud("Low")) << "near the top";
  EXPECT_GT(loud("Medium"), 0);
  EXPECT_FLOAT_EQ(loud("High Off"), 0) << "on the throttle";
}

}  // namespace
}  // namespace zt
