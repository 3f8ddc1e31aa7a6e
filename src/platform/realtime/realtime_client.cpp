/*
 * Keeps one connection to a realtime relay over ENet and turns its binary packets into
 * notifications for the game. `Connect` opens the transport and the greeting follows once it
 * stands; requests are written as an operation byte followed by their fields. `Receive` moves
 * transport events into an inbox, and `Poll` empties that inbox in order through `Deliver` and
 * `Handle`, which update the state of the room before raising events. `KeepAlive` fills the inbox
 * without delivering, so notifications wait for a later `Poll`. Alongside, unreliable clock
 * questions estimate the relay's time and show whether it still holds the connection.
 */
#include "platform/realtime/realtime_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/base/failure.h"
#include "engine/base/log.h"
#include "platform/net/network_poller.h"
#include "platform/net/socket_io_client.h"

namespace zt::realtime {

namespace {

constexpr int kQuickClockQuestions = 8;       ///< Asked soon after the greeting, to learn the relay's time at once.
constexpr double kQuickClockSpacing = 0.3;    ///< Seconds between those.
constexpr double kClockSpacing = 5;           ///< Seconds between the later ones, which follow a drifting clock.
// With an answer every 5 seconds, 12 of them span 55 seconds, so one unusually fast answer stops
// deciding the offset after about a minute and drift can show.
constexpr size_t kClockSamplesKept = 12;      ///< The best of the latest this many answers counts.
constexpr double kLongestClockRoundTrip = 5;  ///< Seconds; a later answer is one to an older question.

// Null counts as an empty table. Another type throws, which `Deliver` catches, so the whole
// message is dropped.
ValueTable ReadTable(ValueReader& in) {
  Value value = in.Read();
  if (value.IsNull()) return {};
  if (!value.Is<ValueTable>()) throw std::runtime_error("a table was expected");
  return value.As<ValueTable>();
}

// The reads follow the order of the fields in the packet. `Joined` and `ActorJoined` share this
// layout, so a change here alters both.
Player ReadPlayer(ValueReader& in) {
  Player player;
  player.actor = static_cast<int>(in.Int());
  player.userId = in.Text();
  player.nickname = in.Text();
  player.properties = ReadTable(in);
  return player;
}

}  // namespace

RealtimeClient::RealtimeClient(Settings settings) : settings_(std::move(settings)) {
  static std::once_flag once;
  // ENet needs one start per process, however many clients there are. When the call throws, the
  // flag stays unset and the next client tries again.
  std::call_once(once, [] {
    if (enet_initialize() != 0) throw std::runtime_error("the realtime transport cannot start");
  });
  // From here on the poller knows this client; the destructor takes it out again.
  net::NetworkPoller::Register(this);
}

RealtimeClient::~RealtimeClient() {
  // Leaves the poller first, so that it holds no pointer to a client whose host is being
  // destroyed.
  net::NetworkPoller::Unregister(this);
  // The peer lives in the host's memory, so the goodbye has to go before the host is destroyed.
  // This form sends at once and waits for no confirmation.
  if (peer_) enet_peer_disconnect_now(peer_, kGoodbye);
  if (host_) enet_host_destroy(host_);
}

// Changes the settings alone: a running connection stays where it is, though `ServerAddress` names
// the new relay at once.
void RealtimeClient::SetServer(const std::string& host, uint16_t port) {
  if (!host.empty()) settings_.host = host;
  if (port != 0) settings_.port = port;
}

// True means only that an attempt has begun. Its outcome comes through `Poll`: `connectedToMaster`
// after the relay's welcome, or `connectionFailed`.
bool RealtimeClient::Connect(const std::string& version, const std::string& region, const std::string& ticket) {
  if (connected_ || connecting_) return false;
  if (host_) {
    // An earlier connection whose leave the relay has not confirmed yet says so once more at once, unacknowledged;
    // the relay takes the new one in its place anyway.
    for (size_t i = 0; i < host_->peerCount; ++i) {
      if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host_->peers[i], kGoodbye);
    }
    enet_host_destroy(host_);
  }
  // One outgoing peer, two channels and no bandwidth limits. The single slot stays taken while an
  // earlier leave is unconfirmed, which is why the old host is replaced and not reused.
  host_ = enet_host_create(nullptr, 1, 2, 0, 0);
  if (!host_) return false;
  ENetAddress address{};
  // Resolving a host name can block the calling thread until the lookup ends.
  if (enet_address_set_host(&address, settings_.host.c_str()) != 0) return false;
  address.port = settings_.port;
  peer_ = enet_host_connect(host_, &address, 2, 0);
  if (!peer_) return false;
  // Kept until the transport stands, when `Deliver` puts them into the greeting.
  version_ = version;
  region_ = region;
  ticket_ = ticket;
  connecting_ = true;
  // Covers the transport's handshake only: `connecting_` ends when `Deliver` handles the connected
  // entry, before the relay has answered the greeting.
  connectDeadline_ = net::SteadySeconds() + settings_.timeout;
  return true;
}

