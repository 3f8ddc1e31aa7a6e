/*
 * Plays the snowman hunt's reward in the garage's showroom. ShowTheHuntCar stores a number of
 * finds, opens the menu, walks through the buttons to the hunt's car and leaves the car lists in
 * `lists`; the tests then read the counter and the claim button from `lists->fcmc`.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/car_ui.h"
#include "game/world/seasonal_events.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The garage's showroom with the snowman hunt's car on the stand.
class SnowmanHuntGarage : public ContentTest {
 protected:
  void ShowTheHuntCar(int found) {
    // The finds are stored as a list of ids from 1 up, so 9 finds give 1 to 9. They are set before
    // the scene loads.
    std::vector<int> finds;
    for (int id = 1; id <= found; ++id) finds.push_back(id);
    Database::Instance().SetFindCarReward(finds);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    FindObject("/MenuCanvas/Home/SideButtons/GarageButton")->Require<Button>().Click();
    RunSeconds(2);
    FindObject("/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton")->Require<Button>().Click();
    RunSeconds(3);
    lists = FindComponent<CarUI>();
    ASSERT_TRUE(lists && lists->fcmc);
    // The counter is checked as hidden before the hunt's car is picked, so its later appearance is
    // due to that choice.
    EXPECT_FALSE(lists->fcmc->Object().ActiveSelf()) << "not for the showroom's other cars";
    Ref<SceneObject> button = lists->listContent->Find(FindCarMenuController::kRewardCar);
    ASSERT_TRUE(button) << "the hunt's car closes the showroom's list";
    button->Require<Button>().Click();
    RunSeconds(3);
  }

  Ref<CarUI> lists;
};

TEST_F(SnowmanHuntGarage, TheCountShowsWithTheHuntsCarAndTheClaimOnlyAtTen) {
  // One below and one above ten: the claim button stays hidden for both. Each round reloads the
  // scene, so `lists` is found anew.
  for (int found : {9, 11}) {
    SCOPED_TRACE(found);
    ShowTheHuntCar(found);
    ASSERT_TRUE(lists->fcmc->Object().ActiveInHierarchy());
    EXPECT_EQ(lists->fcmc->snowCount->text, std::to_string(found));
    EXPECT_FALSE(lists->fcmc->takeButton->ActiveSelf());
  }
}

TEST_F(SnowmanHuntGarage, TenFindsClaimTheCarWhichTheGarageThenHolds) {
  ShowTheHuntCar(10);
  ASSERT_TRUE(lists->fcmc->takeButton->ActiveInHierarchy());
  Ref<CarInfoUIManager> info = FindComponent<CarInfoUIManager>();
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->priceObject->ActiveSelf()) << "never sold";
  EXPECT_FALSE(info->buyButton->ActiveSelf());
  lists->fcmc->takeButton->Require<Button>().Click();
  RunFrames(2);
  const std::vector<std::string> owned = Database::Instance().Cars();
  // Exactly one, so a claim that added the car twice would fail too.
  EXPECT_EQ(std::count(owned.begin(), owned.end(), "snowmobile"), 1);
  EXPECT_EQ(Database::Instance().CurrentCar(), "snowmobile");
  // Car() is run again after the claim, and its list of owned cars must not gain a duplicate.
  lists->Car();
  EXPECT_EQ(std::count(lists->buyedCarsName.begin(), lists->buyedCarsName.end(), "snowmobile"), 1);
}

}  // namespace
}  // namespace zt
