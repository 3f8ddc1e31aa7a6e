/*
 * Plays many game clients against one server on loopback and measures how fast it answers. Each
 * player has a backend websocket that proves itself, uploads a profile and fetches a relay ticket,
 * and a relay client that takes this ticket into a room and streams there. One epoll loop per
 * process drives both, first ramping up, then measuring, then draining. The players may be split
 * over forked workers, which report their samples as JSON over pipes and start measuring together
 * on a byte from the parent. Around these runs a server can be started, pinned to cores, timed
 * through /proc and stopped, once for each player count.
 */
#include "tools/load_run.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sodium.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "platform/net/socket_io_packet.h"
#include "platform/realtime/realtime_client.h"
#include "platform/security/signed_token.h"
#include "tools/temporary_folder.h"

namespace zt::load {

namespace {

using realtime::RealtimeClient;
using realtime::Value;
using realtime::ValueArray;

// Seconds on the monotonic clock, so that a change of the wall clock during a run cannot bend a
// measured time or a deadline.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

constexpr uint8_t kStreamCode = 200;   ///< A car's stream, as the game's views send it.
constexpr uint8_t kProbeCode = 99;     ///< The same, sent to the whole room, sender included, to time the way back.
constexpr int64_t kMeasured = 1;       ///< The first value of a stream update sent inside the measured window.
constexpr int kPerSourceAddress = 24;  ///< Below the backend's limit of connections from one address.
// The bit lies far above the player indices, so one 64-bit epoll tag can hold both the index and
// the kind of socket.
constexpr uint64_t kRelaySocket = uint64_t{1} << 40;  ///< Marks a relay client's socket among the waited ones.
constexpr double kServiceEvery = 0.02;                ///< Seconds between services of a client that received nothing.

/// Lets this process hold a descriptor for each player's two sockets.
void RaiseDescriptorLimit() {
  // The soft limit may be raised up to the hard one without privileges. When it is there already,
  // nothing changes.
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

bool IsLoopback(const std::string& host) {
  in_addr address{};
  return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

/// One player's backend connection: a websocket spelt out over a non-blocking socket, carrying socket.io.
class BackendPlayer {
 public:
  // The stages run forward, and Closed is final: a connection that was lost is not opened again,
  // and the report counts it as dropped.
  enum class Stage { Connecting, Upgrading, Open, Closed };

  // The settings are kept by reference and must outlive the player. The index is at once the epoll
  // tag, the choice of source address and the seed of the request times.
  BackendPlayer(const LoadSettings& settings, int index, std::string orvaneId, std::string username)
      : settings_(settings), index_(index), orvaneId_(std::move(orvaneId)), username_(std::move(username)) {}
  ~BackendPlayer() {
    if (fd_ >= 0) ::close(fd_);
  }

  /// Opens the connection from an address of the loopback network of its own group of players.
  bool Open(int epoll) {
    // Non-blocking, so that one thread can drive all players: connect() returns at once, and Ready
    // learns the outcome later.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    // Without this the kernel may hold small frames back to join them, and that wait would show up
    // in the answer times.
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in source{.sin_family = AF_INET};
    source.sin_addr.s_addr = htonl((127u << 24) | (2 + index_ / kPerSourceAddress));
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(settings_.backendPort)};
    ::inet_pton(AF_INET, settings_.host.c_str(), &target.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) return false;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) return false;
    // The tag is the bare index, without the relay mark, which is how the serving loop tells the
    // two kinds of socket apart.
    epoll_event event{.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP, .data = {.u64 = static_cast<uint64_t>(index_)}};
    if (::epoll_ctl(epoll, EPOLL_CTL_ADD, fd_, &event) != 0) return false;
    epoll_ = epoll;
    return true;
  }

  Stage GetStage() const { return stage_; }
  // Needs the first upload to have been accepted as well as the latest proof. A new challenge
  // clears verified_, so the regular requests pause until the server has taken the new proof.
  bool Verified() const { return made_ && verified_; }
  const std::string& Ticket() const { return ticket_; }
  const std::string& RelayHost() const { return relayHost_; }
  uint16_t RelayPort() const { return relayPort_; }
  int FailedAnswers() const { return failedAnswers_; }
  std::map<std::string, int> failures;  ///< By event and what the answer said.
  const std::string& OrvaneId() const { return orvaneId_; }
  // The highest save number that the server confirmed. SentSave is the highest handed out, so
  // uploads still in doubt lie between the two.
  int64_t AcknowledgedSave() const { return acknowledged_; }
  int64_t SentSave() const { return saveNumber_; }

  /// The socket is ready: reads and writes what it can.
  void Ready(uint32_t events) {
    if (stage_ == Stage::Closed) return;
    // A non-blocking connect reports its end by becoming writable, whether it succeeded or not;
    // SO_ERROR tells which.
    if (stage_ == Stage::Connecting && (events & EPOLLOUT)) {
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) return Close();
      stage_ = Stage::Upgrading;
      // Only queued here; the Flush at the end of Ready sends it. The key is a constant, and Read
      // looks at the status line of the answer alone, not at the accept value derived from the
      // key.
      Queue(fmt::format(
          "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: {}:{}\r\nUpgrade: websocket\r\n"
          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
          settings_.host, settings_.backendPort));
    }
    // Hang-ups and errors go through Read too: recv then returns 0 or an error, and that closes
    // the player in one place.
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) Read();
    Flush();
  }

