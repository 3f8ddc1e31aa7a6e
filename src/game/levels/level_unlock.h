#pragma once

#include <string>
#include <vector>

namespace zt {

/// Raises the progress of the family of the level just passed, opens the next family when it is completed, and
/// stores the next level for the next-level button. The win screen runs it after a win; the lose and pause screens
/// after a paid skip. It reads the level from the preferences "levelHeader" and "levelCount".
struct LevelUnlock {
  std::string currentLevelHeader;
  std::string currentLevelCount;
  std::string targetLevel;  ///< Id of the level that the next-level button opens.
  int nextLevel = 0;        ///< The passed level's number + 1.
  int parsedInt = 0;        ///< The family's progress afterwards.
  int parsedLevelInt = 0;   ///< The next family's progress afterwards.
  int lastLevel = 0;
  std::string nextMode;  ///< The next family's header; empty for none.
  int passedLevelArrayIndex = 0;
  std::vector<std::string> arrayHolder;

  /// Writes the progress, "currentMode", "loadingLevel" and "levelCount", and saves the profile.
  void Run();
  /// The scene that the next-level button opens: the main menu once the family is finished, else the city map.
  std::string NextScene() const;
};

}  // namespace zt
