#pragma once

#include <vector>

namespace zt {

struct BadgeInfo;
struct MissionInfo;

/// The long-term missions, in the panel's order, and the badges they group into.
std::vector<MissionInfo> MissionDefinitions();
std::vector<BadgeInfo> BadgeDefinitions();

/// The mission store, the missions panel and the menu's missions button.
void AddMissions();

}  // namespace zt
