#include "server/relay/relay_server.h"

#include <enet/enet.h>

#include <sched.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/realtime/realtime_protocol.h"
#include "server/relay/admission_ticket.h"
#include "server/relay/datagram_senders.h"
#include "server/relay/relay_operations.h"

namespace zt::server {

using namespace realtime;

namespace {

constexpr int64_t kMaxTtl = 300'000;  ///< Milliseconds: the longest time to live a room may ask for.

void InitializeEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) throw std::runtime_error("the realtime transport cannot start");
  });
}

/// Bytes of a table as the wire carries it.
size_t WireSize(const ValueTable& table) {
  ValueWriter out;
  out.Write(Value(table));
  return out.Take().size();
}

ValueTable ReadTable(ValueReader& in) {
  Value value = in.Read();
  if (value.IsNull()) return {};
  if (!value.Is<ValueTable>()) throw std::runtime_error("a table was expected");
  return value.As<ValueTable>();
}

/// The player property that tells everybody a player's public id number. The relay writes it from the admission
/// ticket and lets nobody change it, so that a player cannot pass for another, such as to have him muted or reported.
constexpr const char* kIdNumberKey = "idnumber";

ValueTable WithoutIdNumber(ValueTable table) {
  std::erase_if(table, [](const auto& entry) { return entry.first == kIdNumberKey; });
  return table;
}

/// A player's properties as he sent them, with his own id number in place of any that he claimed.
ValueTable WithIdNumber(ValueTable table, const std::string& idNumber) {
  table = WithoutIdNumber(std::move(table));
  if (!idNumber.empty()) table.emplace_back(kIdNumberKey, Value(idNumber));
  return table;
}

/// A password as the joiners type it: text as it is, a number in decimal, anything else by its bytes. Empty means none.
std::string PasswordText(const Value& value) {
  if (value.IsNull()) return {};
  if (value.Is<std::string>()) return value.As<std::string>();
  if (value.Is<bool>()) return value.As<bool>() ? "true" : "false";
  if (value.Is<float>() || value.Is<double>()) return fmt::format("{}", *value.Number());
  if (const auto number = value.Number()) return std::to_string(static_cast<int64_t>(*number));
  ValueWriter bytes;
  bytes.Write(value);
  return bytes.Take();
}

/// Takes a room's password out of its properties, where it must never be published. A "Password" key that is
/// absent leaves `password` as it is; one that is present sets it, so that the master can also clear it.
void TakePassword(ValueTable& properties, std::string& password) {
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (it->first != "Password") continue;
    password = PasswordText(it->second);
    properties.erase(it);
    return;
  }
}

constexpr int kSocketBuffer = 8 << 20;         ///< Bytes asked for the relay socket's buffers.
constexpr size_t kMaxHalfOpenPerAddress = 16;  ///< Handshakes under way from one address.
constexpr double kHalfOpenTimeout = 3;         ///< Seconds a handshake may take.
/// Seconds after which a connection that has not shown its ticket may give its slot to a request when none is free:
/// a client sends its ticket the moment it is connected.
constexpr double kSlowGreeting = 1;
constexpr double kVictimsLast = 0.05;  ///< Seconds that a list of handshakes to cut short stays good.

bool IsHalfOpen(const ENetPeer& peer) { return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT; }

/// The relay whose transport is being served on this thread, which sees the datagrams that arrive meanwhile.
thread_local RelayServer* serving = nullptr;

class Serving {
 public:
  explicit Serving(RelayServer* relay) : before_(serving) { serving = relay; }
  ~Serving() { serving = before_; }

 private:
  RelayServer* before_;
};

}  // namespace

int RelayServer::Intercept(ENetHost*, ENetEvent*) { return serving ? serving->ScreenConnect() : 0; }

RelayServer::RelayServer(const Settings& settings) : settings_(settings), started_(net::SteadySeconds()) {
  InitializeEnet();
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, settings.address.c_str()) != 0) {
    throw std::runtime_error("bad relay address " + settings.address);
  }
  address.port = settings.port;
  host_ = enet_host_create(&address, settings.maxPeers, 2, 0, 0);
  if (!host_) throw std::runtime_error("the relay cannot listen on port " + std::to_string(settings.port));
  // Thousands of players send tens of thousands of datagrams a second: the transport's own 256 kB of socket buffer
  // fills in a few milliseconds of a busy poll, and what overflows is lost, acknowledgements too. The system caps
  // what it grants.
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBuffer);
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBuffer);
  host_->intercept = &RelayServer::Intercept;
  int senders = settings.senders;
  if (senders < 0) {
    cpu_set_t cores;
    senders = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  }
  senders_ = std::make_unique<DatagramSenders>(static_cast<size_t>(std::clamp(senders, 0, 64)));
  senders_->Attach(host_->socket);
  if (senders_->Threads() > 0) Log::Info("[relay] {} threads send the relay's datagrams", senders_->Threads());
}

size_t RelayServer::SenderThreads() const { return senders_->Threads(); }

RelayServer::~RelayServer() {
  for (auto& [raw, peer] : peers_) enet_peer_disconnect_now(raw, 0);
  enet_host_flush(host_);
  senders_->Detach();
  enet_host_destroy(host_);
}

uint16_t RelayServer::Port() const { return host_->address.port; }

int RelayServer::ConnectionCount() const {
  int count = 0;
  for (size_t i = 0; i < host_->peerCount; ++i) count += host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED;
  return count;
}

int RelayServer::PlayerCount() const {
  // Connections still greeting, or refused and on their way out, are nobody yet.
  return static_cast<int>(
      std::count_if(peers_.begin(), peers_.end(), [](const auto& peer) { return peer.second->greeted; }));
}

uint32_t RelayServer::RelayTime() const {
  // Starts near zero, so that clients can keep it in 32-bit floats for a long time.
  return static_cast<uint32_t>((net::SteadySeconds() - started_) * 1000);
}

