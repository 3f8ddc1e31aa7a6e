#pragma once

#include <optional>

#include "app/game.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {

/// The whole game, with its content, servers and first scene, on a simulated clock and with a fresh data folder of
/// its own. No window: drawing is harmless and shows nothing.
class GameTest : public EngineTest {
 protected:
  GameTest();
  /// Quits the game as closing its window would, then lets it go.
  ~GameTest() override;

  const std::string& DataFolder() const { return dataFolder_.Path(); }

  /// Ends the game as its window's closing would: the quit and destroy callbacks, then the commit. False when that
  /// commit failed.
  bool QuitGame();

  /// Signs in as a guest from the menu's sign-in panel, as a new player does, and waits until the backend has
  /// verified the connection; false when the panel or the verification did not come.
  [[nodiscard]] bool SignInAsGuest();

 private:
  TemporaryFolder dataFolder_;

 protected:
  std::optional<Game> game;
};

}  // namespace zt
