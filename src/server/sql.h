#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zt::server {

/// An SQLite file of the servers. Changes are durable when a call returns (write-ahead log, full sync).
class SqlDatabase {
 public:
  /// Opens or creates the file; a file that is no database is set aside. An empty path lives in memory. Throws
  /// `std::runtime_error` when no database can be had.
  explicit SqlDatabase(const std::string& path);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;

  /// Runs statements without values.
  void Execute(const char* sql);
  /// Rows changed by the last statement.
  int Changes() const;
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

/// A prepared statement whose values are always bound, never pasted into its text.
class SqlStatement {
 public:
  SqlStatement(const SqlDatabase& db, const char* sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;

  SqlStatement& Bind(std::string_view text);
  SqlStatement& Bind(int64_t number);
  /// True while there is a row. Throws `std::runtime_error` when the statement fails.
  bool Step();
  std::string Text(int column) const;
  int64_t Number(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

/// One transaction: committed by `Commit`, rolled back if it goes out of scope before.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlDatabase& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }
  ~SqlTransaction();
  void Commit();

 private:
  SqlDatabase& db_;
  bool done_ = false;
};

}  // namespace zt::server
