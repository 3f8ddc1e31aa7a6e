// Queued players meet in the battle royale's arena and play it to its end in separate processes, which agree on the
// winner; only the winner is paid, as his screen shows it, and the backend holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/battle_royale_log.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"

namespace zt {
namespace {

/// The winning team that a player's game showed.
std::string WinningTeamOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex line(R"(\[OBR\] the winning team is (\d+))");
  return std::regex_search(outcome.log, match, line) ? match[1].str() : std::string();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// A win's reward on a fresh profile, as the backend holds it once the game uploaded its profile: 1,500 experience,
/// 10,000 cash on top of the 2,000 it starts with, and the win's gold on top of its 50.
StoredBalances Won(int gold) { return {kNewProfile.xp + 1500, kNewProfile.cash + 10'000, kNewProfile.gold + gold}; }

/// The player's result screen showed the reward of a win with `gold` (and nothing when `gold` is negative): what his
/// game paid and what the backend holds.
void ExpectPaid(const OnlineSession& session, const OnlineSession::Outcome& player, int gold) {
  const std::string me = player.Printed("me ");
  const std::vector<std::string> shown = DumpedTexts(player.output, "result screen");
  const bool showsCash = std::find(shown.begin(), shown.end(), "10,000") != shown.end();
  if (gold < 0) {
    EXPECT_FALSE(showsCash) << me << " was shown a reward";
    EXPECT_EQ(StoredBalancesOf(session, me), kNewProfile) << me;
    return;
  }
  EXPECT_TRUE(showsCash) << me << "\n" << player.output;
  for (const std::string& amount : {std::string("1,500"), std::to_string(gold)}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), amount), shown.end()) << me << " was not shown " << amount;
  }
  EXPECT_EQ(StoredBalancesOf(session, me), Won(gold)) << me;
}

struct Fate {
  const char* name;
  const char* start;
  const char* until;
  const char* then;
};

class BattleRoyaleOnEveryLink : public OnEveryLink {};

TEST_P(BattleRoyaleOnEveryLink, FourQueuedPlayersMeetAndTheLastInTheZoneWinsOnEveryClient) {
  // Staged in this order: a fall at the start, a car left outside the first zone, a fall in the second round.
  const Fate fates[] = {{"faller", "off", "the rounds run from", "stay"},
                        {"outsider", "out", "the rounds run from", "stay"},
                        {"late", "in", "round 2 of 5", "off"},
                        {"survivor", "in", "round 2 of 5", "in"}};
  OnlineSession& session = Session();
  for (const Fate& fate : fates) {
    session.AddPlayer(fate.name, "royale",
                      {"--let", "count=4", "--let", "group=solo", "--let", std::string("start=") + fate.start, "--let",
                       std::string("until=") + fate.until, "--let", std::string("then=") + fate.then, "--let",
                       "end=[OBR] the winner is"});
  }
  session.Finish();
  for (const Fate& fate : fates) {
    ASSERT_EQ(session.Wait(fate.name).status, 0) << fate.name << "\n" << session.Describe();
  }

  const OnlineSession::Outcome& survivor = session.Wait("survivor");
  const std::string winner = survivor.Printed("me ");
  for (const Fate& fate : fates) {
    const OnlineSession::Outcome& player = session.Wait(fate.name);
    EXPECT_EQ(WinnerOf(player), winner) << fate.name;
    // Paid once, and only the winner.
    EXPECT_EQ(Count(player.log, "Kazanılan Ödül"), fate.name == std::string("survivor") ? 1u : 0u) << fate.name;
    EXPECT_FALSE(player.Logged("dropped event")) << fate.name;
  }
  // A fresh profile's first win: 10,000 cash and the whole 50 gold on top of the 2,000 and 50 it starts with.
  EXPECT_TRUE(survivor.Logged("Kazanılan Ödül Cash-10000,Gold-50,Exp-1500")) << survivor.log;
  EXPECT_TRUE(survivor.Logged("balance 12000 cash, 100 gold")) << survivor.log;
  // The survivor's screen showed it and the backend holds it; the players who fell or went out were paid nothing.
  for (const Fate& fate : fates) {
    ExpectPaid(session, session.Wait(fate.name), fate.name == std::string("survivor") ? 50 : -1);
  }
  // The faller fell before his waiting window ended, and no client started the match twice.
  const std::string& fallerLog = session.Wait("faller").log;
  EXPECT_LT(fallerLog.find("oyun alanı dışında kaldım"), fallerLog.find("the waiting window has ended")) << fallerLog;
  for (const Fate& fate : fates) EXPECT_EQ(Count(session.Wait(fate.name).log, " oyun başladı. "), 1u) << fate.name;
  EXPECT_TRUE(session.Wait("outsider").Logged("Alanın dışında kaldım"));
  // The players who are out watch the others drive.
  EXPECT_TRUE(session.Wait("faller").Logged("[OBRResultManager] watching "));
}

INSTANTIATE_TEST_SUITE_P(Links, BattleRoyaleOnEveryLink, EveryLink(), LinkName);

// Both cars outside the first zone at its deadline: both are out, so nobody wins. Each game hears one report before
// the other, and the player who looked like the last one in play must not stay named the winner once his own report
// comes; nobody is paid.
TEST(BattleRoyale, TwoPlayersOutAtTheSameDeadlineLeaveTheMatchWithoutAWinnerOnBothClients) {
  OnlineSession session;
  for (const char* name : {"first", "second"}) {
    session.AddPlayer(name, "royale",
                      {"--let", "count=2", "--let", "group=both-out", "--let", "start=out", "--let",
                       "until=the rounds run from", "--let", "then=stay", "--let", "end=[OBR] nobody won"});
  }
  session.Finish();
  for (const char* name : {"first", "second"}) {
    const OnlineSession::Outcome& player = session.Wait(name);
    ASSERT_EQ(player.status, 0) << name << "\n" << session.Describe();
    EXPECT_TRUE(player.Logged("Alanın dışında kaldım")) << name;
    EXPECT_EQ(Count(player.log, "Kazanılan Ödül"), 0u) << name;
    ExpectPaid(session, player, -1);
    // A winner named while the other's report was on its way is taken back.
    const size_t named = player.log.rfind("[OBR] the winner is");
    if (named != std::string::npos) {
      EXPECT_NE(player.log.find("went out as well", named), std::string::npos) << name;
    }
  }
}

// The other player is killed while both are in the first zone: the one left in play wins and is paid, the leaver not.
TEST(BattleRoyale, APlayerWhoLeavesTheMatchLeavesTheWinToTheLastInPlay) {
  // The relay hears at once that the leaver is gone.
  OnlineSession session({"--peer-timeout", "2"});
  const std::vector<std::string> group = {"--let", "count=2", "--let", "group=leaver"};
  session.AddPlayer("stayer", "royale_stayer", group);
  session.AddPlayer("leaver", "royale_leaver", group);
  session.Finish();
  const OnlineSession::Outcome& stayer = session.Wait("stayer");
  const OnlineSession::Outcome& leaver = session.Wait("leaver");
  ASSERT_EQ(leaver.status, 0) << session.Describe();
  ASSERT_EQ(stayer.status, 0) << session.Describe();
  EXPECT_EQ(WinnerOf(stayer), stayer.Printed("me "));
  EXPECT_EQ(Count(stayer.log, "Kazanılan Ödül Cash-10000,Gold-50,Exp-1500"), 1u);
  ExpectPaid(session, stayer, 50);
  EXPECT_EQ(StoredBalancesOf(session, leaver.Printed("me ")), kNewProfile);
}

/// A member of a two-against-two party: his script's role, his party, and what his car does in the arena.
struct Member {
  const char* name;
  const char* role;
  const char* party;
  const char* start;
  const char* then = nullptr;  ///< What his car does once the game logs the match's `until`; the match's own without.
};

/// The role of a member who is killed in the match and never sees its end.
constexpr const char* kMateWhoLeaves = "royale_mate_leaver";

/// The two parties' members, lead1 and mate1 of party1, lead2 and mate2 of party2, their cars set down as `starts`
/// says in that order.
std::vector<Member> Parties(const std::array<const char*, 4>& starts) {
  return {{"lead1", "royale_leader", "party1", starts[0]},
          {"mate1", "royale_mate", "party1", starts[1]},
          {"lead2", "royale_leader", "party2", starts[2]},
          {"mate2", "royale_mate", "party2", starts[3]}};
}

/// Two invited parties play their match to its end; each member's car is set down as `start` says, then once the
/// game logs `until`, as `then` says.
void PlayTwoAgainstTwo(OnlineSession& session, const std::vector<Member>& members, const std::string& until,
                       const std::string& then) {
  const auto finishers = std::count_if(members.begin(), members.end(),
                                       [](const Member& m) { return m.role != std::string(kMateWhoLeaves); });
  for (const Member& m : members) {
    session.AddPlayer(
        m.name, m.role,
        {"--let", std::string("party=") + m.party, "--let", std::string("partner=") + m.party + "mate", "--let",
         std::string("start=") + m.start, "--let", "until=" + until, "--let",
         "then=" + (m.then ? std::string(m.then) : then), "--let", "finishers=" + std::to_string(finishers)});
  }
  session.Finish();
  for (const Member& m : members) ASSERT_EQ(session.Wait(m.name).status, 0) << m.name << "\n" << session.Describe();
}

/// Every member shows the same winning team, whose two members are each paid once and the others nothing; returns
/// the team.
std::string ExpectOneWinningTeamPaidOnce(OnlineSession& session, const std::vector<Member>& members) {
  std::string winningTeam;
  std::string winningParty;
  for (const Member& m : members) {
    if (Count(session.Wait(m.name).log, "Kazanılan Ödül") == 1) winningParty = m.party;
  }
  for (const Member& m : members) {
    const OnlineSession::Outcome& player = session.Wait(m.name);
    if (winningTeam.empty()) winningTeam = WinningTeamOf(player);
    EXPECT_EQ(WinningTeamOf(player), winningTeam) << m.name;
    const bool winner = m.party == winningParty;
    EXPECT_EQ(Count(player.log, "Kazanılan Ödül Cash-10000,Gold-35,Exp-1500"), winner ? 1u : 0u) << m.name;
    ExpectPaid(session, player, winner ? 35 : -1);
    EXPECT_FALSE(player.Logged("dropped event")) << m.name;
  }
  EXPECT_FALSE(winningTeam.empty());
  EXPECT_FALSE(winningParty.empty()) << "nobody was paid";
  return winningParty;
}

TEST(BattleRoyale, TwoInvitedPartiesPlayTwoAgainstTwoAndBothWinnersArePaid) {
  // Team 1 goes out, one fall at the start and one car outside the first zone; team 2 keeps inside.
  const std::vector<Member> members = Parties({"off", "out", "in", "in"});
  OnlineSession session;
  PlayTwoAgainstTwo(session, members, "the rounds run from", "stay");
  if (HasFatalFailure()) return;
  EXPECT_EQ(ExpectOneWinningTeamPaidOnce(session, members), "party2");
  // Out at the start, the first of team 1 watches a car still in play.
  EXPECT_TRUE(session.Wait("lead1").Logged("İzleniyor... "));
}

// A member of team 1 is killed a few seconds into the match while his leader, outside the zone, plays on to the first
// deadline: team 1 is out only then, and team 2 wins. Both its members are paid, team 1's nothing.
TEST(BattleRoyale, ATeamWhoseMemberLeftIsOutOnceHisMateIsOutToo) {
  std::vector<Member> members = Parties({"in", "in", "in", "in"});
  members[0].then = "out";
  members[1].role = kMateWhoLeaves;
  // The relay hears at once that the mate is gone.
  OnlineSession session({"--peer-timeout", "2"});
  PlayTwoAgainstTwo(session, members, "the rounds run from", "stay");
  if (HasFatalFailure()) return;
  const std::vector<Member> stayers = {members[0], members[2], members[3]};
  EXPECT_EQ(ExpectOneWinningTeamPaidOnce(session, stayers), "party2");
  EXPECT_TRUE(session.Wait("lead1").Logged("Alanın dışında kaldım")) << "the leader went out at the deadline";
  EXPECT_EQ(StoredBalancesOf(session, session.Wait("mate1").Printed("me ")), kNewProfile);
}

// Whole matches through all five zones, over three minutes of real time each. At the fifth deadline each player
// reports his own distance to the last centre, and every client names the nearest of the reports.
TEST(BattleRoyale, AFullMatchRunsThroughAllFiveZonesAndTheCarNearestTheLastCentreWins) {
  OnlineSession session;
  session.AddPlayer("near", "royale_full");
  session.AddPlayer("far", "royale_full");
  session.Finish();
  for (const char* player : {"near", "far"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
  }
  const std::string winner = WinnerOf(session.Wait("near"));
  EXPECT_FALSE(winner.empty());
  EXPECT_EQ(WinnerOf(session.Wait("far")), winner);
  size_t paid = 0;
  for (const char* player : {"near", "far"}) {
    const OnlineSession::Outcome& outcome = session.Wait(player);
    EXPECT_TRUE(outcome.Logged("Son tur olduğu için mesafe kontrolü")) << player;
    paid += Count(outcome.log, "Kazanılan Ödül");
    if (outcome.Printed("me ") == winner) {
      EXPECT_EQ(Count(outcome.log, "Kazanılan Ödül"), 1u) << player;
    }
    ExpectPaid(session, outcome, outcome.Printed("me ") == winner ? 50 : -1);
  }
  EXPECT_EQ(paid, 1u) << "one winner, paid once";
}

TEST(BattleRoyale, ATeamMatchThatReachesTheLastDeadlineGoesToTheTeamOfTheNearestOnEveryClient) {
  // All four keep inside every zone to the fifth deadline.
  const std::vector<Member> members = Parties({"keep", "keep", "keep", "keep"});
  OnlineSession session;
  PlayTwoAgainstTwo(session, members, "tur bitti", "stay");
  if (HasFatalFailure()) return;
  ExpectOneWinningTeamPaidOnce(session, members);
  const std::regex line(R"(the last zone's reports put (\S+) nearest)");
  std::string nearest;
  for (const Member& m : members) {
    std::smatch found;
    const OnlineSession::Outcome& player = session.Wait(m.name);
    ASSERT_TRUE(std::regex_search(player.log, found, line)) << m.name << "\n" << player.log;
    if (nearest.empty()) nearest = found[1].str();
    EXPECT_EQ(found[1].str(), nearest) << m.name;
  }
}

}  // namespace
}  // namespace zt
