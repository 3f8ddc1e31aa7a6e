// Two games in one city room, each a process of its own: the master places the cash packages, the other player drives
// onto one that shows, is paid once from the gift table, and the master sees the package go without being paid.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(Pickups, TheFirstToReachAPackageIsPaidOnceAndTheMasterSeesItGo) {
  OnlineSession session;
  session.AddPlayer("placer", "pickup_placer");
  session.AddPlayer("picker", "pickup_picker");
  session.Finish();
  const OnlineSession::Outcome& placer = session.Wait("placer");
  const OnlineSession::Outcome& picker = session.Wait("picker");
  ASSERT_EQ(placer.status, 0) << session.Describe();
  ASSERT_EQ(picker.status, 0) << session.Describe();

  const std::string paid = picker.Printed("paid ");
  const std::set<std::string> table{"2000", "2500", "3000", "3500", "4000", "4500", "5000"};
  EXPECT_TRUE(table.contains(paid)) << picker.output;
  EXPECT_NE(picker.output.find("Cash = " + paid + "\n"), std::string::npos) << "paid once\n" << picker.output;
  EXPECT_EQ(picker.log.find("Ödül verildi", picker.log.find("Ödül verildi") + 1), std::string::npos) << picker.log;
  EXPECT_NE(placer.output.find("Cash = 0"), std::string::npos) << placer.output;
  // The picker's game placed nothing: placements are the master's.
  EXPECT_FALSE(picker.Logged("Itemler Dağıtılıyor")) << picker.log;
  EXPECT_TRUE(placer.Logged("Itemler Dağıtılıyor")) << placer.log;
}

}  // namespace
}  // namespace zt
