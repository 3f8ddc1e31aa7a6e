#include "server/sql.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/log.h"

namespace zt::server {

namespace {

bool Usable(sqlite3* db) {
  return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SqlDatabase::SqlDatabase(const std::string& path) {
  const std::string file = path.empty() ? ":memory:" : path;
  if (!path.empty() && std::filesystem::path(path).has_parent_path()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  }
  for (int attempt = 0;; ++attempt) {
    if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK && Usable(db_)) break;
    sqlite3_close(db_);
    db_ = nullptr;
    if (path.empty() || attempt == 1) throw std::runtime_error("cannot open the database at " + file);
    const std::string aside = path + ".damaged";
    std::filesystem::rename(path, aside);
    Log::Error("The database {} could not be read; it was set aside as {}", path, aside);
  }
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=FULL");
}

SqlDatabase::~SqlDatabase() { sqlite3_close(db_); }

void SqlDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("storage failed: " + message);
  }
}

int SqlDatabase::Changes() const { return sqlite3_changes(db_); }

SqlStatement::SqlStatement(const SqlDatabase& db, const char* sql) : db_(db.Handle()) {
  if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("bad statement: ") + sqlite3_errmsg(db_));
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement& SqlStatement::Bind(std::string_view text) {
  sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqlStatement& SqlStatement::Bind(int64_t number) {
  sqlite3_bind_int64(statement_, ++bound_, number);
  return *this;
}

bool SqlStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) throw std::runtime_error(std::string("storage failed: ") + sqlite3_errmsg(db_));
  return false;
}

std::string SqlStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
}

int64_t SqlStatement::Number(int column) const { return sqlite3_column_int64(statement_, column); }

SqlTransaction::~SqlTransaction() {
  if (!done_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::Commit() {
  db_.Execute("COMMIT");
  done_ = true;
}

}  // namespace zt::server
