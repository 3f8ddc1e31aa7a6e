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
#include "tests/support/raw_backend_player.h"

namespace zt {
namespace {

constexpr int kRounds = 9;  ///< Uploads, each followed by a result: what one player may send at once.
constexpr int64_t kResultXp = 10;
constexpr int64_t kResultGold = 1;  ///< Well under the quiz's gold of a day, so that every result pays it.

bool Succeeded(const std::map<int, Json>& answers, int ack) {
  const auto found = answers.find(ack);
  return found != answers.end() && found->second.IsObject() && found->second["status"].AsInt() == 1;
}

// A player streams uploads and quiz results, and the server is killed while they are under way. After the restart
// the stored save number is at least the last acknowledged one, and the player sends every result again, those that
// were acknowledged and those that were not: each is paid once, in experience and gold, and none of these results of
// no matched game counts for the week.
TEST(BackendFault, AKillDuringUploadsAndResultsLosesNothingAcknowledgedAndPaysEachResultOnce) {
  OnlineSession session;
  const std::string orvaneId = "fault-0123456789abcdef";
  std::map<int, int64_t> uploadOf;      ///< Acknowledgement -> the save number it uploaded.
  std::map<int, std::string> resultOf;  ///< Acknowledgement -> the result's id.
  int64_t acknowledgedSave = 0;
  int acknowledgedResults = 0;
  {
    RawBackendPlayer player(session.Port(), orvaneId);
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
    RawBackendPlayer player(session.Port(), orvaneId);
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
  server::SqlStatement week(store, "SELECT count(*) FROM weekly_points");
  ASSERT_TRUE(week.Step());
  EXPECT_EQ(week.Number(0), 0) << "the week's board counts no result of a game that the servers did not see";
}

}  // namespace
}  // namespace zt
