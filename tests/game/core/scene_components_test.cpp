/*
 * Tests three scene components that work over time: a sprite that fades out and in, a playlist,
 * and a timed fade of images. Each test sets the component up in the creation callback, lets
 * simulated time pass and samples the result close to the moment where it should change.
 */
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/scene_components.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using SceneComponentsTest = EngineTest;

TEST_F(SceneComponentsTest, ASpritePulsesBySixTenthsEverySixtySteps) {
  SpriteRenderer* sprite = nullptr;
  SceneObject::Create("Marker", [&](SceneObject& o) {
    sprite = &o.Add<SpriteRenderer>();
    o.Add<SpriteEndlessFade>();
  });
  // Sixty steps of 0.02 seconds take alpha from 1 down to 0.4, so one step is 0.01. The next sixty
  // bring it back, and the tolerance allows two steps.
  RunSeconds(60 * 0.02f);
  EXPECT_NEAR(sprite->color.a, 0.4f, 0.02f);
  RunSeconds(60 * 0.02f);
  EXPECT_NEAR(sprite->color.a, 1.0f, 0.02f);
}

TEST_F(SceneComponentsTest, ThePlaylistGoesRoundInOrder) {
  std::vector<Asset<AudioClip>> clips;
  for (const char* name : {"a", "b", "c"}) clips.push_back(MakeAsset<AudioClip>(name, 0.5f, [](std::span<float>) {}));
  backgoundMusic* music = nullptr;
  SceneObject::Create("Music", [&](SceneObject& o) {
    music = &o.Add<backgoundMusic>();
    music->bgMusic = clips;
  });
  std::string heard;
  for (int i = 0; i < 4; ++i) {
    RunFrames();
    heard += music->backgroundMusicSource->Clip()->Name();
    // A clip lasts 0.5 seconds, so 0.55 always ends beyond it. The fourth reading shows the return
    // to the first clip.
    RunSeconds(0.55f);
  }
  EXPECT_EQ(heard, "abca");
}

TEST_F(SceneComponentsTest, AFadeEndsAfterItsDurationAndSwitchesItselfOff) {
  FadeOut* fade = nullptr;
  SceneObject::Create("Fade", [&](SceneObject& o) {
    SceneObject& canvas = o.AddChild("Canvas");
    canvas.Add<Canvas>();
    fade = &o.Add<FadeOut>();
    fade->fadeOutImage = canvas.AddChild("Image");
    fade->fadeOutImage->Add<Image>();
    fade->fadeOutBuy = canvas.AddChild("Buy");
    fade->fadeOutBuy->Add<Image>();
    fade->duration = 2;
  });
  // The fade is reset and its image shown before it starts.
  fade->Reset();
  fade->fadeOutImage->SetActive(true);
  fade->FadeOutImage();
  // The two samples lie on either side of the duration of 2, at 1.9 and 2.1 seconds. What goes
  // inactive is the object that carries the component.
  RunSeconds(1.9f);
  EXPECT_TRUE(fade->Object().ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(fade->Object().ActiveSelf());
}

}  // namespace
}  // namespace zt
