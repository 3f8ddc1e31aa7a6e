#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

/// One machine of the game's servers: its backend, sign-in service and relay.
struct ServerNode {
  std::string backendUrl;
  std::string signInUrl;
  std::string relayHost;
  uint16_t relayPort = 0;
};

/// Where the game's backend and sign-in service are, with the secrets the game shares with them. Set once at start-up
/// by the application; empty when the game runs without servers. Of several machines of one world the game uses one
/// at a time, and moves to the next when it loses the one in use (`MoveToNext`).
struct BackendAddress {
  std::string backendUrl;
  std::string signInUrl;
  std::string backendSecret;  ///< Signs the handshake: never logged.
  std::string shortIdSalt;
  std::string relayHost;  ///< The realtime relay; empty when there is none.
  uint16_t relayPort = 0;
  /// The world's other machines, in the order in which they are tried; the one left goes to the end.
  std::vector<ServerNode> others;

  bool IsSet() const { return !backendUrl.empty(); }

  static void Set(BackendAddress address) {
    Slot() = std::move(address);
    MovesSlot() = 0;
  }
  static const BackendAddress& Current() { return Slot(); }
  /// Makes the next machine the one in use; false, changing nothing, when there is no other.
  static bool MoveToNext() {
    BackendAddress& address = Slot();
    if (address.others.empty()) return false;
    address.others.push_back(
        {.backendUrl = address.backendUrl, .signInUrl = address.signInUrl, .relayHost = address.relayHost,
         .relayPort = address.relayPort});
    ServerNode next = address.others.front();
    address.others.erase(address.others.begin());
    address.backendUrl = next.backendUrl;
    address.signInUrl = next.signInUrl;
    address.relayHost = next.relayHost;
    address.relayPort = next.relayPort;
    ++MovesSlot();
    return true;
  }
  /// How often the game moved to another machine since the address was set.
  static int Moves() { return MovesSlot(); }

 private:
  static BackendAddress& Slot() {
    static BackendAddress address;
    return address;
  }
  static int& MovesSlot() {
    static int moves = 0;
    return moves;
  }
};

}  // namespace zt
