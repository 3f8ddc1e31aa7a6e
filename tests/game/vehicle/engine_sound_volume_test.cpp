#include "game/vehicle/engine_sound_volume.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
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
