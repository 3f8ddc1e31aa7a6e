#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/pollable.h"
#include "platform/realtime/realtime_value.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetPacket ENetPacket;

namespace zt::server {

class DatagramSenders;

/// The realtime relay: lobbies and rooms of players who send each other events, over ENet.
///
/// Every event carries the actor number of the peer that sent it, stamped here. A room's "Password" stays here: it
/// is checked on joining, and lobbies only learn whether one is set. Players are separated into worlds by the
/// version string and the region they connect with.
class RelayServer : public net::Pollable {
 public:
  struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 1113;          ///< 0 picks a free one.
    size_t maxPeers = 4095;        ///< The transport's most; each costs a few hundred bytes until it connects.
    size_t maxPacket = 64 * 1024;  ///< Longer packets are dropped.
    /// Checks the admission tickets that the backend signs; a client is admitted with a ticket of this key only.
    std::string ticketKey;
    /// The address that players reach this relay at ("host:port"), which its tickets name: a ticket for another relay
    /// of the same key is refused here. Empty takes only tickets that name no relay, as where one relay holds the key.
    std::string name;
    std::function<double()> now;            ///< Unix seconds, for the tickets' expiry; the machine's clock by default.
    size_t maxBufferedEvents = 1000;        ///< Of one room; an event to buffer beyond it is refused.
    size_t maxBufferedBytes = 1024 * 1024;  ///< Of one room's buffered events together.
    /// Of one player's buffered events in all rooms together, also those of rooms that he left.
    size_t maxBufferedBytesPerPlayer = 4 * 1024 * 1024;
    size_t maxBufferedBytesTotal = 256 * 1024 * 1024;  ///< Of all rooms together.
    /// Rooms that one player made and that still stand, kept for their time to live once empty: a player who makes
    /// one more has his oldest empty one closed, and is refused when none of his is empty.
    size_t maxRoomsPerPlayer = 8;
    /// Rooms of the relay: one more closes the oldest empty room, and is refused when none is empty.
    size_t maxRooms = 10000;
    /// Bytes of a room's properties, and of a player's, as the wire carries them; a change beyond is refused.
    size_t maxPropertyBytes = 64 * 1024;
    /// Seconds that a connection may take to show its ticket; one that has not by then is let go.
    double greetingSeconds = 5;
    /// Seconds without an answer from a client after which it counts as gone, as when its game was killed. Long enough
    /// for a phone that loses its signal for a few seconds to stay in its room; 0 keeps the transport's own, which
    /// gives up after five or six seconds of silence on a fast line.
    double peerTimeout = 10;
    /// Seconds that a room keeps a place for an expected user who has not come.
    double expectedSeconds = 60;
    /// Threads that put the relay's datagrams on the wire, beside the one that serves its transport, admission,
    /// lobbies and rooms: a busy relay spends about three quarters of its time in the system's work for each datagram
    /// that it sends. -1 is one a core that the process may use; 0 sends on the serving thread.
    int senders = 0;
  };

  /// Throws `std::runtime_error` when it cannot listen.
  explicit RelayServer(const Settings& settings);
  ~RelayServer();

  uint16_t Port() const;
  void Poll() override;
  /// Polled in the game's frames (the script player's servers), the relay serves in full through a long step too: it
  /// hands nothing to the game, and a client that the step keeps answering would otherwise hear nothing back from it
  /// and count it as gone once the step outlasts the client's time-out.
  void KeepAlive() override { Poll(); }
  /// Serves the sockets for up to `seconds`.
  void Wait(double seconds);
  void Wake() {}
  /// The players admitted, all worlds together: what a client reads as the service's player count.
  int PlayerCount() const;
  /// The same as counted at the last poll, for any thread: the relay's load, which its backend reports.
  int PlayersLastCounted() const { return playersCounted_; }
  int RoomCount() const { return static_cast<int>(rooms_.size()); }
  /// Bytes of the events that all rooms keep for late joiners.
  size_t BufferedBytes() const { return bufferedBytes_; }
  /// Threads that put the relay's datagrams on the wire besides the one that serves it.
  size_t SenderThreads() const;
  /// Connections that the transport holds, in any state: handshakes, unadmitted and admitted clients.
  int ConnectionCount() const;
  /// Milliseconds since the relay started: its clients' network time.
  uint32_t RelayTime() const;

