#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/system.h"

namespace zt {

class AudioDevice;

/// One clip as it should be heard in this frame.
struct Voice {
  uint64_t id = 0;  ///< The same from frame to frame while the clip plays on.
  Asset<AudioClip> clip;
  float time = 0;  ///< Seconds into the clip.
  float gain = 0;
  float pitch = 1;
  float pan = 0;  ///< -1 is left, 1 right.
  float lowPassHz = 22000;
  float highPassHz = 0;
  bool loops = false;
};

/// Moves every playing source on, and tells the sound device, if there is one, what to play.
class AudioSystem : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  /// Throws when the machine has no sound device.
  void OpenDevice();
  /// What is audible now, loudest first.
  const std::vector<Voice>& Voices();
  void EndFrame() override;

 private:
  friend class AudioListener;
  friend class AudioSource;

  void Track(AudioSource& source);
  void AddVoices(const AudioSource& source);

  std::vector<Ref<AudioSource>> sources_;  ///< Those that play.
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<Voice> voices_;
  std::unique_ptr<AudioDevice> device_;
  uint64_t lastPlaybackId_ = 0;
  float volume_ = 1;
  bool paused_ = false;
};

}  // namespace zt
