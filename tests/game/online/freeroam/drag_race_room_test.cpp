// The drag race of the game, Ann, against Bob in Bob's city room, through the relay: challenged from Bob's row of the
// player list, declined at once when Bob is muted, and undisturbed by Carl, who speaks in Bob's name. Every forgery
// changes nothing; the same message from Bob does.
#include <optional>
#include <string>

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/drag_race_car.h"
#include "game/online/freeroam/drag_race_rpc_info.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

// Builds Ann's side of the race: the race service with its panels and start points, and her car
// spawned through the relay session. Tests act on race or car, or let a peer send a call to the
// car, then check the race's state or what the peer heard.
class DragRaceRoomTest : public PeerCityRoomTest {
 protected:
  DragRaceRoomTest() {
    // Registered ahead of the Instantiate call below, which asks for the car by this same name.
    Resources::RegisterTemplate("Cars/DragTestCar", [](SceneObject& root) { root.Add<DragRaceCar>(); });
    SceneObject& city = SceneObject::Create("City");
    city.Add<PlayerManagerInGame>();
    NetworkManager& manager = city.Add<NetworkManager>();
    SceneObject& services = SceneObject::Create("DragRace");
    race = services.Add<DragRaceTest>();
    race->requestPanel = services.AddChild("Panel");
    race->requestPanel->SetActive(false);
    race->waitingAnswer = services.AddChild("Waiting");
    race->waitingAnswer->SetActive(false);
    race->speedText = services.AddChild("Speed").Add<Text>();
    race->position1 = services.AddChild("Start1", Vec3(0, 0, 0));
    race->position2 = services.AddChild("Start2", Vec3(4, 0, 0));
    // The result can be null, and EXPECT_TRUE records a failure without leaving the constructor.
    // The explicit return avoids using the null pointer; car then stays null, which is why each
    // test opens with ASSERT_TRUE(car).
    SceneObject* own = RelayClient::Session().Instantiate("Cars/DragTestCar", Vec3(0, 0, 30), Quat(1, 0, 0, 0));
    EXPECT_TRUE(own);
    if (!own) return;
    car = own->Get<DragRaceCar>();
    manager.SetLocalCar(Ref<SceneObject>(own));
    RunFrames();
  }

  /// `from` calls `method` on Ann's car with `info`, then the test waits until the relay had time to deliver it.
  void Send(ProtocolPeer& from, const char* method, const DragRaceRPCInfo& info) {
    // The call is addressed by the view id of Ann's car, whoever sends it. The sender is the
    // peer's own client, so a record naming Bob can be raised by Carl.
    const realtime::NetworkView& view = *car->Get<realtime::NetworkView>();
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", view.ViewId()},
                                                 {"m", std::string(method)},
                                                 {"a", realtime::ValueArray{realtime::Value(info.ToJsonText())}}});
    // A fixed wait rather than a condition, because a rejected message changes nothing that the
    // test could wait for.
    PumpFor(0.1);
  }

  /// A record of Bob's race against Ann, with Bob as its requester when `bobAsks`.
  static DragRaceRPCInfo Record(bool bobAsks, DragRaceRPCType type, bool answer = false) {
    // bobAsks decides both seats: true makes Bob the requester and Ann the receiver, false the
    // reverse. Bob's answer to Ann's challenge therefore uses false, since she stays the requester
    // of that race.
    const std::string bob = "Bob", ann = "Ann";
    return DragRaceRPCInfo(bobAsks ? bob : ann, bobAsks ? ann : bob, 0, 0, "3", "4", type, answer, 0, 0, 0, false,
                           false);
  }

  /// The room's player list holding a row of Bob's as opening it would make one; its race button's first child is
  /// the pending mark.
  Ref<IngamePlayerListInfo> ListWithBob() {
    SceneObject& panel = SceneObject::Create("Players");
    IngamePlayerList& list = panel.Add<IngamePlayerList>();
    RunFrames();
    SceneObject& row = panel.AddChild("Row");
    IngamePlayerListInfo& info = row.Add<IngamePlayerListInfo>();
    info.playerName = "Bob";
    SceneObject& button = row.AddChild("DragRace");
    button.Add<Button>();
    // Starts hidden, so finding it active later shows that the challenge turned it on.
    button.AddChild("Pending").SetActive(false);
    info.dragRaceButton = button;
    list.players["Bob"] = info;
    RunFrames();
    return info;
  }

  /// The last record that `peer` heard under `method`.
  static std::optional<DragRaceRPCInfo> Heard(const ProtocolPeer& peer, const std::string& method) {
    // Searches from the newest event back, so an earlier call under the same method can't hide a
    // later one.
    for (auto it = peer.events.rbegin(); it != peer.events.rend(); ++it) {
      const realtime::Value* name = it->content.Find("m");
      const realtime::Value* arguments = it->content.Find("a");
      // The null checks come before the type checks, and those before As, so an event without a
      // name or an argument array is skipped instead of being read as one.
      if (it->code != realtime::NetworkSession::kCall || !name || !name->Is<std::string>() ||
          name->As<std::string>() != method || !arguments || !arguments->Is<realtime::ValueArray>()) {
        continue;
      }
      const realtime::ValueArray& values = arguments->As<realtime::ValueArray>();
      // A matching call with other than one string argument doesn't end the search, which goes on
      // to older events. One string does end it, even if Parse returns no record for it.
      if (values.size() == 1 && values[0].Is<std::string>()) return DragRaceRPCInfo::Parse(values[0].As<std::string>());
    }
    return std::nullopt;
  }

  // Both are set by the constructor; car is the component on the spawned object, not a copy, so
  // tests see its live state.
  Ref<DragRaceTest> race;
  Ref<DragRaceCar> car;
};

