#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/online/meeting/park_meeting_player.h"
#include "game/online/net/matchmaking_system.h"
#include "game/online/net/relay_client.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TrafficMeetingLayoutTest : public ContentTest {};

// The banner that names a newcomer lay half over the title's rule and half over the line under it.
TEST_F(TrafficMeetingLayoutTest, TheNewcomersBannerStandsClearOfTheTitleAndTheCards) {
  Screen::SetSize(1920, 1080);
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<OTDrivingHandler> handler = FindComponent<OTDrivingHandler>(Inactive::Include);
  ASSERT_TRUE(handler);
  Ref<SceneObject> meeting(&handler->Object());
  meeting->SetActive(true);
  Ref<OTDrivingMeetingLobby> lobby = FindComponent<OTDrivingMeetingLobby>(Inactive::Include);
  ASSERT_TRUE(lobby && lobby->JoinedTextTween);
  lobby->JoinedTextTween->SetOpenNow(true);  // as a newcomer's arrival shows it
  RunFrames(3);
  Ref<SceneObject> banner = meeting->FindDescendant("JoinedBanner");
  Ref<SceneObject> header = meeting->Find("Panel/Header");
  Ref<SceneObject> cards = meeting->FindDescendant("Cards");
  ASSERT_TRUE(banner && header && cards);
  const Rect shown = RectOf(*banner).ScreenRect();
  EXPECT_GT(shown.width, 0);
  EXPECT_TRUE(Apart(shown, RectOf(*header).ScreenRect()));
  EXPECT_TRUE(Apart(shown, RectOf(*cards).ScreenRect()));
}

// The cards of the others stayed empty for as long as the queue gathered the race, as its room comes only once the
// queue is complete: they show whom the queue has matched, and give the place back when one leaves it.
TEST_F(TrafficMeetingLayoutTest, TheCardsShowThePlayersTheQueueHasMatchedBeforeTheRoomIsThere) {
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<OTDrivingHandler> handler = FindComponent<OTDrivingHandler>(Inactive::Include);
  Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance();
  ASSERT_TRUE(handler && queue && handler->opponent && handler->opponent2);
  RelayClient::SetPlayerName("ayla");
  queue->roomType = "OTD";
  using Seat = GenericRoomResponse::Room::PlayerInfoInRoom;
  const auto seat = [](const char* name, const char* icon) { return Seat{name, "1", name, icon, false, 0}; };
  GenericRoomResponse::Room room;
  room.name = 7;
  room.type = "OTD";
  room.players = {seat("ayla", "0"), seat("bora", "3"), seat("cem", "5")};
  queue->currentRoom = room;
  handler->Object().SetActive(true);
  RunFrames(3);
  EXPECT_EQ(handler->opponent->myNameText->text, "bora");
  EXPECT_EQ(handler->opponent2->myNameText->text, "cem");
  EXPECT_EQ(handler->opponent3->myNameText->text, "");
  EXPECT_EQ(handler->opponent->xptext->text, "-") << "the experience comes with the room";
  const Asset<Sprite> boraIcon = handler->opponent->playerIcon->sprite;
  RunSeconds(2);  // the search's icons turn only on the empty cards
  EXPECT_EQ(handler->opponent->playerIcon->sprite, boraIcon);
  ASSERT_TRUE(handler->timeText);
  EXPECT_EQ(handler->timeText->text, "3/4") << "the counter says how many the queue has gathered";

  room.players = {seat("ayla", "0"), seat("cem", "5")};
  queue->currentRoom = room;
  RunFrames(2);
  EXPECT_EQ(handler->opponent->myNameText->text, "cem");
  EXPECT_EQ(handler->opponent2->myNameText->text, "");
  EXPECT_EQ(handler->timeText->text, "2/4");
  queue->currentRoom.reset();
}

// Once the queue had matched the race it let go of its room before the others had joined the game's: their cards
// went blank, and the master saw himself alone for a few seconds.
TEST_F(TrafficMeetingLayoutTest, AMatchedPlayerKeepsHisCardUntilHeComesOrLeaves) {
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<OTDrivingHandler> handler = FindComponent<OTDrivingHandler>(Inactive::Include);
  Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance();
  ASSERT_TRUE(handler && queue && handler->opponent);
  RelayClient::SetPlayerName("ayla");
  queue->roomType = "OTD";
  using Seat = GenericRoomResponse::Room::PlayerInfoInRoom;
  GenericRoomResponse::Room room;
  room.name = 7;
  room.type = "OTD";
  room.players = {Seat{"ayla", "1", "ayla", "0", false, 0}, Seat{"bora", "1", "bora", "3", false, 0}};
  queue->currentRoom = room;
  handler->Object().SetActive(true);
  RunFrames(3);
  ASSERT_EQ(handler->opponent->myNameText->text, "bora");
  // The queue's last word: the game's room is joined, bora is on his way.
  queue->currentRoom.reset();
  handler->inRoom = true;
  RunFrames(3);
  EXPECT_EQ(handler->opponent->myNameText->text, "bora");
  handler->FreePlayerslot("bora");
  RunFrames(2);
  EXPECT_EQ(handler->opponent->myNameText->text, "") << "he left before he came";
  handler->inRoom = false;
}

}  // namespace
}  // namespace zt
