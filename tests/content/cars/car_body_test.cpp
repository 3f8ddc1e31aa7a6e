/*
 * Runs catalogue cars on the test street and checks the parts of the body that change: exterior
 * and cockpit, steering wheel, folding roof, active wing, brake calipers and map marker. Start
 * stores the car and the camera before the street starts, and ViewNumber then steps through the
 * views with the camera key as a player would. The tests hold keys for a while and compare poses
 * from before and after; rotations are compared by the dot product of their quaternions.
 */
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_caliper.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/material_loader.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A car of the catalogue on the test street, with the driving camera, and its body.
class CarBodyTest : public ContentTest {
 protected:
  KVD_CarControllerV3& Start(const std::string& id = "m1") {
    Database::Instance().SetCurrentCar(id);
    Database::Instance().SetCurrentCamera(0);
    return StartTestStreet();
  }

  /// Presses the camera button until the rig shows the view with this number.
  void ViewNumber(int number) {
    Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
    // Six presses go once round the cycle, so the loop ends even for a number that no view has,
    // and the assertion below reports it.
    for (int i = 0; i < 6 && rig->cameraSwitchCount != number; ++i) {
      // Key down and key up each get a frame of their own, so that the next pass counts as a new
      // press.
      Input::FeedKey(Key::C, true);
      RunFrames();
      Input::FeedKey(Key::C, false);
      RunFrames();
    }
    // A fatal assertion leaves only this helper; the calling test goes on after it.
    ASSERT_EQ(rig->cameraSwitchCount, number);
    RunFrames();
  }
};

TEST_F(CarBodyTest, TheInCarViewShowsTheCockpitAndTurnsItsOwnWheel) {
  KVD_CarControllerV3& car = Start();
  Ref<CarBodyController> body = car.Get<CarBodyController>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->m_CarBodyExterior->ActiveInHierarchy());
  EXPECT_FALSE(body->m_CarBodyInterior->ActiveInHierarchy());
  // SteeringWheel is the wheel that the controller turns, so it has to change along with the body
  // that is shown.
  EXPECT_EQ(car.SteeringWheel.Get(), body->m_SwheelLOW.Get());

  ViewNumber(2);
  EXPECT_TRUE(body->InteriorShown());
  EXPECT_FALSE(body->m_CarBodyExterior->ActiveInHierarchy());
  EXPECT_TRUE(body->m_CarBodyInterior->ActiveInHierarchy());
  ASSERT_EQ(car.SteeringWheel.Get(), body->m_SwheelHIGH.Get());
  const Quat ahead = body->m_SwheelHIGH->LocalRotation();
  Input::FeedKey(Key::D, true);
  RunSeconds(0.5f);
  Input::FeedKey(Key::D, false);
  // The dot is the cosine of half the angle between the two rotations, so below 0.999 the wheel
  // has turned by more than about 5 degrees. The absolute value is needed because q and -q are the
  // same rotation.
  EXPECT_LT(std::abs(glm::dot(ahead, body->m_SwheelHIGH->LocalRotation())), 0.999f) << "the cockpit wheel turns";

  ViewNumber(3);
  EXPECT_FALSE(body->InteriorShown()) << "every other view shows the exterior";
  EXPECT_EQ(car.SteeringWheel.Get(), body->m_SwheelLOW.Get());
}

TEST_F(CarBodyTest, ABusCameraKeepsTheExteriorEvenInTheCockpitView) {
  KVD_CarControllerV3& car = Start();
  Ref<CarBodyController> body = car.Get<CarBodyController>();
  FindComponent<KVD_Camera>()->isBus = true;
  ViewNumber(2);
  EXPECT_FALSE(body->InteriorShown());
  EXPECT_TRUE(body->m_CarBodyExterior->ActiveInHierarchy());
}

// A view change shows the roof as the last press left it at once, and only then: in between the roof moves as the
// button has it.
TEST_F(CarBodyTest, AConvertiblesRoofTakesItsPoseOncePerViewChange) {
  KVD_CarControllerV3& car = Start("s2000");
  Ref<MaterialLoader> root = car.Get<MaterialLoader>();
  ASSERT_TRUE(root && root->ambulanceDoorObject);
  SceneObject& roof = *root->ambulanceDoorObject;
  // Gives 1 when the roof stands at -170 degrees about x, and about 0.09 (the cosine of 85
  // degrees) when it has no rotation at all. Below 0.99 it is more than 16 degrees away from
  // folded.
  const auto folded = [&roof] { return std::abs(glm::dot(roof.LocalRotation(), Euler(-170, 0, 0))); };
  ViewNumber(2);
  root->CabrioOp(true);
  RunFrames();
  ASSERT_LT(folded(), 0.99f) << "the roof has only begun to fold";
  ViewNumber(3);
  EXPECT_GT(folded(), 0.9999f) << "back outside, the roof stands folded at once";
  root->CabrioOp(false);
  RunSeconds(0.5f);
  EXPECT_LT(folded(), 0.99f) << "it closes as the button has it";
  EXPECT_LT(std::abs(glm::dot(roof.LocalRotation(), Quat{})), 0.99f) << "and takes its time";
}

