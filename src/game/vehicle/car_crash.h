#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;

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
};

class BarrierSound : public CrashObjectSoundManager {};
class BoxSound : public CrashObjectSoundManager {};
class SittingAreaSound : public CrashObjectSoundManager {};

}  // namespace zt
