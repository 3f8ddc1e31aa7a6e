// A lone player's ranked search gives up and hands him to the bot race, each game a process of its own against one
// server: the race is reported with the bot's sentinel once it ends, a race killed halfway is reported once, as a
// loss, when the game comes back, and nothing is ever reported twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "server/backend/player_store.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"
#include "tests/support/child_process.h"

namespace zt {
namespace {

constexpr const char* kBotSentinel = "WPJD_HTDHDYJM_XTSHJIYUY_NR_ALKJ_JRZ_QOATR_BSFUSBOP";

/// The match id that a script printed as its pending list, `pending ["<id>"]`.
std::string PendingGame(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex line("pending \\[\"([0-9a-f-]{36})\"\\]");
  return std::regex_search(outcome.output, match, line) ? match[1].str() : std::string();
}

std::string BotLines(const std::string& log) {
  std::string lines = "--- bot race lines:\n";
  const std::regex line(".*(RacingBotMode|\\[ranked\\]|matchmaking|Widening|Filter mode|MATCH_RESULT).*");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    lines += it->str() + "\n";
  }
  return lines;
}

/// The one player of the store that has played ranked: his ranked record.
std::optional<Json> RankedRecord(const OnlineSession& session) {
  server::PlayerStore store(session.ServerFolder() + "/server.sqlite");
  for (const std::string& id : store.OrvaneIds()) {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (player && player->state["ranked"].IsObject()) return player->state["ranked"];
  }
  return std::nullopt;
}

/// The store's one ranked record holds a single game, lost to the bot; gives the record, or none, and a failure, when
/// it holds no such game.
std::optional<Json> ExpectOneLossToTheBot(const OnlineSession& session) {
  const std::optional<Json> ranked = RankedRecord(session);
  if (!ranked) {
    ADD_FAILURE() << "no ranked record\n" << session.ServerOutput();
    return std::nullopt;
  }
  EXPECT_EQ((*ranked)["played"].AsInt(), 1) << "reported more than once";
  EXPECT_EQ((*ranked)["losses"].AsInt(), 1);
  const Json& last = (*ranked)["last"];
  if (!last.IsArray() || last.Size() != 1) {
    ADD_FAILURE() << "not one last game: " << last.Dump();
    return std::nullopt;
  }
  EXPECT_EQ(last.Items()[0]["winner_id"].AsString(), kBotSentinel);
  return ranked;
}

TEST(RankedBotRace, ALonePlayerRacesTheBotToTheFinishAndIsReportedAgainstTheBot) {
  OnlineSession session;
  session.AddPlayer("lone", "bot_racer");
  const OnlineSession::Outcome& lone = session.Wait("lone");
  session.Finish();
  ASSERT_EQ(lone.status, 0) << session.Describe() << BotLines(lone.log);
  const std::string game = PendingGame(lone);
  ASSERT_FALSE(game.empty()) << lone.output;
  EXPECT_TRUE(lone.Logged("Widening the search range")) << BotLines(lone.log);

  const std::optional<Json> ranked = RankedRecord(session);
  ASSERT_TRUE(ranked) << session.ServerOutput();
  EXPECT_EQ((*ranked)["played"].AsInt(), 1);
  const Json& last = (*ranked)["last"];
  ASSERT_TRUE(last.IsArray() && last.Size() == 1) << last.Dump();
  EXPECT_EQ(last.Items()[0]["game_id"].AsString(), game);
  const std::string winner = last.Items()[0]["winner_id"].AsString();
  EXPECT_TRUE(winner == kBotSentinel || winner == lone.Printed("me ")) << winner;
  // The result shows the change that the backend's answer made, none in a placement match.
  std::smatch moved;
  ASSERT_TRUE(std::regex_search(lone.log, moved, std::regex("\\[ranked\\] rank points ([-+]\\d+), now")))
      << BotLines(lone.log);
  const std::string change = moved[1].str() == "+0" ? "0" : moved[1].str();
  const std::vector<std::string> shown = DumpedTexts(lone.output, "result screen");
  EXPECT_NE(std::find(shown.begin(), shown.end(), change), shown.end()) << change << "\n" << lone.output;
}

// A player who stands still lets the bot finish first: the race is his loss, reported against the bot, which takes
// the stake of an even match off his points, as his result screen shows.
TEST(RankedBotRace, APlayerWhoLetsTheBotFinishFirstLosesTheStakeOfAnEvenMatch) {
  OnlineSession session({"--ranked-placement", "0"});
  session.AddPlayer("lone", "bot_stander");
  const OnlineSession::Outcome& lone = session.Wait("lone");
  session.Finish();
  ASSERT_EQ(lone.status, 0) << session.Describe() << BotLines(lone.log);
  const std::optional<Json> ranked = ExpectOneLossToTheBot(session);
  ASSERT_TRUE(ranked);
  constexpr int kNewPlayersPoints = 1650, kEvenStake = 50;
  EXPECT_EQ((*ranked)["points"].AsInt(), kNewPlayersPoints - kEvenStake);
  EXPECT_TRUE(lone.Logged(fmt::format("[ranked] rank points -{}, now {}", kEvenStake, kNewPlayersPoints - kEvenStake)))
      << BotLines(lone.log);
  const std::vector<std::string> shown = DumpedTexts(lone.output, "result screen");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "-50"), shown.end()) << lone.output;
}

