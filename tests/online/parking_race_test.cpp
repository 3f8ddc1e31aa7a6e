// Two games queue for the parking race, each a process of its own: each parks its own car in the stops of its own
// course, both see the same winner, the rematch plays a second race in the same room, and both go back to the menu; a
// rival who leaves gives the other the win. Each result is paid as its screen shows it, and the backend holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"

namespace zt {
namespace {

/// A race's result as one player saw it: "win", "draw" or "lost", the two scores and the two fault counts, own first.
struct SeenResult {
  std::string result;
  int own = 0, other = 0, ownFaults = 0, otherFaults = 0;
};

std::vector<SeenResult> ResultsIn(const std::string& log) {
  std::vector<SeenResult> seen;
  const std::regex line("\\[parking\\] result: (\\w+) score (\\d+) to (\\d+) faults (\\d+) to (\\d+)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    seen.push_back({match[1].str(), std::stoi(match[2].str()), std::stoi(match[3].str()), std::stoi(match[4].str()),
                    std::stoi(match[5].str())});
  }
  return seen;
}

std::string ParkingLines(const std::string& log) {
  // A plain scan: a regular expression that starts with ".*" takes minutes over a race's log on a busy machine.
  static constexpr std::string_view kMarks[] = {"[parking]", "[parking driver]", "Queue room", "matched room",
                                                "LEVEL NO",  "StartPoint",       "Loading "};
  std::string lines = "--- parking lines:\n";
  for (size_t start = 0; start < log.size();) {
    const size_t end = std::min(log.find('\n', start), log.size());
    const std::string_view line(log.data() + start, end - start);
    for (const std::string_view mark : kMarks) {
      if (line.find(mark) == std::string_view::npos) continue;
      lines.append(line).append("\n");
      break;
    }
    start = end + 1;
  }
  return lines;
}

/// What a win pays by the winner's own faults, 0 to 2.
struct Reward {
  int gold, xp;
};
constexpr Reward kWin[] = {{10, 300}, {8, 200}, {5, 100}};
/// What a draw pays a player who parked a stop, by his own faults.
constexpr Reward kDraw[] = {{7, 150}, {5, 100}, {3, 80}};

/// The player's result screen, the texts dumped after `marker`, showed the reward's gold and experience, and the
/// backend holds them on top of a new profile's.
void ExpectShownAndHeld(const OnlineSession& session, const OnlineSession::Outcome& player, const std::string& marker,
                        const Reward& reward) {
  const std::vector<std::string> shown = DumpedTexts(player.output, marker);
  for (const int amount : {reward.gold, reward.xp}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(amount)), shown.end())
        << "not shown: " << amount << "\n"
        << player.output;
  }
  EXPECT_EQ(StoredBalancesOf(session, player.Printed("me ")),
            (StoredBalances{kNewProfile.xp + reward.xp, kNewProfile.cash, kNewProfile.gold + reward.gold}));
}

std::string Opposite(const std::string& result) {
  if (result == "win") return "lost";
  if (result == "lost") return "win";
  return result;
}

/// The race of a player whose rival left it or never came, once both scripts played through: the one who stayed saw
/// one result, a win paid by his own faults as his screen showed it and the backend holds it, and the rival is paid
/// nothing. Gives what the winner saw; none, and a failure, when a script failed or he saw no single result.
std::optional<SeenResult> ExpectAWinWithoutTheRival(OnlineSession& session, const std::string& winner,
                                                    const std::string& rival) {
  const std::optional<PlayedThrough> raced = BothPlayedThrough(session, winner, rival, ParkingLines);
  if (!raced) return std::nullopt;
  const std::vector<SeenResult> seen = ResultsIn(raced->first.log);
  if (seen.size() != 1 || seen[0].ownFaults >= 3) {
    ADD_FAILURE() << "not one result with fewer than 3 faults\n" << raced->lines;
    return std::nullopt;
  }
  EXPECT_EQ(seen[0].result, "win") << raced->lines;
  ExpectShownAndHeld(session, raced->first, "result screen", kWin[seen[0].ownFaults]);
  EXPECT_EQ(StoredBalancesOf(session, raced->second.Printed("me ")), kNewProfile);
  return seen[0];
}

class ParkingRaceOnEveryLink : public OnEveryLink {};