void RealtimeClient::Disconnect() {
  if (!peer_) return;
  // The transport tells the relay and waits for its word, which a lossy line can hold up for many seconds; the client
  // is out at once, free to connect again, and what the relay still sends is no longer heard.
  enet_peer_disconnect(peer_, kGoodbye);
  enet_host_flush(host_);
  // Forgetting the peer makes `Receive` discard what still arrives from it, while servicing the
  // host lets the leave finish.
  peer_ = nullptr;
  const bool was = connected_;
  connected_ = connecting_ = inLobby_ = false;
  nextClockQuestion_ = 0;
  ResetRoom();
  // Messages not yet delivered belong to the connection just left. The `Left` entry goes in after
  // the clearing, so `disconnected` is raised by a later `Poll` and not inside this call; an
  // attempt that never connected leaves no entry.
  inbox_.clear();
  if (was) inbox_.push_back({Incoming::Kind::Left, {}});
}

void RealtimeClient::DisconnectQuietly() {
  Disconnect();
  // Removes the `Left` entry that `Disconnect` has just queued, so `disconnected` is not raised.
  inbox_.clear();
}

// Needs both the flag and the peer: when the transport drops, `Receive` clears the peer at once,
// while `connected_` stays true until the inbox entry is delivered.
bool RealtimeClient::Send(const std::string& packet, bool reliable) {
  if (!connected_ || !peer_) return false;
  ENetPacket* out = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // Reliable packets use channel 0 and the others channel 1. ENet orders each channel by itself,
  // so a lost unreliable packet does not hold up the operations.
  return enet_peer_send(peer_, reliable ? 0 : 1, out) == 0;
}

// Kept for later connections and applied to the present one; `Deliver` calls this again when a new
// peer connects.
void RealtimeClient::SetDisconnectTimeout(double seconds) {
  disconnectTimeout_ = seconds;
  if (peer_) {
    const auto limit = static_cast<enet_uint32>(seconds * 1000);
    // The 0 keeps ENet's default for the retry limit. With the minimum and maximum equal, that
    // limit cannot end the connection early: 30 seconds gives 30000 ms for both.
    enet_peer_timeout(peer_, 0, limit, limit);
  }
}

void RealtimeClient::FlushNow() {
  if (host_) enet_host_flush(host_);
}

int RealtimeClient::Descriptor() const { return host_ ? static_cast<int>(host_->socket) : -1; }

bool RealtimeClient::JoinLobby(const std::string& name) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::JoinLobby));
  out.Text(name);
  return Send(out.Take());
}

bool RealtimeClient::LeaveLobby() {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::LeaveLobby));
  // Cleared without waiting for an answer, even if the sending then fails.
  inLobby_ = false;
  return Send(out.Take());
}