  /// What the relay has carried since it started: messages as the protocol counts them, each a packet of its own,
  /// and their bytes before the transport's own headers.
  struct Load {
    uint64_t messagesIn = 0, messagesOut = 0;
    uint64_t bytesIn = 0, bytesOut = 0;
  };
  const Load& Carried() const { return load_; }

  /// A room of at most two players whose second place filled (`met`), or that one of the two left, or dropped out
  /// of, while the other stayed (`first` left, `second` stayed). The players are their tickets' id numbers.
  struct PairEvent {
    bool met = false;
    std::string world, lobby;
    std::string first, second;  ///< `second` is empty when `first` left the room that nobody else entered.
    double seconds = 0;         ///< Then, how long he was in it.
  };
  /// Told of every such room, on the relay's thread; the backend settles a quitter's game with it.
  void WatchPairs(std::function<void(const PairEvent&)> watcher) { pairWatcher_ = std::move(watcher); }
  /// Who is in a room once a player entered it: its name and its players, by their tickets' id numbers.
  struct RoomEvent {
    std::string world, lobby, room;
    std::vector<std::string> present;
  };
  /// Told of every entry into a room, on the relay's thread; the backend counts a matched game for the week with it.
  void WatchRooms(std::function<void(const RoomEvent&)> watcher) { roomWatcher_ = std::move(watcher); }

 private:
  struct Room;
  struct Peer {
    ENetPeer* peer = nullptr;
    bool greeted = false;
    bool replaced = false;  ///< By a later connection of the same player; what it still sends is ignored.
    std::string world;
    std::string userId, nickname;  ///< Both the username of the admission ticket.
    std::string idNumber;          ///< The ticket's id number, which the property "idnumber" always shows.
    realtime::ValueTable properties;
    bool inLobby = false;
    std::string lobby;
    Room* room = nullptr;
    int actor = 0;
    std::vector<uint8_t> groups;  ///< Interest groups it receives, besides 0.
    int faults = 0;
    double since = 0;  ///< Steady seconds of the connection.
    double heard = 0;  ///< Steady seconds of the last datagram received from it.
    struct Bucket {
      double tokens = -1;  ///< Negative until the first operation, which finds the bucket full.
      double at = 0;       ///< Steady seconds at which `tokens` was counted.
    };
    std::vector<Bucket> rates;  ///< One to an operation of the table, in its order.
    bool toldTooFast = false;
  };
  struct Buffered {
    int sender;
    int64_t key;
    std::string packet;
    std::string owner;  ///< The sender's user id, whose share of the buffers the event takes.
  };
  struct Room {
    std::string name, world;
    std::string maker;  ///< User id of the player who made it.
    size_t bufferedBytes = 0;
    int maxPlayers = 0;
    bool open = true, visible = true, cleanup = true;
    realtime::ValueTable properties;
    std::vector<std::string> listed;
    std::string password;
    std::string lobby;  ///< The lobby that lists it and finds it by filter.
    std::map<int, Peer*> actors;
    int master = 0;
    int nextActor = 1;
    std::vector<Buffered> buffer;
    int playerTtl = 0;     ///< Milliseconds a dropped player's slot waits for them; 0 frees it at once.
    int emptyRoomTtl = 0;  ///< Milliseconds an empty room stays; 0 closes it at once.
    double emptySince = -1;
    double createdAt = 0;  ///< Steady seconds.
    struct Inactive {
      int actor;
      std::string userId, nickname;
      realtime::ValueTable properties;
      double until;  ///< Relay seconds.
    };
    std::vector<Inactive> inactive;
    /// User ids whose slots are kept for them: nobody else takes the last free places while they are on their way,
    /// for a while, so that names that never come cannot fill the room for good.
    struct Expected {
      std::string userId;
      double until;  ///< Steady seconds.
    };
    std::vector<Expected> expected;
  };

  /// Whether the room has a place for this user, counting the places that expected users hold.
  static bool HasPlaceFor(const Room& room, const std::string& userId);
  /// Adds the user ids of an operation to the room's expected users, once each, each held for
  /// `Settings::expectedSeconds` from now.
  void Expect(Room& room, const realtime::Value& userIds);

