/*
 * Drives the test street's car with fed key presses and checks two parts of the driving screen:
 * the label for speed points and the drift switch. Start loads the street and hands back the
 * spawned car; the test then finds the screen's component and reads its state after running
 * frames. A fed key stays down until it is fed as released, so presses and releases come in pairs.
 */
#include <cstdlib>
#include <optional>

#include "engine/physics/rigidbody.h"
#include "engine/render/window.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DrivingPointsTest : public ContentTest {
 protected:
  KVD_CarControllerV3& Start() {
    Scenes::Load("TestStreet");
    RunSeconds(3);
    Ref<KVD_CarSpawner> spawner = FindComponent<KVD_CarSpawner>();
    // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return void.
    EXPECT_TRUE(spawner && spawner->car);
    return *spawner->car;
  }
  // Set ZENTARO_SHOTS to a folder to look at the screen at the moments that matter.
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("ZENTARO_SHOTS")) {
      // Made at the first picture and then kept, so a run without ZENTARO_SHOTS opens no window.
      if (!window_) window_.emplace(WindowOptions{.title = "shots", .width = 1280, .height = 720, .offscreen = true});
      RunFrames();
      window_->Capture().SavePng(std::string(folder) + "/" + name + ".png");
    }
  }

 private:
  std::optional<Window> window_;
};

// Above 100 km/h the speed label shows its icon, name and a growing score; slower, it floats away and is free again.
TEST_F(DrivingPointsTest, SpeedPointsShowWhileFastAndFloatAwayAfter) {
  KVD_CarControllerV3& car = Start();
  Ref<CarPointUIController> labels = CarPointUIController::Instance();
  ASSERT_TRUE(labels);
  Input::FeedKey(Key::W, true);
  // Gives up after 60 * 20 = 1200 frames. Aiming for 115 leaves a margin over 100, so the label
  // stays up during the checks that follow.
  for (int i = 0; i < 60 * 20 && car.speed < 115; ++i) RunFrames();
  ASSERT_GT(car.speed, 100);
  RunSeconds(0.5f);
  ASSERT_TRUE(labels->usagePointUI.contains(CarPointType::Speed));
  // Refers to the label itself and not to its map entry, because the entry is gone by the end of
  // the test while the label is still read.
  CarPointUI& label = *labels->usagePointUI.at(CarPointType::Speed);
  EXPECT_TRUE(label.Object().ActiveInHierarchy());
  EXPECT_EQ(label.pointDescriptionText->text, "SPEED");
  EXPECT_FALSE(label.pointImage->text.empty());
  const int early = std::stoi(label.scoreText->text);
  RunSeconds(0.5f);
  EXPECT_GT(std::stoi(label.scoreText->text), early);
  EXPECT_EQ(label.Object().LocalScale().x, 1);
  Shoot("points_speed");

  Input::FeedKey(Key::W, false);
  Input::FeedKey(Key::S, true);
  for (int i = 0; i < 60 * 5 && car.speed >= 100; ++i) RunFrames();
  // The two waits bracket the animation: after 0.3 s the score is still floating, and 1.2 s later
  // the label must be free again.
  RunSeconds(0.3f);
  EXPECT_TRUE(label.isAnim);
  EXPECT_TRUE(label.scoreAnimText->Object().ActiveInHierarchy()) << "the score floats away";
  Shoot("points_float");
  RunSeconds(1.2f);
  Input::FeedKey(Key::S, false);
  EXPECT_FALSE(labels->usagePointUI.contains(CarPointType::Speed));
  EXPECT_FALSE(label.isUsing);
  EXPECT_FALSE(label.Object().ActiveInHierarchy());
}

// The drift switch retunes the car and lights up; pressed again it gives the car back its grip.
TEST_F(DrivingPointsTest, TheDriftSwitchTogglesDriftMode) {
  KVD_CarControllerV3& car = Start();
  Ref<driftsystem> drift = FindComponent<driftsystem>();
  ASSERT_TRUE(drift && drift->driftButton && drift->img);
  ASSERT_TRUE(drift->burnButton);
  EXPECT_FALSE(drift->burnButton->Object().ActiveInHierarchy()) << "burnout needs a room";
  // Kept from before the switch: drift mode moves COM by 0.45 along z, and the second press must
  // bring it back to this value.
  const Vec3 com = car.COM->LocalPosition();
  Input::FeedKey(Key::G, true);
  RunFrames();
  // Without the release, the second press further down would not count as a new one.
  Input::FeedKey(Key::G, false);
  RunFrames();
  EXPECT_TRUE(drift->driftMod);
  EXPECT_FALSE(car.ESP);
  EXPECT_EQ(drift->img->color, drift->onColor);
  EXPECT_NEAR(car.COM->LocalPosition().z, com.z + 0.45f, 1e-4f);
  Shoot("drift_on");
  Input::FeedKey(Key::G, true);
  RunFrames();
  Input::FeedKey(Key::G, false);
  RunFrames();
  EXPECT_FALSE(drift->driftMod);
  EXPECT_TRUE(car.ESP);
  EXPECT_EQ(drift->img->color, drift->offColor);
  EXPECT_NEAR(car.COM->LocalPosition().z, com.z, 1e-4f);
}

}  // namespace
}  // namespace zt
