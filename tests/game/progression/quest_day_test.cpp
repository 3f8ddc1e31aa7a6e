/*
 * Checks that the daily quests last as long as the day and no longer. After a guest sign-in, the
 * app's start is repeated by replacing the quest manager and loading the profile again, first on
 * the same day and then with the clock one day on. Progress is read from the profile, where the
 * manager restores or replaces the quests.
 */
#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/dq_manager.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// The quest day against the game's own backend, on the simulated clock.
class QuestDayOnline : public GameTest {
 protected:
  /// A new start of the app: a new manager, and the profile load that sets it up.
  Ref<DQManager> Restart() {
    // The old manager has to be gone at once, before the new one is created, so that Instance()
    // cannot return the wrong one.
    if (Ref<DQManager> old = DQManager::Instance()) old->Object().DestroyNow();
    Ref<DQManager> manager = SceneObject::Create("DQManager").Add<DQManager>();
    // A frame lets the new manager start before the profile load reaches it.
    RunFrames(1);
    PlayerManager::LoadUserData();
    // EXPECT is used because a function that returns a value cannot contain ASSERT.
    EXPECT_TRUE(RunUntil([&] { return manager->isInit; }, 60));
    return manager;
  }
  static int Step(const std::string& id) {
    return Database::Instance().DailyQuestDBInfos().at(id).dailyQuestCurrentStep;
  }
};

TEST_F(QuestDayOnline, TheSameDayKeepsTheQuestsAndTheNextDayDrawsNewOnes) {
  ASSERT_TRUE(RunUntil(
      [] {
        return LoginSystem::Instance() && LoginSystem::Instance()->loginPanel &&
               LoginSystem::Instance()->loginPanel->ActiveSelf();
      },
      60));
  LoginSystem::Instance()->GuestLogin();
  ASSERT_TRUE(RunUntil(
      [] { return OVSocketManager::alreadyConnected && DQManager::Instance() && DQManager::Instance()->isInit; }, 120));

  const auto first = Database::Instance().DailyQuestDBInfos();
  ASSERT_EQ(first.size(), 3u);
  // The id is kept so that the same quest can be looked up after the restart.
  const std::string id = first.begin()->first;
  DQManager::DailyQuestSubEventInvoke(first.begin()->second.dailyQuestSubID, 1);
  ASSERT_EQ(Step(id), 1);

  Restart();
  EXPECT_EQ(Database::Instance().DailyQuestDBInfos().size(), 3u);
  EXPECT_EQ(Step(id), 1) << "the same day restores the quests with their progress";

  Clock::Simulate(Clock::UtcNow() + TimeSpan::FromDays(1));
  Restart();
  const auto next = Database::Instance().DailyQuestDBInfos();
  ASSERT_EQ(next.size(), 3u);
  // Progress is compared and not the ids, since the new draw may pick a quest again.
  for (const auto& [quest, info] : next) EXPECT_EQ(info.dailyQuestCurrentStep, 0) << quest << ": a new day starts over";
}

}  // namespace
}  // namespace zt
