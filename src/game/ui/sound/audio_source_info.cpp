/*
 * Builds sound requests from either a clip name or a clip, and copies part of a request onto an
 * audio source.
 */
#include "game/ui/sound/audio_source_info.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"

namespace zt {

// maxDistance comes before minDistance; both are floats, so swapped arguments still compile. A
// request made by name leaves clip null.
AudioSourceInfo::AudioSourceInfo(std::string sound, float volume, bool loop, float spatialBlend,
                                 AudioRolloffMode rolloffMode, float maxDistance, float minDistance, float spread,
                                 int priority)
    : loop(loop),
      sound(std::move(sound)),
      priority(priority),
      rolloffMode(rolloffMode),
      maxDistance(maxDistance),
      minDistance(minDistance),
      spread(spread),
      spatialBlend(spatialBlend),
      volume(volume) {}

AudioSourceInfo::AudioSourceInfo(Asset<AudioClip> clip, float volume, bool loop, float spatialBlend,
                                 AudioRolloffMode rolloffMode, float maxDistance, float minDistance, float spread,
                                 int priority)
    : AudioSourceInfo(std::string(), volume, loop, spatialBlend, rolloffMode, maxDistance, minDistance, spread,
                      priority) {
  // A delegating constructor cannot initialize members itself, so the clip is set in the body;
  // this-> is needed because the parameter hides the field.
  this->clip = std::move(clip);
}

void AudioSourceInfo::SetGivenAudioSourcesInfos(AudioSource& source) const {
  source.loop = loop;
  source.spatialBlend = spatialBlend;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  // For a request made by name this is still null unless the caller has filled the clip in.
  // priority, rolloffMode and spread are not passed on.
  source.SetClip(clip);
  source.SetVolume(volume);
}

}  // namespace zt
