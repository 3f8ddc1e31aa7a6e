/*
 * Keeps the price list in two read-only tables that are built on first use: rows found by a text
 * key, and rows found by a part kind and a number. Find reads the first table and NumberedPrice
 * the second, and neither falls back to the other. Several kinds stand in both with separate
 * prices: the key "CarWrap" costs 25000 cash, while wrap number 0 costs 350 gold. The tables live
 * until the program ends, so a row pointer or table reference handed out stays valid.
 */
#include "game/workshop/workshop_prices.h"

#include <vector>

namespace zt {

namespace {

// Names for a row's currency flag, so that a table entry reads as gold or cash instead of a bare
// bool.
constexpr bool kGold = true;
constexpr bool kCash = false;

// A run of part numbers that share one price, with both ends included: {4, 7, 350, kGold} prices
// parts 4, 5, 6 and 7 at 350 gold each.
struct Range {
  int first, last, price;
  bool gold;
};

// Spreads the ranges into one row per part number, so that a lookup needs no range search. A
// number that no range covers gets no row and therefore has no price.
std::map<int, PartPrice> Table(std::initializer_list<Range> ranges) {
  std::map<int, PartPrice> table;
  for (const Range& r : ranges) {
    // Assignment through the index lets a later range overwrite an earlier one where they overlap.
    // A range whose last is below its first adds nothing.
    for (int n = r.first; n <= r.last; ++n) table[n] = {r.price, r.gold};
  }
  return table;
}

// Prices by kind, then by part number. Within each kind the numbers run from 0 without a gap, for
// example 0 to 41 for "CarJant" and 0 to 5 for "CarRing". A new part needs its number covered
// here, or NumberedPrice finds nothing for it.
const std::map<std::string, std::map<int, PartPrice>>& Numbered() {
  static const std::map<std::string, std::map<int, PartPrice>> tables = {
      {"CarJant", Table({{0, 1, 25000, kCash},   {2, 3, 35000, kCash},   {4, 7, 350, kGold},     {8, 8, 35000, kCash},
                         {9, 9, 350, kGold},     {10, 10, 120, kGold},   {11, 12, 400, kGold},   {13, 13, 350, kGold},
                         {14, 14, 450, kGold},   {15, 15, 400, kGold},   {16, 16, 55000, kCash}, {17, 20, 400, kGold},
                         {21, 21, 450, kGold},   {22, 22, 50000, kCash}, {23, 24, 350, kGold},   {25, 25, 50000, kCash},
                         {26, 26, 350, kGold},   {27, 27, 50000, kCash}, {28, 28, 350, kGold},   {29, 29, 450, kGold},
                         {30, 30, 50000, kCash}, {31, 31, 400, kGold},   {32, 32, 55000, kCash}, {33, 33, 450, kGold},
                         {34, 34, 350, kGold},   {35, 35, 300, kGold},   {36, 36, 50000, kCash}, {37, 37, 400, kGold},
                         {38, 38, 55000, kCash}, {39, 39, 450, kGold},   {40, 41, 300, kGold}})},
      {"CarRing",
       Table(
           {{0, 0, 250, kGold}, {1, 1, 20000, kCash}, {2, 2, 300, kGold}, {3, 3, 20000, kCash}, {4, 5, 25000, kCash}})},
      {"CarHorn", Table({{0, 2, 25000, kCash},
                         {3, 6, 35000, kCash},
                         {7, 7, 40000, kCash},
                         {8, 8, 200, kGold},
                         {9, 10, 250, kGold},
                         {11, 11, 400, kGold},
                         {12, 26, 450, kGold}})},
      {"CarWrap", Table({{0, 10, 350, kGold},
                         {11, 13, 500, kGold},
                         {14, 14, 25000, kCash},
                         {15, 16, 500, kGold},
                         {17, 17, 25000, kCash},
                         {18, 30, 500, kGold},
                         {31, 31, 950, kGold},
                         {32, 34, 500, kGold},
                         {35, 37, 950, kGold}})},
      {"CarSpoiler", Table({{0, 0, 250, kGold},
                            {1, 1, 300, kGold},
                            {2, 2, 50000, kCash},
                            {3, 3, 250, kGold},
                            {4, 4, 50000, kCash},
                            {5, 5, 45000, kCash},
                            {6, 6, 200, kGold},
                            {7, 8, 50000, kCash},
                            {9, 9, 350, kGold},
                            {10, 10, 50000, kCash}})},
      {"CarRoof", Table({{0, 0, 30000, kCash},
                         {1, 1, 35000, kCash},
                         {2, 2, 40000, kCash},
                         {3, 3, 30000, kCash},
                         {4, 4, 35000, kCash},
                         {5, 6, 200, kGold},
                         {7, 7, 250, kGold},
                         {8, 8, 30000, kCash},
                         {9, 9, 200, kGold},
                         {10, 10, 30000, kCash},
                         {11, 11, 250, kGold},
                         {12, 12, 350, kGold},
                         {13, 13, 300, kGold},
                         {14, 14, 350, kGold},
                         {15, 15, 250, kGold},
                         {16, 16, 400, kGold},
                         {17, 17, 450, kGold}})},
      {"CarTrailer", Table({{0, 0, 30000, kCash}, {1, 1, 35000, kCash}, {2, 2, 40000, kCash}, {3, 3, 30000, kCash}})},
      {"CarExhaust", Table({{0, 0, 35000, kCash}, {1, 1, 40000, kCash}, {2, 2, 50000, kCash}, {3, 3, 30000, kCash}})},
  };
  return tables;
}

}  // namespace

// Builds the keyed rows once, inside a lambda, so that the finished map can be const. Some level 3
// rows, such as "CarPowerLevel3", carry a price of 0: they are still found, so a zero price is not
// the same as a missing row.
const std::map<std::string, CustomizationInfos>& CarCustomizationInfos::CarCustomizationInfo() {
  static const std::map<std::string, CustomizationInfos> rows = [] {
    // Fields are filled by position: shown name, price, gold flag, key. Reordering the members of
    // CustomizationInfos would therefore break these rows. Only the key tells rows apart, because
    // shown names repeat: "Power" stands in five of them.
    const std::vector<CustomizationInfos> list = {
        {"HEIGHT \u2013 FRONT", 200, kGold, "CarFrontSuspension"},
        {"HEIGHT \u2013 REAR", 200, kGold, "CarRearSuspension"},
        {"CAMBER", 200, kGold, "CarCamber"},
        {"SPACER - F", 15000, kCash, "CarSpacerFront"},
        {"SPACER - R", 15000, kCash, "CarSpacerRear"},
        {"Power", 30000, kCash, "CarPowerLevel1"},
        {"Power", 100000, kCash, "CarPowerLevel2"},
        {"Power", 0, kCash, "CarPowerLevel3"},
        {"Power", 500, kGold, "CarPowerLevel4"},
        {"Power", 1000, kGold, "CarPowerLevel5"},
        {"Brake", 20000, kCash, "CarBrakeLevel1"},
        {"Brake", 50000, kCash, "CarBrakeLevel2"},
        {"Brake", 0, kCash, "CarBrakeLevel3"},
        {"Brake", 500, kGold, "CarBrakeLevel4"},
        {"Brake", 1000, kGold, "CarBrakeLevel5"},
        {"Grip", 25000, kCash, "CarGripLevel1"},
        {"Grip", 70000, kCash, "CarGripLevel2"},
        {"Grip", 0, kCash, "CarGripLevel3"},
        {"Grip", 500, kGold, "CarGripLevel4"},
        {"Grip", 1000, kGold, "CarGripLevel5"},
        {"Nitro", 45000, kCash, "CarNitroLevel1"},
        {"Nitro", 130000, kCash, "CarNitroLevel2"},
        {"Nitro", 0, kCash, "CarNitroLevel3"},
        {"COLOR", 5000, kCash, "CarBodyColor"},
        {"LCOLOR", 5000, kCash, "CarLightColor"},
        {"CCOLOR", 5000, kCash, "CarCaliberColor"},
        {"JCOLOR", 5000, kCash, "CarJantColor"},
        {"RCOLOR", 5000, kCash, "CarRingColor"},
        {"ECOLOR", 5000, kCash, "CarExhaustColor"},
        {"WINDOW TINT", 300, kGold, "CarWindowColor"},
        {"Body Mat", 7000, kCash, "CarBodyMat"},
        {"Body Crome", 7000, kCash, "CarBodyCrome"},
        {"Plate", 30000, kCash, "CarPlate"},
        {"CANDY", 7000, kCash, "CoatColor"},
        {"DECALS", 1000, kCash, "CarDecal"},
        {"CPLS", 475, kGold, "CarPoliceLights"},
        {"Jant", 300, kGold, "CarJant"},
        {"Ring", 300, kGold, "CarRing"},
        {"Neon", 50000, kCash, "CarNeon"},
        {"JantSize", 200, kGold, "CarJantSize"},
        {"JantMat", 7000, kCash, "JantCoatColor"},
        {"JantTireCOLOR", 25000, kCash, "CarTireColor"},
        {"Horn", 300, kGold, "CarHorn"},
        {"Spoiler", 300, kGold, "CarSpoiler"},
        {"Roof", 300, kGold, "CarRoof"},
        {"RearLight", 5000, kCash, "CarRearLightColor"},
        {"SpoilerColor", 5000, kCash, "CarSpoilerColor"},
        {"Spoiler Mat", 7000, kCash, "CarSpoilerMat"},
        {"Spoiler Crome", 7000, kCash, "CarSpoilerCrome"},
        {"Spoiler CANDY", 7000, kCash, "SpoilerCoatColor"},
        {"Exhaust", 300, kGold, "CarExhaust"},
        {"Wrap", 25000, kCash, "CarWrap"},
        {"BodyKit", 1500, kGold, "CarBodyKit"},
    };
    // The list above carries each key in `specificName` only to keep the table readable; rows hold "" there.
    std::map<std::string, CustomizationInfos> map;
    // Takes each row by value, because the list is const and the row is changed before it is
    // stored.
    for (CustomizationInfos row : list) {
      // The key has to be copied out before the next step clears the field it comes from.
      const std::string key = row.specificName;
      row.specificName.clear();
      // With emplace the first row wins if a key is listed twice and the later one is dropped
      // silently, the reverse of how Table treats overlapping ranges.
      map.emplace(key, row);
    }
    return map;
  }();
  return rows;
}

// Matches the key exactly, including case. "CarCamber" gives the row priced 200 gold, and a key
// without a row gives null, so callers must test the pointer before reading a price.
const CustomizationInfos* CarCustomizationInfos::Find(const std::string& key) {
  const auto& rows = CarCustomizationInfo();
  const auto found = rows.find(key);
  return found == rows.end() ? nullptr : &found->second;
}

// Looks up the kind first, then the number in that kind's table. ("CarHorn", 8) gives 200 gold.
// ("CarHorn", 27) is empty because the horn rows end at 26, and so is ("CarHorn", -1).
std::optional<PartPrice> CarCustomizationInfos::NumberedPrice(const std::string& kind, int number) {
  const auto table = Numbered().find(kind);
  // Comparing with the end of a second Numbered() call is valid because each call returns the same
  // static map.
  if (table == Numbered().end()) return std::nullopt;
  const auto row = table->second.find(number);
  if (row == table->second.end()) return std::nullopt;
  return row->second;
}

}  // namespace zt