// The challenger saw nothing of his pending challenge once the player list was closed: he is now told that the
// answer is awaited, until it comes.
TEST_F(DragRaceRoomTest, ARowsRaceButtonChallengesItsPlayerAndMarksTheRowAndTheScreenUntilTheAnswer) {
  ASSERT_TRUE(car);
  Ref<IngamePlayerListInfo> row = ListWithBob();
  row->DragRace();
  // Checked before any pumping: Ann's own side must hold the pending request as soon as DragRace
  // returns, without waiting for the relay.
  ASSERT_TRUE(race->currentInfo && race->IsRequester());
  ASSERT_TRUE(Pump([&] { return Heard(*bob, "RPCSendRaceRequest").has_value(); }));
  EXPECT_EQ(Heard(*bob, "RPCSendRaceRequest")->receivePlayerID, "Bob");
  SceneObject& button = *row->dragRaceButton;
  EXPECT_TRUE(button.Child(0).ActiveSelf()) << "the pending mark";
  EXPECT_FALSE(button.Get<Button>()->interactable);
  EXPECT_FALSE(DragRaceCar::Challenge("Bob", "")) << "one request at a time";
  EXPECT_TRUE(race->waitingAnswer->ActiveSelf()) << "the challenger is told that the answer is awaited";

  // The record keeps Ann as requester and carries answer false, a decline. It must clear the
  // pending race, the waiting notice and the row's mark together, and make the button usable
  // again.
  Send(*bob, "RPCSendRaceRequestAnswer", Record(false, DragRaceRPCType::RaceRequestAnswer, false));
  EXPECT_FALSE(race->currentInfo);
  EXPECT_FALSE(race->waitingAnswer->ActiveSelf());
  EXPECT_FALSE(button.Child(0).ActiveSelf());
  EXPECT_TRUE(button.Get<Button>()->interactable);
  EXPECT_TRUE(DragRaceCar::Challenge("Bob", "")) << "a declined request may be asked again";
}

