// The traffic race's own rules, which its scene holds from its load while the players still meet and count down.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/traffic_rule_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TrafficRaceRulesTest : public ContentTest {};

// The belt was judged twice every few seconds, from the scene's load and again from the race's start.
TEST_F(TrafficRaceRulesTest, TheSeatBeltIsJudgedFromTheRacesStartAlone) {
  Scenes::Load("OnlineTrafficDriving");
  RunSeconds(4);
  Ref<SeatBeltRule> belt = FindComponent<SeatBeltRule>();
  Ref<TrafficRuleSystemGameManager> rules = TrafficRuleSystemGameManager::Instance();
  ASSERT_TRUE(belt && rules);
  EXPECT_FALSE(belt->HasCall("CheckSeatBeltOff")) << "judged before the race";
  EXPECT_FALSE(belt->HasCall("CheckSeatBeltOn"));
  rules->ActiveSeatBeltRule();
  EXPECT_TRUE(belt->HasCall("CheckSeatBeltOff"));
  EXPECT_TRUE(belt->HasCall("CheckSeatBeltOn"));
}

}  // namespace
}  // namespace zt
