#pragma once

#include <cstdint>
#include <string>

namespace zt {

/// Where the game's backend and sign-in service are, with the secrets the game shares with them. Set once at start-up
/// by the application; empty when the game runs without servers.
struct BackendAddress {
  std::string backendUrl;
  std::string signInUrl;
  std::string backendSecret;  ///< Signs the handshake: never logged.
  std::string shortIdSalt;
  std::string relayHost;  ///< The realtime relay; empty when there is none.
  uint16_t relayPort = 0;

  bool IsSet() const { return !backendUrl.empty(); }

  static void Set(BackendAddress address) { Slot() = std::move(address); }
  static const BackendAddress& Current() { return Slot(); }

 private:
  static BackendAddress& Slot() {
    static BackendAddress address;
    return address;
  }
};

}  // namespace zt
