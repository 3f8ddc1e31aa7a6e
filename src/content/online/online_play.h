#pragma once

namespace zt {

/// Registers free-roam online play: the main menu's online screen with its lobbies, connection panels and region
/// choice, and the "OnlineGameplay" scene that drives a room's city.
void AddOnlinePlay();

}  // namespace zt
