#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/base/ref.h"

namespace zt {

class AudioSource;

/// How a sound fades with distance. Our sources fade linearly whatever the mode; it is kept for the requests.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

/// One request to the sound manager: a clip by name in "Audios/", or a clip itself, and how to play it.
struct AudioSourceInfo {
  bool loop = false;
  std::string sound;
  int priority = 0;  ///< 0 is the highest.
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float maxDistance = 0;
  float minDistance = 0;
  float spread = 0;
  float spatialBlend = 0;  ///< 0 is heard alike everywhere.
  float volume = 1;
  Asset<AudioClip> clip;

  AudioSourceInfo() = default;
  AudioSourceInfo(std::string sound, float volume, bool loop = false, float spatialBlend = 0,
                  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic, float maxDistance = 0,
                  float minDistance = 0, float spread = 0, int priority = 0);
  AudioSourceInfo(Asset<AudioClip> clip, float volume, bool loop = false, float spatialBlend = 0,
                  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic, float maxDistance = 0,
                  float minDistance = 0, float spread = 0, int priority = 0);

  /// What the quiz holds when nothing was asked yet.
  static AudioSourceInfo Default() { return {"OVSoundemoji", 1, false}; }

  /// Sets loop, spatial blend, distances, the clip (possibly none) and the volume on `source`.
  void SetGivenAudioSourcesInfos(AudioSource& source) const;
};

}  // namespace zt