// The mute is set before the request arrives. The refusal must go out without Ann doing anything,
// so the test waits until Bob hears an answer, then checks that it is a no and that neither a
// panel nor a pending race is left on her side.
TEST_F(DragRaceRoomTest, AMutedRequesterIsDeclinedAtOnce) {
  ASSERT_TRUE(car);
  ListWithBob()->MutePlayerUI(true);
  Send(*bob, "RPCSendRaceRequest", Record(true, DragRaceRPCType::RaceRequest));
  ASSERT_TRUE(Pump([&] { return Heard(*bob, "RPCSendRaceRequestAnswer").has_value(); }));
  EXPECT_FALSE(Heard(*bob, "RPCSendRaceRequestAnswer")->requestAnswer);
  EXPECT_FALSE(race->requestPanel->ActiveSelf());
  EXPECT_FALSE(race->currentInfo);
}

// Here Bob is the requester, so both the request and the start are his to send. The test goes
// through the stages in order, since the start is tried only once Ann has accepted.
TEST_F(DragRaceRoomTest, CarlCannotAskAnnOrStartTheRaceInBobsName) {
  ASSERT_TRUE(car);
  Send(*carl, "RPCSendRaceRequest", Record(true, DragRaceRPCType::RaceRequest));
  EXPECT_FALSE(race->currentInfo) << "a request in Bob's name from Carl";
  EXPECT_FALSE(race->requestPanel->ActiveSelf());
  Send(*bob, "RPCSendRaceRequest", Record(true, DragRaceRPCType::RaceRequest));
  ASSERT_TRUE(race->currentInfo);
  EXPECT_TRUE(race->requestPanel->ActiveSelf());

  // Accepting sets isPlaying but not the countdown: dragRaceCountDown is still false after Carl's
  // start below and turns true only with Bob's.
  race->DragRaceRequest(true);
  ASSERT_TRUE(Pump([&] { return race->isPlaying; })) << "Ann's own acceptance places her";
  DragRaceRPCInfo start = Record(true, DragRaceRPCType::RaceStart, true);
  // The start is a moment on the server's clock, five seconds ahead: at server time 100 the record
  // says 105.
  start.dragRaceStartTimer = static_cast<float>(RelayClient::Client().ServerTime() + 5);
  Send(*carl, "RPCSendRaceStart", start);
  EXPECT_FALSE(race->dragRaceCountDown) << "a start in Bob's name from Carl";
  Send(*bob, "RPCSendRaceStart", start);
  EXPECT_TRUE(race->dragRaceCountDown);
}

TEST_F(DragRaceRoomTest, ARaceCallWithAnythingButOneRecordReachesNoRace) {
  ASSERT_TRUE(car);
  const realtime::NetworkView& view = *car->Get<realtime::NetworkView>();
  // The shapes are no argument, a number, a valid record followed by an extra value, and a string
  // that isn't JSON. The third shows that a good record in first place isn't enough when the count
  // is wrong.
  const realtime::ValueArray forged[] = {
      {},
      {realtime::Value(7)},
      {realtime::Value(Record(true, DragRaceRPCType::RaceRequest).ToJsonText()), realtime::Value(true)},
      {realtime::Value(std::string("{not json"))},
  };
  for (const realtime::ValueArray& arguments : forged) {
    // Raised directly because Send wraps exactly one record and couldn't produce these argument
    // lists.
    bob->client->RaiseEvent(
        realtime::NetworkSession::kCall,
        realtime::ValueTable{{"v", view.ViewId()}, {"m", std::string("RPCSendRaceRequest")}, {"a", arguments}});
    PumpFor(0.1);
    EXPECT_FALSE(race->currentInfo) << arguments.size() << " arguments";
  }
  Send(*bob, "RPCSendRaceRequest", Record(true, DragRaceRPCType::RaceRequest));
  EXPECT_TRUE(race->currentInfo) << "the same call with its one record";
}

