#pragma once

namespace zt {

/// The older level menu, opened from the main menu: mode tiles that open their level grids.
void AddOlderLevelMenu();

}  // namespace zt
