// Names and invite codes across two players, each a process of its own: a taken or too long name is refused, the
// first change is free and the next one paid, a room shows its master under his new name, and an invite code pays
// both sides once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(Profiles, NamesAreUniqueTheSecondChangeIsPaidAndAnInviteCodePaysBothSidesOnce) {
  OnlineSession session;
  session.AddPlayer("namer", "profile_namer");
  session.AddPlayer("friend", "profile_friend");
  session.Finish();
  for (const char* role : {"namer", "friend"}) ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  const auto& namer = session.Wait("namer");
  const auto& other = session.Wait("friend");

  EXPECT_EQ(other.Printed("name "), "taken");
  EXPECT_NE(other.output.find("name too long"), std::string::npos);
  EXPECT_NE(namer.output.find("renamed Astra"), std::string::npos);
  // His car in the other player's garage carries the name that the relay knows him by: the new one.
  EXPECT_EQ(other.Printed("plate ").substr(0, 6), "Astra:");
  const auto gain = [](const std::string& pair) {
    const size_t space = pair.find(' ');
    return std::stoi(pair.substr(space + 1)) - std::stoi(pair.substr(0, space));
  };
  // 40 gold for the one who entered the code, the first tier (10 gold) for its owner, each once.
  EXPECT_EQ(gain(other.Printed("invited ")), 40);
  EXPECT_EQ(other.Printed("again "), "refused");
  EXPECT_EQ(gain(namer.Printed("tier ")), 10);
  std::vector<std::string> names = session.StoredUsernames();
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Astra", "Bolt"}));
}

}  // namespace
}  // namespace zt