// The order of the writes is the packet's layout, so a field cannot be moved or dropped on this
// side alone.
bool RealtimeClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (!IsReady()) return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::CreateRoom));
  out.Text(name);
  out.Int(options.maxPlayers);
  out.Byte(options.isOpen);
  out.Byte(options.isVisible);
  out.Write(Value(options.properties));
  ValueArray listed;
  for (const std::string& key : options.lobbyProperties) listed.emplace_back(key);
  out.Write(Value(listed));
  out.Byte(options.cleanupCacheOnLeave);
  out.Text("");
  out.Write(Value(localProperties_));
  out.Text(options.lobby);
  out.Int(options.playerTtl);
  out.Int(options.emptyRoomTtl);
  ValueArray expected;
  for (const std::string& user : options.expectedUsers) expected.emplace_back(user);
  out.Write(Value(expected));
  // Holds `IsReady` false, so that no second create or join goes out, until the relay answers with
  // `Joined` or `Failed`. A failed send leaves the client ready.
  joining_ = Send(out.Take());
  return joining_;
}

bool RealtimeClient::JoinRoom(const std::string& name, const std::string& password,
                              const std::vector<std::string>& expectedUsers) {
  if (!IsReady()) return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::JoinRoom));
  out.Text(name);
  out.Text(password);
  out.Write(Value(localProperties_));
  ValueArray expected;
  for (const std::string& user : expectedUsers) expected.emplace_back(user);
  out.Write(Value(expected));
  joining_ = Send(out.Take());
  return joining_;
}

bool RealtimeClient::JoinRandomRoom(const ValueTable& expected, int maxPlayers) {
  if (!IsReady()) return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::JoinRandom));
  out.Write(Value(expected));
  out.Int(maxPlayers);
  out.Write(Value(localProperties_));
  joining_ = Send(out.Take());
  return joining_;
}

bool RealtimeClient::JoinRandomRoom(const std::string& lobby, const std::string& filter) {
  if (!IsReady()) return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::JoinRandom));
  // Fills the same first three fields as the other overload, with an empty table and no player
  // limit, then adds the lobby and the filter. The other form ends before these two.
  out.Write(Value(ValueTable{}));
  out.Int(0);
  out.Write(Value(localProperties_));
  out.Text(lobby);
  out.Text(filter);
  joining_ = Send(out.Take());
  return joining_;
}

bool RealtimeClient::SetInterestGroups(const std::vector<uint8_t>& leave, const std::vector<uint8_t>& join) {
  ValueArray left, joined;
  for (const uint8_t group : leave) left.emplace_back(group);
  for (const uint8_t group : join) joined.emplace_back(group);
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::SetInterestGroups));
  out.Write(Value(left));
  out.Write(Value(joined));
  return Send(out.Take());
}

void RealtimeClient::SetSendingGroup(uint8_t group, bool enabled) {
  // Erasing first keeps a group in the list at most once, however often it is disabled. The list
  // stays on this side; `RaiseEvent` checks it.
  std::erase(sendingDisabled_, group);
  if (!enabled) sendingDisabled_.push_back(group);
}

bool RealtimeClient::FindFriends(const std::vector<std::string>& userIds) {
  ValueArray ids;
  for (const std::string& id : userIds) ids.emplace_back(id);
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::FindFriends));
  out.Write(Value(ids));
  return Send(out.Take());
}

// `inRoom_` stays true until the relay confirms with `LeftRoom`, so room events still arrive in
// between.
bool RealtimeClient::LeaveRoom() {
  if (!inRoom_) return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::LeaveRoom));
  return Send(out.Take());
}

bool RealtimeClient::SetRoomProperties(const ValueTable& changes) {
  if (!inRoom_) return false;
  // The local copy goes without the password, while the relay gets the changes whole.
  ValueTable visible = changes;
  std::erase_if(visible, [](const auto& member) { return member.first == "Password"; });
  Merge(roomProperties_, visible);
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::SetRoomProperties));
  out.Write(Value(changes));
  return Send(out.Take());
}

bool RealtimeClient::SetPlayerProperties(const ValueTable& changes) {
  // Merged before the room check, so changes made outside a room are kept; the greeting and each
  // create or join request carry the full table.
  Merge(localProperties_, changes);
  if (!inRoom_) return true;
  // The local player has an entry in the list too, which must agree with `localProperties_`.
  for (Player& player : players_) {
    if (player.actor == actor_) Merge(player.properties, changes);
  }
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::SetPlayerProperties));
  out.Int(actor_);
  out.Write(Value(changes));
  return Send(out.Take());
}

