/*
 * Chooses the fixed price and currency icon beside the part categories from whichever panel is
 * shown. The panels are tested in order, and the first match hands its price string to Show, which
 * writes the text and icons.
 */
#include "game/workshop/tool_price_controller.h"

#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {
namespace {

bool Shown(const Ref<SceneObject>& panel) { return panel && panel->ActiveSelf(); }

}  // namespace

void ToolPriceController::Show(const std::string& amount, bool isGold) {
  // An empty amount clears the text and hides both icons below; otherwise exactly one icon is on.
  if (price) price->text = amount.empty() ? "" : FormatCartAmount(std::atoi(amount.c_str()));
  if (gold) gold->SetActive(!amount.empty() && isGold);
  if (cash) cash->SetActive(!amount.empty() && !isGold);
}

void ToolPriceController::plate() { Show(platePric, false); }
void ToolPriceController::cakar() { Show(sirenPric, true); }
void ToolPriceController::neon() { Show(neonPric, false); }
void ToolPriceController::Noprice() { Show("", false); }

bool ToolPriceController::PartPanelShown() const {
  return Shown(JantPan) || Shown(HornPan) || Shown(SpoilerPan) || Shown(RoofPan) || Shown(ExhaustPan);
}

void ToolPriceController::OnEnable() {
  if (Shown(PlatePan)) {
    plate();
  } else if (Shown(CakarPan)) {
    cakar();
  } else if (PartPanelShown()) {
    Noprice();
  } else if (Shown(NeonPan)) {
    neon();
  } else {
    // With no listed panel shown, opening falls back to the plate price, where a category step
    // shows none.
    plate();
  }
}

void ToolPriceController::ChangeForw() {
  if (Shown(PlatePan)) {
    plate();
  } else if (Shown(CakarPan)) {
    cakar();
  } else if (Shown(NeonPan)) {
    neon();
  } else {
    // Body kits and rear lights have prices of their own, as the part lists do.
    Noprice();
  }
}

void ToolPriceController::ChangeBack() { ChangeForw(); }

}  // namespace zt
