/*
 * Reads the friendships straight from a store's tables, joining players twice to turn each row's
 * two ids into usernames.
 */
#include "tests/online/stored_friendships.h"

#include "server/sql.h"

namespace zt {

std::vector<std::set<std::string>> StoredFriendships(const std::string& location) {
  server::SqlDatabase db(location);
  server::SqlStatement friends(db,
                               "SELECT pa.username, pb.username FROM friends f JOIN players pa ON pa.idnumber = f.a "
                               "JOIN players pb ON pb.idnumber = f.b");
  // As a set, a pair compares equal whichever friend is in column a; the rows have no fixed order.
  std::vector<std::set<std::string>> friendships;
  while (friends.Step()) friendships.push_back({friends.Text(0), friends.Text(1)});
  return friendships;
}

}  // namespace zt
