// A scene that takes longer to build than the relay connection may stay silent: the game must not fall out of its
// room while it builds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/scene.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

constexpr double kSilence = 1;  ///< Seconds either end of the connection waits for the other.

/// A relay that answers on its own thread, as a real one does while the game is busy.
class SceneLoadConnectionTest : public NetworkTest {
 protected:
  SceneLoadConnectionTest() {
    PutTheGameOnRelay(relay.Port(), "Ann");
    serving = std::thread([this] {
      while (!stop) {
        relay.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    realtime::RealtimeClient& ann = RelayClient::Client();
    ann.connectedToMaster.Add(this, [&ann] { ann.CreateRoom("Ann's Room", {}); });
    ann.disconnected.Add(this, [this](const std::string&) { dropped = true; });
    RelayClient::Connect(std::string(AuthenticationRelay::VERSION));
    EXPECT_TRUE(Pump([&] { return ann.InRoom(); }));
    ann.SetDisconnectTimeout(kSilence);
  }
  ~SceneLoadConnectionTest() override {
    TakeTheGameOffRelay();
    stop = true;
    serving.join();
  }

  server::RelayServer relay{[] {
    server::RelayServer::Settings settings = TestRelaySettings();
    settings.peerTimeout = kSilence;
    return settings;
  }()};
  std::atomic<bool> stop = false;
  std::thread serving;
  bool dropped = false;
};

TEST_F(SceneLoadConnectionTest, TheGameStaysInItsRoomThroughABuildThreeTimesLongerThanTheRelayWaits) {
  Scenes::Register("SlowToBuild", [](Scene& scene) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(3 * kSilence);
    while (std::chrono::steady_clock::now() < end) {
      scene.Add("Block");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  // Something the relay must acknowledge is under way when the build starts.
  RelayClient::Client().SetRoomProperties({{"loading", true}});
  Scenes::Load("SlowToBuild");
  RunFrames(1);
  ASSERT_TRUE(Scenes::Named("SlowToBuild"));

  PumpFor(2 * kSilence);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(RelayClient::Client().InRoom());
  RelayClient::Client().SetRoomProperties({{"loaded", true}});
  EXPECT_TRUE(Pump([] { return room_properties::Find(RelayClient::Client().RoomProperties(), "loaded") != nullptr; }));
}

}  // namespace
}  // namespace zt
