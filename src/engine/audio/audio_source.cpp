/*
 * Keeps the playing state of sources and listeners; the sound itself is made elsewhere. A source
 * has one main playback and a list of one-shots, each with an id from a counter shared through
 * AudioSystem. Play and PlayOneShot register the source with Track, and Advance moves the times on
 * and drops what has ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

AudioSystem& Audio() { return Engine::Current().GetSystem<AudioSystem>(); }

}  // namespace

void AudioSource::SetClip(Asset<AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  main_ = {};
}

void AudioSource::SetVolume(float volume) { volume_ = Clamp01(volume); }

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  // Playing again while the clip runs rewinds it. Otherwise the stored time is kept, so SetTime(3)
  // followed by Play starts at 3 seconds.
  const bool restarts = main_.id != 0 && !paused_;
  main_ = {.clip = clip_, .time = restarts ? 0 : main_.time, .id = ++Audio().lastPlaybackId_};
  UnPause();
}

void AudioSource::PlayOneShot(Asset<AudioClip> clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  oneShots_.push_back({.clip = std::move(clip), .volumeScale = volumeScale, .id = ++Audio().lastPlaybackId_});
  Audio().Track(*this);
}

void AudioSource::Stop() {
  main_ = {};
  oneShots_.clear();
  paused_ = false;
}

// A source with nothing playing doesn't become paused, and one already paused stays so.
void AudioSource::Pause() { paused_ |= IsPlaying(); }

void AudioSource::UnPause() {
  paused_ = false;
  if (IsPlaying()) Audio().Track(*this);
}

bool AudioSource::IsPlaying() const { return !paused_ && (main_.id != 0 || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  main_.time = clip_ ? Clamp(seconds, 0, clip_->Length()) : 0;
  // A fresh id makes the output start over at the new time; with the old one it would only adjust
  // the running sound.
  if (main_.id != 0) main_.id = ++Audio().lastPlaybackId_;
}

// The copy is stopped at once, so it doesn't carry on playbacks under the original's ids.
void AudioSource::CopyTo(SceneObject& target) const { target.Add<AudioSource>(*this).Stop(); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
  // A negative pitch counts as 0: time stands still rather than running backwards.
  const float step = seconds * std::max(pitch, 0.0f);
  std::erase_if(oneShots_, [&](Playback& shot) { return (shot.time += step) >= shot.clip->Length(); });
  // The test also advances the main time, so it must run once per call.
  if (main_.id == 0 || (main_.time += step) < main_.clip->Length()) return;
  if (loop) {
    // Keeps the overshoot: 2.1 seconds into a 2-second clip becomes 0.1. The id stays, so the loop
    // isn't restarted.
    main_.time = Repeat(main_.time, main_.clip->Length());
  } else {
    main_ = {};
  }
}

float AudioListener::Volume() { return Audio().volume_; }
void AudioListener::SetVolume(float volume) { Audio().volume_ = Clamp01(volume); }
bool AudioListener::Paused() { return Audio().paused_; }
void AudioListener::SetPaused(bool paused) { Audio().paused_ = paused; }
// Appended at the end, so the listener enabled last is the last in the list.
void AudioListener::OnEnable() { Audio().listeners_.emplace_back(this); }
void AudioListener::OnDisable() { std::erase(Audio().listeners_, Ref<AudioListener>(this)); }

}  // namespace zt
