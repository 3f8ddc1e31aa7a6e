#include "server/relay/datagram_senders.h"

#include <dlfcn.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace zt::server {

namespace {

/// The sockets whose datagrams go through senders, few at once: a lookup on every datagram of every transport in
/// the process, so a short list without a lock. A slot is free while its senders are null.
struct Attached {
  std::atomic<int> socket{-1};
  std::atomic<DatagramSenders*> senders{nullptr};
};
std::array<Attached, 16> attached;

DatagramSenders* SendersOf(int socket) {
  for (Attached& slot : attached) {
    DatagramSenders* senders = slot.senders.load(std::memory_order_acquire);
    if (senders && slot.socket.load(std::memory_order_relaxed) == socket &&
        senders != reinterpret_cast<DatagramSenders*>(&attached)) {
      return senders;
    }
  }
  return nullptr;
}

using SendFunction = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);

/// The transport's own send, which this file stands in front of.
SendFunction TransportSend() {
  static const auto send = reinterpret_cast<SendFunction>(::dlsym(RTLD_NEXT, "enet_socket_send"));
  return send;
}

}  // namespace

DatagramSenders::DatagramSenders(size_t threads) {
  for (size_t i = 0; i < threads; ++i) {
    auto sender = std::make_unique<Sender>();
    sender->filling.reserve(256);
    sender->handed.reserve(256);
    Sender* raw = sender.get();
    senders_.push_back(std::move(sender));
    raw->thread = std::thread([this, raw] { Run(*raw); });
  }
}

DatagramSenders::~DatagramSenders() {
  Detach();
  for (auto& sender : senders_) {
    {
      const std::lock_guard lock(sender->mutex);
      sender->stop = true;
    }
    sender->wake.notify_one();
    sender->thread.join();
  }
}

void DatagramSenders::Attach(int socket) {
  // Without the transport's own send to fall back on, nothing could be sent: then the transport keeps sending.
  if (senders_.empty() || socket < 0 || !TransportSend()) return;
  // A slot is taken in two steps, so that no reader ever pairs these senders with another socket.
  static DatagramSenders* const kTaking = reinterpret_cast<DatagramSenders*>(&attached);
  for (Attached& slot : attached) {
    DatagramSenders* free = nullptr;
    if (!slot.senders.compare_exchange_strong(free, kTaking, std::memory_order_acq_rel)) continue;
    socket_.store(socket);
    slot.socket.store(socket, std::memory_order_relaxed);
    slot.senders.store(this, std::memory_order_release);
    return;
  }
}

void DatagramSenders::Detach() {
  if (socket_.load() < 0) return;
  for (Attached& slot : attached) {
    DatagramSenders* mine = this;
    slot.senders.compare_exchange_strong(mine, nullptr, std::memory_order_acq_rel);
  }
  Flush();
  // The threads send what was handed to them before the socket may close.
  for (auto& sender : senders_) {
    std::unique_lock lock(sender->mutex);
    sender->wake.wait(lock, [&] { return sender->handed.empty() && !sender->busy; });
  }
  socket_.store(-1);
}

void DatagramSenders::Flush() {
  for (auto& sender : senders_) HandOver(*sender);
}

void DatagramSenders::HandOver(Sender& sender) {
  if (sender.filling.empty()) return;
  {
    std::unique_lock lock(sender.mutex);
    // A sender that falls behind holds the serving thread back, as the system's send would, rather than let the
    // datagrams queue up: milliseconds of them at most, or the streams would arrive ever later.
    sender.wake.wait(lock, [&] { return sender.handed.size() < kBacklog; });
    if (sender.handed.empty()) {
      sender.handed.swap(sender.filling);
    } else {
      sender.handed.insert(sender.handed.end(), sender.filling.begin(), sender.filling.end());
    }
  }
  sender.filling.clear();
  sender.wake.notify_all();
}

uint64_t DatagramSenders::Sent() const { return Total(&Sender::sent); }

uint64_t DatagramSenders::Refused() const { return Total(&Sender::refused); }

