#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class AudioClip;
class AudioSource;
class Collider;
class Routine;

/// Crashes of the own car, with the tag of what it hit: the contact's force and relative velocity, zero for triggers.
class CarCrashEvent {
 public:
  static inline Event<const std::string&, Vec3, Vec3> OnCrashEvent;
};

/// On the own car: reports every contact and every trigger entered as a crash.
class CarCrash : public Component {
 protected:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
};

/// A sound in the world that answers crashes against objects of one tag with one of its clips.
class CrashObjectSoundManager : public Component {
 public:
  std::string objectTag;
  Ref<AudioSource> _audio;
  std::vector<Asset<AudioClip>> _audioClip;

  virtual void OnCrash(const std::string& tag, Vec3 force, Vec3 velocity);

 protected:
  void OnWake() override;
  /// One of the clips, picked at random, unless the source is still playing.
  void PlayClip();
};

class BarrierSound : public CrashObjectSoundManager {};
class BoxSound : public CrashObjectSoundManager {};
class SittingAreaSound : public CrashObjectSoundManager {};

/// Water the own car can drive into: it splashes, and a moment later the level puts the car back on the road.
class WaterSound : public CrashObjectSoundManager {
 public:
  static constexpr double kRecoveryDelay = 0.5;  ///< Game seconds from the splash to the recovery.

  Ref<Collider> col;  ///< The water's trigger.

  void OnCrash(const std::string& tag, Vec3 force, Vec3 velocity) override;

 private:
  Routine Splash();

  RoutineHandle splash_;  ///< The car's several colliders enter at once; one splash recovers it.
};

/// A short clunk of a gear lever, played once on each move that the scene binds to it.
class GearShiftSound : public Component {
 public:
  Ref<AudioSource> source;
  Asset<AudioClip> sound;

  void SoundGear();
};

}  // namespace zt
