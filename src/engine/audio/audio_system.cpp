/*
 * Collects the sources that play, works out each frame what can be heard of them, and passes that
 * to the device. EndFrame first drops sources that have gone or stopped, then plays the voices,
 * and moves the sources on last, so a clip is heard from its current position before that position
 * changes. Voices refills one shared buffer, so a reference it returned earlier shows the new
 * contents after the next call.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

constexpr float kFaintestGain = 0.002f;

/// Falls off with the inverse of the distance, and reaches silence at the source's limit.
float Attenuation(const AudioSource& source, float distance) {
  // Also keeps a distance of 0 out of the division below. With limits 1 and 5, a distance of 2
  // gives 1/2 * (1 - 0.25) = 0.375.
  if (distance <= source.minDistance) return 1;
  return source.minDistance / distance * (1 - InverseLerp(source.minDistance, source.maxDistance, distance));
}

}  // namespace

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::OpenDevice() { device_ = std::make_unique<AudioDevice>(); }

void AudioSystem::Track(AudioSource& source) {
  if (std::ranges::find(sources_, Ref(source)) == sources_.end()) sources_.emplace_back(source);
}

void AudioSystem::EndFrame() {
  std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
  if (device_) device_->Play(Voices());
  // While paused the voice list is empty and positions stand still, so sources later continue from
  // where they were.
  if (paused_) return;
  for (const Ref<AudioSource>& source : sources_) source->Advance(Clock::RealDeltaTime());
}

const std::vector<Voice>& AudioSystem::Voices() {
  voices_.clear();
  for (const Ref<AudioSource>& source : sources_) {
    if (!paused_ && source && source->IsPlaying() && !source->mute && source->pitch > 0) AddVoices(*source);
  }
  std::ranges::sort(voices_, std::greater(), &Voice::gain);
  return voices_;
}

void AudioSystem::AddVoices(const AudioSource& source) {
  float gain = volume_ * source.Volume() * (source.group ? source.group->volume : 1);
  float pan = 0;
  if (source.spatialBlend > 0 && !listeners_.empty()) {
    // The listener at the end of the list is the one that hears.
    const SceneObject& ear = listeners_.back()->Object();
    const Vec3 offset = source.Object().Position() - ear.Position();
    gain *= Lerp(1, Attenuation(source, Length(offset)), source.spatialBlend);
    // The floor of 3 lets the pan fade to the centre as a source comes close, and avoids dividing
    // by 0: 1 unit to the right gives 1/3, not 1.
    pan = Dot(offset, ear.Right()) / std::max(Length(offset), 3.0f) * source.spatialBlend;
  }
  const auto add = [&](const AudioSource::Playback& playback, bool loops) {
    // Written as a negated comparison so that a NaN gain is dropped too.
    if (playback.id == 0 || !(gain * playback.volumeScale >= kFaintestGain)) return;
    voices_.push_back({playback.id, playback.clip, playback.time, gain * playback.volumeScale, source.pitch, pan,
                       source.lowPassHz, source.highPassHz, loops});
  };
  add(source.main_, source.loop);
  for (const AudioSource::Playback& shot : source.oneShots_) add(shot, false);
}

}  // namespace zt
