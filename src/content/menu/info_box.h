#pragma once

namespace zt {

/// The main menu's information box (free gifts, the week's leaderboards, rate us) and the leaderboard templates it
/// makes afresh each time a leaderboard tab opens.
void AddMenuInfoBox();

}  // namespace zt
