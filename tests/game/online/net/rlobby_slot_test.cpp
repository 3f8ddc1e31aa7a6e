/*
 * Builds member cards for the room lobby and follows a friend request from its button to the
 * answer. Initialize fills a card from the member's published properties. A click records the name
 * in the static SearchAddPlayer::sendeds, which also locks a card built later for the same member.
 * The reply event then frees the button after a refusal or hides it after an acceptance.
 */
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/social_records.h"
#include "game/online/net/lobby.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/room_properties.h"
#include "game/social/search_add_player.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

// A member's slot in the room lobby, seen by a member who is not the master; the answers to friend requests come
// as the backend client and the request popup hand them on.
class RLobbySlotTest : public GameTest {
 protected:
  RLobbySlotTest() {
    // The list of sent requests is static, so a name left by another test would lock this test's
    // button from the start.
    SearchAddPlayer::sendeds.clear();
    SceneObject& services = SceneObject::Create("Services");
    handler = services.Add<RealtimeLobbyHandler>();
    RunFrames();
  }
  ~RLobbySlotTest() override { SearchAddPlayer::sendeds.clear(); }

  // Makes a new card on each call, so the same member can have two at once, as happens when the
  // lobby rebuilds its list.
  Ref<RLobbySlot> Slot(const std::string& name, int xp, bool club) {
    SceneObject& card = SceneObject::Create("Member_" + name);
    RLobbySlot& slot = card.Add<RLobbySlot>();
    slot.nameTxt = card.AddChild("Name").Add<Text>();
    slot.expTxt = card.AddChild("Level").Add<Text>();
    slot.vardclub = card.AddChild("Club");
    slot.inviteButton = card.AddChild("AddFriend").Add<Button>();
    slot.kickButton = card.AddChild("Kick").Add<Button>();
    realtime::Player player;
    player.userId = name;
    // The summary travels as JSON text inside the property, with the experience itself as text,
    // for example "xp":"0".
    player.properties = {{player_keys::Data, "{\"icon\":\"2\",\"xp\":\"" + std::to_string(xp) + "\"}"},
                         {player_keys::IdNumber, "77"},
                         {player_keys::IsSub, club}};
    // The widgets have to be in place by now, because Initialize writes the member's data into
    // them.
    slot.Initialize(player);
    handler->slots.push_back(Ref<RLobbySlot>(&slot));
    return Ref<RLobbySlot>(&slot);
  }

  Ref<RealtimeLobbyHandler> handler;
};

TEST_F(RLobbySlotTest, AMemberIsAskedOnceAndTheAnswerDecidesWhetherHeCanBeAskedAgain) {
  const Ref<RLobbySlot> ayla = Slot("ayla", 0, true);
  EXPECT_EQ(ayla->nameTxt->text, "ayla");
  // No experience at all already counts as level 1, not level 0.
  EXPECT_EQ(ayla->expTxt->text, "1 lvl");
  EXPECT_EQ(ayla->idnumber, "77");
  EXPECT_TRUE(ayla->vardclub->ActiveSelf());
  EXPECT_FALSE(ayla->kickButton->Object().ActiveSelf()) << "only the master kicks";
  ASSERT_TRUE(ayla->inviteButton->Object().ActiveSelf());

  ayla->inviteButton->onClick.Raise();
  EXPECT_FALSE(ayla->inviteButton->interactable);
  // The name is remembered outside the card, which is what allows the second card to know of the
  // request.
  EXPECT_EQ(SearchAddPlayer::sendeds, std::vector<std::string>{"ayla"});
  // The slot made again in this run still waits for the answer.
  const Ref<RLobbySlot> again = Slot("ayla", 0, true);
  EXPECT_FALSE(again->inviteButton->interactable);

  LobbyHandler::OnReplyArrived.Raise(ReplyInfo{"ayla", false});
  EXPECT_TRUE(ayla->inviteButton->interactable) << "a refusal lets him be asked again";
  // The refusal must clear the name as well as free the button, or a card built afterwards would
  // still be locked.
  EXPECT_TRUE(SearchAddPlayer::sendeds.empty());
  ayla->inviteButton->onClick.Raise();
  // The second request is accepted, and now the button disappears instead of becoming usable
  // again.
  LobbyHandler::OnReplyArrived.Raise(ReplyInfo{"ayla", true});
  EXPECT_FALSE(ayla->inviteButton->Object().ActiveSelf()) << "a friend needs no request";

  const Ref<RLobbySlot> bora = Slot("bora", 100000, false);
  // An answer for a name that no card carries must leave bora's button alone, even though it is an
  // acceptance.
  LobbyHandler::OnReplyArrived.Raise(ReplyInfo{"nobody", true});
  EXPECT_TRUE(bora->inviteButton->Object().ActiveSelf());
  // The exact level is left open. The check only shows that 100000 experience does not end at the
  // level of a beginner.
  EXPECT_NE(bora->expTxt->text, "1 lvl");
  EXPECT_FALSE(bora->vardclub->ActiveSelf());
}

}  // namespace
}  // namespace zt
