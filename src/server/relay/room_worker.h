#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/realtime/realtime_value.h"

namespace zt::server {

using PeerId = uint64_t;  ///< A connection of the relay; never given to another.
using RoomId = uint64_t;  ///< A room of the relay; never given to another, although its name may be.

/// What the relay's lobby knows of a room that a worker holds: enough to list it, find it by filter and choose it
/// for a joiner, as of the worker's last change to it.
struct RoomView {
  RoomId id = 0;
  std::string name, world;
  std::string maker;  ///< User id of the player who made it.
  std::string lobby;  ///< The lobby that lists it and finds it by filter.
  int maxPlayers = 0;
  bool open = true, visible = true;
  bool locked = false;  ///< Whether it has a password; the password itself stays with the room.
  realtime::ValueTable properties;
  std::vector<std::string> listed;
  double createdAt = 0;              ///< Steady seconds.
  std::vector<std::string> present;  ///< User ids of the players in it, by actor number.
  /// User ids whose slots are kept for them: nobody else takes the last free places while they are on their way,
  /// for a while, so that names that never come cannot fill the room for good.
  struct Expected {
    std::string userId;
    double until;  ///< Steady seconds.
  };
  std::vector<Expected> expected;

  /// Whether the room has a place for this user, counting the places that expected users hold.
  bool HasPlaceFor(const std::string& userId, double now) const;
};

/// A room of at most two players whose second place filled (`met`), or that one of the two left, or dropped out
/// of, while the other stayed (`first` left, `second` stayed). The players are their tickets' id numbers.
struct RoomPairEvent {
  bool met = false;
  std::string world, lobby;
  std::string first, second;  ///< `second` is empty when `first` left the room that nobody else entered.
  double seconds = 0;         ///< Then, how long he was in it.
};

/// Who is in a room once a player entered it, or once the relay lost a player's connection without his goodbye: its
/// name and its players, by their tickets' id numbers.
struct RoomPresenceEvent {
  std::string world, lobby, room;
  std::vector<std::string> present;
  std::string dropped;  ///< The player whose connection ended without a word, when that is the news; else empty.
};

/// The limits that hold for every room of the relay, whichever worker holds it.
struct RoomLimits {
  size_t maxBufferedEvents = 1000;        ///< Of one room; an event to buffer beyond it is refused.
  size_t maxBufferedBytes = 1024 * 1024;  ///< Of one room's buffered events together.
  size_t maxPropertyBytes = 64 * 1024;    ///< Of a room's properties, and of a player's, as the wire carries them.
  double expectedSeconds = 60;            ///< That a room keeps a place for an expected user who has not come.
};

/// The bytes of buffered events that each player and all rooms together keep, shared by every worker.
class BufferLedger {
 public:
  BufferLedger(size_t perPlayer, size_t total) : perPlayer_(perPlayer), most_(total) {}
  /// Counts `bytes` for `owner` when his share and the relay's have room for them.
  bool Take(const std::string& owner, size_t bytes);
  void Give(const std::string& owner, size_t bytes);
  size_t Total() const;

 private:
  const size_t perPlayer_, most_;
  mutable std::mutex mutex_;
  size_t total_ = 0;
  std::unordered_map<std::string, size_t> by_;  ///< Bytes by user id of the sender.
};

/// The rooms of one of the relay's workers, which alone touches them: their members, their events and buffers,
/// their timers. The relay's serving thread hands it `Task`s and takes back its `Report`s, each list in order.
///
/// A threaded worker runs on a thread of its own; an inline one does each task at once on the caller's thread, as
/// a relay polled in the game's frames does.
class RoomWorker {
 public:
  /// A player who enters a room, as the serving thread knows him.
  struct Joiner {
    PeerId peer = 0;
    std::string userId, nickname;  ///< Both the username of the admission ticket.
    std::string idNumber;          ///< The ticket's id number, which the property "idnumber" always shows.
    realtime::ValueTable properties;
    std::vector<uint8_t> groups;  ///< Interest groups he receives, besides 0.
  };
  struct Room;
  struct Task {
    enum class Kind : uint8_t {
      Create,      ///< `room` is made by `joiner`, who enters it.
      Join,        ///< `joiner` enters room `roomId` with `password`, and asks to hold places for `expected`.
      JoinRandom,  ///< `joiner` enters room `roomId`, which the lobby chose, if it still takes him.
      Operation,   ///< `packet` of `peer`, on `channel`, acts in his room.
      Drop,        ///< `peer` dropped out of his room (`silent`: without his goodbye), or was replaced by a later
                   ///< connection.
      Groups,      ///< `peer` receives `groups` from now on.
      Close,       ///< Room `roomId` goes, to make space for another.
    } kind;
    PeerId peer = 0;
    RoomId roomId = 0;
    Joiner joiner;
    std::unique_ptr<Room> room;
    std::string password;
    realtime::Value expected;
    std::string packet;
    uint8_t channel = 0;
    std::vector<uint8_t> groups;
    bool silent = false;
  };
  struct Report {
    enum class Kind : uint8_t {
      Send,      ///< `packet` goes to every peer of `to` on `channel`.
      Entered,   ///< `peer` is in room `roomId` now.
      Left,      ///< `peer` is in no room any more, after being in `roomId` or failing to enter it.
      View,      ///< The room of `view` changed.
      Closed,    ///< Room `roomId` is gone.
      Fault,     ///< `peer` sent a malformed packet.
      Pair,      ///< `pair` happened.
      Presence,  ///< `presence` happened.
    } kind;
    PeerId peer = 0;
    RoomId roomId = 0;
    std::vector<PeerId> to;
    std::string packet;
    uint8_t channel = 0;
    std::shared_ptr<const RoomView> view;
    RoomPairEvent pair;
    RoomPresenceEvent presence;
  };

