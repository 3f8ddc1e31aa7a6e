// The statements as the stores write them, in PostgreSQL's forms.
#include "server/postgres_connection.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

TEST(PostgresForms, PlaceholdersAreNumberedOutsideQuotedText) {
  const struct {
    const char* written;
    const char* sent;
  } cases[] = {
      {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2"},
      // A named one is reused, and a bare one after it takes the next number.
      {"DELETE FROM f WHERE (x = ?1 AND y = ?2) OR (x = ?2 AND y = ?1)",
       "DELETE FROM f WHERE (x = $1 AND y = $2) OR (x = $2 AND y = $1)"},
      {"SELECT id FROM c WHERE k = ? ORDER BY k = ?1 DESC LIMIT ?", "SELECT id FROM c WHERE k = $1 ORDER BY k = $1 DESC LIMIT $2"},
      {"SELECT '?' || ?, 'it''s ?' FROM t", "SELECT '?' || $1, 'it''s ?' FROM t"},
  };
  for (const auto& c : cases) EXPECT_EQ(PostgresConnection::Placeholders(c.written), c.sent) << c.written;
}

TEST(PostgresForms, TablesTakeWideIntegersAndCountingKeys) {
  EXPECT_EQ(PostgresConnection::SchemaTypes("CREATE TABLE r (id INTEGER PRIMARY KEY AUTOINCREMENT, at INTEGER NOT NULL, "
                                            "note TEXT, INTEGERS TEXT)"),
            "CREATE TABLE r (id BIGSERIAL PRIMARY KEY, at BIGINT NOT NULL, note TEXT, INTEGERS TEXT, rowid BIGSERIAL)");
  EXPECT_EQ(PostgresConnection::SchemaTypes("CREATE INDEX i ON r (at)"), "CREATE INDEX i ON r (at)");
  EXPECT_EQ(PostgresConnection::SchemaTypes("CREATE TABLE k (a TEXT, PRIMARY KEY (a)) WITHOUT ROWID"),
            "CREATE TABLE k (a TEXT, PRIMARY KEY (a), rowid BIGSERIAL)");
}

TEST(PostgresForms, TheLogShowsNoPassword) {
  EXPECT_EQ(PostgresConnection::Shown("postgresql://zentaro:secret@db.example:5432/world?sslmode=require"),
            "postgresql://zentaro@db.example:5432/world");
  EXPECT_EQ(PostgresConnection::Shown("postgresql:///world?host=/tmp/x&password=secret"), "postgresql:///world");
}

}  // namespace
}  // namespace zt::server
