/*
 * Holds a sound as a length and a generator, and renders its samples afresh on each call.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/base/math.h"

namespace zt {

AudioClip::AudioClip(std::string name, float seconds, Generator generator)
    : name_(std::move(name)), seconds_(seconds), generator_(std::move(generator)) {}

AudioClip::~AudioClip() = default;

std::vector<float> AudioClip::Render() const {
  // Half a second gives 11025 zeroed samples; a zero length still gives one, so the buffer is
  // never empty.
  std::vector<float> samples(std::max(RoundToInt(seconds_ * kSampleRate), 1));
  if (generator_) generator_(samples);
  return samples;
}

}  // namespace zt
