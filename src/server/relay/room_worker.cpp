/*
 * Keeps a set of rooms and does the tasks handed to it: entries, exits, the operations players
 * send inside a room, and the timers of absent players and empty rooms. Hand brings tasks in, Do
 * acts on them in order, and what they cause, packets for clients included, gathers through Tell
 * in made_ until Take fetches it. With a thread, Run loops over this, and tasks, reports, counters
 * and the stop flag cross between threads under mutex_. Without one, Hand does the work on the
 * caller's thread. Rooms, members and made_ have no lock, so they belong to the thread that does
 * the tasks.
 */
#include "server/relay/room_worker.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/base/log.h"
#include "platform/net/socket_io_client.h"
#include "platform/realtime/realtime_protocol.h"
#include "server/relay/relay_operations.h"

namespace zt::server {

using namespace realtime;

namespace {

constexpr int64_t kMaxTtl = 300'000;   ///< Milliseconds: the longest time to live a room may ask for.
constexpr double kExpireEvery = 0.02;  ///< Seconds between a threaded worker's looks at its rooms' timers.

/// The player property that tells everybody a player's public id number. The relay writes it from the admission
/// ticket and lets nobody change it, so that a player cannot pass for another, such as to have him muted or reported.
constexpr const char* kIdNumberKey = "idnumber";

// A table is a list of pairs and may name a key twice, so every matching entry goes, not just the
// first. The table comes by value, which leaves the caller's own untouched.
ValueTable WithoutIdNumber(ValueTable table) {
  std::erase_if(table, [](const auto& entry) { return entry.first == kIdNumberKey; });
  return table;
}

/// Bytes of a table as the wire carries it.
size_t WireSize(const ValueTable& table) {
  // Measured by writing the table out in full, so the limit is compared with the same encoding
  // that clients receive; the cost grows with the table.
  ValueWriter out;
  out.Write(Value(table));
  return out.Take().size();
}

// Null stands for an empty table. Any other type throws, which Do catches and reports as a fault
// of the sender.
ValueTable ReadTable(ValueReader& in) {
  Value value = in.Read();
  if (value.IsNull()) return {};
  if (!value.Is<ValueTable>()) throw std::runtime_error("a table was expected");
  return value.As<ValueTable>();
}

/// A password as the joiners type it: text as it is, a number in decimal, anything else by its bytes. Empty means none.
std::string PasswordText(const Value& value) {
  if (value.IsNull()) return {};
  if (value.Is<std::string>()) return value.As<std::string>();
  if (value.Is<bool>()) return value.As<bool>() ? "true" : "false";
  if (value.Is<float>() || value.Is<double>()) return fmt::format("{}", *value.Number());
  // An integer 1234 becomes "1234", so it equals the password that a joiner sends as text.
  if (const auto number = value.Number()) return std::to_string(static_cast<int64_t>(*number));
  ValueWriter bytes;
  bytes.Write(value);
  return bytes.Take();
}

// The layout of one player, shared by the list in Joined and by ActorJoined: a change of order or
// type here changes both messages.
void WriteActor(ValueWriter& out, int actor, const std::string& userId, const std::string& nickname,
                const ValueTable& properties) {
  out.Int(actor);
  out.Text(userId);
  out.Text(nickname);
  out.Write(Value(properties));
}

}  // namespace

// With maxPlayers 4, two players inside and places held for A and B, a stranger counts 2 + 2 = 4
// and is refused, while A counts only B's place, 2 + 1 = 3, and gets in. A hold past its time no
// longer counts, even before Expire removes it. A maxPlayers of 0 means no limit.
bool RoomView::HasPlaceFor(const std::string& userId, double now) const {
  if (maxPlayers <= 0) return true;
  const auto isPresent = [&](const std::string& user) {
    return std::find(present.begin(), present.end(), user) != present.end();
  };
  // The places held for the other expected users who are not in yet; an expected joiner takes his own.
  const auto held = std::count_if(expected.begin(), expected.end(), [&](const Expected& user) {
    return user.until > now && user.userId != userId && !isPresent(user.userId);
  });
  return static_cast<int>(present.size() + held) < maxPlayers;
}

// Workers on several threads share one ledger, so both limits are checked and booked under one
// lock. A refusal changes nothing, and the caller then has nothing to give back.
bool BufferLedger::Take(const std::string& owner, size_t bytes) {
  const std::lock_guard lock(mutex_);
  const auto mine = by_.find(owner);
  const size_t held = mine == by_.end() ? 0 : mine->second;
  if (held + bytes > perPlayer_ || total_ + bytes > most_) return false;
  by_[owner] = held + bytes;
  total_ += bytes;
  return true;
}

// The subtractions stop at zero, because the sizes are unsigned and would otherwise wrap to a huge
// number that blocks every later Take. Owners who hold nothing are erased, so the map does not
// grow with everyone who ever buffered something.
void BufferLedger::Give(const std::string& owner, size_t bytes) {
  const std::lock_guard lock(mutex_);
  total_ -= std::min(total_, bytes);
  if (const auto mine = by_.find(owner); mine != by_.end()) {
    mine->second -= std::min(mine->second, bytes);
    if (mine->second == 0) by_.erase(mine);
  }
}

size_t BufferLedger::Total() const {
  const std::lock_guard lock(mutex_);
  return total_;
}

// Whatever the client sent under the key is removed before the given number is added. With an
// empty number the property is absent altogether.
ValueTable RoomWorker::WithIdNumber(ValueTable table, const std::string& idNumber) {
  table = WithoutIdNumber(std::move(table));
  if (!idNumber.empty()) table.emplace_back(kIdNumberKey, Value(idNumber));
  return table;
}

// Takes the password out of the properties before they are stored or broadcast. Without such an
// entry `password` keeps the value it came with, so a caller passes in the current one; a null
// value makes it empty, which lifts the password.
void RoomWorker::TakePassword(ValueTable& properties, std::string& password) {
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (it->first != "Password") continue;
    password = PasswordText(it->second);
    properties.erase(it);
    return;
  }
}

