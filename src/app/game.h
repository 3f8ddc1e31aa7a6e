#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/backend/backend_address.h"

#include "server/local_servers.h"

namespace zt {

class DataFolderLock;

struct GameSetup {
  std::string dataFolder;  ///< Required.
  std::string server;      ///< Empty to run the servers inside the game.
  bool verbose = false;    ///< Also log to the terminal.
  /// The backend's port; the other servers take the next ones. 0 picks free ports and shares them with nobody.
  uint16_t serverPort = 1111;
  /// Runs the servers inside the game's frames, on its clock, for scripts and tests.
  bool serversOnGameClock = false;
  /// With `server`: "HOST:PORT" of the backends of the world's other machines, each with its sign-in service and
  /// relay on the next two ports, moved to in turn when the one in use is lost.
  std::vector<std::string> moreServers;
};

/// What the game needs around a running engine: its data folder and lock, the log file, the preferences, the content
/// and the servers. The window and the frame loop belong to the caller, which must end the engine with `Engine::Quit`
/// before this goes, so that the preferences are committed.
class Game {
 public:
  /// Throws `std::runtime_error`, with one line for the player, when the game cannot start.
  explicit Game(const GameSetup& setup);
  Game(const Game&) = delete;
  ~Game();

  /// Loads the first scene that the content registered, before the next frame.
  void OpenFirstScene();

  /// What the player must be told about the start, such as preferences that were damaged and set aside; empty when
  /// all went well.
  const std::string& Notice() const { return notice_; }
  /// Where the game's clients find the servers, with the secrets they share.
  const server::ServiceEndpoints& Endpoints() const { return endpoints_; }
  /// The servers that this process runs, or null when it uses those of another.
  server::LocalServers* Servers() const { return servers_.get(); }

  static std::string PrefsPath(const std::string& dataFolder) { return dataFolder + "/prefs.sqlite"; }
  static std::string LogPath(const std::string& dataFolder) { return dataFolder + "/zentaro.log"; }

 private:
  void SetAsideDamagedProfile();
  void StartServers(const GameSetup& setup);
  /// Hands the endpoints to the game's backend and sign-in clients.
  void PublishEndpoints();

  std::unique_ptr<DataFolderLock> lock_;
  std::unique_ptr<server::LocalServers> servers_;
  server::ServiceEndpoints endpoints_;
  std::vector<ServerNode> others_;  ///< The world's other machines, after the one of `endpoints_`.
  std::string notice_;
};

}  // namespace zt
