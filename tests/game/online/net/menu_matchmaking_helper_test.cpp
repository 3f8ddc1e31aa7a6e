/*
 * Feeds made-up queue rooms to the helper and checks the player count and the partner's card it
 * shows. Each case sets the mode and the room's capacity, passes a room to UpdateRoomUI and reads
 * the widgets back. The own player is found by the id number in the database, which has to match
 * the first player of the room.
 */
#include "game/online/net/menu_matchmaking_helper.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/online/net/matchmaking_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QueueCountTest : public EngineTest {
 protected:
  QueueCountTest() {
    // RoomOf numbers its players from 100, so this id makes the first of them the own one.
    Database::Instance().SetIdNumber("100");
    SceneObject& holder = SceneObject::Create("Queue");
    helper = holder.Add<MenuMatchmakingHelper>();
    helper->matchmakingSystem = holder.Add<MatchmakingSystem>();
    helper->playerCount = holder.AddChild("Count").Add<Text>();
    helper->otherObj = holder.AddChild("Partner");
    helper->otherName = helper->otherObj->AddChild("Name").Add<Text>();
    RunFrames();
  }

  /// A queue room of `type` whose players are the own one (id 100) and then the others, each of the team given.
  static GenericRoomResponse::Room RoomOf(const std::string& type, std::vector<int> teams) {
    GenericRoomResponse::Room room;
    room.name = 7;
    room.type = type;
    for (size_t i = 0; i < teams.size(); ++i) {
      // The second player, for example, becomes id "101" with the name "p1".
      room.players.push_back({.idnumber = std::to_string(100 + i), .username = "p" + std::to_string(i),
                              .team = teams[i]});
    }
    return room;
  }

  Ref<MenuMatchmakingHelper> helper;
};

// The solo battle royale's search read "2/2", its own team, while its room waited for four.
TEST_F(QueueCountTest, ThePartyCountsItsTeamAndEveryOtherQueueItsRoomAgainstItsSize) {
  struct Case {
    const char* type;
    int size;
    std::vector<int> teams;
    const char* shown;
    bool partner;
  };
  // With OBR_2V2 and teams 0 and 1 only the own player is on his team, so the text is "1/2" and no
  // partner shows. With teams 0, 0, 1, 1 the two opponents are left out and it stays "2/2". Plain
  // OBR counts the whole room, so teams 0, 1, 2 give "3/4".
  for (const Case& c : {Case{"OBR_2V2", 4, {0, 0}, "2/2", true}, Case{"OBR_2V2", 4, {0, 1}, "1/2", false},
                        Case{"OBR_2V2", 4, {0, 0, 1, 1}, "2/2", true}, Case{"OBR", 4, {0, 0}, "2/4", true},
                        Case{"OBR", 4, {0, 1, 2}, "3/4", false}, Case{"OBR", 4, {0}, "1/4", false},
                        Case{"OTD", 4, {0, 0}, "2/4", true}, Case{"ParkingRace", 2, {0, 0}, "2/2", true}}) {
    SCOPED_TRACE(testing::Message() << c.type << " with " << c.teams.size());
    helper->mode = c.type;
    // The room made by RoomOf says nothing of its size, so the capacity is set on the matchmaking
    // component.
    helper->matchmakingSystem->roomCapacity = c.size;
    helper->UpdateRoomUI(RoomOf(c.type, c.teams));
    EXPECT_EQ(helper->playerCount->text, c.shown);
    EXPECT_EQ(helper->otherObj->ActiveSelf(), c.partner);
  }
}

}  // namespace
}  // namespace zt
