#pragma once

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/json.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/raw_backend_player.h"

namespace zt {

/// A player of the backend and of the relay, as the game is to both, or as a changed game would be.
struct Racer {
  Racer(uint16_t port, const std::string& orvaneId) : backend(port, orvaneId) {}

  /// Makes the profile and proves the connection again, as the game does after its first upload.
  bool Begin(const std::string& gameData = "{}", const std::string& username = {}) {
    Json fields = Json::Object{{"save_number", 0}, {"game_data", gameData}};
    if (!username.empty()) fields.Set("username", username);
    const auto made = backend.Answer(backend.Send("SET_USER", fields));
    if (!made || (*made)["status"].AsInt() != 1) return false;
    if ((*made)["idnumber"].IsString()) idNumber = (*made)["idnumber"].AsString();
    return backend.Prove();
  }
  std::optional<Json> Ask(const std::string& event, Json fields = Json::Object{}) {
    return backend.Answer(backend.Send(event, std::move(fields)));
  }
  /// The answer's status, or -1 when none came.
  int Status(const std::string& event, Json fields = Json::Object{}) {
    const auto answer = Ask(event, std::move(fields));
    return answer ? (*answer)["status"].AsInt() : -1;
  }
  /// Onto the relay with the backend's ticket.
  bool Board(uint16_t relayPort) {
    const auto ticket = Ask("RELAY_TICKET");
    if (!ticket || !(*ticket)["ticket"].IsString()) return false;
    relay = std::make_unique<realtime::RealtimeClient>(realtime::RealtimeClient::Settings{.port = relayPort});
    return relay->Connect("v0.0.5", "eu", (*ticket)["ticket"].AsString());
  }

  RawBackendPlayer backend;
  std::string idNumber;
  std::unique_ptr<realtime::RealtimeClient> relay;
  int results = 0;
  /// A result with an id never sent before, as a changed game would make up for each.
  std::optional<Json> Result(const std::string& event, int64_t xp) {
    return Ask(event, Json::Object{{"xp", xp}, {"gold", 0}, {"result_id", fmt::format("made-up-{}", ++results)}});
  }
};

/// Polls the racers' relay clients until `done`, for at most `seconds`.
template <typename Done, typename... Racers>
bool PumpRelay(Done done, double seconds, Racers&... racers) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    ((racers.relay ? racers.relay->Poll() : void()), ...);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

}  // namespace zt
