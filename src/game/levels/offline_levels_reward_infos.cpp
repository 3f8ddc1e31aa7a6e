/*
 * Holds the cash and experience that offline levels pay, keyed by level id. The tables are put
 * together from runs of consecutive levels, each run given by a prefix, a first number and its
 * prices. Each table is built on first use and then shared, and the two lookups at the end search
 * them by id.
 */
#include "game/levels/offline_levels_reward_infos.h"

#include <vector>

namespace zt {

namespace {

void AddRun(std::unordered_map<std::string, OfflineLevelRewardInfo>& table, const std::string& prefix, int first,
            const std::vector<int>& prices) {
  // The length of the list sets where a run ends: 14 prices from 11 fill "pa11" to "pa24". The
  // next run has to start right after, because `emplace` keeps the first price for a repeated id.
  for (size_t i = 0; i < prices.size(); ++i) {
    table.emplace(prefix + std::to_string(first + static_cast<int>(i)), OfflineLevelRewardInfo(prices[i]));
  }
}

/// `count` levels from `first`, the first paying `start`, each next one `step` more.
std::vector<int> Rising(int count, int start, int step) {
  std::vector<int> prices;
  // `Rising(15, 3600, 100)` ends at 5000; a step of 0 repeats the same price.
  for (int i = 0; i < count; ++i) prices.push_back(start + i * step);
  return prices;
}

std::unordered_map<std::string, OfflineLevelRewardInfo> BuildCashTable() {
  std::unordered_map<std::string, OfflineLevelRewardInfo> table;
  AddRun(table, "pa", 1, {1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000});
  AddRun(table, "pa", 11, {4000, 4000, 4500, 4700, 5000, 5200, 5400, 5700, 5800, 5900, 6000, 6150, 6200, 6250});
  // A flat 6400 for "pa25" to "pa30".
  AddRun(table, "pa", 25, Rising(6, 6400, 0));
  AddRun(table, "ta", 1, {1400, 1800, 2200, 2600, 3000, 3500, 4000, 5000, 6000, 7000});
  AddRun(table, "ta", 11, {2700, 2800, 2900, 3000, 3200, 3300, 3500});
  AddRun(table, "ta", 18, Rising(15, 3600, 100));
  // Sixteen levels, from 5050 for "ta33" to 5800 for "ta48".
  AddRun(table, "ta", 33, Rising(16, 5050, 50));
  AddRun(table, "ta", 49, {6500, 8000});
  // Shared by the first fifteen levels of "cd" and "cn", so a change here alters both. Adding or
  // removing a price also moves the end of both runs, which continue at 16.
  const std::vector<int> stops = {3000, 3200, 3300, 3500, 3600, 3700, 3800, 4000,
                                  4100, 4200, 4300, 4500, 4600, 4700, 4800};
  AddRun(table, "cd", 1, stops);
  AddRun(table, "cd", 16, Rising(10, 4800, 0));
  AddRun(table, "cn", 1, stops);
  AddRun(table, "cn", 16, {5000, 5100, 5200, 5300, 5400, 5500, 5650, 5700, 5750});
  AddRun(table, "cn", 25, Rising(6, 5850, 0));
  AddRun(table, "rl", 1, {2000, 2500, 3000, 4000, 4500, 5000, 6000, 6300, 7500, 10000});
  return table;
}

std::unordered_map<std::string, OfflineLevelRewardInfo> BuildTrafficDrivingTable() {
  std::unordered_map<std::string, OfflineLevelRewardInfo> table;
  AddRun(table, "td", 1, {3000, 3200, 3300, 3500, 3600, 3700, 3800, 4000, 4100, 4200});
  return table;
}

std::unordered_map<std::string, int> BuildExperienceTable() {
  std::unordered_map<std::string, int> table;
  // Rises by 10 a level from 80 for "pa1" to 290 for "pa22"; "pa23" to "pa30" fall back to 80.
  for (int n = 1; n <= 30; ++n) table.emplace("pa" + std::to_string(n), n <= 22 ? 80 + 10 * (n - 1) : 80);
  return table;
}

}  // namespace

const std::unordered_map<std::string, OfflineLevelRewardInfo>& OfflineLevelsRewardInfos::OfflrdsineLevelRewards() {
  // The static is built once, at the first call, and lives until the program ends, so callers may
  // keep the reference.
  static const auto table = BuildCashTable();
  return table;
}

const std::unordered_map<std::string, int>& OfflineLevelsRewardInfos::ParkingLevelsExpInfo() {
  static const auto table = BuildExperienceTable();
  return table;
}

const std::unordered_map<std::string, OfflineLevelRewardInfo>& OfflineLevelsRewardInfos::TrafficDrivingRewards() {
  static const auto table = BuildTrafficDrivingTable();
  return table;
}

std::optional<int> OfflineLevelsRewardInfos::CashReward(const std::string& levelId) {
  // The two tables use different prefixes, so the order of the search does not affect the result.
  for (const auto* table : {&OfflrdsineLevelRewards(), &TrafficDrivingRewards()}) {
    if (auto found = table->find(levelId); found != table->end()) return found->second.price;
  }
  // An empty result tells an unknown id apart from a level with a price.
  return std::nullopt;
}

int OfflineLevelsRewardInfos::ParkingExperience(const std::string& levelId) {
  const auto& table = ParkingLevelsExpInfo();
  auto found = table.find(levelId);
  // An id without an entry, such as one of another family, earns the base 80.
  return found == table.end() ? 80 : found->second;
}

}  // namespace zt
