#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt::server {

class BackendServer;
class SignInServer;
class RelayServer;

struct LocalServerOptions {
  std::string address = "127.0.0.1";  ///< Where to listen.
  uint16_t port = 1111;               ///< The backend's; the sign-in service listens on port + 1, the relay on + 2.
  std::string dataFolder;             ///< Holds the stores and the secrets; empty keeps everything in memory.
  /// A PostgreSQL database ("postgresql://…") that holds the backend's and the sign-in service's stores in place of
  /// the folder's SQLite files; empty keeps them in the folder.
  std::string store;
  /// Where presence, the matchmaking queue and the pushes live: empty for the backend's memory, or a Redis server
  /// ("redis://host:port") that several backends share.
  std::string presence;
  std::string appVersion = "1.0.0";   ///< The lowest version the backend lets online.
  /// Poll the servers in the game's frames and give them the game's clock (the script player), instead of running
  /// them on threads of their own with the machine's clock.
  bool onGameClock = false;
  /// Seconds after which the relay counts a silent client as gone, past a short loss of signal; 0 keeps the
  /// transport's own.
  double relayPeerTimeout = 10;
  int rankedPlacementMatches = 3;  ///< Ranked games before a player is placed; 0 places him at once.
  /// For tests: the backend's clock runs this many seconds ahead of the machine's, as this file says (a whole
  /// number, read again whenever the file changes; none or an unreadable one is 0), so that a test can move the
  /// week on while players play.
  std::string clockOffsetFile;
  /// The address that players reach this process's relay at ("host:port"); empty is the listening address and the
  /// relay's port.
  std::string relayAddress;
  /// The relays of the world ("host:port" each), over which the backend places the worlds; they share the admission
  /// key of `ticketKeyFile`. Empty is this process's relay alone.
  std::vector<std::string> relays;
  /// A file that holds the admission tickets' key, shared by every backend and relay of the world, readable by its
  /// owner only; one that does not exist yet is made with a fresh key. Empty makes a key for this process alone.
  std::string ticketKeyFile;
  /// Threads that send the relay's datagrams (`RelayServer::Settings::senders`): -1 is one a core that the process
  /// may use, 0 none beside the relay's own.
  int relaySenders = 0;
  /// Threads that hold the relay's rooms (`RelayServer::Settings::workers`): -1 is one a core that the process may
  /// use, less the relay's serving thread; 0 holds them on that thread.
  int relayWorkers = 0;
};

/// Whether `address` reads as "host:port", with a port from 1 to 65535.
bool IsRelayAddress(const std::string& address);
/// The admission key that `path` holds, made anew, readable by the owner only, when there is none. Throws
/// `std::runtime_error` when the file cannot be made or read, holds too short a key, or others may read it.
std::string LoadTicketKey(const std::string& path);

/// Where the game finds its services, and the secrets it shares with them.
struct ServiceEndpoints {
  std::string backendUrl;  ///< "ws://127.0.0.1:1111/socket.io/"
  std::string signInUrl;   ///< "ws://127.0.0.1:1112/socket.io/"
  std::string relayHost;
  uint16_t relayPort = 0;
  std::string backendSecret;  ///< Of the handshake; never log it.
  std::string shortIdSalt;
  bool startedHere = false;  ///< False when another process already served these ports.
};

/// The running servers; destroying it stops them.
class LocalServers {
 public:
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;

  const ServiceEndpoints& Endpoints() const { return endpoints_; }
  /// Null when another process serves the ports.
  BackendServer* Backend() const { return backend_.get(); }
  SignInServer* SignIn() const { return signIn_.get(); }
  RelayServer* Relay() const { return relay_.get(); }

 private:
  friend std::unique_ptr<LocalServers> StartLocalServers(const LocalServerOptions& options);
  LocalServers();

  struct Threads;
  ServiceEndpoints endpoints_;
  std::unique_ptr<BackendServer> backend_;
  std::unique_ptr<SignInServer> signIn_;
  std::unique_ptr<RelayServer> relay_;
  std::unique_ptr<Threads> threads_;
  std::string runtimeFile_;
};

/// Starts the backend, the sign-in service and the relay on the given address, or, when another process already
/// listens there, uses those and only reads the secrets that it published for the owner. Throws
/// `std::runtime_error` when neither works.
std::unique_ptr<LocalServers> StartLocalServers(const LocalServerOptions& options);

}  // namespace zt::server
