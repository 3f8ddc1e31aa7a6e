/*
 * Tests the older event API over a real local socket, with server and client driven from the same
 * test thread. The fixture starts the server, points the socket component at its port and
 * registers the listeners; Pump then lets both sides progress until a condition holds. Events that
 * reach the server are recorded in order for the tests to look up.
 */
#include "game/backend/ex_api.h"

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

/// A backend stand-in that answers every acknowledged event with status 0 and records what it got.
class ExApiTest : public NetworkTest {
 protected:
  ExApiTest() {
    net::SocketIoServer::Handlers handlers;
    handlers.connected = [this](uint64_t client) { this->client = client; };
    handlers.event = [this](uint64_t, const std::string& event, const Json& argument,
                            net::SocketIoServer::Reply reply) {
      received.emplace_back(event, argument);
      // Only an event that asked for an acknowledgement brings a reply to call.
      if (reply) reply(Json::Object{{"status", 0}, {"description", "nope"}});
    };
    server = std::make_unique<net::SocketIoServer>(net::SocketIoServer::Settings{}, handlers);
    // The server moves only when polled, so it joins the work done on each pump.
    pumped.push_back([this] { server->Poll(); });
    SocketIOComponent& socket = Scenes::Active().Add("OldSocket").Add<SocketIOComponent>();
    socket.url = "ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/?EIO=4&transport=websocket";
    // Gives the component frames to start with its url before the event listeners are attached.
    RunFrames(2);
    Ex_API::ListenEvents();
  }
  // Finds the first event of that name. The pointer leads into the vector, so it holds only until
  // another event is recorded.
  const Json* Received(const std::string& event) const {
    for (const auto& [name, argument] : received) {
      if (name == event) return &argument;
    }
    return nullptr;
  }

  std::unique_ptr<net::SocketIoServer> server;
  uint64_t client = 0;
  std::vector<std::pair<std::string, Json>> received;
};

TEST_F(ExApiTest, EventsTravelOverTheOlderConnectionAndFailuresStillResolve) {
  ASSERT_TRUE(Ex_API::Socket());
  ASSERT_TRUE(Ex_API::Socket()->Client());
  ASSERT_TRUE(Pump([] { return Ex_API::Socket()->IsConnected(); })) << int(Ex_API::Socket()->Client()->GetState());
  std::optional<Response> answer;
  // The server answers with status 0, yet Then still runs: a refusal arrives as a response whose
  // Success is false, not as a rejection.
  Ex_API::EmitIncrementYetiCount(Request()).Then([&](const Response& reply) { answer = reply; });
  ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->Success());
  ASSERT_TRUE(Received("BOSS_COUNT"));
  EXPECT_EQ(Received("BOSS_COUNT")->Dump(), "{}") << "the argument is not sent";

  std::optional<ReplyInfo> freeRoam;
  Ex_API::CbFreeRoomReply.Add(this, [&](const ReplyInfo& reply) { freeRoam = reply; });
  // The reply's fields sit inside a "data" object, and the listener must unwrap them to fill
  // ReplyInfo.
  server->Emit(client, "FREEROAM_REPLY", Json::Parse(R"({"data":{"username":"ada","reply":true}})"));
  server->Emit(client, "HEALTH_PING", nullptr);
  ASSERT_TRUE(Pump([&] { return freeRoam.has_value() && Received("HEALTH_PONG"); }));
  EXPECT_EQ(freeRoam->username, "ada");
  EXPECT_TRUE(freeRoam->reply);
  EXPECT_TRUE((*Received("HEALTH_PONG"))["cihaz_id"].IsString()) << "the answer carries the identity";
}

TEST_F(ExApiTest, APostWithoutASignInSendsNothingButForTheProfile) {
  // Without a sign-in the result is false for an ordinary response type but true for the
  // profile's, so the template argument decides whether the request may go out.
  EXPECT_FALSE(Ex_API::Post<Response>("http://127.0.0.1:9/x", Json::Object{}));
  EXPECT_TRUE(Ex_API::Post<GetDataResponse>("http://127.0.0.1:9/x", Json::Object{}));
  // A bare host and port is completed with scheme, path and query before it is stored.
  SocketIOComponent::SetScoketServerUrl("10.0.0.5:1111");
  EXPECT_EQ(Prefs::GetString("socketServerUrl"), "ws://10.0.0.5:1111/socket.io/?EIO=4&transport=websocket");
}

}  // namespace
}  // namespace zt
