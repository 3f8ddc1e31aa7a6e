#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/component.h"

namespace zt {

/// One row of the cash table.
struct OfflineLevelRewardInfo {
  explicit OfflineLevelRewardInfo(int price) : price(price) {}
  int price;  ///< Cash paid for winning the level.
};

/// What an offline level pays: cash for every level of the newer families and experience for parking levels. The
/// tables are built once, in code, and never change. The component itself does nothing.
class OfflineLevelsRewardInfos : public Component {
 public:
  /// Level id ("pa1", exact case) to its cash reward; 145 rows.
  static const std::unordered_map<std::string, OfflineLevelRewardInfo>& OfflrdsineLevelRewards();
  /// Parking level id to its experience; 30 rows.
  static const std::unordered_map<std::string, int>& ParkingLevelsExpInfo();
  /// Traffic-driving level id ("td1" to "td10") to its cash reward. They are drives across town under the traffic
  /// rules, so they pay what the city-day drives of the same number pay.
  static const std::unordered_map<std::string, OfflineLevelRewardInfo>& TrafficDrivingRewards();

  /// The level's cash reward, or nothing when neither cash table has a row for it.
  static std::optional<int> CashReward(const std::string& levelId);
  /// The parking experience of a won parking level; 80 when the id has no row.
  static int ParkingExperience(const std::string& levelId);
};

}  // namespace zt
