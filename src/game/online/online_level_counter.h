#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/data/player_level.h"

namespace zt {

/// The player's level from experience for the room's own pages, with the experience still needed for the next one.
class OnlineLevelCounter : public Component {
 public:
  static constexpr int kTopLevel = 200;

  std::vector<int> expList = PlayerLevelThresholds();  ///< The experience at which each level ends.
  int requiredExp = 0;       ///< Experience still needed for the next level, after the last calculation.
  int cLevel = 1;

  int CalculateLevel(int exp);
  /// Adds experience to the profile and saves it as a new local save.
  void GiveXP(int count);
};

}  // namespace zt
