// Two games in one city room, each a process of its own, play the guilty-car quest together: both join the quest area
// that the master opens, follow the guilty car that the master's game drives, and both see it stopped at its end
// with both of them still in the quest.
#include <gtest/gtest.h>

#include <string>

#include "tests/online/online_session.h"

namespace zt {
namespace {

size_t Count(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

/// What the quest logged, for a failure's message: its steps, the players in the area and the car's drive.
std::string QuestLines(const std::string& role, const std::string& log) {
  return LinesOf("quest lines of " + role, log, ".*(\\[MQ\\]|Boş alan|Görev|görev|alan bilgisi).*");
}

TEST(GuiltyCarQuest, TwoPlayersJoinTheAreaFollowTheCarAndSeeItStoppedAtTheEnd) {
  OnlineSession session;
  session.AddPlayer("host", "quest_host");
  session.AddPlayer("partner", "quest_partner");
  session.Finish();
  const OnlineSession::Outcome& host = session.Wait("host");
  const OnlineSession::Outcome& partner = session.Wait("partner");
  const std::string lines = QuestLines("host", host.log) + QuestLines("partner", partner.log);
  ASSERT_EQ(host.status, 0) << session.Describe() << lines;
  ASSERT_EQ(partner.status, 0) << session.Describe() << lines;
  EXPECT_EQ(host.Printed("ended with "), "2 players") << host.output;
  EXPECT_EQ(partner.Printed("ended with "), "2 players") << partner.output;
  // Each saw the car stopped once, and the quest's end told, once.
  for (const OnlineSession::Outcome* player : {&host, &partner}) {
    EXPECT_EQ(Count(player->log, "Görev aracı konuma geldi"), 1u) << player->log;
    EXPECT_EQ(Count(player->log, "[MQ] the quest ended with"), 1u) << player->log;
  }
  // Only the master drives the guilty car; the partner's copy follows it.
  EXPECT_TRUE(host.Logged("the guilty car drives off")) << host.log;
  EXPECT_FALSE(partner.Logged("the guilty car drives off")) << partner.log;
}

}  // namespace
}  // namespace zt