void RelayServer::Wait(double seconds) {
  const Serving scope(this);
  ENetEvent event;
  if (enet_host_service(host_, &event, static_cast<enet_uint32>(seconds * 1000)) > 0) Dispatch(event);
  senders_->Flush();
}

void RelayServer::Poll() {
  const Serving scope(this);
  ENetEvent event;
  for (int i = 0; i < 100000 && enet_host_service(host_, &event, 0) > 0; ++i) Dispatch(event);
  ExpireHalfOpen();
  ExpireUngreeted();
  Expire();
  SendChangedRoomLists();
  if (const double now = net::SteadySeconds(); now - playersCountedAt_ >= 1) {
    playersCountedAt_ = now;
    playersCounted_ = PlayerCount();
  }
  enet_host_flush(host_);
  senders_->Flush();
}

void RelayServer::Expire() {
  const double now = net::SteadySeconds();
  std::vector<std::pair<std::string, std::string>> closed;
  for (auto& [key, room] : rooms_) {
    std::vector<int> expired;
    for (const Room::Inactive& slot : room->inactive) {
      if (slot.until <= now) expired.push_back(slot.actor);
    }
    std::erase_if(room->inactive, [now](const Room::Inactive& slot) { return slot.until <= now; });
    for (int actor : expired) Gone(*room, actor);
    std::erase_if(room->expected, [now](const Room::Expected& user) { return user.until <= now; });
    if (room->actors.empty() && room->inactive.empty()) {
      if (room->emptySince < 0) room->emptySince = now;
      if (now - room->emptySince >= room->emptyRoomTtl / 1000.0) closed.push_back(key);
    }
  }
  for (const auto& key : closed) CloseRoom(key);
}

void RelayServer::CloseRoom(const std::pair<std::string, std::string>& key) {
  const auto found = rooms_.find(key);
  if (found == rooms_.end()) return;
  Room& room = *found->second;
  DropBuffered(room, [](const Buffered&) { return true; });
  if (const auto made = roomsBy_.find(room.maker); made != roomsBy_.end() && --made->second == 0) roomsBy_.erase(made);
  const std::string world = key.first;
  rooms_.erase(found);
  SendRoomList(world);
}

bool RelayServer::MakeSpaceForRoom(const std::string& maker) {
  // The oldest room that nobody is in, of one maker or of anybody.
  const auto oldestEmpty = [&](const std::string* of) {
    const std::pair<std::string, std::string>* oldest = nullptr;
    double created = 0;
    for (const auto& [key, room] : rooms_) {
      if (!room->actors.empty() || (of && room->maker != *of)) continue;
      if (!oldest || room->createdAt < created) oldest = &key, created = room->createdAt;
    }
    return oldest ? std::optional(*oldest) : std::nullopt;
  };
  const auto made = roomsBy_.find(maker);
  if (made != roomsBy_.end() && made->second >= settings_.maxRoomsPerPlayer) {
    const auto oldest = oldestEmpty(&maker);
    if (!oldest) return false;
    CloseRoom(*oldest);
  }
  if (rooms_.size() >= settings_.maxRooms) {
    const auto oldest = oldestEmpty(nullptr);
    if (!oldest) return false;
    CloseRoom(*oldest);
  }
  return true;
}

void RelayServer::ExpireUngreeted() {
  const double now = net::SteadySeconds();
  if (now - ungreetedChecked_ < 0.25) return;
  ungreetedChecked_ = now;
  for (auto it = peers_.begin(); it != peers_.end();) {
    const Peer& peer = *it->second;
    if (peer.greeted || peer.replaced || now - peer.since <= settings_.greetingSeconds) {
      ++it;
      continue;
    }
    // Also the refused, who were asked to go and have not.
    enet_peer_reset(it->first);
    it = peers_.erase(it);
  }
}

