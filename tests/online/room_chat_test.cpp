// Three games chat in one city room, each a process of its own: a line with markup shows as written, the typing mark
// and the bubble go over the writer's car, and a muted player's lines stay hidden, also once he has been reported.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "engine/scene/routine.h"
#include "server/sql.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

bool Holds(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

int Count(const std::string& log, const std::string& text) {
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

class RoomChatOnEveryLink : public OnEveryLink {};

TEST_P(RoomChatOnEveryLink, ThreePlayersChatSeeWhoTypesOverHisCarAndAMutedReportedPlayerStaysHidden) {
  OnlineSession& session = Session();
  session.AddPlayer("host", "chat_host");
  session.AddPlayer("second", "chat_second");
  session.AddPlayer("third", "chat_third");
  session.Finish();
  const std::map<std::string, const OnlineSession::Outcome*> outcomes = {
      {"host", &session.Wait("host")}, {"second", &session.Wait("second")}, {"third", &session.Wait("third")}};
  std::map<std::string, std::string> names;
  for (const auto& [role, outcome] : outcomes) {
    ASSERT_EQ(outcome->status, 0) << role << "\n" << session.Describe();
    names[role] = outcome->Printed("me ");
    ASSERT_FALSE(names[role].empty()) << role;
  }
  const std::string& host = names["host"];
  const std::string& second = names["second"];
  const std::string& third = names["third"];
  const std::string& hostLog = outcomes.at("host")->log;
  const std::string& thirdLog = outcomes.at("third")->log;

  // Both others saw the host type and then his line, as written, over the host's own car.
  for (const char* viewer : {"second", "third"}) {
    const std::string& log = outcomes.at(viewer)->log;
    EXPECT_TRUE(Holds(log, "Typing mark of " + host + " shown over the car of " + host)) << viewer;
    EXPECT_TRUE(Holds(log, "Chat bubble of " + host + " over the car of " + host + ": \"<b>" + host + " says hi</b>\""))
        << viewer;
    EXPECT_TRUE(Holds(log, "Typing mark of " + host + " hidden over the car of " + host)) << viewer;
  }

  // The host saw the second's lines, in a bubble over the second's car too; the third, who muted him, saw neither
  // line nor bubble, and his report left him muted.
  EXPECT_TRUE(Holds(hostLog, "Chat line of " + second + ": \"" + second + " second words\""));
  EXPECT_TRUE(Holds(hostLog, "Chat bubble of " + second + " over the car of " + second + ": \"" + second));
  EXPECT_EQ(Count(thirdLog, "A chat line of the muted player " + second + " was hidden"), 2);
  EXPECT_FALSE(Holds(thirdLog, "Chat line of " + second + ":"));
  EXPECT_FALSE(Holds(thirdLog, "Chat bubble of " + second));
  EXPECT_FALSE(Holds(thirdLog, second + " is no longer muted"));

  // The backend keeps the report: from the third, about the second by his own id number, with the reason and note,
  // and no line since it came from the player list. The third's profile keeps the second muted.
  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement select(store,
                              "SELECT reporter.username, reported.username, r.reported_username, r.reported_msg, "
                              "r.report_type, r.user_note FROM reports r "
                              "JOIN players reporter ON reporter.idnumber = r.reporter "
                              "LEFT JOIN players reported ON reported.idnumber = r.reported_id");
  ASSERT_TRUE(select.Step()) << "no report was stored\n" << session.Describe();
  EXPECT_EQ(select.Text(0), third);
  EXPECT_EQ(select.Text(1), second);
  EXPECT_EQ(select.Text(2), second);
  EXPECT_EQ(select.Text(3), "");
  EXPECT_EQ(select.Text(4), "cheating");
  EXPECT_EQ(select.Text(5), "drives through walls");
  EXPECT_FALSE(select.Step()) << "one report only";
  server::SqlStatement id(store, "SELECT idnumber FROM players WHERE username = ?");
  id.Bind(second);
  ASSERT_TRUE(id.Step());
  EXPECT_TRUE(Holds(outcomes.at("third")->Printed("muted "), id.Text(0)));
}

INSTANTIATE_TEST_SUITE_P(Links, RoomChatOnEveryLink, EveryLink(), LinkName);

}  // namespace
}  // namespace zt
