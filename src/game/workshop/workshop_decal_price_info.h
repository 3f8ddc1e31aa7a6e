#pragma once

#include <string>
#include <unordered_map>

namespace zt {

/// The price of one decal.
struct DecalPriceInfo {
  std::string decalName;  ///< "<category>/<number>", equal to its key.
  int decalPrice = 0;     ///< Whole units of its currency.
  bool isGold = false;    ///< Paid in gold, else in cash.
  bool isZTClub = false;  ///< Club members only, and free for them.
};

/// The fixed decal price list: "Goriller/1".."Goriller/189", "Siyah/1".."Siyah/140", "Text/1".."Text/34". Names are
/// matched exactly; a name outside the list has no price and is no decal of the game.
class WorkShopDecalPriceInfo {
 public:
  static const std::unordered_map<std::string, DecalPriceInfo>& DecalPrice();
  /// The row of a name; throws `std::out_of_range` for a name outside the list.
  static const DecalPriceInfo& Of(const std::string& name) { return DecalPrice().at(name); }
  /// Whether a name is one of the game's decals. Names from other players and from storage pass this before they
  /// become resource paths.
  static bool Has(const std::string& name) { return DecalPrice().contains(name); }
};

}  // namespace zt
