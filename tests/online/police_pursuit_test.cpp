// Four games in one ocean city room with the police let in, each a process of its own: two speeders are chased by
// the room's one interceptor, which every game sees; the one who stands is caught and fined once, the one who drives
// on escapes and pays nothing; then the traps sleep for the whole room, also for a game that comes in meanwhile.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/online/online_session.h"

namespace zt {
namespace {

std::string Printed(const OnlineSession::Outcome& outcome, const std::string& key) {
  std::smatch match;
  const std::regex line(key + " (\\S+)");
  return std::regex_search(outcome.output, match, line) ? match[1].str() : std::string();
}

/// The interceptors that a game saw on its road, by view id.
std::set<std::string> Interceptors(const std::string& log) {
  std::set<std::string> seen;
  const std::regex line("\\[Police\\] Interceptor (\\d+) of player");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    seen.insert((*it)[1].str());
  }
  return seen;
}

size_t Count(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

std::string PoliceLines(const std::string& role, const std::string& log) {
  return LinesOf("police lines of " + role, log,
                 ".*(\\[Police\\]|Hız sınırı|Güncel Cash|passed at|AICarADDTargetZone).*");
}

TEST(PolicePursuitLong, OneInterceptorChasesTwoSpeedersFinesTheCaughtOnceAndTheTrapsSleepForEverybody) {
  OnlineSession session;
  session.AddPlayer("host", "police_host");
  session.AddPlayer("caught", "police_caught");
  session.AddPlayer("escaper", "police_escaper");
  session.AddPlayer("newcomer", "police_newcomer");
  session.Finish();
  const std::map<std::string, const OnlineSession::Outcome*> outcomes = {{"host", &session.Wait("host")},
                                                                         {"caught", &session.Wait("caught")},
                                                                         {"escaper", &session.Wait("escaper")},
                                                                         {"newcomer", &session.Wait("newcomer")}};
  std::string lines;
  for (const auto& [role, outcome] : outcomes) lines += PoliceLines(role, outcome->log) + outcome->output;
  for (const auto& [role, outcome] : outcomes) {
    ASSERT_EQ(outcome->status, 0) << role << "\n" << session.Describe() << lines;
  }

  // One interceptor, the same on every game that was in the room while it drove.
  const std::set<std::string> interceptor = Interceptors(outcomes.at("caught")->log);
  ASSERT_EQ(interceptor.size(), 1u) << lines;
  for (const char* role : {"host", "escaper"}) EXPECT_EQ(Interceptors(outcomes.at(role)->log), interceptor) << lines;

  // Caught: fined once. Escaped: nothing.
  EXPECT_EQ(Count(outcomes.at("caught")->log, "[Police] The chase is over: caught"), 1u) << lines;
  // A gift package that a drive ran over pays too; the game logs each.
  const auto gifts = [](const std::string& log) {
    static const std::regex paid("Ödül verildi\\. Cash +amount (\\d+)");
    int sum = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), paid), end; it != end; ++it) sum += std::stoi((*it)[1]);
    return sum;
  };
  const auto cash = [&](const char* role) {
    return std::stoi(Printed(*outcomes.at(role), "cash")) - gifts(outcomes.at(role)->log);
  };
  EXPECT_EQ(cash("caught"), 15000) << lines;
  EXPECT_EQ(Count(outcomes.at("escaper")->log, "[Police] The chase is over: escaped"), 1u) << lines;
  EXPECT_EQ(cash("escaper"), 20000) << lines;

  // The newcomer learned the room's cool-down and sped through a sleeping trap.
  const std::string& newcomer = outcomes.at("newcomer")->log;
  EXPECT_EQ(Count(newcomer, "Hız sınırı aşıldı"), 0u) << lines;
  EXPECT_TRUE(Interceptors(newcomer).empty()) << lines;
  EXPECT_NE(outcomes.at("newcomer")->output.find("newcomer passed"), std::string::npos);
}

}  // namespace
}  // namespace zt
