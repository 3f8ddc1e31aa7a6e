#include "server/relay/relay_server.h"

#include <enet/enet.h>

#include <sched.h>

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <chrono>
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

ValueTable ReadTable(ValueReader& in) {
  Value value = in.Read();
  if (value.IsNull()) return {};
  if (!value.Is<ValueTable>()) throw std::runtime_error("a table was expected");
  return value.As<ValueTable>();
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

namespace {

int CoresOfProcess() {
  cpu_set_t cores;
  return ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

}  // namespace

RelayServer::RelayServer(const Settings& settings)
    : settings_(settings),
      ledger_(settings.maxBufferedBytesPerPlayer, settings.maxBufferedBytesTotal),
      started_(net::SteadySeconds()) {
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
  const int senders = settings.senders < 0 ? CoresOfProcess() : settings.senders;
  senders_ = std::make_unique<DatagramSenders>(static_cast<size_t>(std::clamp(senders, 0, 64)));
  senders_->Attach(host_->socket);
  if (senders_->Threads() > 0) Log::Info("[relay] {} threads send the relay's datagrams", senders_->Threads());

  // Past a few, more workers only wait for the one serving thread that feeds them all.
  const int workers =
      settings.workers < 0 ? std::clamp(CoresOfProcess() - 1, 1, 8) : std::clamp(settings.workers, 0, 64);
  threaded_ = workers > 0;
  if (threaded_) {
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::runtime_error("the relay cannot make its workers' signal");
  }
  const RoomLimits limits{.maxBufferedEvents = settings.maxBufferedEvents,
                          .maxBufferedBytes = settings.maxBufferedBytes,
                          .maxPropertyBytes = settings.maxPropertyBytes,
                          .expectedSeconds = settings.expectedSeconds};
  const std::function<void()> wake = [fd = wakeFd_] {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
  };
  for (int i = 0; i < std::max(workers, 1); ++i) {
    workers_.push_back(
        std::make_unique<RoomWorker>(limits, ledger_, threaded_, threaded_ ? wake : std::function<void()>()));
  }
  handed_.resize(workers_.size());
  workerLoad_.resize(workers_.size());
  if (threaded_) Log::Info("[relay] {} threads hold the relay's rooms", workers);
}

size_t RelayServer::SenderThreads() const { return senders_->Threads(); }

RelayServer::~RelayServer() {
  // The workers stop first: nothing of theirs reaches the transport once it is gone.
  workers_.clear();
  if (wakeFd_ >= 0) ::close(wakeFd_);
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
  if (!threaded_) {
    ENetEvent event;
    if (enet_host_service(host_, &event, static_cast<enet_uint32>(seconds * 1000)) > 0) Dispatch(event);
    senders_->Flush();
    return;
  }
  // Until a datagram comes, or a worker has something to send.
  pollfd ready[2] = {{.fd = static_cast<int>(host_->socket), .events = POLLIN, .revents = 0},
                     {.fd = wakeFd_, .events = POLLIN, .revents = 0}};
  ::poll(ready, 2, static_cast<int>(seconds * 1000));
  uint64_t count = 0;
  [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
}

void RelayServer::Poll() {
  const Serving scope(this);
  Collect();
  ENetEvent event;
  for (int i = 0; i < 100000 && enet_host_service(host_, &event, 0) > 0; ++i) {
    Dispatch(event);
    // Workers start on a long batch while the rest of it is read.
    if (i % 256 == 255) HandOver();
  }
  HandOver();
  ExpireHalfOpen();
  ExpireUngreeted();
  if (!threaded_) {
    for (auto& worker : workers_) worker->Tick();
  }
  Collect();
  SendChangedRoomLists();
  if (const double now = net::SteadySeconds(); now - playersCountedAt_ >= 1) {
    playersCountedAt_ = now;
    playersCounted_ = PlayerCount();
  }
  enet_host_flush(host_);
  senders_->Flush();
}

void RelayServer::Hand(size_t worker, RoomWorker::Task task) {
  handed_[worker].push_back(std::move(task));
  if (threaded_) return;
  // Inline, the room answers before the next packet is read, as though the relay were one thread.
  workers_[worker]->Hand(handed_[worker]);
  Collect();
}

void RelayServer::HandOver() {
  for (size_t i = 0; i < workers_.size(); ++i) workers_[i]->Hand(handed_[i]);
}

void RelayServer::CatchUp() {
  if (!threaded_) return;
  HandOver();
  for (auto& worker : workers_) worker->Await();
  Collect();
}

void RelayServer::Collect() {
  for (auto& worker : workers_) {
    std::vector<RoomWorker::Report> taken;
    worker->Take(taken);
    std::move(taken.begin(), taken.end(), std::back_inserter(reports_));
  }
  // What a report sets off goes after what is already here.
  if (applying_) return;
  while (!reports_.empty() || !released_.empty()) {
    applying_ = true;
    while (!reports_.empty()) {
      RoomWorker::Report report = std::move(reports_.front());
      reports_.pop_front();
      Apply(report);
    }
    applying_ = false;
    // What a player sent while he left is served only once all that his room reported with his leave is in the
    // lobby's view: the room that closed as he went is gone, so that he can make one of its name again, and the
    // places he left are free.
    std::vector<PeerId> released;
    released.swap(released_);
    for (const PeerId id : released) {
      const auto found = byId_.find(id);
      if (found == byId_.end()) continue;
      Peer& peer = *found->second;
      // In order; a later leave holds the rest again.
      auto held = std::move(peer.held);
      peer.held.clear();
      for (auto& [packet, channel] : held) Serve(peer, packet, channel);
    }
  }
}

void RelayServer::Apply(RoomWorker::Report& report) {
  using Kind = RoomWorker::Report::Kind;
  const auto peerOf = [&](PeerId id) -> Peer* {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
  };
  switch (report.kind) {
    case Kind::Send: {
      ENetPacket* shared = Packet(report.packet, report.channel);
      // A receiver that left the transport meanwhile is skipped.
      for (const PeerId to : report.to) {
        if (Peer* peer = peerOf(to)) Send(*peer, shared, report.channel);
      }
      Release(shared);
      return;
    }
    case Kind::Entered:
      if (Peer* peer = peerOf(report.peer); peer && peer->room == report.roomId) peer->entered = true;
      return;
    case Kind::Left: {
      Peer* peer = peerOf(report.peer);
      if (!peer || report.roomId == 0 || peer->room != report.roomId) return;
      // Refused: back in the lobby that he asked from.
      if (!peer->entered) peer->inLobby = peer->lobbyBefore;
      peer->room = 0;
      peer->entered = false;
      if (!peer->leaving) return;
      peer->leaving = false;
      if (!peer->held.empty()) released_.push_back(peer->id);
      return;
    }
    case Kind::View: {
      const auto key = roomKeys_.find(report.roomId);
      if (key == roomKeys_.end()) return;
      Listed& listed = rooms_.at(key->second);
      workerLoad_[listed.worker] += report.view->present.size();
      workerLoad_[listed.worker] -= std::min(workerLoad_[listed.worker], listed.view->present.size());
      listed.view = std::move(report.view);
      SendRoomList(key->second.first);
      return;
    }
    case Kind::Closed: {
      // Gone from the lobby already when the lobby chose to close it.
      const auto key = roomKeys_.find(report.roomId);
      if (key == roomKeys_.end()) return;
      const RoomKey closed = key->second;
      const Listed& listed = rooms_.at(closed);
      workerLoad_[listed.worker] -= std::min(workerLoad_[listed.worker], listed.view->present.size() + 1);
      if (const auto made = roomsBy_.find(listed.view->maker); made != roomsBy_.end() && --made->second == 0) {
        roomsBy_.erase(made);
      }
      rooms_.erase(closed);
      roomKeys_.erase(key);
      SendRoomList(closed.first);
      return;
    }
    case Kind::Fault:
      if (Peer* peer = peerOf(report.peer); peer && ++peer->faults >= 10) {
        Log::Warning("[relay] disconnected a peer that kept sending malformed packets");
        enet_peer_disconnect_later(peer->peer, 0);
      }
      return;
    case Kind::Pair:
      if (pairWatcher_) pairWatcher_(report.pair);
      return;
    case Kind::Presence:
      if (roomWatcher_) roomWatcher_(report.presence);
      return;
  }
}

size_t RelayServer::LeastLoaded() const {
  return static_cast<size_t>(std::min_element(workerLoad_.begin(), workerLoad_.end()) - workerLoad_.begin());
}

void RelayServer::CloseRoom(const RoomKey& key) {
  const auto found = rooms_.find(key);
  if (found == rooms_.end()) return;
  const Listed& listed = *&found->second;
  const RoomId id = listed.view->id;
  const size_t worker = listed.worker;
  workerLoad_[worker] -= std::min(workerLoad_[worker], listed.view->present.size() + 1);
  if (const auto made = roomsBy_.find(listed.view->maker); made != roomsBy_.end() && --made->second == 0) {
    roomsBy_.erase(made);
  }
  roomKeys_.erase(id);
  rooms_.erase(found);
  SendRoomList(key.first);
  Hand(worker, {.kind = RoomWorker::Task::Kind::Close, .roomId = id});
}

bool RelayServer::MakeSpaceForRoom(const std::string& maker) {
  // The oldest room that nobody is in, of one maker or of anybody.
  const auto oldestEmpty = [&](const std::string* of) {
    const RoomKey* oldest = nullptr;
    double created = 0;
    for (const auto& [key, room] : rooms_) {
      if (!room.view->present.empty() || (of && room.view->maker != *of)) continue;
      if (!oldest || room.view->createdAt < created) oldest = &key, created = room.view->createdAt;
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

void RelayServer::Forget(ENetPeer* raw, bool silent) {
  const auto found = peers_.find(raw);
  if (found == peers_.end()) return;
  Peer& peer = *found->second;
  if (peer.room != 0) Hand(peer.worker, {.kind = RoomWorker::Task::Kind::Drop, .peer = peer.id, .silent = silent});
  if (const auto user = byUser_.find(peer.userId); user != byUser_.end() && user->second == &peer) byUser_.erase(user);
  byId_.erase(peer.id);
  peers_.erase(found);
}

void RelayServer::ExpireUngreeted() {
  const double now = net::SteadySeconds();
  if (now - ungreetedChecked_ < 0.25) return;
  ungreetedChecked_ = now;
  std::vector<ENetPeer*> late;
  for (const auto& [raw, peer] : peers_) {
    // Also the refused, who were asked to go and have not.
    if (!peer->greeted && !peer->replaced && now - peer->since > settings_.greetingSeconds) late.push_back(raw);
  }
  for (ENetPeer* raw : late) {
    Forget(raw);
    enet_peer_reset(raw);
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
    Forget(victim.peer);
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

void RelayServer::Dispatch(ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      auto peer = std::make_unique<Peer>();
      peer->peer = event.peer;
      peer->id = ++lastPeer_;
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
      // A slot that the transport gives again, before its last connection's end was seen.
      Forget(event.peer);
      byId_[peer->id] = peer.get();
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
      // A closed connection of a player in a room is news to the others, and the silence before it tells a game that
      // said goodbye from one whose link or process went quiet.
      if (const auto found = peers_.find(event.peer); found != peers_.end() && found->second->room != 0) {
        const Peer& gone = *found->second;
        Log::Info("[relay] {}'s connection closed{}, {:.1f} s after it was last heard from", gone.userId,
                  event.data == realtime::kGoodbye ? " with his goodbye" : " without a word",
                  net::SteadySeconds() - std::max(gone.heard, gone.since));
      }
      Forget(event.peer, event.data != realtime::kGoodbye);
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
  Serve(peer, packet, channel);
}

void RelayServer::Serve(Peer& peer, std::string_view packet, uint8_t channel) {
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
  ReadTable(in);  // what the client says of itself before it is in a room counts for nothing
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
    if (other.room != 0) Hand(other.worker, {.kind = RoomWorker::Task::Kind::Drop, .peer = other.id});
    other.room = 0;
    other.entered = other.leaving = false;
    other.held.clear();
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
  peer.greeted = true;
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(Op::Welcome));
  out.Int(RelayTime());
  out.Int(PlayerCount());
  Send(peer, out.Take());
}
const RelayServer::Listed* RelayServer::FindRoom(const std::string& world, const std::string& name) const {
  const auto found = rooms_.find({world, name});
  return found == rooms_.end() ? nullptr : &found->second;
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
  // Whether it is the master its room's worker knows.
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

void RelayServer::Admit(Peer& peer, RoomId room, size_t worker) {
  peer.room = room;
  peer.worker = worker;
  peer.entered = false;
  // A player on his way into a room is in no lobby, so that his own room is not listed to him.
  peer.lobbyBefore = peer.inLobby;
  peer.inLobby = false;
}

RoomWorker::Joiner RelayServer::JoinerOf(const Peer& peer, ValueTable properties) {
  return {.peer = peer.id,
          .userId = peer.userId,
          .nickname = peer.nickname,
          .idNumber = peer.idNumber,
          .properties = RoomWorker::WithIdNumber(std::move(properties), peer.idNumber),
          .groups = peer.groups};
}

void RelayServer::Handle(Peer& peer, std::string_view packet, uint8_t channel) {
  if (peer.replaced) return;
  if (peer.leaving) {
    // Bounded by its rates over the moment that leaving takes.
    if (peer.held.size() < 4096) peer.held.emplace_back(std::string(packet), channel);
    return;
  }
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
      std::string password = in.Text();
      ValueTable properties = ReadTable(in);
      Value expected = in.AtEnd() ? Value() : in.Read();
      if (peer.room)
        return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::BadRequest), "In a room");
      const Listed* room = FindRoom(peer.world, name);
      if (!room) return Fail(peer, static_cast<uint8_t>(op), static_cast<int32_t>(Refusal::NoSuchRoom), "No such room");
      // The room's worker decides whether it takes him.
      Admit(peer, room->view->id, room->worker);
      Hand(room->worker, {.kind = RoomWorker::Task::Kind::Join,
                          .roomId = room->view->id,
                          .joiner = JoinerOf(peer, std::move(properties)),
                          .password = std::move(password),
                          .expected = std::move(expected)});
      return;
    }
    case Op::JoinRandom:
      JoinRandom(peer, in);
      return;
    case Op::LeaveRoom:
      if (!peer.room) return;
      peer.leaving = true;
      Hand(peer.worker, {.kind = RoomWorker::Task::Kind::Operation,
                         .peer = peer.id,
                         .packet = std::string(packet),
                         .channel = channel});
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
      if (peer.room) {
        Hand(peer.worker, {.kind = RoomWorker::Task::Kind::Groups, .peer = peer.id, .groups = peer.groups});
      }
      return;
    }
    case Op::FindFriends: {
      const Value ids = in.Read();
      if (!ids.Is<ValueArray>() || ids.As<ValueArray>().size() > rule.maxItems) {
        throw std::runtime_error("bad friend list");
      }
      CatchUp();
      ValueWriter out;
      out.Byte(static_cast<uint8_t>(Op::FriendList));
      out.Int(static_cast<int64_t>(ids.As<ValueArray>().size()));
      for (const Value& id : ids.As<ValueArray>()) {
        const std::string wanted = id.Is<std::string>() ? id.As<std::string>() : "";
        const auto user = byUser_.find(wanted);
        const Peer* found = user != byUser_.end() && user->second->greeted && user->second->world == peer.world
                                ? user->second
                                : nullptr;
        const RoomView* room = nullptr;
        if (found && found->entered) {
          if (const auto key = roomKeys_.find(found->room); key != roomKeys_.end()) {
            room = rooms_.at(key->second).view.get();
          }
        }
        out.Text(wanted);
        out.Byte(found ? 1 : 0);
        out.Text(room && room->visible ? room->name : "");
      }
      Send(peer, out.Take());
      return;
    }
    default:
      // The rest acts inside the peer's room, which the table made sure of, and its worker does it.
      Hand(peer.worker, {.kind = RoomWorker::Task::Kind::Operation,
                         .peer = peer.id,
                         .packet = std::string(packet),
                         .channel = channel});
      return;
  }
}

void RelayServer::JoinRandom(Peer& peer, ValueReader& in) {
  const ValueTable expected = ReadTable(in);
  const int64_t maxPlayers = in.Int();
  ValueTable properties = ReadTable(in);
  const std::string lobby = in.AtEnd() ? std::string() : in.Text();
  const std::string filter = in.AtEnd() ? std::string() : in.Text();
  const auto op = static_cast<uint8_t>(Op::JoinRandom);
  if (peer.room) return Fail(peer, op, static_cast<int32_t>(Refusal::BadRequest), "In a room");
  CatchUp();
  const double now = net::SteadySeconds();
  for (const auto& [key, listed] : rooms_) {
    const RoomView& room = *listed.view;
    if (key.first != peer.world || !room.open || !room.visible || room.locked) continue;
    if (room.lobby != lobby || (!filter.empty() && !MatchesFilter(room, filter))) continue;
    if (!room.HasPlaceFor(peer.userId, now)) continue;
    if (maxPlayers > 0 && room.maxPlayers != maxPlayers) continue;
    bool matches = true;
    for (const auto& [name, value] : expected) {
      // The password is kept apart from the published properties; only rooms without one get this far.
      if (name == "Password") {
        if (!(value == Value(std::string()))) matches = false;
        continue;
      }
      const auto found = std::find_if(room.properties.begin(), room.properties.end(),
                                      [&](const auto& member) { return member.first == name; });
      if (found == room.properties.end() || !(found->second == value)) matches = false;
    }
    if (!matches) continue;
    Admit(peer, room.id, listed.worker);
    Hand(listed.worker, {.kind = RoomWorker::Task::Kind::JoinRandom,
                         .roomId = room.id,
                         .joiner = JoinerOf(peer, std::move(properties))});
    return;
  }
  return Fail(peer, op, static_cast<int32_t>(Refusal::NoMatch), "No match found");
}

void RelayServer::Create(Peer& peer, ValueReader& in) {
  auto room = std::make_unique<RoomWorker::Room>();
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
  RoomWorker::TakePassword(room->properties, room->password);
  if (!given.empty()) room->password = given;
  ValueTable properties = ReadTable(in);
  room->lobby = in.AtEnd() ? std::string() : in.Text().substr(0, 128);
  if (!in.AtEnd()) {
    room->playerTtl = static_cast<int>(std::clamp<int64_t>(in.Int(), 0, kMaxTtl));
    room->emptyRoomTtl = static_cast<int>(std::clamp<int64_t>(in.Int(), 0, kMaxTtl));
  }
  if (!in.AtEnd()) RoomWorker::Expect(*room, in.Read(), settings_.expectedSeconds);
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
  room->id = ++lastRoom_;
  room->createdAt = net::SteadySeconds();
  ++roomsBy_[peer.userId];
  // Listed at once, so that a second room of its name is refused and its joiners find it; the worker's view of it
  // follows.
  auto view = std::make_shared<RoomView>(static_cast<const RoomView&>(*room));
  view->locked = !room->password.empty();
  const size_t worker = LeastLoaded();
  workerLoad_[worker] += 1;
  const RoomKey key{room->world, room->name};
  roomKeys_[room->id] = key;
  rooms_[key] = Listed{std::move(view), worker};
  SendRoomList(peer.world);
  Admit(peer, room->id, worker);
  Hand(worker, {.kind = RoomWorker::Task::Kind::Create,
                .joiner = JoinerOf(peer, std::move(properties)),
                .room = std::move(room)});
}

bool RelayServer::MatchesFilter(const RoomView& room, const std::string& filter) {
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
  std::vector<const RoomView*> listed;
  for (const auto& [key, room] : rooms_) {
    if (key.first == world && room.view->visible && room.view->lobby == lobby) listed.push_back(room.view.get());
  }
  out.Int(static_cast<int64_t>(listed.size()));
  for (const RoomView* room : listed) {
    out.Text(room->name);
    out.Int(static_cast<int64_t>(room->present.size()));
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
    out.Byte(room->locked ? 1 : 0);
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
