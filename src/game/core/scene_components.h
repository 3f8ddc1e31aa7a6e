#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class AudioClip;
class AudioSource;
class Routine;
class SceneObject;
class SpriteRenderer;
class Text;

/// A sprite that pulses for ever: its alpha falls by 0.6 over 60 fixed steps, rises by as much, and so on.
class SpriteEndlessFade : public Component {
 public:
  Ref<SpriteRenderer> spr;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Routine Pulse();
};

/// The overlay that closes a purchase sequence: while `isBuy`, its image blends from `StartColor` to `EndColor` over
/// `duration` game seconds; once clear it is made opaque black again and hidden with the component's own object.
class BuyFadeOut : public Component {
 public:
  bool isBuy = false;
  Ref<SceneObject> fadeOutImage;
  bool control = false;
  float duration = 5;  ///< Seconds.
  Color StartColor = colors::kBlack;
  Color EndColor{0, 0, 0, 0};
  float t = 0;  ///< 0..1.

  void IsBuy() { isBuy = true; }

 private:
  void OnUpdate() override;
};

/// A full-screen fade from `StartColor` to `EndColor` over `duration` game seconds, which then switches its own object
/// off.
class FadeOut : public SingletonBehaviour<FadeOut> {
 public:
  bool isFadeOut = false;
  Ref<SceneObject> fadeOutImage;
  Ref<SceneObject> fadeOutBuy;
  bool control = false;
  float duration = 1;  ///< Seconds.
  float t = 0;
  Color StartColor = colors::kBlack;
  Color EndColor{0, 0, 0, 0};

  void FadeOutImage() { isFadeOut = true; }
  /// Prepares the buy overlay: opaque black fading to clear.
  void Reset();

 private:
  void OnUpdate() override;
};

/// A playlist that never stops, in order or at random, or one clip over and over.
class backgoundMusic : public Component {
 public:
  std::vector<Asset<AudioClip>> bgMusic;
  float volume = 1;
  bool loopOneMusic = false;
  bool randomPlay = false;
  int musicIndex = 0;
  Ref<AudioSource> backgroundMusicSource;

  Ref<AudioSource> CreateAudioSource(Asset<AudioClip> clip, bool loop, float sourceVolume);

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Turns about its own up axis, 10 degrees a second.
class Rotate : public Component {
 private:
  void OnUpdate() override;
};

/// Two seconds after it starts, rides along with the player's car at its own offset.
class SetChild : public Component {
 public:
  void SetChildInv();

 protected:
  void OnStart() override;
};

/// The frame-rate panel of the developer tools.
class FPSTest : public Component {
 public:
  Ref<Text> logText;

  void Set();
  void Get();
  /// Opens the main menu directly, without the loading screen.
  void Menu();
};

}  // namespace zt
