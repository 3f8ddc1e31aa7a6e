#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

/// The price of one garage wallpaper.
struct WallpaperPriceInfo {
  std::string wallName;
  int wallPrice = 0;
  bool isGold = false;  ///< Else the price is cash.
  bool isPass = false;  ///< A season-pass wallpaper: free once received.

  WallpaperPriceInfo(std::string name, int price, bool gold, bool pass)
      : wallName(std::move(name)), wallPrice(price), isGold(gold), isPass(pass) {}
};

/// The wallpapers' price list. The component itself does nothing; the list is read by the decoration panel.
class GarageWallpaperPriceInfo : public Component {
 public:
  /// Wallpaper name -> its price, in the garage's order.
  static const OrderedMap<std::string, WallpaperPriceInfo>& WallPapersPrices();
};

}  // namespace zt