TEST_P(ParkingRaceOnEveryLink, TwoGamesPairParkTheirOwnBusesAgreeOnTheWinnerPlayARematchAndLeave) {
  OnlineSession& session = Session();
  const std::string pictures = "pictures=" + session.ServerFolder();
  // The first plays in English and asks for the rematch; the second plays in German and accepts.
  session.AddPlayer(
      "first", "parking_racer",
      {"--let", "role=first", "--let", "stops=2", "--let", "lang=0", "--let", "guest=PLAY AS GUEST", "--let",
       "parking=PARKING RACE", "--let", "answer=REMATCH", "--let", "menu=MAIN MENU", "--let", pictures});
  session.AddPlayer(
      "second", "parking_racer",
      {"--let", "role=second", "--let", "stops=1", "--let", "lang=3", "--let", "guest=ALS GAST SPIELEN", "--let",
       "parking=PARKRENNEN", "--let", "answer=ANNEHMEN", "--let", "menu=HAUPTMENÜ", "--let", pictures});
  const std::optional<PlayedThrough> raced = BothPlayedThrough(session, "first", "second", ParkingLines);
  ASSERT_TRUE(raced);
  const auto& [first, second, lines] = *raced;

  // Two races on each side: the one driven and the rematch.
  const std::vector<SeenResult> byFirst = ResultsIn(first.log), bySecond = ResultsIn(second.log);
  ASSERT_EQ(byFirst.size(), 2u) << lines;
  ASSERT_EQ(bySecond.size(), 2u) << lines;

  // The first race: each stood in its own stops, and each saw the other's score and faults as the other counted them.
  EXPECT_EQ(byFirst[0].own, 2) << lines;
  EXPECT_EQ(bySecond[0].own, 1) << lines;
  for (size_t race = 0; race < 2; ++race) {
    const SeenResult &a = byFirst[race], &b = bySecond[race];
    EXPECT_EQ(a.own, b.other) << "race " << race << lines;
    EXPECT_EQ(a.other, b.own) << "race " << race << lines;
    EXPECT_EQ(a.ownFaults, b.otherFaults) << "race " << race << lines;
    EXPECT_EQ(a.otherFaults, b.ownFaults) << "race " << race << lines;
    // One winner, the same for both, or a draw for both.
    EXPECT_EQ(a.result, Opposite(b.result)) << "race " << race << lines;
  }
  EXPECT_EQ(byFirst[0].result, "win") << lines;
  // Nobody drove the rematch: a 0:0 draw, which pays neither player.
  EXPECT_EQ(byFirst[1].own + byFirst[1].other, 0) << lines;
  EXPECT_EQ(byFirst[1].result, "draw") << lines;
  const std::regex paid("\\[parking\\] paid (\\d+) gold[^\\n]* and (\\d+) experience");
  for (const OnlineSession::Outcome* player : {&first, &second}) {
    std::vector<std::string> payments;
    for (auto it = std::sregex_iterator(player->log.begin(), player->log.end(), paid); it != std::sregex_iterator();
         ++it) {
      payments.push_back((*it)[1].str() + "/" + (*it)[2].str());
    }
    ASSERT_EQ(payments.size(), 2u) << lines;
    EXPECT_EQ(payments[1], "0/0") << lines;
  }
  // The winner of the first race is paid by his faults, the loser nothing; each screen showed what its game paid, and
  // the backend holds it.
  const int faults = byFirst[0].ownFaults;
  ASSERT_LT(faults, 3) << lines;
  const Reward won = kWin[faults];
  std::smatch firstPaid;
  ASSERT_TRUE(std::regex_search(first.log, firstPaid, paid)) << lines;
  EXPECT_EQ(firstPaid[1].str() + "/" + firstPaid[2].str(), std::to_string(won.gold) + "/" + std::to_string(won.xp))
      << lines;
  ExpectShownAndHeld(session, first, "first result", won);
  EXPECT_EQ(StoredBalancesOf(session, second.Printed("me ")), kNewProfile);

  // Both drove the master's stop order, on courses of their own.
  const std::regex order("\\[parking\\] stop order ([0-9,]+)");
  std::smatch firstOrder, secondOrder;
  ASSERT_TRUE(std::regex_search(first.log, firstOrder, order)) << lines;
  ASSERT_TRUE(std::regex_search(second.log, secondOrder, order)) << lines;
  EXPECT_EQ(firstOrder[1].str(), secondOrder[1].str()) << lines;
  const std::regex level("LEVEL NO --> ");
  EXPECT_NE(std::regex_search(first.log, level), std::regex_search(second.log, level)) << "one master" << lines;

  for (const OnlineSession::Outcome* player : {&first, &second}) {
    EXPECT_NE(player->output.find("back in the menu"), std::string::npos) << player->output;
  }
}

INSTANTIATE_TEST_SUITE_P(Links, ParkingRaceOnEveryLink, EveryLink(), LinkName);

// The rival is killed once the other has parked a stop: the one who stays wins, and is paid by his own faults; the
// leaver is paid nothing.
TEST(ParkingRace, ARivalWhoLeavesGivesTheOtherAWinPaidByHisFaults) {
  // The relay hears at once that the leaver is gone.
  OnlineSession session({"--peer-timeout", "2"});
  session.AddPlayer("stayer", "parking_stayer", {"--let", "together=1"});
  session.AddPlayer("leaver", "parking_leaver");
  const std::optional<SeenResult> seen = ExpectAWinWithoutTheRival(session, "stayer", "leaver");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->own, 1);
}

// The rival is killed in the meeting, before his race is loaded, and the relay is slow to count him gone: he never
// arrives in the race, which the one who waits for him wins after 20 s, paid by his own faults, none.
TEST(ParkingRace, ARivalWhoNeverArrivesInTheRaceGivesTheOtherAWinPaidByHisFaults) {
  OnlineSession session({"--peer-timeout", "60"});
  session.AddPlayer("waiter", "parking_waiter");
  session.AddPlayer("absent", "parking_no_show");
  const std::optional<SeenResult> seen = ExpectAWinWithoutTheRival(session, "waiter", "absent");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->ownFaults, 0);
}