  struct Buffered {
    int sender;
    int64_t key;
    std::string packet;
    std::string owner;  ///< The sender's user id, whose share of the buffers the event takes.
  };
  struct Member {
    PeerId peer = 0;
    std::string userId, nickname, idNumber;
    realtime::ValueTable properties;
    std::vector<uint8_t> groups;
    Room* room = nullptr;
    int actor = 0;
  };
  struct Room : RoomView {
    size_t bufferedBytes = 0;
    bool cleanup = true;
    std::string password;
    std::map<int, Member*> actors;
    int master = 0;
    int nextActor = 1;
    std::vector<Buffered> buffer;
    int playerTtl = 0;     ///< Milliseconds a dropped player's slot waits for them; 0 frees it at once.
    int emptyRoomTtl = 0;  ///< Milliseconds an empty room stays; 0 closes it at once.
    double emptySince = -1;
    struct Inactive {
      int actor;
      std::string userId, nickname;
      realtime::ValueTable properties;
      double until;  ///< Steady seconds.
    };
    std::vector<Inactive> inactive;
  };

  /// `wake` is called on the worker's thread whenever it has reports for the serving thread.
  RoomWorker(const RoomLimits& limits, BufferLedger& ledger, bool threaded, std::function<void()> wake);
  ~RoomWorker();
  RoomWorker(const RoomWorker&) = delete;

  /// Adds the user ids of an operation to the room's expected users, once each, each held for
  /// `RoomLimits::expectedSeconds` from now.
  static void Expect(Room& room, const realtime::Value& userIds, double seconds);
  /// A player's properties as he sent them, with his own id number in place of any that he claimed.
  static realtime::ValueTable WithIdNumber(realtime::ValueTable table, const std::string& idNumber);
  /// Takes a room's password out of its properties, where it must never be published. A "Password" key that is
  /// absent leaves `password` as it is; one that is present sets it, so that the master can also clear it.
  static void TakePassword(realtime::ValueTable& properties, std::string& password);

  /// From the serving thread. A threaded worker does them soon; an inline one before this returns.
  void Hand(std::vector<Task>& tasks);
  /// From the serving thread: waits until the worker did every task handed to it, and put its reports out.
  void Await();
  /// From the serving thread: what the worker did since the last call, in order.
  void Take(std::vector<Report>& reports);
  /// An inline worker's timers, from the serving thread; a threaded worker keeps its own time.
  void Tick();

 private:
  void Run();
  /// Frees the slots and closes the empty rooms whose time to live has run out.
  void Expire();
  Member& Admit(Joiner& joiner);
  void Do(Task& task);
  void Operate(Member& member, std::string_view packet, uint8_t channel);
  void Enter(Member& member, Room& room, bool created);
  /// `silent`: the relay lost his connection without his goodbye.
  void Leave(Member& member, bool notify, bool silent = false);
  /// The user ids of the room's players, after they changed.
  static void Count(Room& room);
  /// Tells the room that an actor is gone for good, and drops what it left behind.
  void Gone(Room& room, int actor);
  void TellMaster(Room& room, int before);
  void CloseRoom(Room& room);
  bool Buffer(Room& room, Buffered entry);
  void DropBuffered(Room& room, const std::function<bool(const Buffered&)>& drop);
  void Send(const Member& member, std::string packet, uint8_t channel = 0);
  void SendAll(const Room& room, const std::string& packet, uint8_t channel = 0);
  void Fail(PeerId peer, uint8_t op, int32_t code, const std::string& message);
  /// Refuses an entry: the joiner is told, and the serving thread learns that he is in no room.
  void Refuse(PeerId peer, RoomId room, uint8_t op, int32_t code, const std::string& message);
  void Changed(Room& room);
  void Publish();
  void Tell(struct Report report);
  /// Who is in `room` now, to the backend's watcher; `dropped` names the player whose connection was lost, if any.
  void TellPresence(const Room& room, const std::string& dropped);

  const RoomLimits limits_;
  BufferLedger& ledger_;
  std::function<void()> wake_;
  std::unordered_map<RoomId, std::unique_ptr<Room>> rooms_;
  std::unordered_map<PeerId, std::unique_ptr<Member>> members_;
  std::vector<RoomId> changed_;      ///< Rooms whose views are to be published at the end of the batch.
  std::vector<struct Report> made_;  ///< Since the last handing over; only the worker touches these.

  std::mutex mutex_;  ///< Of the inbox and the outbox, which the two threads swap.
  std::condition_variable woken_;
  std::condition_variable caughtUp_;
  uint64_t received_ = 0, done_ = 0;  ///< Tasks handed to the worker and done by it, under `mutex_`.
  std::vector<Task> inbox_;
  std::vector<struct Report> outbox_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace zt::server