  /// Sends the requests that are due.
  void Tick(double now, bool measuring) {
    // Stored before the early return, because Emit stamps requests with it, also those sent from
    // Ready between two ticks.
    measuring_ = measuring;
    if (stage_ != Stage::Open || !Verified()) return;
    // A ticket that did not come is asked for again, as the game asks again when it could not connect.
    if (ticket_.empty() && ticketAgainAt_ > 0 && now >= ticketAgainAt_) {
      // Cleared before asking, so that one failure leads to one new request. A refusal or a
      // missing answer sets it again.
      ticketAgainAt_ = 0;
      AskForTicket();
    }
    if (now >= nextFetch_) {
      // Counted from now and not from the time that was due, so a stall is not followed by a burst
      // of late requests.
      nextFetch_ = now + settings_.fetchEvery;
      Ask("GET_USER", Json::Object{});
    }
    if (now >= nextUpload_) {
      nextUpload_ = now + settings_.uploadEvery;
      // Braced lists are evaluated from left to right, so the profile is built with the old
      // number: after save 1 it holds Cash 2001 and goes out as save 2.
      Ask("SET_USER", Json::Object{{"game_data", Profile()}, {"save_number", ++saveNumber_}});
    }
    // An answer that never came counts as a failure, once.
    for (auto it = pending_.begin(); it != pending_.end();) {
      // An answer that comes after these 10 seconds finds its entry gone, and Message drops it, so
      // a request cannot count both as failed and as answered.
      if (now - it->second.sent > 10) {
        ++failedAnswers_;
        ++failures[it->second.event + ": no answer"];
        // Without a new request the player would stay without a ticket and never take a seat.
        if (it->second.event == "RELAY_TICKET") ticketAgainAt_ = now + 1;
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    Flush();
  }

  std::vector<double> getUserMs, setUserMs;

 private:
  // What was asked, kept under its acknowledgement number until the answer or the timeout.
  // `measured` is fixed at sending, so an answer that arrives during the drain still counts for
  // the window.
  struct Pending {
    std::string event;
    double sent;
    bool measured;
    int64_t saveNumber;  ///< Of an upload.
  };

  // May be called again without effect. The descriptor becomes -1, which ends the loops of Flush
  // and Read if they are what called it.
  void Close() {
    if (stage_ == Stage::Closed) return;
    stage_ = Stage::Closed;
    if (fd_ >= 0) {
      ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd_, nullptr);
      ::close(fd_);
      fd_ = -1;
    }
  }

  // Just gathers bytes, so the methods that handle a message can queue several frames; Ready and
  // Tick end with the Flush that sends them.
  void Queue(std::string bytes) { out_ += bytes; }

  void Flush() {
    while (fd_ >= 0 && !out_.empty()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE would
      // end the whole process with all its players.
      const ssize_t sent = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        return Close();
      }
      // The kernel may take only a part. The rest stays at the front of the buffer, in order, for
      // the next Flush.
      out_.erase(0, static_cast<size_t>(sent));
    }
  }

  /// A masked text frame, as a client must send it.
  void SendFrame(std::string_view text) {
    std::string frame;
    // The final bit and opcode 1: one unfragmented text frame.
    frame += static_cast<char>(0x81);
    // The length takes the shortest of three forms, and 0x80 beside it says that the payload is
    // masked. 125 bytes fit the one byte; 300 bytes give the marker 126 and then 0x01 0x2c; from
    // 65536 on, the marker 127 and eight bytes follow, highest first.
    if (text.size() < 126) {
      frame += static_cast<char>(0x80 | text.size());
    } else if (text.size() < 65536) {
      frame += static_cast<char>(0x80 | 126);
      frame += static_cast<char>(text.size() >> 8);
      frame += static_cast<char>(text.size() & 0xff);
    } else {
      frame += static_cast<char>(0x80 | 127);
      for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((text.size() >> shift) & 0xff);
    }
    // The protocol demands a mask from a client but the server only undoes it with the four bytes
    // sent along, so a constant one works.
    const uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (size_t i = 0; i < text.size(); ++i) frame += static_cast<char>(text[i] ^ mask[i % 4]);
    Queue(std::move(frame));
  }

