/*
 * Signs in as a guest, waits until the socket is verified, then plays out a won level by hand in
 * the menu scene. Counts and score are written straight into the manager, the win action starts
 * the upload, and the answer shows up as experience in the database. Expected values are relative
 * to what the account held before, so the steps must keep this order.
 */
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/api.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/rule_system.h"
#include "game/traffic/traffic_rule_system.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

using RuleUpload = GameTest;

TEST_F(RuleUpload, AWonLevelsCountsReachTheBackendAndSetTheExperience) {
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "0-ASIL MENU" && LoginSystem::Instance(); }, 60));
  Ref<LoginSystem> login = LoginSystem::Instance();
  ASSERT_TRUE(RunUntil([&] { return login->loginPanel && login->loginPanel->ActiveSelf(); }, 20));
  login->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::alreadyConnected && OVSocketManager::verified; }, 120));
  const int before = Database::Instance().Xp();

  // The rule manager of a level in which two lights were kept and a stop sign run, ending with a score of 37.
  SceneObject& rules = Scenes::Active().Add("Rules");
  // Kept inactive while both components are added, so neither wakes before the other exists.
  rules.SetActive(false);
  TrafficRuleSystemGameManager& manager = rules.Add<TrafficRuleSystemGameManager>();
  RuleSystem& upload = rules.Add<RuleSystem>();
  rules.SetActive(true);
  manager.passedRules[RuleType::LightRule] = 2;
  manager.failedRules[RuleType::StopRule] = 1;
  manager.SetPlayerScore(37);
  OrvanePrefs::SetString("levelHeader", "cd");
  StartPointScript::winAction.Raise();
  StartPointScript::winAction.Raise();  // The upload goes once per level.
  EXPECT_EQ(upload.TotalBonusEXP, 37);
  // Waits for any change, not for the right sum, so a wrong sum fails below with both numbers.
  ASSERT_TRUE(RunUntil([&] { return Database::Instance().Xp() != before; }, 30));
  EXPECT_EQ(Database::Instance().Xp(), before + 37);
  // Leaves time for a second upload to land, which would read `before` + 74.
  RunSeconds(2);
  EXPECT_EQ(Database::Instance().Xp(), before + 37);

  // A forged count is refused and changes nothing.
  TrafficResultRequest forged;
  forged.xp = 500;
  forged.p = Json::Object{{"LightRule", "not-an-id"}};
  // Turns true only on an unsuccessful answer; an accepted request would leave the wait to time
  // out.
  bool refused = false;
  API::EmitTrafficResult(forged).Then([&](const TrafficResultResponse& answer) { refused = !answer.Success(); });
  ASSERT_TRUE(RunUntil([&] { return refused; }, 30));
  EXPECT_EQ(Database::Instance().Xp(), before + 37);
}

}  // namespace
}  // namespace zt
