// The city's quest areas on Ann's side of Bob's city room, Bob being its master: only the master opens an area or
// sets the start, a car's coming and going is believed only from its owner, and the area's host is the lowest car.
#include <string>

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/online_quest_areas.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"
#include "tests/support/quest_area_rig.h"

namespace zt {
namespace {

using realtime::NetworkSession;
using realtime::ValueArray;
using realtime::ValueTable;

constexpr int kAreaView = 401, kTimerView = 400;

class QuestAreasRoomTest : public PeerCityRoomTest {
 protected:
  QuestAreasRoomTest() {
    Resources::RegisterTemplate("Tests/QuestAreaCar", [](SceneObject& root) { root.Add<realtime::NetworkView>(); });
    RelayClient::Session();
    SceneObject::Create("QuestAreas", [this](SceneObject& root) {
      panel = root.Add<OnlineQuestSystem>();
      panel->timerPanel = root.AddChild("Panel");
      panel->timerPanel->SetActive(false);
      panel->timerText = root.AddChild("Timer").Add<Text>();
      const QuestAreaRig rig = MakeQuestArea(root, "Area", kAreaView, kTimerView);
      area = rig.area;
      timer = rig.timer;
    });
    RunFrames();
  }

  static void Call(ProtocolPeer& from, int view, std::string_view method, ValueArray arguments) {
    from.client->RaiseEvent(NetworkSession::kCall,
                            ValueTable{{"v", view}, {"m", std::string(method)}, {"a", arguments}});
  }

  /// A car of a peer, as its instantiation reaches the room.
  int CarOf(ProtocolPeer& peer) {
    const int viewId = peer.client->ActorNumber() * 1000 + 1;
    peer.client->RaiseEvent(
        NetworkSession::kInstantiate,
        ValueTable{{"p", "Tests/QuestAreaCar"}, {"x", Vec3()}, {"r", Quat()}, {"g", uint8_t{0}}, {"v", viewId}},
        {.buffering = realtime::Buffering::Add, .bufferKey = viewId});
    EXPECT_TRUE(Pump([&] { return RelayClient::Session().Find(viewId) != nullptr; }));
    return viewId;
  }

  float Now() const { return static_cast<float>(RelayClient::Client().ServerTime()); }

  Ref<OnlineQuestSystem> panel;
  Ref<OnlineQuestRelayArea> area;
  Ref<OnlineQuestTimer> timer;
};

TEST_F(QuestAreasRoomTest, OnlyTheMasterOpensAnAreaAndItsCountdownRunsToNoughtOnEveryClient) {
  Call(*carl, kAreaView, OnlineQuestRelayArea::kStateCall, {true, Now() + 30});
  PumpFor(0.3);
  EXPECT_FALSE(area->IsOpen());
  EXPECT_FALSE(panel->isUITimerActive);

  Call(*bob, kAreaView, OnlineQuestRelayArea::kStateCall, {true, Now() + 29.7f});
  ASSERT_TRUE(Pump([&] { return area->IsOpen() && panel->isUITimerActive; }));
  EXPECT_TRUE(panel->timerPanel->ActiveSelf());
  EXPECT_EQ(panel->timerText->text, "00:29");
  // Time up: the panel stays with its last figures, never below nought.
  Call(*bob, kAreaView, OnlineQuestRelayArea::kStateCall, {true, Now() + 0.2f});
  ASSERT_TRUE(Pump([&] { return !panel->isUITimerActive; }));
  EXPECT_EQ(panel->timerText->text, "00:00");
  EXPECT_TRUE(area->IsOpen());

  Call(*carl, kAreaView, OnlineQuestRelayArea::kStateCall, {false, Now()});
  PumpFor(0.3);
  EXPECT_TRUE(area->IsOpen()) << "Carl closed it";
  Call(*bob, kAreaView, OnlineQuestRelayArea::kStateCall, {false, Now()});
  ASSERT_TRUE(Pump([&] { return !area->IsOpen(); }));
  EXPECT_FALSE(panel->timerPanel->ActiveSelf()) << "the panel outlived its area";
}

TEST_F(QuestAreasRoomTest, EachCarIsCountedInOnlyOnItsOwnersWordAndTheLowestInsideIsTheHost) {
  const int bobCar = CarOf(*bob), carlCar = CarOf(*carl);
  // Carl speaks for Bob's car, and of a car that nobody has.
  Call(*carl, kAreaView, OnlineQuestRelayArea::kEntryCall, {bobCar, true});
  Call(*carl, kAreaView, OnlineQuestRelayArea::kEntryCall, {99001, true});
  Call(*carl, kAreaView, OnlineQuestRelayArea::kEntryCall, {"3001", true});
  PumpFor(0.3);
  EXPECT_TRUE(area->enterAreaPlayerID.empty());

  Call(*carl, kAreaView, OnlineQuestRelayArea::kEntryCall, {carlCar, true});
  Call(*bob, kAreaView, OnlineQuestRelayArea::kEntryCall, {bobCar, true});
  Call(*bob, kAreaView, OnlineQuestRelayArea::kEntryCall, {bobCar, true});
  ASSERT_TRUE(Pump([&] { return area->enterAreaPlayerID.size() == 2; }));
  ASSERT_LT(bobCar, carlCar);  // Bob made the room, so his number is the lower
  EXPECT_EQ(area->Host(), bobCar);
  // Two in, one out: the one left is the host. Carl can't take Bob out.
  Call(*carl, kAreaView, OnlineQuestRelayArea::kEntryCall, {bobCar, false});
  PumpFor(0.3);
  EXPECT_EQ(area->enterAreaPlayerID.size(), 2u);
  Call(*bob, kAreaView, OnlineQuestRelayArea::kEntryCall, {bobCar, false});
  ASSERT_TRUE(Pump([&] { return area->enterAreaPlayerID.size() == 1; }));
  EXPECT_EQ(area->Host(), carlCar);
}

TEST_F(QuestAreasRoomTest, TheStartTimeCountsOnlyFromTheMasterAndATimePastIsNoStart) {
  carl->client->SetRoomProperties({{OnlineQuestTimer::kProperty, Now() + 60}});
  Call(*carl, kTimerView, OnlineQuestTimer::kTimerCall, {Now() + 60});
  PumpFor(0.3);
  EXPECT_FALSE(timer->questTimerActive);

  bob->client->SetRoomProperties({{OnlineQuestTimer::kProperty, Now() - 5}});
  PumpFor(0.3);
  EXPECT_FALSE(timer->questTimerActive);
  const float start = Now() + 60;
  bob->client->SetRoomProperties({{OnlineQuestTimer::kProperty, start}});
  ASSERT_TRUE(Pump([&] { return timer->questTimerActive; }));
  EXPECT_FLOAT_EQ(timer->questTimer, start);
}

}  // namespace
}  // namespace zt
