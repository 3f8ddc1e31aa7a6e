// Players befriend each other, each a process of its own: requests found by name and accepted, both lists showing
// the other online with his presence and online friends first, a friend who quits shown offline within his
// presence's time, and a removal that takes each from the other's list and from the backend's store: on the server's
// SQLite file and on a PostgreSQL database of the test's own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/scene/routine.h"
#include "server/sql.h"
#include "tests/online/online_session.h"
#include "tests/online/stored_friendships.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

/// `store` is the session's server's --store, or empty for the file in its folder.
void BefriendQuitAndRemove(OnlineSession& session, const std::string& store) {
  session.AddPlayer("asker", "friends_asker");
  session.AddPlayer("leaver", "friends_leaver");
  session.AddPlayer("stayer", "friends_stayer");
  session.Finish();
  std::map<std::string, std::string> names;
  for (const char* role : {"asker", "leaver", "stayer"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
    names[role] = session.Wait(role).Printed("me ");
  }
  const std::string &asker = names["asker"], &leaver = names["leaver"], &stayer = names["stayer"];
  EXPECT_EQ(session.Wait("asker").Printed("online "), leaver + " " + stayer);
  EXPECT_EQ(session.Wait("leaver").Printed("online "), asker);
  EXPECT_EQ(session.Wait("stayer").Printed("online "), asker);
  EXPECT_EQ(session.Wait("asker").Printed("offline "), leaver);
  EXPECT_EQ(session.Wait("asker").Printed("removed "), stayer);
  EXPECT_EQ(session.Wait("stayer").Printed("removed "), asker);

  // The store keeps the one friendship left, and no request stands.
  const std::string location = store.empty() ? session.ServerFolder() + "/server.sqlite" : store;
  EXPECT_EQ(StoredFriendships(location), (std::vector<std::set<std::string>>{{asker, leaver}})) << session.Describe();
  server::SqlDatabase db(location);
  server::SqlStatement requests(db, "SELECT count(*) FROM friend_requests");
  ASSERT_TRUE(requests.Step());
  EXPECT_EQ(requests.Number(0), 0);
}

TEST(Friends, RequestsByNameAreAcceptedFriendsShowOnlineAQuitterGoesOfflineAndARemovalEndsIt) {
  OnlineSession session;
  BefriendQuitAndRemove(session, {});
}

// The same again on the test network's good and poor links.
class FriendsOnEveryLink : public OnEveryLink {};

TEST_P(FriendsOnEveryLink, RequestsByNameAreAcceptedFriendsShowOnlineAQuitterGoesOfflineAndARemovalEndsIt) {
  BefriendQuitAndRemove(Session(), {});
}

INSTANTIATE_TEST_SUITE_P(Links, FriendsOnEveryLink, testing::Values(kGoodLink, kPoorLink), LinkName);

TEST(Friends, OnAPostgreSQLStoreRequestsAreAcceptedAQuitterGoesOfflineAndARemovalEndsIt) {
  TemporaryFolder folder;
  const TestPostgresServer postgres(std::string(ZENTARO_ONLINE_SCRIPTS) + "/../server/postgres_server.sh", folder.Path());
  const TestStore store;
  OnlineSession session({"--store", store.Location()});
  BefriendQuitAndRemove(session, store.Location());
}

TEST(Friends, AFriendsCityRoomIsJoinedFromHisRowAndOneInAnotherRegionIsRefused) {
  OnlineSession session;
  session.AddPlayer("host", "friends_room_host");
  session.AddPlayer("joiner", "friends_room_guest", {"--let", "region=eu", "--let", "outcome=Plate of "});
  session.AddPlayer("far", "friends_room_guest", {"--let", "region=us", "--let", "outcome=is in another region"});
  session.Finish();
  for (const char* role : {"host", "joiner", "far"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const std::string host = session.Wait("host").Printed("me ");
  // The joiner drives in the host's room and sees his car; the other was told, and stayed in the menu.
  EXPECT_NE(session.Wait("joiner").log.find("Plate of " + host + ":"), std::string::npos) << session.Describe();
  const std::string& far = session.Wait("far").log;
  EXPECT_NE(far.find("The room of " + host + " is in another region: eu"), std::string::npos);
  EXPECT_EQ(far.find("Plate of " + host + ":"), std::string::npos);
}

// A friend's room of two with a password, tried from the friends list: a wrong password is refused and the right one
// admits; the full room is refused while the friend's presence still counts a free place, and a room of an older game
// is refused, as that game tells of it.
TEST(Friends, AFriendsRoomRefusesAWrongPasswordAFullRoomAndAnotherVersionEachWithItsMessage) {
  OnlineSession session;
  const std::vector<std::string> password = {"--let", "password=tulip7"};
  session.AddPlayer("host", "friends_refuser_host",
                    {"--let", "password=tulip7", "--let", "version=" + Application::Version()});
  session.AddPlayer("locked", "friends_refused_locked", password);
  session.AddPlayer("late", "friends_refused_late", password);
  session.Finish();
  for (const char* role : {"host", "locked", "late"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const std::string host = session.Wait("host").Printed("me ");
  const OnlineSession::Outcome& locked = session.Wait("locked");
  EXPECT_NE(locked.output.find("refused\nadmitted"), std::string::npos) << locked.output;
  EXPECT_TRUE(locked.Logged("sifre yalnis odaya giremezsin"));
  EXPECT_TRUE(locked.Logged("Sifre dogru"));
  const OnlineSession::Outcome& late = session.Wait("late");
  EXPECT_NE(late.output.find("refused full\nrefused version"), std::string::npos) << late.output;
  EXPECT_TRUE(late.Logged("The friend's room is full"));
  EXPECT_TRUE(late.Logged("The room of " + host + " is of another version"));
  EXPECT_TRUE(session.Wait("host").Logged(locked.Printed("me ") + " waits in the room lobby"));
  EXPECT_FALSE(session.Wait("host").Logged(late.Printed("me ") + " waits in the room lobby"))
      << "the refused player never came in";
  for (const char* role : {"host", "locked", "late"}) {
    EXPECT_FALSE(session.Wait(role).Logged("tulip7")) << role;
  }
}

TEST(Friends, APlayerOfTheRoomIsAskedFromThePlayerListAndAnswersWhileDriving) {
  OnlineSession session;
  session.AddPlayer("host", "friends_city_asker");
  session.AddPlayer("guest", "friends_city_guest");
  session.Finish();
  for (const char* role : {"host", "guest"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  EXPECT_EQ(session.Wait("host").Printed("answered "), session.Wait("guest").Printed("me "));
  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement friends(store, "SELECT count(*) FROM friends");
  ASSERT_TRUE(friends.Step());
  EXPECT_EQ(friends.Number(0), 1);
}

}  // namespace
}  // namespace zt