TEST_F(CarBodyTest, TheActiveWingRisesAtSpeedAndStopsAtItsTop) {
  KVD_CarControllerV3& car = Start("lfa");
  Ref<CarBodyController> body = car.Get<CarBodyController>();
  ASSERT_TRUE(body && body->spoVolan);
  const float rest = body->spoVolan->LocalPosition().y;
  Input::FeedKey(Key::W, true);
  ASSERT_TRUE(RunUntil([&] { return car.speed >= 40; }, 20));
  // RunUntil stops on the first frame at 40 or more, so the car is still under the speed at which
  // the wing rises.
  EXPECT_FLOAT_EQ(body->spoVolan->LocalPosition().y, rest) << "below 50 km/h the wing stays down";
  ASSERT_TRUE(RunUntil([&] { return car.speed >= 60; }, 20));
  RunSeconds(3);
  Input::FeedKey(Key::W, false);
  // No frame runs between letting go of W and this reading, so it is still the height reached at
  // speed.
  const float top = body->spoVolan->LocalPosition().y;
  EXPECT_GE(top, 8.6f);
  EXPECT_LT(top, 8.75f) << "the rise stops at its top";
}

TEST_F(CarBodyTest, BrakeCalipersSteerWithTheirWheelsButNeverRoll) {
  KVD_CarControllerV3& car = Start();
  RunSeconds(1);
  Ref<KVD_Caliper> front;
  for (const Ref<KVD_Caliper>& caliper : car.Object().GetAllInChildren<KVD_Caliper>()) {
    if (caliper->Object().Name() == "CaliperFL") front = caliper;
  }
  ASSERT_TRUE(front && front->isUpdate);
  // The caliper's rotation as seen from the car: the car's own heading drops out, and only a turn
  // against the body remains.
  const auto onCar = [&] { return Inverse(car.Object().Rotation()) * front->Object().Rotation(); };
  const Quat straight = onCar();
  Input::FeedKey(Key::W, true);
  RunSeconds(2);
  Input::FeedKey(Key::W, false);
  // Without this a car that never moved would pass the next check, since its wheels would not have
  // rolled.
  ASSERT_GT(car.speed, 10);
  EXPECT_GT(std::abs(glm::dot(onCar(), straight)), 0.9999f) << "the wheel rolls, the caliper does not";
  Input::FeedKey(Key::D, true);
  RunSeconds(0.5f);
  // Read in the same frame as the caliper's pose below, so that both belong to the same moment of
  // steering.
  const float steer = car.FrontLeftWheelCollider->wheelCollider().steerAngle;
  Input::FeedKey(Key::D, false);
  // The comparison below allows 1.5 degrees, so the steering must be well beyond that, or a
  // caliper that stays straight would pass.
  ASSERT_GT(std::abs(steer), 5);
  const float turned = glm::degrees(glm::angle(Inverse(straight) * onCar()));
  EXPECT_NEAR(turned, std::abs(steer), 1.5f) << "it turns with the steering";
}

TEST_F(CarBodyTest, OnlineTheOwnCarCarriesARedMapMarker) {
  Prefs::SetString("currentMode", "onlineGameplay");
  KVD_CarControllerV3& car = Start();
  Ref<CarBodyController> body = car.Get<CarBodyController>();
  ASSERT_TRUE(body->goCarSprite);
  EXPECT_TRUE(body->goCarSprite->IsWithin(car.Object()));
  EXPECT_EQ(body->goCarSprite->Get<Renderer>()->OwnMaterial()->GetColor(), (Color{1, 0, 0, 1}));
  ASSERT_TRUE(body->goCarSprite->Find(CarBodyController::_mainMap));
  Prefs::SetString("currentMode", "offlineGameplay");
  EXPECT_FALSE(Start().Get<CarBodyController>()->goCarSprite) << "offline the minimap draws its own arrow";
}

}  // namespace
}  // namespace zt
