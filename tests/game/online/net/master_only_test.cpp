// Messages that the online city believes only from the room's master, sent by a player who is not the master.
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/backend/backend_address.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/room_records.h"
#include "game/data/database.h"
#include "game/online/freeroam/map_changer.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/collision_preventer.h"
#include "tests/support/peer_city_room.h"
#include "platform/device/device.h"
#include "platform/realtime/network_views.h"
#include "platform/promise.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"

namespace zt {
namespace {

// The fixture adds nothing of its own. In these tests the game itself plays Ann, through the one
// RelayClient, while bob and carl are protocol peers that can send any message they like,
// including ones an ordinary client would not send. Bob is the room's master and carl an ordinary
// member.
class MasterOnlyTest : public PeerCityRoomTest {};

TEST_F(MasterOnlyTest, OnlyTheMasterBreaksTheRoomUp) {
  SceneObject::Create("Freeride").Add<FreerideLobby>();
  RunFrames();
  Raise(*carl, EEventType::R_LeaveRoom, realtime::Value());
  // An ignored message leaves no event to wait for, so the test pumps for a fixed 0.3 seconds to
  // let it arrive before checking that nothing changed. Without the pause the check would pass
  // before the message had been read.
  PumpFor(0.3);
  EXPECT_TRUE(RelayClient::Client().InRoom()) << "Carl is not the master";
  Raise(*bob, EEventType::R_LeaveRoom, realtime::Value());
  // The same message from bob has to work. That shows that the silence after carl's came from who
  // sent it and not from a listener that was never there.
  EXPECT_TRUE(Pump([] { return !RelayClient::Client().InRoom(); }));
}

TEST_F(MasterOnlyTest, OnlyTheMastersGhostingTableIsTaken) {
  CollisionPreventionSystem& ghosting = SceneObject::Create("Ghosting").Add<CollisionPreventionSystem>();
  SceneObject::Create("City").Add<NetworkManager>();
  RunSeconds(2);  // The city reads nothing until its queue resumes.
  Raise(*carl, EEventType::R_CollisionInfo, realtime::Value(R"({"Ann":["Bob"]})"));
  PumpFor(0.3);
  EXPECT_TRUE(ghosting.PreventDict.empty()) << "Carl is not the master";
  // Bob's table names another pair than carl's, so the lookup of "Carl" below also tells whose
  // table was taken.
  Raise(*bob, EEventType::R_CollisionInfo, realtime::Value(R"({"Carl":["Ann"]})"));
  // This has to be an ASSERT, because the lookup that follows throws if the table is still empty.
  ASSERT_TRUE(Pump([&] { return !ghosting.PreventDict.empty(); }));
  EXPECT_EQ(ghosting.PreventDict.at("Carl"), std::vector<std::string>{"Ann"});
}

/// The room's map vote on Ann's side: its poll and offer panels, a button per offered map with its tick holder, and its scene view.
MapChanger& AddMapVote() {
  RelayClient::Session();
  MapChanger* made = nullptr;
  // The callback fills the object in and hands the component out through made, which is
  // dereferenced on return, so Create must have run it by then.
  SceneObject::Create("MapChanger", [&made](SceneObject& root) {
    // Peers address their calls by this view id, so the view has to carry the same kViewId that
    // CallMapVote writes under "v".
    root.Add<realtime::NetworkView>().SetSceneViewId(MapChanger::kViewId);
    MapChanger& changer = root.Add<MapChanger>();
    changer.mapProposePanel = root.AddChild("Panel");
    changer.mapChangeOfferPanel = root.AddChild("Offer");
    // Both panels start hidden because the tests read an active panel as an open poll or an open
    // offer.
    for (SceneObject* panel : {&*changer.mapProposePanel, &*changer.mapChangeOfferPanel}) panel->SetActive(false);
    changer.tickImg = root.AddChild("Tick");
    changer.tickImg->SetActive(false);
    // Only Day and BigCity get a button. Night stays out, which is what lets a test vote for a map
    // that the poll does not offer.
    for (const Weather map : {Weather::Day, Weather::BigCity}) {
      SceneObject& button = root.AddChild("Vote");
      // The tick holder has to stay the button's first child, since the vote test counts ticks
      // through Child(0).
      button.AddChild("Ticks");
      changer.weatherButtonDict[map] = button.Add<Button>();
    }
    made = &changer;
  });
  return *made;
}

// Sends a remote method call as the bare event: the view id under "v", the method's name under "m"
// and its arguments under "a". The peer therefore needs no map vote of its own and can name a
// method that only the master may call.
void CallMapVote(ProtocolPeer& from, std::string_view method, realtime::ValueArray arguments = {}) {
  from.client->RaiseEvent(realtime::NetworkSession::kCall,
                          realtime::ValueTable{{"v", MapChanger::kViewId}, {"m", std::string(method)}, {"a", arguments}});
}

// Builds the single argument of a vote, a table with the map as a 32-bit integer and the voter's
// number. The number is only what the message claims, and the tests put other players' numbers
// there on purpose.
realtime::ValueArray Vote(Weather map, const std::string& idnumber) {
  return {realtime::ValueTable{{"Map", static_cast<int32_t>(map)}, {"idnumber", idnumber}}};
}

TEST_F(MasterOnlyTest, AVoteCountsOnceForItsSenderWhateverItNames) {
  MapChanger& changer = AddMapVote();
  RunFrames();
  bob->client->SetRoomProperties({{MapChanger::kVotingKey, "{}"}});
  CallMapVote(*bob, "EndVotingByTime");
  ASSERT_TRUE(Pump([&] { return changer.mapProposePanel->ActiveSelf(); })) << "the poll opens for everybody";
  // Carl votes twice, each time in another player's name.
  CallMapVote(*carl, "OnMapVote", Vote(Weather::Day, Database::Instance().IdNumber()));
  CallMapVote(*carl, "OnMapVote", Vote(Weather::Day, "bob-idnumber"));
  // A map that the poll does not offer counts for nobody.
  CallMapVote(*bob, "OnMapVote", Vote(Weather::Night, "bob-idnumber"));
  // A wait for the first voter would end before a wrongly counted second one could show, so all
  // three votes get a fixed time to arrive.
  PumpFor(0.3);
  // Carl claimed two different numbers and bob chose a map without a button. Counting by the
  // claimed number would leave two entries here, and counting bob's vote would add another. One
  // entry under the relay's name for the sender is the only right result.
  ASSERT_EQ(changer.mapVoters.size(), 1u);
  EXPECT_EQ(changer.mapVoters.begin()->first, "Carl");
  RunFrames();
  const SceneObject& oceanTicks = changer.weatherButtonDict.at(Weather::Day)->Object().Child(0);
  // One voter means one tick. A tick left over from carl's first vote would make it two.
  EXPECT_EQ(oceanTicks.ChildCount(), 1);
}

TEST_F(MasterOnlyTest, OnlyTheMasterKeepsTheMapOrMovesTheRoom) {
  MapChanger& changer = AddMapVote();
  RunFrames();
  bob->client->SetRoomProperties({{MapChanger::kVotingKey, "{}"}});
  CallMapVote(*bob, "EndVotingByTime");
  // A counted vote gives the poll some state to lose, so that a call wrongly taken from carl would
  // show in the voters as well as in the panel.
  CallMapVote(*bob, "OnMapVote", Vote(Weather::BigCity, "bob-idnumber"));
  ASSERT_TRUE(Pump([&] { return changer.mapVoters.size() == 1; }));

  CallMapVote(*carl, "KeepTheMap");
  CallMapVote(*carl, "TriggerMapChangeEvent", {static_cast<int32_t>(Weather::Day)});
  PumpFor(0.3);
  EXPECT_TRUE(changer.mapProposePanel->ActiveSelf()) << "Carl is not the master";
  EXPECT_EQ(changer.mapVoters.size(), 1u);
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused()) << "no city is loaded on Carl's word";

