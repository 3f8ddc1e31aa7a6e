#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/game.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "game/backend/login_system.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "platform/security/protected_store.h"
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
    Random ports(static_cast<uint64_t>(getpid()));
    for (int attempt = 0; attempt < 8 && !servers; ++attempt) {
      port = static_cast<uint16_t>(ports.Range(20000, 60000));
      try {
        servers = server::StartLocalServers({.port = port, .dataFolder = serverFolder.Path(), .onGameClock = true});
        if (!servers->Endpoints().startedHere) servers.reset();
      } catch (const std::exception&) {
        servers.reset();
      }
    }
  }
  ~SecondDevice() override {
    Quit();
    servers.reset();
    unsetenv("ZENTARO_BACKEND_SECRET");
    unsetenv("ZENTARO_SHORT_ID_SALT");
  }

  void Play(const std::string& folder) {
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
    game.emplace(GameSetup{.dataFolder = folder, .server = "127.0.0.1", .serverPort = port});
    game->OpenFirstScene();
    RunFrames();
  }
  void Quit() {
    if (!game) return;
    EXPECT_TRUE(engine.Quit());
    game.reset();
  }
  bool SignInPanelShown() {
    const Ref<LoginSystem> login = LoginSystem::Instance();
    return Scenes::Active().Name() == "0-ASIL MENU" && login && login->loginPanel && login->loginPanel->ActiveSelf();
  }

  TemporaryFolder serverFolder, first, second;
  uint16_t port = 0;
  std::unique_ptr<server::LocalServers> servers;
  std::optional<Game> game;
};

TEST_F(SecondDevice, SigningInWithTheSameAccountBringsTheProfile) {
  ASSERT_TRUE(servers) << "no free ports for the servers";
  Play(first.Path());
  ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60));
  LoginSystem::Instance()->GoogleLoginButton();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::verified && PlayerManager::LastUserSavedTime > 0; }, 120));
  const std::string orvaneId = Database::Instance().OrvaneId();
  Database::Instance().SetCash(54321);
  Database::Instance().SetCars({"m1", "golf"});
  Database::Instance().Save(true);
  PlayerManager::LastUserSavedTime = 0;
  PlayerManager::SaveUserData();
  ASSERT_TRUE(RunUntil([] { return PlayerManager::LastUserSavedTime > 0; }, 60));
  const std::string google = ProtectedStore::Get("LocalIdentity.google");
  ASSERT_FALSE(google.empty());
  Quit();

  // The same Google account on another device.
  Play(second.Path());
  EXPECT_NE(Database::Instance().Cash(), 54321);
  ProtectedStore::Set("LocalIdentity.google", google);
  ASSERT_TRUE(RunUntil([&] { return SignInPanelShown(); }, 60));
  LoginSystem::Instance()->GoogleLoginButton();
  ASSERT_TRUE(RunUntil([] { return Database::Instance().Cash() == 54321; }, 120)) << "the profile comes over";
  EXPECT_EQ(Database::Instance().OrvaneId(), orvaneId);
  EXPECT_EQ(Database::Instance().Cars(), (std::vector<std::string>{"m1", "golf"}));
  EXPECT_TRUE(Database::Conflict) << "the cloud copy was taken";
}

}  // namespace
}  // namespace zt
