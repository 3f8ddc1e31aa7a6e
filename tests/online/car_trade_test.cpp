// Two games in one city room, each a process of its own: one swaps his networked car through the valet in the online
// garage, which the other sees hidden until he drives out, then sells owned cars at the sale point, two of them asked
// for at once, the second the car he drives, which respawns him in the starter car.
#include <gtest/gtest.h>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(CarTrade, AValetSwapStaysHiddenUntilTheGarageIsLeftAndEachSaleSellsItsOwnCar) {
  OnlineSession session;
  session.AddPlayer("trader", "car_trader");
  session.AddPlayer("watcher", "car_watcher");
  session.Finish();
  const OnlineSession::Outcome& trader = session.Wait("trader");
  const OnlineSession::Outcome& watcher = session.Wait("watcher");
  ASSERT_EQ(trader.status, 0) << session.Describe();
  ASSERT_EQ(watcher.status, 0) << session.Describe();

  EXPECT_NE(trader.output.find("CurrentCar = golf\n"), std::string::npos) << trader.output;
  // A quarter of each catalogue price: civic 47,000, i20 53,000, golf 22,000.
  EXPECT_NE(trader.output.find("Cash = 30500\n"), std::string::npos) << trader.output;
  EXPECT_NE(trader.output.find("Cars = [\"m1\"]\n"), std::string::npos) << trader.output;
  EXPECT_NE(trader.output.rfind("CurrentCar = m1\n"), std::string::npos) << trader.output;
  for (const char* seen : {"hidden in the garage", "the new car hidden too", "shown again", "his car was replaced"}) {
    EXPECT_NE(watcher.output.find(seen), std::string::npos) << seen << "\n" << watcher.output;
  }
}

}  // namespace
}  // namespace zt
