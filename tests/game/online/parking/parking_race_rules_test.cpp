// The parking race's referee, clock, rewards and stop order, and what it believes of the other players of its room.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "engine/base/clock.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/safe_date_time.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/meeting/spawn_car_test.h"
#include "game/online/parking/park_race_bus_stop_script.h"
#include "game/online/parking/park_race_result_screen.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_event_type.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/online/parking/parking_race_syncer.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

TEST(ParkingRaceRules, TimeUpRanksByStopsThenByFaults) {
  struct Case {
    int own, other, ownFaults, otherFaults, result;
  };
  // Faults matter only when the stops are equal: 3:2 wins despite two faults against none, and 1:2
  // loses despite none against two. At 2:2 the side with fewer faults wins.
  const Case cases[] = {{3, 2, 2, 0, park_result::kWin},  {1, 2, 0, 2, park_result::kLost},
                        {2, 2, 0, 1, park_result::kWin},  {2, 2, 2, 1, park_result::kLost},
                        {2, 2, 1, 1, park_result::kDraw}, {0, 0, 0, 0, park_result::kDraw}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParkinRaceGameDatas::ResultAtTimeUp(c.own, c.other, c.ownFaults, c.otherFaults), c.result)
        << c.own << ":" << c.other << " faults " << c.ownFaults << ":" << c.otherFaults;
  }
}

TEST(ParkingRaceRules, TheClockShowsMinutesSecondsAndMillisecondsAndZerosAtTheVeryEnd) {
  struct Case {
    double seconds;
    const char *min, *s, *ms;
  };
  // Minutes and seconds are padded to two digits but milliseconds are not: 9.05 s shows 50 and 90
  // s shows 0. Close to the end the clock drops to zeros, as 0.150 s already reads 00 while 0.250
  // s still reads 250.
  const Case cases[] = {{65.123, "01", "05", "123"}, {0.150, "00", "00", "00"}, {0.250, "00", "00", "250"},
                        {90, "01", "30", "0"},        {9.05, "00", "09", "50"}};
  for (const Case& c : cases) {
    const ParkinRaceGameDatas::ClockTexts texts = ParkinRaceGameDatas::ClockOf(TimeSpan::FromSeconds(c.seconds));
    EXPECT_EQ(texts.min, c.min) << c.seconds;
    EXPECT_EQ(texts.s, c.s) << c.seconds;
    EXPECT_EQ(texts.ms, c.ms) << c.seconds;
  }
}

TEST(ParkingRaceRules, AWinOrADrawWithStopsParkedPaysByTheOwnFaultsAndALossNothing) {
  struct Case {
    int result, faults, stops, gold, xp;
  };
  // The number of stops does not scale the pay, it only decides whether a draw pays at all: a win
  // with two faults and three stops gives 5 gold. Three faults pay nothing even with a win.
  const Case cases[] = {{park_result::kWin, 0, 2, 10, 300}, {park_result::kWin, 1, 1, 8, 200},
                        {park_result::kWin, 2, 3, 5, 100},  {park_result::kDraw, 0, 1, 7, 150},
                        {park_result::kDraw, 1, 2, 5, 100}, {park_result::kDraw, 2, 1, 3, 80},
                        {park_result::kWin, 3, 2, 0, 0},    {park_result::kLost, 0, 1, 0, 0},
                        {park_result::kDraw, 0, 0, 0, 0},     // 0:0, nobody parked
                        {park_result::kWin, 0, 0, 10, 300}};  // the rival left, or crashed out
  for (const Case& c : cases) {
    const ParkRaceResultScreen::Reward reward = ParkRaceResultScreen::RewardFor(c.result, c.faults, c.stops);
    EXPECT_EQ(reward.gold, c.gold) << c.result << " with " << c.faults << " faults, " << c.stops << " stops";
    EXPECT_EQ(reward.xp, c.xp) << c.result << " with " << c.faults << " faults, " << c.stops << " stops";
  }
}

