#include "tests/support/game_test.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace zt {

GameTest::GameTest() {
  game.emplace(GameSetup{.dataFolder = dataFolder_.Path(), .serverPort = 0, .serversOnGameClock = true});
  if (!Scenes::RegisteredNames().empty()) game->OpenFirstScene();
  RunFrames();
}

GameTest::~GameTest() { QuitGame(); }

bool GameTest::QuitGame() {
  if (!game) return true;
  const bool committed = engine.Quit();
  game.reset();
  return committed;
}

}  // namespace zt
