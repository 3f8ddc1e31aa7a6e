// The guilty-car quest on Ann's side of Bob's city room, Bob being its master: a step or area index out of range
// changes nothing, the steps move only on the master's word, and a player's entry is believed only from that player.
#include <string>

#include "engine/base/json_fields.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/multiplayer_quest.h"
#include "game/online/freeroam/online_quest_areas.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"
#include "tests/support/quest_area_rig.h"

namespace zt {
namespace {

class GuiltyQuestRoomTest : public PeerCityRoomTest {
 protected:
  GuiltyQuestRoomTest() {
    RelayClient::Session();
    SceneObject::Create("MultiplayerQuestGuilty", [this](SceneObject& root) {
      root.Add<realtime::NetworkView>().SetSceneViewId(MultiplayerQuestGuilty::kViewId);
      quest = root.Add<MultiplayerQuestGuilty>();
      waiting = root.AddChild("Waiting").Add<MultiplayerQuestGuiltyStep>();
      gathering = root.AddChild("Gathering").Add<MultiplayerQuestGuiltyAreaStep>();
      chase = root.AddChild("Chase").Add<MultiplayerQuestStepBase>();
      quest->questStepObjects = {waiting, gathering, chase};
      quest->stepAreaManager = gathering;
      waiting->questManager = quest;
      gathering->questManager = quest;
      gathering->questArea = {root.AddChild("Area")};
      gathering->questArea[0]->SetActive(false);
      // The city's other kind of quest area, with its timer.
      const QuestAreaRig rig = MakeQuestArea(root, "BlueArea", kBlueAreaView, kBlueTimerView);
      blue = rig.area;
      timer = rig.timer;
      SceneObject& slots = root.AddChild("Slots");
      slots.SetActive(false);
      trigger = slots.Add<MultiplayerQuestGuiltyAreaTrigger>();
      for (int i = 0; i < MultiplayerQuestGuilty::kMaxPlayers; ++i) {
        trigger->carAreaTransform.push_back(slots.AddChild("Slot").Add<MultiplayerQuestCarAreaTrigger>());
      }
    });
    RunFrames();
  }

  static constexpr int kBlueAreaView = 411, kBlueTimerView = 410;

  static std::string State(MultiplayerQuesttType type, int area = -1) {
    MultiplayerGuiltyQuestProperty state;
    state.currentQuestType = type;
    state.guiltyQuestAreaID = area;
    return ToJson(state).Dump();
  }

  float Now() const { return static_cast<float>(RelayClient::Client().ServerTime()); }

  void Call(ProtocolPeer& from, std::string_view method, realtime::ValueArray arguments) {
    from.client->RaiseEvent(
        realtime::NetworkSession::kCall,
        realtime::ValueTable{{"v", MultiplayerQuestGuilty::kViewId}, {"m", std::string(method)}, {"a", arguments}});
  }

  static std::string Step1(float opensAt) {
    MultiplayerQuestGuiltyStep1Info info;
    info.nextQuestTime = opensAt;
    return ToJson(info).Dump();
  }

  bool Shown(const Ref<MultiplayerQuestStepBase>& step) const { return step->Object().ActiveSelf(); }

