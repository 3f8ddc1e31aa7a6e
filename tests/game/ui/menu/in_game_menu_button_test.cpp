#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ui/menu/menu_settings.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

/// The in-game menu button on its kept object, a real relay, and one player who is signed in but in no room yet.
class InGameMenuButtonTest : public NetworkTest {
 protected:
  InGameMenuButtonTest() {
    relay = std::make_unique<server::RelayServer>(TestRelaySettings());
    pumped.push_back([this] { relay->Poll(); });
    client = std::make_unique<realtime::RealtimeClient>(realtime::RealtimeClient::Settings{.port = relay->Port()});
    session = std::make_unique<realtime::NetworkSession>(*client);
    for (const char* name : {"BigCityMeshCombine", "Garage"}) {
      Scenes::Register(name, [](Scene& scene) {
        // The player's car, parked with its engine off.
        KVD_CarControllerV3& car = scene.Add("Car").Add<KVD_CarControllerV3>();
        car.SetEnabled(false);
        scene.Add("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
      });
    }
    SceneObject& holder = SceneObject::Create("MenuSettings");
    settings = holder.Add<MenuSettings>();
    settings->ppppp = holder.AddChild("InGameMenuButton");
    settings->notInRoomNotice = holder.AddChild("NotInRoomNotice");
    settings->notInRoomNotice->SetActive(false);
    settings->objectsToEnable = {holder.AddChild("Emotes")};
    settings->objectsToEnable[0]->SetActive(false);
    client->Connect("v0.0.5", "eu", TicketFor("a"));
    EXPECT_TRUE(Pump([&] { return client->IsConnected(); }));
    PumpFor(0.05);
  }

  void JoinRoom() {
    ASSERT_TRUE(client->CreateRoom("city", {}));
    ASSERT_TRUE(Pump([&] { return client->InRoom(); }));
  }

  bool Shown() const { return settings->ppppp->ActiveSelf(); }

  std::unique_ptr<server::RelayServer> relay;
  std::unique_ptr<realtime::RealtimeClient> client;
  std::unique_ptr<realtime::NetworkSession> session;
  Ref<MenuSettings> settings;
};

TEST_F(InGameMenuButtonTest, ARoomJoinedJustAfterTheMapLoadedShowsTheButtonThreeSecondsLater) {
  Scenes::Load("BigCityMeshCombine");
  RunFrames(2);
  EXPECT_FALSE(Shown()) << "outside a room";
  RunSeconds(1.2f);  // The car's engine has started by itself; the player turns it off.
  KVD_SceneManager::Instance()->activePlayerVehicle->KillEngine();
  JoinRoom();
  EXPECT_FALSE(Shown()) << "the second look waits three seconds";
  RunSeconds(3.1f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(settings->objectsToEnable[0]->ActiveSelf()) << "the car stands with its engine off";

  // In the room, a load shows or hides it at once by the map.
  Scenes::Load("Garage");
  RunFrames(2);
  EXPECT_FALSE(Shown()) << "a room, but no room map";
  Scenes::Load("BigCityMeshCombine");
  RunFrames(2);
  EXPECT_TRUE(Shown());
}

TEST_F(InGameMenuButtonTest, OutsideARoomTheButtonStaysAwayAndItsPressSaysWhy) {
  Scenes::Load("BigCityMeshCombine");
  RunSeconds(3.1f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(settings->objectsToEnable[0]->ActiveSelf());

  // Shown in a room that the player then leaves: the press explains and puts the button away.
  JoinRoom();
  Scenes::Load("BigCityMeshCombine");
  RunFrames(2);
  ASSERT_TRUE(Shown());
  ASSERT_TRUE(client->LeaveRoom());
  ASSERT_TRUE(Pump([&] { return !client->InRoom(); }));
  settings->OpenRoomMenu();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(settings->notInRoomNotice->ActiveSelf());
}

}  // namespace
}  // namespace zt