int RelayServer::ScreenConnect() {
  // A datagram addressed to no peer yet can only be a connection request, and its first command says so.
  if (host_->receivedDataLength < 2) return 0;
  const unsigned header = (host_->receivedData[0] << 8) | host_->receivedData[1];
  if ((header & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;
  if (header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 1;  // the relay compresses nothing
  const size_t at = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;
  if (host_->receivedDataLength < at + sizeof(ENetProtocolConnect)) return 0;
  ENetProtocolConnect request;
  std::memcpy(&request, host_->receivedData + at, sizeof request);
  if ((request.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return 0;
  const ENetAddress& from = host_->receivedAddress;
  size_t unfinished = 0, free = 0;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    const ENetPeer& peer = host_->peers[i];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
      ++free;
      continue;
    }
    if (peer.address.host != from.host) continue;
    // A request sent again for a handshake under way, which the transport ignores.
    if (peer.address.port == from.port && peer.connectID == request.connectID) return 0;
    if (IsHalfOpen(peer)) ++unfinished;
  }
  // An address has its share of handshakes, so that one flood cannot take every slot.
  if (unfinished >= kMaxHalfOpenPerAddress) return 1;
  if (free > 0) return 0;
  // No slot is free: the request takes one from an address that holds more than its own, the oldest of those that
  // hold the most. A forger holds most of the slots; a player asking for his one gets it, and in a flood from as
  // many addresses as slots, the handshake on its way longest gives way.
  const double now = net::SteadySeconds();
  if (victims_.empty() || now - victimsMade_ > kVictimsLast) ListVictims(now);
  while (!victims_.empty()) {
    const Victim victim = victims_.back();
    victims_.pop_back();
    if (victim.peer->state == ENET_PEER_STATE_DISCONNECTED || victim.peer->connectID != victim.connectId) continue;
    if (victim.share <= unfinished) break;
    if (const auto found = peers_.find(victim.peer); found != peers_.end()) peers_.erase(found);
    halfOpen_.erase(victim.peer);
    enet_peer_reset(victim.peer);
    return 0;
  }
  victims_.clear();
  return 1;
}

void RelayServer::ListVictims(double now) {
  victimsMade_ = now;
  victims_.clear();
  // Handshakes, and connections that never showed their ticket although they could have.
  std::unordered_map<enet_uint32, size_t> shares;
  std::vector<std::pair<ENetPeer*, double>> candidates;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    double since = now;
    if (IsHalfOpen(*peer)) {
      if (const auto known = halfOpen_.find(peer); known != halfOpen_.end()) since = known->second.since;
    } else if (const auto known = peers_.find(peer);
               known != peers_.end() && !known->second->greeted && now - known->second->since > kSlowGreeting) {
      since = known->second->since;
    } else {
      continue;
    }
    ++shares[peer->address.host];
    candidates.emplace_back(peer, since);
  }
  for (const auto& [peer, since] : candidates) victims_.push_back({peer, peer->connectID, shares[peer->address.host]});
  // The last is taken first: the largest share, and within it the oldest.
  std::vector<double> ages(victims_.size());
  std::vector<size_t> order(victims_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i, ages[i] = candidates[i].second;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (victims_[a].share != victims_[b].share) return victims_[a].share < victims_[b].share;
    return ages[a] > ages[b];
  });
  std::vector<Victim> sorted;
  sorted.reserve(order.size());
  for (const size_t i : order) sorted.push_back(victims_[i]);
  victims_ = std::move(sorted);
}

void RelayServer::ExpireHalfOpen() {
  // A handshake may take seconds: a look a few times a second frees them in time, and a poll of a busy relay need not
  // walk every slot.
  const double now = net::SteadySeconds();
  if (now - halfOpenChecked_ < 0.25) return;
  halfOpenChecked_ = now;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    if (!IsHalfOpen(*peer)) {
      halfOpen_.erase(peer);
      continue;
    }
    const auto [found, fresh] = halfOpen_.try_emplace(peer, HalfOpen{peer->connectID, now});
    if (!fresh && found->second.connectId != peer->connectID) found->second = {peer->connectID, now};
    if (now - found->second.since > kHalfOpenTimeout) {
      enet_peer_reset(peer);
      halfOpen_.erase(found);
    }
  }
}

bool RelayServer::Buffer(Room& room, Buffered entry) {
  const size_t bytes = entry.packet.size();
  size_t& mine = bufferedBy_[entry.owner];
  const bool fits =
      room.buffer.size() < settings_.maxBufferedEvents && room.bufferedBytes + bytes <= settings_.maxBufferedBytes &&
      mine + bytes <= settings_.maxBufferedBytesPerPlayer && bufferedBytes_ + bytes <= settings_.maxBufferedBytesTotal;
  if (!fits) {
    if (mine == 0) bufferedBy_.erase(entry.owner);
    return false;
  }
  mine += bytes;
  room.bufferedBytes += bytes;
  bufferedBytes_ += bytes;
  room.buffer.push_back(std::move(entry));
  return true;
}

void RelayServer::DropBuffered(Room& room, const std::function<bool(const Buffered&)>& drop) {
  std::erase_if(room.buffer, [&](const Buffered& entry) {
    if (!drop(entry)) return false;
    const size_t bytes = entry.packet.size();
    room.bufferedBytes -= bytes;
    bufferedBytes_ -= bytes;
    if (const auto owner = bufferedBy_.find(entry.owner); owner != bufferedBy_.end()) {
      owner->second -= std::min(owner->second, bytes);
      if (owner->second == 0) bufferedBy_.erase(owner);
    }
    return true;
  });
}

void RelayServer::Gone(Room& room, int actor) {
  if (room.cleanup) DropBuffered(room, [&](const Buffered& entry) { return entry.sender == actor; });
  ValueWriter gone;
  gone.Byte(static_cast<uint8_t>(Op::ActorLeft));
  gone.Int(actor);
  gone.Int(room.master);
  const std::string packet = gone.Take();
  for (auto& [number, other] : room.actors) Send(*other, packet);
}

void RelayServer::Dispatch(ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      auto peer = std::make_unique<Peer>();
      peer->peer = event.peer;
      peer->since = net::SteadySeconds();
      peer->rates.resize(RelayOperations().size());
      halfOpen_.erase(event.peer);
      // A car's stream is a few hundred bytes ten times a second, sent unreliable so that a late one is not waited
      // for, never so that it may be left out. The transport's packet throttle, made for a link short of bandwidth,
      // drops a share of the unreliable channel whenever a round trip rises, and a round trip rises whenever a thread
      // at either end is late: on a busy machine it threw away up to one stream update in five on loopback. The relay
      // keeps it at full; the setting reaches the client's side of the connection too.
      enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                   ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
      if (settings_.peerTimeout > 0) {
        const auto limit = static_cast<enet_uint32>(settings_.peerTimeout * 1000);
        enet_peer_timeout(event.peer, 0, limit, limit);
      }
      peers_[event.peer] = std::move(peer);
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto found = peers_.find(event.peer);
      if (found != peers_.end()) {
        found->second->heard = net::SteadySeconds();
        Received(*found->second,
                 std::string_view(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength),
                 event.channelID);
      }
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const auto found = peers_.find(event.peer);
      if (found != peers_.end()) {
        // A closed connection of a player in a room is news to the others, and the silence before it tells a game
        // that said goodbye from one whose link or process went quiet.
        if (const Peer& gone = *found->second; gone.room) {
          Log::Info("[relay] {}'s connection closed, {:.1f} s after it was last heard from", gone.userId,
                    net::SteadySeconds() - std::max(gone.heard, gone.since));
        }
        Leave(*found->second, false);
        if (const auto user = byUser_.find(found->second->userId);
            user != byUser_.end() && user->second == found->second.get()) {
          byUser_.erase(user);
        }
        peers_.erase(found);
      }
      break;
    }
    default:
      break;
  }
}

