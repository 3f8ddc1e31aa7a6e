#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// Makes every named audio source of a car, grouped under the car's child "All Audio Sources".
class KVD_CreateAudioSource {
 public:
  static constexpr const char* objName = "All Audio Sources";

  /// Both distances 0 make a sound that is heard alike everywhere. `destroyAfterFinished` removes it after its clip.
  static AudioSource& NewAudioSource(SceneObject& go, std::string audioName, float minDistance, float maxDistance,
                                     float volume, Asset<AudioClip> audioClip, bool loop, bool playNow,
                                     bool destroyAfterFinished);
  static void NewHighPassFilter(AudioSource* source, float freq);
  static void NewLowPassFilter(AudioSource* source, float freq);
};

}  // namespace zt