bool RealtimeClient::SetRoomFlags(bool open, bool visible, int maxPlayers, int playerTtl, int emptyRoomTtl) {
  if (!IsMaster()) return false;
  roomMaxPlayers_ = maxPlayers;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::SetRoomFlags));
  out.Byte(open);
  out.Byte(visible);
  out.Int(maxPlayers);
  out.Int(playerTtl);
  out.Int(emptyRoomTtl);
  return Send(out.Take());
}

// False when outside a room, when the group is disabled for sending, or when the packet cannot be
// queued.
bool RealtimeClient::RaiseEvent(uint8_t code, const Value& content, const EventOptions& options) {
  if (!inRoom_) return false;
  if (std::find(sendingDisabled_.begin(), sendingDisabled_.end(), options.group) != sendingDisabled_.end())
    return false;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::RaiseEvent));
  out.Byte(code);
  out.Byte(static_cast<uint8_t>(options.target));
  // The count comes before the actors so that the reader knows where the list ends.
  out.Int(static_cast<int64_t>(options.actors.size()));
  for (const int actor : options.actors) out.Int(actor);
  out.Byte(static_cast<uint8_t>(options.buffering));
  out.Int(options.bufferKey);
  out.Byte(options.group);
  out.Write(content);
  return Send(out.Take(), options.reliable);
}

bool RealtimeClient::RemoveBuffered(int64_t key) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::RemoveBuffered));
  out.Int(key);
  return inRoom_ && Send(out.Take());
}

bool RealtimeClient::ClearBuffer() {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::ClearBuffer));
  // The master check comes first, so another player's call sends nothing.
  return IsMaster() && Send(out.Take());
}

bool RealtimeClient::Kick(int actor) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Kick));
  out.Int(actor);
  return IsMaster() && Send(out.Take());
}

// The pointer leads into `players_` and holds only until that list changes, as when somebody joins
// or leaves.
const Player* RealtimeClient::FindPlayer(int actor) const {
  for (const Player& player : players_) {
    if (player.actor == actor) return &player;
  }
  return nullptr;
}

// The offset changes whenever another clock sample becomes the best, so two readings can differ by
// slightly more or less than the time between them.
double RealtimeClient::ServerTime() const { return net::SteadySeconds() + timeOffset_; }

std::string RealtimeClient::ServerAddress() const { return settings_.host + ":" + std::to_string(settings_.port); }

// Keeps the transport alive where notifications may not run: packets gather in the inbox, and
// neither clock questions nor the connecting deadline are handled.
void RealtimeClient::KeepAlive() {
  Receive();
  if (host_) enet_host_flush(host_);
}

void RealtimeClient::AskTheClock() {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Clock));
  // The relay's answer brings this stamp back, so no table of open questions is needed.
  out.Int(static_cast<int64_t>(net::SteadySeconds() * 1e6));
  Send(out.Take(), false);
  ++clockQuestions_;
  // The question goes unreliable: one that waits for its answer is asked again soon.
  const bool quick = clockQuestions_ < kQuickClockQuestions || held_ > lastAnswered_;
  // The first seven questions set the short gap, 7 × 0.3 = 2.1 seconds in all; the eighth changes
  // to 5 seconds. An unanswered `AskWhetherHeld` brings the short gap back.
  nextClockQuestion_ = net::SteadySeconds() + (quick ? kQuickClockSpacing : kClockSpacing);
}

// Rounding down matters for `HeardSince`: a moment of 12.3456789 is stamped 12.345678, and an
// answer to that very question would otherwise seem older than the moment asked about.
double RealtimeClient::AskWhetherHeld() {
  // On the microseconds that the question carries and its answer brings back.
  held_ = std::floor(net::SteadySeconds() * 1e6) / 1e6;
  if (connected_) AskTheClock();
  return held_;
}