  Ref<MultiplayerQuestGuilty> quest;
  Ref<MultiplayerQuestGuiltyStep> waiting;
  Ref<MultiplayerQuestGuiltyAreaStep> gathering;
  Ref<MultiplayerQuestStepBase> chase;
  Ref<OnlineQuestRelayArea> blue;
  Ref<OnlineQuestTimer> timer;
  Ref<MultiplayerQuestGuiltyAreaTrigger> trigger;
};

TEST_F(GuiltyQuestRoomTest, StepAndAreaIndexesOutOfRangeAreIgnored) {
  const float later = static_cast<float>(RelayClient::Client().ServerTime()) + 600;
  struct Case {
    const char* method;
    realtime::ValueArray arguments;
  };
  const Case bad[] = {
      {"GetData", {Step1(later), 3}},
      {"GetData", {Step1(later), -1}},
      {"GetNextQuest", {3}},
      {"GetNextQuest", {-2}},
      {"GetNextQuest", {1000000}},
      {"GetQuestArea", {1, later}},
      {"GetQuestArea", {-1, later}},
  };
  for (const Case& each : bad) Call(*bob, each.method, each.arguments);
  PumpFor(0.3);
  for (const Ref<MultiplayerQuestStepBase>& step : quest->questStepObjects) EXPECT_FALSE(Shown(step));
  EXPECT_FALSE(gathering->activeTime);

  // The same calls within range do what they say.
  Call(*bob, "GetData", {Step1(later), 0});
  ASSERT_TRUE(Pump([&] { return Shown(waiting) && waiting->timerActive; }));
  EXPECT_FLOAT_EQ(waiting->nextQuestTime, later);
  Call(*bob, "GetQuestArea", {0, later});
  ASSERT_TRUE(Pump([&] { return gathering->activeTime; }));
  EXPECT_TRUE(gathering->questArea[0]->ActiveSelf());
}

TEST_F(GuiltyQuestRoomTest, OnlyTheMasterMovesTheQuestAndEachPlayerTellsOnlyOfHimself) {
  const float later = static_cast<float>(RelayClient::Client().ServerTime()) + 600;
  const int bobActor = bob->client->ActorNumber(), carlActor = carl->client->ActorNumber();
  Call(*carl, "GetData", {Step1(later), 0});
  Call(*carl, "GetNextQuest", {1});
  Call(*carl, "GetQuestArea", {0, later});
  Call(*carl, "GetQuestEnterExitArea", {bobActor, true});
  PumpFor(0.3);
  EXPECT_FALSE(Shown(waiting));
  EXPECT_FALSE(Shown(gathering));
  EXPECT_FALSE(gathering->activeTime);
  EXPECT_TRUE(quest->enteredPlayerID.empty()) << "Carl told of Bob's car";

  Call(*carl, "GetQuestEnterExitArea", {carlActor, true});
  Call(*bob, "GetQuestEnterExitArea", {bobActor, true});
  ASSERT_TRUE(Pump([&] { return quest->enteredPlayerID.size() == 2; }));
  // Carl can't fail the quest for Bob, only for himself.
  Call(*carl, "GetQuestQuestFailedPlayerInfo", {bobActor});
  Call(*carl, "GetQuestQuestFailedPlayerInfo", {carlActor});
  ASSERT_TRUE(Pump([&] { return quest->enteredPlayerID.size() == 1; }));
  EXPECT_EQ(quest->enteredPlayerID.front(), bobActor);
}

TEST_F(GuiltyQuestRoomTest, OneCoOpQuestAtATimeByTheStateThatOnlyTheMasterWrites) {
  const char* key = MultiplayerQuestGuilty::kStateProperty;
  carl->client->SetRoomProperties({{key, State(MultiplayerQuesttType::GuiltyQuest, 0)}});
  bob->client->SetRoomProperties({{key, "{\"currentQuestType\": 7}"}});
  PumpFor(0.3);
  EXPECT_FALSE(MultiplayerQuestGuilty::QuestRunning()) << "Carl's word, or a kind of quest that there is not";
  bob->client->SetRoomProperties({{key, State(MultiplayerQuesttType::GuiltyQuest, 0)}});
  ASSERT_TRUE(Pump([] { return MultiplayerQuestGuilty::QuestRunning(); }));
  EXPECT_EQ(quest->questProperty.guiltyQuestAreaID, 0);

  // Bob leaves and Ann is the master. The blue area's time comes while the guilty quest runs: it stays shut, and
  // its start is put off for every client.
  bob->client->LeaveRoom();
  ASSERT_TRUE(Pump([] { return RelayClient::IsMasterClient(); }));
  timer->questTimer = Now() - 1;
  timer->questTimerActive = true;
  ASSERT_TRUE(Pump([&] { return !timer->questTimerActive; }));
  PumpFor(0.3);
  EXPECT_FALSE(blue->IsOpen());
  EXPECT_GT(timer->questTimer, Now());
  const realtime::Value* start = room_properties::Find(carl->client->RoomProperties(), OnlineQuestTimer::kProperty);
  ASSERT_TRUE(start && start->Number());
  EXPECT_FLOAT_EQ(static_cast<float>(*start->Number()), timer->questTimer);

  // The quest is over: its state says so to the room. The blue area's time comes before the next guilty quest's,
  // and while the area is open that quest does not begin.
  quest->restartDelay = 0.5f;
  quest->QuestOver();
  timer->questTimer = Now() - 1;
  timer->questTimerActive = true;
  ASSERT_TRUE(Pump([&] {
    const realtime::Value* state = room_properties::Find(carl->client->RoomProperties(), key);
    if (!state || !state->Is<std::string>()) return false;
    const auto written = TryFromJsonText<MultiplayerGuiltyQuestProperty>(state->As<std::string>());
    return written && written->currentQuestType == MultiplayerQuesttType::None && written->isNextQuestTimerActive;
  }));
  ASSERT_TRUE(Pump([&] { return blue->IsOpen(); }));
  PumpFor(1);
  EXPECT_FALSE(Shown(waiting));
  EXPECT_FALSE(MultiplayerQuestGuilty::QuestRunning());
}

TEST_F(GuiltyQuestRoomTest, TheJoinButtonOfEachPlayerTriesHisOwnSlotFirst) {
  // Two who press at once would both find the first slot free before either car shows in it.
  EXPECT_EQ(trigger->FirstSlotToTry(), 1) << "Ann is the second of the room";
  bob->client->LeaveRoom();
  ASSERT_TRUE(Pump([] { return RelayClient::Client().Players().size() == 2; }));
  EXPECT_EQ(trigger->FirstSlotToTry(), 0);
}

TEST(QuestCountdownText, ReadsMinutesAndSecondsAndNeverGoesBelowZero) {
  struct Case {
    float remaining;
    const char* text;
  };
  for (const Case& each : {Case{100, "01:40"}, Case{29.7f, "00:29"}, Case{0.4f, "00:00"}, Case{-0.02f, "00:00"},
                           Case{-75, "00:00"}, Case{3600, "60:00"}}) {
    EXPECT_EQ(QuestCountdownText(each.remaining), each.text) << each.remaining;
  }
}

}  // namespace
}  // namespace zt
