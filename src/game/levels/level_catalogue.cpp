/*
 * Holds the table of level families and turns stored progress into percentages. ProgressValue
 * reads an entry as a number, and CompletionPercentage converts that first unwon level into a
 * share of the family. The component at the end works differently: it counts unlocked level ids in
 * the database one by one.
 */
#include "game/levels/level_catalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"

namespace zt {

const std::vector<LevelFamily>& LevelFamilies() {
  // Families open in another order than they are listed: pa, ta, cn, cd, then city driving. Each
  // entry equals the row's index. The list is built once and never changes, so pointers into it
  // stay valid.
  static const std::vector<LevelFamily> families = {
      {.prefix = "pa", .levels = 10, .entry = 0, .nextEntry = 1, .nextPrefix = "ta", .sprite = "parking"},
      {.prefix = "ta", .levels = 10, .entry = 1, .nextEntry = 4, .nextPrefix = "cn", .sprite = "timeattack"},
      {.prefix = "rl", .levels = 7, .entry = 2, .sprite = "citydriving", .horizontalScroll = false},
      {.prefix = "cd", .levels = 25, .entry = 3, .nextEntry = 2, .nextPrefix = "cid", .sprite = "day"},
      {.prefix = "cn", .levels = 30, .entry = 4, .nextEntry = 3, .nextPrefix = "cd", .sprite = "night"},
  };
  return families;
}

const LevelFamily* FamilyOfHeader(std::string_view header) {
  // City driving answers to two headers, "cid" here and its own prefix "rl" in the loop. The fixed
  // index 2 relies on the row order of the table.
  if (header == "cid") return &LevelFamilies().at(2);
  for (const LevelFamily& family : LevelFamilies()) {
    if (family.prefix == header) return &family;
  }
  return nullptr;
}

int CompletionPercentage(int value, int total) {
  if (total <= 0) return 0;
  // The entry holds the first level still to win, so value - 1 levels are won: a family never played shows 0, and
  // one with a single level left does not show 100 yet. The default rounding mode sends halves to even.
  const double share = static_cast<double>(value - 1) / total * 100;
  // The clamp covers values outside the family: 0 of 10 computes -10 and shows 0, while 11 of 10
  // gives exactly 100.
  return std::clamp(static_cast<int>(std::nearbyint(share)), 0, 100);
}

std::string CompletionText(int value, int total) {
  return LanguageHandler::PercentText(CompletionPercentage(value, total));
}

int ProgressValue(const std::vector<std::string>& progress, int entry) {
  if (entry < 0 || entry >= static_cast<int>(progress.size())) return 0;
  const std::string& text = progress[entry];
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value is at most 1000000 before the next multiplication and
    // cannot overflow an int.
    if (value > 1000000) return 0;
  }
  return value;
}

void CompletedPercentageCalculator::OnStart() {
  struct Row {
    LevelType type;
    const char* prefix;
    float last;
  };
  static constexpr Row kRows[] = {
      {LevelType::Starter, "st", 30},     {LevelType::Time, "ti", 20},           {LevelType::CityDay, "cdst", 25},
      {LevelType::CityNight, "cnst", 30}, {LevelType::Hard, "ha", 20},           {LevelType::Hardcore, "co", 20},
      {LevelType::TimeAttack, "ta", 10},  {LevelType::TrafficDriving, "td", 10},
  };
  // The matching row overwrites any Prefix and LastLevel set beforehand.
  for (const Row& row : kRows) {
    if (row.type == GetLevelType) {
      Prefix = row.prefix;
      LastLevel = row.last;
    }
  }
  Log::Info("Percentage calculating");
  const Database& database = Database::Instance();
  for (int i = 1; i <= LastLevel; ++i) {
    // Ids run from 1 to LastLevel, such as "st1" to "st30" for Starter.
    if (database.CheckLevel(Prefix + std::to_string(i))) CompletedLevel += 1;
  }
  // LastLevel is checked before the division. With 5 of 20 levels unlocked the result is 25.
  Percentage =
      LastLevel > 0
          ? static_cast<float>(std::min(100.0, std::nearbyint(static_cast<double>(CompletedLevel) / LastLevel * 100)))
          : 0;
  if (PercentageText) PercentageText->text = LanguageHandler::PercentText(static_cast<int>(Percentage));
}

}  // namespace zt
