/*
 * Moves the tuning sliders over a showroom car and checks that each value travels from the screen
 * to the wheels and into the cart. A slider changes the car at once and adds a cart line; removing
 * the line puts the car back, while a purchase writes the value to the store. The tests compare
 * snapshots of the wheels taken before and after a step. A second fixture lets a car settle on a
 * road and measures how the suspension target changes its ride height.
 */
#include <cmath>
#include <functional>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_performance_ui.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The tuning screen over the showroom's "m1", in the menu scene.
class TuningTest : public ContentTest {
 protected:
  // The order matters. The store gets its only record and the garage its current car before the
  // screen is created, and two frames then let the car load. The cart reads its properties last,
  // once the car's own values are in place.
  void SetUp() override {
    Scenes::Register("0-ASIL MENU", [](Scene&) {});
    Scenes::Load("0-ASIL MENU");
    RunFrames(1);
    Database& db = Database::Instance();
    db.SetCurrentCar("m1");
    Database::CarProperties records;
    records["m1"] = CarProperty{};
    db.SetCarCustomizationInfos(records);
    SceneObject::Create("Garage").Add<GarageManager>();
    market = SceneObject::Create("Cart").Add<CarCustomizationMarketManager>();
    SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate();
    GarageManager::Instance()->currentCar = made;
    screen = SceneObject::Create("Tuning").Add<CarPerformanceUI>();
    RunFrames(2);
    car = made.Get<CarCustomization>();
    kvd = made.Get<KVD_CarControllerV3>();
    market->LoadCarProperties();
  }

  // Order is front left, front right, rear left, rear right, so even indices are left wheels and
  // odd ones right. The index is not checked and must be 0 to 3.
  Ref<KVD_WheelCollider> Wheel(int i) const {
    const Ref<KVD_WheelCollider> wheels[] = {kvd->FrontLeftWheelCollider, kvd->FrontRightWheelCollider,
                                             kvd->RearLeftWheelCollider, kvd->RearRightWheelCollider};
    return wheels[i];
  }
  // Uses the same order as Wheel, so one index names the same corner for the collider and for the
  // visible wheel.
  Ref<SceneObject> Model(int i) const {
    const Ref<SceneObject> models[] = {kvd->FrontLeftWheelTransform, kvd->FrontRightWheelTransform,
                                       kvd->RearLeftWheelTransform, kvd->RearRightWheelTransform};
    return models[i];
  }

  /// Everything a tuning value can move, for one look at the car.
  struct Look {
    float target[4], camber[4], colliderX[4], modelX[4], modelTilt[4], scale[4];
    float bodyY;
  };
  // Copies plain numbers, so an earlier look stays as it was when the car changes. Scale and tilt
  // come from the visible wheel, target and camber from the collider.
  Look Take() const {
    Look look{};
    for (int i = 0; i < 4; ++i) {
      look.target[i] = Wheel(i)->wheelCollider().suspensionSpring.targetPosition;
      look.camber[i] = Wheel(i)->camber;
      look.colliderX[i] = Wheel(i)->Object().LocalPosition().x;
      look.modelX[i] = Model(i)->LocalPosition().x;
      look.modelTilt[i] = EulerAngles(Model(i)->LocalRotation()).z;
      look.scale[i] = Model(i)->LocalScale().x;
    }
    look.bodyY = kvd->chassis->LocalPosition().y;
    return look;
  }

  Ref<CarCustomizationMarketManager> market;
  Ref<CarPerformanceUI> screen;
  Ref<CarCustomization> car;
  Ref<KVD_CarControllerV3> kvd;
};

