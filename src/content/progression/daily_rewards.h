#pragma once

namespace zt {

/// The daily login rewards: the gift list, the "DAILY REWARD" menu button and its thirty-day screen.
void AddDailyRewards();

}  // namespace zt