// Takes the relay's time as read halfway through the round trip. Asked at 100.00 and answered at
// 100.08 with a relay time of 7.50, the offset is 7.50 + 0.04 - 100.08 = -92.54, so `ServerTime`
// gives 7.54 at that moment.
void RealtimeClient::TakeClockAnswer(ValueReader& in) {
  const double asked = static_cast<double>(in.Int()) / 1e6;
  const double relay = static_cast<double>(in.Int()) / 1000;
  const double now = net::SteadySeconds();
  const double roundTrip = now - asked;
  if (roundTrip < 0) return;
  // Comes before the limit on the round trip: a slow answer says little about the clock but still
  // proves that the relay held the connection. The maximum keeps an answer that was overtaken from
  // moving the mark back.
  lastAnswered_ = std::max(lastAnswered_, asked);
  if (roundTrip > kLongestClockRoundTrip) return;
  clockSamples_.push_back({roundTrip, relay + roundTrip / 2 - now});
  if (clockSamples_.size() > kClockSamplesKept) clockSamples_.pop_front();
  // The shortest round trip leaves the least room for error, at most half of it, so one sample is
  // chosen and no average taken.
  const ClockSample& best =
      *std::min_element(clockSamples_.begin(), clockSamples_.end(),
                        [](const ClockSample& a, const ClockSample& b) { return a.roundTrip < b.roundTrip; });
  timeOffset_ = best.offset;
  // Logs the first estimate and the one at eight samples. The size passes 8 once after each
  // welcome, then stays at 12.
  if (clockSamples_.size() == 1 || clockSamples_.size() == static_cast<size_t>(kQuickClockQuestions)) {
    Log::Info("[realtime] relay time learnt to within {:.0f} ms, a round trip being {:.0f} ms", best.roundTrip * 500,
              best.roundTrip * 1000);
  }
}

// Reads the socket first, so what has just arrived can be delivered in the same frame, and flushes
// last, so what listeners send leaves in it too.
void RealtimeClient::Poll() {
  Receive();
  if (connected_ && nextClockQuestion_ > 0 && net::SteadySeconds() >= nextClockQuestion_) AskTheClock();
  if (connecting_ && net::SteadySeconds() > connectDeadline_) {
    connecting_ = false;
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
    connectionFailed.Raise("timeout");
  }
  // Pausing inside a notification holds back the rest.
  while (!paused_ && !inbox_.empty()) {
    // Taken out before delivery, because a listener may call `Disconnect`, which clears the inbox.
    const Incoming incoming = std::move(inbox_.front());
    inbox_.pop_front();
    Guarded(this, "a realtime message", [&] { Deliver(incoming); });
  }
  if (host_) enet_host_flush(host_);
}

void RealtimeClient::Receive() {
  if (host_) {
    ENetEvent event;
    // A timeout of 0 never waits: the loop ends once no event is ready.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
      // A connection that the client left has nothing more to say.
      if (event.peer != peer_) {
        // ENet hands a received packet over to the caller, so it has to be destroyed even when
        // ignored.
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        continue;
      }
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          inbox_.push_back({Incoming::Kind::Connected, {}});
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          // Copied by length, since the data is binary and the packet is destroyed right after.
          inbox_.push_back({Incoming::Kind::Packet,
                            std::string(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength)});
          enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          inbox_.push_back({Incoming::Kind::Disconnected, {}});
          // ENet may use the slot again, so the pointer goes at once; the flags and the room wait
          // until the entry is delivered in its order.
          peer_ = nullptr;
          break;
        default:
          break;
      }
    }
  }
}

// Serves both leaving a room and preparing for the next. The local player's properties and the
// last room list are kept.
void RealtimeClient::ResetRoom() {
  inRoom_ = false;
  joining_ = false;
  roomName_.clear();
  roomProperties_.clear();
  players_.clear();
  actor_ = 0;
  master_ = 0;
}

