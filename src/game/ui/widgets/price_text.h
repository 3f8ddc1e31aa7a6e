#pragma once

#include <string>

namespace zt {

/// Money on screen, beside its currency's icon. Every shop, cart and reward writes its amounts through these two, so
/// that one amount reads alike everywhere.
///
/// A price (what a thing costs, a reward, a total): thousands grouped, nothing padded: 25000 gives "25,000", 0 "0".
std::string FormatPrice(long long amount);
/// A cost (what a purchase about to be made takes from the balance): "- 25,000".
std::string FormatCost(long long amount);

}  // namespace zt
