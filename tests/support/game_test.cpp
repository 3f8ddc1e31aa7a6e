#include "tests/support/game_test.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"

namespace zt {

GameTest::GameTest() {
  // The game's sockets answer on threads of their own, which a loaded machine can hold back for seconds.
  leastRealWait = 30;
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

bool GameTest::SignInAsGuest() {
  const bool panel = RunUntil(
      [] {
        const Ref<LoginSystem> login = LoginSystem::Instance();
        return login && login->loginPanel && login->loginPanel->ActiveSelf();
      },
      60);
  if (!panel) return false;
  LoginSystem::Instance()->GuestLogin();
  return RunUntil([] { return OVSocketManager::alreadyConnected && OVSocketManager::verified; }, 120);
}

}  // namespace zt