void RealtimeClient::Deliver(const Incoming& incoming) {
  switch (incoming.kind) {
    case Incoming::Kind::Connected: {
      connecting_ = false;
      // Has to come before the greeting, as `Send` refuses while this is false. It means that the
      // transport stands; the relay's admission is told by `connectedToMaster`.
      connected_ = true;
      SetDisconnectTimeout(disconnectTimeout_);
      ValueWriter hello;
      hello.Byte(static_cast<uint8_t>(Op::Hello));
      hello.Text(version_);
      hello.Text(region_);
      hello.Text(ticket_);
      hello.Write(Value(localProperties_));
      Send(hello.Take());
      return;
    }
    case Incoming::Kind::Disconnected: {
      // Decides the notification: losing a standing connection raises `disconnected`, while an
      // attempt that never stood raises `connectionFailed`. The state is reset before either, so a
      // listener may call `Connect` again.
      const bool was = connected_;
      connected_ = connecting_ = inLobby_ = false;
      nextClockQuestion_ = 0;
      ResetRoom();
      if (was) {
        disconnected.Raise(std::string(kConnectionLost));
      } else {
        connectionFailed.Raise("refused");
      }
      return;
    }
    case Incoming::Kind::Left:
      // `Disconnect` has already reset the state, so only the notification is left to give.
      disconnected.Raise("disconnected");
      return;
    case Incoming::Kind::Packet:
      // The reading errors thrown in `Handle` end here, so one bad packet is logged and the
      // messages behind it are still delivered.
      try {
        Handle(incoming.packet);
      } catch (const std::runtime_error& error) {
        Log::Error("[realtime] dropped a malformed message: {}", error.what());
      }
      return;
  }
}