  void Dispatch(ENetEvent& event);
  /// Frees the slots of handshakes that were never completed, long before the transport's own time-out would.
  void ExpireHalfOpen();
  /// One pass over the slots: the list of handshakes that requests for a slot may cut short.
  void ListVictims(double now);
  /// Keeps an event for late joiners unless the room's buffer, the sender's share or the relay's is full.
  bool Buffer(Room& room, Buffered entry);
  /// Drops the buffered events of the room that `drop` picks, and gives their bytes back.
  void DropBuffered(Room& room, const std::function<bool(const Buffered&)>& drop);
  /// Closes a room, with whatever it still keeps.
  void CloseRoom(const std::pair<std::string, std::string>& key);
  /// Makes space for a room that `maker` makes: closes his oldest empty room when he has his share, and the relay's
  /// oldest empty room when it has its most. False when a share is full of rooms that players are in.
  bool MakeSpaceForRoom(const std::string& maker);
  /// Whether the operation's sender may send it now; counts it against the sender's rate.
  bool Allowed(Peer& peer, uint8_t op, size_t bytes);
  /// Lets go of connections that were made but never showed a ticket in time.
  void ExpireUngreeted();
  /// Sees a connection request before the transport: 1 drops it.
  int ScreenConnect();
  static int Intercept(ENetHost* host, ENetEvent* event);
  /// Admits a client on the word of its ticket, and sends off an earlier connection of the same player.
  void Greet(Peer& peer, realtime::ValueReader& in);
  /// Tells the room's players who is master now, when it changed.
  void TellMaster(Room& room, int before);
  void Received(Peer& peer, std::string_view packet, uint8_t channel);
  void Handle(Peer& peer, std::string_view packet, uint8_t channel);
  void Create(Peer& peer, realtime::ValueReader& in);
  void Enter(Peer& peer, Room& room, bool created);
  void Leave(Peer& peer, bool notify);
  /// Frees the slots and closes the empty rooms whose time to live has run out.
  void Expire();
  /// Tells the room that an actor is gone for good, and drops what it left behind.
  void Gone(Room& room, int actor);
  void Fail(Peer& peer, uint8_t op, int32_t code, const std::string& message);
  void Send(Peer& peer, const std::string& packet, uint8_t channel = 0);
  /// Sends one packet to many: the transport frees it once every receiver's copy is out. Null when none received it.
  static ENetPacket* Packet(const std::string& packet, uint8_t channel);
  void Send(Peer& peer, ENetPacket* packet, uint8_t channel);
  static void Release(ENetPacket* packet);
  /// Marks the world's lobby lists as changed; they go out once at the end of the poll, however many rooms changed.
  void SendRoomList(const std::string& world);
  void SendChangedRoomLists();
  std::string RoomListFor(const std::string& world, const std::string& lobby) const;
  Room* FindRoom(const std::string& world, const std::string& name);
  static bool MatchesFilter(const Room& room, const std::string& filter);

  Settings settings_;
  ENetHost* host_ = nullptr;
  std::unique_ptr<DatagramSenders> senders_;
  std::unordered_map<ENetPeer*, std::unique_ptr<Peer>> peers_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;  ///< By world and name.
  double started_;
  struct HalfOpen {
    uint32_t connectId;
    double since;  ///< Steady seconds.
  };
  std::unordered_map<ENetPeer*, HalfOpen> halfOpen_;
  /// Handshakes to cut short when requests find no free slot, those of the addresses that hold the most first.
  struct Victim {
    ENetPeer* peer;
    uint32_t connectId;
    size_t share;  ///< Handshakes that its address held when the list was made.
  };
  std::vector<Victim> victims_;
  double victimsMade_ = -1;  ///< Steady seconds.
  double ungreetedChecked_ = 0;
  size_t bufferedBytes_ = 0;
  std::atomic<int> playersCounted_{0};
  double playersCountedAt_ = -1;  ///< Steady seconds.
  std::unordered_map<std::string, size_t> bufferedBy_;  ///< Bytes by user id of the sender.
  std::unordered_map<std::string, size_t> roomsBy_;     ///< Standing rooms by user id of the maker.
  double halfOpenChecked_ = 0;                          ///< Steady seconds of the last look for stale handshakes.
  std::vector<std::string> changedWorlds_;
  /// The admitted peer of each username, which is also its user id there.
  std::unordered_map<std::string, Peer*> byUser_;
  /// Nonces of the tickets that admitted somebody, with their expiry in Unix seconds: each admits once.
  std::unordered_map<std::string, int64_t> usedTickets_;
  double usedTicketsSwept_ = 0;  ///< Unix seconds.
  Load load_;
  std::function<void(const PairEvent&)> pairWatcher_;
  std::function<void(const RoomEvent&)> roomWatcher_;
};

}  // namespace zt::server
