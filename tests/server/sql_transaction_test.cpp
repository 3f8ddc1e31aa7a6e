// Transactions inside transactions: a change made of several steps is stored whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/sql.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

class SqlTransactionTest : public testing::Test {
 protected:
  SqlTransactionTest() {
    db.Schema("CREATE TABLE IF NOT EXISTS steps (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)");
  }

  void Add(const char* name) { SqlStatement(db, "INSERT INTO steps (name) VALUES (?)").Bind(name).Step(); }
  std::vector<std::string> Stored() {
    SqlStatement select(db, "SELECT name FROM steps ORDER BY id");
    std::vector<std::string> names;
    while (select.Step()) names.push_back(select.Text(0));
    return names;
  }

  TemporaryFolder folder;
  TestStore store{folder.Path() + "/store.sqlite"};
  SqlDatabase db{store.Location()};
};

TEST_F(SqlTransactionTest, APartCommittedInsideAWholeThatFailsIsNotStored) {
  {
    SqlTransaction whole(db);
    Add("before");
    SqlTransaction part(db);
    Add("part");
    part.Commit();
  }  // the whole ends without its commit
  EXPECT_TRUE(Stored().empty());
}

TEST_F(SqlTransactionTest, APartThatFailsInsideAWholeTakesOnlyItsOwnStepsBack) {
  {
    SqlTransaction whole(db);
    Add("before");
    {
      SqlTransaction part(db);
      Add("part");
    }
    Add("after");
    whole.Commit();
  }
  EXPECT_EQ(Stored(), (std::vector<std::string>{"before", "after"}));
  SqlTransaction next(db);  // and the next one starts afresh
  Add("next");
  next.Commit();
  EXPECT_EQ(Stored().size(), 3u);
}

}  // namespace
}  // namespace zt::server