// A player who finishes first beats the bot: his win counts, as the relay saw him wait alone for a rival, and the
// backend adds the stake of an even match to his points, as his result screen shows. He drives the course with the
// keys; a new player's car cannot keep up with the bots of his league (one drives a car worth five of his), so the
// operator first gives him back a car that outruns every one of them.
TEST(RankedBotRace, APlayerWhoFinishesBeforeTheBotWinsTheStakeOfAnEvenMatch) {
  constexpr const char* kFastCar = "chiron";
  OnlineSession session({"--ranked-placement", "0"});
  session.AddPlayer("new", "bot_winner_signin");
  const OnlineSession::Outcome& signedIn = session.Wait("new");
  ASSERT_EQ(signedIn.status, 0) << session.Describe();
  const char* program = std::getenv("ZENTARO_SERVER");
  ChildProcess restore(
      program && *program ? program : "zentaro-server",
      {"--data", session.ServerFolder(), "--restore", signedIn.Printed("me "), "--restore-car", kFastCar},
      session.ServerFolder() + "/restore.txt");
  ASSERT_EQ(restore.Wait(), 0) << ReadAll(session.ServerFolder() + "/restore.txt");
  // The same game again, on its folder, signed in as before.
  std::filesystem::create_directory_symlink(session.DataFolder("new"), session.DataFolder("lone"));
  session.AddPlayer("lone", "bot_winner", {"--let", fmt::format("car={}", kFastCar)});
  const OnlineSession::Outcome& lone = session.Wait("lone");
  session.Finish();
  ASSERT_EQ(lone.status, 0) << session.Describe() << BotLines(lone.log);
  EXPECT_TRUE(lone.Logged("oyun bitti.Kazanan(true:Oyuncu,false:bot) True")) << BotLines(lone.log);
  const std::optional<Json> ranked = RankedRecord(session);
  ASSERT_TRUE(ranked) << session.ServerOutput();
  EXPECT_EQ((*ranked)["played"].AsInt(), 1);
  EXPECT_EQ((*ranked)["wins"].AsInt(), 1);
  constexpr int kNewPlayersPoints = 1650, kEvenStake = 50;
  EXPECT_EQ((*ranked)["points"].AsInt(), kNewPlayersPoints + kEvenStake);
  const Json& last = (*ranked)["last"];
  ASSERT_TRUE(last.IsArray() && last.Size() == 1) << last.Dump();
  EXPECT_EQ(last.Items()[0]["game_id"].AsString(), PendingGame(lone));
  EXPECT_EQ(last.Items()[0]["winner_id"].AsString(), lone.Printed("me "));
  EXPECT_TRUE(lone.Logged(fmt::format("[ranked] rank points +{}, now {}", kEvenStake, kNewPlayersPoints + kEvenStake)))
      << BotLines(lone.log);
  const std::vector<std::string> shown = DumpedTexts(lone.output, "result screen");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "+50"), shown.end()) << lone.output;
}

TEST(RankedBotRace, ARaceKilledHalfwayIsReportedOnceAsALossWhenTheGameComesBack) {
  OnlineSession session;
  session.AddPlayer("quitter", "bot_quitter");
  const OnlineSession::Outcome& quitter = session.Wait("quitter");
  ASSERT_EQ(quitter.status, 0) << session.Describe() << BotLines(quitter.log);
  const std::string game = PendingGame(quitter);
  ASSERT_FALSE(game.empty()) << quitter.output;

  // The same game again, on the folder it left behind.
  std::filesystem::create_directory_symlink(session.DataFolder("quitter"), session.DataFolder("returner"));
  session.AddPlayer("returner", "bot_returner");
  const OnlineSession::Outcome& returner = session.Wait("returner");
  session.Finish();
  ASSERT_EQ(returner.status, 0) << session.Describe() << BotLines(returner.log);

  const std::optional<Json> ranked = ExpectOneLossToTheBot(session);
  ASSERT_TRUE(ranked);
  EXPECT_EQ((*ranked)["last"].Items()[0]["game_id"].AsString(), game);
}

}  // namespace
}  // namespace zt