TEST(ParkingRaceRules, AStopOrderIsEveryStopOnce) {
  EXPECT_TRUE(ParkRaceStartPointScript::IsStopOrder({2, 0, 1}, 3));
  // In turn: a repeated stop, too few stops, an index past the last one, a negative index and an
  // empty list. The last two matter because the order arrives from another player and is used to
  // index the stops.
  for (const std::vector<int>& order : std::vector<std::vector<int>>{{0, 0, 1}, {0, 1}, {0, 1, 3}, {-1, 0, 1}, {}}) {
    EXPECT_FALSE(ParkRaceStartPointScript::IsStopOrder(order, 3)) << order.size();
  }
  // The shuffle is random, so one good result would prove little; twenty orders of ten stops are
  // checked.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(ParkRaceStartPointScript::IsStopOrder(ParkRaceStartPointScript::ShuffledOrder(10), 10));
}

/// Ann's parking race in Bob's room, Bob being the master and Ann's opponent; Carl is a third player who has no part
/// in the race. Three stops a course, three fault images a row.
class ParkingRaceRoomTest : public PeerCityRoomTest {
 protected:
  ParkingRaceRoomTest() {
    SceneObject::Create("ParkingRace", [this](SceneObject& root) {
      race = &root.AddChild("StartPoint").Add<ParkRaceStartPointScript>();
      // Off for the whole fixture; the test of the opponent's absence turns it on when it wants
      // the master's set-up to run.
      race->SpawnBus = false;
      board = &root.Add<ParkinRaceGameDatas>();
      race->ParkingRaceGameDatas = *board;
      for (int i = 0; i < 3; ++i) {
        for (auto* set : {&race->LevelA, &race->LevelB}) {
          SceneObject& stop = root.AddChild("Stop");
          stop.Add<ParkRaceBusStopScript>();
          // Stops start hidden, so a test can tell from ActiveSelf that a message has shown one.
          stop.SetActive(false);
          set->emplace_back(&stop);
        }
        for (auto* row : {&board->firstplayerFaults, &board->secondplayerFaults}) {
          row->emplace_back(&root.AddChild("Fault").Add<Image>());
        }
      }
      board->secondplayerNickname = &root.AddChild("SecondName").Add<Text>();
      board->ResultScreen = root.AddChild("ResultScreen");
      board->ResultScreen->SetActive(false);
      // Bob's car as Ann sees it: a view of the room's master.
      SceneObject& car = root.AddChild("BobsCar");
      // The id is fixed so that a hand-made call carrying it finds this car.
      car.Add<realtime::NetworkView>().SetSceneViewId(kCarView);
      car.Add<ParkingRaceSyncer>();
    });
    RunFrames(2);
    // Assigned after the frames have run, so these courses replace whatever the race set for
    // itself at its start. Ann drives LevelA and Bob LevelB.
    race->otherBusStops = race->LevelB;
    race->busStops = race->LevelA;
  }

  static constexpr int kCarView = 77;

  int Actor(ProtocolPeer& peer) const { return peer.client->ActorNumber(); }

  // The event leaves through the peer's own client, so the race can tell by its sender whether Bob
  // or Carl raised it.
  void Raise(ProtocolPeer& from, ParkinEventType code, realtime::ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)));
  }

  // Builds the session's call message by hand: the view under v, the method under m, its arguments
  // under a. Nothing here checks who owns the car, which lets Carl try to speak for Bob's.
  void CallOnBobsCar(ProtocolPeer& from, std::string_view method, realtime::ValueArray arguments) {
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", kCarView}, {"m", std::string(method)}, {"a", arguments}});
  }

  // Both components belong to the scene; the fixture only borrows them.
  ParkRaceStartPointScript* race = nullptr;
  ParkinRaceGameDatas* board = nullptr;
};

// The opponent's row stood empty until his car's own call came, up to five seconds into the intro.
TEST_F(ParkingRaceRoomTest, TheOpponentsRowIsNamedFromTheStart) {
  // Read without pumping: the name has to be there after the constructor's two frames, before
  // Bob's car has made a call.
  EXPECT_EQ(board->other.playerNickname->text, "Bob");
}

