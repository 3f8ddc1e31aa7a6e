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

// Two servers on one shared database read the same rows and each adds one from what it read: the one that commits
// second is refused, changes nothing, and its request runs again on what the first stored.
TEST_F(SqlTransactionTest, AConflictWithAnotherServerIsToldAndItsRequestRunsAgainWhole) {
  if (!TestStore::OnPostgres()) GTEST_SKIP() << "one SQLite file lets one writer in at a time, so none conflicts";
  SqlDatabase other{store.Location()};
  auto addBesideOther = [&](SqlDatabase& into, const char* name) {
    SqlTransaction whole(into);
    SqlStatement count(into, "SELECT count(*) FROM steps");
    count.Step();
    SqlStatement(into, "INSERT INTO steps (name) VALUES (?)").Bind(name).Step();
    whole.Commit();
  };
  int runs = 0;
  const int seen = RetriedOnConflict([&] {
    ++runs;
    SqlTransaction whole(db);
    const size_t before = Stored().size();
    Add("mine");
    if (runs == 1) addBesideOther(other, "theirs");  // the other server, at the same moment
    whole.Commit();
    return static_cast<int>(before);
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(seen, 1) << "the second run reads what the other server stored";
  EXPECT_EQ(Stored(), (std::vector<std::string>{"theirs", "mine"}));

  // One that keeps meeting conflicts fails after a few runs, with the conflict.
  runs = 0;
  EXPECT_THROW(RetriedOnConflict([&] {
                 ++runs;
                 SqlTransaction whole(db);
                 Stored();
                 Add("again");
                 addBesideOther(other, "again theirs");
                 whole.Commit();
               }),
               StoreConflict);
  EXPECT_EQ(runs, 5);
}

}  // namespace
}  // namespace zt::server
