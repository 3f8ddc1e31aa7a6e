// The weekly board across two players, each a process of its own, on one zentaro-server whose clock a file moves on:
// both see this week's standings alike; once the clock passes Monday 00:00 UTC each is offered his place's prize,
// claims it once, and a second claim pays nothing; both read the same winners of last week.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "server/backend/leaderboard_service.h"
#include "server/backend/week.h"
#include "server/sql.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

/// Seconds from now to 30 seconds past the next Monday 00:00 UTC.
int64_t SecondsPastNextMonday() {
  const DateTime now = Clock::UtcNow();
  const double monday = static_cast<double>(server::WeekStart(now) + 7) * 86'400 + 30;
  return static_cast<int64_t>(std::ceil(monday - now.UnixSeconds()));
}

int64_t StoredCount(const std::string& store, const std::string& table) {
  server::SqlDatabase db(store);
  server::SqlStatement count(db, ("SELECT count(*) FROM " + table).c_str());
  return count.Step() ? count.Number(0) : -1;
}

TEST(WeeklyBoard, TheWeeksWinnersAreOfferedTheirPrizesOnceTheClockPassesMondayAndEachClaimsOnce) {
  TemporaryFolder clock;
  // ZENTARO_PICTURES names a folder to keep the screens in; else they go with the session.
  const char* wanted = std::getenv("ZENTARO_PICTURES");
  const std::string pictures = wanted && *wanted ? std::string(wanted) : clock.Path();
  const std::string offset = clock.Path() + "/offset";
  std::ofstream(offset) << 0;
  OnlineSession session({"--clock-offset-file", offset});
  session.AddPlayer(
      "winner", "weekly_player",
      {"--let", "xp=300", "--let", "lang=0", "--let", "guest=PLAY AS GUEST", "--let", "online=FREE ROAM CITY", "--let",
       "menu=MAIN MENU", "--let", "tag=en-winner", "--let", "pictures=" + pictures});
  session.AddPlayer(
      "runner_up", "weekly_player",
      {"--let", "xp=200", "--let", "lang=3", "--let", "guest=ALS GAST SPIELEN", "--let", "online=FREIE STADT", "--let",
       "menu=HAUPTMENÜ", "--let", "tag=de-runner-up", "--let", "pictures=" + pictures});
  const bool looked = session.UntilShared("ready", 600);
  if (looked) {
    std::ofstream(offset) << SecondsPastNextMonday();
    session.Share("rolled", "1");
  }
  session.Finish();
  ASSERT_TRUE(looked) << session.Describe();
  const auto& winner = session.Wait("winner");
  const auto& runnerUp = session.Wait("runner_up");
  ASSERT_EQ(winner.status, 0) << session.Describe();
  ASSERT_EQ(runnerUp.status, 0) << session.Describe();

  const std::string first = winner.Printed("name ");
  const std::string second = runnerUp.Printed("name ");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(winner.Printed("board "), first + " 300, " + second + " 200");
  EXPECT_EQ(runnerUp.Printed("board "), winner.Printed("board "));

  // The winner's car, the runner-up's gold; each paid by the popup's claim and not by the second one.
  const std::string car = server::LeaderboardService::PrizeOf(1)["value"].AsString();
  EXPECT_EQ(winner.Printed("prize "), "#1 Car " + car);
  EXPECT_EQ(runnerUp.Printed("prize "), "#2 Gold 150");
  EXPECT_NE(winner.Printed("cars ").find(car), std::string::npos) << winner.Printed("cars ");
  const auto paid = [](const std::string& pair) {
    const size_t space = pair.find(' ');
    return std::stoll(pair.substr(space + 1)) - std::stoll(pair.substr(0, space));
  };
  EXPECT_EQ(paid(winner.Printed("claimed ")), 0);
  EXPECT_EQ(paid(runnerUp.Printed("claimed ")), 150);
  for (const auto* player : {&winner, &runnerUp}) {
    EXPECT_EQ(player->Printed("again "), "refused");
    EXPECT_EQ(player->Printed("later "), player->Printed("claimed ").substr(player->Printed("claimed ").find(' ') + 1));
  }
  const std::string winners = first + " Car " + car + ", " + second + " Gold 150";
  EXPECT_EQ(winner.Printed("winners "), winners);
  EXPECT_EQ(runnerUp.Printed("winners "), winners);

  const std::string store = session.ServerFolder() + "/server.sqlite";
  EXPECT_EQ(StoredCount(store, "weekly_gifts"), 0) << "both prizes were claimed";
  EXPECT_EQ(StoredCount(store, "weekly_points"), 0) << "the new week started from nothing";
}

}  // namespace
}  // namespace zt
