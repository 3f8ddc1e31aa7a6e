#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::server {

/// Threads that put a socket's datagrams on the wire for the thread that makes them.
///
/// On a busy relay most of the time of its thread goes into the system's work for each datagram that it sends: some
/// 180,000 a second for 2,000 players in rooms of ten, each one on loopback also delivered into the receiver's socket
/// on the sender's time. The transport builds the datagrams on the relay's thread; once a socket is `Attach`ed, its
/// datagrams are copied into batches here instead and sent by these threads, several to a call. The datagrams of one
/// address always go through the same thread, in the order that they were made, since the transport drops a stream
/// update that arrives after a newer one. The threads share the socket, which the system lets several threads send
/// on at once, and own nothing else.
class DatagramSenders {
 public:
  /// `threads` senders; 0 sends every datagram at once on the caller's thread, as without senders.
  explicit DatagramSenders(size_t threads);
  ~DatagramSenders();
  DatagramSenders(const DatagramSenders&) = delete;

  /// From now on the transport's datagrams of `socket` go through these threads. One socket a set of senders.
  void Attach(int socket);
  /// Sends what is queued, then lets the transport send on the socket itself again; before the socket closes.
  void Detach();
  /// Hands the datagrams that were made since the last call to the threads; they go out soon after. Called by the
  /// thread that serves the socket, once a poll.
  void Flush();
  size_t Threads() const { return senders_.size(); }
  /// Datagrams that the threads put on the wire, and those that the system refused (a full buffer).
  uint64_t Sent() const;
  uint64_t Refused() const;

  /// Takes a datagram of the attached socket in place of the transport's own send; false when the datagram is not
  /// for these senders. The transport's buffers are copied, since it frees them once the call returns.
  bool Queue(uint32_t host, uint16_t port, const void* buffers, size_t count, size_t* length);

 private:
  static constexpr size_t kLongest = 1500;  ///< Bytes of the transport's largest datagram, its MTU and headers.
  /// Datagrams handed to a sender and not yet taken, beyond which the serving thread waits: a few milliseconds'.
  static constexpr size_t kBacklog = 1024;
  struct Datagram {
    uint32_t host;  ///< In network order, as the transport keeps it.
    uint16_t port;  ///< In host order.
    uint16_t length;
    uint8_t bytes[kLongest];
  };
  struct Sender {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Datagram> filling;  ///< Made by the serving thread since its last flush; only it touches this.
    std::vector<Datagram> handed;   ///< Given to the sender, under the mutex.
    bool stop = false;
    bool busy = false;  ///< Sending what it took, under the mutex.
    uint64_t sent = 0, refused = 0;  ///< Under the mutex.
    std::thread thread;
  };
  void Run(Sender& sender);
  void HandOver(Sender& sender);
  /// The count of every sender together, each read under its mutex.
  uint64_t Total(uint64_t Sender::*count) const;

  std::atomic<int> socket_{-1};
  std::vector<std::unique_ptr<Sender>> senders_;
};

}  // namespace zt::server
