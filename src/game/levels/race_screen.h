#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class RacingManager;
class Text;

/// The start of a race in large figures: each count of the racing countdown shows the next of 3, 2, 1 and "GO!",
/// which stays a moment before the figures go.
class LevelRaceCountdown : public Component {
 public:
  Ref<Text> text;
  float goSeconds = 1;  ///< How long "GO!" stays, in game seconds.
  int shown = 0;        ///< Counts shown since the last "GO!".

  /// One count of the countdown; bound to the race's count event.
  void Count();

 protected:
  void OnStart() override;
};

/// The player's place in a race, "2/3": the cars are ranked by how far along the race's route each has come.
class RacePosition : public Component {
 public:
  Ref<RacingManager> race;  ///< The race shown; found in the scene when not set.
  Ref<Text> text;
  int position = 1;  ///< 1 for the lead.

  /// Metres along `route` of the point of it nearest to `at`, searched from the segment `from` onwards (and a little
  /// back). Before the route's first point the distance goes below zero, so that cars lined up behind the start
  /// still rank. `from` becomes the segment found.
  static float Along(const std::vector<Vec3>& route, Vec3 at, int& from);

 protected:
  void OnUpdate() override;

 private:
  std::vector<Vec3> route_;
  std::vector<int> segments_;  ///< Per car, the player first: the segment last found.
  bool written_ = false;
};

}  // namespace zt
