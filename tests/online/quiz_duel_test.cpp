// Quiz duels between games, each a process of its own: two searching players are paired by the backend's queue,
// play every round and see one result, and the winner is paid once by the backend, which keeps the totals that the
// device shows; a draw pays both, a question left to its clock counts as wrong, and a rival who leaves gives the other
// the win; the rematch in the same room works; a lone player plays the bot to the end, and so does one whose matched
// opponent took the bot just as the queue matched them; a friend's invitation starts a duel for both, and a declined one
// tells its sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"
#include "tests/support/test_network.h"

namespace zt {
namespace {

int Count(const std::string& log, const std::string& text) {
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

/// The results the game logged, in order: "5 right against 0, won".
std::vector<std::string> Results(const std::string& log) {
  std::vector<std::string> results;
  const std::regex line("Quiz match over: ([^\\n]*)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    results.push_back((*it)[1].str());
  }
  return results;
}

/// What a match with `right` right answers pays a fresh profile, as the backend holds it: 50 experience and 1 gold for
/// each.
StoredBalances PaidFor(int right) { return {kNewProfile.xp + 50 * right, kNewProfile.cash, kNewProfile.gold + right}; }

/// The player's result screen showed the prize of `right` right answers.
void ExpectShownPrize(const OnlineSession::Outcome& player, int right) {
  const std::vector<std::string> shown = DumpedTexts(player.output, "result screen");
  for (const int amount : {50 * right, right}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(amount)), shown.end())
        << player.Printed("me ") << " was not shown " << amount << "\n"
        << player.output;
  }
}

class QuizDuelOnEveryLink : public OnEveryLink {};

TEST_P(QuizDuelOnEveryLink,
       TwoSearchingPlayersAreMatchedPlayEveryRoundAgreeAndTheWinnerIsPaidOnceThenARematchIsPlayed) {
  OnlineSession& session = Session();
  session.AddPlayer("asker", "quiz_asker");
  session.AddPlayer("accepter", "quiz_accepter");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& asker = session.Wait("asker");
  const OnlineSession::Outcome& accepter = session.Wait("accepter");

  // Five rounds each time, one score seen from both sides; the rematch turned it round.
  EXPECT_EQ(Results(asker.log), (std::vector<std::string>{"5 right against 0, won", "0 right against 5, lost"}));
  EXPECT_EQ(Results(accepter.log), (std::vector<std::string>{"0 right against 5, lost", "5 right against 0, won"}));

  // A new profile holds 50 gold; each won match paid 5 gold and 250 experience, once, and only to its winner.
  EXPECT_EQ(asker.Printed("first gold "), "55 xp 250");
  EXPECT_EQ(asker.Printed("second gold "), "55 xp 250");
  EXPECT_EQ(accepter.Printed("second gold "), "55 xp 250");
  EXPECT_EQ(Count(asker.log, "Sending the quiz prize"), 1);
  EXPECT_EQ(Count(accepter.log, "Sending the quiz prize"), 1);
  for (const OnlineSession::Outcome* player : {&asker, &accepter}) {
    EXPECT_EQ(StoredBalancesOf(session, player->Printed("me ")), PaidFor(5));
  }
}

INSTANTIATE_TEST_SUITE_P(Links, QuizDuelOnEveryLink, EveryLink(), LinkName);

// Both answer every question right: a draw, which pays each of them as a win.
TEST(QuizDuel, ADrawPaysBothPlayersAsAWin) {
  OnlineSession session;
  session.AddPlayer("first", "quiz_right_first");
  session.AddPlayer("second", "quiz_right_second");
  ASSERT_TRUE(session.AllPlayedThrough());
  for (const char* name : {"first", "second"}) {
    const OnlineSession::Outcome& player = session.Wait(name);
    EXPECT_EQ(Results(player.log), std::vector<std::string>{"5 right against 5, draw"}) << name;
    ExpectShownPrize(player, 5);
    EXPECT_EQ(StoredBalancesOf(session, player.Printed("me ")), PaidFor(5)) << name;
  }
}

// One answers every question right, the other none before its clock runs out: the questions left to the clock count
// as wrong, and only the first is paid.
TEST(QuizDuel, AQuestionLeftToItsClockCountsAsWrong) {
  OnlineSession session;
  session.AddPlayer("answerer", "quiz_right_first");
  session.AddPlayer("idler", "quiz_idler");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& answerer = session.Wait("answerer");
  const OnlineSession::Outcome& idler = session.Wait("idler");
  EXPECT_EQ(Results(answerer.log), std::vector<std::string>{"5 right against 0, won"});
  EXPECT_EQ(Results(idler.log), std::vector<std::string>{"0 right against 5, lost"});
  ExpectShownPrize(answerer, 5);
  EXPECT_EQ(StoredBalancesOf(session, answerer.Printed("me ")), PaidFor(5));
  EXPECT_EQ(StoredBalancesOf(session, idler.Printed("me ")), kNewProfile);
}

// The rival is killed after the second question: the one who stays wins with his two right answers and is paid for
// them; the leaver nothing.
TEST(QuizDuel, ARivalWhoLeavesMidMatchGivesTheOtherTheWinForHisRightAnswers) {
  // The relay hears at once that the leaver is gone.
  OnlineSession session({"--peer-timeout", "2"});
  session.AddPlayer("stayer", "quiz_stayer");
  session.AddPlayer("leaver", "quiz_leaver");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& stayer = session.Wait("stayer");
  const OnlineSession::Outcome& leaver = session.Wait("leaver");
  const std::vector<std::string> results = Results(stayer.log);
  ASSERT_EQ(results.size(), 1u) << stayer.log;
  EXPECT_NE(results[0].find("2 right against "), std::string::npos) << results[0];
  EXPECT_NE(results[0].find(", won"), std::string::npos) << results[0];
  ExpectShownPrize(stayer, 2);
  EXPECT_EQ(StoredBalancesOf(session, stayer.Printed("me ")), PaidFor(2));
  EXPECT_EQ(StoredBalancesOf(session, leaver.Printed("me ")), kNewProfile);
}

TEST(QuizDuel, ALonePlayerIsMatchedWithTheBotAfterTheWaitAndPlaysToTheEnd) {
  OnlineSession session;
  session.AddPlayer("alone", "quiz_alone");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& alone = session.Wait("alone");
  const std::vector<std::string> results = Results(alone.log);
  ASSERT_EQ(results.size(), 1u) << alone.log;
  EXPECT_EQ(results[0].substr(0, 16), "5 right against ");
  EXPECT_EQ(alone.Printed("gold "), "55 xp 250");
}

// The queue matches the two just as the first one's wait for an opponent runs out: his link is cut from the moment he
// holds his place, so that the bot takes his seat before he hears of the match, while the other player is matched
// with him and shown his name. The room is never made, and the other player gets the bot too instead of waiting on the
// search screen for good.
TEST(NetworkQuizDuel, AnOpponentWhoTookTheBotAsTheQueueMatchedThemLeavesTheOtherTheBot) {
  if (const std::string missing = TestNetwork::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
  TestNetwork network;
  OnlineSession session({}, network, kGoodLink);
  session.AddPlayer("taker", "quiz_bot_taker");
  session.AddPlayer("matched", "quiz_bot_instead");
  ASSERT_TRUE(session.UntilLogged("taker", "Queue room ", 300)) << session.Describe();
  network.Cut("taker");
  session.Share("queued", "1");
  const bool raced = session.UntilLogged("taker", "STARTING WITH BOT", 60) &&
                     session.UntilLogged("matched", "Quiz opponent found:", 60);
  network.Restore("taker");
  ASSERT_TRUE(raced) << session.Describe();
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& taker = session.Wait("taker");
  const OnlineSession::Outcome& matched = session.Wait("matched");
  EXPECT_EQ(matched.Printed("matched with "), taker.Printed("me "));
  for (const OnlineSession::Outcome* player : {&taker, &matched}) {
    EXPECT_TRUE(player->Logged("(bot)")) << player->log;
    const std::vector<std::string> results = Results(player->log);
    ASSERT_EQ(results.size(), 1u) << player->log;
    EXPECT_EQ(results[0].substr(0, 16), "5 right against ");
  }
  EXPECT_EQ(matched.Printed("gold "), "55 xp 250");
}

TEST(QuizDuel, AFriendsDeclinedInvitationTellsTheSenderAndAnAcceptedOneStartsTheDuelForBoth) {
  OnlineSession session;
  session.AddPlayer("inviter", "quiz_inviter");
  session.AddPlayer("invitee", "quiz_invitee");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& inviter = session.Wait("inviter");
  const OnlineSession::Outcome& invitee = session.Wait("invitee");
  EXPECT_EQ(inviter.Printed("declined by "), invitee.Printed("me "));
  EXPECT_EQ(Results(inviter.log), std::vector<std::string>{"5 right against 0, won"});
  EXPECT_EQ(Results(invitee.log), std::vector<std::string>{"0 right against 5, lost"});
  EXPECT_TRUE(inviter.Logged("The quiz starts against " + invitee.Printed("me ")));
  EXPECT_TRUE(invitee.Logged("The quiz starts against " + inviter.Printed("me ")));
}

}  // namespace
}  // namespace zt
