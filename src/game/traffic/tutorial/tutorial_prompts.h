#pragma once

#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class SceneObject;

/// The older seat-belt prompt: first an arrow at the car with the start-engine text, then, once the engine is
/// started, an arrow at the seat belt with its text and voice.
class TutorialControl : public Component {
 public:
  Ref<SceneObject> AracOku;     ///< The arrow pointing at the car.
  Ref<SceneObject> EmniyetOku;  ///< The arrow pointing at the seat belt.
  Ref<AudioSource> EmniyetSes;  ///< The seat-belt voice.
  Ref<SceneObject> EmniyetYazi;
  Ref<SceneObject> StartEngineYazi;
  bool FirstTime = true;

  /// Turns the prompt from the car to the seat belt; only the first call does anything.
  void StartTutorial();
};

/// Gives the tutorial car its body controller.
class TutorialCarBody : public Component {
 public:
  Ref<SceneObject> carbody;  ///< Carries a `CarBodyController`.

  void ActivateCarbody();
};

/// Notes in the log which tutorials the player has already unlocked past.
class TutorialCheck : public Component {
 protected:
  void OnWake() override;
};

}  // namespace zt
