// A player's game killed in the middle of a drag race and then in the middle of a purchase: the other player's race
// ends, and each time the killed game starts again on its own folder with a whole profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "server/sql.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

/// The purchase as a profile holds it: the golf costs 22,000 of the 30,000 the buyer had.
struct Purchase {
  bool ownsGolf = false;
  long long cash = 0, gold = 0;
  std::string Describe() const {
    return "golf " + std::string(ownsGolf ? "owned" : "not owned") + ", cash " + std::to_string(cash) + ", gold " +
           std::to_string(gold);
  }
};

/// A preference that `print-pref` told, or its default when it was absent.
long long Number(const std::string& told, long long absent) { return told == "(absent)" ? absent : std::stoll(told); }

TEST(KilledPlayer, TheRaceEndsForTheOtherAndTheGameComesBackWholeAfterAKillMidPurchase) {
  OnlineSession session({"--peer-timeout", "3"});
  session.AddPlayer("stayer", "kill_stayer");
  session.AddPlayer("racer", "kill_racer");
  ASSERT_TRUE(session.UntilShared("racing", 500)) << session.Describe();
  session.Kill("racer");
  const auto& stayer = session.Wait("stayer");
  ASSERT_EQ(stayer.status, 0) << session.Describe();
  EXPECT_NE(stayer.output.find("race ended for "), std::string::npos);
  EXPECT_FALSE(stayer.Logged("Drag race result:")) << "a race that lost a racer has no result";

  // The same game started again on the killed one's folder, and killed again as it buys a car.
  const std::string racerName = session.Wait("racer").Printed("me ");
  for (const char* again : {"buyer", "back"}) {
    std::filesystem::create_directory_symlink(session.DataFolder("racer"), session.DataFolder(again));
  }
  session.AddPlayer("buyer", "kill_buyer");
  ASSERT_TRUE(session.UntilShared("buying", 300)) << session.Describe();
  session.Kill("buyer");
  EXPECT_EQ(session.Wait("buyer").Printed("back as "), racerName) << session.Describe();

  session.AddPlayer("back", "kill_back");
  session.Finish();
  const auto& back = session.Wait("back");
  ASSERT_EQ(back.status, 0) << session.Describe();
  EXPECT_EQ(back.Printed("back as "), racerName);
  const Purchase local{back.Printed("Cars = ").find("golf") != std::string::npos, Number(back.Printed("Cash = "), 2000),
                       Number(back.Printed("Gold = "), 50)};
  EXPECT_EQ(local.ownsGolf, local.cash == 8000) << "the purchase is whole or not made: " << local.Describe();
  EXPECT_GE(local.gold, 0) << local.Describe();

  // What the backend stored is whole too.
  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement select(store, "SELECT game_data FROM players WHERE username = ?");
  select.Bind(racerName);
  ASSERT_TRUE(select.Step()) << "the racer's profile is stored";
  const Json stored = Json::Parse(select.Text(0));
  const Purchase cloud{stored["Cars"].Dump().find("golf") != std::string::npos, stored["Cash"].AsInt64(),
                       stored["Gold"].AsInt64()};
  EXPECT_EQ(cloud.ownsGolf, cloud.cash == 8000) << cloud.Describe();
  EXPECT_GE(cloud.gold, 0) << cloud.Describe();
}

}  // namespace
}  // namespace zt
