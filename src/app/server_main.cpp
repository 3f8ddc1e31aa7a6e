// The servers alone: zentaro-server [--listen ADDRESS] [--port N] [--data DIR] [--store postgresql://…]
// [--presence redis://HOST:PORT] [--peer-timeout SECONDS] [--relays HOST:PORT,...] [--relay-address HOST:PORT]
// [--ticket-key-file FILE] [--relay-senders N] [--relay-workers N]
// The backend listens on N, the sign-in service on N + 1 and the relay on N + 2. --clock-offset-file FILE moves the
// backend's clock, its day and its rates, ahead by the seconds that FILE holds, for tests of the weekly boards and of
// rules that span hours of results. Several servers make one world
// when they share the relays' list and the admission key's file: each world (version and region) is placed on one of
// the relays, the same on every backend.
// zentaro-server --data DIR --ban IDNUMBER [--ban-type T] [--ban-until "YYYY-MM-DD HH:MM:SS"] changes a player's ban
// in that folder's store and exits; --ban-type -1 lifts it.
// zentaro-server --data DIR --restore IDNUMBER [--restore-cash N] [--restore-gold N] [--restore-xp N]
// [--restore-car ID ...] orders a restore that the player's game receives with its next profile load, then exits.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>

#include "app/data_folder.h"
#include "engine/application.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "server/backend/player_store.h"
#include "server/local_servers.h"
#include "server/postgres_connection.h"
#include "server/presence_store.h"

namespace {

/// The players' store that --ban and --restore change: the database, or the folder's file.
std::string StoreOf(const zt::server::LocalServerOptions& options, const std::string& data) {
  if (!options.store.empty()) return options.store;
  return (data.empty() ? zt::DefaultDataFolder() : data) + "/server.sqlite";
}

}  // namespace

