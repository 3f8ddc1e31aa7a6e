#pragma once

#include <string>
#include <string_view>

#include "game/garage/car_info_ui_manager.h"

namespace zt {

class CarPurchasePanelInfo;
class GenerateCostOfItem;
class SceneObject;

/// The showroom's figures for every car of the catalogue, worked out from how each car is built.
CarBasicInfoTable BuildCarBasicInfo();

/// The purchase question shared by the car store and the shops: a price in cash or gold, then NO or YES.
CarPurchasePanelInfo& AddPurchaseConfirmation(SceneObject& canvas, std::string name, std::string_view title,
                                              std::string_view line);

/// What a purchase took, " -22,000" beside the currency's icon, as a row under `parent`; the shops fill it.
GenerateCostOfItem& AddCostLabel(SceneObject& parent);

/// The garage: its entry on the main menu, the car lists, the information panel and the purchase.
void AddGarage();

}  // namespace zt
