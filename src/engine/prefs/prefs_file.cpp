/*
 * Stores the settings as rows of a single SQLite table and turns SQLite's result codes into
 * exceptions. The constructor opens the connection and ensures the table, after which `Read`
 * checks the whole file before loading it and `Write` applies a set of changed keys as one
 * transaction. Nearly every SQLite call goes through `Check`, whose damage flag lets the caller
 * tell a bad file from a failing disk.
 */
#include "engine/prefs/prefs_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/base/clock.h"

namespace zt {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

int Check(int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  // Our own statements are sound, so a plain error means that the file holds some other table.
  const bool isDamage = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
  throw PrefsFile::Error(sqlite3_errstr(result), isDamage);
}

void Execute(sqlite3* connection, const char* sql) { Check(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr)); }

Statement Prepare(sqlite3* connection, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr));
  // The finalizer travels with the pointer, so a statement is released even when a later step
  // throws.
  return {statement, sqlite3_finalize};
}

std::string TextAt(const Statement& row, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
  // The length is passed explicitly, so text with zero bytes inside stays whole. A null pointer
  // stands for NULL or an empty value.
  return bytes ? std::string(bytes, sqlite3_column_bytes(row.get(), column)) : std::string();
}

void Bind(const Statement& statement, int place, int value) { Check(sqlite3_bind_int(statement.get(), place, value)); }

void Bind(const Statement& statement, int place, float value) {
  Check(sqlite3_bind_double(statement.get(), place, value));
}

void Bind(const Statement& statement, int place, const std::string& value) {
  // SQLITE_STATIC means that SQLite makes no copy: the string must stay alive and unchanged until
  // the statement has run.
  Check(sqlite3_bind_text(statement.get(), place, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
}

}  // namespace

PrefsFile::PrefsFile(const std::string& path) : connection_(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(path.c_str(), &connection);
  // SQLite usually hands out a connection even when opening fails, so it is owned before the check
  // can throw.
  connection_.reset(connection);
  Check(result);
  ::chmod(path.c_str(), 0600);  // Its journal takes the file's own rights.
  // A simulated run commits many times a real second, and need not outlast a power cut.
  if (Clock::IsSimulated()) Execute(connection, "PRAGMA synchronous = OFF");
  // The value column has no declared type, so integers, floats and text keep their own storage
  // class and `Read` can tell them apart.
  Execute(connection, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
}

PrefsFile::Values PrefsFile::Read() {
  const Statement check = Prepare(connection_.get(), "PRAGMA integrity_check");
  // A sound file gives a single row reading "ok"; anything else is raised as damage.
  if (Check(sqlite3_step(check.get())) != SQLITE_ROW || TextAt(check, 0) != "ok") Check(SQLITE_CORRUPT);

  Values values;
  const Statement rows = Prepare(connection_.get(), "SELECT key, value FROM prefs");
  while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
    auto& value = values[TextAt(rows, 0)];
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER:
        value = sqlite3_column_int(rows.get(), 1);
        break;
      case SQLITE_FLOAT:
        value = static_cast<float>(sqlite3_column_double(rows.get(), 1));
        break;
      default:
        value = TextAt(rows, 1);
    }
  }
  return values;
}

void PrefsFile::Write(const Values& values, const std::set<std::string>& changed) {
  sqlite3* const connection = connection_.get();
  try {
    // Takes the write lock at the start, so a competing writer makes this fail before any row is
    // touched.
    Execute(connection, "BEGIN IMMEDIATE");
    const Statement put = Prepare(connection, "REPLACE INTO prefs VALUES (?, ?)");
    const Statement erase = Prepare(connection, "DELETE FROM prefs WHERE key = ?");
    for (const std::string& key : changed) {
      const auto found = values.find(key);
      const Statement& statement = found == values.end() ? erase : put;
      Bind(statement, 1, key);
      if (found != values.end()) std::visit([&](const auto& value) { Bind(statement, 2, value); }, found->second);
      Check(sqlite3_step(statement.get()));
      // A statement must be reset before it can be bound again for the next key.
      sqlite3_reset(statement.get());
    }
    Execute(connection, "COMMIT");
  } catch (const Error&) {
    // Both statements are already finalized here by unwinding. The result is ignored, so a
    // rollback without an open transaction cannot hide the first error.
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace zt
