#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class AudioClip;
class SceneObject;

/// A volume that several sources share.
struct AudioGroup {
  std::string name{};
  float volume = 1;
};

/// Plays clips from its object's place. Playing time runs on the engine's real-time clock, with or without a device.
class AudioSource : public Component {
 public:
  bool loop = false;
  bool mute = false;
  bool playOnEnable = false;
  float pitch = 1;
  float spatialBlend = 0;   ///< 0 is heard alike everywhere; 1 fades with distance.
  float minDistance = 1;    ///< Metres; at full volume inside it.
  float maxDistance = 500;  ///< Metres; silent beyond it.
  float lowPassHz = 22000;  ///< Muffles what lies above.
  float highPassHz = 0;     ///< Thins out what lies below.
  Asset<AudioGroup> group;

  const Asset<AudioClip>& Clip() const { return clip_; }
  /// A different clip stops the source and rewinds it.
  void SetClip(Asset<AudioClip> clip);
  float Volume() const { return volume_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);

  /// Starts from the beginning, or goes on after `Pause` or `SetTime`. Does nothing without a clip or while inactive.
  void Play();
  /// Plays `clip` once, over whatever else this source plays.
  void PlayOneShot(Asset<AudioClip> clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// Seconds into the clip.
  float Time() const { return main_.time; }
  void SetTime(float seconds);

  void CopyTo(SceneObject& target) const override;

 private:
  friend class AudioSystem;

  struct Playback {
    Asset<AudioClip> clip{};
    float time = 0;
    float volumeScale = 1;
    uint64_t id = 0;  ///< New whenever the device has to start over; 0 when stopped.
  };

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float seconds);

  Asset<AudioClip> clip_;
  float volume_ = 1;
  bool paused_ = false;
  Playback main_;
  std::vector<Playback> oneShots_;
};

/// The ear. Sources are heard from the enabled listener that was enabled last.
class AudioListener : public Component {
 public:
  /// The master volume, 0..1.
  static float Volume();
  static void SetVolume(float volume);
  /// Holds every source where it is.
  static bool Paused();
  static void SetPaused(bool paused);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
