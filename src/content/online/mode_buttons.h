#pragma once

namespace zt {

class CityRoomEntry;
struct MainMenu;

/// The menu's play modes beside PLAY: a MODE button that opens the two modes, single player and the free-roam online
/// city, with the chosen one marked; PLAY then follows the chosen mode.
void AddModeButtons(MainMenu& menu, CityRoomEntry& entry);

}  // namespace zt
