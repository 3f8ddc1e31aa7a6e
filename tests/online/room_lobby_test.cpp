// A player-made room from the menu to its city: locked with a password that only the relay knows, found in the
// browser, refused and then admitted, a member kicked, and the others taken into the room's city by the master.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

constexpr const char* kPassword = "kerb42";

TEST(RoomLobby, ALockedRoomAdmitsTheRightPasswordLosesAKickedMemberAndStartsForTheOthers) {
  OnlineSession session;
  const std::vector<std::string> password = {"--let", std::string("password=") + kPassword};
  session.AddPlayer("master", "room_master", password);
  session.AddPlayer("joiner", "room_joiner", password);
  session.AddPlayer("kicked", "room_kicked", password);
  session.Finish();
  for (const char* player : {"master", "joiner", "kicked"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
  }
  const OnlineSession::Outcome& joiner = session.Wait("joiner");
  EXPECT_EQ(joiner.Printed("refused"), "");
  EXPECT_NE(joiner.output.find("refused\nadmitted"), std::string::npos) << joiner.output;
  EXPECT_NE(session.Wait("kicked").output.find("kicked out"), std::string::npos);
  // In each garage every other member's own car stands: the joiner's golf beside the master's first car.
  EXPECT_EQ(session.Wait("master").Printed("joiner's car:"), "golf");
  EXPECT_EQ(joiner.Printed("master's car:"), "m1");

  // Both who stayed loaded the room's city; the kicked player stayed in the menu.
  EXPECT_TRUE(session.Wait("master").Logged("Loading Next Scene :ocean_city_dusk"));
  EXPECT_TRUE(joiner.Logged("Loading Next Scene :ocean_city_dusk"));
  EXPECT_FALSE(session.Wait("kicked").Logged("Loading Next Scene :ocean_city_dusk"));

  // The password reached no other game and no log, the master's own included.
  for (const char* player : {"master", "joiner", "kicked"}) {
    EXPECT_FALSE(session.Wait(player).Logged(kPassword)) << player;
  }
  EXPECT_EQ(session.ServerOutput().find(kPassword), std::string::npos);
}

// A friend invited from the room's invite list accepts the invitation's popup and joins the room, where the
// inviter's garage shows his car.
TEST(RoomLobby, AFriendInvitedFromTheInviteListJoinsTheRoomAndHisCarStandsInTheGarage) {
  OnlineSession session;
  session.AddPlayer("inviter", "room_inviter");
  session.AddPlayer("invitee", "room_invitee");
  session.Finish();
  for (const char* player : {"inviter", "invitee"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
  }
  const std::string inviter = session.Wait("inviter").Printed("me ");
  const std::string invitee = session.Wait("invitee").Printed("me ");
  EXPECT_EQ(session.Wait("invitee").Printed("joined the room of "), inviter);
  EXPECT_EQ(session.Wait("inviter").Printed("in the garage "), invitee + ":m1");
}

}  // namespace
}  // namespace zt
