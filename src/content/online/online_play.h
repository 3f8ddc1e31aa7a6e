#pragma once

namespace zt {

/// Registers free-roam online play: the main menu's online screen with its lobbies, connection panels and region
/// choice, and the "OnlineGameplay" scene that drives a room's city.
void AddOnlinePlay();

/// The online screen's grid of ways to play ("OnlineMenu/Panel/Body/Modes"), where an online mode puts its one entry
/// button; none before the online screen is built.
inline constexpr const char* kOnlineModesPath = "OnlineMenu/Panel/Body/Modes";

}  // namespace zt
