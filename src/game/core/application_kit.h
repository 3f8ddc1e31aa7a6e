#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

/// Operations for buttons: quit, open a link, change scene through the loading screen, vote for the game.
class ApplicationKit : public Component {
 public:
  void ExitApplication();
  /// Opens a web or mail address in the system's browser.
  void OpenURL(std::string str);
  /// Stops the playing sounds whose objects are named "sound…", pauses the others, and goes through the loading
  /// screen to `scene`; loads it directly when that way fails.
  void LoadScene(std::string scene);
  void GameMissionVoteGame();
};

}  // namespace zt
