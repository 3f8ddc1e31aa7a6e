/*
 * Checks how amounts become text: FormatPrice keeps a minus sign attached to the number, while
 * FormatCost puts "- " before the magnitude.
 */
#include "game/ui/widgets/price_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PriceText, PricesAndCostsGroupThousandsAndPadNothing) {
  // 999 and 5000 lie either side of the first separator; 1234567 needs two.
  const struct {
    long long amount;
    const char* price;
    const char* cost;
  } cases[] = {{0, "0", "- 0"},
               {7, "7", "- 7"},
               {999, "999", "- 999"},
               {5000, "5,000", "- 5,000"},
               {22000, "22,000", "- 22,000"},
               {1234567, "1,234,567", "- 1,234,567"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPrice(c.amount), c.price);
    EXPECT_EQ(FormatCost(c.amount), c.cost) << "a cost is taken: its sign stands apart, whatever the amount's own";
    // Negating changes nothing in the result: 5000 and -5000 both read "- 5,000".
    EXPECT_EQ(FormatCost(-c.amount), c.cost);
  }
  EXPECT_EQ(FormatPrice(-2500), "-2,500") << "a balance below nothing";
}

}  // namespace
}  // namespace zt
