#pragma once

namespace zt {

/// The season pass: the menu's pass button, its panel with the two gift tracks, the gold pass and the level skip.
void AddSeasonPass();

}  // namespace zt
