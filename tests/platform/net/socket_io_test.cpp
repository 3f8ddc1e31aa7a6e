/*
 * Runs the Socket.IO client and server against each other in one process over loopback WebSockets.
 * The fixture's server counts connections and records events while the tests pump both sides until
 * a condition holds. Two tests speak to the server through a bare WebSocket instead, to send
 * frames and addresses of their own choosing. A server must be started before a client is made,
 * since the client's address needs its port.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/net/websocket.h"
#include "tests/support/network_test.h"

namespace zt::net {
namespace {

/// A server that greets every client with "HELLO" and answers "ECHO" with its argument.
class SocketIoTest : public NetworkTest {
 protected:
  // Port 0 lets the system pick a free port, which Client reads back from the server. The
  // reconnect test passes the earlier port instead, so that the waiting client finds the new
  // server at the same address. The counters belong to the fixture and carry on across servers.
  void Start(uint16_t port = 0, double pingInterval = 25, double pingTimeout = 5) {
    SocketIoServer::Handlers handlers;
    handlers.connected = [this](uint64_t client) {
      ++connections;
      server->Emit(client, "HELLO", Json::Object{{"n", connections}});
    };
    handlers.disconnected = [this](uint64_t, const std::string&) { ++disconnections; };
    handlers.event = [this](uint64_t, const std::string& event, const Json& argument, SocketIoServer::Reply reply) {
      events.push_back(event);
      // The reply can be empty, so it is tested before use. Any other event is recorded but gets
      // no answer, which the reconnect test uses to keep an acknowledgement pending.
      if (event == "ECHO" && reply) reply(argument);
    };
    server = std::make_unique<SocketIoServer>(
        SocketIoServer::Settings{.port = port, .pingInterval = pingInterval, .pingTimeout = pingTimeout}, handlers);
  }

  std::unique_ptr<SocketIoClient> Client() {
    return std::make_unique<SocketIoClient>(SocketIoClient::Settings{
        .url = "ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/", .timeout = 2});
  }

  SocketIoTest() {
    // Looks the server up on each call, because tests create it only after this constructor has
    // run and one of them destroys and replaces it.
    pumped.push_back([this] {
      if (server) server->Poll();
    });
  }

  std::unique_ptr<SocketIoServer> server;
  int connections = 0;
  int disconnections = 0;
  std::vector<std::string> events;
};

TEST_F(SocketIoTest, ConnectsPushesAndAcknowledgesInALaterFrame) {
  Start();
  auto client = Client();
  Json hello;
  client->On("HELLO", [&](const Json& argument) { hello = argument; });
  ASSERT_TRUE(Pump([&] { return client->IsConnected() && !hello.IsNull(); }));
  EXPECT_EQ(hello["n"].AsInt(), 1);
  EXPECT_FALSE(client->Id().empty());

  // The frame is noted before the emit, so the later comparison shows that the answer came in a
  // subsequent frame and not from inside EmitWithAck.
  const int frame = Clock::FrameCount();
  int answeredIn = -1;
  Json answer;
  client->EmitWithAck("ECHO", Json::Object{{"status", 1}}).Then([&](const Json& reply) {
    answer = reply;
    answeredIn = Clock::FrameCount();
  });
  ASSERT_TRUE(Pump([&] { return !answer.IsNull(); }));
  EXPECT_EQ(answer["status"].AsInt(), 1);
  EXPECT_GT(answeredIn, frame);

  client->Emit("PLAIN", nullptr);
  // The earlier ECHO is the first recorded event, so PLAIN makes two.
  ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
  EXPECT_EQ(events.back(), "PLAIN");
}

TEST_F(SocketIoTest, PingsKeepAQuietConnectionOpen) {
  Start(0, 0.2, 1);
  auto client = Client();
  ASSERT_TRUE(Pump([&] { return client->IsConnected(); }));
  // 1.5 s is longer than the ping interval and timeout together (0.2 + 1 = 1.2 s), time enough for
  // unanswered pings to cost the connection.
  PumpFor(1.5);
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(disconnections, 0);
}

TEST_F(SocketIoTest, RefusesEmitsWithoutAConnection) {
  Start();
  SocketIoClient client(
      {.url = "ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/", .autoConnect = false});
  const auto answer = client.EmitWithAck("ECHO", nullptr);
  // Nothing is pumped after the emit, so the promise must already be rejected when it is returned.
  ASSERT_TRUE(answer.IsRejected());
  EXPECT_EQ(Describe(answer.Error()), "Socket is not Available");
}

TEST_F(SocketIoTest, ReconnectsAfterTheServerComesBack) {
  Start();
  const uint16_t port = server->Port();
  auto client = Client();
  int ups = 0, downs = 0;
  client->connected.Add(this, [&] { ++ups; });
  client->disconnected.Add(this, [&](const std::string&) { ++downs; });
  ASSERT_TRUE(Pump([&] { return client->IsConnected(); }));
  // The server does not answer this event, so the acknowledgement is still open when the
  // connection goes. It must then be rejected, or its caller would wait for good.
  const auto pending = client->EmitWithAck("SILENT", nullptr);
  PumpFor(0.1);
  server.reset();
  ASSERT_TRUE(Pump([&] { return !client->IsConnected(); }));
  EXPECT_TRUE(pending.IsRejected());
  // Leaves the client time to retry while nothing listens on the port.
  PumpFor(0.5);
  Start(port);
  ASSERT_TRUE(Pump([&] { return client->IsConnected(); }));
  EXPECT_EQ(ups, 2);
  // One loss counts once: the failed retries in between must not report further disconnections.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(connections, 2);
}

// The expected values follow min(0.5, 0.1 * 2^attempt * (0.5 + random)). The random spread comes
// before the cap: attempt 3 with random 0 gives 0.8 * 0.5 = 0.4, where capping first would give
// 0.25. Attempt 40 checks that a huge power still ends at the cap.
TEST(SocketIoRetryTest, DelaysGrowFromATenthToHalfASecond) {
  const SocketIoClient::Settings settings;
  struct Case {
    int attempt;
    double random;
    double delay;
  };
  for (const Case& c : {Case{0, 0.5, 0.1},
                        {0, 0.0, 0.05},
                        {0, 1.0, 0.15},
                        {1, 0.5, 0.2},
                        {2, 0.5, 0.4},
                        {3, 0.5, 0.5},
                        {3, 0.0, 0.4},
                        {40, 1.0, 0.5}}) {
    EXPECT_NEAR(SocketIoClient::RetryDelay(settings, c.attempt, c.random), c.delay, 1e-9) << c.attempt;
  }
}

TEST_F(SocketIoTest, DropsMalformedAndOversizedMessagesAndGoesOn) {
  Start();
  auto good = Client();
  ASSERT_TRUE(Pump([&] { return good->IsConnected(); }));
  // A plain WebSocket with the address of a Socket.IO connection, so that the test can write the
  // frames by hand, malformed ones included.
  WebSocketClient raw({.port = server->Port(), .target = "/socket.io/?EIO=4&transport=websocket"});
  std::vector<SocketEvent> seen;
  auto take = [&] {
    for (auto& event : raw.Take()) seen.push_back(event);
  };
  ASSERT_TRUE(Pump([&] {
    take();
    return seen.size() >= 2;
  }));
  // Message 4 with packet 0 asks to connect.
  raw.Send("40");
  for (const char* bad : {"", "x", "42", "42[", "42{\"a\":1}", "4245[\"ECHO\"", "3", "451-[\"ECHO\",{}]"})
    raw.Send(bad);
  std::string deep = "42[\"ECHO\",";
  for (int i = 0; i < 100000; ++i) deep += '[';
  raw.Send(deep);
  // A valid event with id 1, sent last. Messages on one connection arrive in order, so once its
  // answer is back, the server has already gone through all the malformed ones.
  raw.Send("421[\"ECHO\",{\"after\":true}]");
  ASSERT_TRUE(Pump([&] {
    take();
    return !seen.empty() && seen.back().text.find("after") != std::string::npos;
  }));
  // Exactly one event got through to the handler, though several of the broken frames also name
  // ECHO.
  EXPECT_EQ(events, (std::vector<std::string>{"ECHO"}));

  // Unlike a malformed message, one of two million characters costs the sender its connection; the
  // other client must not notice.
  raw.Send("42[\"ECHO\",\"" + std::string(2'000'000, 'a') + "\"]");
  ASSERT_TRUE(Pump([&] {
    take();
    return seen.back().kind == SocketEvent::Kind::Closed;
  }));
  Json answer;
  good->EmitWithAck("ECHO", "still here").Then([&](const Json& reply) { answer = reply; });
  ASSERT_TRUE(Pump([&] { return !answer.IsNull(); }));
  EXPECT_EQ(answer.AsString(), "still here");
}

TEST_F(SocketIoTest, RefusesOtherPathsAndTransports) {
  Start();
  // The first address differs from the accepted one in its path, the second in its EIO value. Both
  // sockets must be closed without the connected handler having run.
  for (const char* target : {"/other/?EIO=4&transport=websocket", "/socket.io/?EIO=3&transport=websocket"}) {
    WebSocketClient raw({.port = server->Port(), .target = target});
    std::vector<SocketEvent> seen;
    ASSERT_TRUE(Pump([&] {
      for (auto& event : raw.Take()) seen.push_back(event);
      return !seen.empty() && seen.back().kind == SocketEvent::Kind::Closed;
    })) << target;
    EXPECT_EQ(connections, 0);
  }
}

}  // namespace
}  // namespace zt::net
