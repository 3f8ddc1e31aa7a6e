#include "server/sql.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/set_aside.h"

namespace zt::server {

namespace {

/// The first answer of SQLite's quick check: "ok" for a sound file.
std::string QuickCheck(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  std::string verdict = "unreadable";
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  return verdict;
}

/// Tells what a server that stopped without closing lost when its write-ahead log went missing: the changes not yet
/// in the file, counted from the shared index, which outlives the kill.
void TellOfALostLog(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::exists(path + "-wal") || !fs::exists(path + "-shm")) return;
  std::ifstream index(path + "-shm", std::ios::binary);
  // The index's header: its own copy of the log's frame count at byte 16, the frames already in the file at 96.
  unsigned char header[100] = {};
  if (!index.read(reinterpret_cast<char*>(header), sizeof header) || header[12] == 0) return;
  uint32_t frames = 0, backfilled = 0;
  std::memcpy(&frames, header + 16, sizeof frames);
  std::memcpy(&backfilled, header + 96, sizeof backfilled);
  if (frames > backfilled) {
    Log::Error(
        "The write-ahead log of {} is missing after the server stopped without closing: {} pages of changes that "
        "were not yet in the file are lost",
        path, frames - backfilled);
  } else {
    Log::Warning(
        "The write-ahead log of {} is missing after the server stopped without closing; every change it held was "
        "already in the file",
        path);
  }
}

}  // namespace

SqlDatabase::SqlDatabase(const std::string& path) : path_(path) {
  if (!path_.empty() && std::filesystem::path(path_).has_parent_path()) {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
  }
  if (!path_.empty()) TellOfALostLog(path_);
  Open();
}

SqlDatabase::~SqlDatabase() { Close(); }

void SqlDatabase::Open() {
  const std::string file = path_.empty() ? ":memory:" : path_;
  for (int attempt = 0;; ++attempt) {
    std::string verdict;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
      verdict = QuickCheck(db_);
      if (verdict == "ok") break;
    } else {
      verdict = db_ ? sqlite3_errmsg(db_) : "no memory";
    }
    Close();
    if (path_.empty() || attempt == 1) throw std::runtime_error("cannot open the database at " + file + ": " + verdict);
    Log::Error("The database {} is damaged ({}); it was set aside as {}, and a new one begins", path_, verdict,
               SetAside());
  }
  if (!path_.empty()) ::chmod(path_.c_str(), 0600);  // Its log and index take the file's own rights.
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=FULL");
  Execute("PRAGMA wal_autocheckpoint=1");
  for (const std::string& sql : schema_) Execute(sql.c_str());
  changed_ = false;
  Remember();
}

void SqlDatabase::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqlDatabase::SetAside() {
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_))) return "nothing, as it is gone";
  return SetAsideDamaged(path_);
}

void SqlDatabase::Remember() {
  struct stat file = {};
  if (path_.empty() || ::stat(path_.c_str(), &file) != 0) return;
  device_ = file.st_dev;
  inode_ = file.st_ino;
  size_ = file.st_size;
}

bool SqlDatabase::ChangedOnDisk() {
  if (path_.empty()) return false;
  struct stat file = {};
  std::string what;
  if (::stat(path_.c_str(), &file) != 0) {
    what = "was removed";
  } else if (file.st_dev != device_ || file.st_ino != inode_) {
    what = "was replaced by another file";
  } else if (file.st_size < size_) {
    what = fmt::format("shrank from {} to {} bytes", size_, file.st_size);
  } else {
    size_ = file.st_size;
    return false;
  }
  Log::Error("The database {} {} while the server ran: what it held is lost to this server, and a new file begins",
             path_, what);
  return true;
}

void SqlDatabase::Verify() {
  if (!changed_) changed_ = ChangedOnDisk();
  if (!changed_) return;
  // Statements of the old file that are still open would write into it, so the request under way fails.
  if (statements_ > 0 || !sqlite3_get_autocommit(db_)) {
    throw std::runtime_error("the database " + path_ + " changed under the server");
  }
  Close();
  Log::Error("The database {} that changed under the server was set aside as {}", path_, SetAside());
  Open();
}

void SqlDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("storage failed: " + message);
  }
}

void SqlDatabase::Schema(const char* sql) {
  Execute(sql);
  schema_.emplace_back(sql);
}

int SqlDatabase::Changes() const { return sqlite3_changes(db_); }

SqlStatement::SqlStatement(SqlDatabase& db, const char* sql) : owner_(db) {
  db.Verify();
  db_ = db.Handle();
  if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("bad statement: ") + sqlite3_errmsg(db_));
  }
  ++owner_.statements_;
}

SqlStatement::~SqlStatement() {
  sqlite3_finalize(statement_);
  --owner_.statements_;
}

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

bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db), nested_(sqlite3_get_autocommit(db.Handle()) == 0) {
  if (nested_) {
    db_.Execute("SAVEPOINT part");
    return;
  }
  db_.Verify();
  db_.Execute("BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction() {
  if (done_) return;
  if (nested_) {
    sqlite3_exec(db_.Handle(), "ROLLBACK TO part; RELEASE part", nullptr, nullptr, nullptr);
  } else {
    sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void SqlTransaction::Commit() {
  db_.Execute(nested_ ? "RELEASE part" : "COMMIT");
  done_ = true;
}

}  // namespace zt::server