// Anything but an array is ignored, as are entries that are not text, are empty or exceed 128
// bytes. A user already expected has his time renewed instead of being listed twice.
void RoomWorker::Expect(Room& room, const Value& userIds, double seconds) {
  if (!userIds.Is<ValueArray>()) return;
  for (const Value& user : userIds.As<ValueArray>()) {
    if (!user.Is<std::string>() || user.As<std::string>().empty() || user.As<std::string>().size() > 128) continue;
    const double until = net::SteadySeconds() + seconds;
    const auto known = std::find_if(room.expected.begin(), room.expected.end(),
                                    [&](const Room::Expected& kept) { return kept.userId == user.As<std::string>(); });
    if (known != room.expected.end()) {
      known->until = until;
      continue;
    }
    // At most 64 users are expected at once; the first new one beyond that ends the reading of the
    // list.
    if (room.expected.size() >= 64) return;
    room.expected.push_back({user.As<std::string>(), until});
  }
}

RoomWorker::RoomWorker(const RoomLimits& limits, BufferLedger& ledger, bool threaded, std::function<void()> wake)
    : limits_(limits), ledger_(ledger), wake_(std::move(wake)) {
  // Started in the body, once every member is initialized, since Run uses them at once.
  if (threaded) thread_ = std::thread([this] { Run(); });
}

RoomWorker::~RoomWorker() {
  // The flag is set under the lock, so that the worker cannot miss it between testing its
  // condition and falling asleep. The join comes before the rooms are touched below, as they have
  // no lock of their own. Tasks still in the inbox are dropped.
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }
  // What the rooms still keep goes back to the relay's share.
  for (auto& [id, room] : rooms_) DropBuffered(*room, [](const Buffered&) { return true; });
}

// Leaves `tasks` empty either way. When the inbox is empty the two vectors trade places, so the
// caller gets back a vector whose memory it can fill again.
void RoomWorker::Hand(std::vector<Task>& tasks) {
  if (tasks.empty()) return;
  if (!thread_.joinable()) {
    for (Task& task : tasks) Do(task);
    tasks.clear();
    Publish();
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    // Raised under the same lock that delivers the tasks, so Await cannot see one without the
    // other.
    received_ += tasks.size();
    if (inbox_.empty()) {
      inbox_.swap(tasks);
    } else {
      std::move(tasks.begin(), tasks.end(), std::back_inserter(inbox_));
      tasks.clear();
    }
  }
  woken_.notify_one();
}

// Appends to `reports` in the order they were made. A threaded worker is read through outbox_,
// because its thread fills made_ without the lock.
void RoomWorker::Take(std::vector<struct Report>& reports) {
  if (!thread_.joinable()) {
    std::move(made_.begin(), made_.end(), std::back_inserter(reports));
    made_.clear();
    return;
  }
  const std::lock_guard lock(mutex_);
  std::move(outbox_.begin(), outbox_.end(), std::back_inserter(reports));
  outbox_.clear();
}