TEST_F(ParkingRaceRoomTest, OnlyTheOpponentsOwnCarTellsItsStopsAndScore) {
  CallOnBobsCar(*carl, "ConnectScene", {Actor(*carl)});
  CallOnBobsCar(*carl, "SyncBusStops", {1, 1});
  // A refusal sends nothing back to wait for, so the test gives the calls time to arrive and then
  // checks that nothing changed.
  PumpFor(0.3);
  EXPECT_EQ(race->OpponentActor(), 0) << "Carl does not speak for Bob's car";
  EXPECT_EQ(board->otherscoreint, 0);

  // The sender is right this time but the number is Carl's, so this tests the argument, where the
  // calls above test the sender.
  CallOnBobsCar(*bob, "ConnectScene", {Actor(*carl)});
  PumpFor(0.3);
  EXPECT_EQ(race->OpponentActor(), 0) << "Bob's car announces Bob, nobody else";
  CallOnBobsCar(*bob, "ConnectScene", {Actor(*bob)});
  ASSERT_TRUE(Pump([&] { return race->OpponentActor() == Actor(*bob); }));
  EXPECT_TRUE(board->other.Ingame);

  // A stop outside Bob's course, a score beyond its stops, or arguments of another shape change nothing.
  for (const realtime::ValueArray& forged : std::vector<realtime::ValueArray>{{3, 1}, {-1, 0}, {1, 3}, {"1", 1}, {1}}) {
    CallOnBobsCar(*bob, "SyncBusStops", forged);
  }
  PumpFor(0.3);
  EXPECT_EQ(board->otherscoreint, 0);
  for (const Ref<SceneObject>& stop : race->otherBusStops) EXPECT_FALSE(stop->ActiveSelf());
  // The first number is the index of the stop to show and the second the score: stop 2 appears and
  // the score becomes 1.
  CallOnBobsCar(*bob, "SyncBusStops", {2, 1});
  ASSERT_TRUE(Pump([&] { return board->otherscoreint == 1; }));
  EXPECT_TRUE(race->otherBusStops.at(2)->ActiveSelf());
}

TEST_F(ParkingRaceRoomTest, OnlyTheMastersCarSetsTheStopOrderAndOnlyAnOrderOfTheseStops) {
  // Ann already has an order of her own; the refused calls must leave exactly this one in place.
  const std::vector<int> own = race->levelMixs;
  // The first order repeats stop 0 and the second names four stops where the course has three.
  // Carl's order is well formed and is refused for its sender alone.
  CallOnBobsCar(*bob, "StartTimer", {"Bob", realtime::ValueArray{0, 0, 1}});
  CallOnBobsCar(*bob, "StartTimer", {"Bob", realtime::ValueArray{0, 1, 2, 3}});
  CallOnBobsCar(*carl, "StartTimer", {"Bob", realtime::ValueArray{1, 0, 2}});
  PumpFor(0.3);
  EXPECT_EQ(race->levelMixs, own);
  CallOnBobsCar(*bob, "StartTimer", {"Bob", realtime::ValueArray{2, 0, 1}});
  ASSERT_TRUE(Pump([&] { return race->levelMixs == std::vector<int>{2, 0, 1}; }));
}

TEST_F(ParkingRaceRoomTest, TheOpponentsFaultsAndEndAreTakenOnlyFromItAndOnlyWhenTheyFit) {
  // Called directly instead of through Bob's car, because the events below are judged by who the
  // opponent is.
  race->ConnectScene(Actor(*bob));
  Raise(*carl, ParkinEventType::SyncLifeCount, {2});
  // Four faults exceed the three a row can show; the others are a negative number, a text and an
  // empty message.
  for (const realtime::ValueArray& forged : std::vector<realtime::ValueArray>{{4}, {-1}, {"2"}, {}}) {
    Raise(*bob, ParkinEventType::SyncLifeCount, forged);
  }
  PumpFor(0.3);
  EXPECT_EQ(board->other.faultCount, 0);
  Raise(*bob, ParkinEventType::SyncLifeCount, {2});
  ASSERT_TRUE(Pump([&] { return board->other.faultCount == 2; }));
  // Two faults colour the images at index 0 and 1, while the one at index 2 keeps its look.
  EXPECT_EQ(board->secondplayerFaults.at(1)->color, board->fault);
  EXPECT_NE(board->secondplayerFaults.at(2)->color, board->fault);

  // An end that is no end of Bob's faults, or that comes from Carl, gives no win.
  Raise(*carl, ParkinEventType::FinishGame, {3, 0, 40, 0});
  // Two faults do not end a race, so this is refused although it comes from Bob. The next one has
  // three faults but 75 as its seconds, which no clock can show.
  Raise(*bob, ParkinEventType::FinishGame, {2, 0, 40, 0});
  Raise(*bob, ParkinEventType::FinishGame, {3, 0, 75, 0});
  PumpFor(0.3);
  EXPECT_FALSE(board->Ended());
  // The result is static and may hold a value from before; setting it to a loss means the win
  // checked below can come only from Bob's message.
  ParkRaceResultScreen::isWin = park_result::kLost;
  Raise(*bob, ParkinEventType::FinishGame, {3, 0, 40, 500});
  ASSERT_TRUE(Pump([&] { return board->Ended(); }));
  EXPECT_EQ(ParkRaceResultScreen::isWin, park_result::kWin);
  EXPECT_EQ(board->kalanSure.Seconds(), 40);
}

