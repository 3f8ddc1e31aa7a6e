#pragma once

namespace zt {

/// Registers the offline levels: their templates, the "Gameplay" scene that plays them on the city map, and the level
/// menu that the main menu's "PLAY" opens.
void AddLevels();

}  // namespace zt
