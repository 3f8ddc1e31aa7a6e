#pragma once

#include <memory>
#include <string>

namespace zt {

class ChildProcess;

/// A Redis server of one test's own: Debian's redis-server on a free port of loopback, its files in the test's
/// folder, keeping nothing on the disk, stopped with this object. Throws `std::runtime_error` when it does not come up.
class TestRedisServer {
 public:
  /// A `password` makes the server ask for it, which ZENTARO_REDIS_PASSWORD must then hold.
  explicit TestRedisServer(const std::string& folder, const std::string& password = {});
  ~TestRedisServer();
  TestRedisServer(const TestRedisServer&) = delete;

  /// "redis://127.0.0.1:PORT", for `--presence`.
  const std::string& Url() const { return url_; }

  /// Ends the server at once, as a crash or a pulled plug would; whatever it held is gone.
  void Kill();
  /// Starts it again after `Kill`, on the same port and empty. Throws when it does not come up.
  void Restart();

 private:
  /// Starts the server on `port`; false when it ended at once, the port being taken.
  bool StartOn(int port);

  std::unique_ptr<ChildProcess> process_;
  std::string url_;
  std::string folder_, password_;
  int port_ = 0;
};

}  // namespace zt
