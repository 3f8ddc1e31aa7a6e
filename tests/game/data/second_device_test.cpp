/*
 * Runs the whole game against local servers to check how a player's profile moves between devices
 * and sessions. A test plays on one data folder, signs in and uploads, quits, then plays again on
 * the same or another folder and waits for the profiles to be reconciled. The servers stay up
 * across these sessions and keep their records in a folder of their own, which some tests open
 * directly. Only one game runs at a time, so the devices take turns in one process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/game.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/login_system.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "platform/security/protected_store.h"
#include "server/backend/player_store.h"
#include "server/local_servers.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

/// Two devices of one player, each with a data folder of its own, on one shared server.
class SecondDevice : public EngineTest {
 protected:
  SecondDevice() {
    // The server's secrets, as an operator gives them to every machine that plays on it.
    setenv("ZENTARO_BACKEND_SECRET", "a-secret-shared-by-the-server-and-both-devices-for-this-test", 1);
    setenv("ZENTARO_SHORT_ID_SALT", "second-device-salt", 1);
    // Seeding with the process id makes test processes running side by side try different ports.
    Random ports(static_cast<uint64_t>(getpid()));
    // A port may be taken, so up to eight are tried. If all fail, servers stays empty and each
    // test stops at its first assertion.
    for (int attempt = 0; attempt < 8 && !servers; ++attempt) {
      port = static_cast<uint16_t>(ports.Range(20000, 60000));
      try {
        servers = server::StartLocalServers({.port = port, .dataFolder = serverFolder.Path(), .onGameClock = true});
        // Servers already answering on that port would not be using serverFolder, so they are
        // dropped and another port is tried.
        if (!servers->Endpoints().startedHere) servers.reset();
      } catch (const std::exception&) {
        servers.reset();
      }
    }
  }
  ~SecondDevice() override {
    // The game is shut down while its servers still run, and the variables are removed last so
    // that later tests do not inherit them.
    Quit();
    servers.reset();
    unsetenv("ZENTARO_BACKEND_SECRET");
    unsetenv("ZENTARO_SHORT_ID_SALT");
  }

  void Play(const std::string& folder) {
    // A real restart would begin with fresh statics. Here they outlive the previous game, so they
    // are reset by hand before the new one starts.
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
    game.emplace(GameSetup{.dataFolder = folder, .server = "127.0.0.1", .serverPort = port});
    game->OpenFirstScene();
    RunFrames();
  }
  void Quit() {
    // Lets the destructor call Quit again after a test has already done so.
    if (!game) return;
    EXPECT_TRUE(engine.Quit());
    game.reset();
  }
  /// Signs in with Google on a fresh start and uploads `cash`; the player's id.
  std::string SignInAndUpload(int cash) {
    EXPECT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60));
    LoginSystem::Instance()->GoogleLoginButton();
    // Signing in brings an upload of its own; waiting for it keeps it from being mistaken for the
    // one below.
    EXPECT_TRUE(RunUntil([] { return OVSocketManager::verified && PlayerManager::LastUserSavedTime > 0; }, 120));
    Database::Instance().SetCash(cash);
    Database::Instance().Save(true);
    // Set to zero so that the next wait can end only with a new upload, the one that carries the
    // cash.
    PlayerManager::LastUserSavedTime = 0;
    PlayerManager::SaveUserData();
    EXPECT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 60));
    return Database::Instance().OrvaneId();
  }
  bool SignInPanelShown() {
    const Ref<LoginSystem> login = LoginSystem::Instance();
    return Scenes::Active().Name() == "0-ASIL MENU" && login && login->loginPanel && login->loginPanel->ActiveSelf();
  }

  // Members are destroyed in reverse order, so the folders outlast the servers and the game that
  // write to them.
  TemporaryFolder serverFolder, first, second;
  uint16_t port = 0;
  std::unique_ptr<server::LocalServers> servers;
  std::optional<Game> game;
};

TEST_F(SecondDevice, SigningInWithTheSameAccountBringsTheProfile) {
  ASSERT_TRUE(servers) << "no free ports for the servers";
  Play(first.Path());
  // Set before signing in, so that the cars go up together with the cash.
  Database::Instance().SetCars({"m1", "golf"});
  const std::string orvaneId = SignInAndUpload(54321);
  // The Google identity is kept in the device's own store. Carrying it over to the second device
  // is what makes both sign in as the same player.
  const std::string google = ProtectedStore::Get("LocalIdentity.google");
  ASSERT_FALSE(google.empty());
  Quit();

  // The same Google account on another device.
  Play(second.Path());
  // The second folder starts without the first device's profile; otherwise the later wait for
  // 54321 would prove nothing.
  EXPECT_NE(Database::Instance().Cash(), 54321);
  ProtectedStore::Set("LocalIdentity.google", google);
  ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60));
  LoginSystem::Instance()->GoogleLoginButton();
  ASSERT_TRUE(RunUntil([] { return Database::Instance().Cash() == 54321; }, 120)) << "the profile comes over";
  EXPECT_EQ(Database::Instance().OrvaneId(), orvaneId);
  EXPECT_EQ(Database::Instance().Cars(), (std::vector<std::string>{"m1", "golf"}));
  EXPECT_TRUE(Database::Conflict) << "the cloud copy was taken";
}

TEST_F(SecondDevice, ANewerLocalProfileStaysAndGoesUp) {
  ASSERT_TRUE(servers) << "no free ports for the servers";
  Play(first.Path());
  const std::string orvaneId = SignInAndUpload(777);
  // Played on without the servers: saved here, numbered above the cloud copy, never uploaded.
  PlayerManager::savedInThisSession = false;
  Database::Instance().SetCash(4321);
  // A lead of 20 puts the local number well above the uploaded copy, so the next sign-in must keep
  // the local profile.
  Database::Instance().SetLocalKayitVersiyon(Database::Instance().LocalKayitVersiyon() + 20);
  Database::Instance().Save(true);
  Quit();
  Play(first.Path());
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 120)) << "the game signs in by itself";
  EXPECT_EQ(Database::Instance().Cash(), 4321);
  EXPECT_FALSE(Database::Conflict) << "the cloud copy was not taken";
  // Reads the server's database file directly, so the check does not depend on what the game
  // believes it sent.
  server::PlayerStore store(serverFolder.Path() + "/server.sqlite");
  const std::optional<server::PlayerRecord> record = store.Find(orvaneId);
  ASSERT_TRUE(record);
  EXPECT_NE(record->gameData.find("\"Cash\":4321"), std::string::npos);
}

TEST_F(SecondDevice, AnUnreadableCloudCopyKeepsTheLocalProfileAndIsReplacedByIt) {
  ASSERT_TRUE(servers) << "no free ports for the servers";
  Play(first.Path());
  const std::string orvaneId = SignInAndUpload(777);
  Quit();
  // The server's copy is damaged, and numbered above the device's.
  {
    // The inner block closes this store before the game starts again.
    server::PlayerStore store(serverFolder.Path() + "/server.sqlite");
    const std::optional<server::PlayerRecord> record = store.Find(orvaneId);
    ASSERT_TRUE(record);
    // The text has a word where a number belongs and lacks its closing brace. The number is 10
    // higher because a copy numbered below the local one would lose anyway, and the unreadable
    // case would not be reached.
    ASSERT_EQ(store.Save(orvaneId, record->saveNumber + 10, "{\"Cash\": \"not a number\"", record->username),
              server::PlayerStore::SaveResult::Saved);
  }
  Play(first.Path());
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 120)) << "the game signs in by itself";
  EXPECT_EQ(Database::Instance().Cash(), 777) << "the local profile stays";
  server::PlayerStore store(serverFolder.Path() + "/server.sqlite");
  const std::optional<server::PlayerRecord> replaced = store.Find(orvaneId);
  ASSERT_TRUE(replaced);
  EXPECT_NE(replaced->gameData.find("\"Cash\":777"), std::string::npos) << "the local profile went up in its place";
}

}  // namespace
}  // namespace zt
