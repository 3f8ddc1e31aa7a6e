#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "platform/net/pollable.h"
#include "server/rate_limiter.h"

namespace zt::net {
class SocketIoServer;
}

namespace zt::server {

class SqlDatabase;

/// The player authentication service: guest players, provider identities, linking and deletion, over socket.io.
///
/// A player id is 128 random bits and doubles as the backend's only credential, so it is handed out only to the
/// holder of the player's session token or of one of its linked identities. Provider identities here are the local
/// test identities of this machine ("local-google:<id>"), never a real provider's.
class SignInServer : public net::Pollable {
 public:
  /// The error codes of refused calls.
  static constexpr int kInvalidState = 10000;    ///< No such session, or a call that the player's state forbids.
  static constexpr int kOwnedByAnother = 10003;  ///< The identity belongs to another player.
  static constexpr int kLinkLimit = 10004;       ///< The player has another identity of that provider.

  struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 1112;   ///< 0 picks a free one.
    std::string storePath;  ///< Empty keeps the players in memory.
    /// New accounts one connection may make at once, and the seconds in which it earns one more.
    double accountsPerConnection = 3, connectionAccountInterval = 20;
    /// The same for all connections from one IP address together.
    double accountsPerAddress = 10, addressAccountInterval = 6;
    std::function<double()> now;  ///< Steady seconds; the machine's by default.
  };

  explicit SignInServer(const Settings& settings);
  ~SignInServer();

  uint16_t Port() const;
  void Poll() override;
  void Wait(double seconds);
  void Wake();

 private:
  Json Answer(uint64_t client, const std::string& event, const Json& request);
  /// Spends the client's and its address's allowance of new accounts; false when either is used up.
  bool MayCreateAccount(uint64_t client);
  Json Account(const std::string& playerId, const std::string& sessionToken);
  std::string PlayerOfSession(const std::string& sessionToken);
  std::string NewSession(const std::string& playerId);

  std::unique_ptr<SqlDatabase> db_;
  std::unique_ptr<net::SocketIoServer> socket_;
  std::string accessKey_;  ///< Signs access tokens; new at every start.
  std::function<double()> now_;
  RateLimiter accountsByConnection_, accountsByAddress_;
};

}  // namespace zt::server