void RelayServer::Send(Peer& peer, const std::string& packet, uint8_t channel) {
  ENetPacket* out = Packet(packet, channel);
  Send(peer, out, channel);
  Release(out);
}

ENetPacket* RelayServer::Packet(const std::string& packet, uint8_t channel) {
  return enet_packet_create(packet.data(), packet.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
}

void RelayServer::Send(Peer& peer, ENetPacket* packet, uint8_t channel) {
  ++load_.messagesOut;
  load_.bytesOut += packet->dataLength;
  enet_peer_send(peer.peer, channel, packet);
}

void RelayServer::Release(ENetPacket* packet) {
  // The transport frees a packet once its last receiver's copy is out; one that nobody took is freed here.
  if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RelayServer::Fail(Peer& peer, uint8_t op, int32_t code, const std::string& message) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Failed));
  out.Byte(op);
  out.Int(code);
  out.Text(message);
  Send(peer, out.Take());
}

void RelayServer::Received(Peer& peer, std::string_view packet, uint8_t channel) {
  ++load_.messagesIn;
  load_.bytesIn += packet.size();
  if (packet.size() > settings_.maxPacket) {
    Log::Warning("[relay] dropped a packet of {} bytes", packet.size());
    ++peer.faults;
  } else {
    try {
      Handle(peer, packet, channel);
      return;
    } catch (const std::exception& error) {
      Log::Warning("[relay] dropped a malformed packet: {}", error.what());
      ++peer.faults;
    }
  }
  if (peer.faults >= 10) {
    Log::Warning("[relay] disconnected a peer that kept sending malformed packets");
    enet_peer_disconnect_later(peer.peer, 0);
  }
}

void RelayServer::Greet(Peer& peer, ValueReader& in) {
  const std::string version = in.Text(), region = in.Text();
  const std::string ticket = in.Text();
  const ValueTable properties = ReadTable(in);
  std::string reason;
  const double now = settings_.now
                         ? settings_.now()
                         : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::optional<AdmissionTicket> admitted = AdmissionTicket::Verify(ticket, settings_.ticketKey, now, &reason);
  if (admitted && admitted->relay != settings_.name) {
    reason = "the ticket is for another relay";
    admitted.reset();
  }
  if (admitted && usedTickets_.contains(admitted->nonce)) {
    reason = "the ticket was used before";
    admitted.reset();
  }
  if (!admitted) {
    Log::Warning("[relay] refused a client: {}", reason);
    Fail(peer, static_cast<uint8_t>(Op::Hello), static_cast<int32_t>(Refusal::NotAdmitted), "Not admitted");
    enet_peer_disconnect_later(peer.peer, 0);
    return;
  }
  // One connection a player: the newest wins, as when a game restarts before the relay noticed the old one go.
  if (const auto earlier = byUser_.find(admitted->username);
      earlier != byUser_.end() && earlier->second != &peer && earlier->second->greeted) {
    Peer& other = *earlier->second;
    Log::Info("[relay] {} connected again; the earlier connection is closed", admitted->username);
    Leave(other, false);
    other.greeted = false;
    other.replaced = true;
    enet_peer_disconnect_later(other.peer, 0);
  }
  // A used ticket is remembered until it would have expired anyway; the memory is one entry a ticket that the
  // backend signed.
  if (now - usedTicketsSwept_ > 10) {
    usedTicketsSwept_ = now;
    std::erase_if(usedTickets_, [now](const auto& used) { return static_cast<double>(used.second) <= now; });
  }
  usedTickets_.emplace(admitted->nonce, admitted->expires);
  byUser_[admitted->username] = &peer;
  peer.world = version + "\n" + region;
  peer.userId = peer.nickname = admitted->username;
  peer.idNumber = admitted->idNumber;
  peer.properties = WithIdNumber(properties, peer.idNumber);
  peer.greeted = true;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Welcome));
  out.Int(RelayTime());
  out.Int(PlayerCount());
  Send(peer, out.Take());
}

void RelayServer::TellMaster(Room& room, int before) {
  if (room.master == before || room.master == 0) return;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::MasterChanged));
  out.Int(room.master);
  const std::string packet = out.Take();
  for (auto& [number, other] : room.actors) Send(*other, packet);
}

RelayServer::Room* RelayServer::FindRoom(const std::string& world, const std::string& name) {
  const auto found = rooms_.find({world, name});
  return found == rooms_.end() ? nullptr : found->second.get();
}

bool RelayServer::Allowed(Peer& peer, uint8_t code, size_t bytes) {
  const RelayOperation* rule = FindRelayOperation(code);
  if (!rule) throw std::runtime_error("unknown operation");
  if (bytes > rule->maxBytes) throw std::runtime_error(fmt::format("{} of {} bytes", rule->name, bytes));
  if (rule->sender == RelaySender::Anyone) {
    if (peer.greeted) throw std::runtime_error("a second greeting");
  } else if (!peer.greeted) {
    throw std::runtime_error("no greeting");
  }
  if (rule->sender >= RelaySender::InRoom && !peer.room) {
    Fail(peer, code, static_cast<int32_t>(Refusal::NotInRoom), "Not in a room");
    return false;
  }
  if (rule->sender == RelaySender::Master && peer.actor != peer.room->master) {
    Fail(peer, code, static_cast<int32_t>(Refusal::NotMaster), "Only the master");
    return false;
  }
  Peer::Bucket& bucket = peer.rates.at(static_cast<size_t>(rule - RelayOperations().data()));
  const double now = net::SteadySeconds();
  bucket.tokens =
      bucket.tokens < 0 ? rule->burst : std::min(rule->burst, bucket.tokens + (now - bucket.at) * rule->perSecond);
  bucket.at = now;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return true;
  }
  if (!peer.toldTooFast) {
    peer.toldTooFast = true;
    Log::Warning("[relay] {} sends {} faster than {} a second; the excess is refused", peer.userId, rule->name,
                 rule->perSecond);
  }
  if (rule->answered) Fail(peer, code, static_cast<int32_t>(Refusal::TooMany), "Too many requests");
  return false;
}

