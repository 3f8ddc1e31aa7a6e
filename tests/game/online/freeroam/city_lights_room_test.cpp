// The city's traffic lights in a room, on Ann's side of Bob's room: the free-roam city's run on the master's client
// only, and go on with a client that becomes the master; a traffic race runs them on every client.
#include <optional>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class CityLightsRoomTest : public PeerCityRoomTest {
 protected:
  /// A light of one phase on a lane of its own, started in `mode`.
  TSTrafficLight& Light(const char* mode) {
    Prefs::SetString("currentMode", mode);
    TrafficSystem& traffic = SceneObject::Create("Lanes").Add<TrafficSystem>();
    TrafficLane lane;
    lane.points = {{{0, 0, 0}}, {{0, 0, 10}}};
    traffic.lanes = {lane};
    traffic.Prepare();
    TSTrafficLight& light = SceneObject::Create("Light").Add<TSTrafficLight>();
    light.manager = traffic;
    TSTrafficLight::TSLight red;
    red.lightType = TSTrafficLight::LightType::Red;
    red.lightTime = 30;
    light.lights = {red};
    light.pointsNormalLight = {{0, -1, 0}};
    RunFrames(2);
    return light;
  }

  static bool Cycles(const TSTrafficLight& light) { return light.remainingTime > 0; }
};

TEST_F(CityLightsRoomTest, OnlyTheMasterRunsTheCitysLightsUntilAnotherClientBecomesMaster) {
  TSTrafficLight& light = Light("onlineGameplay");
  EXPECT_FALSE(Cycles(light)) << "Ann is not the master";
  bob->client->LeaveRoom();
  ASSERT_TRUE(Pump([] { return RelayClient::IsMasterClient(); }));
  ASSERT_TRUE(Pump([&] { return Cycles(light); }));
}

TEST_F(CityLightsRoomTest, EveryClientRunsTheLightsOfATrafficRace) {
  EXPECT_TRUE(Cycles(Light("OTD")));
}

}  // namespace
}  // namespace zt
