#pragma once

#include "game/garage/car_info_ui_manager.h"

namespace zt {

/// The showroom's figures for every car of the catalogue, worked out from how each car is built.
CarBasicInfoTable BuildCarBasicInfo();

/// The garage: its entry on the main menu, the car lists, the information panel and the purchase.
void AddGarage();

}  // namespace zt
