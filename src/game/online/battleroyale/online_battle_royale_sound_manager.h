#pragma once

#include "engine/scene/component.h"

namespace zt {

class AudioSource;

/// The battle royale's three sounds: the start's countdown, the warning of a round's last quarter, and an ambience
/// loop that fades down while the warning plays and back up afterwards.
class OnlineBattleRoyaleSoundManager : public Component {
 public:
  Ref<AudioSource> countdownSound, timerSound, ambianceSound;
  float increaseTime = 1;                ///< Seconds of the fade up.
  float decreaseTime = 0.5f;             ///< Seconds of the fade down.
  float ambianceSoundMinVolume = 0.01f;  ///< The ambience while the warning plays.
  float ambianceSoundMaxVolume = 0.1f;   ///< The ambience otherwise.

  void PlayCountDownSound();
  void PlayAmbianceSound();
  void StopAmbianceSound();
  void PlayTimingSound();
  void StopTiminingSound();
  /// Stops the fade in progress and starts one up (true) or down (false), from the volume reached so far.
  void ChangingAmbianceSoundVolume(bool state);

 private:
  Routine Fade(bool state);
};

}  // namespace zt
