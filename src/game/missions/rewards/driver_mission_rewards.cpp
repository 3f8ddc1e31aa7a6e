/*
 * Builds the default reward tables, giving every mission id in a table the same figures.
 */
#include "game/missions/rewards/driver_mission_rewards.h"

namespace zt {

DriverMissionRewardTables DriverMissionRewardTables::Defaults() {
  DriverMissionRewardTables tables;
  for (int id = 0; id <= 10; ++id) {
    // Built anew for each id because the map is moved into the row. LookUpAbove on it gives 1800
    // for 119 seconds but 1300 for exactly 120, as keys must be strictly greater.
    OrderedMap<int, int> time;
    time.emplace(120, 1800);
    time.emplace(360, 1300);
    time.emplace(480, 1000);
    tables.rewards.emplace(id, DriverMissionRewardInfo(id, 3000, false, 700, false, std::move(time), 10, 0));
  }
  for (int id = 0; id <= 9; ++id) {
    DriverMissionSpeedRewardInfo row{.missionId = id, .speedRewardBonus = {}};
    row.speedRewardBonus.emplace(165, std::vector<int>{2000, 500});
    row.speedRewardBonus.emplace(185, std::vector<int>{2500, 600});
    row.speedRewardBonus.emplace(220, std::vector<int>{3500, 750});
    row.speedRewardBonus.emplace(280, std::vector<int>{4000, 1000});
    // Added last on purpose of the lookup: LookUpAbove falls back to the last added entry, so 330
    // gets this pair.
    row.speedRewardBonus.emplace(315, std::vector<int>{5500, 1200});
    tables.speedRewards.emplace(id, std::move(row));
  }
  tables.taxiDistance.emplace(0, std::vector<int>{0, 350});
  tables.taxiDistance.emplace(1, std::vector<int>{2500, 500});
  tables.taxiDistance.emplace(2, std::vector<int>{5000, 850});
  tables.allSpeeds = {165, 185, 220, 280, 315};
  return tables;
}

}  // namespace zt
