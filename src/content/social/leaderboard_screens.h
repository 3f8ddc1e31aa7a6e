#pragma once

namespace zt {

/// Registers the weekly player leaderboards: the online screen's LEADERBOARD panel with its countdown and own row,
/// the menu info box's board with last week's winners, the weekly prize popup, and the local score tables.
void AddLeaderboards();

}  // namespace zt
