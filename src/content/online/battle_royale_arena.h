#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class Scene;
class SceneObject;

/// What the arena gives the match: its level root and candidate zones, the starts and the parking points.
struct BattleRoyaleArena {
  Ref<SceneObject> levelParent;
  std::vector<Ref<SceneObject>> zones;  ///< Eight, each with its centre mark as its first child; all hidden.
  std::vector<Pose> soloStarts;         ///< By actor number.
  std::vector<Pose> teamSlots;          ///< Slots 1 and 2 for team 1, 3 and 4 for team 2.
  std::vector<Pose> parking;
};

/// The floating arena: a deck in the sky with open edges to fall from, the safe zones on it, a paddock where cars
/// wait and fallen ones are parked, and the sea far below, over which the fall trigger lies.
BattleRoyaleArena AddBattleRoyaleArena(Scene& scene);

/// The radius of each round's zone, metres: the zone's uniform scale.
const std::vector<int>& BattleRoyaleZoneScales();

}  // namespace zt
