#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class AudioClip;
class MenuMuzik;
class Routine;
class SceneObject;

/// The car-bought step: it finishes the purchase at once and gives the showroom its camera back two real seconds
/// later. Its own object is active in between.
class CarPurchaseAnimationController : public Component {
 public:
  Event<> purchaseAnimStarted;
  Event<> purchaseAnimFinished;
  /// The showroom camera, known while the showroom is loaded.
  Ref<SceneObject> allCarCamera;

  /// Raises the finished event before the started one: the purchase is complete when the celebration begins.
  void CarPurchased();
  void AnimationFinished();
  /// Finishes now, dropping a pending timed finish.
  void CameraAnimationSkip();

 protected:
  /// Left before the camera came back (the garage closed): the step is over all the same.
  void OnDisable() override;

 private:
  Routine CameraReset();
  bool resetPending_ = false;
};

/// The car-bought sequence: the music pauses, the sequence runs for its length, the grading shows at the top quality,
/// and a fade-out closes it. Registered under "AracSatinAnim" in the scene's object registry.
class AracSatinAnim : public Component {
 public:
  Asset<AudioClip> klip;
  /// The colour grading of the sequence; on only at the top quality level.
  Ref<Component> lut;
  Event<> AnimationStarted;
  Event<> AnimationFinished;
  /// Shown at the end: it fades the sequence out and hides itself.
  Ref<SceneObject> buyFadeOut;
  float klipLength = 19.26667f;  ///< Seconds of game time, when there is no clip.
  Ref<MenuMuzik> music;

  /// Starts the sequence.
  void AracSatinAlindi();
  /// Ends it.
  void AnimBitti();
  /// Finishes the purchase in the lists and the panel.
  void FinishedAnim();

 protected:
  void OnStart() override;
};

}  // namespace zt
