#pragma once

#include <map>
#include <optional>
#include <string>

namespace zt {

/// A keyed price: what a cart line shows and costs.
struct CustomizationInfos {
  std::string PartName;
  int Price = 0;
  bool IsGold = false;
  std::string specificName;
};

/// A numbered part's price.
struct PartPrice {
  int Price = 0;
  bool IsGold = false;
};

/// The workshop's fixed price list, built on first use.
class CarCustomizationInfos {
 public:
  static const std::map<std::string, CustomizationInfos>& CarCustomizationInfo();
  /// Particles that every upgrade of level 3 and above uses up.
  static int ParticleCost() { return 3; }
  /// Numbered kinds: "CarJant", "CarRing", "CarHorn", "CarWrap", "CarSpoiler", "CarRoof", "CarTrailer",
  /// "CarExhaust". Empty for an unknown kind or a number without a row (the stock part is -1).
  static std::optional<PartPrice> NumberedPrice(const std::string& kind, int number);
  /// The keyed row, if there is one.
  static const CustomizationInfos* Find(const std::string& key);
};

}  // namespace zt
