#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/pollable.h"
#include "platform/realtime/realtime_value.h"
#include "server/relay/room_worker.h"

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
    /// Threads that hold the relay's rooms, each room on one, beside the one that serves the transport, the
    /// admission and the lobbies: a new room goes to the one with the fewest players and rooms. -1 is one a core that
    /// the process may use, less the serving thread's, from 1 to 8; 0 holds the rooms on the serving thread.
    int workers = 0;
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
  size_t BufferedBytes() const { return ledger_.Total(); }
  /// Threads that hold the rooms, each its own; 0 when the serving thread holds them.
  size_t WorkerThreads() const { return threaded_ ? workers_.size() : 0; }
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

  using PairEvent = RoomPairEvent;
  /// Told of every room of at most two players that met or that one left, on the relay's serving thread; the
  /// backend settles a quitter's game with it.
  void WatchPairs(std::function<void(const PairEvent&)> watcher) { pairWatcher_ = std::move(watcher); }
  using RoomEvent = RoomPresenceEvent;
  /// Told of every entry into a room, and of every player whose connection ended without his goodbye while he was in
  /// one, on the relay's serving thread: the backend counts a matched game for the week with it, and refuses the
  /// claims of a player who dropped out of it.
  void WatchRooms(std::function<void(const RoomEvent&)> watcher) { roomWatcher_ = std::move(watcher); }

 private:
  struct Peer {
    ENetPeer* peer = nullptr;
    PeerId id = 0;
    bool greeted = false;
    bool replaced = false;  ///< By a later connection of the same player; what it still sends is ignored.
    std::string world;
    std::string userId, nickname;  ///< Both the username of the admission ticket.
    std::string idNumber;          ///< The ticket's id number, which the property "idnumber" always shows.
    bool inLobby = false;
    std::string lobby;
    /// The room that it is in or on its way into or out of, 0 for none, and the worker that holds that room.
    RoomId room = 0;
    size_t worker = 0;
    bool entered = false;      ///< The worker took it into `room`.
    bool lobbyBefore = false;  ///< Whether it was in its lobby before it asked for `room`.
    /// It asked to leave its room, and what it sends meanwhile waits in `held` until the worker let it go, so that
    /// the room that it goes to next, which may be another worker's, comes after.
    bool leaving = false;
    std::vector<std::pair<std::string, uint8_t>> held;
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
  /// A room as the lobby knows it, and the worker that holds it.
  struct Listed {
    std::shared_ptr<const RoomView> view;
    size_t worker = 0;
  };
  using RoomKey = std::pair<std::string, std::string>;  ///< World and name.

  void Dispatch(ENetEvent& event);
  /// Frees the slots of handshakes that were never completed, long before the transport's own time-out would.
  void ExpireHalfOpen();
  /// One pass over the slots: the list of handshakes that requests for a slot may cut short.
  void ListVictims(double now);
  /// Forgets a connection that the transport let go.
  /// `silent`: the connection ended without the client's goodbye.
  void Forget(ENetPeer* peer, bool silent = false);
  /// Closes a room that the lobby chose, with whatever it still keeps.
  void CloseRoom(const RoomKey& key);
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
  void Received(Peer& peer, std::string_view packet, uint8_t channel);
  /// Acts on a packet, or holds it while its sender leaves his room; counts a malformed one against its sender.
  void Serve(Peer& peer, std::string_view packet, uint8_t channel);
  void Handle(Peer& peer, std::string_view packet, uint8_t channel);
  void Create(Peer& peer, realtime::ValueReader& in);
  void JoinRandom(Peer& peer, realtime::ValueReader& in);
  /// Sends the peer on its way into a room of that worker.
  void Admit(Peer& peer, RoomId room, size_t worker);
  /// The player as the worker of his next room takes him.
  static RoomWorker::Joiner JoinerOf(const Peer& peer, realtime::ValueTable properties);
  /// Gives a task to the worker; an inline worker does it at once.
  void Hand(size_t worker, RoomWorker::Task task);
  /// Gives the workers what the serving thread gathered for them.
  void HandOver();
  /// Brings the lobby's views of the rooms up to every packet read so far, for a choice that depends on them, as when
  /// a master opened his room just before another player asks for a room to join.
  void CatchUp();
  /// Carries out what the workers reported, in their order.
  void Collect();
  void Apply(RoomWorker::Report& report);
  /// The worker with the fewest players and rooms, for a new room.
  size_t LeastLoaded() const;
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
  const Listed* FindRoom(const std::string& world, const std::string& name) const;
  static bool MatchesFilter(const RoomView& room, const std::string& filter);

  Settings settings_;
  ENetHost* host_ = nullptr;
  std::unique_ptr<DatagramSenders> senders_;
  std::unordered_map<ENetPeer*, std::unique_ptr<Peer>> peers_;
  std::unordered_map<PeerId, Peer*> byId_;
  PeerId lastPeer_ = 0;
  std::map<RoomKey, Listed> rooms_;  ///< Ordered, so that a random join tries the rooms in one order.
  std::unordered_map<RoomId, RoomKey> roomKeys_;
  RoomId lastRoom_ = 0;
  BufferLedger ledger_;
  std::vector<std::unique_ptr<RoomWorker>> workers_;
  std::vector<std::vector<RoomWorker::Task>> handed_;  ///< By worker, not yet given to it.
  std::vector<size_t> workerLoad_;                     ///< Players and rooms of each worker, by what it reported.
  std::deque<RoomWorker::Report> reports_;
  bool applying_ = false;
  std::vector<PeerId> released_;  ///< Players whose leave came back, with what they sent meanwhile still to serve.
  bool threaded_ = false;
  int wakeFd_ = -1;  ///< Told by the workers when they have reports; the serving thread waits on it and the socket.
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
  std::atomic<int> playersCounted_{0};
  double playersCountedAt_ = -1;                     ///< Steady seconds.
  std::unordered_map<std::string, size_t> roomsBy_;  ///< Standing rooms by user id of the maker.
  double halfOpenChecked_ = 0;                       ///< Steady seconds of the last look for stale handshakes.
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