  void Read() {
    char buffer[65536];
    // Reads until the socket is empty, so that one wake-up takes in all that has arrived before
    // the frames are parsed.
    while (fd_ >= 0) {
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got == 0) return Close();
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        return Close();
      }
      in_.append(buffer, static_cast<size_t>(got));
    }
    if (stage_ == Stage::Upgrading) {
      const size_t end = in_.find("\r\n\r\n");
      // The headers may arrive in pieces; they stay in the buffer until the blank line that ends
      // them is there.
      if (end == std::string::npos) return;
      if (in_.rfind("HTTP/1.1 101", 0) != 0) return Close();
      // What follows the blank line may already be the first frame. It is kept, and Frames parses
      // it in this same call.
      in_.erase(0, end + 4);
      stage_ = Stage::Open;
    }
    Frames();
  }

  // Takes the whole frames out of the buffer. `at` walks over them and the buffer is cut once at
  // the end; an unfinished frame stays for the next Read.
  void Frames() {
    size_t at = 0;
    while (stage_ == Stage::Open) {
      if (in_.size() - at < 2) break;
      // Reads relative to the current `at`, so it may be used only before `at` moves on to the
      // next frame.
      const auto byte = [&](size_t i) { return static_cast<uint8_t>(in_[at + i]); };
      const bool final = byte(0) & 0x80;
      const int opcode = byte(0) & 0x0f;
      // The top bit, the mask flag, is cut off: a server sends its frames unmasked, so no key is
      // read. 126 and 127 announce a length in the next two or eight bytes.
      uint64_t length = byte(1) & 0x7f;
      size_t head = 2;
      if (length == 126) {
        if (in_.size() - at < 4) break;
        length = (uint64_t{byte(2)} << 8) | byte(3);
        head = 4;
      } else if (length == 127) {
        if (in_.size() - at < 10) break;
        length = 0;
        for (int i = 0; i < 8; ++i) length = (length << 8) | byte(2 + i);
        head = 10;
      }
      // The payload is not all here yet. `at` still points to the head, so the frame is parsed
      // anew from its start when more has come.
      if (in_.size() - at < head + length) break;
      // A view into the input buffer, valid because nothing is cut from that buffer until the loop
      // is over.
      const std::string_view payload(in_.data() + at + head, length);
      at += head + length;
      if (opcode == 0x8) return Close();
      if (opcode == 0x9) continue;  // the transport's own pings are answered by the socket.io pings
      // Text frames and continuations. A message split over several frames gathers in message_ and
      // is handled at the one with the final bit.
      if (opcode == 0x1 || opcode == 0x0) {
        message_ += payload;
        if (final) {
          Message(message_);
          message_.clear();
        }
      }
    }
    // Not after a close, which leaves the loop without a need for the rest.
    if (stage_ == Stage::Open) in_.erase(0, at);
  }

  // Unwraps the two layers: Engine.IO outside with its open and ping packets, and Socket.IO inside
  // with events and acknowledgements. What does not decode is ignored.
  void Message(const std::string& frame) {
    const auto eio = net::DecodeEio(frame);
    if (!eio) return;
    switch (eio->type) {
      case net::EioType::Open:
        // Engine.IO type 4, a message, holding Socket.IO type 0, a connect: it joins the default
        // namespace, which must come before any event.
        SendFrame("40");
        return;
      case net::EioType::Ping:
        // The server takes a client that leaves its pings unanswered for gone and closes the
        // connection.
        SendFrame(net::EncodeEio(net::EioType::Pong));
        return;
      case net::EioType::Message:
        break;
      default:
        return;
    }
    const auto packet = net::DecodeSio(eio->data);
    if (!packet) return;
    if (packet->type == net::SioType::Event && packet->data.Size() >= 1) {
      const std::string event = packet->data.Items()[0].AsString();
      // Both events carry a token to prove the secret with, as their second item. Other events
      // from the server need no reaction.
      if ((event == "TEST" || event == "VERIFYNEWTOKEN") && packet->data.Size() >= 2)
        Challenged(packet->data.Items()[1]);
      return;
    }
    if (packet->type != net::SioType::Ack) return;
    const auto found = pending_.find(packet->id);
    // An unknown number is mostly an answer whose request has already timed out in Tick.
    if (found == pending_.end()) return;
    // Copied before the erase, since the entry dies with it, and Answered may add new requests to
    // the same map.
    const Pending asked = found->second;
    pending_.erase(found);
    const Json answer = packet->data.Size() > 0 ? packet->data.Items()[0] : Json();
    Answered(asked, answer);
  }

  void AskForTicket() { Emit("RELAY_TICKET", Request(Json::Object{{"version", settings_.world}, {"region", "eu"}})); }

  // Proves that the player knows the secret: it checks the server's token, adds `success` to the
  // claims and signs them back. With a wrong secret the check fails, nothing is sent and the
  // player stays unverified.
  void Challenged(const Json& push) {
    const auto claims = SignedToken::Verify(push["jwt"].AsString(), settings_.secret);
    if (!claims) return;
    Json signedBack = *claims;
    signedBack.Set("success", 1);
    // The regular requests stop here until the answer to this proof has arrived.
    verified_ = false;
    Emit("VERIFICATION", Json::Object{{"encrypted", SignedToken::Sign(signedBack, settings_.secret)}});
  }

  // Moves the player on after each answer: proof, first upload, second proof, ticket, and from
  // then on the regular fetches and uploads. Only the regular ones give samples of answer times.
  void Answered(const Pending& asked, const Json& answer) {
    // An answer without a numeric status counts as failed, just like one with a status other than
    // 1.
    const bool good = answer["status"].IsNumber() && answer["status"].AsInt() == 1;
    if (asked.event == "VERIFICATION") {
      verified_ = good;
      if (!good) return;
      // The first proof makes the profile; the second, which the first upload asks for, fetches the ticket.
      if (!made_ && saveNumber_ == 0) {
        // The save number rises here at once, so another proof that arrives before the answer does
        // not send a second first upload.
        Emit("SET_USER", Request(Json::Object{{"game_data", Profile()}, {"save_number", ++saveNumber_}}));
      } else if (made_ && ticket_.empty()) {
        AskForTicket();
      }
      return;
    }
    // Before made_ is set, the only upload under way is the one that creates the profile; its time
    // is not sampled.
    if (asked.event == "SET_USER" && !made_) {
      if (!good) {
        ++failedAnswers_;
        return;
      }
      made_ = true;
      acknowledged_ = std::max<int64_t>(acknowledged_, asked.saveNumber);
      // The server hands out both, and Request puts them into each later request.
      userId_ = answer["user_id"].AsString();
      idNumber_ = answer["idnumber"].AsString();
      return;
    }
    if (asked.event == "RELAY_TICKET") {
      if (good) {
        ticket_ = answer["ticket"].AsString();
        relayHost_ = answer["relay_host"].IsString() ? answer["relay_host"].AsString() : std::string();
        relayPort_ = answer["relay_port"].IsInteger() ? static_cast<uint16_t>(answer["relay_port"].AsInt()) : 0;
        // The regular requests start now, spread over their periods so that they do not come in waves.
        std::mt19937 random(static_cast<uint32_t>(index_));
        // Seeded by the index, so a player gets the same offsets in each run. Until this point
        // both times lie out of reach and nothing regular is sent.
        nextFetch_ = Now() + std::uniform_real_distribution<double>(0, settings_.fetchEvery)(random);
        nextUpload_ = Now() + std::uniform_real_distribution<double>(0, settings_.uploadEvery)(random);
      } else {
        ++failedAnswers_;
        ++failures["RELAY_TICKET: " + answer["description"].AsString()];
        ticketAgainAt_ = Now() + 1;
      }
      return;
    }
    if (!good) {
      ++failedAnswers_;
      ++failures[asked.event + ": " + answer["description"].AsString()];
    }
    // Answers may overtake each other; the maximum keeps an older one from lowering the number.
    if (good && asked.event == "SET_USER") acknowledged_ = std::max(acknowledged_, asked.saveNumber);
    // Failures count throughout the run, but times only for requests sent inside the window.
    if (!asked.measured) return;
    const double ms = (Now() - asked.sent) * 1000;
    if (asked.event == "GET_USER") getUserMs.push_back(ms);
    if (asked.event == "SET_USER") setUserMs.push_back(ms);
  }

  // The fields that the requests share, with the extra ones set last, so that these win where both
  // name a key, as with save_number.
  Json Request(Json extra) const {
    Json request = Json::Object{{"user_id", userId_},         {"idnumber", idNumber_},      {"cihaz_id", "load-device"},
                                {"google_play_id", ""},       {"apple_game_center_id", ""}, {"orvane_id", orvaneId_},
                                {"save_number", saveNumber_}, {"game_version", "1.0.0"},    {"username", username_}};
    for (const auto& [key, value] : extra.Members()) request.Set(key, value);
    return request;
  }

  void Ask(const std::string& event, Json extra) { Emit(event, Request(std::move(extra))); }

  void Emit(const std::string& event, Json argument) {
    const int64_t id = nextAck_++;
    // The entry is made before the send because it reads save_number out of the argument, which
    // the next statement moves away. A proof carries no save number and gets 0.
    pending_[id] = {event, Now(), measuring_,
                    argument["save_number"].IsInteger() ? argument["save_number"].AsInt64() : 0};
    SendFrame(net::EncodeEio(net::EioType::Message, net::EncodeSio(net::EventPacket(event, std::move(argument), id))));
  }

  /// A profile of about the size that the game uploads.
  std::string Profile() const {
    // Cash and Xp follow the save number, so each upload differs from the one before; the filler
    // brings it to the size set.
    Json profile = Json::Object{{"Cash", 2000 + saveNumber_}, {"Gold", 50}, {"Xp", 10 * saveNumber_}};
    profile.Set("Garage", std::string(settings_.profileBytes, 'g'));
    return profile.Dump();
  }

  const LoadSettings& settings_;
  int index_;
  std::string orvaneId_, username_, userId_, idNumber_;
  int fd_ = -1, epoll_ = -1;
  Stage stage_ = Stage::Connecting;
  std::string in_, out_, message_;
  bool verified_ = false, made_ = false, measuring_ = false;
  int64_t saveNumber_ = 0;
  int64_t nextAck_ = 1;
  std::map<int64_t, Pending> pending_;
  std::string ticket_;
  double ticketAgainAt_ = 0;  ///< When to ask again for a ticket that did not come; 0 while none is due.
  std::string relayHost_;  ///< The relay that the ticket names; empty or 0 keep the settings'.
  uint16_t relayPort_ = 0;
  // Further off than the clock will reach, so nothing is due until the ticket's answer sets real
  // times.
  double nextFetch_ = 1e300, nextUpload_ = 1e300;
  int failedAnswers_ = 0;
  int64_t acknowledged_ = 0;
};