void RoomWorker::Run() {
  std::vector<Task> tasks;
  double expired = net::SteadySeconds();
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // A worker without rooms has no timers to keep.
      const auto ready = [&] { return stop_ || !inbox_.empty(); };
      if (rooms_.empty()) {
        woken_.wait(lock, ready);
      } else {
        // A timeout with no tasks is normal: the round then does nothing but look at the timers.
        woken_.wait_for(lock, std::chrono::duration<double>(kExpireEvery), ready);
      }
      if (stop_) return;
      tasks.swap(inbox_);
    }
    const uint64_t count = tasks.size();
    for (Task& task : tasks) Do(task);
    tasks.clear();
    // Measured by the clock rather than by the wait timing out, because a worker whose inbox keeps
    // filling would never time out and its rooms would never expire.
    if (const double now = net::SteadySeconds(); now - expired >= kExpireEvery) {
      expired = now;
      Expire();
    }
    Publish();
    const bool told = !made_.empty();
    {
      // Reports and count are published under one lock, so a thread that Await lets go finds the
      // reports of every finished task at its next Take.
      const std::lock_guard lock(mutex_);
      std::move(made_.begin(), made_.end(), std::back_inserter(outbox_));
      done_ += count;
    }
    made_.clear();
    caughtUp_.notify_all();
    // Called without the lock, so that a thread woken by it can call Take without waiting for this
    // one.
    if (told && wake_) wake_();
  }
}

// Compares counts instead of looking for an empty inbox, because Run empties the inbox before it
// does the tasks: with 5 received and 3 done, two are still under way. Without a thread Hand has
// finished everything before it returns.
void RoomWorker::Await() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  caughtUp_.wait(lock, [&] { return done_ == received_; });
}

void RoomWorker::Do(Task& task) {
  switch (task.kind) {
    case Task::Kind::Create: {
      if (members_.contains(task.joiner.peer)) {
        return Refuse(task.joiner.peer, 0, static_cast<uint8_t>(Op::CreateRoom),
                      static_cast<int32_t>(Refusal::BadRequest), "In a room");
      }
      // The reference and the id are taken before the pointer moves into the map. The room itself
      // stays where it is, so `room` remains valid.
      Room& room = *task.room;
      const RoomId id = room.id;
      rooms_[id] = std::move(task.room);
      Enter(Admit(task.joiner), room, true);
      return;
    }
    case Task::Kind::Join:
    case Task::Kind::JoinRandom: {
      const bool random = task.kind == Task::Kind::JoinRandom;
      const auto op = static_cast<uint8_t>(random ? Op::JoinRandom : Op::JoinRoom);
      const PeerId peer = task.joiner.peer;
      if (members_.contains(peer)) {
        return Refuse(peer, 0, op, static_cast<int32_t>(Refusal::BadRequest), "In a room");
      }
      const auto found = rooms_.find(task.roomId);
      const double now = net::SteadySeconds();
      if (random) {
        // The lobby chose it from what it knew; it may have filled or closed meanwhile.
        if (found == rooms_.end() || !found->second->open || !found->second->password.empty() ||
            !found->second->HasPlaceFor(task.joiner.userId, now)) {
          return Refuse(peer, task.roomId, op, static_cast<int32_t>(Refusal::NoMatch), "No match found");
        }
      } else {
        if (found == rooms_.end()) {
          return Refuse(peer, task.roomId, op, static_cast<int32_t>(Refusal::NoSuchRoom), "No such room");
        }
        if (!found->second->open) {
          return Refuse(peer, task.roomId, op, static_cast<int32_t>(Refusal::RoomClosed), "Closed");
        }
        if (!found->second->HasPlaceFor(task.joiner.userId, now)) {
          return Refuse(peer, task.roomId, op, static_cast<int32_t>(Refusal::RoomFull), "Full");
        }
        if (found->second->password != task.password) {
          return Refuse(peer, task.roomId, op, static_cast<int32_t>(Refusal::WrongPassword), "Wrong password");
        }
        // Comes after all the checks, so a refused joiner holds no places for others. If his own
        // id is in the list it costs no second place, since users who are present are not counted
        // as held.
        Expect(*found->second, task.expected, limits_.expectedSeconds);
      }
      Enter(Admit(task.joiner), *found->second, false);
      return;
    }
    case Task::Kind::Operation: {
      const auto found = members_.find(task.peer);
      if (found == members_.end()) {
        // Sent while its sender's entry was on its way and then refused, or after he left.
        const uint8_t code = task.packet.empty() ? 0 : static_cast<uint8_t>(task.packet[0]);
        // A request to leave from someone already outside has nothing left to do and gets no
        // error. An empty packet is answered under code 0.
        if (code != static_cast<uint8_t>(Op::LeaveRoom)) {
          Fail(task.peer, code, static_cast<int32_t>(Refusal::NotInRoom), "Not in a room");
        }
        return;
      }
      // Caught for each packet, so that one malformed packet neither ends the worker's thread nor
      // stops the tasks after it.
      try {
        Operate(*found->second, task.packet, task.channel);
      } catch (const std::exception& error) {
        Log::Warning("[relay] dropped a malformed packet: {}", error.what());
        Tell({.kind = Report::Kind::Fault, .peer = task.peer});
      }
      return;
    }
    case Task::Kind::Drop:
      if (const auto found = members_.find(task.peer); found != members_.end()) {
        // Without `notify` this counts as a drop, so the player's slot may wait for his return.
        Leave(*found->second, false, task.silent);
      }
      return;
    case Task::Kind::Groups:
      if (const auto found = members_.find(task.peer); found != members_.end()) {
        found->second->groups = std::move(task.groups);
      }
      return;
    case Task::Kind::Close:
      if (const auto found = rooms_.find(task.roomId); found != rooms_.end()) {
        // Chosen as empty; whoever came in meanwhile is told that he left.
        std::vector<Member*> inside;
        // Collected first, because Leave erases from `actors` while this would be walking it. The
        // last Leave may also close the room, which is why it is looked up again before each use.
        for (const auto& [number, member] : found->second->actors) inside.push_back(member);
        for (Member* member : inside) {
          if (!rooms_.contains(task.roomId)) break;  // the last one out closed it
          Leave(*member, true);
        }
        if (const auto still = rooms_.find(task.roomId); still != rooms_.end()) CloseRoom(*still->second);
      }
      return;
  }
}