void RelayServer::Handle(Peer& peer, std::string_view packet, uint8_t channel) {
  if (peer.replaced) return;
  ValueReader in(packet);
  const uint8_t code = in.Byte();
  if (!Allowed(peer, code, packet.size())) return;
  const auto op = static_cast<Op>(code);
  const RelayOperation& rule = *FindRelayOperation(code);
  switch (op) {
    case Op::Hello:
      Greet(peer, in);
      return;
    case Op::JoinLobby: {
      peer.lobby = in.Text().substr(0, 128);
      peer.inLobby = true;
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::LobbyJoined));
      out.Text(peer.lobby);
      out.Int(PlayerCount());
      Send(peer, out.Take());
      Send(peer, RoomListFor(peer.world, peer.lobby));
      return;
    }
    case Op::LeaveLobby:
      peer.inLobby = false;
      return;
    case Op::Clock: {
      const int64_t asked = in.Int();
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::ClockAnswer));
      out.Int(asked);
      out.Int(RelayTime());
      // Unreliable, as the question came: a resent answer would carry a stale time.
      Send(peer, out.Take(), 1);
      return;
    }
    case Op::CreateRoom:
      Create(peer, in);
      return;
    case Op::JoinRoom: {
      const std::string name = in.Text();
      const std::string password = in.Text();
      peer.properties = WithIdNumber(ReadTable(in), peer.idNumber);
      const Value expected = in.AtEnd() ? Value() : in.Read();
      if (peer.room)
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "In a room");
      Room* room = FindRoom(peer.world, name);
      if (!room) return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::NoSuchRoom), "No such room");
      if (!room->open) return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::RoomClosed), "Closed");
      if (!HasPlaceFor(*room, peer.userId)) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::RoomFull), "Full");
      }
      if (room->password != password) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::WrongPassword), "Wrong password");
      }
      Expect(*room, expected);
      Enter(peer, *room, false);
      return;
    }
    case Op::JoinRandom: {
      const ValueTable expected = ReadTable(in);
      const int64_t maxPlayers = in.Int();
      peer.properties = WithIdNumber(ReadTable(in), peer.idNumber);
      const std::string lobby = in.AtEnd() ? std::string() : in.Text();
      const std::string filter = in.AtEnd() ? std::string() : in.Text();
      if (peer.room)
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "In a room");
      for (auto& [key, room] : rooms_) {
        if (key.first != peer.world || !room->open || !room->visible || !room->password.empty()) continue;
        if (room->lobby != lobby || (!filter.empty() && !MatchesFilter(*room, filter))) continue;
        if (!HasPlaceFor(*room, peer.userId)) continue;
        if (maxPlayers > 0 && room->maxPlayers != maxPlayers) continue;
        bool matches = true;
        for (const auto& [name, value] : expected) {
          // The password is kept apart from the published properties; only rooms without one get this far.
          if (name == "Password") {
            if (!(value == Value(room->password))) matches = false;
            continue;
          }
          const auto found = std::find_if(room->properties.begin(), room->properties.end(),
                                          [&](const auto& member) { return member.first == name; });
          if (found == room->properties.end() || !(found->second == value)) matches = false;
        }
        if (!matches) continue;
        Enter(peer, *room, false);
        return;
      }
      return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::NoMatch), "No match found");
    }
    case Op::LeaveRoom:
      Leave(peer, true);
      return;
    case Op::SetInterestGroups: {
      const Value leave = in.Read(), join = in.Read();
      if (!leave.Is<ValueArray>() || !join.Is<ValueArray>()) throw std::runtime_error("groups must be lists");
      for (const Value& group : leave.As<ValueArray>()) {
        const int number = group.Number() ? static_cast<int>(*group.Number()) : -1;
        if (number == 0) peer.groups.clear();
        std::erase(peer.groups, static_cast<uint8_t>(number));
      }
      for (const Value& group : join.As<ValueArray>()) {
        const int number = group.Number() ? static_cast<int>(*group.Number()) : -1;
        if (number < 1 || number > 255) continue;
        if (std::find(peer.groups.begin(), peer.groups.end(), number) == peer.groups.end()) {
          peer.groups.push_back(static_cast<uint8_t>(number));
        }
      }
      return;
    }
    case Op::FindFriends: {
      const Value ids = in.Read();
      if (!ids.Is<ValueArray>() || ids.As<ValueArray>().size() > rule.maxItems) {
        throw std::runtime_error("bad friend list");
      }
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::FriendList));
      out.Int(static_cast<int64_t>(ids.As<ValueArray>().size()));
      for (const Value& id : ids.As<ValueArray>()) {
        const std::string wanted = id.Is<std::string>() ? id.As<std::string>() : "";
        const auto user = byUser_.find(wanted);
        const Peer* found = user != byUser_.end() && user->second->greeted && user->second->world == peer.world
                                ? user->second
                                : nullptr;
        out.Text(wanted);
        out.Byte(found ? 1 : 0);
        out.Text(found && found->room && found->room->visible ? found->room->name : "");
      }
      Send(peer, out.Take());
      return;
    }
    default:
      break;
  }

  // The rest acts inside the peer's room, which the table made sure of.
  Room* room = peer.room;
  if (!room) throw std::logic_error("an operation of a room without one");
  switch (op) {
    case Op::SetRoomProperties: {
      ValueTable changes = ReadTable(in);
      std::string password = room->password;
      const bool touchesPassword =
          std::any_of(changes.begin(), changes.end(), [](const auto& member) { return member.first == "Password"; });
      if (touchesPassword && peer.actor != room->master) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::NotMaster), "Only the master");
      }
      TakePassword(changes, password);
      ValueTable merged = room->properties;
      Merge(merged, changes);
      if (WireSize(merged) > settings_.maxPropertyBytes) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "Too large");
      }
      room->password = password;
      room->properties = std::move(merged);
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::RoomProperties));
      out.Write(Value(changes));
      out.Int(peer.actor);
      const std::string packetOut = out.Take();
      for (auto& [actor, other] : room->actors) Send(*other, packetOut);
      SendRoomList(room->world);
      return;
    }
    case Op::SetPlayerProperties: {
      const int64_t actor = in.Int();
      const ValueTable changes = WithoutIdNumber(ReadTable(in));
      const auto target = room->actors.find(static_cast<int>(actor));
      if (target == room->actors.end()) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "No such actor");
      }
      if (actor != peer.actor && peer.actor != room->master) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::NotMaster), "Not yours");
      }
      ValueTable merged = target->second->properties;
      Merge(merged, changes);
      if (WireSize(merged) > settings_.maxPropertyBytes) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "Too large");
      }
      target->second->properties = std::move(merged);
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::PlayerProperties));
      out.Int(actor);
      out.Write(Value(changes));
      out.Int(peer.actor);
      const std::string packetOut = out.Take();
      for (auto& [number, other] : room->actors) Send(*other, packetOut);
      return;
    }
    case Op::SetRoomFlags: {
      room->open = in.Byte() != 0;
      room->visible = in.Byte() != 0;
      // A negative count keeps the room's size, as a negative time to live keeps that.
      if (const int64_t maxPlayers = in.Int(); maxPlayers >= 0) {
        room->maxPlayers = static_cast<int>(std::min<int64_t>(maxPlayers, 1000));
      }
      if (!in.AtEnd()) {
        // A negative value keeps the room's time to live as it is.
        const int64_t playerTtl = in.Int(), emptyRoomTtl = in.Int();
        if (playerTtl >= 0) room->playerTtl = static_cast<int>(std::min<int64_t>(playerTtl, kMaxTtl));
        if (emptyRoomTtl >= 0) room->emptyRoomTtl = static_cast<int>(std::min<int64_t>(emptyRoomTtl, kMaxTtl));
      }
      SendRoomList(room->world);
      return;
    }
    case Op::RaiseEvent: {
      const uint8_t code = in.Byte();
      const auto target = static_cast<Target>(in.Byte());
      std::vector<int> chosen;
      const int64_t count = in.Int();
      if (count < 0 || count > static_cast<int64_t>(rule.maxItems)) throw std::runtime_error("bad actor count");
      for (int64_t i = 0; i < count; ++i) chosen.push_back(static_cast<int>(in.Int()));
      const auto buffering = static_cast<Buffering>(in.Byte());
      const int64_t key = in.Int();
      const uint8_t group = in.Byte();
      const std::string_view content = in.Rest();
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::Event));
      out.Byte(code);
      out.Int(peer.actor);  // the true sender, whatever the packet says
      out.Raw(content);
      const std::string packetOut = out.Take();
      // An event that late joiners would miss is sent to nobody, so that every player sees the same room.
      if (buffering == Buffering::Add && !Buffer(*room, {peer.actor, key, packetOut, peer.userId})) {
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BufferFull), "Buffer full");
      }
      const uint8_t outChannel = channel == 0 ? 0 : 1;
      ENetPacket* shared = Packet(packetOut, outChannel);
      for (auto& [actor, other] : room->actors) {
        bool receives = false;
        switch (target) {
          case Target::Others:
            receives = actor != peer.actor;
            break;
          case Target::All:
            receives = true;
            break;
          case Target::Master:
            receives = actor == room->master;
            break;
          case Target::Actors:
            receives = std::find(chosen.begin(), chosen.end(), actor) != chosen.end();
            break;
        }
        if (receives && group != 0) {
          receives = std::find(other->groups.begin(), other->groups.end(), group) != other->groups.end();
        }
        if (receives) Send(*other, shared, outChannel);
      }
      Release(shared);
      return;
    }
    case Op::RemoveBuffered: {
      const int64_t key = in.Int();
      DropBuffered(*room, [&](const Buffered& entry) {
        return entry.key == key && (entry.sender == peer.actor || peer.actor == room->master);
      });
      return;
    }
    case Op::ClearBuffer:
      DropBuffered(*room, [](const Buffered&) { return true; });
      return;
    case Op::Kick: {
      const int64_t actor = in.Int();
      const auto target = room->actors.find(static_cast<int>(actor));
      if (target == room->actors.end() || target->second == &peer) return;
      Peer& kicked = *target->second;
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::Kicked));
      Send(kicked, out.Take());
      Leave(kicked, true);
      return;
    }
    default:
      throw std::runtime_error("unknown operation");
  }
}

