/*
 * Plays the backend's and the player's part against the matchmaking component and reads the
 * outcome from its widgets and from the relay client's local properties. The party tests build a
 * friends list, send an invitation from each row and then raise refusal replies on the API's
 * event. The matching row should return to its invite button while a shared panel names the friend
 * for five seconds. The search test starts a search and looks at what the own player publishes for
 * the other players' cards.
 */
#include "game/online/net/matchmaking_system.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/data/database.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/online/waiting_panels.h"
#include "game/social/friend_panel.h"
#include "game/social/friends_panel_grid.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The party screen's friends list with two rows, both waiting for an answer to an invitation.
class PartyRefusalTest : public EngineTest {
 protected:
  PartyRefusalTest() {
    SceneObject& holder = SceneObject::Create("Queue");
    system = holder.Add<MatchmakingSystem>();
    // The panel starts hidden, so a test that finds it active knows that a refusal opened it.
    system->frRefusePanel = holder.AddChild("Refusal");
    system->frRefusePanel->SetActive(false);
    system->frRefuseNameTxt = system->frRefusePanel->AddChild("Name").Add<Text>();
    system->frRefuseReasonTxt = system->frRefusePanel->AddChild("Reason").Add<Text>();
    SceneObject& list = holder.AddChild("PartyFriends");
    system->FriendsPanelGrid_ = list.Add<FriendsPanelGrid>();
    SceneObject& content = list.AddChild("Content");
    system->FriendsPanelGrid_->gridRect = content;
    for (const char* name : {"ayla", "bora"}) rows.push_back(AddRow(content, name));
    // The components get their first frames before the invitations go out, so the rows are started
    // when they switch to waiting.
    RunFrames();
    for (const Ref<FriendPanel>& row : rows) row->SendMatchmakingInvite();
  }

  // Builds a row with just the parts an invitation touches: the friend's name, the invite button
  // and the waiting animation. The object is named "Friend_" plus the name, for example
  // "Friend_ayla".
  static Ref<FriendPanel> AddRow(SceneObject& content, const std::string& name) {
    SceneObject& object = content.AddChild("Friend_" + name);
    Ref<FriendPanel> row = object.Add<FriendPanel>();
    row->PlayerData.username = name;
    row->freeRoamInviteButton = object.AddChild("Invite").Add<Button>();
    row->_waitingAnim = object.AddChild("Waiting").Add<WaitingAnim>();
    return row;
  }

  // The animation and the button must show opposite states. A row that shows both, or neither,
  // does not count as waiting.
  static bool Waiting(const Ref<FriendPanel>& row) {
    return row->_waitingAnim->Object().ActiveSelf() && !row->freeRoamInviteButton->Object().ActiveSelf();
  }

  // Raises the reply event directly, so no backend is needed. The reply carries status 1 with
  // reply false, that is, an answer that arrived properly and says no.
  void Refuse(const std::string& name, const std::string& reason) {
    OnlineBattleRoyaleInviteReplyResponse reply;
    reply.status = 1;
    reply.reply = false;
    reply.friendUsername = name;
    reply.reason = reason;
    API::OnOnlineBattleRoyaleInviteReply.Raise(reply);
  }

  Ref<MatchmakingSystem> system;
  std::vector<Ref<FriendPanel>> rows;
};

TEST_F(PartyRefusalTest, ARefusalResetsTheFriendsRowAndNamesHimForFiveSeconds) {
  // Both rows must be waiting first, or the later check that bora's row was reset would prove
  // nothing.
  ASSERT_TRUE(Waiting(rows[0]) && Waiting(rows[1]));
  Refuse("bora", "notInMenu");
  EXPECT_TRUE(Waiting(rows[0])) << "only the refusing friend's row is reset";
  EXPECT_FALSE(Waiting(rows[1]));
  EXPECT_TRUE(rows[1]->freeRoamInviteButton->Object().ActiveSelf());
  EXPECT_TRUE(system->frRefusePanel->ActiveSelf());
  EXPECT_EQ(system->frRefuseNameTxt->text, "bora");
  EXPECT_EQ(system->frRefuseReasonTxt->text, "is not in valid state to join.");

  RunSeconds(3);
  Refuse("ayla", "");
  EXPECT_FALSE(Waiting(rows[0]));
  EXPECT_EQ(system->frRefuseNameTxt->text, "ayla");
  EXPECT_EQ(system->frRefuseReasonTxt->text, "has refused your invite.");
  // Seven seconds have now passed since the first refusal but only four since the second. A timer
  // still running from the first would have closed the panel at five.
  RunSeconds(4);
  EXPECT_TRUE(system->frRefusePanel->ActiveSelf()) << "the second refusal keeps its own five seconds";
  // This brings the second refusal to 5.5 seconds, just past its own limit.
  RunSeconds(1.5f);
  EXPECT_FALSE(system->frRefusePanel->ActiveSelf());
}

TEST_F(PartyRefusalTest, ARefusalFromSomeoneNotInTheListShowsNothing) {
  Refuse("cem", "");
  RunFrames();
  EXPECT_FALSE(system->frRefusePanel->ActiveSelf());
  EXPECT_TRUE(Waiting(rows[0]) && Waiting(rows[1]));
}

// The queue's own room held no experience of its players: the traffic race's meeting showed "0" on the own card.
class MatchmakingSearchTest : public EngineTest {};

TEST_F(MatchmakingSearchTest, TheSearchPublishesWhatTheMeetingCardsShow) {
  // The experience is stored as a number, yet the property has to be the text "1600", so the test
  // checks the type before the value.
  Database::Instance().SetXp(1600);
  MatchmakingSystem& queue = SceneObject::Create("Queue").Add<MatchmakingSystem>();
  queue.roomType = "OTD";
  queue.SearchRoom();
  const realtime::Value* xp = room_properties::Find(RelayClient::Client().LocalProperties(), player_keys::Xp);
  ASSERT_TRUE(xp && xp->Is<std::string>());
  EXPECT_EQ(xp->As<std::string>(), "1600");
  // Only the presence of the icon matters here, not which one it is.
  EXPECT_TRUE(room_properties::Find(RelayClient::Client().LocalProperties(), player_keys::IconName));
}

}  // namespace
}  // namespace zt
