#include "server/local_servers.h"

#include <unistd.h>

#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "platform/net/socket_io_client.h"
#include "server/backend/backend_server.h"
#include "tests/server/backend/backend_client.h"
#include "tests/support/network_test.h"

namespace zt::server {
namespace {

class LocalServersTest : public NetworkTest {};

TEST_F(LocalServersTest, StartsOnceAndASecondInstanceUsesTheFirst) {
  const auto folder = std::filesystem::temp_directory_path() / ("zentaro-local-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Three ports in a row below the system's range for picked ports, so that no other test takes them meanwhile; the
  // next three when something holds them.
  uint16_t port = static_cast<uint16_t>(12000 + (::getpid() % 2600) * 3);
  std::unique_ptr<LocalServers> first;
  for (int attempt = 0; !first; ++attempt, port += 3) {
    try {
      first = StartLocalServers({.port = port, .dataFolder = folder.string()});
    } catch (const std::runtime_error&) {
      if (attempt == 20) throw;
    }
  }
  port -= 3;
  ASSERT_TRUE(first->Endpoints().startedHere);
  EXPECT_EQ(first->Endpoints().signInUrl, "ws://127.0.0.1:" + std::to_string(port + 1) + "/socket.io/");
  EXPECT_TRUE(std::filesystem::exists(folder / "secrets.json"));
  EXPECT_EQ(std::filesystem::status(folder / "secrets.json").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  auto second = StartLocalServers({.port = port, .dataFolder = (folder / "other").string()});
  EXPECT_FALSE(second->Endpoints().startedHere);
  EXPECT_EQ(second->Endpoints().backendUrl, first->Endpoints().backendUrl);
  EXPECT_EQ(second->Endpoints().backendSecret, first->Endpoints().backendSecret);

  net::SocketIoClient client({.url = second->Endpoints().backendUrl});
  bool challenged = false;
  client.On("TEST", [&](const Json&) { challenged = true; });
  EXPECT_TRUE(Pump([&] { return challenged; }));
  first.reset();
  second.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(LocalServersTest, OnTheGameClockTheServersRunInTheFramesAndTellTheGamesTime) {
  Clock::Simulate(DateTime::FromDate(2031, 7, 1, 8));
  auto servers = StartLocalServers({.port = 0, .onGameClock = true});
  const auto& at = servers->Endpoints();
  const uint16_t port = static_cast<uint16_t>(std::stoi(at.backendUrl.substr(at.backendUrl.rfind(':') + 1)));
  BackendClient client(port, at.backendSecret, "game-clock-player-0123456789");
  ASSERT_TRUE(Pump([&] { return client.verified; }));
  Json answer;
  client.Send("GET_SERVER_TIME", client.Request()).Then([&](const Json& reply) { answer = reply; });
  ASSERT_TRUE(Pump([&] { return !answer.IsNull(); }));
  EXPECT_EQ(DateTime::Parse(answer["time"].AsString())->Year(), 2031);
}

}  // namespace
}  // namespace zt::server