void RealtimeClient::Handle(std::string_view packet) {
  ValueReader in(packet);
  const auto op = static_cast<Op>(in.Byte());
  switch (op) {
    // ENet gives the round trip in milliseconds, so dividing by 2000 yields half of it in seconds:
    // 80 ms adds 0.04.
    case Op::Welcome:
      // Until the clock questions are answered: the welcome took about half the handshake's round trip.
      timeOffset_ =
          static_cast<double>(in.Int()) / 1000 + (peer_ ? peer_->roundTripTime / 2000.0 : 0) - net::SteadySeconds();
      // Samples from an earlier connection would measure another clock, so they go before the
      // first question, which also starts the regular asking.
      clockSamples_.clear();
      clockQuestions_ = 0;
      AskTheClock();
      servicePlayers_ = static_cast<int>(in.Int());
      connectedToMaster.Raise();
      return;
    case Op::ClockAnswer:
      TakeClockAnswer(in);
      return;
    case Op::LobbyJoined:
      // The lobby's name is read only to reach the count behind it, which may be absent.
      in.Text();
      if (!in.AtEnd()) servicePlayers_ = static_cast<int>(in.Int());
      inLobby_ = true;
      lobbyJoined.Raise();
      return;
    case Op::RoomList: {
      const int64_t count = in.Int();
      // Checked before the loop, so a damaged count cannot make it run on or reserve memory
      // without bound.
      if (count < 0 || count > 100000) throw std::runtime_error("bad room count");
      std::vector<RoomInfo> rooms;
      for (int64_t i = 0; i < count; ++i) {
        RoomInfo room;
        room.name = in.Text();
        room.playerCount = static_cast<int>(in.Int());
        room.maxPlayers = static_cast<int>(in.Int());
        room.open = in.Byte() != 0;
        room.properties = ReadTable(in);
        room.hasPassword = in.Byte() != 0;
        rooms.push_back(std::move(room));
      }
      // Replaced only after the whole list was read; a list that breaks off leaves the previous
      // one in place.
      roomList_ = std::move(rooms);
      roomListUpdated.Raise();
      return;
    }
    case Op::Joined: {
      const bool created = in.Byte() != 0;
      // Clears the room before and also ends `joining_`.
      ResetRoom();
      roomName_ = in.Text();
      actor_ = static_cast<int>(in.Int());
      master_ = static_cast<int>(in.Int());
      in.Byte();  // open
      in.Byte();  // visible
      roomMaxPlayers_ = static_cast<int>(in.Int());
      roomProperties_ = ReadTable(in);
      const int64_t count = in.Int();
      if (count < 0 || count > 10000) throw std::runtime_error("bad actor count");
      // Kept in the order received. The insertion in `ActorJoined` relies on ascending actor
      // numbers.
      for (int64_t i = 0; i < count; ++i) players_.push_back(ReadPlayer(in));
      // Set before the notifications, so listeners can already send events and set properties.
      inRoom_ = true;
      inLobby_ = false;
      if (created) createdRoom.Raise();
      joinedRoom.Raise();
      return;
    }
    case Op::Failed: {
      const auto failed = static_cast<Op>(in.Byte());
      const int code = static_cast<int>(in.Int());
      const std::string message = in.Text();
      // Comes before the notifications, so a listener told of a failed join can try another room
      // at once.
      joining_ = false;
      if (failed == Op::Hello) {
        Log::Warning("[realtime] the relay did not admit the player");
        connectionFailed.Raise("not admitted");
        return;
      }
      if (failed == Op::CreateRoom) createRoomFailed.Raise(code, message);
      if (failed == Op::JoinRoom) joinRoomFailed.Raise(code, message);
      if (failed == Op::JoinRandom) joinRandomFailed.Raise(code, message);
      if (failed != Op::CreateRoom && failed != Op::JoinRoom && failed != Op::JoinRandom) {
        Log::Warning("[realtime] the relay refused an operation: {}", message);
      }
      return;
    }
    case Op::ActorJoined: {
      Player player = ReadPlayer(in);
      // A player back within their time to live takes their old entry.
      const auto found =
          std::find_if(players_.begin(), players_.end(), [&](const Player& p) { return p.actor == player.actor; });
      if (found != players_.end()) {
        *found = player;
      } else {
        // Keeps the list in actor order: actor 3 joining 1, 2 and 5 goes before 5.
        players_.insert(std::upper_bound(players_.begin(), players_.end(), player.actor,
                                         [](int actor, const Player& p) { return actor < p.actor; }),
                        player);
      }
      playerEntered.Raise(player);
      return;
    }
    case Op::MasterChanged: {
      const int master = static_cast<int>(in.Int());
      // Both this message and `ActorLeft` name the master, so comparing first avoids announcing
      // the same change twice.
      if (master != master_) {
        master_ = master;
        masterSwitched.Raise(master);
      }
      return;
    }
    case Op::ActorLeft: {
      const int actor = static_cast<int>(in.Int());
      const int master = static_cast<int>(in.Int());
      const auto found =
          std::find_if(players_.begin(), players_.end(), [&](const Player& p) { return p.actor == actor; });
      if (found == players_.end()) return;
      // Copied because erasing destroys the entry that the notification still has to show.
      const Player gone = *found;
      players_.erase(found);
      playerLeft.Raise(gone);
      if (master != master_) {
        master_ = master;
        masterSwitched.Raise(master);
      }
      return;
    }
    case Op::RoomProperties: {
      const ValueTable changes = ReadTable(in);
      const int sender = static_cast<int>(in.Int());
      // Merged first, so listeners read the new state from `RoomProperties` and get the changes
      // alone as the argument.
      Merge(roomProperties_, changes);
      roomPropertiesChanged.Raise(changes, sender);
      return;
    }
    case Op::PlayerProperties: {
      const int actor = static_cast<int>(in.Int());
      const ValueTable changes = ReadTable(in);
      in.Int();  // sender
      for (Player& player : players_) {
        if (player.actor != actor) continue;
        Merge(player.properties, changes);
        playerPropertiesChanged.Raise(player, changes);
      }
      return;
    }
    case Op::Event: {
      const uint8_t code = in.Byte();
      const int sender = static_cast<int>(in.Int());
      const Value content = in.Read();
      eventReceived.Raise(code, content, sender);
      return;
    }
    case Op::FriendList: {
      const int64_t count = in.Int();
      if (count < 0 || count > 1000) throw std::runtime_error("bad friend count");
      // Handed to the listeners and not kept by the client.
      std::vector<FriendInfo> friends;
      for (int64_t i = 0; i < count; ++i) {
        FriendInfo info;
        info.userId = in.Text();
        info.online = in.Byte() != 0;
        info.room = in.Text();
        friends.push_back(std::move(info));
      }
      friendList.Raise(friends);
      return;
    }
    case Op::LeftRoom:
    case Op::Kicked:
      // Being kicked ends the room just as leaving does. A second such message, as when both
      // cross, finds no room and raises nothing.
      if (!inRoom_) return;
      ResetRoom();
      leftRoom.Raise();
      return;
    default:
      throw std::runtime_error("unknown message");
  }
}

}  // namespace zt::realtime
