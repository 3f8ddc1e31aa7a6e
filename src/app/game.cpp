#include "app/game.h"

#include "app/data_folder.h"
#include "content/content.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"

namespace zt {

Game::Game(const GameSetup& setup) {
  if (setup.dataFolder.empty()) throw std::runtime_error("no data folder was given");
  lock_ = std::make_unique<DataFolderLock>(setup.dataFolder);
  Application::SetDataFolder(setup.dataFolder);
  Log::SetVerbose(setup.verbose);
  Log::SetFile(LogPath(setup.dataFolder));
  Log::Info("Zentaro {} starts with the data folder {}", Application::Version(), setup.dataFolder);

  Prefs::Open(PrefsPath(setup.dataFolder));
  notice_ = Prefs::OpeningNotice();

  StartServers(setup);
  RegisterContent();
}

Game::~Game() {
  Prefs::Close();
  Log::Info("Zentaro ends");
  Log::SetFile({});
  Application::SetDataFolder({});
}

void Game::OpenFirstScene() {
  const std::vector<std::string> scenes = Scenes::RegisteredNames();
  if (scenes.empty()) throw std::runtime_error("the game has no scenes");
  Scenes::Load(scenes.front());
}

void Game::StartServers(const GameSetup& setup) {
  // TODO(services): start the backend, the sign-in service and the relay on loopback here (or join those of an
  // instance that already runs), and point the clients at `setup.server` when one is given.
  if (!setup.server.empty()) Log::Info("The servers of {} are used", setup.server);
}

}  // namespace zt
