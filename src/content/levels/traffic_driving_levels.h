#pragma once

#include <string>

namespace zt {

/// Registers the traffic-driving drives "Prefabs/LevelPrefabs/td1" to "td10": from a kerb lane of the big city to a
/// finish across town, which the guide line leads to and the traffic rules judge on the way.
void AddTrafficDrivingLevels();

/// The drive of a weekly traffic-mode event that ends at `eventEnd` (UTC ticks), so each event has its own.
std::string TrafficDrivingLevelOfEvent(long long eventEndTicks);

}  // namespace zt
