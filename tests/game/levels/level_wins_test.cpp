#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/checkpoints.h"
#include "game/levels/lose_screen.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/traffic/traffic_system.h"
#include "tests/game/levels/level_autopilot.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Plays levels from their start to their win screen with the autopilot, which drives with the driving keys alone.
class LevelWinsTest : public ContentTest {
 protected:
  /// Empty when the level was won, else what went wrong.
  std::string Play(const std::string& id) {
    OrvanePrefs::SetString("currentMode", "offlineGameplay");
    OrvanePrefs::SetString("loadingLevel", id);
    OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
    OrvanePrefs::SetString("levelCount", id.substr(2));
    // Each level draws its traffic from the same seed, whichever levels ran before it.
    Rng() = Random(7);
    StartPointScript::activeScript = {};
    Scenes::Load("BigCityMeshCombine");
    frameSeconds = 0.02;
    if (!RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15)) {
      return "the level did not start";
    }
    Ref<StartPointScript> level = StartPointScript::activeScript;
    Ref<KVD_CarControllerV3> car = level->bus->Get<KVD_CarControllerV3>();
    Ref<TrafficSystem> lanes = TrafficSystem::Instance();
    if (!car || !lanes) return "no car or no lanes";
    LevelAutopilot pilot(*car, *lanes);
    pilot.headlights = id.rfind("cn", 0) == 0;
    Ref<SceneObject> target;
    int unplanned = 0;
    std::string failure;
    const bool trace = std::getenv("AUTOPILOT_TRACE") != nullptr;
    RunSeconds(1.2f);
    const bool done = RunUntil(
        [&] {
          if (level->winScreen && level->winScreen->ActiveSelf()) return true;
          if (level->PlayerLost || !car) return true;
          auto [next, arrival, aim] = Target(*level);
          if (!next) {
            pilot.Release();
            return false;
          }
          if (next != target || pilot.OffRoute()) {
            // Inside a junction the car is on no lane: it drives on along the old route and plans again after.
            if (pilot.Plan(*next, arrival, aim)) {
              target = next;
              unplanned = 0;
            } else if (++unplanned > 250) {
              failure = "no way to " + next->Name() + ": " + pilot.Describe();
              return true;
            }
          }
          pilot.Drive();
          if (trace && Clock::FrameCount() % 50 == 0) {
            const Vec3 t = target->Position();
            fmt::print(stderr, "{} {:.0f}: {} target ({:.1f}, {:.1f}) yaw {:.0f}/{:.0f}\n", id, Clock::Time(),
                       pilot.Describe(), t.x, t.z, car->Object().EulerAngles().y, target->EulerAngles().y);
          }
          return false;
        },
        TimeLimit(*level));
    pilot.Release();
    if (!failure.empty()) return failure;
    if (level->PlayerLost) {
      Ref<LoseScreen> lose = FindComponent<LoseScreen>(Inactive::Include);
      std::string rules;
      if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) {
        rules = fmt::format(" score {}", score->PlayerScore());
        for (const auto& [type, count] : score->failedRules) rules += fmt::format(" {}x{}", RuleTypeName(type), count);
      }
      return "lost: " + (lose && lose->LoseReasonText ? lose->LoseReasonText->text : std::string("?")) + ", " +
             pilot.Describe() + rules;
    }
    if (!done) return "timed out " + pilot.Describe();
    return {};
  }

  struct Goal {
    Ref<SceneObject> target;
    LevelAutopilot::Arrival arrival = LevelAutopilot::Arrival::Stop;
    float aim = 0;
  };

  /// What the level asks for next.
  static Goal Target(StartPointScript& level) {
    if (level.CController) {
      CheckpointController& chain = *level.CController;
      if (chain.CheckpointIndex >= static_cast<int>(chain.Checkpoints.size())) return {};
      return {chain.Checkpoints.at(chain.CheckpointIndex), LevelAutopilot::Arrival::Through};
    }
    if (Ref<RacingManager> race = level.Object().GetInParents<RacingManager>()) {
      if (race->checkpointIndex >= static_cast<int>(race->checkpoints.size())) return {};
      return {race->checkpoints.at(race->checkpointIndex), LevelAutopilot::Arrival::Through};
    }
    if (level.busStops.empty()) return {};
    Ref<SceneObject> stop = level.busStops.at(level.busStopIndex);
    if (!stop->ActiveInHierarchy()) return {};
    const bool parking = OrvanePrefs::GetString("loadingLevel").rfind("pa", 0) == 0;
    if (!parking) return {stop, LevelAutopilot::Arrival::Stop};
    Ref<BusStopAreaScript> area = stop->GetInChildren<BusStopAreaScript>(Inactive::Include);
    return {stop, LevelAutopilot::Arrival::Bay, std::max(0.0f, area->tolarance.x - 0.55f)};
  }

  static float TimeLimit(const StartPointScript& level) {
    if (level.time > 0) return level.time + 10;
    return 400;
  }
};

std::vector<std::string> Ids(const std::string& prefix, int first, int last) {
  std::vector<std::string> ids;
  for (int n = first; n <= last; ++n) ids.push_back(prefix + std::to_string(n));
  return ids;
}

/// One level from a fresh start of the game, so that each level plays the same whichever ran before it.
class LevelWins : public LevelWinsTest, public testing::WithParamInterface<std::string> {};

TEST_P(LevelWins, IsWonByDrivingItWithTheKeys) {
  const int cash = Database::Instance().Cash();
  EXPECT_EQ(Play(GetParam()), "");
  EXPECT_GT(Database::Instance().Cash(), cash) << "the win paid nothing";
}

std::string LevelName(const testing::TestParamInfo<std::string>& info) { return info.param; }

// The levels that this driver wins so far; the rest of each family is not yet listed here.
INSTANTIATE_TEST_SUITE_P(Parking, LevelWins, testing::ValuesIn(Ids("pa", 1, 9)), LevelName);
INSTANTIATE_TEST_SUITE_P(TimeAttack, LevelWins, testing::Values("ta1", "ta4", "ta5", "ta6", "ta7", "ta9", "ta10"),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(Racing, LevelWins, testing::ValuesIn(Ids("rl", 1, 4)), LevelName);
INSTANTIATE_TEST_SUITE_P(CityDay, LevelWins, testing::Values("cd2", "cd4", "cd5", "cd8", "cd11", "cd14"), LevelName);
INSTANTIATE_TEST_SUITE_P(CityNight, LevelWins, testing::Values("cn1", "cn2"), LevelName);

}  // namespace
}  // namespace zt
