#pragma once

namespace zt {

/// The promo videos of the menu, each paying its reward once for watching.
void AddPromoVideos();

}  // namespace zt
