#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/base/ref.h"

namespace zt {

/// The character of a car's engine note.
enum class EngineVoice { Small, Sport, Big, Diesel, Electric };

/// Loops of one second that repeat seamlessly. An engine note is harmonics of its firing rate with a little rasp; the
/// source's pitch then follows the revs. Each clip is made once and shared.
class EngineSound {
 public:
  static Asset<AudioClip> Note(EngineVoice voice);
  static Asset<AudioClip> Idle(EngineVoice voice);
  static Asset<AudioClip> Horn(int kind);
  /// A siren of two seconds: 0 wail, 1 yelp, 2 two-tone, 3 a fast warble, 4 a slow wail for the looping siren.
  static Asset<AudioClip> Siren(int kind);
  static Asset<AudioClip> Skid();
  static Asset<AudioClip> Wind();
  static Asset<AudioClip> Crash();
  static Asset<AudioClip> Shift();
  static Asset<AudioClip> Nitro();
};

}  // namespace zt
