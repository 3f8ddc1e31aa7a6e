/*
 * Holds the fixed price list of the garage wallpapers, built on the first request and then shared
 * by reference.
 */
#include "game/garage/garage_wallpaper_price_info.h"
#include "engine/base/ordered_map.h"

namespace zt {

const OrderedMap<std::string, WallpaperPriceInfo>& GarageWallpaperPriceInfo::WallPapersPrices() {
  // A function-local static: the lambda runs once, even if several threads ask first, and later
  // calls return the same map.
  static const OrderedMap<std::string, WallpaperPriceInfo> prices = [] {
    // Names for the two bool columns: {"beton_12", 300, kGold, kPass} is 300 gold and a
    // season-pass wallpaper.
    constexpr bool kCash = false, kGold = true, kPass = true, kSold = false;
    const WallpaperPriceInfo table[] = {
        {"beton_c", 25000, kCash, kSold}, {"beton_a", 250, kGold, kSold},  {"beton_b", 250, kGold, kSold},
        {"beton_d", 250, kGold, kSold},   {"beton_6", 250, kGold, kSold},  {"beton_8", 250, kGold, kSold},
        {"beton_10", 350, kGold, kSold},  {"beton_12", 300, kGold, kPass}, {"beton_13", 300, kGold, kSold},
        {"beton_14", 350, kGold, kSold},  {"beton_15", 350, kGold, kSold}, {"beton_16", 350, kGold, kPass},
        {"beton_17", 350, kGold, kSold},  {"beton_18", 350, kGold, kPass}, {"beton_19", 350, kGold, kSold},
        {"beton_20", 350, kGold, kPass},  {"beton_21", 500, kGold, kPass}, {"beton_22", 500, kGold, kPass},
        {"beton_23", 500, kGold, kPass},  {"beton_24", 500, kGold, kPass}, {"beton_25", 500, kGold, kPass},
        {"beton_26", 500, kGold, kPass},  {"beton_27", 500, kGold, kPass}, {"beton_28", 500, kGold, kPass},
        {"beton_29", 500, kGold, kPass},  {"beton_30", 500, kGold, kSold}, {"beton_31", 500, kGold, kPass},
        {"beton_32", 500, kGold, kPass}};
    OrderedMap<std::string, WallpaperPriceInfo> map;
    // Inserted in table order, which gives the list its order. The key is taken from the entry's
    // own name, so the two cannot differ.
    for (const WallpaperPriceInfo& entry : table) map.emplace(entry.wallName, entry);
    return map;
  }();
  return prices;
}

}  // namespace zt
