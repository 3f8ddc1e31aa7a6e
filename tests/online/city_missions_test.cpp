// City missions in a room, each player a process of its own: a player alone plays a mission to its reward panel with
// the autopilot and is paid once, and the doubled reward after the video; another player's car parked in a giver's
// zone opens nothing for the local player.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

/// The whole numbers that `pattern`'s first group caught in the log, in order.
std::vector<int> Caught(const std::string& log, const std::string& pattern) {
  std::vector<int> numbers;
  const std::regex line(pattern);
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stoi((*it)[1].str()));
  return numbers;
}

TEST(CityMissions, AloneInARoomATaxiIsPaidOnceDoubledAfterTheVideoWithItsPassPoints) {
  OnlineSession session;
  session.AddPlayer("driver", "missions_taxi", {});
  const OnlineSession::Outcome& outcome = session.Wait("driver");
  ASSERT_EQ(outcome.status, 0) << session.Describe();
  // The reward panel announced the drawn stop's distance bonus, which the video's claim leaves out: twice the price.
  EXPECT_EQ(Caught(outcome.log, "pays a distance bonus of (\\d+)").size(), 1u) << outcome.log;
  EXPECT_EQ(Caught(outcome.log, "Mission reward paid: (\\d+) cash"), (std::vector<int>{6000}));
  EXPECT_NE(outcome.log.find("Pass Point add"), std::string::npos);
}

TEST(CityMissions, AnotherPlayersCarInAGiversZoneOpensNoMissionForTheLocalPlayer) {
  OnlineSession session;
  session.AddPlayer("host", "missions_host");
  session.AddPlayer("visitor", "missions_visitor");
  session.Finish();
  const OnlineSession::Outcome& host = session.Wait("host");
  const OnlineSession::Outcome& visitor = session.Wait("visitor");
  ASSERT_EQ(host.status, 0) << session.Describe();
  ASSERT_EQ(visitor.status, 0) << session.Describe();
  // The giver stood where the visitor parked the whole time.
  ASSERT_FALSE(host.Printed("giver ").empty()) << host.output;
  EXPECT_EQ(host.Printed("giver still "), host.Printed("giver ")) << host.output;
  EXPECT_NE(visitor.output.find("parked at the host's giver"), std::string::npos);
  EXPECT_EQ(host.log.find("Görev Seçim Ekranı Açılıyor"), std::string::npos) << "the other car selected a mission";
}

}  // namespace
}  // namespace zt
