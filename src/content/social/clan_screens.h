#pragma once

namespace zt {

/// Registers the clans: the clan screen of the online screen with its tabs (finding and making a clan, the own clan
/// with its members and chat, the clan leaderboard, the weekly prizes), its forms and popups, the emblems, and the
/// rows of their pools.
void AddClans();

}  // namespace zt
