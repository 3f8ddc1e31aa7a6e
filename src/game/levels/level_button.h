#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Routine;

/// One button of the level menu: opens its level through the loading screen and the city map.
class LevelButton : public Component {
 public:
  std::string levelToOpen;  ///< Written to "loadingLevel".
  std::string levelHeader;  ///< The family prefix, written to "levelHeader".
  std::string levelCount;   ///< The level number as text, written to "levelCount".
  float waitTime = 0;       ///< Seconds before the button appears.
  Ref<Button> levelButton;
  std::string mapName;  ///< The map scene of a free-mode button.

  /// Opens the level on "BigCityMeshCombine".
  void OpenLevel();
  /// Opens the level in free mode on `mapName`.
  void FreeModeLevel();
  /// Waits `time` game seconds, then plays the button's tweens.
  void PlayTween(float time);
  void LockLevel();

 private:
  void WriteLevelKeys(int freeMode);
  Routine Appear();
};

}  // namespace zt
