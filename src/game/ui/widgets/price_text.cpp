/*
 * Groups thousands through one helper; a cost drops its sign first, so -25000 and 25000 both read
 * "- 25,000".
 */
#include "game/ui/widgets/price_text.h"

#include "engine/base/text.h"

namespace zt {

std::string FormatPrice(long long amount) { return FormatGrouped(static_cast<double>(amount), ',', 1); }

std::string FormatCost(long long amount) { return "- " + FormatPrice(amount < 0 ? -amount : amount); }

}  // namespace zt