// Members live behind pointers, so the address that Enter stores in the room stays valid as
// members_ grows. The caller must have checked that the peer is not a member yet, or his old entry
// would be replaced, and must call Enter next, which sets the room and actor number.
RoomWorker::Member& RoomWorker::Admit(Joiner& joiner) {
  auto made = std::make_unique<Member>();
  Member& member = *made;
  members_[joiner.peer] = std::move(made);
  member.peer = joiner.peer;
  member.userId = std::move(joiner.userId);
  member.nickname = std::move(joiner.nickname);
  member.idNumber = std::move(joiner.idNumber);
  member.properties = std::move(joiner.properties);
  member.groups = std::move(joiner.groups);
  return member;
}

// HasPlaceFor and the published views read `present`, so this has to follow each change of
// `actors`. Slots that wait for dropped players are not in it.
void RoomWorker::Count(Room& room) {
  room.present.clear();
  for (const auto& [number, actor] : room.actors) room.present.push_back(actor->userId);
}

// Does for a worker without a thread what Run does for itself. It touches the rooms without a
// lock, so it must run on the thread that calls Hand.
void RoomWorker::Tick() {
  Expire();
  Publish();
}

// Ends the waiting slots and held places whose time is up, then looks for rooms to close. These
// are closed after the loop, because CloseRoom erases from the map being walked.
void RoomWorker::Expire() {
  const double now = net::SteadySeconds();
  std::vector<Room*> closed;
  for (auto& [id, room] : rooms_) {
    std::vector<int> expired;
    for (const Room::Inactive& slot : room->inactive) {
      if (slot.until <= now) expired.push_back(slot.actor);
    }
    std::erase_if(room->inactive, [now](const Room::Inactive& slot) { return slot.until <= now; });
    for (int actor : expired) Gone(*room, actor);
    const size_t expected = room->expected.size();
    std::erase_if(room->expected, [now](const Room::Expected& user) { return user.until <= now; });
    if (!expired.empty() || room->expected.size() != expected) Changed(*room);
    // The time to live runs from the moment the last player left, but a waiting slot keeps the
    // room open. With playerTtl 10000 and emptyRoomTtl 5000 a room whose last player drops at
    // second 0 closes at second 10, when his slot ends; with emptyRoomTtl 15000 it closes at
    // second 15.
    if (room->actors.empty() && room->inactive.empty()) {
      if (room->emptySince < 0) room->emptySince = now;
      if (now - room->emptySince >= room->emptyRoomTtl / 1000.0) closed.push_back(room.get());
    }
  }
  for (Room* room : closed) CloseRoom(*room);
}

