/*
 * Spawns cars and trailers from templates on a flat box of ground and checks how they couple,
 * part, drive, fold and stand in traffic. The tests act on a trailer or hitch, let simulated time
 * pass through RunSeconds or RunFrames, and then read the joint, the rigidbodies and the
 * positions. A coupling made through the hitch takes about four seconds to complete, so the state
 * that follows it is read after that wait. The fixture also gathers log messages, which the test
 * of a missing wheel model searches for its error.
 */
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/trailer_connect.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"
#include "tools/level_autopilot.h"
#include "tools/mission_autopilot.h"

namespace zt {
namespace {

// Shared setup for the trailer tests. Ground and car are made on request, so a test can lay out
// its own scene, and the log is recorded from construction until destruction.
class TrailerTest : public ContentTest {
 protected:
  TrailerTest() {
    // The listener writes into this object, so the destructor has to remove it; a message logged
    // later would otherwise reach a vector that is gone.
    listener_ = Log::AddListener([this](LogLevel, std::string_view message) { lines.emplace_back(message); });
  }
  ~TrailerTest() override { Log::RemoveListener(listener_); }

  // May be called repeatedly: once ground_ is set, later calls do nothing. The box is 1 high and
  // centred at -0.5, which puts its top at y = 0, the height that the spawn positions count from.
  void Ground() {
    if (ground_) return;
    ground_ = &SceneObject::Create("Ground");
    ground_->Add<BoxCollider>(Vec3(2000, 1, 2000), Vec3(0, -0.5f, 0));
  }

  /// A car standing on flat ground, its engine running.
  KVD_CarControllerV3& Car(float x = 0) {
    // The ground has to exist before the car does, or the car would fall. Its root starts at 0.05
    // and drops onto the wheels, which is why tests let some time run before they measure.
    Ground();
    SceneObject& root = Resources::Load<Template>("Cars/m1")->Instantiate(Vec3(x, 0.05f, 0), Quat{});
    KVD_CarControllerV3& car = root.Require<KVD_CarControllerV3>();
    car.SetEnabled(true);
    return car;
  }

  // Unlike Car, this lays no ground, so a test has to call Ground or Car first.
  static KVD_TruckTrailer& Trailer(const std::string& name, Vec3 at) {
    SceneObject& root = Resources::Load<Template>("Trailers/" + name)->Instantiate(at, Quat{});
    return root.Require<KVD_TruckTrailer>();
  }

  std::vector<std::string> lines;

 private:
  int listener_ = 0;
  Ref<SceneObject> ground_;
};

TEST_F(TrailerTest, TheDelayedCouplingHoldsBothStillThenPlacesAndCouples) {
  // One moment to look at, in seconds since the hitch was asked to connect, with the state
  // expected then.
  struct Step {
    float at;
    bool trailerHeld, carHeld, coupled;
  };
  // The rows bracket each change: the trailer is let go between 3.05 and 3.15 s, the car between
  // 3.15 and 3.25 s, and the two are coupled by 3.95 s.
  const Step steps[] = {{2.9f, true, true, false},
                        {3.05f, true, true, false},
                        {3.15f, false, true, false},
                        {3.25f, false, false, false},
                        {3.95f, false, false, true}};
  for (int number = 0; number < 3; ++number) {
    SCOPED_TRACE(number);
    const std::string name = std::to_string(number);
    // Earlier pairs are left standing, so the cars are set 40 apart, at x = 0, 40 and 80, to keep
    // a new pair clear of them.
    KVD_CarControllerV3& car = Car(40.0f * number);
    RunSeconds(1);
    TrailerConnect& hitch = car.Object().Require<TrailerConnect>();
    hitch.ConnectTruckTrailder(number);
    ASSERT_TRUE(hitch.trailerObject);
    KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
    float elapsed = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.at);
      // The times are absolute, so just the difference is run: from 2.9 to 3.05 that is 0.15 s.
      RunSeconds(step.at - elapsed);
      elapsed = step.at;
      EXPECT_EQ(trailer.rigid->IsKinematic(), step.trailerHeld);
      EXPECT_EQ(car.Rigid->IsKinematic(), step.carHeld);
      EXPECT_EQ(trailer.attached, step.coupled);
    }
    // The coupling height differs by trailer, while its other two coordinates are the same for the
    // three.
    const float height = name == "0" ? 0.1f : name == "1" ? -0.2f : -0.3f;
    EXPECT_EQ(trailer.joint->anchor, Vec3(0, height, 6.1f));
    EXPECT_EQ(car.attachedTrailer.Get(), &trailer);
    EXPECT_FALSE(trailer.legs->ActiveSelf());
    EXPECT_FALSE(trailer.legs2->ActiveSelf());
    EXPECT_EQ(trailer.joint->limits, (JointLimits{.linear = Vec3(0), .angular = {25, 85, 20}}));
  }
}

