#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "game/ui/sound/audio_source_info.h"

namespace zt {

class AudioSource;
class CurrentGameInfo;
class Routine;

/// Plays the sound requests of the quiz and emote screens from a pool of sources on its own object.
class SoundManager : public Component {
 public:
  /// The asset whose request is played; its events are bound to `Play`, `Stop` and `StopAllSOunds`.
  Asset<CurrentGameInfo> info;
  std::vector<Ref<AudioSource>> sources;

  /// Plays the current request, after a short wait that lets requests of one moment overlap.
  void Play();
  /// Stops what the current request names: every source of its clip, or the first source of its named clip.
  void Stop();
  void StopAllSOunds();
  /// Stops the first looping source that plays.
  void StopLooper();
  /// Plays a clip by name at full volume; for trying sounds out.
  void PlayInspector(const std::string& argument);
  /// A source of the pool that is not playing, added when all are busy.
  AudioSource& GetNewAudioSource();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  /// Takes its own copy of the request, so that a newer request cannot change what this play sounds like.
  Routine PlayByIndex(std::string sound, AudioSourceInfo request);

  std::string cachedSoundable_;
  Asset<AudioClip> cachedClip_;
};

/// Loops the ambience of the active scene on the audio source of its object.
class AmbianceChanger : public Component {
 public:
  /// Scene name to its ambience clip.
  std::vector<std::pair<std::string, Asset<AudioClip>>> sceneAmbianceSoundInfo;

 protected:
  void OnStart() override;

 private:
  std::string sceneName_;
};

}  // namespace zt