// Nobody may be inside, since members point to their room. The buffer goes first, to return its
// bytes to the ledger, and the id is copied because `room` no longer exists after the erase.
void RoomWorker::CloseRoom(Room& room) {
  DropBuffered(room, [](const Buffered&) { return true; });
  const RoomId id = room.id;
  std::erase(changed_, id);
  rooms_.erase(id);
  Tell({.kind = Report::Kind::Closed, .roomId = id});
}

bool RoomWorker::Buffer(Room& room, Buffered entry) {
  const size_t bytes = entry.packet.size();
  // The ledger is asked last: Take books the bytes when it agrees, so a room limit that failed
  // after it would leave them booked for an event that was never kept.
  if (room.buffer.size() >= limits_.maxBufferedEvents || room.bufferedBytes + bytes > limits_.maxBufferedBytes ||
      !ledger_.Take(entry.owner, bytes)) {
    return false;
  }
  room.bufferedBytes += bytes;
  room.buffer.push_back(std::move(entry));
  return true;
}

// The way out for buffered events, keeping the room's byte count and the ledger in step. Bytes
// return to the entry's owner by user id, who may have left long ago.
void RoomWorker::DropBuffered(Room& room, const std::function<bool(const Buffered&)>& drop) {
  std::erase_if(room.buffer, [&](const Buffered& entry) {
    if (!drop(entry)) return false;
    room.bufferedBytes -= entry.packet.size();
    ledger_.Give(entry.owner, entry.packet.size());
    return true;
  });
}

// Leave chooses the next master before calling this, so the message already names the new one.
// Without `cleanup` the departed player's events stay for later joiners.
void RoomWorker::Gone(Room& room, int actor) {
  if (room.cleanup) DropBuffered(room, [&](const Buffered& entry) { return entry.sender == actor; });
  ValueWriter gone;
  gone.Byte(static_cast<uint8_t>(Op::ActorLeft));
  gone.Int(actor);
  gone.Int(room.master);
  SendAll(room, gone.Take());
}

// Says nothing when the master stayed the same or when nobody is left, which is master 0.
void RoomWorker::TellMaster(Room& room, int before) {
  if (room.master == before || room.master == 0) return;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::MasterChanged));
  out.Int(room.master);
  SendAll(room, out.Take());
}

// The newcomer first gets Joined with the state of the room, then the buffered events, and only
// then do the others hear of him.
void RoomWorker::Enter(Member& member, Room& room, bool created) {
  member.room = &room;
  room.emptySince = -1;
  // A player back within their time to live takes their old slot and what they had set.
  const auto slot = std::find_if(room.inactive.begin(), room.inactive.end(),
                                 [&](const Room::Inactive& kept) { return kept.userId == member.userId; });
  if (slot != room.inactive.end()) {
    member.actor = slot->actor;
    for (const auto& entry : slot->properties) {
      // What he brings now wins over what the slot kept: a slot with team 1 and skin 2 and a
      // joiner with team 3 give team 3 and skin 2.
      const bool set = std::any_of(member.properties.begin(), member.properties.end(),
                                   [&](const auto& own) { return own.first == entry.first; });
      if (!set) member.properties.push_back(entry);
    }
    room.inactive.erase(slot);
  } else {
    // Numbers are not reused within a room, so an event in the buffer cannot come to look like a
    // newcomer's. Leave also relies on this to tell whether a second player ever entered.
    member.actor = room.nextActor++;
  }
  room.actors[member.actor] = &member;
  Count(room);
  // Zero means the room has no master, as when it is new or everybody had dropped out.
  if (room.master == 0) room.master = member.actor;
  // Reported ahead of the packets below, so that the relay, which goes through reports in order,
  // has him entered before it sends Joined.
  Tell({.kind = Report::Kind::Entered, .peer = member.peer, .roomId = room.id});

  ValueWriter joined;
  joined.Byte(static_cast<uint8_t>(Op::Joined));
  joined.Byte(created ? 1 : 0);
  joined.Text(room.name);
  joined.Int(member.actor);
  joined.Int(room.master);
  joined.Byte(room.open ? 1 : 0);
  joined.Byte(room.visible ? 1 : 0);
  joined.Int(room.maxPlayers);
  joined.Write(Value(room.properties));
  // The players whose slots wait for them are listed too, as the others still list them.
  std::map<int, const Room::Inactive*> waiting;
  for (const Room::Inactive& kept : room.inactive) waiting[kept.actor] = &kept;
  joined.Int(static_cast<int64_t>(room.actors.size() + waiting.size()));
  auto inactive = waiting.begin();
  // Merges two lists that are both sorted by actor number: active 1 and 4 with waiting 2 are
  // written as 1, 2, 4. The count written before must match the entries that follow.
  for (auto active = room.actors.begin(); active != room.actors.end() || inactive != waiting.end();) {
    if (inactive == waiting.end() || (active != room.actors.end() && active->first < inactive->first)) {
      const Member& actor = *(active++)->second;
      WriteActor(joined, actor.actor, actor.userId, actor.nickname, actor.properties);
    } else {
      const Room::Inactive& kept = *(inactive++)->second;
      WriteActor(joined, kept.actor, kept.userId, kept.nickname, kept.properties);
    }
  }
  Send(member, joined.Take());
  // Objects and calls that the room keeps, in the order they were sent.
  for (const Buffered& entry : room.buffer) Send(member, entry.packet);

  ValueWriter arrived;
  arrived.Byte(static_cast<uint8_t>(Op::ActorJoined));
  WriteActor(arrived, member.actor, member.userId, member.nickname, member.properties);
  struct Report others {
    .kind = Report::Kind::Send, .packet = arrived.Take()
  };
  for (auto& [number, other] : room.actors) {
    if (other != &member) others.to.push_back(other->peer);
  }
  if (!others.to.empty()) Tell(std::move(others));
  // Also true when a dropped player comes back to his opponent, so the same pair can be reported
  // as met more than once.
  if (room.maxPlayers == 2 && room.actors.size() == 2) {
    Tell({.kind = Report::Kind::Pair,
          .pair = RoomPairEvent{true, room.world, room.lobby, room.actors.begin()->second->idNumber,
                                room.actors.rbegin()->second->idNumber}});
  }
  TellPresence(room, {});
  Changed(room);
}