TEST_F(TuningTest, AnUnsetRecordTakesTheCarsOwnValues) {
  const CarProperty& live = car->currentCarProperty;
  EXPECT_FLOAT_EQ(live.carFrontSuspension, Wheel(1)->wheelCollider().suspensionSpring.targetPosition);
  EXPECT_FLOAT_EQ(live.carRearSuspension, Wheel(3)->wheelCollider().suspensionSpring.targetPosition);
  EXPECT_FLOAT_EQ(live.carCamber, Wheel(0)->camber);
  EXPECT_FLOAT_EQ(live.carSpacerFront, 0);
  EXPECT_FLOAT_EQ(live.carSpacerRear, 0);
  EXPECT_FLOAT_EQ(live.carJantSize, 1);
  // Reading the values into the screen must not count as a change by the player, so the cart has
  // to stay empty.
  screen->GetSuspensionValue();
  ASSERT_TRUE(market->cartInfos.empty());
  // The upper limit is not a fixed distance from the stock target: 0.65 gives 0.77, which is 0.12
  // more, while 0.5 gives 0.74, which is 0.24 more.
  EXPECT_EQ(CarCustomizationPerformance::SuspensionDownLimitCreate(0.65f), (std::vector<float>{0.77f, 0.22f}));
  EXPECT_EQ(CarCustomizationPerformance::SuspensionDownLimitCreate(0.7f), (std::vector<float>{0.82f, 0.25f}));
  EXPECT_EQ(CarCustomizationPerformance::SuspensionDownLimitCreate(0.5f), (std::vector<float>{0.74f, 0.2f}));
}

TEST_F(TuningTest, EachValueMovesTheWheelsAndARemovedLinePutsThemBack) {
  struct Case {
    const char* key;
    void (CarPerformanceUI::*slider)(float);
    float value;
    float CarProperty::*field;
    // Besides the expected movement, the suspension and spacer checks also look at a wheel of the
    // other axle, which must stay where it was.
    std::function<bool(const Look& before, const Look& after)> moved;
  };
  const Case cases[] = {
      {"CarFrontSuspension", &CarPerformanceUI::CarFrontSliderChanged, 0.74f, &CarProperty::carFrontSuspension,
       [](const Look& b, const Look& a) {
         // A higher target lowers the body: 0.74 in front must bring it down by more than a
         // centimetre, and 0.2 at the rear in the next case must raise it by as much.
         return a.target[0] == 0.74f && a.target[1] == 0.74f && a.target[2] == b.target[2] && a.bodyY < b.bodyY - 0.01f;
       }},
      {"CarRearSuspension", &CarPerformanceUI::CarRearSliderChanged, 0.2f, &CarProperty::carRearSuspension,
       [](const Look& b, const Look& a) {
         return a.target[3] == 0.2f && a.target[2] == 0.2f && a.target[0] == b.target[0] && a.bodyY > b.bodyY + 0.01f;
       }},
      {"CarCamber", &CarPerformanceUI::CarCamberSliderChanged, 6, &CarProperty::carCamber,
       [](const Look&, const Look& a) {
         // The right wheel tilts by +6 and the left by -6. An angle of -6 may be read as 354, and
         // the remainder of 354 + 6 by 360 is 0, so both readings pass.
         return a.camber[0] == 6 && a.camber[3] == 6 && std::abs(std::remainder(a.modelTilt[1] - 6, 360.0f)) < 0.1f &&
                std::abs(std::remainder(a.modelTilt[0] + 6, 360.0f)) < 0.1f;
       }},
      {"CarSpacerFront", &CarPerformanceUI::CarSpacerFrontSliderChanged, 0.05f, &CarProperty::carSpacerFront,
       [](const Look& b, const Look& a) {
         // Left wheels move towards negative x and right wheels towards positive x, so a spacer
         // widens the track on both sides.
         return std::abs(a.colliderX[0] - (b.colliderX[0] - 0.05f)) < 1e-5f &&
                std::abs(a.colliderX[1] - (b.colliderX[1] + 0.05f)) < 1e-5f &&
                std::abs(a.modelX[1] - (b.modelX[1] + 0.05f)) < 1e-5f && a.colliderX[3] == b.colliderX[3];
       }},
      {"CarSpacerRear", &CarPerformanceUI::CarSpacerRearSliderChanged, 0.04f, &CarProperty::carSpacerRear,
       [](const Look& b, const Look& a) {
         // The rear track is set from the front wheels' stock track.
         return std::abs(a.colliderX[3] - (b.colliderX[1] + 0.04f)) < 1e-5f &&
                std::abs(a.modelX[2] - (b.modelX[0] - 0.04f)) < 1e-5f && a.colliderX[0] == b.colliderX[0];
       }},
      {"CarJantSize", &CarPerformanceUI::CarJantSizeSliderChanged, 1.08f, &CarProperty::carJantSize,
       [](const Look& b, const Look& a) { return std::abs(a.scale[0] - b.scale[0] * 1.08f) < 1e-5f; }},
  };
  for (const Case& c : cases) {
    // Taken anew for each case. All cases share one car, so a value that was not fully put back
    // would also disturb the next case.
    const Look before = Take();
    (screen.Get()->*c.slider)(c.value);
    const Look after = Take();
    EXPECT_TRUE(c.moved(before, after)) << c.key;
    EXPECT_FLOAT_EQ(market->buyedCarProperty.*c.field, c.value) << c.key;
    Ref<CartInfo> line = market->FindCartByName(c.key);
    ASSERT_TRUE(line) << c.key;
    // Removing the line is the undo under test: it has to restore the wheels as well as empty the
    // cart.
    market->RemoveCart(c.key, *line);
    const Look back = Take();
    for (int i = 0; i < 4; ++i) {
      // Restored values must match exactly, since a small error would add up over repeated
      // changes. Only the body height is given a tolerance.
      EXPECT_EQ(back.target[i], before.target[i]) << c.key;
      EXPECT_EQ(back.colliderX[i], before.colliderX[i]) << c.key;
      EXPECT_EQ(back.modelX[i], before.modelX[i]) << c.key;
      EXPECT_EQ(back.scale[i], before.scale[i]) << c.key;
    }
    // The record keeps one camber for all four wheels: the front one the car came with.
    EXPECT_EQ(back.camber[0], before.camber[0]) << c.key;
    EXPECT_NEAR(back.bodyY, before.bodyY, 1e-6f) << c.key;
    // With the line gone, the cart's record must fall back to the value in the car's live record.
    EXPECT_FLOAT_EQ(market->buyedCarProperty.*c.field, car->currentCarProperty.*c.field) << c.key;
  }
  EXPECT_TRUE(market->cartInfos.empty());
}

