// The developer console's car swap in Bob's city room: the scheduler puts another car in place of Ann's, where hers
// stood, and the room sees the old car go and the new one come.
#include <string>

#include "engine/base/math.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/dev_console.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

using MissionCarSwapTest = PeerCityRoomTest;

TEST_F(MissionCarSwapTest, ChangeCarPutsTheNamedCarWhereTheOwnCarStoodForTheWholeRoom) {
  // Both cars need a template: m1 is instantiated below by its path, and golf is what the command
  // asks for.
  for (const char* id : {"m1", "golf"}) {
    Resources::RegisterTemplate(std::string("Cars/") + id, [](SceneObject& root) { root.Add<realtime::NetworkView>(); });
  }
  NetworkManager& manager = SceneObject::Create("City").Add<NetworkManager>();
  const Vec3 stood(40, 0.5f, -12);
  const Quat turned = Euler({0, 90, 0});
  SceneObject* own = RelayClient::Session().Instantiate("Cars/m1", stood, turned, 0);
  ASSERT_TRUE(own);
  // This reference is kept to tell the new car from the old one, and it tests false once the old
  // object is destroyed.
  const Ref<SceneObject> old(own);
  manager.SetLocalCar(old);
  SceneObject::Create("DriverMissionSystem").Add<DriverMissionSystem>();
  RunFrames();
  // Bob's list is emptied here so that the checks below count only what reaches him from the swap
  // on.
  bob->events.clear();

  ASSERT_TRUE(DevConsole::RunCmd("changecar", "golf"));
  // The command returning true doesn't mean the swap is done, so frames are pumped until a local
  // car exists that isn't the old one.
  ASSERT_TRUE(Pump([&] { return local_car::Object() && local_car::Object() != old; }));
  const Ref<SceneObject> now = local_car::Object();
  EXPECT_FALSE(old) << "the old car is gone";
  EXPECT_NEAR(Distance(now->Position(), stood), 0, 0.01f);
  EXPECT_NEAR(now->EulerAngles().y, 90, 0.1f);
  // Each try scans Bob's whole list again, so the creation and the removal may arrive in either
  // order or in different frames.
  ASSERT_TRUE(Pump([&] {
    bool made = false, removed = false;
    for (const ProtocolPeer::Received& event : bob->events) {
      const realtime::Value* path = event.content.Find("p");
      made |= event.code == realtime::NetworkSession::kInstantiate && path && path->As<std::string>() == "Cars/golf";
      removed |= event.code == realtime::NetworkSession::kDestroy;
    }
    return made && removed;
  })) << "Bob sees the swap";
}

}  // namespace
}  // namespace zt