// The seats are turned round: Ann asks, so Bob's part is to answer, and her game begins the
// countdown when his yes arrives.
TEST_F(DragRaceRoomTest, CarlCannotAnswerFinishOrQuitForBob) {
  ASSERT_TRUE(car);
  ASSERT_TRUE(DragRaceCar::Challenge("Bob", "2"));
  ASSERT_TRUE(race->currentInfo && race->IsRequester());

  Send(*carl, "RPCSendRaceRequestAnswer", Record(false, DragRaceRPCType::RaceRequestAnswer, true));
  EXPECT_FALSE(race->isPlaying) << "an acceptance in Bob's name from Carl";
  Send(*bob, "RPCSendRaceRequestAnswer", Record(false, DragRaceRPCType::RaceRequestAnswer, true));
  ASSERT_TRUE(race->isPlaying);
  ASSERT_TRUE(race->dragRaceCountDown) << "Ann, the requester, started the race herself";

  // Copied from the running race so that racers and start time match it; only the type and Bob's
  // finish differ. The false in SetFinish picks the receiver's side, here Bob's, with a time nine
  // seconds after the start and speed 150.
  DragRaceRPCInfo finish = *race->currentInfo;
  finish.rpcType = DragRaceRPCType::FinishTime;
  finish.SetFinish(false, finish.dragRaceStartTimer + 9, 150);
  // Believed, a finish of Bob's would end the race two seconds later with his speed.
  Send(*carl, "RPCSendRaceFinish", finish);
  EXPECT_FALSE(race->currentInfo->receivePlayerFinished) << "a finish in Bob's name from Carl";
  // Taken afresh from the current record, so it doesn't carry the finish that Carl just claimed.
  DragRaceRPCInfo quit = *race->currentInfo;
  quit.rpcType = DragRaceRPCType::RaceQuit;
  Send(*carl, "RPCSendRaceQuit", quit);
  EXPECT_TRUE(race->isPlaying) << "a quit of Bob's race from Carl";
  EXPECT_EQ(race->speedText->text, "");

  Send(*bob, "RPCSendRaceFinish", finish);
  ASSERT_TRUE(Pump([&] { return !race->isPlaying; })) << "Bob's finish ends the race";
  EXPECT_EQ(race->speedText->text, "150.00");
}

// The loser's result showed no time at all: it shows the winner's time, so captioned, and his own, or "-" for a car
// that never reached the line.
TEST_F(DragRaceRoomTest, TheLoserSeesTheWinnersTimeAndHisOwn) {
  ASSERT_TRUE(car);
  race->winTimeCaption = race->requestPanel->AddChild("Caption").Add<Text>();
  race->winTimeText = race->requestPanel->AddChild("WinTime").Add<Text>();
  race->ownTimeText = race->requestPanel->AddChild("OwnTime").Add<Text>();
  race->ownTimeObject = race->ownTimeText->Object();
  // Both passes share one fixture, so the second challenge also needs the first race to have ended
  // completely.
  for (const bool annFinishes : {true, false}) {
    SCOPED_TRACE(annFinishes ? "Ann finished second" : "Ann never finished");
    ASSERT_TRUE(DragRaceCar::Challenge("Bob", "2"));
    Send(*bob, "RPCSendRaceRequestAnswer", Record(false, DragRaceRPCType::RaceRequestAnswer, true));
    ASSERT_TRUE(race->isPlaying);
    // Finish times are moments on the same clock as the start, while the texts show the
    // difference: start + 9 reads "9.00" and start + 11 reads "11.00".
    const float start = race->currentInfo->dragRaceStartTimer;
    // Comes before the copy below and before Bob's finish, so that Ann's time is already reported
    // when the race ends. In the second pass it is left out and her text must be "-".
    if (annFinishes) race->DragRaceFinishRequest(start + 11, 140);
    DragRaceRPCInfo finish = *race->currentInfo;
    finish.rpcType = DragRaceRPCType::FinishTime;
    finish.SetFinish(false, start + 9, 150);
    Send(*bob, "RPCSendRaceFinish", finish);
    ASSERT_TRUE(Pump([&] { return !race->isPlaying; }));
    EXPECT_EQ(race->winTimeCaption->text, "WINNER'S TIME");
    EXPECT_EQ(race->winTimeText->text, "9.00");
    EXPECT_TRUE(race->winTimeText->Object().ActiveSelf());
    EXPECT_EQ(race->ownTimeText->text, annFinishes ? "11.00" : "-");
    EXPECT_TRUE(race->ownTimeObject->ActiveSelf());
  }
}

}  // namespace
}  // namespace zt