void RelayServer::Create(Peer& peer, ValueReader& in) {
  auto room = std::make_unique<Room>();
  room->name = in.Text().substr(0, 128);
  room->maxPlayers = static_cast<int>(std::clamp<int64_t>(in.Int(), 0, 1000));
  room->open = in.Byte() != 0;
  room->visible = in.Byte() != 0;
  room->properties = ReadTable(in);
  const Value listed = in.Read();
  if (listed.Is<ValueArray>()) {
    for (const Value& key : listed.As<ValueArray>()) {
      if (key.Is<std::string>() && key.As<std::string>() != "Password") room->listed.push_back(key.As<std::string>());
    }
  }
  room->cleanup = in.Byte() != 0;
  // The password given with the creation holds; one among the properties counts only when none was given.
  const std::string given = in.Text();
  TakePassword(room->properties, room->password);
  if (!given.empty()) room->password = given;
  peer.properties = WithIdNumber(ReadTable(in), peer.idNumber);
  room->lobby = in.AtEnd() ? std::string() : in.Text().substr(0, 128);
  if (!in.AtEnd()) {
    room->playerTtl = static_cast<int>(std::clamp<int64_t>(in.Int(), 0, kMaxTtl));
    room->emptyRoomTtl = static_cast<int>(std::clamp<int64_t>(in.Int(), 0, kMaxTtl));
  }
  if (!in.AtEnd()) Expect(*room, in.Read());
  room->world = peer.world;
  room->maker = peer.userId;
  if (peer.room)
    return Fail(peer, static_cast<uint8_t>(Op::CreateRoom), static_cast<int32_t>(Refusal::BadRequest), "In a room");
  if (room->name.empty()) room->name = net::RandomToken(9);
  if (FindRoom(peer.world, room->name)) {
    return Fail(peer, static_cast<uint8_t>(Op::CreateRoom), static_cast<int32_t>(Refusal::RoomExists),
                "A room of that name exists");
  }
  if (!MakeSpaceForRoom(peer.userId)) {
    return Fail(peer, static_cast<uint8_t>(Op::CreateRoom), static_cast<int32_t>(Refusal::TooMany), "Too many rooms");
  }
  Room& created = *room;
  created.createdAt = net::SteadySeconds();
  ++roomsBy_[peer.userId];
  rooms_[{peer.world, room->name}] = std::move(room);
  Enter(peer, created, true);
}

