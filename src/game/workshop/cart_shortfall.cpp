/*
 * Shows, beside the cart's totals, how much money the purchase still lacks. Each late update
 * compares the market's totals with the profile's balances afresh, so no event has to announce a
 * change. Shortfall builds the sentence from the numbers alone, and OnLateUpdate decides what is
 * visible.
 */
#include "game/workshop/cart_shortfall.h"

#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/ui/widgets/price_text.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

// With 2,000 cash and 5 gold against prices of 5,000 and 10, only the missing 3,000 cash is named;
// the gold follows once the cash suffices.
std::string CartShortfall::Shortfall(long long cash, long long gold, long long priceCash, long long priceGold) const {
  const long long missingCash = priceCash - cash;
  const long long missingGold = priceGold - gold;
  if (missingCash <= 0 && missingGold <= 0) return {};
  const bool inCash = missingCash > 0;
  const std::string amount = (inCash ? cashSign : goldSign) + " " + FormatPrice(inCash ? missingCash : missingGold);
  return ReplaceAll(LanguageHandler::GetString("You need {amount} more."), "{amount}", amount);
}

void CartShortfall::OnLateUpdate() {
  if (!market) return;
  const bool filled = !market->cartInfos.empty();
  const auto show = [](const Ref<SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
  };
  show(totals, filled);
  // A cart of lines that all cost nothing still shows its cash total, 0, above BUY.
  const bool both = market->priceCash == 0 && market->priceGold == 0;
  show(cashTotal, market->priceCash != 0 || both);
  show(goldTotal, market->priceGold != 0);
  if (!text) return;
  const Database& profile = Database::Instance();
  const std::string shown =
      filled ? Shortfall(profile.Cash(), profile.Gold(), market->priceCash, market->priceGold) : "";
  // Compared first, so that a frame without a change writes nothing.
  if (text->text != shown) text->text = shown;
  if (text->Object().ActiveSelf() != !shown.empty()) text->Object().SetActive(!shown.empty());
}

}  // namespace zt
