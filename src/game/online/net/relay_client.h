#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt::realtime {
class RealtimeClient;
class NetworkSession;
}  // namespace zt::realtime

namespace zt {

template <class T>
class Promise;
struct RelayTicketResponse;

/// The process's one connection to the realtime relay, and the session that joins it to the scene's networked
/// objects. Both are made on first use, for the relay that the backend address names, and live until the address
/// changes or the game ends.
class RelayClient {
 public:
  static realtime::RealtimeClient& Client();
  static realtime::NetworkSession& Session();
  /// Whether the client was made; reading it makes nothing.
  static bool Exists();
  /// Drops the client and its session, as when the game is pointed at other servers.
  static void Reset();

  /// The realtime player name and user id, both the profile's user name.
  static std::string PlayerName();
  /// Sets the name that the next connection introduces itself with.
  static void SetPlayerName(const std::string& name);

  /// The region the next connection goes to: the stored choice, or the best one when there is none.
  static std::string Region();
  /// The regions the relay serves, by code, in the order of `Constants::RelayRegionNames`.
  static std::vector<std::string> Regions();
  /// The automatic choice: the first region of the list.
  static std::string BestRegion();

  /// Asks the backend for an admission ticket, then connects with it, the version string and the stored region. A
  /// ticket refused or not given arrives as the client's connection failure. False when the client refuses to start.
  static bool Connect(const std::string& version);
  /// A matched room that the backend's queue placed on `relay` (its name in the world's list): when that is not the
  /// relay connected, the connection moves there at once, with a ticket for the room, and the listeners are not told
  /// of a loss. Nothing for an empty relay.
  static void FollowMatchedRoom(int room, const std::string& relay, const std::string& version);
  /// Back in the menu after a matched room on another relay: the next connection goes to the world's relay again.
  static void BackToWorld();
  /// Where admission tickets come from: the backend's "RELAY_TICKET" unless replaced, as a test without a backend
  /// does. An empty source restores the backend.
  static void SetTicketSource(std::function<Promise<RelayTicketResponse>()> source);

  static bool IsConnected();
  /// Connected, and in no room nor on the way into one.
  static bool IsConnectedAndReady();
  static bool InRoom();
  static bool IsMasterClient();
};

}  // namespace zt
