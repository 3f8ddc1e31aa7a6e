/*
 * Builds the decal price table once and hands out a reference to it. Each category is written as
 * rows of a price, a currency and number ranges, and `AddCategory` turns these into one entry per
 * decal, keyed by category and number. The lookups in the header all go through `DecalPrice`, so
 * whichever runs first triggers the build.
 */
#include "game/workshop/workshop_decal_price_info.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace zt {

namespace {

// Names for the `gold` flag, so that rows of equal price stay distinct: 300 appears under
// "Goriller" in both gold and cash.
constexpr bool kGold = true;
constexpr bool kCash = false;

/// One price of a category, with the decal numbers that cost it.
struct PriceRow {
  int price;
  bool gold;
  // An `initializer_list` does not own its elements, so a row is good only during the
  // `AddCategory` call it is written in and must not be stored.
  std::initializer_list<std::pair<int, int>> numbers;  ///< Inclusive ranges.
};

// Spreads the ranges into single numbers, then adds entries for 1 to `count`. Where ranges
// overlap, the later row wins; numbers above `count` are dropped without notice.
void AddCategory(std::unordered_map<std::string, DecalPriceInfo>& table, const std::string& category, int count,
                 std::initializer_list<PriceRow> rows) {
  std::map<int, std::pair<int, bool>> byNumber;
  for (const PriceRow& row : rows) {
    for (const auto& [first, last] : row.numbers) {
      for (int n = first; n <= last; ++n) byNumber[n] = {row.price, row.gold};
    }
  }
  for (int n = 1; n <= count; ++n) {
    // `at` throws `std::out_of_range` for a number no row covers, so a gap in the ranges fails the
    // build on first use instead of giving a decal a price of 0.
    const auto& [price, gold] = byNumber.at(n);
    const std::string name = category + "/" + std::to_string(n);
    table.emplace(name, DecalPriceInfo{name, price, gold, false});
  }
}

}  // namespace

const std::unordered_map<std::string, DecalPriceInfo>& WorkShopDecalPriceInfo::DecalPrice() {
  // A function-local static is initialised on the first call, once even with several threads, and
  // the reference stays valid until the program ends.
  static const std::unordered_map<std::string, DecalPriceInfo> table = [] {
    std::unordered_map<std::string, DecalPriceInfo> t;
    // Ranges may be split by a single exception: 105 and 107 cost 5500 cash, while 106 between
    // them costs 10000 gold. A new decal needs both a higher count and a range that covers its
    // number.
    AddCategory(t, "Goriller", 189,
                {{200, kGold, {{2, 17}, {19, 27}, {52, 56}, {58, 62}, {76, 76}}},
                 {300,
                  kGold,
                  {{18, 18},
                   {28, 28},
                   {42, 42},
                   {46, 49},
                   {63, 75},
                   {77, 88},
                   {109, 112},
                   {116, 136},
                   {139, 140},
                   {142, 160},
                   {163, 176},
                   {181, 189}}},
                 {320, kGold, {{41, 41}}},
                 {350, kGold, {{40, 40}, {50, 51}, {137, 138}, {141, 141}, {161, 162}, {177, 178}}},
                 {375, kGold, {{44, 44}}},
                 {380, kGold, {{45, 45}}},
                 {400, kGold, {{43, 43}, {113, 113}}},
                 {10000, kGold, {{106, 106}}},
                 {30000, kGold, {{1, 1}}},
                 {300, kCash, {{179, 180}}},
                 {5500, kCash, {{89, 105}, {107, 108}, {114, 115}}},
                 {10000, kCash, {{29, 39}, {57, 57}}}});
    // Row order follows price, not number, so neighbours can lie far apart: 13 is in the 5000 row,
    // 14 in the 5050 row and 15 in the 5000 row again. Moving a number means taking it out of its
    // old range, or the later row decides.
    AddCategory(t, "Siyah", 140,
                {{100, kGold, {{1, 2}}},
                 {300, kGold, {{26, 26}, {101, 109}, {120, 121}, {132, 133}, {136, 140}}},
                 {5000, kCash, {{3, 5}, {13, 13}, {15, 15}, {22, 24}, {63, 67}}},
                 {5050, kCash, {{14, 14}}},
                 {5100, kCash, {{10, 10}, {36, 36}}},
                 {5150, kCash, {{12, 12}, {18, 18}}},
                 {5200, kCash, {{25, 25}, {35, 35}}},
                 {5250, kCash, {{16, 16}}},
                 {5300, kCash, {{8, 8}, {20, 20}, {37, 37}}},
                 {5350, kCash, {{21, 21}, {30, 30}}},
                 {5400, kCash, {{6, 6}, {19, 19}}},
                 {5450, kCash, {{9, 9}, {28, 28}}},
                 {5500, kCash, {{17, 17}, {29, 29}, {31, 31}, {33, 34}, {39, 39}, {42, 42}, {44, 44}}},
                 {5600, kCash, {{43, 43}}},
                 {5750, kCash, {{32, 32}, {38, 38}, {40, 41}, {45, 45}}},
                 {6000, kCash, {{68, 77}}},
                 {7500, kCash, {{7, 7}, {11, 11}, {27, 27}, {78, 82}}},
                 {9000, kCash, {{83, 92}}},
                 {10000, kCash, {{93, 100}, {110, 119}, {122, 131}, {134, 135}}},
                 {15000, kCash, {{46, 62}}}});
    // Only 28, 29 and 34 are paid in gold here. "Text/34" is the last entry; "Text/35" is not in
    // the table, so `Has` returns false for it and `Of` throws.
    AddCategory(t, "Text", 34,
                {{200, kGold, {{29, 29}}},
                 {300, kGold, {{34, 34}}},
                 {400, kGold, {{28, 28}}},
                 {5000, kCash, {{1, 1}, {7, 8}}},
                 {6000, kCash, {{3, 3}, {9, 9}}},
                 {7000, kCash, {{5, 5}, {10, 10}, {27, 27}}},
                 {8000, kCash, {{6, 6}, {11, 11}, {26, 26}}},
                 {9000, kCash, {{22, 22}, {30, 30}}},
                 {10000, kCash, {{2, 2}, {4, 4}, {16, 17}, {31, 32}}},
                 {10500, kCash, {{25, 25}, {33, 33}}},
                 {11000, kCash, {{13, 13}}},
                 {11500, kCash, {{14, 14}}},
                 {12000, kCash, {{12, 12}, {15, 15}}},
                 {14000, kCash, {{20, 20}}},
                 {15000, kCash, {{18, 19}, {21, 21}, {23, 24}}}});
    return t;
  }();
  return table;
}

}  // namespace zt
