#pragma once

namespace zt {

/// The traffic-driving drives and the main menu's panel of the weekly traffic-mode event that opens them.
void AddTrafficModeEvent();

}  // namespace zt
