#pragma once

#include "game/data/constants.h"

namespace zt {

/// Holds the room's messages until the city scene runs, and loads the city of `map` through the loading screen. False,
/// with nothing held, when the map has no city scene.
bool LoadMapScene(Weather map);

}  // namespace zt