uint64_t DatagramSenders::Total(uint64_t Sender::*count) const {
  uint64_t total = 0;
  for (const auto& sender : senders_) {
    const std::lock_guard lock(sender->mutex);
    total += (*sender).*count;
  }
  return total;
}

bool DatagramSenders::Queue(uint32_t host, uint16_t port, const void* buffers, size_t count, size_t* length) {
  const auto* parts = static_cast<const ENetBuffer*>(buffers);
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += parts[i].dataLength;
  if (total > kLongest) return false;
  // One address, one thread: its datagrams leave in the order that they were made.
  const uint64_t key = (static_cast<uint64_t>(host) << 16 | port) * 0x9E3779B97F4A7C15ull;
  Sender& sender = *senders_[(key >> 32) % senders_.size()];
  Datagram& datagram = sender.filling.emplace_back();
  datagram.host = host;
  datagram.port = port;
  datagram.length = static_cast<uint16_t>(total);
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(datagram.bytes + at, parts[i].data, parts[i].dataLength);
    at += parts[i].dataLength;
  }
  // A long poll does not hold its first datagrams back until its end.
  if (sender.filling.size() >= 256) HandOver(sender);
  *length = total;
  return true;
}

void DatagramSenders::Run(Sender& sender) {
  constexpr size_t kBatch = 64;  ///< Datagrams a system call.
  std::vector<Datagram> batch;
  batch.reserve(256);
  std::array<mmsghdr, kBatch> headers{};
  std::array<iovec, kBatch> parts{};
  std::array<sockaddr_in, kBatch> addresses{};
  for (;;) {
    {
      std::unique_lock lock(sender.mutex);
      sender.wake.wait(lock, [&] { return sender.stop || !sender.handed.empty(); });
      if (sender.handed.empty()) return;
      batch.swap(sender.handed);
      sender.busy = true;
    }
    // The serving thread may hand over more while these go out.
    sender.wake.notify_all();
    const int socket = socket_.load();
    uint64_t sent = 0, refused = 0;
    for (size_t first = 0; first < batch.size();) {
      const size_t n = std::min(kBatch, batch.size() - first);
      for (size_t i = 0; i < n; ++i) {
        Datagram& datagram = batch[first + i];
        addresses[i] = sockaddr_in{.sin_family = AF_INET, .sin_port = htons(datagram.port)};
        addresses[i].sin_addr.s_addr = datagram.host;
        parts[i] = iovec{datagram.bytes, datagram.length};
        headers[i] = mmsghdr{};
        headers[i].msg_hdr.msg_name = &addresses[i];
        headers[i].msg_hdr.msg_namelen = sizeof addresses[i];
        headers[i].msg_hdr.msg_iov = &parts[i];
        headers[i].msg_hdr.msg_iovlen = 1;
      }
      const int done = ::sendmmsg(socket, headers.data(), static_cast<unsigned>(n), MSG_NOSIGNAL);
      if (done > 0) {
        sent += static_cast<uint64_t>(done);
        first += static_cast<size_t>(done);
      } else if (errno == EINTR) {
        continue;
      } else {
        // A full buffer or an unreachable address: the datagram is lost, as the transport's own send would lose it;
        // a reliable message is sent again.
        ++refused;
        ++first;
      }
    }
    batch.clear();
    {
      const std::lock_guard lock(sender.mutex);
      sender.sent += sent;
      sender.refused += refused;
      sender.busy = false;
    }
    // What it took is on the wire: a detaching relay may go on.
    sender.wake.notify_all();
  }
}

}  // namespace zt::server

/// The transport's send, for every socket of the process: the datagrams of an attached socket go to its senders,
/// every other as the transport sends them.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                size_t count) {
  if (address) {
    if (zt::server::DatagramSenders* senders = zt::server::SendersOf(socket)) {
      size_t length = 0;
      if (senders->Queue(address->host, address->port, buffers, count, &length)) return static_cast<int>(length);
    }
  }
  return zt::server::TransportSend()(socket, address, buffers, count);
}
