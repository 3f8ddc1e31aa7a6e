/*
 * Ties each member of a sale record to its JSON key, spelled alike.
 */
#include "game/garage/car_sale_data.h"

#include "engine/base/json_fields.h"

namespace zt {

void CarSaleData::Fields(JsonFields& f) {
  f("carName", carName);
  f("saleDate", saleDate);
  f("carBuyPrice", carBuyPrice);
  f("carSellPrice", carSellPrice);
}

}  // namespace zt