TEST_F(ParkingRaceRoomTest, OnlyTheMasterForcesTheRestart) {
  // Carl is even made the opponent here, so being the opponent is shown not to be enough.
  race->ConnectScene(Actor(*carl));
  Raise(*carl, ParkinEventType::ForceRestart, {});
  PumpFor(0.3);
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused()) << "Carl is not the master";
  Raise(*bob, ParkinEventType::ForceRestart, {});
  EXPECT_TRUE(Pump([] { return RelayClient::Client().IsQueuePaused(); })) << "the race reloads on the master's word";
  // The client is reached through a static accessor and is not part of this fixture, so the pause
  // is taken off by hand.
  RelayClient::Client().SetQueuePaused(false);
}

// The master calls the opponent in only after his own wait: the opponent's time to come counts from that call. A win
// for an opponent who never came stands when his car comes after all.
TEST_F(ParkingRaceRoomTest, TheOpponentHasHisTimeFromTheMastersCallAndOneWhoComesAfterItStartsNoRace) {
  // With both others gone the relay passes the master's role to Ann. The wait covers both facts,
  // since the race acts on her being master and alone.
  bob->client->LeaveRoom();
  carl->client->LeaveRoom();
  ASSERT_TRUE(Pump([] { return RelayClient::Client().IsMaster() && RelayClient::Client().Players().size() == 1; }));
  // Ann is the master now, waiting alone for an opponent; the leavers' win goes with their race, which never began.
  board->ResultScreen->SetActive(false);
  const double limit = ParkinRaceGameDatas::kAbsenceSeconds;
  const DateTime called = DateTime::FromDate(2026, 12, 30, 12);
  // The race is dated back by the whole wait for an opponent. If the absence were counted from
  // this start instead of from the call, the check at limit - 1 would find the race already ended.
  board->startLevelTime = called - TimeSpan::FromSeconds(ParkRaceStartPointScript::kWaitForOpponent);
  // The clock is set before the flags below, so the set-up takes this moment as the time of the
  // call.
  Clock::Simulate(called);
  race->SpawnBus = true;
  race->isConnect = true;  // The wait is over: the master sets up and calls the opponent in.
  ASSERT_TRUE(Pump([&] { return race->isUpdate; }));
  Clock::Simulate(called + TimeSpan::FromSeconds(limit - 1));
  // The frames give the race the chance to end too early; without them the check would prove
  // nothing.
  RunFrames(2);
  EXPECT_FALSE(board->Ended()) << "the opponent was called in only " << limit - 1 << " s ago";
  Clock::Simulate(called + TimeSpan::FromSeconds(limit + 1));
  // Once the relay has answered that it still holds the game.
  ASSERT_TRUE(Pump([&] { return board->Ended(); }));
  EXPECT_EQ(ParkRaceResultScreen::isWin, park_result::kWin);

  race->ConnectScene(Actor(*bob));
  RunFrames(3);
  EXPECT_FALSE(board->startAnim) << "no intro after the result";
  EXPECT_FALSE(board->isStartGame);
}

TEST_F(ParkingRaceRoomTest, CollisionsCountOnceTheClockRunsAndTwoSecondsApart) {
  const DateTime start = DateTime::FromDate(2026, 12, 30, 12);
  Clock::Simulate(start);
  // Ten seconds is well past the gap between two collisions, so only the clock that is not yet
  // running can refuse this first one.
  race->lastCollide = start - TimeSpan::FromSeconds(10);
  race->collide();
  EXPECT_EQ(board->owner.faultCount, 0) << "the clock is not armed";
  board->timeSet();
  struct Step {
    double at;
    int faults;
  };
  // The third fault ends the race lost and tells the opponent.
  for (const Step step : {Step{0.5, 1}, Step{2.0, 1}, Step{2.6, 2}, Step{4.6, 3}, Step{9, 3}}) {
    Clock::Simulate(start + TimeSpan::FromSeconds(step.at));
    race->collide();
    EXPECT_EQ(board->owner.faultCount, step.faults) << step.at;
  }
  EXPECT_TRUE(board->Ended());
  EXPECT_EQ(ParkRaceResultScreen::isWin, park_result::kLost);
  EXPECT_EQ(race->life, 0);
  const auto told = [&](ParkinEventType code) {
    return std::ranges::count(bob->events, static_cast<uint8_t>(code), &ProtocolPeer::Received::code);
  };
  ASSERT_TRUE(Pump([&] { return told(ParkinEventType::FinishGame) == 1; }));
  // One message for each counted hit and none for the ignored ones. It is read without more
  // pumping, so the third must reach Bob no later than the end of the race.
  EXPECT_EQ(told(ParkinEventType::SyncLifeCount), 3);
}

