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

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string url_;
};

}  // namespace zt
