/*
 * Turns an experience total into a level by the threshold list and adds earned experience to the
 * saved profile.
 */
#include "game/online/online_level_counter.h"

#include "game/data/database.h"
#include "game/data/player_level.h"

namespace zt {

int OnlineLevelCounter::CalculateLevel(int exp) {
  const int level = PlayerLevel::LevelOf(expList, exp);
  cLevel = level;
  // Level 1 ends at expList[0], so a level's end stands at level - 1.
  if (level < kTopLevel) requiredExp = expList[level - 1] - exp;
  return level;
}

void OnlineLevelCounter::GiveXP(int count) {
  Database& database = Database::Instance();
  database.SetXp(database.Xp() + count);
  database.Save(true);
}

}  // namespace zt
