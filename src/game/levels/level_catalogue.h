#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// A family of the level menu and its entry in the progress array `Database::OpenLevels`, whose value v unlocks
/// levels 1 to v. v = last + 1 means the family is complete.
struct LevelFamily {
  std::string prefix;      ///< Of the level ids: "pa1".."pa10".
  int levels = 0;          ///< Offered by the menu.
  int entry = 0;           ///< Of the progress array.
  int nextEntry = -1;      ///< Opened when this family is completed; -1 for none.
  std::string nextPrefix;  ///< The header of the next family, empty for none.
  std::string sprite;      ///< Picture of the family's buttons.
  bool horizontalScroll = true;
};

/// The level menu's five families in the order of the progress array: parking, time attack, city driving, city day,
/// city night.
const std::vector<LevelFamily>& LevelFamilies();
/// The family that a level header names: a prefix, or "cid" for city driving. Null for any other header.
const LevelFamily* FamilyOfHeader(std::string_view header);

/// Percentage of a family of `total` levels whose progress entry holds `value`, the number of the first level not yet
/// won: rounded with halves to even, from 0 to 100.
int CompletionPercentage(int value, int total);
/// "10%" in English, "%10" in Turkish.
std::string CompletionText(int value, int total);

/// The progress entry as a number; text that is no number reads as 0, so that the menu raises it to 1.
int ProgressValue(const std::vector<std::string>& progress, int entry);

/// The completion of one family of the older level grid, counted from the unlocked ids of `Database::Levels`.
class CompletedPercentageCalculator : public Component {
 public:
  enum class LevelType { Starter, Time, CityDay, CityNight, Hard, Hardcore, TimeAttack, TrafficDriving };

  Ref<Text> PercentageText;
  LevelType GetLevelType = LevelType::Starter;
  std::string Prefix;
  float LastLevel = 0;
  float CompletedLevel = 0;
  float Percentage = 0;

 protected:
  void OnStart() override;
};

}  // namespace zt