/// One player's seat on the relay: joins its room, streams its car, and times the probes that come back to it.
class RelayPlayer {
 public:
  // `started` is the zero of the probes' time stamps and is the same for all players of a process.
  // The settings must outlive the player.
  RelayPlayer(const LoadSettings& settings, int index, double started)
      : settings_(settings), index_(index), started_(started) {
    client_ = std::make_unique<RealtimeClient>(
        RealtimeClient::Settings{.host = settings.host, .port = settings.relayPort, .timeout = 60});
    client_->connectedToMaster.Add(*client_, [this] { connected_ = true; });
    client_->disconnected.Add(*client_, [this](const std::string& why) { Lose("disconnected: " + why); });
    client_->connectionFailed.Add(*client_, [this](const std::string& why) { Lose("not connected: " + why); });
    // A player may try to join before seat 0 has created the room, so a failure just brings the
    // next attempt forward, to 0.2 seconds from now.
    const auto retry = [this](int, const std::string&) { joinAt_ = Now() + 0.2; };
    client_->joinRoomFailed.Add(*client_, retry);
    client_->createRoomFailed.Add(*client_, retry);
    client_->eventReceived.Add(*client_, [this](uint8_t code, const Value& content, int sender) {
      // What is counted is tied to when it was sent, not to when it arrived: an update or probe sent inside the
      // window counts however late it comes back, during the drain too, and one sent before the window never does.
      // Counted by arrival, a receiving thread that falls behind would lose the window's last updates from the count
      // while their sending was counted.
      const bool stamped = content.Is<ValueArray>() && !content.As<ValueArray>().empty() &&
                           content.As<ValueArray>()[0].Is<int64_t>();
      if (code == kStreamCode) {
        if (stamped && content.As<ValueArray>()[0].As<int64_t>() == kMeasured) ++updatesReceived;
      } else if (code == kProbeCode && sender == client_->ActorNumber() && stamped) {
        // The stamp is in microseconds since `started_`: 2500000 with a start at 100 s means sent
        // at 102.5 s. Another process counts from another zero, so a player times its own probes
        // only.
        const double sent = static_cast<double>(content.As<ValueArray>()[0].As<int64_t>()) / 1e6 + started_;
        // The end is infinite while the window is open, so probes that return during it count too;
        // StopMeasuring then draws the line for those sent later.
        if (sent >= measureStart_ && sent < measureEnd_) {
          ++probesReturned;
          roundTripMs.push_back((Now() - sent) * 1000);
        }
      }
    });
  }

  bool Connecting() const { return client_->IsConnecting(); }
  bool Started() const { return started_connect_; }
  bool Lost() const { return lost_; }
  /// In its room with every player of it: rooms of `roomSize`, the last one holding the rest.
  bool Seated() const {
    // With 25 players in rooms of 10, player 23 belongs to room 2, which is full with min(10, 25 -
    // 20) = 5 players.
    const int room = index_ / settings_.roomSize;
    const int occupants = std::min(settings_.roomSize, settings_.players - room * settings_.roomSize);
    return client_->InRoom() && static_cast<int>(client_->Players().size()) >= occupants;
  }
  // Tells how far an unseated player got, for the summary of those left over after a run.
  std::string State() const {
    if (!started_connect_) return "no ticket";
    if (!connected_) return client_->IsConnecting() ? "connecting" : "not connected";
    if (!client_->InRoom()) return "in no room";
    return fmt::format("in a room of {}", client_->Players().size());
  }

  /// Connects, and waits on the new socket with the others.
  void Connect(const std::string& ticket, const std::string& host, uint16_t port, int epoll) {
    client_->SetServer(host, port);
    // Set whatever comes of the attempt: the serving loop connects only players that have not
    // started, so each gets one try.
    started_connect_ = true;
    client_->Connect(settings_.world, "eu", ticket);
    epoll_event event{.events = EPOLLIN, .data = {.u64 = kRelaySocket | static_cast<uint64_t>(index_)}};
    // The descriptor is asked for after Connect. If there is none, the player is still served, by
    // the regular round over all of them.
    if (client_->Descriptor() >= 0) ::epoll_ctl(epoll, EPOLL_CTL_ADD, client_->Descriptor(), &event);
  }

  /// Takes in what arrived, and lets the transport answer and resend.
  void Service() { client_->Poll(); }

  void StartMeasuring(double at) {
    measuring_ = true;
    measureStart_ = at;
  }
  void StopMeasuring(double at) {
    measuring_ = false;
    measureEnd_ = at;
  }

