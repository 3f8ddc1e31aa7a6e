// Quiz duels between games, each a process of its own: two searching players are paired by the backend's queue,
// play every round and see one result, and the winner is paid once by the backend, which keeps the totals that the
// device shows; the rematch in the same room works; a lone player plays the bot to the end; a friend's invitation
// starts a duel for both, and a declined one tells its sender.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "server/backend/player_store.h"
#include "tests/online/online_session.h"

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

/// The profile's gold and experience as the backend keeps them.
std::pair<int64_t, int64_t> StoredTotals(const OnlineSession& session, const std::string& username) {
  server::PlayerStore store(session.ServerFolder() + "/server.sqlite");
  for (const std::string& id : store.OrvaneIds()) {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (!player || player->username != username) continue;
    const std::optional<Json> profile = Json::TryParse(player->gameData);
    if (!profile) break;
    return {(*profile)["Gold"].AsInt64(), (*profile)["Xp"].AsInt64()};
  }
  return {-1, -1};
}

TEST(QuizDuel, TwoSearchingPlayersAreMatchedPlayEveryRoundAgreeAndTheWinnerIsPaidOnceThenARematchIsPlayed) {
  OnlineSession session;
  session.AddPlayer("asker", "quiz_asker");
  session.AddPlayer("accepter", "quiz_accepter");
  session.Finish();
  const OnlineSession::Outcome& asker = session.Wait("asker");
  const OnlineSession::Outcome& accepter = session.Wait("accepter");
  ASSERT_EQ(asker.status, 0) << session.Describe();
  ASSERT_EQ(accepter.status, 0) << session.Describe();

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
    EXPECT_EQ(StoredTotals(session, player->Printed("me ")), (std::pair<int64_t, int64_t>{55, 250}));
  }
}

TEST(QuizDuel, ALonePlayerIsMatchedWithTheBotAfterTheWaitAndPlaysToTheEnd) {
  OnlineSession session;
  session.AddPlayer("alone", "quiz_alone");
  session.Finish();
  const OnlineSession::Outcome& alone = session.Wait("alone");
  ASSERT_EQ(alone.status, 0) << session.Describe();
  const std::vector<std::string> results = Results(alone.log);
  ASSERT_EQ(results.size(), 1u) << alone.log;
  EXPECT_EQ(results[0].substr(0, 16), "5 right against ");
  EXPECT_EQ(alone.Printed("gold "), "55 xp 250");
}

TEST(QuizDuel, AFriendsDeclinedInvitationTellsTheSenderAndAnAcceptedOneStartsTheDuelForBoth) {
  OnlineSession session;
  session.AddPlayer("inviter", "quiz_inviter");
  session.AddPlayer("invitee", "quiz_invitee");
  session.Finish();
  const OnlineSession::Outcome& inviter = session.Wait("inviter");
  const OnlineSession::Outcome& invitee = session.Wait("invitee");
  ASSERT_EQ(inviter.status, 0) << session.Describe();
  ASSERT_EQ(invitee.status, 0) << session.Describe();
  EXPECT_EQ(inviter.Printed("declined by "), invitee.Printed("me "));
  EXPECT_EQ(Results(inviter.log), std::vector<std::string>{"5 right against 0, won"});
  EXPECT_EQ(Results(invitee.log), std::vector<std::string>{"0 right against 5, lost"});
  EXPECT_TRUE(inviter.Logged("The quiz starts against " + invitee.Printed("me ")));
  EXPECT_TRUE(invitee.Logged("The quiz starts against " + inviter.Printed("me ")));
}

}  // namespace
}  // namespace zt
