/*
 * Checks two scene helpers: a kit that silences sounds and loads a scene by name, and a list of
 * car and driver pairs that are switched on and off one after another. Both are called directly on
 * objects built in the test, and frames are run only where the scene load needs them.
 */
#include "game/core/application_kit.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/max_player_tester.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using ApplicationKitTest = EngineTest;

TEST_F(ApplicationKitTest, WithoutALoaderTheSceneLoadsDirectlyAndSoundsStopOrPause) {
  Scenes::Register("Garage", [](Scene& s) { s.Add("Car"); });
  std::vector<Ref<AudioSource>> sources;
  // The two sound names differ in the case of their first letter, and both must fall silent.
  for (const char* name : {"soundClick", "Music", "SoundBig"}) {
    SceneObject::Create(name, [&](SceneObject& o) {
      AudioSource& source = o.Add<AudioSource>();
      source.SetClip(MakeAsset<AudioClip>("hum", 1.0f, [](std::span<float>) {}));
      source.loop = true;
      sources.push_back(source);
    });
    sources.back()->Play();
  }
  ApplicationKit& kit = SceneObject::Create("Kit").Add<ApplicationKit>();
  kit.LoadScene("Garage");
  EXPECT_FALSE(sources[0]->IsPlaying());
  EXPECT_FALSE(sources[1]->IsPlaying());
  // UnPause resumes only a paused source, so playing again tells a pause from a stop.
  sources[1]->UnPause();
  EXPECT_TRUE(sources[1]->IsPlaying()) << "paused, not stopped";
  EXPECT_FALSE(sources[2]->IsPlaying());
  RunFrames(2);
  EXPECT_EQ(Scenes::Active().Name(), "Garage");
}

TEST_F(ApplicationKitTest, PreparedPairsSwitchOnAndOffInOrder) {
  MaxPlayerTestCarReference* pairs = nullptr;
  SceneObject::Create("Pairs", [&](SceneObject& o) {
    pairs = &o.Add<MaxPlayerTestCarReference>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& car = o.AddChild(fmt::format("Car{}", i));
      SceneObject& driver = o.AddChild(fmt::format("Driver{}", i));
      car.SetActive(i == 0);
      driver.SetActive(i == 0);
      pairs->reference.push_back({car, driver});
    }
  });
  pairs->AddCar();
  EXPECT_TRUE(pairs->reference[1].car->ActiveSelf());
  EXPECT_EQ(pairs->GetActivePlayer(), 2);
  // Removal starts from the front: the first pair goes off and the second stays on, which leaves a
  // count of 1.
  pairs->RemoveCar();
  EXPECT_FALSE(pairs->reference[0].car->ActiveSelf());
  EXPECT_EQ(pairs->GetActivePlayer(), 1);
}

}  // namespace
}  // namespace zt