TEST_F(TrailerTest, ATrailerJustDetachedCannotCoupleAgainForASecond) {
  KVD_CarControllerV3& car = Car();
  KVD_TruckTrailer& trailer = Trailer("1", {0, 0.1f, -9});
  RunFrames(2);
  // The car's coupling point meets the trailer's.
  SceneObject& carPoint = Resources::Load<Template>("Trailers/a1")->Instantiate(car.Object());
  Ref<KVD_TrailerAttachPoint> hitch = trailer.Object().Find("AttachPoint")->Get<KVD_TrailerAttachPoint>();
  ASSERT_TRUE(hitch);
  // The trigger is called by hand, so the moment of contact is exact and doesn't depend on the
  // physics step finding the two colliders together.
  hitch->OnTriggerEnter(carPoint.Require<Collider>());
  ASSERT_TRUE(trailer.attached);
  EXPECT_EQ(trailer.joint->connectedBody, car.Rigid);

  trailer.DetachTrailer();
  EXPECT_FALSE(trailer.joint->connectedBody);
  EXPECT_EQ(trailer.joint->limits, JointLimits::Free());
  EXPECT_TRUE(trailer.legs->ActiveSelf());
  EXPECT_FALSE(car.attachedTrailer);
  // The two waits add up to 1.05 s since the detachment: at 0.9 s the coupling must still refuse,
  // and 0.15 s later it must accept the same collider.
  RunSeconds(0.9f);
  hitch->OnTriggerEnter(carPoint.Require<Collider>());
  EXPECT_FALSE(trailer.joint->connectedBody) << "still locked";
  RunSeconds(0.15f);
  hitch->OnTriggerEnter(carPoint.Require<Collider>());
  EXPECT_EQ(trailer.joint->connectedBody, car.Rigid);
  EXPECT_EQ(trailer.joint->limits, (JointLimits{.linear = Vec3(0), .angular = {25, 85, 20}}));

  // Anything that is not a car's coupling point couples nothing.
  trailer.DetachTrailer();
  // Waiting past the one-second lock leaves the wrong collider as the reason for the refusal.
  RunSeconds(1.1f);
  hitch->OnTriggerEnter(car.Object().Find("Chassis/Body")->Require<Collider>());
  EXPECT_FALSE(trailer.joint->connectedBody);
}

TEST_F(TrailerTest, AWheelWithoutAModelStopsTheTrailerWithAnError) {
  Ground();
  KVD_TruckTrailer& trailer = Trailer("0", {0, 0.1f, 0});
  trailer.Object().SetName("Cart");
  // The trailer has to come to rest first, since the next check relies on no wheel moving while a
  // model is missing.
  RunSeconds(3);
  trailer.wheelModels[1] = {};
  RunFrames();
  EXPECT_TRUE(trailer.Enabled()) << "a trailer at rest moves no wheel";
  // Once the trailer rolls, its wheel models have to be moved, and the empty entry is met.
  trailer.rigid->SetVelocity({0, 0, 2});
  RunFrames();
  EXPECT_FALSE(trailer.Enabled());
  // The search compares whole messages, so the wording must match exactly. Renaming the object to
  // Cart above is what makes the name in the message predictable.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Cart wheel of the Cart is missing wheel model. This wheel is disabled"),
            lines.end());
}

