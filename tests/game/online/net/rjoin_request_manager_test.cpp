/*
 * Sends invitations of two kinds, to a free drive and to a battle royale party, through the popup
 * and answers the first. Each kind has its own static queue, and one popup shows them in turn. A
 * repeated invitation from the same friend must not lengthen its queue, and a decline must move on
 * to the other kind when its own queue is empty.
 */
#include "game/online/net/rjoin_request_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class RJoinRequestManagerTest : public GameTest {
 protected:
  RJoinRequestManagerTest() {
    // The queues are static and outlive the manager, so they are emptied before and after each
    // test. Otherwise an invitation from one test would open the popup in the next.
    RJoinRequestManager::FrQue.clear();
    RJoinRequestManager::ObrQue.clear();
    SceneObject& holder = SceneObject::Create("Invitations");
    invitations = holder.Add<RJoinRequestManager>();
    invitations->panel = holder.AddChild("Popup");
    invitations->panel->SetActive(false);
    invitations->nameTxt = holder.AddChild("Name").Add<Text>();
    RunFrames();
  }
  ~RJoinRequestManagerTest() override {
    RJoinRequestManager::FrQue.clear();
    RJoinRequestManager::ObrQue.clear();
  }

  static GameRequestInfo FreeDrive(const std::string& name, const std::string& id) {
    return GameRequestInfo("Room of " + name, name, id, "3", 1200, false);
  }
  static ObrRequestInfo Party(const std::string& name, const std::string& id) {
    return ObrRequestInfo(FriendReqInfo(name, id, "2", 50, false), "eu");
  }

  Ref<RJoinRequestManager> invitations;
};

TEST_F(RJoinRequestManagerTest, OneFriendQueuesOnceAndADeclineShowsTheNextKindWaiting) {
  invitations->PopUpRequest(FreeDrive("ayla", "11"));
  invitations->PopUpRequest(FreeDrive("ayla", "11"));
  invitations->PopUpObrRequest(Party("bora", "22"));
  invitations->PopUpObrRequest(Party("bora", "22"));
  // Two calls per friend leave one entry per queue.
  EXPECT_EQ(RJoinRequestManager::FrQue.size(), 1u);
  EXPECT_EQ(RJoinRequestManager::ObrQue.size(), 1u);
  EXPECT_TRUE(invitations->panel->ActiveSelf());
  EXPECT_EQ(invitations->nameTxt->text, "ayla") << "the popup keeps the first until it is answered";

  // Declining removes ayla's only entry, so the free drive queue is empty and the popup, instead
  // of closing, turns to bora's party.
  invitations->OnClick_Reply(false);
  EXPECT_TRUE(RJoinRequestManager::FrQue.empty());
  EXPECT_TRUE(invitations->panel->ActiveSelf());
  EXPECT_EQ(invitations->lastInvitePopupType, RJoinRequestManager::OnlineRoomType::OnlineBattleRoyale);
  EXPECT_EQ(invitations->nameTxt->text, "bora");
}

}  // namespace
}  // namespace zt
