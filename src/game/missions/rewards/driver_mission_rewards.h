#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"

namespace zt {

/// What a city mission pays. One row per mission id.
struct DriverMissionRewardInfo {
  int MissionId = 0;
  int Price = 0;  ///< Base price, in gold when `IsGold`, else in cash.
  int Exp = 0;    ///< Experience reported to the backend on a claim.
  int PassPoint = 0;  ///< Season-pass points; the advertisement claim sends two more.
  int ReputationPoint = 0;  ///< Logged only; nothing grants it.
  bool IsGold = false;
  bool isTimeBonus = false;  ///< Written to the claim's diagnostic record only.
  OrderedMap<int, int> timeBonus;  ///< Finishing time in seconds -> bonus; never paid.

  DriverMissionRewardInfo() = default;
  DriverMissionRewardInfo(int id, int p, bool isG, int e, bool timeB, OrderedMap<int, int> t, int pass, int rep)
      : MissionId(id), Price(p), Exp(e), PassPoint(pass), ReputationPoint(rep), IsGold(isG), isTimeBonus(timeB),
        timeBonus(std::move(t)) {}
};

/// A speed mission's bonus pairs by threshold, km/h. Looked up at every finished speed mission, never paid.
struct DriverMissionSpeedRewardInfo {
  int missionId = 0;
  OrderedMap<int, std::vector<int>> speedRewardBonus;
};

/// The tables a mission panel starts with.
struct DriverMissionRewardTables {
  OrderedMap<int, DriverMissionRewardInfo> rewards;           ///< Mission ids 0..10.
  OrderedMap<int, DriverMissionSpeedRewardInfo> speedRewards;  ///< Speed mission ids 0..9.
  OrderedMap<int, std::vector<int>> taxiDistance;             ///< Distance class -> (distance bonus, experience).
  std::vector<int> allSpeeds;                                  ///< Target speeds a speed mission draws, km/h.

  static DriverMissionRewardTables Defaults();
};

/// The value of the first key strictly above `value`, in ascending key order; past the last key, the value added
/// last. Empty tables give the default value.
template <class Value>
Value LookUpAbove(const OrderedMap<int, Value>& table, float value, int* key = nullptr) {
  const typename OrderedMap<int, Value>::value_type* found = nullptr;
  for (const auto& entry : table) {
    if (static_cast<float>(entry.first) > value && (!found || entry.first < found->first)) found = &entry;
  }
  if (!found && !table.empty()) found = &*std::prev(table.end());
  if (!found) return Value{};
  if (key) *key = found->first;
  return found->second;
}

}  // namespace zt
