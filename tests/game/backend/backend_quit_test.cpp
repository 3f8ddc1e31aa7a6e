#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/backend_address.h"
#include "game/backend/socket_manager.h"
#include "platform/net/network_poller.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

/// A backend on a thread of its own, as another machine's is, so that it answers while the game's main thread is held
/// by its quit: it answers "SET_USER" `answerAfter` seconds after it arrived, or never when that is negative.
class ThreadedBackend {
 public:
  explicit ThreadedBackend(double answerAfter) {
    net::SocketIoServer::Handlers handlers;
    handlers.connected = [this](uint64_t) { ++connections; };
    handlers.event = [this, answerAfter](uint64_t, const std::string& event, const Json&,
                                         net::SocketIoServer::Reply reply) {
      if (event == "SET_USER" && reply && answerAfter >= 0) {
        due_.emplace_back(net::SteadySeconds() + answerAfter, std::move(reply));
      }
    };
    server_ = std::make_unique<net::SocketIoServer>(net::SocketIoServer::Settings{}, handlers);
    port_ = server_->Port();
    thread_ = std::jthread([this](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        server_->Wait(0.005);
        server_->Poll();
        std::erase_if(due_, [](auto& answer) {
          if (net::SteadySeconds() < answer.first) return false;
          answer.second(Json::Object{{"status", 1}});
          return true;
        });
      }
    });
  }

  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/socket.io/"; }

  std::atomic<int> connections = 0;

 private:
  std::unique_ptr<net::SocketIoServer> server_;
  uint16_t port_ = 0;
  std::vector<std::pair<double, net::SocketIoServer::Reply>> due_;
  std::jthread thread_;  // Last, so that it stops before the server goes.
};

struct QuitCase {
  double answerAfter;  ///< Of the backend in use.
  const char* outcome;
};
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.outcome; }

class BackendQuit : public NetworkTest, public testing::WithParamInterface<QuitCase> {
 protected:
  ~BackendQuit() override { BackendAddress::Set({}); }
};

// The profile's last upload goes in the quit callbacks; the quit then closes the connection where it is, after the
// answer or after giving up on it, and a closed connection is no lost one that sends the game to the next machine.
TEST_P(BackendQuit, TheLastUploadIsAnsweredOrGivenUpWithinTheBoundAndTheGameStaysOnItsMachine) {
  ThreadedBackend inUse(GetParam().answerAfter), next(0);
  BackendAddress::Set({.backendUrl = inUse.Url(), .others = {{.backendUrl = next.Url()}}});
  SceneObject& holder = Scenes::Active().Add("Backend");
  MainSocketIOComponent& connection = holder.Add<MainSocketIOComponent>();
  ASSERT_TRUE(Pump([&] { return connection.GetSocketManager() && connection.GetSocketManager()->IsConnected(); }));

  std::string outcome = "unsettled";
  connection.GetSocketManager()
      ->EmitWithAck("SET_USER", Json::Object{})
      .Then([&](const Json& reply) { outcome = reply["status"].AsInt() == 1 ? "answered" : "refused"; })
      .Catch([&](const std::exception&) { outcome = "given up"; });
  const auto start = std::chrono::steady_clock::now();
  engine.Quit();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_EQ(outcome, GetParam().outcome);
  EXPECT_LT(took, net::NetworkPoller::kQuitSettleSeconds + 2);
  if (GetParam().answerAfter < 0) EXPECT_GE(took, net::NetworkPoller::kQuitSettleSeconds - 0.1);
  EXPECT_EQ(BackendAddress::Moves(), 0);
  EXPECT_EQ(BackendAddress::Current().backendUrl, inUse.Url());
  EXPECT_EQ(next.connections, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, BackendQuit,
                         testing::Values(QuitCase{0.3, "answered"}, QuitCase{-1, "given up"}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                           return info.param.answerAfter < 0 ? std::string("Silent") : std::string("Answering");
                         });

}  // namespace
}  // namespace zt
