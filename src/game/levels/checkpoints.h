#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Rigidbody;
class SceneObject;
class StartPointScript;
class Text;

class CheckpointController;

/// How strongly a checkpoint shows: its sprites and meshes at `alpha`, 1 for the ring to drive through and less for a
/// preview of one to come. Meshes see-through below 1 draw from a private copy of their material.
void SetCheckpointAlpha(SceneObject& checkpoint, float alpha);

/// One ring of a time-attack chain; passing it adds `TimeGain` seconds to the clock.
class Checkpoint : public Component {
 public:
  Ref<CheckpointController> Controller;
  Ref<SceneObject> Arrows;
  Ref<SceneObject> Ring;
  Ref<SceneObject> FinishF;
  Ref<SceneObject> FinishT;
  float TimeGain = 0;
  float RotateSpeed = 0.5f;  ///< Degrees a frame.

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// Runs a time-attack level: a countdown that starts with the first pedal press, a chain of checkpoints that add
/// time, a progress text and a recovery button. The last checkpoint wins the level; running out of time loses it.
class CheckpointController : public Component {
 public:
  std::vector<Ref<SceneObject>> Checkpoints;
  int CheckpointIndex = 0;
  Ref<Button> recoveryButton;
  float LevelTime = 60;  ///< Seconds left.
  Ref<SceneObject> StartPointObject;
  Ref<Text> CheckpointProgress;
  Ref<SceneObject> TimeGainObject;
  Ref<Text> GainedTimeText;
  Ref<SceneObject> ParkEtmeIconu;
  Ref<SceneObject> NavigationLine;
  Ref<SceneObject> car;
  Ref<SceneObject> TimeAttackTimeObject;
  Ref<Text> TimeObjectTimeText;
  Ref<SceneObject> loseScreenWithExp;
  Ref<Rigidbody> carRigidBody;
  bool PlayerLost = false;
  bool PlayerWon = false;
  Ref<StartPointScript> startPointScript;
  int Minutes = 0;
  int Seconds = 0;
  std::string FormattedTime;
  bool isLevelStart = false;

  void OpenNextCheckpoint();
  void AddTime(float seconds);
  void Recovery();
  /// A resumed level always gets a minute.
  void ResetTime() { LevelTime = 60; }
  void LevelStart() { isLevelStart = true; }

  /// "{0:0}:{1:00}".
  static std::string Format(float seconds);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  void ShowClock();
  static void SetTrigger(SceneObject& checkpoint, bool on);
};

}  // namespace zt
