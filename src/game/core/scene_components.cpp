/*
 * Drives small scene effects, from fades and music to turning and attaching objects. The overlay
 * fades and the playlist work in per-frame updates that return early until a flag or reference is
 * set. Both overlays follow one pattern: a public flag starts them, `t` carries the blend from
 * frame to frame, and a fully clear image ends the run, which resets `t` and switches the
 * component's own object off.
 */
#include "game/core/scene_components.h"

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

namespace {

constexpr int kFadeSteps = 60;
constexpr float kFadeStep = 0.01f;
constexpr float kTurnRate = 10;    ///< Degrees per second.
constexpr float kAttachDelay = 2;  ///< Seconds.

// Dropping the sprite leaves a plain black area. The sorting order goes to the canvas of the
// direct parent, and whichever part is absent is skipped.
void MakeBlack(const Ref<SceneObject>& object, int sortingOrder) {
  if (!object) return;
  if (const Ref<Image> image = object->Get<Image>()) {
    image->sprite = {};
    image->color = colors::kBlack;
  }
  if (const Ref<SceneObject> parent = object->Parent()) {
    if (const Ref<Canvas> canvas = parent->Get<Canvas>()) canvas->sortingOrder = sortingOrder;
  }
}

}  // namespace

void SpriteEndlessFade::OnWake() { spr = Get<SpriteRenderer>(); }

void SpriteEndlessFade::OnStart() { StartRoutine(Pulse(), "Pulse"); }

// The steps are relative to the sprite's own alpha: starting at 1 it swings between 1 and about
// 0.4.
Routine SpriteEndlessFade::Pulse() {
  for (float direction = -1;; direction = -direction) {
    for (int i = 0; i < kFadeSteps; ++i) {
      if (spr) spr->color.a += direction * kFadeStep;
      co_await PhysicsStep();
    }
  }
}

void BuyFadeOut::OnUpdate() {
  if (!isBuy || !fadeOutImage) return;
  const Ref<Image> image = fadeOutImage->Get<Image>();
  if (!image) return;
  image->color = Lerp(StartColor, EndColor, std::clamp(t, 0.0f, 1.0f));
  t += Clock::DeltaTime() / duration;
  // The end is read from the image's alpha, so `EndColor` must be fully clear or the fade never
  // finishes.
  if (image->color.a > 0) return;
  isBuy = false;
  control = false;
  image->color = colors::kBlack;
  fadeOutImage->SetActive(false);
  t = 0;
  Object().SetActive(false);
}

void FadeOut::Reset() {
  if (fadeOutImage) fadeOutImage->SetActive(false);
  MakeBlack(fadeOutBuy, 2);
  StartColor = colors::kBlack;
  EndColor = {0, 0, 0, 0};
  isFadeOut = false;
}

void FadeOut::OnUpdate() {
  if (!isFadeOut || !fadeOutImage) return;
  const Ref<Image> image = fadeOutImage->Get<Image>();
  if (!image) return;
  image->color = Lerp(StartColor, EndColor, std::clamp(t, 0.0f, 1.0f));
  t += Clock::DeltaTime() / duration;
  if (image->color.a > 0) return;
  isFadeOut = false;
  // With `control` set, the image is left black with its parent canvas at order -1; otherwise it
  // keeps the clear end colour.
  if (control) {
    control = false;
    MakeBlack(fadeOutImage, -1);
  }
  t = 0;
  Object().SetActive(false);
}

Ref<AudioSource> backgoundMusic::CreateAudioSource(Asset<AudioClip> clip, bool loop, float sourceVolume) {
  SceneObject& audio = Object().AddChild("audio", Vec3{});
  AudioSource& source = audio.Add<AudioSource>();
  source.SetClip(std::move(clip));
  source.loop = loop;
  source.SetVolume(sourceVolume);
  source.Play();
  return source;
}

void backgoundMusic::OnStart() {
  if (bgMusic.empty()) return;
  const int first = randomPlay ? Rng().Range(0, static_cast<int>(bgMusic.size())) : musicIndex;
  backgroundMusicSource = CreateAudioSource(bgMusic.at(static_cast<size_t>(first)), loopOneMusic, volume);
  // `musicIndex` holds the clip to play next, not the one playing.
  musicIndex = first + 1;
}

void backgoundMusic::OnUpdate() {
  if (!backgroundMusicSource) return;
  // Copied each frame, so a change of `loopOneMusic` affects the clip already playing.
  backgroundMusicSource->loop = loopOneMusic;
  if (backgroundMusicSource->IsPlaying() || bgMusic.empty()) return;
  const int count = static_cast<int>(bgMusic.size());
  // With three clips the index reaches 3 after the last one and returns to 0; a random draw
  // replaces it altogether.
  if (musicIndex >= count) musicIndex = 0;
  if (randomPlay) musicIndex = Rng().Range(0, count);
  backgroundMusicSource->SetClip(bgMusic.at(static_cast<size_t>(musicIndex)));
  ++musicIndex;
  backgroundMusicSource->Play();
}

void Rotate::OnUpdate() { Object().Rotate({0, kTurnRate * Clock::DeltaTime(), 0}); }

void SetChild::OnStart() {
  CallAfter("SetChildInv", kAttachDelay, [this] { SetChildInv(); });
}

// Tried once per call: without an active player vehicle the object stays where it is.
void SetChild::SetChildInv() {
  const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (!scene || !scene->activePlayerVehicle) return;
  Object().SetParent(scene->activePlayerVehicle->Object(), Keep::Local);
}

void FPSTest::Set() { Application::SetFrameCap(60); }

// Shows the cap that is set, not a measured frame rate.
void FPSTest::Get() {
  if (logText) logText->text = std::to_string(Application::FrameCap());
}

void FPSTest::Menu() {
  if (Scenes::Exists("0-ASIL MENU")) Scenes::Load("0-ASIL MENU");
}

}  // namespace zt
