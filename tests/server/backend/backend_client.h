#pragma once

#include <memory>
#include <string>

#include "engine/base/json.h"
#include "platform/net/socket_io_client.h"
#include "platform/security/signed_token.h"
#include "tests/support/network_test.h"

namespace zt::server {

/// A game's connection as the tests drive it: it answers the backend's challenge the way the game does, and sends
/// requests with the identity keys of one player.
struct BackendClient {
  BackendClient(uint16_t port, std::string secret, std::string orvaneId, std::string device = "device-1")
      : secret(std::move(secret)), orvaneId(std::move(orvaneId)), device(std::move(device)) {
    socket = std::make_unique<net::SocketIoClient>(
        net::SocketIoClient::Settings{.url = "ws://127.0.0.1:" + std::to_string(port) + "/socket.io/", .timeout = 2});
    socket->On("TEST", [this](const Json& push) {
      ++challenges;
      Answer(push);
    });
    socket->On("VERIFYNEWTOKEN", [this](const Json& push) { Answer(push); });
    socket->On("ANOTHER_DEVICE_CONNECT", [this](const Json& push) { anotherDevice = push; });
    socket->disconnected.Bind([this](const std::string&) { verified = false; });
  }

  void Answer(const Json& push) {
    const auto claims = SignedToken::Verify(push["jwt"].AsString(), secret);
    if (!claims) return;  // the game sends nothing back for a token it cannot verify
    Json signedBack = *claims;
    signedBack.Set("success", 1);
    Send("VERIFICATION", Json::Object{{"encrypted", SignedToken::Sign(signedBack, secret)}})
        .Then([this](const Json& answer) { verified = answer["status"].AsInt() == 1; });
  }

  /// The identity keys of every request, and `extra`.
  Json Request(Json extra = Json::Object{}) const {
    Json request =
        Json::Object{{"user_id", userId},         {"idnumber", idNumber},       {"cihaz_id", device},
                     {"google_play_id", ""},      {"apple_game_center_id", ""}, {"orvane_id", orvaneId},
                     {"save_number", saveNumber}, {"game_version", "1.0.0"},    {"username", "Player123456"}};
    for (const auto& [key, value] : extra.Members()) request.Set(key, value);
    return request;
  }

  Promise<Json> Send(const std::string& event, Json request) { return socket->EmitWithAck(event, std::move(request)); }

  std::unique_ptr<net::SocketIoClient> socket;
  std::string secret;
  std::string orvaneId;
  std::string device;
  std::string userId, idNumber;
  int64_t saveNumber = 0;
  bool verified = false;
  int challenges = 0;
  Json anotherDevice;
};

}  // namespace zt::server