bool RelayServer::HasPlaceFor(const Room& room, const std::string& userId) {
  if (room.maxPlayers <= 0) return true;
  const auto present = [&](const std::string& user) {
    return std::any_of(room.actors.begin(), room.actors.end(),
                       [&](const auto& actor) { return actor.second->userId == user; });
  };
  // The places held for the other expected users who are not in yet; an expected joiner takes his own.
  const double now = net::SteadySeconds();
  const auto held = std::count_if(room.expected.begin(), room.expected.end(), [&](const Room::Expected& user) {
    return user.until > now && user.userId != userId && !present(user.userId);
  });
  return static_cast<int>(room.actors.size() + held) < room.maxPlayers;
}

void RelayServer::Expect(Room& room, const Value& userIds) {
  if (!userIds.Is<ValueArray>()) return;
  for (const Value& user : userIds.As<ValueArray>()) {
    if (!user.Is<std::string>() || user.As<std::string>().empty() || user.As<std::string>().size() > 128) continue;
    const double until = net::SteadySeconds() + settings_.expectedSeconds;
    const auto known = std::find_if(room.expected.begin(), room.expected.end(),
                                    [&](const Room::Expected& kept) { return kept.userId == user.As<std::string>(); });
    if (known != room.expected.end()) {
      known->until = until;
      continue;
    }
    if (room.expected.size() >= 64) return;
    room.expected.push_back({user.As<std::string>(), until});
  }
}

void RelayServer::Enter(Peer& peer, Room& room, bool created) {
  peer.room = &room;
  peer.inLobby = false;
  room.emptySince = -1;
  // A player back within their time to live takes their old slot and what they had set.
  const auto slot = std::find_if(room.inactive.begin(), room.inactive.end(),
                                 [&](const Room::Inactive& kept) { return kept.userId == peer.userId; });
  if (slot != room.inactive.end()) {
    peer.actor = slot->actor;
    for (const auto& entry : slot->properties) {
      const bool set = std::any_of(peer.properties.begin(), peer.properties.end(),
                                   [&](const auto& own) { return own.first == entry.first; });
      if (!set) peer.properties.push_back(entry);
    }
    room.inactive.erase(slot);
  } else {
    peer.actor = room.nextActor++;
  }
  room.actors[peer.actor] = &peer;
  if (room.master == 0) room.master = peer.actor;

  const auto writeActor = [](ValueWriter& out, const Peer& actor) {
    out.Int(actor.actor);
    out.Text(actor.userId);
    out.Text(actor.nickname);
    out.Write(Value(actor.properties));
  };
  ValueWriter joined;
  joined.Byte(static_cast<uint8_t>(Op::Joined));
  joined.Byte(created ? 1 : 0);
  joined.Text(room.name);
  joined.Int(peer.actor);
  joined.Int(room.master);
  joined.Byte(room.open ? 1 : 0);
  joined.Byte(room.visible ? 1 : 0);
  joined.Int(room.maxPlayers);
  joined.Write(Value(room.properties));
  // The players whose slots wait for them are listed too, as the others still list them.
  std::map<int, const Room::Inactive*> waiting;
  for (const Room::Inactive& slot : room.inactive) waiting[slot.actor] = &slot;
  joined.Int(static_cast<int64_t>(room.actors.size() + waiting.size()));
  auto inactive = waiting.begin();
  for (auto active = room.actors.begin(); active != room.actors.end() || inactive != waiting.end();) {
    if (inactive == waiting.end() || (active != room.actors.end() && active->first < inactive->first)) {
      writeActor(joined, *(active++)->second);
    } else {
      const Room::Inactive& slot = *(inactive++)->second;
      joined.Int(slot.actor);
      joined.Text(slot.userId);
      joined.Text(slot.nickname);
      joined.Write(Value(slot.properties));
    }
  }
  Send(peer, joined.Take());
  // Objects and calls that the room keeps, in the order they were sent.
  for (const Buffered& entry : room.buffer) Send(peer, entry.packet);

  ValueWriter arrived;
  arrived.Byte(static_cast<uint8_t>(Op::ActorJoined));
  writeActor(arrived, peer);
  const std::string packet = arrived.Take();
  for (auto& [number, other] : room.actors) {
    if (other != &peer) Send(*other, packet);
  }
  if (pairWatcher_ && room.maxPlayers == 2 && room.actors.size() == 2) {
    pairWatcher_(PairEvent{true, room.world, room.lobby, room.actors.begin()->second->idNumber,
                           room.actors.rbegin()->second->idNumber});
  }
  if (roomWatcher_) {
    RoomEvent entered{room.world, room.lobby, room.name, {}};
    for (const auto& [number, actor] : room.actors) entered.present.push_back(actor->idNumber);
    roomWatcher_(entered);
  }
  SendRoomList(room.world);
}