void RoomWorker::TellPresence(const Room& room, const std::string& dropped) {
  RoomPresenceEvent presence{room.world, room.lobby, room.name, {}, dropped};
  for (const auto& [number, actor] : room.actors) presence.present.push_back(actor->idNumber);
  Tell({.kind = Report::Kind::Presence, .presence = std::move(presence)});
}

// With `notify` the player left, was kicked or had his room closed, and his slot ends at once;
// without it his connection dropped. `member` no longer exists afterwards, and the room may be
// gone too, so callers must not touch either.
void RoomWorker::Leave(Member& member, bool notify, bool silent) {
  Room& room = *member.room;
  // Taken out first, so that the counts, the choice of a master and the messages below concern
  // those who remain.
  room.actors.erase(member.actor);
  Count(room);
  if (silent) TellPresence(room, member.idNumber);
  if (room.maxPlayers == 2 && room.actors.size() == 1) {
    Tell(
        {.kind = Report::Kind::Pair,
         .pair = RoomPairEvent{false, room.world, room.lobby, member.idNumber, room.actors.begin()->second->idNumber}});
  }
  // Its creator leaves a room of two that nobody else entered: he waited for an opponent in vain.
  if (room.maxPlayers == 2 && room.actors.empty() && room.nextActor == 2) {
    Tell({.kind = Report::Kind::Pair,
          .pair = RoomPairEvent{false, room.world, room.lobby, member.idNumber, std::string(),
                                net::SteadySeconds() - room.createdAt}});
  }
  const int left = member.actor;
  const int master = room.master;
  // The lowest remaining number takes over: when master 1 leaves 3 and 5 behind, 3 becomes master.
  if (room.master == left) room.master = room.actors.empty() ? 0 : room.actors.begin()->first;
  if (notify) {
    ValueWriter out;
    out.Byte(static_cast<uint8_t>(Op::LeftRoom));
    Send(member, out.Take());
  }
  if (!notify && room.playerTtl > 0) {
    // Dropped, not left: the slot waits for the player, who stays in the room's list meanwhile.
    room.inactive.push_back(
        {left, member.userId, member.nickname, member.properties, net::SteadySeconds() + room.playerTtl / 1000.0});
  } else {
    // No slot waits, so the others hear at once. For a waiting slot Expire sends the same message
    // once its time is up.
    Gone(room, left);
  }
  // Also when the old master's slot waits for them, so that somebody acts as master meanwhile.
  TellMaster(room, master);
  Tell({.kind = Report::Kind::Left, .peer = member.peer, .roomId = room.id});
  members_.erase(member.peer);  // `member` is gone from here on
  Changed(room);
  if (room.actors.empty() && room.inactive.empty() && room.emptyRoomTtl == 0) {
    CloseRoom(room);
  } else if (room.actors.empty()) {
    room.emptySince = net::SteadySeconds();
  }
}

