// One player of a city room sounds the horn and the sirens, switches the light bar, burns nitro and shows an emote;
// the two others, each a process of its own, see and hear all of it on that player's car.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

std::string NameOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  return std::regex_search(outcome.output, match, std::regex("me (\\S+)")) ? match[1].str() : std::string();
}

TEST(RoomSignals, TheOthersHearTheHornAndSirensAndSeeTheLightBarNitroAndEmote) {
  OnlineSession session;
  session.AddPlayer("host", "signals_host");
  session.AddPlayer("second", "signals_second");
  session.AddPlayer("third", "signals_third");
  session.Finish();
  for (const char* role : {"host", "second", "third"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const std::string host = NameOf(session.Wait("host"));
  ASSERT_FALSE(host.empty());

  for (const char* role : {"host", "second", "third"}) {
    const OnlineSession::Outcome& outcome = session.Wait(role);
    // Everybody, the presser included, hears the calls on the host's car.
    for (const char* heard : {"'s horn sounds", "'s horn stops", "'s siren 2 sounds", "'s siren 4 sounds",
                              "'s siren 4 stops", " shows the emote happy"}) {
      EXPECT_TRUE(outcome.Logged(host + heard)) << role << " missed" << heard;
    }
    // The light bar's button sounds nothing anywhere.
    EXPECT_FALSE(outcome.Logged(host + "'s siren 5 sounds")) << role;
  }
  for (const char* role : {"second", "third"}) {
    const OnlineSession::Outcome& outcome = session.Wait(role);
    EXPECT_TRUE(outcome.Logged(host + "'s light bar is off")) << role;
    EXPECT_TRUE(outcome.Logged(host + "'s light bar is on")) << role;
    EXPECT_TRUE(outcome.Logged(host + "'s nitro flame shows")) << role;
  }
  // The own car's flame is the driving's own; the light bar call goes to the others only.
  EXPECT_FALSE(session.Wait("host").Logged(host + "'s nitro flame"));
  EXPECT_FALSE(session.Wait("host").Logged(host + "'s light bar is"));
}

}  // namespace
}  // namespace zt
