#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class CarCustomizationMarketManager;
class Text;

/// Beside the cart's totals: while they come to more than the player has, how much more he needs, so that a new
/// player sees how far he is from his first purchase. An empty cart shows no totals at all, and a cart that charges
/// one currency only shows that one's.
class CartShortfall : public Component {
 public:
  Ref<CarCustomizationMarketManager> market;
  Ref<SceneObject> totals;     ///< The totals' row, hidden while the cart holds no line.
  Ref<SceneObject> cashTotal;  ///< The cash total in it, hidden while the cart charges gold only.
  Ref<SceneObject> goldTotal;  ///< The gold total, hidden while the cart charges cash only.
  Ref<Text> text;              ///< Hidden while the player can pay.
  std::string cashSign = "$";  ///< What stands before an amount of cash, as the price tags show it.
  std::string goldSign = "G";

  /// "You need $ 3,000 more.", in the first currency that falls short (cash before gold); empty when both suffice.
  std::string Shortfall(long long cash, long long gold, long long priceCash, long long priceGold) const;

 protected:
  void OnLateUpdate() override;
};

}  // namespace zt