TEST_F(TuningTest, BoughtTuningIsStoredAndAppliedAgain) {
  screen->CarCamberSliderChanged(4);
  screen->CarSpacerFrontSliderChanged(0.03f);
  // Funds are set before the purchase so that it cannot fail for lack of money.
  Database::Instance().SetGold(10000);
  Database::Instance().SetCash(100000);
  ASSERT_TRUE(market->Purchase());
  const CarProperty stored = Database::Instance().CarCustomizationInfos().at("m1");
  EXPECT_FLOAT_EQ(stored.carCamber, 4);
  EXPECT_FLOAT_EQ(stored.carSpacerFront, 0.03f);
  // A rear wheel is checked because the single stored camber applies to all four.
  EXPECT_FLOAT_EQ(Wheel(2)->camber, 4);
}

/// A car of the catalogue on a flat road, settled.
class TuningOnTheRoadTest : public ContentTest {
 protected:
  // Gives the height of the car's origin once it has come to rest. The road box is 1 thick and
  // centred at -0.5, so its top lies at 0 and the car drops from 0.6 above it. Four seconds let
  // the bouncing die down, and car and road are removed afterwards so that the next call starts
  // with neither.
  float RideHeight(float front, float rear) {
    CarProperty record;
    record.carFrontSuspension = front;
    record.carRearSuspension = rear;
    Database::CarProperties records;
    records["m1"] = record;
    Database::Instance().SetCarCustomizationInfos(records);
    Database::Instance().SetCurrentCar("m1");
    SceneObject& road = SceneObject::Create("Road");
    road.Add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
    SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate(Vec3(0, 0.6f, 0), Quat{});
    RunSeconds(4);
    const float height = made.Position().y;
    made.Destroy();
    road.Destroy();
    RunFrames(1);
    return height;
  }
};

TEST_F(TuningOnTheRoadTest, ASofterTargetLowersTheBody) {
  const float high = RideHeight(0.2f, 0.2f);
  const float low = RideHeight(0.8f, 0.8f);
  // Suspension travel is 0.2 m: 0.6 of it is 0.12 m.
  EXPECT_GT(high - low, 0.08f) << high << " " << low;
}

}  // namespace
}  // namespace zt
