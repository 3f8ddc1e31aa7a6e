#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The first race of the city-driving family, its rival lined up behind the player's car.
class RaceLevelTest : public ContentTest {
 protected:
  void SetUp() override {
    level = StartOfflineLevel("rl1");
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->IsRacingLevel);
    race = level->Object().GetInParents<RacingManager>();
    ASSERT_TRUE(race && !race->aiCarController.empty());
  }

  Ref<StartPointScript> level;
  Ref<RacingManager> race;
};

// The chase camera's first picture looks at the player's car and the rival beside it, not over the bonnet of a rival
// that stands where the camera does: no rival starts within a car's length of the lens.
TEST_F(RaceLevelTest, TheRivalsLineUpClearOfTheChaseCamera) {
  RunFrames(3);
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  for (const Ref<KVD_CarControllerV3>& rival : race->aiCarController) {
    const Vec3 position = rival->Object().Position();
    EXPECT_GT(Distance(position, camera->Object().Position()), 5.0f) << rival->Object().Name();
  }
  const Vec3 seen = camera->WorldToViewport(race->aiCarController.front()->Object().Position());
  EXPECT_GT(seen.z, 0) << "the first rival stands ahead of the lens";
  EXPECT_GT(seen.x, 0);
  EXPECT_LT(seen.x, 1);
}

// The goal line of the first seconds stands where the phone shows the player's name: it steps aside while the
// phone is open, and comes back when it closes.
TEST_F(RaceLevelTest, TheGoalLineStepsAsideForThePhone) {
  RunFrames(3);
  Ref<SceneObject> goal = FindObject("/LevelCanvas/Goal");
  ASSERT_TRUE(goal && goal->ActiveInHierarchy());
  const CanvasGroup& shown = goal->Require<CanvasGroup>();
  EXPECT_EQ(shown.alpha, 1.0f);
  Button& phone = FindObject("/DrivingCanvas/Phone/PhoneButton")->Require<Button>();
  phone.Click();
  RunFrames(2);
  EXPECT_EQ(shown.alpha, 0.0f);
  phone.Click();
  RunFrames(2);
  EXPECT_EQ(shown.alpha, 1.0f);
}

}  // namespace
}  // namespace zt