TEST_F(ParkingRaceRoomTest, OnlyTheOwnCarSendsHornSirensAndEmotesAndTheNinthEmoteInARowIsBlocked) {
  constexpr const char* kPlayHorn = "Events/Realtime/Horn/playNetworkHorn";
  constexpr const char* kStopHorn = "Events/Realtime/Horn/stopNetworkHorn";
  for (const char* path : {emote_assets::kShowEmote, kPlayHorn, kStopHorn, emote_assets::kDisableEmotes}) {
    // The resource registry is shared by the whole process, so a path that something else has
    // registered is left alone.
    if (!Resources::Exists<GameEvent>(path)) Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  }
  if (!Resources::Exists<FloatVariable>(emote_assets::kForceTime)) {
    Resources::Register<FloatVariable>(emote_assets::kForceTime, [] { return MakeAsset<FloatVariable>(); });
  }
  // Held for the test's length: a shared asset lasts while somebody holds it.
  const Asset<GameEvent> showEmote = Resources::Load<GameEvent>(emote_assets::kShowEmote);
  const Asset<GameEvent> playHorn = Resources::Load<GameEvent>(kPlayHorn);
  const Asset<GameEvent> stopHorn = Resources::Load<GameEvent>(kStopHorn);
  const Asset<FloatVariable> forceTime = Resources::Load<FloatVariable>(emote_assets::kForceTime);
  Resources::RegisterTemplate("Cars/ParkingCallCar", [](SceneObject& root) {
    root.Add<realtime::NetworkView>();
    root.Add<EmoteSyncer>();
    root.Add<ParkingRaceSyncer>();
    // The listeners sit under the same child names a car's syncer looks for, each named by the
    // path of its event.
    SceneObject& listeners = root.AddChild("Serializer(Clone)").AddChild("Listeners");
    for (const char* path : {emote_assets::kShowEmote, kPlayHorn, kStopHorn}) {
      listeners.AddChild(path).Add<GameEventListener>().Event = Resources::Load<GameEvent>(path);
    }
  });
  // Created through the session, which makes it Ann's own networked car, unlike the scene view
  // that belongs to Bob.
  SceneObject* ownCar = RelayClient::Session().Instantiate("Cars/ParkingCallCar", {}, {});
  ASSERT_NE(ownCar, nullptr);
  int locked = 0;
  SceneObject::Create("Lock", [&locked](SceneObject& lock) {
    GameEventListener& listener = lock.Add<GameEventListener>();
    listener.Event = Resources::Load<GameEvent>(emote_assets::kDisableEmotes);
    listener.Response.Add(&lock, [&locked] { ++locked; });
  });
  RunFrames(2);
  const auto heard = [&](std::string_view method) {
    return std::ranges::count_if(bob->events, [method](const ProtocolPeer::Received& event) {
      // Bob receives other events as well, with contents of other shapes, so code and type are
      // checked before the table is read.
      if (event.code != realtime::NetworkSession::kCall || !event.content.Is<realtime::ValueTable>()) return false;
      for (const auto& [key, value] : event.content.As<realtime::ValueTable>()) {
        if (key == "m") return value.Is<std::string>() && value.As<std::string>() == method;
      }
      return false;
    });
  };

  // Bob's car as Ann sees it is no car of hers: it sends nothing.
  ParkingRaceSyncer& copy = *race->Object().Parent()->Find("BobsCar")->Get<ParkingRaceSyncer>();
  copy.SendHornPlayRpc();
  copy.SendSirenPlayRpc(1);
  copy.SendEmoteRpc();
  // The event is heard in a scene that holds both cars, yet one call may go out: the one from
  // Ann's own car.
  playHorn->Raise();
  stopHorn->Raise();
  ownCar->Get<ParkingRaceSyncer>()->SendSirenPlayRpc(2);
  // The siren is sent last, so once it arrives the horn calls are expected too. The extra time
  // after it would reveal a duplicate or a call from Bob's car.
  ASSERT_TRUE(Pump([&] { return heard("SendSirenPlayToNetwork") == 1; }));
  PumpFor(0.3);
  EXPECT_EQ(heard("SendHornPlayToNetwork"), 1);
  EXPECT_EQ(heard("SendHornStopToNetwork"), 1);
  EXPECT_EQ(heard("SendSirenPlayToNetwork"), 1);
  EXPECT_EQ(heard("SendEmotesToNetwork"), 0);

  // Every emote in a row counts; past seven the wheel is locked and nothing goes.
  forceTime->SetValue(0);
  // Nine raises with no frame between them: eight reach Bob, and the lock event comes once for the
  // whole row, not once per emote.
  for (int i = 0; i < 9; ++i) showEmote->Raise();
  ASSERT_TRUE(Pump([&] { return heard("SendEmotesToNetwork") == 8; }));
  PumpFor(0.3);
  EXPECT_EQ(heard("SendEmotesToNetwork"), 8);
  EXPECT_EQ(locked, 1);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The body's paint, as its first material shows it.
Color BodyPaint(const SceneObject& car) {
  const Ref<CarCustomization> look = car.Get<CarCustomization>();
  // A car without the component or without a body renderer gives a default colour instead of a
  // null access.
  return look && look->carBodyColor ? look->carBodyColor->SharedMaterial(0)->GetColor() : Color();
}

TEST_F(ParkingRaceRoomTest, TheOpponentsCarsWearTheOpponentsOwnLookAndNeverTheLocalPlayersRecord) {
  RegisterContent();
  CarProperty blue, red;
  blue.carBodyColor = std::vector<float>{0, 0, 0.6f, 1, 0};
  red.carBodyColor = std::vector<float>{0.6f, 0, 0, 1, 0};
  // This is a copy, so the change takes effect only when the records are set back below.
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  // Ann's own record is for the same model as Bob's car, so a lookup that used her data by mistake
  // would show up as blue.
  records["m1"] = blue;
  Database::Instance().SetCarCustomizationInfos(records);
  bob->client->SetPlayerProperties({{player_keys::Data, ZtPlayerData("1", "0", red, 0).ToText()}});
  // The cars are made only once Bob's look has reached Ann, so that it is there to be read when
  // they dress.
  ASSERT_TRUE(Pump([&] {
    const realtime::Player* seen = RelayClient::Client().FindPlayer(Actor(*bob));
    return seen && !room_properties::TextOf(seen->properties, player_keys::Data).empty();
  }));

  // Bob's race car as Ann sees it, and his display cars on her meeting stage.
  SceneObject& raceCar = Resources::Load<Template>("Cars/m1")->Instantiate({}, [](SceneObject& car) {
    // The template may already bring a view, which is then reused. The id is 78, as the fixture's
    // car holds 77.
    car.GetOrAdd<realtime::NetworkView>().SetSceneViewId(kCarView + 1);
    car.Add<ParkingRaceSyncer>();
  });
  SpawnCarTest& spawner = SceneObject::Create("OppSpawner").Add<SpawnCarTest>();
  spawner.SpawnPos = SceneObject::Create("SpawnPos");
  const Ref<SceneObject> dressed = spawner.SpawnOpponent("m1", &red);
  // No look is given here, so the car has to keep its own paint and not fall back on the local
  // record for m1.
  const Ref<SceneObject> plain = spawner.SpawnOpponent("m1");
  ASSERT_TRUE(dressed && plain);
  RunFrames(3);
  for (const SceneObject* car : {&raceCar, dressed.Get()}) {
    const Color paint = BodyPaint(*car);
    EXPECT_GT(paint.r, paint.b) << car->Name() << " wears Bob's red";
  }
  // Ann's blue exceeds its red by 0.6, twice the margin, so it would be caught, while a paint with
  // a slight blue tint still passes.
  EXPECT_FALSE(BodyPaint(*plain).b > BodyPaint(*plain).r + 0.3f) << "a display car never wears Ann's own blue";
}

}  // namespace
}  // namespace zt
