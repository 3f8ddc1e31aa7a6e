#include "server/sql.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/set_aside.h"
#include "server/postgres_connection.h"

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

/// Tables, indexes and the like that the file holds; -1 when it cannot tell.
int TableCount(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  int tables = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW) {
    tables = sqlite3_column_int(count, 0);
  }
  sqlite3_finalize(count);
  return tables;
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
  if (PostgresConnection::IsUrl(path_)) {
    postgres_ = std::make_unique<PostgresConnection>(path_);
    return;
  }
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
    // A file that is there was a store: one that holds nothing, as when it was cut to nothing, is damaged like any
    // other and is never taken for a new store.
    const bool existed = !path_.empty() && std::filesystem::exists(std::filesystem::symlink_status(path_));
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
      verdict = QuickCheck(db_);
      if (verdict == "ok" && existed && TableCount(db_) == 0) verdict = "it holds no tables";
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
  if (postgres_) {
    postgres_->Verify();
    return;
  }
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
  if (postgres_) {
    postgres_->Execute(sql);
    return;
  }
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("storage failed: " + message);
  }
}

void SqlDatabase::Schema(const char* sql) {
  if (postgres_) {
    postgres_->Schema(sql);
    return;
  }
  Execute(sql);
  schema_.emplace_back(sql);
}

void SqlDatabase::AddColumn(std::string_view table, std::string_view column, std::string_view type) {
  const std::string add = "ALTER TABLE " + std::string(table) + " ADD COLUMN ";
  const std::string definition = std::string(column) + " " + std::string(type);
  if (postgres_) {
    postgres_->Execute(add + "IF NOT EXISTS " + definition);
    return;
  }
  SqlStatement has(*this, "SELECT count(*) FROM pragma_table_info(?) WHERE name = ?");
  has.Bind(table).Bind(column);
  has.Step();
  if (has.Number(0) == 0) Execute((add + definition).c_str());
}

int SqlDatabase::Changes() const { return postgres_ ? postgresChanges_ : sqlite3_changes(db_); }

bool SqlDatabase::InTransaction() const { return postgres_ ? postgres_->InTransaction() : !sqlite3_get_autocommit(db_); }

SqlStatement::SqlStatement(SqlDatabase& db, const char* sql) : owner_(db) {
  db.Verify();
  if (db.postgres_) {
    sql_ = sql;
    ++owner_.statements_;
    return;
  }
  db_ = db.db_;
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
  if (owner_.postgres_) {
    values_.emplace_back(text);
    return *this;
  }
  sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqlStatement& SqlStatement::Bind(int64_t number) {
  if (owner_.postgres_) {
    values_.push_back(std::to_string(number));
    return *this;
  }
  sqlite3_bind_int64(statement_, ++bound_, number);
  return *this;
}

bool SqlStatement::Step() {
  if (owner_.postgres_) {
    if (!rows_) {
      rows_ = owner_.postgres_->Run(sql_, values_);
      owner_.postgresChanges_ = rows_->Changed();
    }
    return ++row_ < rows_->Count();
  }
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) throw std::runtime_error(std::string("storage failed: ") + sqlite3_errmsg(db_));
  return false;
}

std::string SqlStatement::Text(int column) const {
  if (rows_) return rows_->Text(row_, column);
  const auto* text = sqlite3_column_text(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
}

int64_t SqlStatement::Number(int column) const {
  if (!rows_) return sqlite3_column_int64(statement_, column);
  // PostgreSQL writes a truth as t or f where SQLite counts 1 or 0, and a sum as a decimal.
  const std::string text = rows_->Text(row_, column);
  if (text == "t") return 1;
  if (text == "f") return 0;
  return std::strtoll(text.c_str(), nullptr, 10);
}

bool SqlStatement::IsNull(int column) const {
  return rows_ ? rows_->IsNull(row_, column) : sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db), nested_(db.InTransaction()) {
  if (nested_) {
    db_.Execute("SAVEPOINT part");
    return;
  }
  db_.Verify();
  // On a database that several servers share, a transaction sees the others' commits as if each came whole before
  // or after it, as SQLite's one writer gives; one that would see otherwise fails and changes nothing.
  db_.Execute(db_.postgres_ ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction() {
  if (done_) return;
  const char* undo = nested_ ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK";
  try {
    if (db_.postgres_) {
      db_.postgres_->Execute(undo);
    } else {
      sqlite3_exec(db_.db_, undo, nullptr, nullptr, nullptr);
    }
  } catch (const std::exception& error) {
    Log::Warning("A transaction could not be rolled back: {}", error.what());
  }
}

void SqlTransaction::Commit() {
  db_.Execute(nested_ ? "RELEASE part" : "COMMIT");
  done_ = true;
}

}  // namespace zt::server