void RelayServer::Leave(Peer& peer, bool notify) {
  Room* room = peer.room;
  if (!room) return;
  room->actors.erase(peer.actor);
  if (pairWatcher_ && room->maxPlayers == 2 && room->actors.size() == 1) {
    pairWatcher_(PairEvent{false, room->world, room->lobby, peer.idNumber, room->actors.begin()->second->idNumber});
  }
  // Its creator leaves a room of two that nobody else entered: he waited for an opponent in vain.
  if (pairWatcher_ && room->maxPlayers == 2 && room->actors.empty() && room->nextActor == 2) {
    pairWatcher_(PairEvent{false, room->world, room->lobby, peer.idNumber, std::string(),
                           net::SteadySeconds() - room->createdAt});
  }
  peer.room = nullptr;
  const int left = peer.actor;
  peer.actor = 0;
  const int master = room->master;
  if (room->master == left) room->master = room->actors.empty() ? 0 : room->actors.begin()->first;
  if (notify) {
    ValueWriter out;
    out.Byte(static_cast<uint8_t>(Op::LeftRoom));
    Send(peer, out.Take());
  }
  if (!notify && room->playerTtl > 0) {
    // Dropped, not left: the slot waits for the player, who stays in the room's list meanwhile.
    room->inactive.push_back(
        {left, peer.userId, peer.nickname, peer.properties, net::SteadySeconds() + room->playerTtl / 1000.0});
  } else {
    Gone(*room, left);
  }
  // Also when the old master's slot waits for them, so that somebody acts as master meanwhile.
  TellMaster(*room, master);
  const std::string world = room->world;
  if (room->actors.empty() && room->inactive.empty() && room->emptyRoomTtl == 0) {
    CloseRoom({room->world, room->name});
  } else if (room->actors.empty()) {
    room->emptySince = net::SteadySeconds();
  }
  SendRoomList(world);
}

bool RelayServer::MatchesFilter(const Room& room, const std::string& filter) {
  // Conditions such as "C0 > 10 AND C0 < 20 AND C1 = 3", joined by AND, on numeric or quoted text properties.
  size_t at = 0;
  while (at < filter.size()) {
    size_t end = filter.find(" AND ", at);
    if (end == std::string::npos) end = filter.size();
    const std::string condition = filter.substr(at, end - at);
    at = end == filter.size() ? end : end + 5;
    const size_t op = condition.find_first_of("=<>!");
    if (op == std::string::npos || op == 0) return false;
    size_t opEnd = op + 1;
    if (opEnd < condition.size() && condition[opEnd] == '=') ++opEnd;
    const auto trim = [](std::string text) {
      const size_t first = text.find_first_not_of(' ');
      const size_t last = text.find_last_not_of(' ');
      return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    const std::string key = trim(condition.substr(0, op));
    const std::string comparison = condition.substr(op, opEnd - op);
    const std::string wanted = trim(condition.substr(opEnd));
    const auto found = std::find_if(room.properties.begin(), room.properties.end(),
                                    [&](const auto& member) { return member.first == key; });
    if (found == room.properties.end() || wanted.empty()) return false;
    int order = 0;
    if (wanted.front() == '\'') {
      if (wanted.size() < 2 || wanted.back() != '\'' || !found->second.Is<std::string>()) return false;
      order = found->second.As<std::string>().compare(wanted.substr(1, wanted.size() - 2));
    } else {
      const auto number = found->second.Number();
      char* parsedEnd = nullptr;
      const double expected = std::strtod(wanted.c_str(), &parsedEnd);
      if (!number || parsedEnd != wanted.c_str() + wanted.size()) return false;
      order = *number < expected ? -1 : *number > expected ? 1 : 0;
    }
    const bool holds = comparison == "="    ? order == 0
                       : comparison == "!=" ? order != 0
                       : comparison == "<"  ? order < 0
                       : comparison == ">"  ? order > 0
                       : comparison == "<=" ? order <= 0
                       : comparison == ">=" ? order >= 0
                                            : false;
    if (!holds) return false;
  }
  return true;
}

std::string RelayServer::RoomListFor(const std::string& world, const std::string& lobby) const {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::RoomList));
  std::vector<const Room*> listed;
  for (const auto& [key, room] : rooms_) {
    if (key.first == world && room->visible && room->lobby == lobby) listed.push_back(room.get());
  }
  out.Int(static_cast<int64_t>(listed.size()));
  for (const Room* room : listed) {
    out.Text(room->name);
    out.Int(static_cast<int64_t>(room->actors.size()));
    out.Int(room->maxPlayers);
    out.Byte(room->open ? 1 : 0);
    ValueTable published;
    for (const std::string& key : room->listed) {
      if (const auto found = std::find_if(room->properties.begin(), room->properties.end(),
                                          [&](const auto& member) { return member.first == key; });
          found != room->properties.end()) {
        published.push_back(*found);
      }
    }
    out.Write(Value(published));
    out.Byte(room->password.empty() ? 0 : 1);
  }
  return out.Take();
}

void RelayServer::SendRoomList(const std::string& world) {
  if (std::find(changedWorlds_.begin(), changedWorlds_.end(), world) == changedWorlds_.end()) {
    changedWorlds_.push_back(world);
  }
}

void RelayServer::SendChangedRoomLists() {
  if (changedWorlds_.empty()) return;
  std::map<std::pair<std::string, std::string>, std::string> lists;  ///< By world and lobby.
  for (auto& [raw, peer] : peers_) {
    if (!peer->inLobby ||
        std::find(changedWorlds_.begin(), changedWorlds_.end(), peer->world) == changedWorlds_.end()) {
      continue;
    }
    const std::pair<std::string, std::string> key{peer->world, peer->lobby};
    auto found = lists.find(key);
    if (found == lists.end()) found = lists.emplace(key, RoomListFor(peer->world, peer->lobby)).first;
    Send(*peer, found->second);
  }
  changedWorlds_.clear();
}

}  // namespace zt::server
