// The parking meeting believes the start of the race only from the room's master, sets off by itself when that call is
// long in coming, and shows an emote on its sender's own bubble.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/parking/parkin_event_type.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class ParkingMeetingTest : public PeerCityRoomTest {
 protected:
  ParkingMeetingTest() {
    SceneObject::Create("ParkingMeeting", [this](SceneObject& root) { handler = &root.Add<ParkMeetingHandler>(); });
    RunFrames();
  }

  ParkMeetingHandler* handler = nullptr;
};

TEST_F(ParkingMeetingTest, OnlyTheMastersRaceCallsTheOtherPlayerIn) {
  carl->client->RaiseEvent(kParkStartGame, realtime::Value());
  PumpFor(0.3);
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused()) << "Carl is not the master";
  handler->isPlayerDisconnected = true;
  bob->client->RaiseEvent(kParkStartGame, realtime::Value());
  PumpFor(0.3);
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused()) << "an abandoned meeting starts nothing";
  handler->isPlayerDisconnected = false;
  bob->client->RaiseEvent(kParkStartGame, realtime::Value());
  EXPECT_TRUE(Pump([] { return RelayClient::Client().IsQueuePaused(); }));
  RelayClient::Client().SetQueuePaused(false);
}

// The master calls the other player in only once his own race has loaded; the other does not wait for that call for
// long, so that his load runs beside the master's.
TEST_F(ParkingMeetingTest, WithoutTheMastersCallTheOtherPlayerSetsOffByHimselfAWhileAfterTheCountdown) {
  handler->OnPlayerFound(true);
  RunSeconds(MeetingScreen::kStartSeconds + ParkMeetingHandler::kBackupSeconds - 1);
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused()) << "still waiting for the master's call";
  RunSeconds(2);
  EXPECT_TRUE(RelayClient::Client().IsQueuePaused()) << "set off for the race";
  RelayClient::Client().SetQueuePaused(false);
}

}  // namespace
}  // namespace zt