// Each case reads its fields in wire order. Exceptions go up to Do, which reports the sender's
// fault. After a Leave the case returns without touching the departed member again.
void RoomWorker::Operate(Member& member, std::string_view packet, uint8_t channel) {
  ValueReader in(packet);
  const uint8_t code = in.Byte();
  const RelayOperation& rule = *FindRelayOperation(code);
  Room& room = *member.room;
  const auto op = static_cast<Op>(code);
  if (rule.sender == RelaySender::Master && member.actor != room.master) {
    return Fail(member.peer, code, static_cast<int32_t>(Refusal::NotMaster), "Only the master");
  }
  switch (op) {
    case Op::LeaveRoom:
      Leave(member, true);
      return;
    case Op::SetRoomProperties: {
      ValueTable changes = ReadTable(in);
      // Starts from the present password, so that a change without one keeps it. The new values
      // are built in copies and stored after the size check, so a refused change leaves the room
      // as it was.
      std::string password = room.password;
      const bool touchesPassword =
          std::any_of(changes.begin(), changes.end(), [](const auto& entry) { return entry.first == "Password"; });
      if (touchesPassword && member.actor != room.master) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::NotMaster), "Only the master");
      }
      TakePassword(changes, password);
      ValueTable merged = room.properties;
      Merge(merged, changes);
      if (WireSize(merged) > limits_.maxPropertyBytes) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::BadRequest), "Too large");
      }
      room.password = password;
      room.properties = std::move(merged);
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::RoomProperties));
      out.Write(Value(changes));
      out.Int(member.actor);
      SendAll(room, out.Take());
      Changed(room);
      return;
    }
    case Op::SetPlayerProperties: {
      const int64_t actor = in.Int();
      // The id number is removed before both the merge and the broadcast, so a client can neither
      // change it nor make others believe it changed.
      const ValueTable changes = WithoutIdNumber(ReadTable(in));
      const auto target = room.actors.find(static_cast<int>(actor));
      if (target == room.actors.end()) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::BadRequest), "No such actor");
      }
      // Players change their own properties; the master may change anybody's.
      if (actor != member.actor && member.actor != room.master) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::NotMaster), "Not yours");
      }
      ValueTable merged = target->second->properties;
      Merge(merged, changes);
      if (WireSize(merged) > limits_.maxPropertyBytes) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::BadRequest), "Too large");
      }
      target->second->properties = std::move(merged);
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::PlayerProperties));
      out.Int(actor);
      out.Write(Value(changes));
      out.Int(member.actor);
      SendAll(room, out.Take());
      return;
    }
    case Op::SetRoomFlags: {
      room.open = in.Byte() != 0;
      room.visible = in.Byte() != 0;
      // A negative count keeps the room's size, as a negative time to live keeps that.
      if (const int64_t maxPlayers = in.Int(); maxPlayers >= 0) {
        // Zero lifts the limit. Lowering it sends nobody out, it only keeps further players from
        // entering.
        room.maxPlayers = static_cast<int>(std::min<int64_t>(maxPlayers, 1000));
      }
      // The times to live are optional at the end of the packet. Each is capped at kMaxTtl, so
      // 600000 becomes 300000.
      if (!in.AtEnd()) {
        const int64_t playerTtl = in.Int(), emptyRoomTtl = in.Int();
        if (playerTtl >= 0) room.playerTtl = static_cast<int>(std::min<int64_t>(playerTtl, kMaxTtl));
        if (emptyRoomTtl >= 0) room.emptyRoomTtl = static_cast<int>(std::min<int64_t>(emptyRoomTtl, kMaxTtl));
      }
      Changed(room);
      return;
    }
    case Op::RaiseEvent: {
      const uint8_t eventCode = in.Byte();
      const auto target = static_cast<Target>(in.Byte());
      std::vector<int> chosen;
      const int64_t count = in.Int();
      // Checked before the loop, so that a packet cannot claim a huge count and make the list grow
      // with it.
      if (count < 0 || count > static_cast<int64_t>(rule.maxItems)) throw std::runtime_error("bad actor count");
      for (int64_t i = 0; i < count; ++i) chosen.push_back(static_cast<int>(in.Int()));
      const auto buffering = static_cast<Buffering>(in.Byte());
      const int64_t key = in.Int();
      const uint8_t group = in.Byte();
      const std::string_view content = in.Rest();
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::Event));
      out.Byte(eventCode);
      out.Int(member.actor);  // the true sender, whatever the packet says
      out.Raw(content);
      struct Report sent {
        .kind = Report::Kind::Send, .packet = out.Take(), .channel = uint8_t(channel == 0 ? 0 : 1)
      };
      // An event that late joiners would miss is sent to nobody, so that every player sees the same room.
      if (buffering == Buffering::Add && !Buffer(room, {member.actor, key, sent.packet, member.userId})) {
        return Fail(member.peer, code, static_cast<int32_t>(Refusal::BufferFull), "Buffer full");
      }
      for (auto& [actor, other] : room.actors) {
        bool receives = false;
        switch (target) {
          case Target::Others:
            receives = actor != member.actor;
            break;
          case Target::All:
            receives = true;
            break;
          case Target::Master:
            receives = actor == room.master;
            break;
          case Target::Actors:
            receives = std::find(chosen.begin(), chosen.end(), actor) != chosen.end();
            break;
        }
        // A group narrows the chosen target further, for the sender too; group 0 reaches everyone
        // in the target.
        if (receives && group != 0) {
          receives = std::find(other->groups.begin(), other->groups.end(), group) != other->groups.end();
        }
        if (receives) sent.to.push_back(other->peer);
      }
      if (!sent.to.empty()) Tell(std::move(sent));
      return;
    }
    case Op::RemoveBuffered: {
      const int64_t key = in.Int();
      DropBuffered(room, [&](const Buffered& entry) {
        // A player removes his own events under the key, the master those of everybody.
        return entry.key == key && (entry.sender == member.actor || member.actor == room.master);
      });
      return;
    }
    case Op::ClearBuffer:
      DropBuffered(room, [](const Buffered&) { return true; });
      return;
    case Op::Kick: {
      const int64_t actor = in.Int();
      const auto target = room.actors.find(static_cast<int>(actor));
      // An actor who is already gone, or the kicker himself, is passed over without an error.
      if (target == room.actors.end() || target->second == &member) return;
      Member& kicked = *target->second;
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::Kicked));
      // Sent before Leave, after which `kicked` is gone; the player sees Kicked first and LeftRoom
      // next.
      Send(kicked, out.Take());
      Leave(kicked, true);
      return;
    }
    default:
      throw std::runtime_error("unknown operation");
  }
}

