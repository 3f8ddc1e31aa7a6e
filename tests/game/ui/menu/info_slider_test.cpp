/*
 * Drives the menu's info box, its keeper and its entry list the way a player would, then reads
 * which objects show. The fixture loads the menu scene for each test and looks up the info box;
 * the tests click buttons, feed a finger or call a controller, and run frames where the effect
 * needs them. The garage slider test hands the garage a car of its own, and the chest test is
 * plain date arithmetic without a scene.
 */
#include "game/ui/menu/info_slider.h"
#include "engine/scene/scene_object.h"

#include "engine/base/date_time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/social/leaderboard_managers.h"
#include "game/ui/menu/menu_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MenuInfoBoxTest : public ContentTest {
 protected:
  MenuInfoBoxTest() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    box = FindComponent<SliderHandler>();
  }
  /// How many boards stand under `parent`, and how many of them show.
  std::pair<int, int> Boards(const Ref<SceneObject>& parent) {
    RunFrames();  // Destruction happens at the end of the frame.
    int shown = 0;
    // ActiveSelf reads the board's own switch, so a hidden parent would not lower the number.
    for (int i = 0; i < parent->ChildCount(); ++i) shown += parent->Child(i).ActiveSelf() ? 1 : 0;
    return {parent->ChildCount(), shown};
  }

  Ref<SliderHandler> box;
};

TEST_F(MenuInfoBoxTest, EachLeaderboardTabMakesOneFreshBoardAndTheRowsFollowTheTab) {
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->FreeGifts->ActiveSelf()) << "the box opens on the free gifts";
  EXPECT_FALSE(box->thisWeekButton->Object().ActiveSelf());

  box->leaderboardButton->Click();
  // Slider points at the newest board. This reference is kept across the second click to show that
  // it turns false once its board is destroyed.
  const Ref<SceneObject> first = box->Slider;
  box->leaderboardButton->Click();
  EXPECT_EQ(Boards(box->TargetSlider), std::pair(1, 1)) << "one board under the target, shown";
  EXPECT_FALSE(first) << "the first board was destroyed";
  EXPECT_TRUE(box->Slider->GetInChildren<LeaderboardManagers>()->thisWeekObj->ActiveSelf())
      << "the fresh one opens on this week";
  EXPECT_TRUE(box->thisWeekButton->Object().ActiveSelf());
  EXPECT_EQ(box->current, Ref<SceneObject>(&box->thisWeekButton->Object()));

  // This week's board lives under TargetSlider and last week's under LastWeek100. Changing the tab
  // hides the board under the other parent without destroying it, so that parent goes from (1, 1)
  // to (1, 0).
  box->lastWeekButton->Click();
  EXPECT_EQ(Boards(box->TargetSlider), std::pair(1, 0)) << "this week's board stays, hidden";
  EXPECT_EQ(Boards(box->LastWeek100), std::pair(1, 1));
  box->leaderboardButton->Click();
  EXPECT_EQ(Boards(box->LastWeek100), std::pair(1, 0)) << "last week's board is hidden again";

  box->rateUsButton->Click();
  EXPECT_TRUE(box->RateUs->ActiveSelf());
  EXPECT_FALSE(box->FreeGifts->ActiveSelf());
  EXPECT_FALSE(box->thisWeekButton->Object().ActiveSelf()) << "the second row goes with the leaderboards";
  EXPECT_EQ(Boards(box->TargetSlider), std::pair(1, 0));
}

TEST_F(MenuInfoBoxTest, TappingTheKeeperMakesHimLookRound) {
  Ref<SceneObject> keeper = FindObject("/Showroom/Neutral Idle");
  ASSERT_TRUE(keeper);
  Ref<Animator> animator = keeper->Get<Animator>();
  EXPECT_TRUE(animator->IsIn("Idle"));
  // Finger input takes screen coordinates, so the point 1.2 units above the keeper's position is
  // projected through the main camera first.
  const Vec3 chest = Camera::Main()->WorldToScreen(keeper->Position() + Vec3(0, 1.2f, 0));
  Input::FeedFingerDown(0, {chest.x, chest.y});
  RunFrames(2);
  Input::FeedFingerUp(0, {chest.x, chest.y});
  RunFrames(2);
  EXPECT_TRUE(animator->IsIn("Checking"));
  RunSeconds(3);
  EXPECT_TRUE(animator->IsIn("Idle")) << "and then stands again";
  // The flag is checked as well as the state: standing in Idle again does not by itself prove that
  // the flag was cleared.
  EXPECT_FALSE(animator->GetBool(MenuIdleClicked::Checking));
}

TEST_F(MenuInfoBoxTest, TheKeeperStandsByTheCarOnlyWhileTheMainEntriesShow) {
  Ref<SceneObject> keeper = FindObject("/Showroom/Neutral Idle");
  Ref<MenuItemsStateController> entries = FindComponent<MenuItemsStateController>();
  ASSERT_TRUE(keeper && entries);
  EXPECT_TRUE(keeper->ActiveSelf());
  entries->OpenPanel(0);  // The garage, the workshop and every other screen hide the entries.
  RunFrames();
  EXPECT_FALSE(keeper->ActiveSelf());
  entries->DefaultMenu();
  RunFrames();
  EXPECT_TRUE(keeper->ActiveSelf());
}

TEST_F(MenuInfoBoxTest, TouchingAGarageSliderKeepsTheShownCarAwake) {
  SliderController& slider = SceneObject::Create("Slider").Add<SliderController>();
  PointerEvent touch;
  slider.OnPointerDown(touch);  // No car is shown: nothing happens.
  SceneObject& car = SceneObject::Create("ShownCar");
  // The car is switched off, so the handlers have to reach the controller on an inactive object.
  car.SetActive(false);
  KVD_CarControllerV3& controller = car.Add<KVD_CarControllerV3>();
  GarageManager::Instance()->currentCar = car;
  for (auto touchOf : {&SliderController::OnPointerDown, &SliderController::OnDrag, &SliderController::OnPointerUp}) {
    // Set again before each handler, so that one handler's wake-up cannot pass for the next one's.
    controller.SleepingRigid = true;
    (slider.*touchOf)(touch);
    EXPECT_FALSE(controller.SleepingRigid);
  }
}

TEST(MenuChestNotificationTest, TheNoticeShowsOnceEightHoursHavePassed) {
  const DateTime now = DateTime::FromDate(2026, 12, 28, 20, 0);
  // With now at 20:00, the dated cases are 12:01, not yet due, and 11:59, due: one minute on
  // either side of the eight hours.
  const std::pair<DateTime, bool> cases[] = {
      {now.AddHours(-8).AddMinutes(1), false},  // 7 h 59 min ago
      {now.AddHours(-8).AddMinutes(-1), true},  // 8 h 1 min ago
      {DateTime{}, true},                       // never given, or unreadable
  };
  for (const auto& [given, due] : cases) {
    EXPECT_EQ(MenuChestNotification::ChestIsDue(given, now), due) << given.ToString();
  }
}

}  // namespace
}  // namespace zt
