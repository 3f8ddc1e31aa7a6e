// Two games queue for the ranked race, each a process of its own: they meet in the ranked world, race with the game's
// driver to the finish, see the same order, and the backend moves their rank points in opposite directions by its own
// figures, once; a race that a quitter leaves within 15 seconds, or that runs out of time, counts for nobody.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "server/backend/player_store.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"

namespace zt {
namespace {

std::string Printed(const OnlineSession::Outcome& outcome, const std::string& key) {
  std::smatch match;
  const std::regex line(key + " (\\S+)");
  return std::regex_search(outcome.output, match, line) ? match[1].str() : std::string();
}

/// The order the race's result screen showed: the first and the second racer.
std::optional<std::pair<std::string, std::string>> OrderIn(const std::string& log) {
  const std::regex line("\\[ranked\\] result: 1 (\\S+) 2 (\\S+)");
  std::smatch match;
  if (!std::regex_search(log, match, line)) return std::nullopt;
  return std::pair{match[1].str(), match[2].str()};
}

std::string RankedLines(const std::string& log) {
  std::string lines = "--- ranked lines:\n";
  const std::regex line(
      ".*(\\[ranked\\]|ranked room|ranked game|MATCH_RESULT|OnlineRankRaceRelay|Oyun "
      "Modu|matchmaking|Widening|Found|Joined the room).*");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    lines += it->str() + "\n";
  }
  return lines;
}

/// The ranked record that the server's store keeps of each racer, by username.
std::map<std::string, Json> RankedRecords(const OnlineSession& session) {
  server::PlayerStore store(session.ServerFolder() + "/server.sqlite");
  std::map<std::string, Json> records;
  for (const std::string& id : store.OrvaneIds()) {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (player && player->state["ranked"].IsObject()) records[player->username] = player->state["ranked"];
  }
  return records;
}

/// The racer's script waits for the backend to count the match.
const std::vector<std::string> kCounted = {"--let", "drive=on", "--let", "end=[ranked] match counted"};

/// Whether the racer's result screen showed `text`.
bool Shown(const OnlineSession::Outcome& racer, const std::string& text) {
  const std::vector<std::string> shown = DumpedTexts(racer.output, "result screen");
  return std::find(shown.begin(), shown.end(), text) != shown.end();
}

/// The race times that the racer's result screen showed ("m:ss,mmm").
std::vector<std::string> ShownTimes(const OnlineSession::Outcome& racer) {
  const std::regex time("\\d+:\\d\\d,[ \\d]\\d\\d");
  std::vector<std::string> times;
  for (const std::string& text : DumpedTexts(racer.output, "result screen")) {
    if (std::regex_match(text, time)) times.push_back(text);
  }
  return times;
}

constexpr int kNewPlayersPoints = 1650;  // A new profile's, and the backend's for a player placed at once.

/// Both scripts of a race against a rival who leaves ran through; the one who stayed saw the winner first and his
/// points rise for a win or fall for a loss, and the store counted the game once for each, the rival's points moving
/// the other way by the same stake. Gives the stayer's points after the race; none, and a failure, when a script or
/// the order failed.
std::optional<int> ExpectCountedOnceAgainstALeaver(OnlineSession& session, const std::string& stayerName,
                                                   const std::string& leaverName, bool stayerWins) {
  const OnlineSession::Outcome& leaver = session.Wait(leaverName);
  const OnlineSession::Outcome& stayer = session.Wait(stayerName);
  session.Finish();
  const std::string lines = RankedLines(stayer.log) + RankedLines(leaver.log) + RankedLines(session.ServerOutput());
  if (leaver.status != 0 || stayer.status != 0) {
    ADD_FAILURE() << session.Describe() << lines;
    return std::nullopt;
  }
  const auto order = OrderIn(stayer.log);
  if (!order) {
    ADD_FAILURE() << "no result order\n" << lines;
    return std::nullopt;
  }
  EXPECT_EQ(order->first, Printed(stayerWins ? stayer : leaver, "me")) << lines;
  const int after = std::stoi(Printed(stayer, "RankPoint ="));
  if (stayerWins) {
    EXPECT_GT(after, kNewPlayersPoints);
  } else {
    EXPECT_LT(after, kNewPlayersPoints);
  }

  const std::map<std::string, Json> records = RankedRecords(session);
  EXPECT_EQ(records.size(), 2u);
  for (const auto& [name, ranked] : records) {
    const bool stayed = name == Printed(stayer, "me");
    EXPECT_EQ(ranked["played"].AsInt(), 1) << name;
    EXPECT_EQ(ranked[stayed == stayerWins ? "wins" : "losses"].AsInt(), 1) << name;
    EXPECT_EQ(ranked["points"].AsInt(), stayed ? after : 2 * kNewPlayersPoints - after) << name;
  }
  return after;
}

class RankedRaceOnEveryLink : public OnEveryLink {};

TEST_P(RankedRaceOnEveryLink, TwoGamesMeetRaceToTheFinishAndTheBackendMovesTheirPointsOnce) {
  // Every player is placed from the start, so that this one race moves the points.
  OnlineSession& session = Session({"--ranked-placement", "0"});
  session.AddPlayer("first", "ranked_racer", kCounted);
  session.AddPlayer("second", "ranked_racer", kCounted);
  session.Finish();
  const OnlineSession::Outcome& first = session.Wait("first");
  const OnlineSession::Outcome& second = session.Wait("second");
  ASSERT_EQ(first.status, 0) << session.Describe() << RankedLines(first.log) << RankedLines(second.log);
  ASSERT_EQ(second.status, 0) << session.Describe() << RankedLines(first.log) << RankedLines(second.log);

  // They met in the ranked world and saw one order.
  for (const OnlineSession::Outcome* player : {&first, &second}) {
    EXPECT_NE(player->log.find("[ranked] connecting to the ranked world v0.0.4"), std::string::npos)
        << RankedLines(player->log);
  }
  const auto seenByFirst = OrderIn(first.log), seenBySecond = OrderIn(second.log);
  ASSERT_TRUE(seenByFirst && seenBySecond) << RankedLines(first.log) << RankedLines(second.log);
  EXPECT_EQ(*seenByFirst, *seenBySecond);
  const std::string winner = seenByFirst->first;
  const OnlineSession::Outcome& won = Printed(first, "me") == winner ? first : second;
  const OnlineSession::Outcome& lost = &won == &first ? second : first;
  ASSERT_EQ(Printed(lost, "me"), seenByFirst->second);
  // Both screens show the winner's time as his own game measured it, and only his.
  EXPECT_EQ(ShownTimes(won).size(), 1u) << won.output;
  EXPECT_EQ(ShownTimes(won), ShownTimes(lost)) << won.output << lost.output;

  // The points moved in opposite directions by the same stake, as the backend decided them.
  const int wonBefore = kNewPlayersPoints, lostBefore = kNewPlayersPoints;
  const int wonAfter = std::stoi(Printed(won, "RankPoint =")), lostAfter = std::stoi(Printed(lost, "RankPoint ="));
  EXPECT_GT(wonAfter, wonBefore);
  EXPECT_LT(lostAfter, lostBefore);
  EXPECT_EQ(wonAfter - wonBefore, lostBefore - lostAfter);
  // Each saw the other's card with his points, and the change that the backend made on the result.
  for (const OnlineSession::Outcome* player : {&won, &lost}) {
    const OnlineSession::Outcome& rival = player == &won ? lost : won;
    EXPECT_TRUE(player->Logged("[ranked] versus " + Printed(rival, "me") + " at 1650 points"))
        << RankedLines(player->log);
    const int after = player == &won ? wonAfter : lostAfter;
    EXPECT_TRUE(player->Logged(fmt::format("[ranked] rank points {:+}, now {}", after - kNewPlayersPoints, after)))
        << RankedLines(player->log);
    EXPECT_TRUE(Shown(*player, fmt::format("{:+}", after - kNewPlayersPoints))) << player->output;
  }

  // Both racers reported the game, about both of them; the store counted it once for each, at the points shown.
  const std::map<std::string, Json> records = RankedRecords(session);
  EXPECT_EQ(records.size(), 2u);
  for (const auto& [name, ranked] : records) {
    EXPECT_EQ(ranked["played"].AsInt(), 1) << name;
    EXPECT_EQ(ranked["points"].AsInt(), name == winner ? wonAfter : lostAfter) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Links, RankedRaceOnEveryLink, EveryLink(), LinkName);

// On the test network, the second racer's link is cut some seconds into the race. For 5 seconds: he loses only those,
// stays in the race and its room, and both are counted as after any race. For 40, longer than the connection's
// time-out: his game tells him that the connection was lost and takes him to the main menu, the first racer's race
// goes on to his win, and the backend counts the game once for each, neither twice nor never.
struct Cut {
  const char* name;
  int seconds;
  const char* secondsRole;
};

void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.name; }

class NetworkCutRankedRace : public testing::TestWithParam<Cut> {};

TEST_P(NetworkCutRankedRace, ACutLinkCostsTheSecondsOrTellsTheLossAndTheGameIsCountedOnce) {
  if (const std::string missing = TestNetwork::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
  const Cut& cut = GetParam();
  TestNetwork network;
  OnlineSession session({"--ranked-placement", "0"}, network, kGoodLink);
  session.AddPlayer("first", "ranked_racer", kCounted);
  session.AddPlayer("second", cut.secondsRole, kCounted);
  ASSERT_TRUE(session.UntilLogged("second", "[ranked] the race is on", 600)) << session.Describe();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  network.Cut("second");
  std::this_thread::sleep_for(std::chrono::seconds(cut.seconds));
  network.Restore("second");
  const std::optional<PlayedThrough> played = BothPlayedThrough(session, "first", "second", RankedLines);
  ASSERT_TRUE(played);
  const auto& [first, second, lines] = *played;

  const bool lost = cut.seconds > 30;
  EXPECT_EQ(second.Logged("Told the player: The connection to the online city was lost."), lost) << lines;
  const auto order = OrderIn(first.log);
  ASSERT_TRUE(order) << lines;
  if (lost) {
    EXPECT_EQ(order->first, Printed(first, "me")) << lines;
  } else {
    EXPECT_EQ(OrderIn(second.log), order) << lines;
    EXPECT_FALSE(first.Logged("oyuncu çıktığı için oyun bitti")) << "the first saw him leave\n" << lines;
  }
  const std::map<std::string, Json> records = RankedRecords(session);
  EXPECT_EQ(records.size(), 2u);
  for (const auto& [name, ranked] : records) {
    EXPECT_EQ(ranked["played"].AsInt(), 1) << name;
    EXPECT_EQ(ranked[name == order->first ? "wins" : "losses"].AsInt(), 1) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, NetworkCutRankedRace,
                         testing::Values(Cut{"short", 5, "ranked_racer"}, Cut{"long", 40, "ranked_cut_off"}),
                         [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });


// The loser quits halfway without a word: the one who stays gets his win from the backend, once, and the quitter
// his loss, since the relay saw him leave the race's room.
TEST(RankedRace, AWinAgainstARacerWhoQuitsMidRaceIsCountedOnceForBoth) {
  OnlineSession session({"--ranked-placement", "0"});
  session.AddPlayer("stayer", "ranked_racer", kCounted);
  session.AddPlayer("quitter", "ranked_quitter", {"--let", "quit=25"});
  ExpectCountedOnceAgainstALeaver(session, "stayer", "quitter", true);
}

// The rival reaches the finish and is killed as his result shows: his win and the other's loss are counted, once each,
// and the one who stayed sees his points fall by the stake.
TEST(RankedRace, ARivalWhoLeavesHavingFinishedKeepsHisWinAndTheOtherIsCountedTheLoss) {
  OnlineSession session({"--ranked-placement", "0", "--peer-timeout", "2"});
  session.AddPlayer("stander", "ranked_racer", {"--let", "drive=off", "--let", "end=[ranked] match counted"});
  session.AddPlayer("finisher", "ranked_finisher");
  const std::optional<int> after = ExpectCountedOnceAgainstALeaver(session, "stander", "finisher", false);
  ASSERT_TRUE(after);
  const OnlineSession::Outcome& stander = session.Wait("stander");
  EXPECT_TRUE(Shown(stander, std::to_string(*after - kNewPlayersPoints))) << stander.output;
}

// A rival who quits before 15 seconds of the race have passed leaves a race that counts for nobody: the one who stays
// sees no change of his points, and the backend has nothing to count.
TEST(RankedRace, ARivalWhoQuitsInTheFirstFifteenSecondsLeavesARaceThatCountsForNobody) {
  // The relay hears at once that the quitter is gone.
  OnlineSession session({"--ranked-placement", "0", "--peer-timeout", "2"});
  session.AddPlayer("stayer", "ranked_racer",
                    {"--let", "drive=on", "--let", "end=15 saniye geçmediği için ödül verilmeyecek."});
  session.AddPlayer("quitter", "ranked_quitter", {"--let", "quit=2"});
  const OnlineSession::Outcome& quitter = session.Wait("quitter");
  const OnlineSession::Outcome& stayer = session.Wait("stayer");
  session.Finish();
  ASSERT_EQ(quitter.status, 0) << session.Describe() << RankedLines(quitter.log);
  ASSERT_EQ(stayer.status, 0) << session.Describe() << RankedLines(stayer.log) << RankedLines(quitter.log);
  EXPECT_TRUE(stayer.Logged(fmt::format("[ranked] rank points +0, now {}", kNewPlayersPoints)))
      << RankedLines(stayer.log);
  EXPECT_EQ(Printed(stayer, "RankPoint ="), "(absent)") << "no answer, no points stored";
  EXPECT_TRUE(Shown(stayer, "0")) << stayer.output;
  EXPECT_FALSE(stayer.Logged("Emit Callback MATCH_RESULT")) << RankedLines(stayer.log);
  for (const auto& [name, ranked] : RankedRecords(session)) {
    EXPECT_FALSE(ranked["played"].IsInteger() && ranked["played"].AsInt() > 0) << name << " " << ranked.Dump();
  }
}

// Neither racer moves: the race's five minutes run out, both results say so, and nothing is reported or moved.
TEST(RankedRaceLong, ARaceThatNobodyFinishesInItsTimeCountsForNobody) {
  OnlineSession session({"--ranked-placement", "0"});
  for (const char* name : {"first", "second"}) {
    session.AddPlayer(name, "ranked_racer", {"--let", "drive=off", "--let", "end=[ranked] the race's time ran out"});
  }
  session.Finish();
  for (const char* name : {"first", "second"}) {
    const OnlineSession::Outcome& racer = session.Wait(name);
    ASSERT_EQ(racer.status, 0) << session.Describe() << RankedLines(racer.log);
    EXPECT_EQ(Printed(racer, "RankPoint ="), "(absent)") << name << ": no answer, no points stored";
    EXPECT_TRUE(racer.Logged(fmt::format("[ranked] rank points +0, now {}", kNewPlayersPoints)))
        << RankedLines(racer.log);
    EXPECT_TRUE(Shown(racer, "TIME IS UP: nobody reached the finish, no points change")) << racer.output;
    EXPECT_TRUE(Shown(racer, "0")) << racer.output;
    EXPECT_FALSE(racer.Logged("Emit Callback MATCH_RESULT")) << RankedLines(racer.log);
  }
  for (const auto& [name, ranked] : RankedRecords(session)) {
    EXPECT_FALSE(ranked["played"].IsInteger() && ranked["played"].AsInt() > 0) << name << " " << ranked.Dump();
  }
}

}  // namespace
}  // namespace zt
