#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Collider;
class RacingSystem;
class SceneObject;

/// A street race's track: its checkpoints in driving order, the last one the finish line. Only the checkpoint that
/// the local player must pass next is solid; the one after it shows faded.
class RaceCheckpointSystem : public Component {
 public:
  Ref<RacingSystem> rSystem;
  std::vector<Ref<SceneObject>> raceCheckpoints;
  int currentIndex = 0;  ///< The checkpoint the local player passes next.
  /// The local player has reached the finish line's turn. Every race starts without it.
  bool eligibleForFinish = false;
  Color tempColor;

  void LevelStartSetup();
  void OpenNextCheckpoint();
  void MakeCheckpointFade(SceneObject& checkpoint);
  void MakeCheckpointSolid(SceneObject& checkpoint);
  void AddMeToStandings();
  void ResetRaceStatus();
  /// The checkpoint the local player drives to next, or empty once he finished.
  Ref<SceneObject> Current() const;

 protected:
  void OnEnable() override;
};

/// One checkpoint of a track. The finish line counts every racer's car that crosses it, the local player's only once
/// he is due there, and ends the race on this client when all have crossed, or after the time limit.
class RaceCheckpoint : public Component {
 public:
  Ref<RaceCheckpointSystem> rCheckpointSystem;
  bool finish = false;
  /// The owners of the cars that crossed this finish line in the current race.
  std::vector<std::string> standings;
  int finishedPlayers = 0;
  bool wholeRaceFinished = false;
  bool clearStandings = false;
  float standingsTimer = 5;  ///< Seconds until `standings` is emptied after a race.
  float raceTime = 0;        ///< Seconds of racing; zeroed when a race starts.
  Ref<SceneObject> Arrows, Ring, FinishF, FinishT;
  Vec3 v3cp{-0.5f, 0, -0.05f}, v3cp2{0.4f, 0, -0.05f}, v3cp3{-0.03f, 1.63f, 0};

  void TimesUp();
  /// A new race on this track.
  void ResetForRace();
  void OnTriggerEnter(Collider& other) override;
  /// Another racer's own report that he crossed this finish line, counted as his car's crossing unless that was
  /// seen already: a remote car is moved once a frame, and at a low frame rate it can pass the line between two
  /// looks of the physics.
  void ReportedFinish(const std::string& owner);

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void FinishSteps(SceneObject& car);
  /// Counts the owner's crossing, once a race.
  void Crossed(const std::string& owner, bool mine);
  void CloseTrack();
};

}  // namespace zt
