/*
 * Brings up what surrounds the engine, in an order where each step relies on the ones before: the
 * folder's lock, the log, the preferences, the protected store, the servers and the content.
 * Problems the game can live with are gathered in one notice for the player, while the others
 * leave the constructor as exceptions. The servers are either those of a named host or ones
 * started from here, and both ways end in publishing the endpoints to the clients.
 */
#include "app/game.h"

#include <filesystem>

#include "app/data_folder.h"
#include "content/content.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/base/log_concealment.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "game/backend/backend_address.h"
#include "game/backend/login_system.h"
#include "game/data/damaged_values.h"
#include "game/data/database_keys.h"
#include "platform/security/protected_store.h"
#include "platform/security/secrets.h"

namespace zt {

Game::Game(const GameSetup& setup) {
  if (setup.dataFolder.empty()) throw std::runtime_error("no data folder was given");
  // The lock comes before anything that writes to the folder, so a second instance is turned away
  // without touching the first one's log or preferences.
  lock_ = std::make_unique<DataFolderLock>(setup.dataFolder);
  Application::SetDataFolder(setup.dataFolder);
  Log::SetVerbose(setup.verbose);
  // The log is the first thing a game writes here, so without it the folder is new.
  const bool usedBefore = std::filesystem::exists(LogPath(setup.dataFolder));
  Log::SetFile(LogPath(setup.dataFolder));
  Log::Info("Zentaro {} starts with the data folder {}", Application::Version(), setup.dataFolder);

  // The preferences must be open before the profile is checked, since the check reads its values
  // from them.
  Prefs::Open(PrefsPath(setup.dataFolder), usedBefore);
  SetAsideDamagedProfile();
  notice_ = Prefs::OpeningNotice();
  ProtectedStore::Open(setup.dataFolder);
  if (!ProtectedStore::OpeningNotice().empty()) {
    notice_ += fmt::format("{}{}", notice_.empty() ? "" : " ", ProtectedStore::OpeningNotice());
  }

  StartServers(setup);
  RegisterContent();
}

// Undoes the start in reverse: the clients lose the address before the servers go, and the stores
// close after that. The members are destroyed after this body, so lock_ still holds the folder
// while the preferences and the log are closed.
Game::~Game() {
  BackendAddress::Set({});
  servers_.reset();
  ProtectedStore::Close();
  Prefs::Close();
  Log::Info("Zentaro ends");
  Log::SetFile({});
  Application::SetDataFolder({});
}

// A value that no longer reads would give its default, and the smaller profile would then be uploaded over the
// cloud copy. The whole profile is set aside instead, so that the cloud copy comes back as it does for a damaged file.
void Game::SetAsideDamagedProfile() {
  const std::vector<std::string_view> damaged = profile::DamagedValues();
  if (!damaged.empty()) {
    std::string names;
    for (const std::string_view name : damaged) names += fmt::format("{}{}", names.empty() ? "" : ", ", name);
    Prefs::SetAside(fmt::format("the stored {} did not read", names));
  }
  // Runs for an intact profile as well, and before the servers start, so that their log lines come
  // after it.
  ConcealInLog(Prefs::GetString(profile::keys::OrvaneId.key));
}

void Game::OpenFirstScene() {
  const std::vector<std::string> scenes = Scenes::RegisteredNames();
  if (scenes.empty()) throw std::runtime_error("the game has no scenes");
  Scenes::Load(scenes.front());
}

// With a host named, no server is started and servers_ stays null. Otherwise the endpoints come
// from the servers object.
void Game::StartServers(const GameSetup& setup) {
  if (!setup.server.empty()) {
    const Secrets secrets = Secrets::Load(setup.dataFolder);
    // The three services sit on consecutive ports: with 1111 the backend is at 1111, the sign-in
    // service at 1112 and the relay at 1113.
    const auto url = [&](int offset) {
      return fmt::format("ws://{}:{}/socket.io/", setup.server, setup.serverPort + offset);
    };
    endpoints_ = {.backendUrl = url(0),
                  .signInUrl = url(1),
                  .relayHost = setup.server,
                  .relayPort = uint16_t(setup.serverPort + 2),
                  .backendSecret = secrets.backendSecret,
                  .shortIdSalt = secrets.shortIdSalt};
    for (const std::string& other : setup.moreServers) {
      // The last colon splits the entry, so a bracketed IPv6 host keeps its own: "[::1]:2000"
      // gives host "[::1]" and port 2000. Without a colon the port stays 0 and the entry is
      // refused below.
      const size_t colon = other.rfind(':');
      const std::string host = other.substr(0, colon);
      int port = 0;
      if (colon != std::string::npos) port = std::atoi(other.c_str() + colon + 1);
      // The limit of 65533 leaves room for the two ports that follow, as 65533 + 2 is the largest
      // that uint16_t holds. A bad entry is logged and skipped, and the rest are still used.
      if (host.empty() || port < 1 || port > 65533) {
        Log::Warning("Not a server's HOST:PORT: {}", other);
        continue;
      }
      // These nodes carry no secrets of their own; the backend secret and the salt are published
      // once, beside the list.
      others_.push_back({.backendUrl = fmt::format("ws://{}:{}/socket.io/", host, port),
                                   .signInUrl = fmt::format("ws://{}:{}/socket.io/", host, port + 1),
                                   .relayHost = host,
                                   .relayPort = uint16_t(port + 2)});
    }
    Log::Info("The servers of {} are used{}", setup.server,
              others_.empty() ? "" : fmt::format(", then those of {} others", others_.size()));
    PublishEndpoints();
    return;
  }
  try {
    servers_ = server::StartLocalServers({.port = setup.serverPort,
                                          .dataFolder = setup.dataFolder,
                                          .appVersion = Application::Version(),
                                          .onGameClock = setup.serversOnGameClock});
    endpoints_ = servers_->Endpoints();
    Log::Info("The backend is at {}{}", endpoints_.backendUrl, endpoints_.startedHere ? "" : ", run by another game");
  } catch (const std::exception& error) {
    // The game plays on offline; what needs the servers says so.
    notice_ += fmt::format("{}The game's servers could not start ({}), so it plays offline.",
                           notice_.empty() ? "" : " ", error.what());
    Log::Error("The servers cannot start: {}", error.what());
  }
  // Reached after a failed start too: endpoints_ then still has its defaults, and those are what
  // the clients get.
  PublishEndpoints();
}

void Game::PublishEndpoints() {
  LoginSystem::ResetClient();  // A client of earlier servers would talk to nobody.
  BackendAddress::Set({.backendUrl = endpoints_.backendUrl,
                       .signInUrl = endpoints_.signInUrl,
                       .backendSecret = endpoints_.backendSecret,
                       .shortIdSalt = endpoints_.shortIdSalt,
                       .relayHost = endpoints_.relayHost,
                       .relayPort = endpoints_.relayPort,
                       .others = others_});
}

}  // namespace zt