  void Tick(double now) {
    // A lost player does nothing more and is not connected again; the report counts it as dropped.
    if (lost_ || !connected_) return;
    // Seat 0 creates the room and the others join it. Both names come from the index alone: with
    // rooms of 10, player 23 takes seat 3 of "room2".
    const int seat = index_ % settings_.roomSize;
    const std::string room = fmt::format("room{}", index_ / settings_.roomSize);
    if (!client_->InRoom() && client_->IsReady() && now >= joinAt_) {
      joinAt_ = now + 5;  // until the outcome, or a failure that asks for an earlier retry
      if (seat == 0) {
        client_->CreateRoom(room, {.maxPlayers = settings_.roomSize});
      } else {
        client_->JoinRoom(room);
      }
    }
    // Nobody streams into a room that is still filling; if a player leaves it later, the others
    // pause too.
    if (!Seated()) return;
    // 0 means not planned yet. The first update falls at a random point of one period, so the
    // players do not all send at the same moment.
    if (nextUpdate_ == 0) {
      std::mt19937 random(static_cast<uint32_t>(index_ * 7919));
      nextUpdate_ = now + std::uniform_real_distribution<double>(0, 1 / settings_.updatesPerSecond)(random);
    }
    if (now < nextUpdate_) return;
    // Advances by whole periods from the planned time, so that late ticks do not lower the average
    // rate.
    nextUpdate_ += 1 / settings_.updatesPerSecond;
    if (nextUpdate_ < now) nextUpdate_ = now;  // a stall is not made up for with a burst
    // One update a second goes to the whole room, the sender too, and times the way through the relay and back.
    if (++updates_ % static_cast<int>(std::max(1.0, settings_.updatesPerSecond)) == 0) {
      ValueArray probe = Stream();
      // The stamp replaces the first value, so a probe has as many values as a plain update.
      probe[0] = Value(static_cast<int64_t>((now - started_) * 1e6));
      client_->RaiseEvent(kProbeCode, Value(std::move(probe)), {.target = realtime::Target::All, .reliable = false});
      if (measuring_) ++probesSent;
    } else {
      // The first value, a whole number where the game's car sends a float, says whether the update was sent
      // inside the window; the receivers in any process count only those.
      ValueArray stream = Stream();
      stream[0] = Value(measuring_ ? kMeasured : int64_t{0});
      client_->RaiseEvent(kStreamCode, Value(std::move(stream)), {.reliable = false});
      // Counted under the same flag that marked the update, so sent and received speak of the same
      // set.
      if (measuring_) ++updatesSent;
    }
    client_->FlushNow();
  }

  uint64_t updatesSent = 0, updatesReceived = 0, probesSent = 0, probesReturned = 0;
  std::vector<double> roundTripMs;
  std::string lostBecause;

 private:
  // Keeps the first reason; later signals of the same loss would only blur the cause.
  void Lose(const std::string& why) {
    if (!lost_) lostBecause = why;
    lost_ = true;
  }

  /// A car's stream: about the 55 values that the game's car view sends.
  static ValueArray Stream() {
    ValueArray stream;
    stream.reserve(55);
    for (int i = 0; i < 55; ++i) stream.emplace_back(static_cast<float>(i) * 0.5f);
    return stream;
  }

  const LoadSettings& settings_;
  int index_;
  double started_;
  std::unique_ptr<RealtimeClient> client_;
  bool connected_ = false, lost_ = false, started_connect_ = false, measuring_ = false;
  /// The window: a probe sent inside it counts. Before it opens, none does.
  double measureStart_ = std::numeric_limits<double>::infinity(), measureEnd_ = measureStart_;
  double joinAt_ = 0;
  double nextUpdate_ = 0;
  int updates_ = 0;
};

/// Players `first` to `first + count - 1` in this process. `ready` is called once every one is seated or the ramp's
/// time ran out, and returns when the measurement may start; `ended` when it is over.
LoadReport RunPlayers(const LoadSettings& settings, int first, int count, const std::function<void()>& ready,
                      const std::function<void()>& ended) {
  // Must come before the random identities below. It returns 1 when the library is already set up,
  // so only a negative value is a failure.
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  RaiseDescriptorLimit();
  const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
  if (epoll < 0) throw std::runtime_error("epoll_create1 failed");
  const double started = Now();
  // A short random tag in the names, which keeps the players of different runs and worker
  // processes apart.
  const std::string run = fmt::format("{:x}", randombytes_random() & 0xfffff);
  std::vector<std::unique_ptr<BackendPlayer>> backends;
  std::vector<std::unique_ptr<RelayPlayer>> relays;
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    unsigned char raw[16];
    // 128 random bits for each player, so that a server that already ran before sees new players
    // and not old profiles.
    randombytes_buf(raw, sizeof raw);
    std::string orvane = "load-";
    for (unsigned char byte : raw) orvane += fmt::format("{:02x}", byte);
    // Both lists keep the players in index order: position i belongs to index first + i, and the
    // serving loop relies on that.
    backends.push_back(std::make_unique<BackendPlayer>(settings, index, orvane, fmt::format("L{}{}", run, index)));
    relays.push_back(std::make_unique<RelayPlayer>(settings, index, started));
  }
  // The backend's connections open a few at a time, as players arrive, and the relay's handshakes too, since the
  // relay takes only a few unfinished ones from one address.
  const int relayInFlight = std::max(1, 12 / std::max(1, settings.processes));
  int opened = 0;
  LoadReport report;
  report.players = count;
  double servedAll = 0;
  // One turn of the loop: takes in what the sockets have, lets the backends send what is due, then
  // connects, serves and ticks the relay players. It must run without long breaks, or its own
  // delay would enter the measured times.
  const auto serve = [&](double now, bool measuring) {
    epoll_event events[512];
    // Waits 1 ms at most, so timed sends are not held up by quiet sockets. More than 512 ready
    // sockets are left for the next turn.
    const int ready = ::epoll_wait(epoll, events, 512, 1);
    for (int i = 0; i < ready; ++i) {
      const uint64_t data = events[i].data.u64;
      if (data & kRelaySocket) {
        // Takes off the mark and turns the index into a position: with first = 500, player 507 is
        // relays[7].
        relays[(data & ~kRelaySocket) - first]->Service();
      } else {
        backends[data - first]->Ready(events[i].events);
      }
    }
    // The transport has timers of its own for resending and keeping alive, so a client must be
    // polled now and then even when nothing arrives for it.
    const bool everyone = now - servedAll >= kServiceEvery;
    if (everyone) servedAll = now;
    for (auto& backend : backends) backend->Tick(now, measuring);
    int connecting = 0;
    // Counted afresh each turn, so handshakes that ended, well or badly, free their places.
    for (auto& relay : relays) connecting += relay->Connecting();
    for (int i = 0; i < count; ++i) {
      // A share of 12 handshakes for the whole run: with 4 processes, 3 at a time here, and never
      // fewer than one. The rest wait for a later turn.
      if (!relays[i]->Started() && !backends[i]->Ticket().empty() && connecting < relayInFlight) {
        relays[i]->Connect(backends[i]->Ticket(), backends[i]->RelayHost(), backends[i]->RelayPort(), epoll);
        ++connecting;
      }
      // Clients in their handshake are served each turn, since others wait for their places.
      if (everyone || relays[i]->Connecting()) relays[i]->Service();
      relays[i]->Tick(now);
    }
  };
  const auto seated = [&] {
    // Lost players count as settled; they will not come back, and waiting for them would use up
    // the whole ramp.
    return std::all_of(relays.begin(), relays.end(), [](auto& relay) { return relay->Seated() || relay->Lost(); });
  };
  const double rampEnd = started + settings.rampSeconds;
  while (Now() < rampEnd && !seated()) {
    // At most 8 new connections between two turns, so the handshakes under way go on being
    // answered.
    for (int i = 0; i < 8 && opened < count; ++i) {
      if (!backends[opened]->Open(epoll)) throw std::runtime_error("a load client could not open its connection");
      ++opened;
    }
    serve(Now(), false);
  }
  for (auto& relay : relays) report.seated += relay->Seated();
  for (auto& backend : backends) report.verified += backend->Verified();
  // Keep every socket served while waiting for the other processes.
  std::atomic<bool> go = false;
  // `ready` may block, as in a worker that waits for the parent's byte, so it has a thread of its
  // own while this one keeps the connections alive. The two share only the atomic flag.
  std::thread waiting([&] {
    ready();
    go = true;
  });
  while (!go) serve(Now(), false);
  waiting.join();

  const double measureStart = Now();
  // All players get the same start, and none of the updates and probes sent earlier count.
  for (auto& relay : relays) relay->StartMeasuring(measureStart);
  while (Now() < measureStart + settings.measureSeconds) serve(Now(), true);
  // Read from the clock again, since the last turn may overrun; the report holds the true length
  // of the window.
  const double measureEnd = Now();
  for (auto& relay : relays) relay->StopMeasuring(measureEnd);
  report.measuredSeconds = measureEnd - measureStart;
  // Called before the drain, so that what the caller measures from outside ends with the window.
  ended();
  // The last answers, probes and updates in flight come back.
  const double drain = Now() + 1;
  while (Now() < drain) serve(Now(), false);

  for (auto& backend : backends) {
    report.droppedBackend += backend->GetStage() == BackendPlayer::Stage::Closed;
    report.failedAnswers += backend->FailedAnswers();
    // For each player the last save confirmed and the last one sent, to be compared with what the
    // server has stored.
    report.saves.push_back({backend->OrvaneId(), backend->AcknowledgedSave(), backend->SentSave()});
    report.getUserMs.insert(report.getUserMs.end(), backend->getUserMs.begin(), backend->getUserMs.end());
    report.setUserMs.insert(report.setUserMs.end(), backend->setUserMs.begin(), backend->setUserMs.end());
  }
  // Grouped by cause, so a thousand players lost for one reason give one line. It goes to stderr,
  // apart from the results.
  std::map<std::string, int> reasons;
  for (auto& relay : relays) {
    if (relay->Lost()) ++reasons[relay->lostBecause];
  }
  for (const auto& [why, times] : reasons) fmt::print(stderr, "{} relay connections lost: {}\n", times, why);
  std::map<std::string, int> failures, unseated;
  for (auto& backend : backends) {
    for (const auto& [why, times] : backend->failures) failures[why] += times;
  }
  for (const auto& [why, times] : failures) fmt::print(stderr, "{} answers failed: {}\n", times, why);
  for (auto& relay : relays) {
    if (!relay->Seated() && !relay->Lost()) ++unseated[relay->State()];
  }
  for (const auto& [state, times] : unseated) fmt::print(stderr, "{} players not seated: {}\n", times, state);
  for (auto& relay : relays) {
    report.droppedRelay += relay->Lost();
    report.updatesSent += relay->updatesSent;
    report.updatesReceived += relay->updatesReceived;
    report.probesSent += relay->probesSent;
    report.probesReturned += relay->probesReturned;
    report.roundTripMs.insert(report.roundTripMs.end(), relay->roundTripMs.begin(), relay->roundTripMs.end());
  }
  relays.clear();
  backends.clear();
  ::close(epoll);
  return report;
}

