#pragma once

#include <string>

#include "engine/base/json_fields.h"

namespace zt {

/// One car sold in the online car shop.
struct CarSaleData {
  std::string carName;
  std::string saleDate;
  int carBuyPrice = 0;
  int carSellPrice = 0;

  void Fields(JsonFields& f) {
    f("carName", carName);
    f("saleDate", saleDate);
    f("carBuyPrice", carBuyPrice);
    f("carSellPrice", carSellPrice);
  }
};

}  // namespace zt
