// The parking race's light search panel, shown at the lowest graphics quality: its cards read the match players as
// the quiz's holder keeps them, the rival's arrival ends the search and brings the loading, and going back acts only
// while the parking race's lobby is the current one.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/meeting/parking_race_match_panel.h"
#include "game/quiz/quiz_player_data.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class ParkingMatchPanelTest : public PeerCityRoomTest {
 protected:
  ParkingMatchPanelTest() {
    Database::Instance().SetQualityLevel(0);
    SceneObject::Create("ParkingMeeting", [this](SceneObject& root) {
      meeting = &root.Add<ParkMeetingHandler>();
      SceneObject& holder = root.AddChild("Light");
      panel = &holder.Add<ParkingRaceMatchPanelHandler>();
      for (auto [card, name] : {std::pair{&panel->player, "Own"}, std::pair{&panel->opponent, "Rival"}}) {
        ParkMatchPanel& made = holder.AddChild(name).Add<ParkMatchPanel>();
        made.myNameText = made.Object().AddChild("Name").Add<Text>();
        *card = made;
      }
      panel->loadingPanel = holder.AddChild("Loading");
      panel->loadingPanel->SetActive(false);
      holder.SetActive(false);
      meeting->lightPanel = *panel;
    });
    RunFrames();
  }
  ~ParkingMatchPanelTest() override { Database::Instance().SetQualityLevel(5); }

  ParkMeetingHandler* meeting = nullptr;
  ParkingRaceMatchPanelHandler* panel = nullptr;
};

TEST_F(ParkingMatchPanelTest, TheCardsShowTheMatchPlayersAndTheRivalEndsTheSearch) {
  meeting->OpenPRM();
  ASSERT_TRUE(meeting->light);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  EXPECT_EQ(panel->player->myNameText->text, Database::Instance().Username());
  EXPECT_FALSE(panel->readyToStart);

  const realtime::Player* rival = RelayClient::Client().FindPlayer(bob->client->ActorNumber());
  ASSERT_NE(rival, nullptr);
  meeting->RegisterPlayer(*rival);
  meeting->ParseRelayPlayer(false);
  EXPECT_EQ(QuizPlayerDataSo::opponentsData.nickName, "Bob");
  EXPECT_EQ(panel->opponent->myNameText->text, "Bob");
  EXPECT_TRUE(panel->readyToStart);
  EXPECT_FALSE(meeting->OppCar) << "no display car on the light panel";
  meeting->OnPlayerFound(true);
  RunFrames(2);
  EXPECT_TRUE(panel->loadingPanel->ActiveSelf());

  // Another lobby is current: going back from the light panel does nothing.
  OVLobbyHandler::CurrentLobby = OVLobbyType::Realtime;
  panel->Back();
  PumpFor(1.5);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  EXPECT_TRUE(RelayClient::InRoom());
  OVLobbyHandler::CurrentLobby = OVLobbyType::ParkingRace;
  panel->Back();
  EXPECT_TRUE(Pump([&] { return !panel->Object().ActiveSelf(); }));
  OVLobbyHandler::CurrentLobby = OVLobbyType::Singleplayer;
}

}  // namespace
}  // namespace zt
