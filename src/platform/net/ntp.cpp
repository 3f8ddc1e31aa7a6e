/*
 * Sends one 48-byte NTP request over UDP and turns the first acceptable reply into a date.
 * QueryNtp uses the first address that the host resolves to, then reads datagrams until one passes
 * the checks or the deadline is reached. A failure to resolve, send or receive leaves the result
 * empty.
 */
#include "platform/net/ntp.h"
#include "engine/base/date_time.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

namespace zt::net {

namespace {

// That is 70 years with 17 leap days: 25,567 days of 86,400 seconds.
constexpr int64_t kNtpToUnix = 2'208'988'800;  // seconds from 1900 to 1970

// Joins four bytes, most significant first: 83 AA 7E 80 in hex gives 2,208,988,800. The bytes are
// widened before shifting, as a shift by 24 could overflow a signed int.
uint32_t ReadBig(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

std::optional<DateTime> QueryNtp(const std::string& host, uint16_t port, int timeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return std::nullopt;
  const int sock = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  std::optional<DateTime> result;
  if (sock >= 0 && ::connect(sock, found->ai_addr, found->ai_addrlen) == 0) {
    std::array<unsigned char, 48> request{};
    request[0] = 0x1b;  // no leap warning, version 3, client
    if (::send(sock, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
      // One deadline covers the whole wait, so datagrams that are skipped below do not extend it.
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
      for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{sock, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        std::array<unsigned char, 64> answer{};
        const ssize_t got = ::recv(sock, answer.data(), answer.size(), 0);
        if (got < 48) continue;
        const int mode = answer[0] & 0x07;
        const int stratum = answer[1];
        // Mode 4 is a server's reply; stratum 0 carries no usable time and 16 means not
        // synchronised.
        if (mode != 4 || stratum == 0 || stratum > 15) continue;
        // The transmit time stamp: seconds and a binary fraction since 1900.
        const uint32_t seconds = ReadBig(&answer[40]);
        const uint32_t fraction = ReadBig(&answer[44]);
        // Time stamps wrap in 2036: small ones belong to the next era.
        const int64_t era = seconds < 0x80000000u ? int64_t{1} << 32 : 0;
        // Seconds of 2,208,988,800 have the top bit set and give 0, the start of 1970. Wrapped
        // seconds of 0 give 4,294,967,296 - 2,208,988,800 = 2,085,978,496, in February 2036.
        const double unix = static_cast<double>(int64_t{seconds} + era - kNtpToUnix) + fraction / 4294967296.0;
        result = DateTime::FromUnixSeconds(unix);
        break;
      }
    }
  }
  if (sock >= 0) ::close(sock);
  freeaddrinfo(found);
  return result;
}

}  // namespace zt::net
