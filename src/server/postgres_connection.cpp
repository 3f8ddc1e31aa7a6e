#include "server/postgres_connection.h"

#include <libpq-fe.h>

#include <cctype>
#include <regex>
#include <stdexcept>
#include <string_view>

#include "engine/base/log.h"
#include "server/sql.h"

namespace zt::server {

namespace {

std::string ErrorOf(pg_conn* connection) {
  std::string message = connection ? PQerrorMessage(connection) : "no memory";
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  return message;
}

/// Throws unless `result` is a statement's success; frees it either way when it throws.
pg_result* Checked(pg_result* result, pg_conn* connection) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  std::string message = result ? PQresultErrorMessage(result) : ErrorOf(connection);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  // A serializable transaction that met another's change, or a deadlock: the database undid it, and it may run again.
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const bool conflict = state && (std::string_view(state) == "40001" || std::string_view(state) == "40P01");
  PQclear(result);
  if (conflict) throw StoreConflict("storage conflict: " + message);
  throw std::runtime_error("storage failed: " + message);
}

}  // namespace

PostgresRows::PostgresRows(pg_result* result) : result_(result) {}

PostgresRows::~PostgresRows() { PQclear(result_); }

int PostgresRows::Count() const { return PQntuples(result_); }

std::string PostgresRows::Text(int row, int column) const {
  if (row >= Count() || column >= PQnfields(result_)) return {};
  return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

bool PostgresRows::IsNull(int row, int column) const {
  return row >= Count() || column >= PQnfields(result_) || PQgetisnull(result_, row, column);
}

int PostgresRows::Changed() const {
  const char* changed = PQcmdTuples(result_);
  return changed && *changed ? std::atoi(changed) : 0;
}

PostgresConnection::PostgresConnection(const std::string& url) : url_(url) { Connect(); }

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

bool PostgresConnection::IsUrl(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string PostgresConnection::Shown(std::string_view url) {
  std::string shown(url.substr(0, url.find('?')));
  // "scheme://user:password@host" keeps the user and drops the password.
  const size_t scheme = shown.find("://");
  const size_t at = shown.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme != std::string::npos && at != std::string::npos) {
    const size_t colon = shown.find(':', scheme + 3);
    if (colon != std::string::npos && colon < at) shown.erase(colon, at - colon);
  }
  return shown;
}

void PostgresConnection::Connect() {
  PQfinish(connection_);
  prepared_.clear();
  connection_ = PQconnectdb(url_.c_str());
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
    const std::string error = ErrorOf(connection_);
    PQfinish(connection_);
    connection_ = nullptr;
    throw std::runtime_error("cannot reach the database at " + Shown(url_) + ": " + error);
  }
  // Notices (a table that already exists) are the database's business, not the server's log.
  PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
  Execute("SET client_encoding = 'UTF8'");
}

void PostgresConnection::Execute(std::string_view sql) {
  if (!connection_) Connect();
  PQclear(Checked(PQexec(connection_, std::string(sql).c_str()), connection_));
}

void PostgresConnection::Schema(std::string_view sql) { Execute(SchemaTypes(sql)); }

std::unique_ptr<PostgresRows> PostgresConnection::Run(std::string_view sql, const std::vector<std::string>& values) {
  if (!connection_) Connect();
  std::string key(sql);
  auto plan = prepared_.find(key);
  if (plan == prepared_.end()) {
    const std::string name = "s" + std::to_string(prepared_.size());
    PQclear(Checked(PQprepare(connection_, name.c_str(), Placeholders(sql).c_str(), 0, nullptr), connection_));
    plan = prepared_.emplace(std::move(key), name).first;
  }
  std::vector<const char*> texts;
  texts.reserve(values.size());
  for (const std::string& value : values) {
    // PostgreSQL's text holds no NUL, and a value cut at one would be stored changed.
    if (value.find('\0') != std::string::npos) throw std::runtime_error("storage refused a text holding a NUL");
    texts.push_back(value.c_str());
  }
  pg_result* result = PQexecPrepared(connection_, plan->second.c_str(), static_cast<int>(texts.size()),
                                     texts.data(), nullptr, nullptr, 0);
  return std::make_unique<PostgresRows>(Checked(result, connection_));
}

bool PostgresConnection::InTransaction() const {
  return connection_ && PQtransactionStatus(connection_) != PQTRANS_IDLE;
}

void PostgresConnection::Verify() {
  if (connection_ && PQstatus(connection_) == CONNECTION_OK) return;
  if (InTransaction()) throw std::runtime_error("the connection to the database was lost inside a transaction");
  Log::Warning("The connection to the database at {} was lost; connecting again", Shown(url_));
  Connect();
}

std::string PostgresConnection::Placeholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 8);
  int next = 0;
  bool quoted = false;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'') quoted = !quoted;
    if (quoted || c != '?') {
      out += c;
      continue;
    }
    size_t digits = i + 1;
    while (digits < sql.size() && std::isdigit(static_cast<unsigned char>(sql[digits]))) ++digits;
    if (digits > i + 1) {
      // "?N" names its value, and a later bare "?" takes the one after the highest named so far.
      const int number = std::stoi(std::string(sql.substr(i + 1, digits - i - 1)));
      next = std::max(next, number);
      out += '$';
      out.append(sql.substr(i + 1, digits - i - 1));
      i = digits - 1;
    } else {
      out += '$';
      out += std::to_string(++next);
    }
  }
  return out;
}

std::string PostgresConnection::SchemaTypes(std::string_view sql) {
  static const std::regex counting(R"(\bINTEGER PRIMARY KEY AUTOINCREMENT\b)");
  static const std::regex integer(R"(\bINTEGER\b)");
  static const std::regex withoutRowid(R"(\s+WITHOUT ROWID\s*$)");
  std::string out = std::regex_replace(std::string(sql), withoutRowid, "");
  out = std::regex_replace(out, counting, "BIGSERIAL PRIMARY KEY");
  out = std::regex_replace(out, integer, "BIGINT");
  // SQLite numbers every row, and the stores order by that number where rows came in the same second: a table
  // gains a counting column of that name.
  if (out.starts_with("CREATE TABLE") && out.ends_with(")")) out.insert(out.size() - 1, ", rowid BIGSERIAL");
  return out;
}

}  // namespace zt::server
