// Three players meet in a clan, each a process of its own: a clan made under a name nobody else may take, an
// applicant taken in and made a co-leader, a player invited from the player search, a removal that the backend
// refuses to a plain member, a chat whose markup is shown as written and whose pin reaches everybody, and a member
// who leaves and takes his lines and his pin with him.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/routine.h"
#include "server/sql.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

class ClansOnEveryLink : public OnEveryLink {};

TEST_P(ClansOnEveryLink, ThreePlayersMeetInAClanWithRanksTheServerKeepsAndAChatWhosePinReachesAll) {
  OnlineSession& session = Session();
  session.AddPlayer("leader", "clan_leader");
  session.AddPlayer("member", "clan_member");
  session.AddPlayer("guest", "clan_guest");
  ASSERT_TRUE(session.AllPlayedThrough());
  const std::string member = session.Wait("member").Printed("me ");
  EXPECT_EQ(session.Wait("member").Printed("name "), "taken");
  EXPECT_EQ(session.Wait("guest").Printed("kick "), "refused");
  EXPECT_EQ(session.Wait("leader").Printed("left "), member);
  EXPECT_EQ(session.Wait("guest").Printed("left "), member);
  // The co-leader whom the kick would have removed stayed to read the pin, and left only by his own hand.
  const std::string& said = session.Wait("member").output;
  ASSERT_NE(said.find("\nleft\n"), std::string::npos) << said;
  EXPECT_LT(said.find("promoted"), said.find("\nleft\n"));

  // The store keeps the clan of two, none of the leaver's lines, and no pin.
  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement members(store,
                               "SELECT p.username, m.rank FROM clan_members m JOIN players p ON p.idnumber = m.idnumber "
                               "ORDER BY m.rank DESC");
  std::vector<std::pair<std::string, int64_t>> ranks;
  while (members.Step()) ranks.emplace_back(members.Text(0), members.Number(1));
  const std::string leader = session.Wait("leader").Printed("me ");
  const std::string guest = session.Wait("guest").Printed("me ");
  EXPECT_EQ(ranks, (std::vector<std::pair<std::string, int64_t>>{{leader, 2}, {guest, 0}}));
  server::SqlStatement lines(store,
                             "SELECT count(*) FROM clan_messages c JOIN players p ON p.idnumber = c.idnumber "
                             "WHERE p.username = ?");
  lines.Bind(member);
  ASSERT_TRUE(lines.Step());
  EXPECT_EQ(lines.Number(0), 0);
  server::SqlStatement pin(store, "SELECT count(*) FROM clans WHERE pin IS NOT NULL");
  ASSERT_TRUE(pin.Step());
  EXPECT_EQ(pin.Number(0), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, ClansOnEveryLink, EveryLink(), LinkName);

// A leader invites a clanless player into his clan from the player list of the city they drive in.
TEST(Clans, ALeaderInvitesAClanlessPlayerFromTheCitysPlayerList) {
  OnlineSession session;
  session.AddPlayer("leader", "clan_city_leader");
  session.AddPlayer("guest", "clan_city_guest");
  ASSERT_TRUE(session.AllPlayedThrough());
  const std::string guest = session.Wait("guest").Printed("me ");
  EXPECT_EQ(session.Wait("leader").Printed("invited "), guest);
  // The backend keeps the invitation of the guest into the leader's clan.
  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement asks(store,
                            "SELECT c.name, p.username FROM clan_asks a JOIN clans c ON c.id = a.clan "
                            "JOIN players p ON p.idnumber = a.idnumber WHERE a.kind = 'invite'");
  std::vector<std::pair<std::string, std::string>> invitations;
  while (asks.Step()) invitations.emplace_back(asks.Text(0), asks.Text(1));
  EXPECT_EQ(invitations, (std::vector<std::pair<std::string, std::string>>{{"City Owls", guest}}));
}

}  // namespace
}  // namespace zt