  CallMapVote(*bob, "KeepTheMap");
  ASSERT_TRUE(Pump([&] { return !changer.mapProposePanel->ActiveSelf(); }));
  // Keeping the map closes the poll and also forgets its votes, so they cannot count in a later
  // one.
  EXPECT_TRUE(changer.mapVoters.empty());
}

TEST_F(MasterOnlyTest, AnOfferAnswerCountsForItsSenderAndOnlyTheMasterEndsTheOffer) {
  MapChanger& changer = AddMapVote();
  RunFrames();
  CallMapVote(*carl, "OnStartMapChangeProposal");
  ASSERT_TRUE(Pump([&] { return changer.mapChangeOfferPanel->ActiveSelf(); })) << "anybody offers a change";
  const realtime::ValueArray inAnnsName = {
      realtime::ValueTable{{"Answer", false}, {"idnumber", Database::Instance().IdNumber()}}};
  // The same answer goes out twice under Ann's number. It must end as one entry under Carl,
  // neither two entries nor one of Ann's.
  CallMapVote(*carl, "OnVoteForApproveChange", inAnnsName);
  CallMapVote(*carl, "OnVoteForApproveChange", inAnnsName);
  ASSERT_TRUE(Pump([&] { return !changer.mapChangeOfferVoters.empty(); }));
  // The wait above ends with the first answer. The extra time lets the second one arrive before
  // the entries are counted.
  PumpFor(0.3);
  ASSERT_EQ(changer.mapChangeOfferVoters.size(), 1u);
  EXPECT_EQ(changer.mapChangeOfferVoters.begin()->first, "Carl");

  CallMapVote(*carl, "ChangeOfferOnRefusal");
  // This call would open the poll, which is why the check below looks at mapProposePanel as well
  // as at the offer.
  CallMapVote(*carl, "InitiateMapChangePoll");
  PumpFor(0.3);
  EXPECT_TRUE(changer.mapChangeOfferPanel->ActiveSelf()) << "Carl is not the master";
  EXPECT_FALSE(changer.mapProposePanel->ActiveSelf());

  CallMapVote(*bob, "ChangeOfferOnRefusal");
  ASSERT_TRUE(Pump([&] { return !changer.mapChangeOfferPanel->ActiveSelf(); }));
  EXPECT_TRUE(changer.mapChangeOfferVoters.empty());
}

}  // namespace
}  // namespace zt