TEST_F(TrailerTest, ATrailerCouplesAndFollows) {
  KVD_CarControllerV3& car = Car();
  SceneObject& root = car.Object();
  RunSeconds(1);
  TrailerConnect& hitch = root.Require<TrailerConnect>();
  hitch.ConnectTruckTrailder(1);
  ASSERT_TRUE(hitch.trailerObject);
  // Longer than the 3.95 s by which the delayed coupling is known to be complete.
  RunSeconds(4.5f);
  KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
  ASSERT_TRUE(trailer.attached);
  const Vec3 start = trailer.Object().Position();
  // The inputs are set again before each frame. The pair drives straight up to i = 300 and then
  // bends gently for the remaining 299 frames, so following is tested in a curve too.
  for (int i = 0; i < 600; ++i) {
    car.gasInput = 1;
    car.steerInput = i > 300 ? 0.3f : 0;
    RunFrames();
  }
  EXPECT_GT(Distance(trailer.Object().Position(), start), 40) << "the trailer stays behind";
  // The anchor is given in the trailer's space and the connected anchor in the car's. Brought into
  // world space they should coincide, and their distance shows how far the joint has stretched.
  const Vec3 coupling = trailer.Object().TransformPoint(trailer.joint->anchor);
  const Vec3 onCar = root.TransformPoint(trailer.joint->connectedAnchor);
  EXPECT_LT(Distance(coupling, onCar), 0.3f) << "the coupling has come apart";
  EXPECT_GT(trailer.Object().Up().y, 0.9f);
  EXPECT_GT(root.Up().y, 0.9f);
}

TEST_F(TrailerTest, TownTrafficStopsShortOfATrailerInsteadOfShovingIt) {
  // A straight lane along +z with a mission trailer standing in it, and a town car coming up behind.
  Ground();
  TrafficSystem& traffic = SceneObject::Create("Traffic").Add<TrafficSystem>();
  TrafficLane lane;
  lane.points = {{{0, 0, 0}}, {{0, 0, 300}}};
  traffic.lanes = {lane};
  traffic.Prepare();
  for (const char* name : {"m1", "2"}) {
    SCOPED_TRACE(name);
    KVD_TruckTrailer& trailer = Trailer(name, {0, 0.05f, 80});
    RunSeconds(1);
    // Taken after a second of settling, so that the drop from the spawn height doesn't count as
    // being pushed.
    const Vec3 standing = trailer.Object().Position();
    SceneObject& object = SceneObject::Create("TownCar");
    object.Add<Rigidbody>(1200, true);
    object.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
    TrafficCar& car = object.Add<TrafficCar>();
    car.system = traffic;
    // The car starts at 20 on a lane whose trailer stands at 80, leaving 60 to close. The 15
    // seconds that follow must cover both the approach and the stop.
    car.Place(0, 20, 12);
    RunSeconds(15);
    EXPECT_LT(Distance(trailer.Object().Position(), standing), 0.2f) << "the town car has moved the trailer";
    EXPECT_FALSE(car.IsKnocked());
    EXPECT_EQ(car.Holding(), TrafficCar::Hold::Obstacle);
    EXPECT_LT(car.Speed(), 0.1f);
    // The next trailer is spawned on the same spot, so both objects have to be gone; the two
    // frames let their removal take effect.
    object.Destroy();
    trailer.Object().Destroy();
    RunFrames(2);
  }
}

