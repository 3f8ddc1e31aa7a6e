// What a hostile player of the traffic race may send: reports about other players, and the master's messages.
#include <string>

#include "content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/data/orvane_prefs.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/meeting/park_meeting_player.h"
#include "game/online/net/relay_client.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

using realtime::Value;
using realtime::ValueArray;

/// Ann's race between Bob, its master, and Carl, who forges.
class OTDForgeryTest : public PeerCityRoomTest {
 protected:
  // The components get their frames before AddPlayerInfo fills the race table from the room, which
  // gives Ann, Bob and Carl a record each at 50.
  OTDForgeryTest() {
    SceneObject& race = SceneObject::Create("OnlineTrafficDriving");
    players = race.Add<OTDPlayerManager>();
    manager = race.Add<OTDGameManager>();
    race.Add<OnlineTrafficDrivingSpawnPoint>();
    RunFrames();
    manager->AddPlayerInfo();
  }

  // Sends to everyone in the room, the sender included. Empty content goes out as a null Value,
  // not as an array of length 0.
  static void Raise(ProtocolPeer& from, OnlineTrafficDrivingType code, ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), content.empty() ? Value() : Value(std::move(content)),
                            {.target = realtime::Target::All});
  }

  int Exp(const ProtocolPeer& peer) { return players->InGame_GetEXPPlayerByID(peer.client->ActorNumber()); }

  Ref<OTDPlayerManager> players;
  Ref<OTDGameManager> manager;
};

TEST_F(OTDForgeryTest, TheRaceTableIsTheRoomInActorOrder) {
  const int bobActor = bob->client->ActorNumber(), carlActor = carl->client->ActorNumber();
  // The ranking expected below rests on this order: with all three at 50 the ranks follow the
  // actor numbers, and Ann's lies between Bob's and Carl's.
  ASSERT_LT(bobActor, carlActor);
  EXPECT_EQ(players->GetRelay_PlayerList().size(), 3u);
  EXPECT_EQ(players->GetRelay_PlayerNameByID(carlActor), "Carl");
  std::string ranking;
  for (int rank = 1; rank <= 3; ++rank) {
    const OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInGameByOrder(rank);
    ASSERT_NE(record, nullptr);
    ranking += record->playerName + " ";
    EXPECT_EQ(record->exp, 50);
    EXPECT_TRUE(players->InGame_GetIsInGamePlayerByID(record->playerID));
  }
  EXPECT_EQ(ranking, "Bob Ann Carl ");
  // The room list is looked up afresh after a player leaves, so it shrinks from 3 to 2 and Carl's
  // name gives way to the default "failed".
  carl->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return RelayClient::Client().Players().size() == 2; }));
  EXPECT_EQ(players->GetRelay_PlayerNameByID(carlActor), "failed");
  EXPECT_EQ(players->GetRelay_PlayerList().size(), 2u) << "the copy is read again";
}

TEST_F(OTDForgeryTest, ScoresAndFinishesAreBelievedOnlyFromTheirOwnPlayer) {
  const int bobActor = bob->client->ActorNumber(), carlActor = carl->client->ActorNumber();
  // The content is score, then actor. Both forged reports go out before Carl's honest one on the
  // same connection, so the wait for his 35 also gives them their chance to do harm; checking Bob
  // at once would prove nothing.
  Raise(*carl, OnlineTrafficDrivingType::ExpChanged, {0, bobActor});
  Raise(*carl, OnlineTrafficDrivingType::FinishedGame, {bobActor});
  Raise(*carl, OnlineTrafficDrivingType::ExpChanged, {35, carlActor});
  ASSERT_TRUE(Pump([&] { return Exp(*carl) == 35; }));
  EXPECT_EQ(Exp(*bob), 50) << "Carl cannot zero Bob's score";
  EXPECT_EQ(players->InGame_GetStatusPlayerByID(bobActor), OTDPlayerStatus::Player_Playing) << "nor finish for him";
  // Carl's 35 stands below the two scores of 50, so his own report did move him to the last rank.
  EXPECT_EQ(players->InGame_GetOrderPlayerByID(carlActor), 3);
}

