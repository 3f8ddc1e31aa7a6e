#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Routine;
class SceneObject;

/// The start of the speed step's zone: from here the tutorial fails a car faster than its limit.
class SpeedLimitRuleTutorial : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// The end of the speed step's zone: passes the step for a car below the limit.
class EndLimitTutorial : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// Half way along the lane step: the hint moves on to the second lane change.
class TutorialDoubleLaneTrigger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// The end of the lane step's road: reaching it without both lane changes fails the step.
class DoubleLaneTutorialControl : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// Watches the turn step's heading: a right turn of more than 30 degrees within a second, with the right indicator,
/// is a correct turn. Only a right turn passes the step.
class TutorialTurnRule : public Component {
 public:
  bool isTutorial = true;  ///< Read the tutorial car's heading.
  Ref<SceneObject> STAngle;
  float STAngleRound = 0;  ///< Degrees, whole.
  float SavedAngle = 0;
  bool continueCoroutine = false;
  bool TurnDetection = false;
  float WaitTime = 0;  ///< Seconds since detection was switched off.
  float TurnCount = 0, CorrectTurn = 0, FalseTurn = 0;
  float RewardBase = 50;
  float RewardPercentage = 0;

  int TurnExpCalculator();
  void CollisionCheck();
  /// Judges the heading change since the last sample; exposed for the checks that replay headings.
  void Judge(float heading);

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
  Routine Sampler();
};

/// The end of the turn step: passes it after a correct right turn.
class TutorialTurnControl : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// The tutorial's own three-lamp light: the lamps run 0, 1, 2, 1, 0, ... each for its own time; lamp 2 lets the car go.
class TutorialLightControl : public Component {
 public:
  std::vector<Ref<SceneObject>> lights;
  std::vector<float> lightTimers;  ///< Seconds of lamps 0, 1 and 2.
  std::vector<bool> stateLights;
  float fTimer = 0, sTimer = 0, tTimer = 0;
  int index = 0;
  int count = 1;
  bool lightState = true;

  void ResetLightControl();
  bool LampOn(int lamp) const { return lamp >= 0 && lamp < static_cast<int>(stateLights.size()) && stateLights[lamp]; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void Restore();
  void Show(int lamp);
};

/// Before the tutorial's light: every approach starts at lamp 0.
class TutorialTrafficlLightEnter : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// Past the tutorial's light: passes the step under lamp 2, fails it otherwise.
class TutorialTrafficlLightExit : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

/// A stretch of oncoming lane: staying in it for `limitTimer` seconds fails the step.
class TutorialWrongWayControl : public Component {
 public:
  float timer = 0;
  float limitTimer = 1;  ///< Seconds.
  bool wrongWay = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
