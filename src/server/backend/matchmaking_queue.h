#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"

namespace zt::server {

/// The backend's matchmaking queue: it groups the players who ask for a room type in one region and game version
/// into numbered rooms, and when a room is complete tells each of its players with the push "INITIATE_GAME". The
/// first player of a room is its master; the realtime room of the match bears the room's number in decimal.
///
/// A player holds at most one seat. A seat is kept by heartbeats: one whose player has been silent for
/// `kSeatLifetime` seconds, or whose connection closed, is given up, so that the others go on searching rather than
/// wait in a room that will never start. Two friends may also sit together as a party of the two-against-two battle
/// royale, locked to others until its leader opens it.
///
/// Players are told apart by their public id number; their identity always comes from the caller, never from what
/// a request says of itself.
///
/// The queue's state is one record (`Save`, `Load`), so that several backends can share it: each loads it, acts and
/// saves it under one lock, and a player is then seated and matched once, by whichever backend he reached.
class MatchmakingQueue {
 public:
  struct Player {
    std::string node;  ///< The backend that holds his connection, where several share the queue.
    uint64_t connection = 0;
    std::string idNumber;
    std::string username;  ///< Also the player's user id on the relay.
    std::string icon;
  };
  /// Sends a push to the seated player's connection.
  using Push = std::function<void(const Player& player, const std::string& event, const Json& payload)>;
  /// Whether a player with this id number holds a connection open, to be sent an invitation.
  using Reachable = std::function<bool(const std::string& idNumber)>;

  static constexpr double kSeatLifetime = 8;  ///< Seconds without a heartbeat before a seat is given up.
  /// Seconds a room that could start waits for more players; longer than a seat lives unheard, so that a silent
  /// player is given up before his room starts.
  static constexpr double kFillWait = 10;
  static constexpr size_t kLongestMessage = 500;  ///< Bytes of one chat line.

  /// The players that complete a room of the type, and the fewest that may start it after `kFillWait`; nothing for a
  /// type that the queue does not know.
  struct Size {
    int capacity = 0;
    int minimum = 0;
  };
  static std::optional<Size> SizeOf(const std::string& type);

  MatchmakingQueue(Push push, Reachable reachable) : push_(std::move(push)), reachable_(std::move(reachable)) {}
  /// Told of every room that starts: its number, its type, its players' id numbers and the relay that it was placed
  /// on (empty for the relay of its world).
  using Started = std::function<void(int number, const std::string& type, const std::vector<std::string>& players,
                                     const std::string& relay)>;
  void WatchStarts(Started started) { started_ = std::move(started); }
  /// Picks the relay of a room that starts, which its "INITIATE_GAME" names as "relay"; empty keeps it on the relay
  /// of its world, and leaves "relay" out.
  using Placement = std::function<std::string(const std::string& type)>;
  void PlaceRooms(Placement place) { place_ = std::move(place); }

  /// "FIND_ROOM": a seat in an open room of the type, or in a new one. `startSingle` starts a battle royale alone.
  Json Find(const Player& player, const Json& request, double now);
  /// "HEARTBEAT": keeps the seat in the named room. Status 2 with code 1 when the player holds none there.
  Json Heartbeat(const Player& player, const Json& request, double now);
  /// "LEAVE_ROOM": gives up the player's seat, wherever it is.
  Json Leave(const Player& player);
  /// "INVITE_TO_OBR": asks a friend into a party; pushes "INVITATION_TO_OBR" to him.
  Json Invite(const Player& inviter, const Json& request, const Json& senderInfo);
  /// "REPLY_OBR_INVITE": answers an invitation that this player was sent; an acceptance seats both in a party room.
  Json ReplyInvite(const Player& invitee, const Json& request, double now);
  /// "JOIN_TO_FRIENDS_ROOM": the party room that the player already sits in.
  Json JoinFriendsRoom(const Player& player, const Json& request, double now);
  /// "UNLOCK_ROOM": the party's leader opens it to the queue.
  Json Unlock(const Player& player, const Json& request, double now);
  /// "OBR_SEND_MESSAGE": a chat line to every player of the sender's own queue room, the sender too, as "ROOM_MSG".
  /// A line for another room than the sender's, an empty one or an overlong one goes nowhere.
  Json RoomMessage(const Player& sender, const Json& request);
  /// The connection that the backend `node` held closed: its seats and invitations go.
  void Disconnected(const std::string& node, uint64_t connection);

  /// Gives up silent seats and starts the rooms that are complete or have waited long enough.
  void Tick(double now);

  /// The number of the room in which the player sits; nothing when he sits in none.
  std::optional<int> SeatOf(const std::string& idNumber) const;

  /// The whole state, rooms, seats and invitations, as a record; `Load` takes one back (null is an empty queue).
  Json Save() const;
  void Load(const Json& record);
  /// Takes back, into the queue as it stands, the seats and invitations of `saved` (a record that this backend saved
  /// before) that the backend `node` holds on connections for which `held` is true, as when the shared queue came
  /// back empty. A seat keeps its room's number where the queue has no other room of that number, and is heard
  /// `now`; a player who sits anywhere already, or an invitation that stands, is left as it is.
  void Restore(const Json& saved, const std::string& node, const std::function<bool(uint64_t connection)>& held,
               double now);

 private:
  struct Seat {
    Player player;
    int team = 1;
    double heardAt = 0;
  };
  struct Room {
    int number = 0;
    std::string type, region, version;
    std::vector<Seat> seats;  ///< The first is the master.
    bool locked = false;      ///< A party that its leader has not opened yet.
    bool alone = false;       ///< Starts with whoever sits in it, as a battle royale started alone.
    double changedAt = 0;     ///< When the last player sat down.
  };

  Room* RoomOf(const std::string& idNumber);
  Room& NewRoom(const std::string& type, const std::string& region, const std::string& version, double now);
  void Unseat(const std::string& idNumber);
  void Sit(Room& room, const Player& player, int team, double now);
  bool Complete(const Room& room, double now) const;
  void Start(Room& room);
  static int TeamWithRoom(const Room& room, int count);
  static Json Record(const Room& room);
  Json Answer(const Room& room) const;

  Push push_;
  Started started_;
  Placement place_;
  Reachable reachable_;
  std::map<int, Room> rooms_;
  int nextNumber_ = 1;
  /// The inviter of each invitation still open, by the inviter's and the invited player's id numbers.
  std::map<std::pair<std::string, std::string>, Player> invitations_;
};

}  // namespace zt::server
