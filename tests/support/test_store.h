#pragma once

#include <string>
#include <string_view>

namespace zt {

/// Where a test keeps a server's store. As a rule a file of the given name in the test's folder, or nothing (in
/// memory) when no name is given; when the tests run on PostgreSQL (ctest's "postgresql." tests, whose variable
/// ZENTARO_TEST_POSTGRES names the file that holds the address of a database server started for them), a database
/// of its own on that server, made for this test and dropped after it. A test that restarts its server keeps the
/// same store.
class TestStore {
 public:
  explicit TestStore(std::string file = {});
  ~TestStore();
  TestStore(const TestStore&) = delete;

  const std::string& Location() const { return location_; }
  /// Whether the tests run on PostgreSQL.
  static bool OnPostgres();

 private:
  std::string location_;
  std::string database_;  ///< Made on PostgreSQL.
};

/// A PostgreSQL server of one test's own, for a test of whole processes on it: started by the tests' script
/// `postgres_server.sh` and stopped with this object. While it runs, a `TestStore` is a database on it.
class TestPostgresServer {
 public:
  /// `script` is postgres_server.sh; `folder` keeps the file of the server's address.
  TestPostgresServer(const std::string& script, const std::string& folder);
  ~TestPostgresServer();
  TestPostgresServer(const TestPostgresServer&) = delete;

 private:
  std::string script_;
  std::string address_;
};

}  // namespace zt
