/*
 * Turns the level just passed into saved progress and the choice of the next level. `Run` reads
 * the level from the preferences, looks up its family, raises that family's entry in the list of
 * open levels and may open the next family. `NextScene` depends on the numbers that `Run` leaves
 * behind, so it has to be called afterwards.
 */
#include "game/levels/level_unlock.h"

#include "engine/base/log.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_catalogue.h"

namespace zt {

namespace {

int ParseNumber(const std::string& text, int fallback) {
  // Nine digits at most keep the value within a 32-bit int.
  if (text.empty() || text.size() > 9) return fallback;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void LevelUnlock::Run() {
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  currentLevelHeader = OrvanePrefs::GetString("levelHeader", "ERROR");
  currentLevelCount = OrvanePrefs::GetString("levelCount", "1");
  const int won = ParseNumber(currentLevelCount, 1);

  if (const LevelFamily* family = FamilyOfHeader(currentLevelHeader)) {
    // "rl" and "cid" share their entry and their count of levels.
    lastLevel = family->levels;
    passedLevelArrayIndex = family->entry;
    nextMode = family->nextPrefix;
  }
  arrayHolder = Database::Instance().OpenLevels();
  while (static_cast<int>(arrayHolder.size()) < 5) arrayHolder.push_back("1");

  parsedInt = ProgressValue(arrayHolder, passedLevelArrayIndex);
  // Replaying an old level changes nothing: with progress 7, winning level 3 leaves 7, while
  // winning level 7 gives 8.
  if (parsedInt <= won) parsedInt += 1;
  arrayHolder.at(passedLevelArrayIndex) = std::to_string(parsedInt);
  if (parsedInt > lastLevel && !nextMode.empty()) {
    // Relies on each next prefix in the catalogue being the header of a family itself.
    const int nextEntry = FamilyOfHeader(nextMode)->entry;
    parsedLevelInt = ProgressValue(arrayHolder, nextEntry);
    // Progress already made in the next family is kept; just a 0 becomes 1.
    if (parsedLevelInt == 0) parsedLevelInt = 1;
    arrayHolder.at(nextEntry) = std::to_string(parsedLevelInt);
  }
  Database::Instance().SetOpenLevels(arrayHolder);

  nextLevel = won + 1;
  targetLevel = currentLevelHeader + std::to_string(nextLevel);
  Log::Info("Loading {}, next mode is {}, last possible level was  {} and player is at the {}", targetLevel, nextMode,
            lastLevel, parsedInt);
  OrvanePrefs::SetString("loadingLevel", targetLevel);
  OrvanePrefs::SetString("levelCount", std::to_string(nextLevel));
  Database::Instance().Save(true);
}

// In a family of 10, passing level 10 makes the next level 11, which leads to the menu.
std::string LevelUnlock::NextScene() const { return nextLevel > lastLevel ? "0-ASIL MENU" : "BigCityMeshCombine"; }

}  // namespace zt