void RoomWorker::Send(const Member& member, std::string packet, uint8_t channel) {
  Tell({.kind = Report::Kind::Send, .to = {member.peer}, .packet = std::move(packet), .channel = channel});
}

// One report carries the packet once with all its receivers, rather than a copy for each. An empty
// room produces none.
void RoomWorker::SendAll(const Room& room, const std::string& packet, uint8_t channel) {
  struct Report sent {
    .kind = Report::Kind::Send, .packet = packet, .channel = channel
  };
  for (const auto& [number, other] : room.actors) sent.to.push_back(other->peer);
  if (!sent.to.empty()) Tell(std::move(sent));
}

void RoomWorker::Fail(PeerId peer, uint8_t op, int32_t code, const std::string& message) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Failed));
  out.Byte(op);
  out.Int(code);
  out.Text(message);
  Tell({.kind = Report::Kind::Send, .to = {peer}, .packet = out.Take()});
}

// The Left report, beside the error for the client, tells the relay that the player is not on his
// way into that room any more.
void RoomWorker::Refuse(PeerId peer, RoomId room, uint8_t op, int32_t code, const std::string& message) {
  Fail(peer, op, code, message);
  Tell({.kind = Report::Kind::Left, .peer = peer, .roomId = room});
}

// A room is listed once however often it changes, so a round of many tasks yields one view of it.
void RoomWorker::Changed(Room& room) {
  if (std::find(changed_.begin(), changed_.end(), room.id) == changed_.end()) changed_.push_back(room.id);
}

void RoomWorker::Publish() {
  for (const RoomId id : changed_) {
    const auto found = rooms_.find(id);
    if (found == rooms_.end()) continue;
    Room& room = *found->second;
    // Copies just the RoomView part of the room. The serving thread can read this snapshot without
    // a lock, since later changes go to the room and not to it.
    auto view = std::make_shared<RoomView>(static_cast<const RoomView&>(room));
    // Set on the copy from the password, so the lobby can tell a locked room without being told
    // the text.
    view->locked = !room.password.empty();
    Tell({.kind = Report::Kind::View, .roomId = id, .view = std::move(view)});
  }
  changed_.clear();
}

void RoomWorker::Tell(struct Report report) { made_.push_back(std::move(report)); }

}  // namespace zt::server
