#pragma once

namespace zt {

/// The menu's cash and gold counters, and the player's reputation rank beside them.
void AddTopBarCounters();

}  // namespace zt
