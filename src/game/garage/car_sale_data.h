#pragma once

#include <string>

namespace zt {

class JsonFields;

/// One car sold in the online car shop.
struct CarSaleData {
  std::string carName;
  std::string saleDate;
  int carBuyPrice = 0;
  int carSellPrice = 0;

  void Fields(JsonFields& f);
};

}  // namespace zt
