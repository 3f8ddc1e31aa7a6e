#pragma once

#include "engine/base/event.h"
#include "game/core/singleton.h"

namespace zt {

class Camera;

/// The scene's level manager. This much of it applies the stored settings: quality with its render scale and view
/// distance, frame rate, the throttle style and the game's sound.
/// Transitions, pause, resume and recovery belong to the level flow.
class LevelLoader : public SingletonBehaviour<LevelLoader> {
 public:
  /// After every `SetQuality`.
  Event<> QualityChanged;
  /// After a quality change from the in-game controls.
  static inline Event<> qualityChangedButton;

  /// The camera whose view distance follows the quality.
  Ref<Camera> PlayerCamera;
  Ref<SceneObject> KaydirmaliGaz;  ///< The slider throttle.
  Ref<SceneObject> ButonluGaz;     ///< The button throttle.
  /// A play scene draws at the chosen render scale; the menu always at full scale.
  bool oyunIciMi = false;
  float OldResolution = 1;
  bool ultraMode = false;
  int indexForEffet = 0;

  void SetQuality(int quality);
  void SetQualityInGame(int quality);
  void ResolutionChange();
  void QualityChange();
  /// A share of the screen's size at which the world is drawn; 0 (never chosen) counts as full scale.
  void SetResolutionScale(float scale);
  void SetFrameRate(int framesPerSecond);
  /// 0 slider throttle, 1 buttons.
  void GazTipi(int style);
  void Mute();
  void Unmute();
  /// Applies the stored sound switch to the whole game.
  void MuteSettings();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace zt
