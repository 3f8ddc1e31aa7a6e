/*
 * Checks the labels that show points on the driving screen and the references that tie points to
 * the player's own car. The label tests show and remove kinds of points on a pool of two and
 * follow which label each kind holds, through to its release. The reference test raises the events
 * for a spawned and a changed car and looks at which car each point counter holds afterwards.
 */
#include "game/vehicle/car_points.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/online_car_select_system.h"
#include "game/online/net/network_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_player_car.h"

namespace zt {
namespace {

// Two pooled labels under one parent, as the driving screen has them.
class CarPointLabelsTest : public EngineTest {
 protected:
  // Each label gets all its texts before it joins the pool, and starts inactive, which is how a
  // free label looks. With just two of them, a third kind of points finds the pool used up.
  CarPointLabelsTest() {
    SceneObject& root = SceneObject::Create("Points");
    labels = root.Add<CarPointUIController>();
    labels->uiParent = root.AddChild("Labels");
    labels->carpPointTypeImage = {{CarPointType::Drift, {"d", "DRIFT"}}, {CarPointType::Speed, {"s", "SPEED"}}};
    for (int i = 0; i < 2; ++i) {
      SceneObject& chip = labels->uiParent->AddChild("Label" + std::to_string(i));
      CarPointUI& label = chip.Add<CarPointUI>();
      label.scoreText = chip.AddChild("Score").Add<Text>();
      label.scoreAnimText = chip.AddChild("Copy").Add<Text>();
      label.pointImage = chip.AddChild("Icon").Add<Text>();
      label.pointDescriptionText = chip.AddChild("Name").Add<Text>();
      label.scoreAnimText->Object().SetActive(false);
      labels->carPointUIList.push_back(label);
      chip.SetActive(false);
    }
    RunFrames();
  }
  Ref<CarPointUIController> labels;
};

TEST_F(CarPointLabelsTest, ThePoolShowsTwoKindsNewestFirstAndFreesALabelAfterItFloatsAway) {
  labels->ShowPointOnUI(CarPointType::Drift, 12);
  labels->ShowPointOnUI(CarPointType::Speed, 3);
  // These references are kept for the whole test, because the map drops its entry when a label is
  // freed while the label object itself lives on.
  CarPointUI& speed = *labels->usagePointUI.at(CarPointType::Speed);
  CarPointUI& drift = *labels->usagePointUI.at(CarPointType::Drift);
  EXPECT_EQ(speed.pointDescriptionText->text, "SPEED");
  EXPECT_EQ(speed.pointImage->text, "s");
  EXPECT_EQ(drift.scoreText->text, "12");
  EXPECT_EQ(labels->uiParent->Children().front().Get(), &speed.Object()) << "the newest is first";
  // The newest label has full size and the older one shrinks to three quarters.
  EXPECT_EQ(speed.Object().LocalScale().x, 1);
  EXPECT_EQ(drift.Object().LocalScale().x, 0.75f);

  labels->ShowPointOnUI(CarPointType::Fly, 40);
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Fly)) << "no free label, nothing shown";

  // Removal takes time: the copy of the score floats away first, and the label keeps its kind
  // until that ends.
  labels->RemoveUIFromDictionary(CarPointType::Drift);
  RunSeconds(0.5f);
  EXPECT_TRUE(drift.scoreAnimText->Object().ActiveSelf());
  // A point of the kind while its label floats away still counts there.
  labels->ShowPointOnUI(CarPointType::Drift, 20);
  EXPECT_EQ(drift.scoreText->text, "20");
  // Now 1.2 s after the removal began. The point added on the way changed the number but did not
  // stop the label from being freed.
  RunSeconds(0.7f);
  EXPECT_FALSE(drift.isUsing);
  EXPECT_FALSE(drift.Object().ActiveSelf());
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Drift));
  // The floating copy has its colour back, so the next kind to use this label does not start with
  // a faded one.
  EXPECT_EQ(drift.scoreAnimText->color, colors::kWhite);

  labels->ShowPointOnUI(CarPointType::Fly, 40);
  // Stops the test here if the entry is missing, since the lookup below would throw.
  ASSERT_TRUE(labels->usagePointUI.contains(CarPointType::Fly));
  EXPECT_EQ(labels->usagePointUI.at(CarPointType::Fly).Get(), &drift) << "the freed label serves the next kind";

  // The screen put away halfway through a removal leaves the label free, not taken for good.
  labels->RemoveUIFromDictionary(CarPointType::Speed);
  // Shorter than the 0.5 s after which the other label was still floating, so the parent is
  // switched off in the middle of the removal.
  RunSeconds(0.3f);
  labels->uiParent->SetActive(false);
  labels->uiParent->SetActive(true);
  // No frame has run since the parent was switched off and on, so that switch itself has to free
  // the label.
  EXPECT_FALSE(speed.isUsing);
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Speed));
  labels->ShowPointOnUI(CarPointType::Speed, 5);
  EXPECT_EQ(labels->usagePointUI.at(CarPointType::Speed).Get(), &speed);
}

class CarPointReferenceTest : public EngineTest {};

// In the online city the valet swaps the own car for another: each kind of points goes on counting on the new one.
TEST_F(CarPointReferenceTest, ThePointsFollowTheOwnCarThatTheValetSwappedIn) {
  NetworkManager& room = SceneObject::Create("Room").Add<NetworkManager>();
  const Ref<KVD_CarControllerV3> first = AddLocalPlayerCar({0, 0, 0});
  room.SetLocalCar(&first->Object());
  CarDriftPointReference& drift = SceneObject::Create("DriftPoints").Add<CarDriftPointReference>();
  CarSpeedPointReference& speed = SceneObject::Create("SpeedPoints").Add<CarSpeedPointReference>();
  CarFlyPointReference& fly = SceneObject::Create("FlyPoints").Add<CarFlyPointReference>();
  RunFrames();
  // Collects the car behind each of the three counters. A missing counter gives an empty
  // reference, so the comparison fails instead of the test crashing on a null.
  const auto scored = [&] {
    EXPECT_TRUE(drift.carDriftPoint && speed.carSpeedPoint && fly.carFlyPoint);
    const Ref<KVD_CarControllerV3> none;
    return std::vector<Ref<KVD_CarControllerV3>>{drift.carDriftPoint ? drift.carDriftPoint->kvdCar : none,
                                                 speed.carSpeedPoint ? speed.carSpeedPoint->kvdCar : none,
                                                 fly.carFlyPoint ? fly.carFlyPoint->kvdCar : none};
  };
  KVD_SceneManager::carSpawned.Raise(*first);
  EXPECT_THAT(scored(), testing::Each(first));
  EXPECT_EQ(&drift.carDriftPoint->Object(), &drift.Object()) << "on the reference's own object";

  // The new car becomes the local one before the old one is destroyed and the event is raised, so
  // the references already find the second car when they look again.
  const Ref<KVD_CarControllerV3> second = AddLocalPlayerCar({20, 0, 0});
  room.SetLocalCar(&second->Object());
  first->Object().Destroy();
  OnlineCarSelectSystem::changedCar.Raise();
  EXPECT_THAT(scored(), testing::Each(second));
}

}  // namespace
}  // namespace zt
