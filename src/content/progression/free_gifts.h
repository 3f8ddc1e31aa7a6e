#pragma once

namespace zt {

/// The free and video chests and the redeem code field, behind the menu's "FREE GIFTS" button; the update reward
/// popup and the restore of what the backend gives back.
void AddFreeGifts();

}  // namespace zt
