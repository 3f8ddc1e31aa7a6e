#pragma once

#include <vector>

#include "game/core/singleton.h"
#include "game/traffic/navigation/traffic_mode_events.h"

namespace zt {

/// Success and failure counts per rule kind for the traffic mode's tasks, one row per kind in the order first seen.
class TrafficRuleInfos : public SingletonBehaviour<TrafficRuleInfos> {
 public:
  static constexpr const char* logger = "[TrafficRuleInfos] ";

  std::vector<TrafficModeRules> trafficRuleInfos;
  std::vector<TrafficModeTask> trafficModeTaskTracker;

  /// Adds counts for a kind, starting its row when it has none.
  void TrafficInfoAdd(RuleType type, int success, int failed);
  /// The last row of the kind, or -1.
  int GetIDTrafficDrivingRule(RuleType type) const;
  void TrafficModeTaskTracker() {}
};

}  // namespace zt
