/*
 * Keeps a running tally of passes and failures per rule kind, adding a row the first time a kind
 * is counted.
 */
#include "game/traffic/traffic_rule_infos.h"

#include "engine/base/log.h"

namespace zt {

int TrafficRuleInfos::GetIDTrafficDrivingRule(RuleType type) const {
  // Searches from the back, so the latest row wins if a kind has several.
  for (int k = static_cast<int>(trafficRuleInfos.size()) - 1; k >= 0; --k) {
    if (trafficRuleInfos[k].ruleType == type) return k;
  }
  return -1;
}

void TrafficRuleInfos::TrafficInfoAdd(RuleType type, int success, int failed) {
  int index = GetIDTrafficDrivingRule(type);
  if (index < 0) {
    Log::Info("{}Index -1 ", logger);
    trafficRuleInfos.push_back({});
    index = static_cast<int>(trafficRuleInfos.size()) - 1;
  }
  TrafficModeRules& row = trafficRuleInfos[index];
  row.ruleType = type;
  row.successCount += success;
  row.failedCount += failed;
  // The flags follow the totals, not this call's counts: one earlier pass keeps `succes` true
  // after a failure.
  row.succes = row.successCount > 0;
  row.failed = row.failedCount > 0;
  Log::Info("{} RuleType : {} Success Count : {} Failed Count :  {} Success State :  {} Failed State :  {}", logger,
            RuleTypeName(type), row.successCount, row.failedCount, row.succes ? "True" : "False",
            row.failed ? "True" : "False");
}

}  // namespace zt
