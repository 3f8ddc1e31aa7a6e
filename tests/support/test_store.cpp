/*
 * Gives each test store a place of its own: the caller's file name, or a new database when
 * ZENTARO_TEST_POSTGRES is set. TestPostgresServer sets that variable for its lifetime, which
 * switches every TestStore made meanwhile to PostgreSQL. The variable is read again when a store
 * is dropped, so a store should end before its server does.
 */
#include "tests/support/test_store.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "server/postgres_connection.h"
#include "tests/support/child_process.h"

namespace zt {

namespace {

/// The address of the tests' database server, which names its "postgres" database.
std::string ServerUrl() {
  const char* file = std::getenv("ZENTARO_TEST_POSTGRES");
  if (!file || !*file) return {};
  std::ifstream in(file);
  std::string url;
  if (!std::getline(in, url) || url.empty()) {
    throw std::runtime_error(std::string("the tests' PostgreSQL server gave no address in ") + file);
  }
  return url;
}

std::string WithDatabase(const std::string& url, const std::string& database) {
  // Keeps the slash and replaces the 8 letters after it: "x/postgres?a=1" with "test_7_0" becomes
  // "x/test_7_0?a=1".
  const size_t at = url.find("/postgres?");
  if (at == std::string::npos) throw std::runtime_error("unexpected address of the tests' database server: " + url);
  return url.substr(0, at + 1) + database + url.substr(at + 9);
}

}  // namespace

bool TestStore::OnPostgres() {
  const char* file = std::getenv("ZENTARO_TEST_POSTGRES");
  return file && *file;
}

TestStore::TestStore(std::string file) : location_(std::move(file)) {
  if (!OnPostgres()) return;
  static std::atomic<int> made = 0;
  // The process id separates test programs that run at once, the counter separates stores within
  // one.
  database_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
  const std::string server = ServerUrl();
  server::PostgresConnection(server).Execute("CREATE DATABASE " + database_);
  location_ = WithDatabase(server, database_);
}

TestStore::~TestStore() {
  if (database_.empty()) return;
  try {
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail. An
    // exception must not leave a destructor, hence the catch.
    server::PostgresConnection(ServerUrl()).Execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  } catch (const std::exception&) {
    // The server's own end removes what is left.
  }
}

TestPostgresServer::TestPostgresServer(const std::string& script, const std::string& folder)
    : script_(script), address_(folder + "/postgres-address") {
  ChildProcess start(script_, {"start", address_}, folder + "/postgres-start.log");
  if (start.Wait() != 0) throw std::runtime_error("PostgreSQL did not start:\n" + ReadAll(folder + "/postgres-start.log"));
  ::setenv("ZENTARO_TEST_POSTGRES", address_.c_str(), 1);
}

TestPostgresServer::~TestPostgresServer() {
  ::unsetenv("ZENTARO_TEST_POSTGRES");
  ChildProcess(script_, {"stop", address_}, address_ + ".stop.log").Wait();
}

}  // namespace zt
