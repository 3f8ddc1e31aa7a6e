#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zt::server {

class PostgresConnection;
class PostgresRows;

/// Thrown when a store shared by several servers refuses a transaction because another one changed the same rows at
/// the same moment. Nothing of it was kept, and the request that ran it may run again as a whole.
class StoreConflict : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs `request`, once more when the shared store refuses it for a conflict, up to a few times.
template <class Request>
auto RetriedOnConflict(const Request& request) {
  for (int attempt = 1;; ++attempt) {
    try {
      return request();
    } catch (const StoreConflict&) {
      if (attempt == 5) throw;
    }
  }
}

/// A store of the servers: an SQLite file, or a PostgreSQL database that several servers share. The stores write one
/// set of statements for both, in the SQL that both engines speak; the few forms that differ (placeholders, column
/// types) are turned into PostgreSQL's by its connection.
///
/// An SQLite file of the servers, readable by its owner only. Changes are durable when a call returns (write-ahead
/// log, full sync, and each commit moved into the file at once, so that a lost log loses at most the commit in
/// flight).
///
/// Damage is set aside, told once in the log, and a fresh file begins: a file that fails its check at the opening or
/// holds no tables (such as one cut to nothing: a file that exists is never taken for a new store), and one that
/// shrinks, vanishes or is replaced while the server runs, which is noticed before every statement, so that nothing
/// written to the lost file is acknowledged.
class SqlDatabase {
 public:
  /// Opens or creates the file, or connects to the PostgreSQL database that a "postgresql://" URL names. An empty
  /// path lives in memory. Throws `std::runtime_error` when no database can be had.
  explicit SqlDatabase(const std::string& path);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;

  /// Runs statements without values.
  void Execute(const char* sql);
  /// Runs statements that make the tables, now and again whenever a fresh file replaces a damaged one.
  void Schema(const char* sql);
  /// Gives a table of a store made before one of its columns that column, null in every row; a table that has it
  /// already stays as it is. The names are the code's own, never a client's.
  void AddColumn(std::string_view table, std::string_view column, std::string_view type);
  /// Rows changed by the last statement.
  int Changes() const;
  /// Whether a transaction is open.
  bool InTransaction() const;
  /// Whether the store is a PostgreSQL database.
  bool Shared() const { return postgres_ != nullptr; }

  /// Looks whether the file changed under the server. If so, it is set aside for a fresh one when no statement or
  /// transaction is under way, and otherwise `std::runtime_error` fails the request.
  void Verify();

 private:
  friend class SqlStatement;
  friend class SqlTransaction;
  void Open();
  void Close();
  /// Sets the file and its log aside; returns the new name.
  std::string SetAside();
  bool ChangedOnDisk();
  void Remember();

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<PostgresConnection> postgres_;
  int postgresChanges_ = 0;
  std::vector<std::string> schema_;
  int statements_ = 0;  ///< Alive now.
  bool changed_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t size_ = 0;  ///< Bytes at the last look; the file never shrinks by our own hand.
};

/// A prepared statement whose values are always bound, never pasted into its text.
class SqlStatement {
 public:
  SqlStatement(SqlDatabase& db, const char* sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;

  SqlStatement& Bind(std::string_view text);
  SqlStatement& Bind(int64_t number);
  /// True while there is a row. Throws `std::runtime_error` when the statement fails.
  bool Step();
  std::string Text(int column) const;
  int64_t Number(int column) const;
  /// Whether the column holds SQL's null.
  bool IsNull(int column) const;

 private:
  SqlDatabase& owner_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
  // On PostgreSQL: the text and values until the first step runs it, then its rows.
  std::string sql_;
  std::vector<std::string> values_;
  std::unique_ptr<PostgresRows> rows_;
  int row_ = -1;
};

/// One transaction: committed by `Commit`, rolled back if it goes out of scope before. Inside another one it is a
/// part of that one, which may roll it back alone and commits it with the rest, so that a change made of several
/// steps is stored whole or not at all.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlDatabase& db);
  ~SqlTransaction();
  void Commit();

 private:
  SqlDatabase& db_;
  bool nested_ = false;
  bool done_ = false;
};

}  // namespace zt::server