TEST_F(TrailerTest, AMissionTrailerAppearsInLineBehindTheCarAndCouplesAsItBacksStraightOntoIt) {
  // The car stands in a lane along +z, turned a little, with a town car queued close behind it and another passing
  // on the lane beside.
  Ground();
  TrafficSystem& traffic = SceneObject::Create("Traffic").Add<TrafficSystem>();
  TrafficLane own, beside;
  own.points = {{{0, 0, 0}}, {{0, 0, 300}}};
  beside.points = {{{-3.5f, 0, 0}}, {{-3.5f, 0, 300}}};
  traffic.lanes = {own, beside};
  traffic.Prepare();
  KVD_CarControllerV3& car = Car();
  car.Object().SetPose({0, 0.05f, 100}, Euler(0, 3, 0));
  SceneObject::Create("Cars").Add<KVD_SceneManager>().activePlayerVehicle = car;
  const auto townCar = [&](int lane, float at) -> TrafficCar& {
    SceneObject& object = SceneObject::Create("TownCar");
    object.Add<Rigidbody>(1200, true);
    object.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
    TrafficCar& town = object.Add<TrafficCar>();
    town.system = traffic;
    town.Place(lane, at);
    return town;
  };
  // The trailer is to appear behind the car, which stands at 100, so a town car at 93 is in its
  // way.
  TrafficCar& queued = townCar(0, 93);
  TrafficCar& passing = townCar(1, 206);  // Level with the trailer, coming the other way.
  RunSeconds(1);

  TrailerConnect& hitch = car.Object().Require<TrailerConnect>();
  hitch.Control(true);
  ASSERT_TRUE(hitch.trailerObject);
  ASSERT_TRUE(hitch.carAP);
  ASSERT_TRUE(queued.IsTakenAway()) << "a town car stands where the trailer appears";
  EXPECT_FALSE(passing.IsTakenAway());
  // As its spawner does.
  queued.Object().SetActive(false);
  RunSeconds(2);
  KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
  EXPECT_FALSE(trailer.attached);
  // In the car's own space x is the sideways offset and z the distance ahead. The car is turned by
  // 3 degrees, which over 6 m makes 0.31 m, so a trailer lined up with the lane instead would miss
  // the 0.2 m limit.
  const Vec3 behind = car.Object().InverseTransformPoint(trailer.Object().Position());
  EXPECT_NEAR(behind.x, 0, 0.2f) << "the trailer stands in line with the car";
  EXPECT_LT(behind.z, -6) << "the trailer stands behind the car";
  EXPECT_GT(Dot(trailer.Object().Forward(), car.Object().Forward()), 0.99f) << "the trailer faces the car's way";
  const float gap = Distance(hitch.carAP->Position(), trailer.Object().Find("AttachPoint")->Position());
  EXPECT_NEAR(gap, TrailerConnect::kMissionTrailerBackUp, 0.3f);

  // Straight back at walking pace: the couplings meet within that much.
  const Vec3 stood = car.Object().Position(), back = -car.Object().Forward();
  // The velocity is renewed before each frame, so friction can't slow the car down. The loop ends
  // on coupling, or after about 300 frames if the two never meet.
  for (float t = 0; t < 6 && !trailer.attached; t += 0.02f) {
    car.Rigid->SetVelocity(back * 1.0f);
    RunFrames();
  }
  ASSERT_TRUE(trailer.attached);
  EXPECT_LT(Distance(car.Object().Position(), stood), TrailerConnect::kMissionTrailerBackUp + 0.6f);
  EXPECT_EQ(car.attachedTrailer.Get(), &trailer);
}

/// The trailer's fold from the car's heading, in degrees, negative to the car's left.
float Fold(const KVD_CarControllerV3& car, const KVD_TruckTrailer& trailer) {
  return SignedAngle(FlatDirection(car.Object().Forward()), FlatDirection(trailer.Object().Forward()), kUp);
}

