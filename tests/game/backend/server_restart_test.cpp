#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/api.h"
#include "game/backend/login_system.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "server/local_servers.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

/// The game against servers of its own machine that the test can stop and start again, as a shared server would.
class ServerRestart : public EngineTest {
 protected:
  ServerRestart() {
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
    // Three ports in a row, as a shared server has them.
    port = static_cast<uint16_t>(20000 + (getpid() % 4000) * 3);
    for (int attempt = 0; !servers; ++attempt) {
      try {
        servers = server::StartLocalServers({.port = port, .dataFolder = serverFolder.Path(), .onGameClock = true});
      } catch (const std::runtime_error&) {
        if (attempt == 20) throw;
        port += 3;  // Something holds these: the next three.
      }
    }
    game.emplace(GameSetup{.dataFolder = serverFolder.Path(), .server = "127.0.0.1", .serverPort = port});
    game->OpenFirstScene();
  }
  ~ServerRestart() override {
    engine.Quit();
    game.reset();
  }
  /// Frames on the simulated clock that also give the sockets real time.
  bool Await(const std::function<bool()>& condition, double realSeconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// Plays as a guest from the sign-in panel, until the backend has the first upload.
  bool SignInAsGuest() {
    const bool asked = Await([] {
      const Ref<LoginSystem> login = LoginSystem::Instance();
      return login && login->loginPanel && login->loginPanel->ActiveSelf();
    });
    if (!asked) return false;
    LoginSystem::Instance()->GuestLogin();
    return Await([] { return OVSocketManager::verified && PlayerManager::LastUserSavedTime > 0; });
  }

  TemporaryFolder serverFolder;
  std::unique_ptr<server::LocalServers> servers;
  uint16_t port = 0;
  std::optional<Game> game;
};

TEST_F(ServerRestart, TheGameSaysSoPlaysOnReconnectsVerifiesAndUploadsWhenTheServerReturns) {
  ASSERT_TRUE(SignInAsGuest());
  const Ref<ConnectionNotice> notice = FindComponent<ConnectionNotice>();
  ASSERT_TRUE(notice && notice->notice);

  servers.reset();  // The server stops.
  ASSERT_TRUE(Await([&] { return notice->notice->ActiveSelf(); })) << "the game says so";
  Database::Instance().SetCash(Database::Instance().Cash() + 700);  // and plays on
  RunSeconds(3);

  servers = server::StartLocalServers({.port = port, .dataFolder = serverFolder.Path(), .onGameClock = true});
  PlayerManager::LastUserSavedTime = 0;
  ASSERT_TRUE(Await([] { return OVSocketManager::verified; })) << "it reconnects and verifies again";
  EXPECT_TRUE(Await([&] { return !notice->notice->ActiveSelf(); }));
  PlayerManager::SaveUserData();
  ASSERT_TRUE(Await([] { return PlayerManager::LastUserSavedTime > 0; })) << "and uploads";
}

// A result that the game reports while the server is away is kept, not lost, and goes with the next verification:
// the backend pays it once.
TEST_F(ServerRestart, AResultReportedWhileTheServerIsAwayIsPaidOnceWhenItReturns) {
  ASSERT_TRUE(SignInAsGuest());
  const auto report = [](int xp, std::optional<QuizResultResponse>& answer) {
    QuizResultRequest request;
    request.xp = xp;
    API::EmitQuizResult(request).Then([&answer](const QuizResultResponse& paid) { answer = paid; });
  };
  std::optional<QuizResultResponse> first, kept;
  report(10, first);
  ASSERT_TRUE(Await([&] { return first.has_value(); }));
  ASSERT_TRUE(first->Success()) << first->description;

  servers.reset();
  ASSERT_TRUE(Await([] { return !OVSocketManager::verified || !API::IsOpen(); }));
  report(25, kept);
  ASSERT_TRUE(Await([] { return API::KeptResults() == 1; })) << "the result waits for the server";
  EXPECT_FALSE(kept);

  servers = server::StartLocalServers({.port = port, .dataFolder = serverFolder.Path(), .onGameClock = true});
  ASSERT_TRUE(Await([&] { return kept.has_value(); }, 60)) << "it goes once the game has verified again";
  EXPECT_TRUE(kept->Success());
  EXPECT_EQ(kept->xp, first->xp + 25);
  EXPECT_EQ(API::KeptResults(), 0u);
}

}  // namespace
}  // namespace zt