// The raw samples, because percentiles of the parts cannot be joined into a percentile of the
// whole.
Json Samples(const std::vector<double>& samples) {
  Json array = Json::Array{};
  for (double sample : samples) array.Append(sample);
  return array;
}

// Without the samples in the JSON the list is empty, as for a report written without them.
std::vector<double> SamplesOf(const Json& json) {
  std::vector<double> samples;
  if (!json.IsArray()) return samples;
  for (const Json& item : json.Items()) samples.push_back(item.AsDouble());
  return samples;
}

// A pipe may take a long text in parts, and a signal may interrupt a write; both are carried on
// from where they stopped. False when the other end is gone.
bool WriteAll(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

// Reads until the end of the pipe, which comes only when no process holds its writing end open any
// more.
std::string ReadAllFrom(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

/// Processor seconds that a process has used, from /proc.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold spaces or a parenthesis, so the
  // fields are counted from the last one.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  // Skips the parenthesis and the space after it, so the first word read is field 3, where the
  // loop starts to count.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    // Fields 14 and 15 are the user and system time in clock ticks: 250 and 50 ticks at 100 a
    // second make 3 seconds.
    if (i == 14) user = std::stod(field);
    if (i == 15) system = std::stod(field);
  }
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream in(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(in, line)) {
    // The line gives kilobytes. Without it, as when the process has ended, the result is -1, which
    // the report leaves out of its JSON.
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return -1;
}

// Serves two questions: whether a port is already taken before a start, and whether the new server
// is listening yet.
bool Accepts(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(port)};
  ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  const bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
  ::close(fd);
  return open;
}

/// A zentaro-server of this run, in a folder of its own, on the given cores.
struct Server {
  // -1 while no server of this run is up, as when the load goes to one that was already running.
  pid_t pid = -1;
  uint16_t port = 0;
  std::string secret;

