#pragma once

namespace zt {

/// The gold shop: cash packs and upgrade particles bought with gold, behind the top bar's shop button.
void AddGoldShop();

}  // namespace zt
