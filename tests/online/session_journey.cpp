#include "tests/online/session_journey.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <optional>
#include <regex>

namespace zt {

namespace {

/// Every capture of the first group of `pattern` in the text, in order.
std::vector<std::string> AllOf(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex line(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

/// Each mode's tally is there, and the game holds what the backend holds.
void ExpectTalliesAgree(const std::string& who, const std::map<std::string, ModeTally>& tallies,
                        const std::vector<std::string>& modes) {
  for (const std::string& mode : modes) {
    const auto found = tallies.find(mode);
    if (found == tallies.end()) {
      ADD_FAILURE() << who << " told nothing after " << mode;
      continue;
    }
    const ModeTally& tally = found->second;
    EXPECT_EQ(tally.Stored("Gold"), tally.gold) << who << "'s gold after " << mode;
    EXPECT_EQ(tally.Stored("Cash"), tally.cash) << who << "'s cash after " << mode;
    EXPECT_EQ(tally.Stored("Xp"), tally.xp) << who << "'s experience after " << mode;
  }
}

/// A new profile's balances.
const ModeTally kNewProfile{.gold = 50, .cash = 2000, .xp = 0, .stored = {}};

/// What a mode paid.
struct Payment {
  int64_t gold = 0, cash = 0, xp = 0;
  bool operator==(const Payment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Payment& payment) {
  return out << payment.gold << " gold, " << payment.cash << " cash, " << payment.xp << " experience";
}

Payment PaidBetween(const ModeTally& before, const ModeTally& after) {
  return {after.gold - before.gold, after.cash - before.cash, after.xp - before.xp};
}

/// Each mode paid what `paid` says, and a mode that it leaves out paid nothing: the change of the game's balances
/// from the mode before, from a new profile's for the first.
void ExpectPaid(const std::string& who, const std::map<std::string, ModeTally>& tallies,
                const std::vector<std::string>& modes, const std::map<std::string, Payment>& paid) {
  const ModeTally* before = &kNewProfile;
  for (const std::string& mode : modes) {
    const ModeTally& after = tallies.at(mode);
    const Payment expected = paid.contains(mode) ? paid.at(mode) : Payment{};
    EXPECT_EQ(PaidBetween(*before, after), expected) << "what " << mode << " paid " << who;
    before = &after;
  }
}

/// What each mode paid the player, by the game's balances, and the rank points that the backend holds after it: a
/// line per mode, for the run's output.
void PrintLedger(const std::string& who, const std::map<std::string, ModeTally>& tallies,
                 const std::vector<std::string>& modes) {
  std::cout << who << "'s evening:\n";
  const ModeTally* before = &kNewProfile;
  for (const std::string& mode : modes) {
    if (!tallies.contains(mode)) break;
    const ModeTally& after = tallies.at(mode);
    std::cout << "  " << mode << ": " << PaidBetween(*before, after) << ", rank points "
              << after.stored["ranked_points"].Dump() << "\n";
    before = &after;
  }
}

}  // namespace

JourneyPlayers PlayersOf(OnlineSession& session) {
  return {[&session](const std::string& name, const std::string& role, std::vector<std::string> arguments) {
            session.AddPlayer(name, role, std::move(arguments));
          },
          [&session](const std::string& name) -> const OnlineSession::Outcome& { return session.Wait(name); },
          [&session] { return session.Describe(); }};
}

int64_t ModeTally::Stored(const char* key) const {
  if (!stored["game_data"].IsString()) return -1;
  const std::optional<Json> profile = Json::TryParse(stored["game_data"].AsString());
  if (!profile || !(*profile)[key].IsInteger()) return -1;
  return (*profile)[key].AsInt64();
}

std::map<std::string, ModeTally> TalliesOf(const OnlineSession::Outcome& outcome) {
  std::map<std::string, ModeTally> tallies;
  const std::regex game(R"(game after (\S+): gold (-?\d+) cash (-?\d+) xp (-?\d+))");
  for (auto it = std::sregex_iterator(outcome.output.begin(), outcome.output.end(), game);
       it != std::sregex_iterator(); ++it) {
    ModeTally& tally = tallies[(*it)[1].str()];
    tally.gold = std::stoll((*it)[2].str());
    tally.cash = std::stoll((*it)[3].str());
    tally.xp = std::stoll((*it)[4].str());
  }
  for (auto& [mode, tally] : tallies) {
    if (std::optional<Json> stored = Json::TryParse(outcome.Printed("backend after " + mode + ": "))) {
      tally.stored = std::move(*stored);
    }
  }
  return tallies;
}

void PlayEveningAlone(const JourneyPlayers& players) {
  players.start("alone", "journey_alone", {});
  const OnlineSession::Outcome& alone = players.wait("alone");
  ASSERT_EQ(alone.status, 0) << players.describe();
  EXPECT_NE(alone.output.find("evening over"), std::string::npos) << alone.output;
  const std::map<std::string, ModeTally> tallies = TalliesOf(alone);
  PrintLedger("the lone player", tallies, kEveningAlone);
  ExpectTalliesAgree("the lone player", tallies, kEveningAlone);
  if (::testing::Test::HasFailure()) return;

  // The city pays nothing; the quiz against the bot, all five answered right, pays 5 gold and 250 experience, once,
  // whatever the bot answered; the bot race pays rank points alone; the rest pays nothing.
  EXPECT_EQ(AllOf(alone.log, "Quiz match over: (\\d+) right").size(), 1u);
  EXPECT_TRUE(alone.Logged("Quiz match over: 5 right")) << alone.log;
  ExpectPaid("the lone player", tallies, kEveningAlone, {{"quiz", {.gold = 5, .xp = 250}}});
  // The bot race is one ranked match on the backend's books.
  const Json& ranked = tallies.at("ranked").stored;
  EXPECT_EQ(ranked["win_count"].AsInt() + ranked["lose_count"].AsInt(), 1) << ranked.Dump();
  // A battle royale with nobody to play against has no winner and pays nothing.
  EXPECT_FALSE(alone.Logged("[OBR] the winner is")) << LinesOf("the battle royale", alone.log, "OBR");
}

void PlayEveningOfTwo(const JourneyPlayers& players) {
  players.start("first", "journey_first", {});
  players.start("second", "journey_second", {});
  const OnlineSession::Outcome& first = players.wait("first");
  const OnlineSession::Outcome& second = players.wait("second");
  ASSERT_EQ(first.status, 0) << players.describe();
  ASSERT_EQ(second.status, 0) << players.describe();
  const std::string firstName = first.Printed("me ");
  const std::string secondName = second.Printed("me ");
  const std::map<std::string, ModeTally> firstTallies = TalliesOf(first);
  const std::map<std::string, ModeTally> secondTallies = TalliesOf(second);
  PrintLedger(firstName, firstTallies, kEveningOfTwo);
  PrintLedger(secondName, secondTallies, kEveningOfTwo);
  ExpectTalliesAgree(firstName, firstTallies, kEveningOfTwo);
  ExpectTalliesAgree(secondName, secondTallies, kEveningOfTwo);

  // Each mode's result as both games saw it.
  const auto same = [&](const char* what, const std::string& pattern) {
    const std::vector<std::string> seen = AllOf(first.log, pattern);
    EXPECT_EQ(seen.size(), 1u) << what << " seen by " << firstName;
    EXPECT_EQ(seen, AllOf(second.log, pattern)) << what;
    return seen.empty() ? std::string() : seen.front();
  };
  same("the drag race's winner", R"(Drag race result: (\S+) won)");
  EXPECT_EQ(AllOf(first.log, "Quiz match over: ([^\\n]*)"), std::vector<std::string>{"5 right against 0, won"});
  EXPECT_EQ(AllOf(second.log, "Quiz match over: ([^\\n]*)"), std::vector<std::string>{"0 right against 5, lost"});
  same("the ranked order", R"(\[ranked\] result: (1 \S+ 2 \S+))");
  EXPECT_EQ(same("the battle royale's winner", R"(\[OBR\] the winner is ([^\n]+))"), firstName);
  same("the traffic race's standings", R"(The race's result shows \d+ players, paid: ([^\n]*))");
  const std::vector<std::string> parked = AllOf(first.log, R"(\[parking\] result: (\w+))");
  const std::vector<std::string> parkedOther = AllOf(second.log, R"(\[parking\] result: (\w+))");
  EXPECT_EQ(parked, std::vector<std::string>{"win"});
  EXPECT_EQ(parkedOther, std::vector<std::string>{"lost"});
  if (::testing::Test::HasFailure()) return;

  // What each mode paid, as docs/payouts.md gives it for these results.
  std::map<std::string, std::map<std::string, Payment>> paid = {{firstName, {}}, {secondName, {}}};
  const std::string rankedWinner = AllOf(first.log, R"(\[ranked\] result: 1 (\S+))").at(0);
  // The quiz: 1 gold and 50 experience for each right answer.
  paid[firstName]["quiz"] = {.gold = 5, .xp = 250};
  // The battle royale's winner: 10,000 cash, 50 gold and 1,500 experience; the one out, nothing.
  paid[firstName]["royale"] = {.gold = 50, .cash = 10000, .xp = 1500};
  // The traffic race by rank: 30 gold and 3,000 cash for the first, 20 and 2,000 for the second, and the experience
  // that the result promised.
  const std::vector<std::string> standings =
      AllOf(first.log, R"(The race's result shows \d+ players, paid: ([^\n]*))");
  for (const auto* player : {&first, &second}) {
    const std::string name = player->Printed("me ");
    const bool winner = standings.at(0).starts_with(name + ",");
    const std::vector<std::string> promised = AllOf(player->log, R"(The race's result promises (\d+) experience)");
    ASSERT_EQ(promised.size(), 1u) << name;
    paid[name]["traffic"] = {.gold = winner ? 30 : 20, .cash = winner ? 3000 : 2000, .xp = std::stoll(promised[0])};
  }
  // The parking race's winner by his own faults, 0, 1 or 2: 10, 8 or 5 gold and 300, 200 or 100 experience.
  const int faults = std::stoi(AllOf(first.log, R"(\[parking\] result: win score \d+ to \d+ faults (\d+))").at(0));
  ASSERT_LT(faults, 3);
  paid[firstName]["parking"] = {.gold = std::array{10, 8, 5}[faults], .xp = std::array{300, 200, 100}[faults]};
  // The clan cost its founder 3,500 of the gold that his step handed him.
  paid[firstName]["clan"] = {.gold = 20000 - 3500 - firstTallies.at("friends").gold};
  ExpectPaid(firstName, firstTallies, kEveningOfTwo, paid[firstName]);
  ExpectPaid(secondName, secondTallies, kEveningOfTwo, paid[secondName]);

  // The ranked race moved the rank points by the stake of an even match, from the 1,650 that places a player
  // with no placement match; one match stands on each player's books.
  for (const auto* tallies : {&firstTallies, &secondTallies}) {
    const Json& ranked = tallies->at("ranked").stored;
    EXPECT_EQ(ranked["win_count"].AsInt() + ranked["lose_count"].AsInt(), 1) << ranked.Dump();
  }
  const bool firstWonRanked = rankedWinner == firstName;
  EXPECT_EQ(firstTallies.at("ranked").stored["ranked_points"].AsInt(), firstWonRanked ? 1700 : 1600);
  EXPECT_EQ(secondTallies.at("ranked").stored["ranked_points"].AsInt(), firstWonRanked ? 1600 : 1700);
  // The two are friends and in one clan at the end.
  const Json& firstClan = firstTallies.at("clan").stored["clan_id"];
  EXPECT_TRUE(firstClan.IsString() && !firstClan.AsString().empty()) << firstClan.Dump();
  EXPECT_EQ(firstClan.Dump(), secondTallies.at("clan").stored["clan_id"].Dump());
}

}  // namespace zt
