// The backend killed and started again while a player uploads and reports results: what it acknowledged stays, and a
// result sent again after the restart is paid once.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/json.h"
#include "platform/security/signed_token.h"
#include "server/sql.h"
#include "tests/online/online_session.h"
#include "tests/support/raw_socket_io.h"

namespace zt {
namespace {

constexpr int kRounds = 9;  ///< Uploads, each followed by a result: what one player may send at once.
constexpr int64_t kResultXp = 10;
constexpr int64_t kResultGold = 1;  ///< Well under the quiz's gold of a day, so that every result pays it.

/// A game's backend connection spelt out: proved with the handshake secret, then requests under numbered
/// acknowledgements, sent without waiting so that many are under way when the server goes.
class Player {
 public:
  Player(uint16_t port, const std::string& orvaneId) : orvaneId_(orvaneId) {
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

 private:
  /// One frame: an acknowledgement is kept under its number, a challenge for `Prove`.
  bool ReadOne(double seconds) {
    const auto frame = socket_->ReadUntil("", seconds);
    if (!frame) return false;
    if (frame->starts_with("42[\"TEST\"")) challenge_ = frame;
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
};

bool Succeeded(const std::map<int, Json>& answers, int ack) {
  const auto found = answers.find(ack);
  return found != answers.end() && found->second.IsObject() && found->second["status"].AsInt() == 1;
}

// A player streams uploads and quiz results, and the server is killed while they are under way. After the restart
// the stored save number is at least the last acknowledged one, and the player sends every result again, those that
// were acknowledged and those that were not: each is paid once, in experience, gold and the week's points.
TEST(BackendFault, AKillDuringUploadsAndResultsLosesNothingAcknowledgedAndPaysEachResultOnce) {
  OnlineSession session;
  const std::string orvaneId = "fault-0123456789abcdef";
  std::map<int, int64_t> uploadOf;      ///< Acknowledgement -> the save number it uploaded.
  std::map<int, std::string> resultOf;  ///< Acknowledgement -> the result's id.
  int64_t acknowledgedSave = 0;
  int acknowledgedResults = 0;
  {
    Player player(session.Port(), orvaneId);
    ASSERT_TRUE(player.Ready()) << session.Describe();
    // The first upload makes the profile.
    const auto made = player.Answer(player.Send("SET_USER", Json::Object{{"save_number", 0}, {"game_data", "{}"}}));
    ASSERT_TRUE(made && (*made)["status"].AsInt() == 1) << session.Describe();
    ASSERT_TRUE(player.Prove()) << session.Describe();
    for (int round = 1; round <= kRounds; ++round) {
      const std::string data =
          fmt::format(R"({{"Xp":0,"Gold":0,"Cash":{},"Filler":"{}"}})", round, std::string(4000, 'f'));
      uploadOf[player.Send("SET_USER", Json::Object{{"save_number", round}, {"game_data", data}})] = round;
      const std::string id = fmt::format("result-{:04}", round);
      resultOf[player.Send("QUIZ_RESULT", Json::Object{{"xp", kResultXp}, {"gold", kResultGold}, {"result_id", id}})] =
          id;
    }
    // Half the answers are in: the server is killed with the rest under way.
    ASSERT_TRUE(player.Answer(std::next(uploadOf.begin(), kRounds / 2)->first)) << session.Describe();
    session.KillServer();
    player.ReadUntilClosed();
    for (const auto& [ack, save] : uploadOf) {
      if (Succeeded(player.Answers(), ack)) acknowledgedSave = std::max(acknowledgedSave, save);
    }
    for (const auto& [ack, id] : resultOf) acknowledgedResults += Succeeded(player.Answers(), ack);
  }
  EXPECT_GT(acknowledgedSave, 0);
  session.RestartServer();

  int64_t xp = 0;
  {
    Player player(session.Port(), orvaneId);
    ASSERT_TRUE(player.Ready()) << session.Describe();
    int last = 0;
    for (const auto& [ack, id] : resultOf) {
      last = player.Send("QUIZ_RESULT", Json::Object{{"xp", kResultXp}, {"gold", kResultGold}, {"result_id", id}});
    }
    const auto answer = player.Answer(last);
    ASSERT_TRUE(answer && (*answer)["status"].AsInt() == 1) << session.Describe();
    xp = (*answer)["xp"].AsInt64();
  }
  session.Finish();

  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement select(store, "SELECT save_number, state FROM players WHERE orvane_id = ?");
  select.Bind(orvaneId);
  ASSERT_TRUE(select.Step());
  EXPECT_GE(select.Number(0), acknowledgedSave) << "an acknowledged upload was lost";
  const Json state = Json::Parse(select.Text(1));
  EXPECT_EQ(xp, kRounds * kResultXp) << acknowledgedResults << " results were acknowledged before the kill";
  EXPECT_EQ(state["xp"].AsInt64(), kRounds * kResultXp);
  EXPECT_EQ(state["quiz_gold"]["paid"].AsInt64(), kRounds * kResultGold);
  server::SqlStatement week(store, "SELECT sum(points) FROM weekly_points");
  ASSERT_TRUE(week.Step());
  EXPECT_EQ(week.Number(0), kRounds * kResultXp) << "the week's board counts the experience, once a result";
}

}  // namespace
}  // namespace zt
