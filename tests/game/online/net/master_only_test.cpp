// Messages that the online city believes only from the room's master, sent by a player who is not the master.
#include "engine/scene/scene_object.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/collision_preventer.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class MasterOnlyTest : public PeerCityRoomTest {};

TEST_F(MasterOnlyTest, OnlyTheMasterBreaksTheRoomUp) {
  SceneObject::Create("Freeride").Add<FreerideLobby>();
  RunFrames();
  Raise(*carl, EEventType::R_LeaveRoom, realtime::Value());
  PumpFor(0.3);
  EXPECT_TRUE(RelayClient::Client().InRoom()) << "Carl is not the master";
  Raise(*bob, EEventType::R_LeaveRoom, realtime::Value());
  EXPECT_TRUE(Pump([] { return !RelayClient::Client().InRoom(); }));
}

TEST_F(MasterOnlyTest, OnlyTheMastersGhostingTableIsTaken) {
  CollisionPreventionSystem& ghosting = SceneObject::Create("Ghosting").Add<CollisionPreventionSystem>();
  SceneObject::Create("City").Add<NetworkManager>();
  RunSeconds(2);  // The city reads nothing until its queue resumes.
  Raise(*carl, EEventType::R_CollisionInfo, realtime::Value(R"({"Ann":["Bob"]})"));
  PumpFor(0.3);
  EXPECT_TRUE(ghosting.PreventDict.empty()) << "Carl is not the master";
  Raise(*bob, EEventType::R_CollisionInfo, realtime::Value(R"({"Carl":["Ann"]})"));
  ASSERT_TRUE(Pump([&] { return !ghosting.PreventDict.empty(); }));
  EXPECT_EQ(ghosting.PreventDict.at("Carl"), std::vector<std::string>{"Ann"});
}

}  // namespace
}  // namespace zt
