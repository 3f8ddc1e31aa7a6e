// Who never meets whom: a player of another region, and one who finds the relay full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

bool Says(const OnlineSession::Outcome& outcome, const std::string& line) {
  return outcome.output.find(line) != std::string::npos;
}

TEST(SeparateWorlds, AnotherRegionNeverSeesTheRoomAndAFullRelayTurnsTheLastPlayerAway) {
  OnlineSession session;
  // The last player's menu counts three players on the relay as full.
  std::filesystem::create_directories(session.DataFolder("full"));
  std::ofstream(session.DataFolder("full") + "/developer.json") << R"({"relayPlayerLimit": 3})";
  session.AddPlayer("host", "host");
  session.AddPlayer("far", "far");
  session.AddPlayer("full", "full");
  session.Finish();
  const OnlineSession::Outcome& host = session.Wait("host");
  const OnlineSession::Outcome& far = session.Wait("far");
  const OnlineSession::Outcome& full = session.Wait("full");
  ASSERT_EQ(host.status, 0) << session.Describe();
  ASSERT_EQ(far.status, 0) << session.Describe();
  ASSERT_EQ(full.status, 0) << session.Describe();

  EXPECT_TRUE(Says(host, "host drives its own room")) << host.output;
  // The host's room ran before the far player looked, and still the far player found none.
  EXPECT_TRUE(Says(far, "far drives a room of its own")) << far.output;
  EXPECT_TRUE(Says(full, "full was turned away")) << full.output;
  EXPECT_NE(full.log.find("at or above the limit of 3"), std::string::npos) << full.log;
  EXPECT_EQ(full.log.find("No city room runs"), std::string::npos) << "a full relay makes no room";
}

}  // namespace
}  // namespace zt
