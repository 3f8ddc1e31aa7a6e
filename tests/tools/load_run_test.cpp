#include "tools/load_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/websocket.h"
#include "server/backend/player_store.h"
#include "server/local_servers.h"
#include "tools/temporary_folder.h"

namespace zt::load {
namespace {

// A small run of the capacity measurement: three rooms of ten players on servers of their own, each player fetching
// and uploading several times while its room streams. Every player must be served, and every upload that the
// backend acknowledged must still be in its store once the servers have stopped.
TEST(LoadRun, EveryPlayerIsServedAndEveryAcknowledgedUploadIsKept) {
  TemporaryFolder folder;
  auto servers = server::StartLocalServers({.port = 0, .dataFolder = folder.Path()});
  const auto backend = net::Address::Parse(servers->Endpoints().backendUrl);
  ASSERT_TRUE(backend);
  LoadSettings settings{.backendPort = backend->port,
                        .relayPort = servers->Endpoints().relayPort,
                        .secret = servers->Endpoints().backendSecret,
                        .players = 30,
                        .roomSize = 10,
                        .rampSeconds = 60,
                        .measureSeconds = 3,
                        .fetchEvery = 0.5,
                        .uploadEvery = 1};
  const LoadReport report = RunLoad(settings);
  servers.reset();

  EXPECT_TRUE(report.Healthy()) << report.ToJson().Dump();
  EXPECT_GE(report.getUserMs.size(), 90u) << "each player fetches every half second";
  EXPECT_GE(report.setUserMs.size(), 30u);
  EXPECT_GT(report.roundTripMs.size(), 0u);
  // Each stream reaches the nine others of its room; on loopback, nearly all of them arrive.
  EXPECT_GT(report.updatesReceived, report.updatesSent * 9 * 9 / 10);

  server::PlayerStore store((std::filesystem::path(folder.Path()) / "server.sqlite").string());
  EXPECT_EQ(store.PlayerCount(), 30);
  ASSERT_EQ(report.saves.size(), 30u);
  for (const LoadReport::Saves& saves : report.saves) {
    const auto player = store.Find(saves.orvaneId);
    ASSERT_TRUE(player) << saves.orvaneId;
    EXPECT_GE(saves.acknowledged, 2);
    // An upload still in flight when the run ended may be stored too, never anything older than acknowledged.
    EXPECT_GE(player->saveNumber, saves.acknowledged) << saves.orvaneId;
    EXPECT_LE(player->saveNumber, saves.sent) << saves.orvaneId;
  }
}

TEST(LoadRun, ReachesLoopbackAddressesOnly) { EXPECT_THROW(RunLoad({.host = "192.0.2.1"}), std::invalid_argument); }

}  // namespace
}  // namespace zt::load
