#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "platform/security/signed_token.h"
#include "tests/support/raw_socket_io.h"

namespace zt {

/// A game's backend connection spelt out: proved with the handshake secret, then requests under numbered
/// acknowledgements, sent without waiting so that many are under way when the server goes.
class RawBackendPlayer {
 public:
  RawBackendPlayer(uint16_t port, const std::string& orvaneId) : orvaneId_(orvaneId) {
    socket_ = std::make_unique<RawSocketIo>(RawSocketIo::Settings{.port = port});
    ready_ = socket_->Open() && socket_->Join() && Prove();
  }

  bool Ready() const { return ready_; }

  /// Answers the backend's challenge as the game does; the backend challenges again once the profile is made.
  bool Prove() {
    while (!challenge_) {
      if (!ReadOne(10)) return false;
    }
    const std::optional<std::string> test = std::exchange(challenge_, std::nullopt);
    const char* secret = std::getenv("ZENTARO_BACKEND_SECRET");
    auto claims = SignedToken::Verify(Json::Parse(test->substr(2)).Items().at(1)["jwt"].AsString(), secret);
    if (!claims) return false;
    claims->Set("success", 1);
    const auto verified = Answer(Send("VERIFICATION", Json::Object{{"encrypted", SignedToken::Sign(*claims, secret)}}));
    return verified && (*verified)["status"].AsInt() == 1;
  }

  /// Sends a request with the player's identity and the fields; the number of its acknowledgement.
  int Send(const std::string& event, Json fields) {
    fields.Set("orvane_id", orvaneId_);
    socket_->Emit(event, fields, ++ack_);
    return ack_;
  }

  /// Waits for one acknowledgement and keeps every other that arrives meanwhile.
  std::optional<Json> Answer(int ack, double seconds = 20) {
    while (!answers_.contains(ack)) {
      if (!ReadOne(seconds)) return std::nullopt;
    }
    return answers_.at(ack);
  }

  /// Reads acknowledgements until the connection closes; the ones that came are in `Answers`.
  void ReadUntilClosed() {
    while (ReadOne(30)) {
    }
  }
  const std::map<int, Json>& Answers() const { return answers_; }

  /// Waits for the push of the event and gives its payload; nothing when `seconds` ran out first.
  std::optional<Json> Push(const std::string& event, double seconds = 30) {
    for (;;) {
      for (const auto& [name, payload] : pushes_) {
        if (name == event) return payload;
      }
      if (!ReadOne(seconds)) return std::nullopt;
    }
  }

 private:
  /// One frame: an acknowledgement is kept under its number, a challenge for `Prove`.
  bool ReadOne(double seconds) {
    const auto frame = socket_->ReadUntil("", seconds);
    if (!frame) return false;
    if (frame->starts_with("42[\"TEST\"")) challenge_ = frame;
    if (frame->starts_with("42[")) {
      const auto push = Json::TryParse(frame->substr(2));
      if (push && push->IsArray() && push->Size() > 0 && push->Items()[0].IsString()) {
        pushes_.emplace_back(push->Items()[0].AsString(), push->Size() > 1 ? push->Items()[1] : Json());
      }
    }
    if (!frame->starts_with("43")) return true;
    const size_t open = frame->find('[');
    const auto items = open == std::string::npos ? std::nullopt : Json::TryParse(frame->substr(open));
    if (items && items->IsArray() && items->Size() > 0)
      answers_[std::stoi(frame->substr(2, open - 2))] = items->Items()[0];
    return true;
  }

  std::string orvaneId_;
  std::unique_ptr<RawSocketIo> socket_;
  bool ready_ = false;
  std::optional<std::string> challenge_;
  int ack_ = 0;
  std::map<int, Json> answers_;
  std::vector<std::pair<std::string, Json>> pushes_;
};

}  // namespace zt