// The master's game parks a stop, so that by what it knows it leads, and then sleeps through the race's end, for longer
// than the relay waits for a silent player. The relay drops him, and the rival who stayed wins, paid by his faults.
// The sleeper's game, woken past its clock's end, does not end the race on what it heard before it slept: the relay
// answers it no more, its connection is lost, and it goes back to the menu paid nothing, nor does the backend pay him.
TEST(ParkingRace, AMasterWhoseGameSleepsThroughTheEndIsDroppedAndOnlyTheRivalWhoStayedIsPaidAWin) {
  OnlineSession session({"--peer-timeout", "5"});
  session.AddPlayer("sleeper", "parking_sleeper");
  session.AddPlayer("rival", "parking_sleepers_rival");
  ASSERT_TRUE(session.UntilLogged("sleeper", "[parking] the race is on", 600)) << session.Describe();
  const auto raceOn = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.UntilLogged("sleeper", "[parking] stop scored", 150)) << session.Describe();
  // Asleep from well before the race's end, so that the relay drops him within it, to well after it.
  std::this_thread::sleep_until(std::max(std::chrono::steady_clock::now(), raceOn + std::chrono::seconds(70)));
  ASSERT_LT(std::chrono::steady_clock::now() - raceOn, std::chrono::seconds(80)) << "parked too late to sleep";
  session.Freeze("sleeper", true);
  std::this_thread::sleep_until(raceOn + std::chrono::seconds(97));
  session.Freeze("sleeper", false);

  const std::optional<SeenResult> won = ExpectAWinWithoutTheRival(session, "rival", "sleeper");
  ASSERT_TRUE(won);
  EXPECT_EQ(won->own, 0);
  const OnlineSession::Outcome& sleeper = session.Wait("sleeper");
  // Whether the woken game first finds its clock run out or its connection lost is its first frame's to say; either
  // way it ends on no result.
  EXPECT_TRUE(ResultsIn(sleeper.log).empty()) << ParkingLines(sleeper.log);
  EXPECT_NE(sleeper.output.find("back in the menu"), std::string::npos) << sleeper.output;
}

// One player drives into a wall until every fault is used up: he loses and is paid nothing; the other, who stood at
// his start, wins, paid by his own faults, none.
TEST(ParkingRace, APlayerWhoUsesUpHisFaultsLosesAndTheOtherWinsPaidByHisFaults) {
  OnlineSession session;
  session.AddPlayer("crasher", "parking_crasher");
  session.AddPlayer("bystander", "parking_bystander");
  const std::optional<SeenResult> won = ExpectAWinWithoutTheRival(session, "bystander", "crasher");
  ASSERT_TRUE(won);
  EXPECT_EQ(won->ownFaults, 0);
  EXPECT_EQ(won->otherFaults, 3);
  const OnlineSession::Outcome& crasher = session.Wait("crasher");
  const std::vector<SeenResult> lost = ResultsIn(crasher.log);
  ASSERT_EQ(lost.size(), 1u) << ParkingLines(crasher.log);
  EXPECT_EQ(lost[0].result, "lost") << ParkingLines(crasher.log);
  EXPECT_EQ(lost[0].ownFaults, 3) << ParkingLines(crasher.log);
  const std::vector<std::string> shown = DumpedTexts(crasher.output, "result screen");
  for (const int amount : {kWin[0].xp, kDraw[0].xp}) {
    EXPECT_EQ(std::find(shown.begin(), shown.end(), std::to_string(amount)), shown.end())
        << "the loser was shown " << amount << "\n"
        << crasher.output;
  }
}

// Each parks one stop and stands until the clock runs out: as many stops with as many faults is a draw, which pays
// each by his own faults.
TEST(ParkingRace, TwoWhoParkAsManyStopsWithAsManyFaultsDrawAndArePaidTheDraw) {
  OnlineSession session;
  session.AddPlayer("first", "parking_stayer", {"--let", "together=2"});
  session.AddPlayer("second", "parking_stayer", {"--let", "together=2"});
  const std::optional<PlayedThrough> raced = BothPlayedThrough(session, "first", "second", ParkingLines);
  ASSERT_TRUE(raced);
  const auto& [first, second, lines] = *raced;
  for (const OnlineSession::Outcome* player : {&first, &second}) {
    const std::vector<SeenResult> seen = ResultsIn(player->log);
    ASSERT_EQ(seen.size(), 1u) << lines;
    EXPECT_EQ(seen[0].result, "draw") << lines;
    EXPECT_EQ(seen[0].own, 1) << lines;
    ASSERT_LT(seen[0].ownFaults, 3) << lines;
    ExpectShownAndHeld(session, *player, "result screen", kDraw[seen[0].ownFaults]);
  }
}

}  // namespace
}  // namespace zt