  bool Start(const std::string& folder, const std::vector<int>& cores) {
    std::mt19937 random(std::random_device{}());
    secret.clear();
    // Sixteen digits, new for each start and handed to the server through its environment, so both
    // sides sign with the same one.
    for (int i = 0; i < 16; ++i) secret += static_cast<char>('0' + random() % 10);
    secret[0] = '1';
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "zentaro-server").string();
    for (int attempt = 0; attempt < 10; ++attempt) {
      // From 20000 to 49999. The relay listens on port + 2, so the neighbours must be free as
      // well; a taken port uses up one of the ten attempts.
      port = static_cast<uint16_t>(20000 + random() % 30000);
      if (Accepts(port) || Accepts(port + 1) || Accepts(port + 2)) continue;
      pid = ::fork();
      if (pid == 0) {
        // Set between fork and exec, since the mask survives exec, and this process keeps its own.
        // With no cores named, the server keeps the mask inherited from here.
        if (!cores.empty()) {
          cpu_set_t set;
          CPU_ZERO(&set);
          for (int core : cores) CPU_SET(core, &set);
          ::sched_setaffinity(0, sizeof set, &set);
        }
        ::setenv("ZENTARO_BACKEND_SECRET", secret.c_str(), 1);
        const std::string log = folder + "/server.out";
        std::freopen(log.c_str(), "w", stdout);
        // Opened for appending, so that it does not cut off what stdout writes to the same file.
        std::freopen(log.c_str(), "a", stderr);
        const std::string portText = std::to_string(port);
        ::execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1", "--port", portText.c_str(), "--data",
                folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      // Gives the server up to 200 times 50 ms, 10 seconds, to listen.
      for (int i = 0; i < 200; ++i) {
        if (Accepts(port)) return true;
        int status = 0;
        // It has already ended, perhaps because another program took the port meanwhile; the next
        // attempt picks a new one.
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
    return false;
  }

  void Stop() {
    // More than a shortcut: kill() with -1 would signal every process that this user may signal.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // Up to 5 seconds for an orderly end. waitpid gives 0 only while the server still runs, and
    // reaps it once it has ended.
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Still running after that. If the loop has already reaped it, waitpid gives -1 here and
    // nothing is killed.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
  }
};

}  // namespace

// The samples come by value, so sorting them leaves the report's own order alone.
Spread Spread::Of(std::vector<double> samples) {
  Spread spread;
  spread.count = samples.size();
  // Needed before the ranks below, which would reach in front of the first sample of an empty
  // list.
  if (samples.empty()) return spread;
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double share) {
    // The nearest rank: of 250 samples the p99 is at ceil(247.5) - 1 = 247, the 248th smallest,
    // and the median of 5 is at ceil(2.5) - 1 = 2.
    return samples[std::min(samples.size() - 1, static_cast<size_t>(std::ceil(share * samples.size())) - 1)];
  };
  spread.median = at(0.5);
  spread.p99 = at(0.99);
  spread.max = samples.back();
  return spread;
}

Json Spread::ToJson() const {
  return Json::Object{{"count", count}, {"median_ms", median}, {"p99_ms", p99}, {"max_ms", max}};
}

// Whether everybody got in and stayed, and each request was answered well. Speed plays no part
// here.
bool LoadReport::Healthy() const {
  return verified == players && seated == players && droppedBackend == 0 && droppedRelay == 0 && failedAnswers == 0;
}

bool LoadReport::MeetsTheAim() const { return Healthy() && Spread::Of(roundTripMs).p99 < kAimRoundTripMs; }

Json LoadReport::ToJson(bool samples) const {
  Json json = Json::Object{{"players", players},
                           {"verified", verified},
                           {"seated", seated},
                           {"dropped_backend", droppedBackend},
                           {"dropped_relay", droppedRelay},
                           {"failed_answers", failedAnswers},
                           {"updates_sent", updatesSent},
                           {"updates_received", updatesReceived},
                           {"probes_sent", probesSent},
                           {"probes_returned", probesReturned},
                           {"measured_s", measuredSeconds},
                           {"get_user", Spread::Of(getUserMs).ToJson()},
                           {"set_user", Spread::Of(setUserMs).ToJson()},
                           {"relay_round_trip", Spread::Of(roundTripMs).ToJson()}};
  // A negative value means not measured, and the key is then left out.
  if (serverCoreShare >= 0) json.Set("server_core_share", serverCoreShare);
  if (serverMegabytes >= 0) json.Set("server_rss_mb", serverMegabytes);
  // Only wanted between processes; they are long, and the spreads above already sum them up.
  if (samples) {
    json.Set("get_user_samples", Samples(getUserMs));
    json.Set("set_user_samples", Samples(setUserMs));
    json.Set("round_trip_samples", Samples(roundTripMs));
  }
  return json;
}

// Reads what ToJson wrote with its samples. The spreads are not read, as they are worked out again
// from the samples, and the saves are not carried over, so only a run in one process reports them.
LoadReport LoadReport::FromJson(const Json& json) {
  LoadReport report;
  report.players = json["players"].AsInt();
  report.verified = json["verified"].AsInt();
  report.seated = json["seated"].AsInt();
  report.droppedBackend = json["dropped_backend"].AsInt();
  report.droppedRelay = json["dropped_relay"].AsInt();
  report.failedAnswers = json["failed_answers"].AsInt();
  report.updatesSent = static_cast<uint64_t>(json["updates_sent"].AsInt64());
  report.updatesReceived = static_cast<uint64_t>(json["updates_received"].AsInt64());
  report.probesSent = static_cast<uint64_t>(json["probes_sent"].AsInt64());
  report.probesReturned = static_cast<uint64_t>(json["probes_returned"].AsInt64());
  report.measuredSeconds = json["measured_s"].AsDouble();
  report.getUserMs = SamplesOf(json["get_user_samples"]);
  report.setUserMs = SamplesOf(json["set_user_samples"]);
  report.roundTripMs = SamplesOf(json["round_trip_samples"]);
  return report;
}

void LoadReport::Add(const LoadReport& other) {
  players += other.players;
  verified += other.verified;
  seated += other.seated;
  droppedBackend += other.droppedBackend;
  droppedRelay += other.droppedRelay;
  failedAnswers += other.failedAnswers;
  updatesSent += other.updatesSent;
  updatesReceived += other.updatesReceived;
  probesSent += other.probesSent;
  probesReturned += other.probesReturned;
  // The workers measure side by side, so their windows overlap and are not added up.
  measuredSeconds = std::max(measuredSeconds, other.measuredSeconds);
  getUserMs.insert(getUserMs.end(), other.getUserMs.begin(), other.getUserMs.end());
  setUserMs.insert(setUserMs.end(), other.setUserMs.begin(), other.setUserMs.end());
  roundTripMs.insert(roundTripMs.end(), other.roundTripMs.begin(), other.roundTripMs.end());
}

