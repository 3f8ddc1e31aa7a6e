/*
 * Runs a real redis-server as a child process for one test, and lets the constructor return only
 * once a presence store could be built against it. FreePort proposes a port, StartOn launches the
 * server there and polls it, and Restart reuses the port that StartOn remembered. The password
 * goes to the server's arguments and stays out of the url.
 */
#include "tests/support/test_redis.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "server/redis_presence_store.h"
#include "tests/support/child_process.h"

namespace zt {

namespace {

/// A port of loopback that nothing listens on now, as the system hands one out.
int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, which makes bind choose a free one; getsockname then reads back which it
  // was.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

}  // namespace

TestRedisServer::TestRedisServer(const std::string& folder, const std::string& password)
    : folder_(folder), password_(password) {
  // Another process may take the port between the probe and the start: then the server ends, and another port is tried.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (StartOn(FreePort())) return;
  }
  throw std::runtime_error("redis-server did not come up:\n" + ReadAll(folder_ + "/redis.log"));
}

bool TestRedisServer::StartOn(int port) {
  const std::string log = folder_ + "/redis.log";
  // The empty "--save" and "--appendonly no" turn off both kinds of persistence, so a restart
  // finds no data. "--daemonize no" keeps the server itself as the child, so that Kill's signal
  // reaches it.
  std::vector<std::string> arguments = {"--bind",       "127.0.0.1", "--port",      std::to_string(port),
                                        "--dir",        folder_,     "--save",      "",
                                        "--appendonly", "no",        "--daemonize", "no",
                                        "--logfile",    log};
  if (!password_.empty()) arguments.insert(arguments.end(), {"--requirepass", password_});
  process_ = std::make_unique<ChildProcess>("/usr/bin/redis-server", arguments, folder_ + "/redis-output.txt");
  if (!process_->Started()) throw std::runtime_error("redis-server cannot be started");
  port_ = port;
  url_ = "redis://127.0.0.1:" + std::to_string(port);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    try {
      // Building a store serves as the probe: while it throws, the server is not ready and the
      // loop sleeps 20 ms, for at most 20 s.
      server::RedisPresenceStore answers(url_);
      return true;
    } catch (const std::runtime_error&) {
      if (ReadAll(log).find("Address already in use") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  process_.reset();
  return false;
}

void TestRedisServer::Kill() {
  if (!process_) return;
  process_->Signal(SIGKILL);
  process_->Wait();
  process_.reset();
}

void TestRedisServer::Restart() {
  if (!StartOn(port_)) throw std::runtime_error("redis-server did not come back:\n" + ReadAll(folder_ + "/redis.log"));
}

// Defaulted here and not in the header, because unique_ptr needs the complete ChildProcess to
// delete it.
TestRedisServer::~TestRedisServer() = default;

}  // namespace zt