int main(int argc, char** argv) {
  ::umask(077);  // The stores and the secrets are the owner's alone.
  zt::server::LocalServerOptions options;
  std::string data;
  CLI::App cli("The backend, sign-in service and relay of the game");
  cli.add_option("--listen", options.address, "The address to listen on")->capture_default_str();
  cli.add_option("--port", options.port, "The backend's port; the others follow it")->capture_default_str();
  cli.add_option("--data", data, "The folder of the stores and secrets");
  cli.add_option("--store", options.store,
                 "A PostgreSQL database's URL (postgresql://user@host/database) for the players' stores in place of "
                 "the folder's SQLite files; its password belongs in ~/.pgpass or PGPASSWORD, not in the URL")
      ->check([](const std::string& url) {
        return zt::server::PostgresConnection::IsUrl(url) ? std::string() : std::string("a postgresql:// URL");
      });
  cli.add_option("--presence", options.presence,
                 "A Redis server's URL (redis://host:port) for presence, the matchmaking queue and the pushes, which "
                 "backends that share it share, in place of this backend's memory")
      ->check([](const std::string& url) {
        return zt::server::PresenceStore::IsRedisUrl(url) ? std::string() : std::string("a redis:// URL");
      });
  cli.add_option("--peer-timeout", options.relayPeerTimeout,
                 "Seconds after which the relay counts a silent player as gone; 0 keeps the transport's own")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 60.0));
  const auto relayAddress = [](const std::string& address) {
    return zt::server::IsRelayAddress(address) ? std::string() : std::string("HOST:PORT");
  };
  cli.add_option("--relays", options.relays,
                 "The relays of the world, HOST:PORT each, over which the backend places the worlds; by default this "
                 "server's own relay")
      ->delimiter(',')
      ->check(relayAddress);
  cli.add_option("--relay-address", options.relayAddress,
                 "The address that players reach this server's relay at, as --relays names it; by default the "
                 "listening address and the relay's port")
      ->check(relayAddress);
  cli.add_option("--ticket-key-file", options.ticketKeyFile,
                 "A file, readable by its owner only, with the admission key that every backend and relay of the "
                 "world shares; made with a fresh key when missing. By default each server makes its own");
  options.relaySenders = -1;
  cli.add_option("--relay-senders", options.relaySenders,
                 "Threads that send the relay's datagrams beside the one that serves its players and rooms; -1 is one "
                 "a core that the server may use, 0 sends on the relay's own thread")
      ->capture_default_str()
      ->check(CLI::Range(-1, 64));
  options.relayWorkers = -1;
  cli.add_option("--relay-workers", options.relayWorkers,
                 "Threads that hold the relay's rooms, each room on one, beside the one that serves its transport, "
                 "admission and lobbies; -1 is one a core that the server may use, less one, at most 8; 0 holds "
                 "the rooms on the relay's own thread")
      ->capture_default_str()
      ->check(CLI::Range(-1, 64));
  cli.add_option("--ranked-placement", options.rankedPlacementMatches,
                 "Ranked games before a player is placed; 0 places every player at once")
      ->check(CLI::Range(0, 10))
      ->capture_default_str();
  cli.add_option("--clock-offset-file", options.clockOffsetFile,
                 "For tests: the backend's clock, its day and its rates, runs as many seconds ahead as this file says, read whenever it changes");
  std::string banned;
  int banType = 1;
  std::string banUntil;
  cli.add_option("--ban", banned, "Change the ban of the player with this id number, then exit");
  cli.add_option("--ban-type", banType, "1: a timed ban the game shows; -1 lifts the ban")->capture_default_str();
  cli.add_option("--ban-until", banUntil, "The end of the ban in UTC, \"YYYY-MM-DD HH:MM:SS\"");
  std::string restored;
  int restoreCash = 0, restoreGold = 0, restoreXp = 0;
  std::vector<std::string> restoreCars;
  cli.add_option("--restore", restored, "Order a restore for the player with this id number, then exit");
  cli.add_option("--restore-cash", restoreCash, "Cash to give back")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--restore-gold", restoreGold, "Gold to give back")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--restore-xp", restoreXp, "Experience to give back")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--restore-car", restoreCars, "A car id to give back; may be repeated");
  CLI11_PARSE(cli, argc, argv);
  if (!restored.empty()) {
    try {
      zt::server::PlayerStore store(StoreOf(options, data));
      zt::Json cars = zt::Json::Array{};
      for (const std::string& car : restoreCars) cars.Append(car);
      const zt::Json order =
          zt::Json::Object{{"cars", std::move(cars)}, {"gold", restoreGold}, {"cash", restoreCash}, {"xp", restoreXp}};
      if (!store.OrderRestore(restored, order)) {
        std::cerr << "No player has the id number " << restored << "\n";
        return 1;
      }
      std::cout << "Restore ordered for " << restored << "\n";
      return 0;
    } catch (const std::exception& error) {
      std::cerr << "The store cannot be opened: " << error.what() << "\n";
      return 1;
    }
  }
  if (!banned.empty()) {
    try {
      zt::server::PlayerStore store(StoreOf(options, data));
      if (!store.Ban(banned, banType, banUntil)) {
        std::cerr << "No player has the id number " << banned << "\n";
        return 1;
      }
      std::cout << "Ban of " << banned << " set to " << banType << "\n";
      return 0;
    } catch (const std::exception& error) {
      std::cerr << "The store cannot be opened: " << error.what() << "\n";
      return 1;
    }
  }
  // Each player holds a connection to the backend: the usual soft limit of 1,024 descriptors would cap the players of
  // one server well below the rooms' limit, so take what the system allows.
  if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  options.dataFolder = data.empty() ? zt::DefaultDataFolder() : data;
  options.appVersion = zt::Application::Version();
  zt::Log::SetVerbose(true);

  // Wait for the end in this thread, with the signals kept from the server threads.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    const auto servers = zt::server::StartLocalServers(options);
    if (!servers->Endpoints().startedHere) {
      std::cerr << "Another instance already serves port " << options.port << "\n";
      return 1;
    }
    zt::Log::Info("Backend at {}, sign-in service at {}, relay at {}:{}", servers->Endpoints().backendUrl,
                  servers->Endpoints().signInUrl, servers->Endpoints().relayHost, servers->Endpoints().relayPort);
    if (!options.store.empty()) {
      zt::Log::Info("The players' stores are in the database at {}", zt::server::PostgresConnection::Shown(options.store));
    }
    if (!options.presence.empty()) zt::Log::Info("Presence, the queue and the pushes are on {}", options.presence);
    int received = 0;
    sigwait(&stop, &received);
    zt::Log::Info("Stopping the servers");
  } catch (const std::exception& error) {
    std::cerr << "The servers cannot start: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
