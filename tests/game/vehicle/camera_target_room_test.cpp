// In a traffic race room the driving camera follows the own car, never another player's copy that is enabled after it.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/data/orvane_prefs.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class CameraTargetRoomTest : public PeerCityRoomTest {
 protected:
  CameraTargetRoomTest() {
    RegisterContent();
    SceneObject::Create("SceneManager").Add<KVD_SceneManager>();
    rig = SceneObject::Create("KVDCamera", [](SceneObject& object) {
            object.Add<KVD_Camera>().cam = object.AddChild("Camera").Add<Camera>();
          }).Get<KVD_Camera>();
    RunFrames(2);
  }

  /// Ann's own car, made in the room, and a copy of Bob's, whose view is his.
  SceneObject& OwnCar() { return *RelayClient::Session().Instantiate("Cars/m1", {}, Quat(1, 0, 0, 0), 0); }
  SceneObject& BobsCar() {
    return Resources::Load<Template>("Cars/m1")->Instantiate(Placement{.position = Vec3(6, 0, 0)}, [](SceneObject& car) {
      car.GetOrAdd<realtime::NetworkView>().SetSceneViewId(80);
    });
  }

  Ref<KVD_Camera> rig;
};

TEST_F(CameraTargetRoomTest, InATrafficRaceRoomOnlyTheOwnCarTakesTheCamera) {
  OrvanePrefs::SetString("currentMode", "OTD");
  SceneObject& own = OwnCar();
  RunFrames(2);
  ASSERT_TRUE(rig->playerCar);
  EXPECT_EQ(&rig->playerCar->Object(), &own);
  BobsCar();
  RunFrames(2);
  EXPECT_EQ(&rig->playerCar->Object(), &own) << "Bob's copy, enabled later, leaves the camera on Ann's car";
}

TEST_F(CameraTargetRoomTest, ElsewhereTheLatestEnabledCarTakesTheCamera) {
  OrvanePrefs::SetString("currentMode", "onlineGameplay");
  OwnCar();
  RunFrames(2);
  SceneObject& later = BobsCar();
  RunFrames(2);
  ASSERT_TRUE(rig->playerCar);
  EXPECT_EQ(&rig->playerCar->Object(), &later);
}

}  // namespace
}  // namespace zt
