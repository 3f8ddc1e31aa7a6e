#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace zt::server {

/// The result of one statement on PostgreSQL: every row at once, read by the statement one by one.
class PostgresRows {
 public:
  explicit PostgresRows(pg_result* result);
  ~PostgresRows();
  PostgresRows(const PostgresRows&) = delete;

  int Count() const;
  std::string Text(int row, int column) const;
  bool IsNull(int row, int column) const;
  /// Rows that the statement changed.
  int Changed() const;

 private:
  pg_result* result_;
};

/// One connection to a PostgreSQL database for the servers' stores. It takes the statements as the stores write them
/// for both engines (placeholders `?` and `?N`, SQLite's column types in the tables) and gives them to PostgreSQL in
/// its own forms, each prepared once per connection.
class PostgresConnection {
 public:
  /// `url` is a libpq connection URL ("postgresql://user@host:port/database?..."). Throws `std::runtime_error` when the
  /// database cannot be reached. A password is best left out of it, in the server's ~/.pgpass or PGPASSWORD.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;

  /// Whether `location` names a PostgreSQL database rather than a file.
  static bool IsUrl(std::string_view location);
  /// The URL without its password and options, for the log.
  static std::string Shown(std::string_view url);

  /// Runs statements without values; throws `std::runtime_error` when one fails.
  void Execute(std::string_view sql);
  /// Runs a table's or an index's statement, after turning SQLite's column types into PostgreSQL's.
  void Schema(std::string_view sql);
  /// Runs one statement with its values, all given as text for the server to read as the columns' types.
  std::unique_ptr<PostgresRows> Run(std::string_view sql, const std::vector<std::string>& values);
  /// Whether a transaction is open.
  bool InTransaction() const;
  /// Mends a connection that was lost between requests; throws when it is lost inside a transaction, so that the
  /// request under way fails rather than half of it being kept.
  void Verify();

  /// The statement in PostgreSQL's form: `?` numbered in order, `?N` as `$N`, outside quoted text.
  static std::string Placeholders(std::string_view sql);
  /// A table's statement in PostgreSQL's types: 64-bit integers, a counting key for SQLite's AUTOINCREMENT, and a
  /// counting column "rowid" for the number that SQLite gives every row.
  static std::string SchemaTypes(std::string_view sql);

 private:
  void Connect();

  std::string url_;
  pg_conn* connection_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  ///< The statements' texts, by the name of their plan.
};

}  // namespace zt::server