/// A car that pressed its nose against a wall with its trailer folded behind it, as after a tight turn, backs out:
/// straight back it would fold the trailer onto its drawbar's stop; it steers its tail under the trailer instead,
/// and comes out with the trailer nearer in line and every wheel on the road.
TEST_F(TrailerTest, ACarBackingOutWithItsTrailerFoldedBringsTheTrailerInLine) {
  // Steering one way leaves the trailer's heading behind on the other side, so steer 1 folds it to
  // the left.
  for (const float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer > 0 ? "folded to the left" : "folded to the right");
    KVD_CarControllerV3& car = Car();
    SceneObject& root = car.Object();
    TrafficSystem& lanes = SceneObject::Create("Traffic").Add<TrafficSystem>();
    // The player's car, which the keys drive.
    SceneObject& cars = SceneObject::Create("Cars");
    cars.Add<KVD_SceneManager>().activePlayerVehicle = car;
    car.canControl = true;
    // Driven with the keys, as the scripts drive it; the settings are shared, and kept for the tests after this one.
    const Asset<KVD_Settings> settings = car.KvdSettings();
    // A failed ASSERT returns from the test at once. Restoring in a destructor puts the shared
    // setting back on that way out as well as at the end of a pass.
    struct Restore {
      Asset<KVD_Settings> settings;
      KVD_Settings::ControllerType type;
      ~Restore() { settings->controllerType = type; }
    } restore{settings, settings->controllerType};
    settings->controllerType = KVD_Settings::ControllerType::Keyboard;
    RunSeconds(1);
    TrailerConnect& hitch = root.Require<TrailerConnect>();
    hitch.ConnectTruckTrailder(1);
    ASSERT_TRUE(hitch.trailerObject);
    RunSeconds(4.5f);
    KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
    ASSERT_TRUE(trailer.attached);
    // A tight turn at walking pace folds the trailer.
    LevelAutopilot pilot(car, lanes);
    // The first frames go straight, to i = 60, before the wheel is turned. W is let go at speed 8,
    // and the loop stops at a fold of 45 degrees or after 1200 frames.
    for (int i = 0; i < 1200 && std::abs(Fold(car, trailer)) < 45; ++i) {
      pilot.Hold(Key::W, car.speed < 8);
      pilot.SteerTo(i > 60 ? steer : 0);
      RunFrames();
    }
    const float folded = Fold(car, trailer);
    ASSERT_GT(std::abs(folded), 40) << "the turn did not fold the trailer";
    // A wall across the car's nose.
    SceneObject& wall = SceneObject::Create("Wall");
    const Vec3 ahead = FlatDirection(root.Forward());
    // The wall is 1 thick and centred 4 ahead, so its near face is 3.5 from the car's position.
    wall.SetPose(root.Position() + ahead * 4.0f + Vec3(0, 1, 0), LookRotation(ahead));
    wall.Add<BoxCollider>(Vec3(12, 2, 1));
    BackOutManoeuvre backing(car, pilot, "test driver");
    bool backedOut = false;
    // The gear last shifted to. A key stays held over many frames, and without this memory the
    // same shift would be requested again in each of them.
    int lever = 0;
    for (int i = 0; i < 60 * 40 && !backedOut; ++i) {
      // When the manoeuvre doesn't take the controls, the test driver goes on pressing straight
      // ahead at the wall.
      if (!backing.Step(false)) {
        pilot.SteerTo(0);
        pilot.Hold(Key::W, true);
      }
      backedOut = backing.Done();
      // The gear lever's keys, as the driving screen takes them: a key shifts only where the lever moves.
      for (const auto& [key, gear] : {std::pair{Key::R, -1}, std::pair{Key::F, 0}}) {
        if (!pilot.Holding(key) || lever == gear) continue;
        lever = gear;
        car.SemiAutomaticGear = true;
        car.NGear = false;
        car.ChangingGearControl(gear);
      }
      RunFrames();
    }
    // The keys are let go before the checks, so that they don't stay pressed into the next pass.
    pilot.Release();
    ASSERT_TRUE(backedOut);
    // The fold must shrink by more than 10 degrees: from 45 it has to end below 35, to either
    // side.
    EXPECT_LT(std::abs(Fold(car, trailer)), std::abs(folded) - 10) << "folded from " << folded;
    for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) {
      EXPECT_TRUE(wheel->wheelCollider().IsGrounded()) << wheel->Object().Name();
    }
    // The second pass builds a new car at the same place, so what this one made is cleared away.
    // The ground stays, as the fixture keeps it.
    root.Destroy();
    trailer.Object().Destroy();
    wall.Destroy();
    lanes.Object().Destroy();
    cars.Destroy();
    RunFrames(2);
  }
}

}  // namespace
}  // namespace zt
