#pragma once

#include "engine/widgets/layout.h"

namespace zt {

/// Registers the offline levels: their templates, the "Gameplay" scene that plays them on the city map, and the level
/// menu that the main menu's "PLAY" opens.
void AddLevels();

/// Keeps the captions of the play screen's tiles clear of the tiles' edges; a long caption shrinks to fit within.
inline constexpr RectOffset kFamilyTilePadding{16, 16, 0, 0};

}  // namespace zt
