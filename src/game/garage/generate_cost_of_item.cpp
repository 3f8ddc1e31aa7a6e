/*
 * Fills a cost label in two steps: the currency's icon and colour first, then the amount, except
 * for fuel, which keeps its text.
 */
#include "game/garage/generate_cost_of_item.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/social/profile_icon_manager.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

// Also switches the label itself on, so each caller can use it on a hidden one. The icons get
// opposite states, so the two never show together.
void GenerateCostOfItem::ShowCurrency(bool isGold) {
  Object().SetActive(true);
  if (Cost) Cost->SetActive(true);
  if (goldIcon) goldIcon->SetActive(isGold);
  if (cashIcon) cashIcon->SetActive(!isGold);
  if (valueOfItem) valueOfItem->color = isGold ? goldColor : cashColor;
}

// Drops a fraction before formatting: 22000.9 is shown as " -22,000".
void GenerateCostOfItem::ShowGrouped(bool isGold, double price) {
  ShowCurrency(isGold);
  if (valueOfItem) valueOfItem->text = FormatCost(static_cast<long long>(price));
  Log::Info("Cost {} gold {}", price, isGold);
}

// Without an information panel the label stays as it was, hidden or with its earlier amount.
void GenerateCostOfItem::SHowWithCost() {
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  if (!info) return;
  ShowGrouped(info->isGold, info->price);
}

void GenerateCostOfItem::SHowWithCostForProfileIcon() {
  Ref<ProfileIconManager> icons = ProfileIconManager::Instance();
  if (!icons) return;
  ShowGrouped(icons->isGold, icons->price);
}

void GenerateCostOfItem::SHowCostForFuel() {
  ShowCurrency(true);
  Log::Info("Fuel cost {}", valueOfItem ? valueOfItem->text : "");
}

void GenerateCostOfItem::ShowCostForBooster(int price) {
  ShowCurrency(true);
  if (valueOfItem) valueOfItem->text = FormatCost(price);
  Log::Info("Booster cost {}", price);
}

}  // namespace zt
