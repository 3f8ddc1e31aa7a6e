#include <set>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/quiz/quiz_matching.h"
#include "game/quiz/quiz_player_data.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QuizMenuTest : public ContentTest {};

// A search that finds nobody gets the bot after two or three whole seconds, never later.
TEST_F(QuizMenuTest, TheBotTakesTheSeatAfterTwoOrThreeSeconds) {
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<QuizMatchPanelHandler> search = FindComponent<QuizMatchPanelHandler>(Inactive::Include);
  ASSERT_TRUE(search);
  search->Object().SetActive(true);
  std::set<int> waits;
  for (int round = 0; round < 24; ++round) {
    // A new search, as the search button starts one.
    QuizPlayerDataSo::isBot = false;
    search->readyToStart = false;
    search->ActivateCounter();
    const DateTime start = Clock::UtcNow();
    ASSERT_TRUE(RunUntil([] { return QuizPlayerDataSo::isBot; }, 10)) << "round " << round;
    const double waited = (Clock::UtcNow() - start).TotalSeconds();
    EXPECT_GE(waited, 2 - 0.05) << "round " << round;
    EXPECT_LT(waited, 3 + 0.1) << "round " << round;
    waits.insert(static_cast<int>(waited + 0.5));
    search->StopAllRoutines();
  }
  EXPECT_EQ(waits, (std::set<int>{2, 3}));
}

}  // namespace
}  // namespace zt
