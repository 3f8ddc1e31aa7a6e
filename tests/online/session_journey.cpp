#include "tests/online/session_journey.h"

#include <gtest/gtest.h>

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

/// The change of a balance over a mode, from the tally of the mode before.
int64_t Paid(const std::map<std::string, ModeTally>& tallies, const std::string& before, const std::string& mode,
             int64_t ModeTally::*balance) {
  if (!tallies.contains(before) || !tallies.contains(mode)) return INT64_MIN;
  return tallies.at(mode).*balance - tallies.at(before).*balance;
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
  ExpectTalliesAgree("the lone player", tallies, kEveningAlone);
  if (::testing::Test::HasFailure()) return;

  // The city pays nothing by itself; a new profile holds 50 gold and 2,000 cash.
  EXPECT_EQ(tallies.at("city").gold, 50);
  EXPECT_EQ(tallies.at("city").cash, 2000);
  // The quiz won against the bot pays 5 gold and 250 experience, once.
  EXPECT_EQ(AllOf(alone.log, "Quiz match over: (\\d+) right against").size(), 1u);
  EXPECT_EQ(Paid(tallies, "city", "quiz", &ModeTally::gold), 5);
  EXPECT_EQ(Paid(tallies, "city", "quiz", &ModeTally::xp), 250);
  // The bot race is one ranked match on the backend's books.
  const Json& ranked = tallies.at("ranked").stored;
  EXPECT_EQ(ranked["win_count"].AsInt() + ranked["lose_count"].AsInt(), 1) << ranked.Dump();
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

  // The quiz paid its winner 5 gold and 250 experience and its loser nothing.
  EXPECT_EQ(Paid(firstTallies, "city", "quiz", &ModeTally::gold), 5);
  EXPECT_EQ(Paid(firstTallies, "city", "quiz", &ModeTally::xp), 250);
  EXPECT_EQ(Paid(secondTallies, "city", "quiz", &ModeTally::gold), 0);
  // One ranked match on each player's books.
  for (const auto* tallies : {&firstTallies, &secondTallies}) {
    const Json& ranked = tallies->at("ranked").stored;
    EXPECT_EQ(ranked["win_count"].AsInt() + ranked["lose_count"].AsInt(), 1) << ranked.Dump();
  }
  // The two are friends and in one clan at the end.
  const Json& firstClan = firstTallies.at("clan").stored["clan_id"];
  EXPECT_TRUE(firstClan.IsString() && !firstClan.AsString().empty()) << firstClan.Dump();
  EXPECT_EQ(firstClan.Dump(), secondTallies.at("clan").stored["clan_id"].Dump());
}

}  // namespace zt