TEST_F(OTDForgeryTest, OnlyTheMasterStartsTheRaceOrTheMeeting) {
  SceneObject& meeting = SceneObject::Create("Meeting");
  meeting.Add<OTDrivingHandler>();
  RunFrames();
  // A known mode other than "OTD" makes the later switch visible, and its absence after Carl's
  // messages too.
  OrvanePrefs::SetString("currentMode", "offlineGameplay");

  Raise(*carl, OnlineTrafficDrivingType::MatchIsReady, {});
  carl->client->RaiseEvent(24, Value(ValueArray{}), {.target = realtime::Target::Others});
  // A refused message leaves no change to wait for, so the test pumps for a fixed time and then
  // looks.
  PumpFor(0.3);
  EXPECT_FALSE(manager->matchIsStarted) << "Carl is not the master";
  EXPECT_EQ(OrvanePrefs::GetString("currentMode"), "offlineGameplay");

  // The same two messages with the same content now come from the master. Their effect shows that
  // Carl's were refused for their sender and not for their form.
  Raise(*bob, OnlineTrafficDrivingType::MatchIsReady, {});
  bob->client->RaiseEvent(24, Value(ValueArray{}), {.target = realtime::Target::Others});
  EXPECT_TRUE(Pump([&] { return manager->matchIsStarted && OrvanePrefs::GetString("currentMode") == "OTD"; }));
}

TEST_F(OTDForgeryTest, AnEmoteShowsOverItsSendersOwnCardAndOneFromAPlayerWithoutASeatOverNone) {
  RegisterContent();  // the emote pictures
  SceneObject& meeting = SceneObject::Create("Meeting");
  OTDrivingHandler& handler = meeting.Add<OTDrivingHandler>();
  // The handler's three bubbles are filled through pointers to its members, each with a card and a
  // picture of its own. The pictures start inactive, so that no bubble shows before an emote
  // arrives.
  for (Ref<ParkMeetingEmoteAnimation>* bubble : {&handler.oppEmoteAnim, &handler.oppEmoteAnim2, &handler.oppEmoteAnim3}) {
    SceneObject& card = meeting.AddChild("Card");
    *bubble = card.Add<ParkMeetingEmoteAnimation>();
    SceneObject& picture = card.AddChild("Picture");
    (*bubble)->emoteImage = picture.Add<Image>();
    picture.SetActive(false);
  }
  RunFrames();
  // Only Carl is registered, and he takes the first seat, whose bubble is oppEmoteAnim. Bob is in
  // the room but has no seat.
  handler.RegisterPlayer(*RelayClient::Client().FindPlayer(carl->client->ActorNumber()));
  ASSERT_EQ(handler.P1Relay.actor, carl->client->ActorNumber());
  EXPECT_EQ(handler.Player1Owner, "Carl");

  // The content names Carl while the sender is Bob. The seat must be found by the sending actor,
  // because the name in the content is whatever the sender wrote.
  bob->client->RaiseEvent(9, Value(ValueArray{"happy", "Carl"}), {.target = realtime::Target::Others});
  PumpFor(0.3);
  EXPECT_FALSE(handler.oppEmoteAnim->Showing()) << "Bob has no seat, and naming Carl does not give him Carl's";
  carl->client->RaiseEvent(9, Value(ValueArray{"happy", "Carl"}), {.target = realtime::Target::Others});
  EXPECT_TRUE(Pump([&] { return handler.oppEmoteAnim->Showing(); }));
  EXPECT_FALSE(handler.oppEmoteAnim2->Showing());

  // A seat is freed by its owner's name; actor 0 then marks it as empty, and its ready flag must
  // fall with it.
  handler.FreePlayerslot("Carl");
  EXPECT_EQ(handler.P1Relay.actor, 0);
  EXPECT_FALSE(handler.Player1Ready);
}

}  // namespace
}  // namespace zt