LoadReport RunLoad(const LoadSettings& settings) {
  // The first check of all, before a socket is opened or a process forked.
  if (!IsLoopback(settings.host)) throw std::invalid_argument("load runs reach loopback addresses only");
  if (settings.players <= 0 || settings.roomSize <= 0) throw std::invalid_argument("no players");
  // The players take one source address for each 24: 5000 of them need 5000 / 24 + 2 = 210 as the
  // last byte, and 6071 is the most that stays within 254.
  if (settings.players / kPerSourceAddress + 2 > 254) throw std::invalid_argument("too many players");
  const int processes = std::clamp(settings.processes, 1, 64);
  const auto started = [&] {
    // The callbacks are optional, and calling an empty std::function would throw.
    if (settings.measureStarted) settings.measureStarted();
  };
  const auto ended = [&] {
    if (settings.measureEnded) settings.measureEnded();
  };
  if (processes == 1) return RunPlayers(settings, 0, settings.players, started, ended);

  // Whole rooms in each process, so that a room's players poll in the same loop.
  const int rooms = (settings.players + settings.roomSize - 1) / settings.roomSize;
  // The parent's ends of a worker's three pipes: `ready` and `result` are read, `go` is written.
  struct Worker {
    pid_t pid;
    int ready, go, result;
  };
  std::vector<Worker> workers;
  int first = 0;
  for (int p = 0; p < processes && first < settings.players; ++p) {
    // The first processes take the rooms left over: 25 rooms over 4 processes make 7, 6, 6 and 6.
    // The last room may be part full, so the count is capped by the players that remain.
    const int roomsHere = rooms / processes + (p < rooms % processes ? 1 : 0);
    const int count = std::min(settings.players - first, roomsHere * settings.roomSize);
    // With more processes than rooms, the later ones have nothing to do and are not started.
    if (count <= 0) continue;
    int ready[2], go[2], result[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0 || ::pipe2(result, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    // The child closes the ends it does not use, plays its share and leaves through _exit, so it
    // neither returns into the caller's code nor runs the parent's exit handlers.
    if (pid == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      ::close(result[0]);
      int status = 0;
      try {
        const LoadReport part = RunPlayers(
            settings, first, count,
            [&] {
              WriteAll(ready[1], "r");
              char byte;
              // Holds the worker until the parent's byte arrives; a closed pipe ends the wait too.
              while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
              }
            },
            [] {});
        // Carries the samples along, so the parent can work out the percentiles over all workers.
        WriteAll(result[1], part.ToJson(true).Dump());
      } catch (const std::exception& error) {
        fmt::print(stderr, "load worker: {}\n", error.what());
        status = 1;
      }
      ::_exit(status);
    }
    ::close(ready[1]);
    ::close(go[0]);
    ::close(result[1]);
    // The parent has closed its copies of the child's ends by now; with a writing end of `result`
    // left open here, reading the result would never end.
    workers.push_back({pid, ready[0], go[1], result[0]});
    first += count;
  }
  // Every process has seated its players, or given up on the rest: the measurement starts in all at once.
  for (const Worker& worker : workers) {
    // Returns on the worker's byte, on its death, which closes the pipe, or after the ramp and 30
    // seconds more, so one stuck worker cannot hold up the run for ever.
    pollfd wait{.fd = worker.ready, .events = POLLIN};
    ::poll(&wait, 1, static_cast<int>((settings.rampSeconds + 30) * 1000));
  }
  // Only now, after all have been waited for, so that the windows lie over each other.
  for (const Worker& worker : workers) WriteAll(worker.go, "g");
  started();
  // The parent plays nobody itself; it sleeps through the window so that the two callbacks enclose
  // about the time in which the workers measure.
  std::this_thread::sleep_for(std::chrono::duration<double>(settings.measureSeconds));
  ended();
  LoadReport total;
  for (const Worker& worker : workers) {
    // Read before waitpid: a long result fills the pipe, and the worker cannot end until somebody
    // has taken it out.
    const std::string text = ReadAllFrom(worker.result);
    int status = 0;
    ::waitpid(worker.pid, &status, 0);
    ::close(worker.ready);
    ::close(worker.go);
    ::close(worker.result);
    const auto part = Json::TryParse(text);
    // A worker that failed has written nothing, and an empty text does not parse.
    if (!part) throw std::runtime_error("a load worker failed");
    total.Add(LoadReport::FromJson(*part));
  }
  return total;
}

std::string LoadReport::Summary() const {
  const Spread fetch = Spread::Of(getUserMs), upload = Spread::Of(setUserMs), trip = Spread::Of(roundTripMs);
  return fmt::format(
      "{} players: {} verified, {} seated; GET_USER p99 {:.1f} ms (median {:.1f}, {} answers), SET_USER p99 {:.1f} ms, "
      "relay round trip p99 {:.1f} ms (median {:.1f}, {} of {} probes back); {} of {} streams arrived; server {:.0f} % "
      "of a core, {:.0f} MB; lost {} backend and {} relay connections; {} failed answers",
      players, verified, seated, fetch.p99, fetch.median, fetch.count, upload.p99, trip.p99, trip.median,
      probesReturned, probesSent, updatesReceived, updatesSent * 9, serverCoreShare * 100, serverMegabytes,
      droppedBackend, droppedRelay, failedAnswers);
}

// Runs the counts one after the other. The settings are a copy, because the ports, the secret and
// the callbacks are set anew here.
std::vector<LoadReport> MeasureCapacity(LoadSettings settings, const std::vector<int>& counts,
                                        const std::vector<int>& cores, bool ownServer) {
  std::vector<LoadReport> reports;
  for (const int players : counts) {
    settings.players = players;
    // A new folder for each count, so no run starts with the profiles of the one before.
    TemporaryFolder folder;
    Server server;
    if (ownServer) {
      if (!server.Start(folder.Path(), cores)) {
        throw std::runtime_error("the server did not start: " + folder.Path() + "/server.out");
      }
      settings.backendPort = server.port;
      settings.relayPort = static_cast<uint16_t>(server.port + 2);
      settings.secret = server.secret;
    }
    double cpuStart = 0, cpuEnd = 0, wallStart = 0, wallEnd = 0;
    settings.measureStarted = [&] {
      // With a single process this runs on the thread that waits in RunPlayers, which is joined
      // before the window opens, so the values need no lock.
      if (server.pid > 0) cpuStart = ProcessorSeconds(server.pid);
      wallStart = Now();
    };
    settings.measureEnded = [&] {
      if (server.pid > 0) cpuEnd = ProcessorSeconds(server.pid);
      wallEnd = Now();
    };
    LoadReport report;
    try {
      report = RunLoad(settings);
    } catch (...) {
      // Server has no destructor that would do this, so without it the server would go on running
      // after the error.
      server.Stop();
      throw;
    }
    // Before Stop, while /proc still knows the process. 6 processor seconds over a window of 20
    // give a share of 0.3; a server with several threads can pass 1.
    if (server.pid > 0 && wallEnd > wallStart) {
      report.serverCoreShare = (cpuEnd - cpuStart) / (wallEnd - wallStart);
      report.serverMegabytes = ResidentMegabytes(server.pid);
    }
    server.Stop();
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace zt::load
