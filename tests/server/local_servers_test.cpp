/*
 * Runs the local servers for real on loopback ports and checks what they leave on disk and answer
 * to clients. The tests start them through StartLocalServers, read the URLs and secret from
 * Endpoints(), then connect a client and call Pump until a flag or reply set in a callback shows
 * up. Key loading and relay address parsing are called directly, with no server running.
 * Permission checks compare the whole masked mode, so a missing owner bit fails as well as an
 * extra group bit.
 */
#include "server/local_servers.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "platform/net/socket_io_client.h"
#include "server/backend/backend_server.h"
#include "tests/server/backend/backend_client.h"
#include "tests/support/network_test.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

class LocalServersTest : public NetworkTest {};

TEST_F(LocalServersTest, StartsOnceAndASecondInstanceUsesTheFirst) {
  // The process id keeps parallel runs apart; removing the folder first clears what an earlier
  // process of the same id may have left.
  const auto folder = std::filesystem::temp_directory_path() / ("zentaro-local-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Three ports in a row below the system's range for picked ports, so that no other test takes them meanwhile; the
  // next three when something holds them.
  uint16_t port = static_cast<uint16_t>(12000 + (::getpid() % 2600) * 3);
  std::unique_ptr<LocalServers> first;
  // A failed start is swallowed for attempts 0 to 19 and rethrown at attempt 20, so a lasting
  // error still ends the test.
  for (int attempt = 0; !first; ++attempt, port += 3) {
    try {
      first = StartLocalServers({.port = port, .dataFolder = folder.string()});
    } catch (const std::runtime_error&) {
      if (attempt == 20) throw;
    }
  }
  // The loop's step also runs after the successful attempt: a start on 12000 leaves port at 12003,
  // and this brings it back.
  port -= 3;
  ASSERT_TRUE(first->Endpoints().startedHere);
  EXPECT_EQ(first->Endpoints().signInUrl, "ws://127.0.0.1:" + std::to_string(port + 1) + "/socket.io/");
  EXPECT_TRUE(std::filesystem::exists(folder / "secrets.json"));
  EXPECT_EQ(std::filesystem::status(folder / "secrets.json").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The other data folder matters: an equal secret below then cannot come from both instances
  // reading the same file.
  auto second = StartLocalServers({.port = port, .dataFolder = (folder / "other").string()});
  EXPECT_FALSE(second->Endpoints().startedHere);
  EXPECT_EQ(second->Endpoints().backendUrl, first->Endpoints().backendUrl);
  EXPECT_EQ(second->Endpoints().backendSecret, first->Endpoints().backendSecret);

  net::SocketIoClient client({.url = second->Endpoints().backendUrl});
  bool challenged = false;
  client.On("TEST", [&](const Json&) { challenged = true; });
  EXPECT_TRUE(Pump([&] { return challenged; }));
  // Both instances go before the folder is deleted, so neither still has files open in it.
  first.reset();
  second.reset();
  std::filesystem::remove_all(folder);
}

// The admission key that the world's servers share: made once, for its owner alone, and read alike by every server;
// a key that others may read, or too short a one, stops the server rather than sign with it.
TEST_F(LocalServersTest, TheSharedAdmissionKeyIsMadeOnceForItsOwnerAndRefusedWhenOthersMayReadIt) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/ticket.key";
  const std::string key = LoadTicketKey(path);
  EXPECT_GE(key.size(), 32u);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(LoadTicketKey(path), key) << "the second server reads the first one's key";

  // Adding only the group's read bit turns 0600 into 0640, so the refusal can come from nothing
  // else.
  std::filesystem::permissions(path, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  EXPECT_THROW(LoadTicketKey(path), std::runtime_error);
  {
    std::ofstream(folder.Path() + "/short.key") << "0123456789\n";
  }
  // Replacing the mode with 0400 leaves the length, 11 bytes with the newline, as the reason for
  // the refusal.
  std::filesystem::permissions(folder.Path() + "/short.key", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  EXPECT_THROW(LoadTicketKey(folder.Path() + "/short.key"), std::runtime_error);
}

TEST(RelayAddress, ReadsHostAndPort) {
  // Ports 1 to 65535 pass, so 0 and 65536 mark the edges; brackets keep an IPv6 host's colons
  // apart from the port's.
  for (const auto& [address, good] : {std::pair{"127.0.0.1:1113", true}, {"relay.example:65535", true},
                                      {"[::1]:1113", true}, {"127.0.0.1", false}, {":1113", false},
                                      {"host:0", false}, {"host:65536", false}, {"host:12a", false}, {"host:", false}}) {
    EXPECT_EQ(IsRelayAddress(address), good) << address;
  }
}

TEST_F(LocalServersTest, OnTheGameClockTheServersRunInTheFramesAndTellTheGamesTime) {
  Clock::Simulate(DateTime::FromDate(2031, 7, 1, 8));
  auto servers = StartLocalServers({.port = 0, .onGameClock = true});
  const auto& at = servers->Endpoints();
  // Port 0 lets the system pick, so the real port is read back after the last colon; the first one
  // belongs to the scheme.
  const uint16_t port = static_cast<uint16_t>(std::stoi(at.backendUrl.substr(at.backendUrl.rfind(':') + 1)));
  BackendClient client(port, at.backendSecret, "game-clock-player-0123456789");
  ASSERT_TRUE(Pump([&] { return client.verified; }));
  Json answer;
  client.Send("GET_SERVER_TIME", client.Request()).Then([&](const Json& reply) { answer = reply; });
  ASSERT_TRUE(Pump([&] { return !answer.IsNull(); }));
  EXPECT_EQ(DateTime::Parse(answer["time"].AsString())->Year(), 2031);
}

// A new data folder is made as the game makes its own, and damaged stores do not keep the servers from starting.
TEST_F(LocalServersTest, TheStoresAreTheOwnersAloneAndDamagedOnesAreSetAside) {
  namespace fs = std::filesystem;
  TemporaryFolder temporary;
  const fs::path folder = fs::path(temporary.Path()) / "new" / "data";
  auto servers = StartLocalServers({.port = 0, .dataFolder = folder.string()});
  BackendClient client(servers->Backend()->Port(), servers->Endpoints().backendSecret, "owner-only-player-0123456789");
  ASSERT_TRUE(Pump([&] { return client.verified; }));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  // Checked while the servers run, because SQLite normally deletes the -wal file when the last
  // connection closes.
  for (const char* name : {"secrets.json", "server.sqlite", "server.sqlite-wal", "sign_in.sqlite"}) {
    EXPECT_EQ(fs::status(folder / name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }
  client.socket.reset();
  // The databases must be closed before they are damaged, or SQLite could still write over the
  // zeros.
  servers.reset();

  for (const char* store : {"server.sqlite", "sign_in.sqlite"}) {
    // Opening for both reading and writing keeps the contents; output alone would truncate the
    // file. Bytes 4096 to 8191 are zeroed, while the SQLite header at the start stays intact.
    std::fstream file(folder / store, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096);
    file << std::string(4096, '\0');
  }
  servers = StartLocalServers({.port = 0, .dataFolder = folder.string()});
  EXPECT_TRUE(servers->Endpoints().startedHere);
  for (const char* store : {"server.sqlite", "sign_in.sqlite"}) {
    EXPECT_TRUE(fs::exists(folder / (std::string(store) + ".damaged"))) << store;
  }
  BackendClient again(servers->Backend()->Port(), servers->Endpoints().backendSecret, "owner-only-player-0123456789");
  EXPECT_TRUE(Pump([&] { return again.verified; }));
}

}  // namespace
}  // namespace zt::server
