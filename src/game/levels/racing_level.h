#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class KVD_AIWaypointsContainer;
class KVD_CarControllerV3;
class Routine;
class SceneObject;
class StartPointScript;

/// Runs a racing level: a four-second countdown, then the opponents drive their routes while the player takes the
/// checkpoints in order. Reaching the finish first wins; an opponent there first loses the level.
class RacingManager : public Component {
 public:
  std::vector<Ref<KVD_CarControllerV3>> aiCarController;
  Asset<GameEvent> countdownEvent;
  Asset<GameEvent> canvasRacingMode;
  std::vector<Ref<SceneObject>> checkpoints;  ///< In driving order; the last is the finish.
  Ref<SceneObject> loseScreenWithExp;
  int checkpointIndex = 0;
  std::vector<Ref<KVD_AIWaypointsContainer>> waypointsContainer;  ///< One per opponent.
  Asset<GameEvent> racingCameraOn, racingCameraOff, turnGearOff, turnGearOn, turnRacingMusicOff;
  Ref<StartPointScript> startPointScript;
  Ref<SceneObject> StartPointObject;
  Ref<SceneObject> ParkEtmeIconu;
  bool playerWon = false;
  int xpReward = 0;
  bool readyToWin = false;

  void OpenNextCheckpoint();
  void TurnOnNextCheckpoint(SceneObject& checkpoint);
  void StartRace();
  void Win();
  void Lose();
  /// The race goes on after a continue: the rivals line up again a little behind the player and a new countdown
  /// starts them.
  void ResumeRace();

 protected:
  void OnStart() override;

 private:
  Routine Countdown();
  Ref<KVD_CarControllerV3> PlayerCar() const;
};

/// A checkpoint of a racing level; the finish when `finishCheckpoint`.
class RLCheckpoint : public Component {
 public:
  Ref<SceneObject> Arrows;
  Ref<RacingManager> rManager;
  float RotateSpeed = 0.5f;  ///< Degrees a frame.
  bool finishCheckpoint = false;
  bool playerLost = false;
  bool playerWin = false;
  Ref<SceneObject> Ring;

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
