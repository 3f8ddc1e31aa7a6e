/*
 * Takes a car off a strip of road and checks that the level loader puts it back at rest, with a
 * hitched trailer behind it. The target is the last pose sampled on the road, or the level's start
 * when there is none. With a trailer the recovery runs in timed stages of holding, placing,
 * coupling and releasing, so the tests advance the clock in short runs and look at the state
 * between them. A mission trailer goes through similar stages by itself when it is first hitched.
 */
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_loader.h"
#include "game/levels/start_point_script.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/material_loader.h"
#include "game/vehicle/trailer_connect.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// A road strip along +z with grass beside it, a car and the level loader.
class LevelRecoveryTest : public CarTest {
 protected:
  LevelRecoveryTest() {
    SceneObject& road = SceneObject::Create("Road");
    road.SetLayer(layer::kRoad);
    // Both boxes have their top at y = 0. The road covers x from -4 to 4 and the grass starts
    // right at 4, so a car put at x = 30 stands on ground without the road layer.
    road.Add<BoxCollider>(Vec3(8, 1, 400), Vec3(0, -0.5f, 0));
    SceneObject& grass = SceneObject::Create("Grass");
    grass.Add<BoxCollider>(Vec3(100, 1, 400), Vec3(54, -0.5f, 0));
    loader = &SceneObject::Create("LevelLoader").Add<LevelLoader>();
  }
  // The active script is static and would otherwise outlive the test that set it.
  ~LevelRecoveryTest() override { StartPointScript::activeScript = {}; }

  /// A trailer with its box, body and drawbar joint, set down at `position` (turned by `yaw` degrees).
  KVD_TruckTrailer& AddTrailer(const char* name, const Vec3& position, float yaw = 0) {
    SceneObject& towed = SceneObject::Create(name);
    towed.SetPose(position, Euler(0, yaw, 0));
    towed.Add<BoxCollider>(Vec3(2, 1, 4));
    KVD_TruckTrailer& trailer = towed.Add<KVD_TruckTrailer>();
    trailer.rigid = towed.Add<Rigidbody>();
    trailer.joint = towed.Add<Joint>();
    // The box reaches 2 forward from its centre, so the coupling point lies 0.5 in front of it.
    trailer.joint->anchor = {0, 0, 2.5f};
    return trailer;
  }

  LevelLoader* loader = nullptr;
};

TEST_F(LevelRecoveryTest, TheCarGoesBackToWhereItLastStoodOnTheRoadAtRest) {
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, -150});
  loader->activeCar = car.Object();
  Drive(car, 1, 0, 0, 3);
  // This is a reference, so later reads see new samples, while onRoad below keeps a copy to
  // compare with.
  const MaterialLoader& root = *car.Object().Get<MaterialLoader>();
  // A zero vector stands for no sample yet. The car starts at z = -150, so a real sample here
  // cannot be mistaken for it.
  ASSERT_NE(root.lastPosOnRoad, Vec3(0)) << "the road under the car was never sampled";
  const Vec3 onRoad = root.lastPosOnRoad;
  EXPECT_GT(onRoad.z, -150) << "sampled while it drove";

  // Off the road onto the grass, turned aside and still rolling: the samples there find no road.
  car.Object().SetPosition({30, 0.05f, onRoad.z});
  car.Object().SetRotation(Euler(0, 70, 0));
  car.Rigid->SetVelocity({6, 0, 0});
  RunSeconds(2);
  EXPECT_EQ(root.lastPosOnRoad, onRoad);

  // Without a trailer the car is put back within the call, so its pose is checked before any more
  // time runs.
  loader->Recovery();
  EXPECT_LT(Distance(car.Object().Position(), onRoad), 0.01f);
  EXPECT_NEAR(onRoad.y, 0.5f, 0.1f) << "put down from just above the road";
  EXPECT_NEAR(car.Object().EulerAngles().y, root.lastRotOnRoad.y, 0.5f);
  EXPECT_LT(std::abs(DeltaAngle(car.Object().EulerAngles().y, 0)), 3) << "faces along the road again";
  EXPECT_EQ(car.Rigid->Velocity(), Vec3(0));
  // The car is set down about half a unit up, so it gets a second to drop and settle.
  RunSeconds(1);
  EXPECT_LT(std::abs(car.Object().Position().x), 2) << "stays on the road";
}

TEST_F(LevelRecoveryTest, AHitchedTrailerIsHeldThenPutBackBehindTheCarAndBothLetGoInTurn) {
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, -150});
  loader->activeCar = car.Object();
  KVD_TruckTrailer& trailer = AddTrailer("Trailer", {0, 0.6f, -157});
  SceneObject& towed = trailer.Object();
  // The recovery finds the trailer through this hitch on the car.
  car.Object().Add<TrailerConnect>().trailerObject = towed;
  trailer.AttachTrailer(car);
  Drive(car, 0.6f, 0, 0, 3);
  ASSERT_TRUE(trailer.attached);

  car.Object().SetPosition({30, 0.05f, car.Object().Position().z});
  RunSeconds(0.1f);
  const Vec3 left = towed.Position();
  loader->Recovery();
  EXPECT_FALSE(trailer.joint->connectedBody) << "uncoupled while the car moves";
  EXPECT_TRUE(trailer.rigid->IsKinematic());
  EXPECT_TRUE(car.Rigid->IsKinematic());
  // The runs add up to 1.7, 1.9, 2.3 and 2.7 s after the recovery, each just before or just after
  // a stage. The trailer is let go before the car, so it is already free while the car still holds
  // the coupling in place.
  RunSeconds(1.7f);
  EXPECT_LT(Distance(towed.Position(), left), 0.01f) << "held where it was";
  RunSeconds(0.2f);
  EXPECT_LT(Distance(towed.Position(), car.Object().Position()), 10) << "behind the car after 1.8 s";
  EXPECT_TRUE(trailer.joint->connectedBody) << "coupled again";
  EXPECT_TRUE(trailer.rigid->IsKinematic());
  RunSeconds(0.4f);
  EXPECT_FALSE(trailer.rigid->IsKinematic()) << "free at 2.2 s";
  EXPECT_TRUE(car.Rigid->IsKinematic());
  RunSeconds(0.4f);
  EXPECT_FALSE(car.Rigid->IsKinematic()) << "the car moves again at 2.6 s";
}

TEST_F(LevelRecoveryTest, AMissionTrailerOnTheSchedulersHitchIsHeldAndPutBackBehindThePlayersCar) {
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, -150});
  loader->activeCar = car.Object();
  KVD_TruckTrailer& trailer = AddTrailer("MissionTrailer", {0, 0.6f, -157});
  SceneObject& towed = trailer.Object();
  // The hitch that holds the trailer is not the car's but the scheduler's, far off the road.
  SceneObject& services = SceneObject::Create("DriverMissionSystem");
  // The distance also makes a mix-up visible: a trailer put behind the hitch's own object would
  // miss the limit of 10 from the car by far.
  services.SetPosition({200, 0, 200});
  DriverMissionSystem& scheduler = services.Add<DriverMissionSystem>();
  services.Add<TrailerConnect>().trailerObject = towed;
  trailer.AttachTrailer(car);
  Drive(car, 0.6f, 0, 0, 3);
  ASSERT_TRUE(trailer.attached);

  car.Object().SetPosition({30, 0.05f, car.Object().Position().z});
  RunSeconds(0.1f);
  // Without the mission's flags the recovery knows only the car's own hitch and leaves the trailer coupled.
  loader->Recovery();
  EXPECT_TRUE(trailer.joint->connectedBody);
  // This is longer than the 2.6 s the stages take, so nothing from the first recovery can run into
  // the second.
  RunSeconds(3);

  // The flag and the reference are set together; with them the recovery looks for the trailer on
  // the scheduler's hitch.
  loader->dms = scheduler;
  loader->dmsBool = true;
  car.Object().SetPosition({30, 0.05f, car.Object().Position().z});
  RunSeconds(0.1f);
  loader->Recovery();
  EXPECT_FALSE(trailer.joint->connectedBody) << "uncoupled while the car moves";
  EXPECT_TRUE(trailer.rigid->IsKinematic());
  RunSeconds(1.9f);
  EXPECT_LT(Distance(towed.Position(), car.Object().Position()), 10) << "behind the player's car, not the hitch's object";
  EXPECT_EQ(trailer.joint->connectedBody.Get(), car.Rigid.Get()) << "coupled to the car again";
  RunSeconds(1);
  EXPECT_FALSE(trailer.rigid->IsKinematic());
  EXPECT_FALSE(car.Rigid->IsKinematic());
}

// The package's trailer hangs on the car's own hitch, the feeding mission's on the scheduler's.
class MissionTrailerStraightening : public LevelRecoveryTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each place of the hitch. Unlike the tests above it never calls Recovery: attaching
// the trailer starts the stages, and the two loader flags checked right afterwards show that they
// were started.
TEST_P(MissionTrailerStraightening, TheFirstHitchInTheLevelSetsTheTrailerStraightBehindTheCarOnce) {
  const bool onTheScheduler = GetParam();
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, -150});
  loader->activeCar = car.Object();
  // Set down askew and off to the side, as a trailer can be when the car backs onto it.
  KVD_TruckTrailer& trailer = AddTrailer("MissionTrailer", {2, 0.6f, -156.5f}, 35);
  SceneObject& towed = trailer.Object();
  trailer.misO = true;
  if (onTheScheduler) {
    SceneObject& services = SceneObject::Create("DriverMissionSystem");
    DriverMissionSystem& scheduler = services.Add<DriverMissionSystem>();
    services.Add<TrailerConnect>().trailerObject = towed;
    loader->dms = scheduler;
    loader->dmsBool = true;
  } else {
    car.Object().Add<TrailerConnect>().trailerObject = towed;
  }
  RunSeconds(0.5f);

  trailer.AttachTrailer(car);
  EXPECT_TRUE(loader->dmsContBool);
  EXPECT_TRUE(loader->traRec4);
  // The checks fall at 0.9, 1.1, 1.9 and 2.9 s after the hitch: still coupled, uncoupled with the
  // car held, straight and coupled again, then both bodies free.
  RunSeconds(0.9f);
  EXPECT_TRUE(trailer.joint->connectedBody) << "still coupled before 1 s";
  RunSeconds(0.2f);
  EXPECT_FALSE(trailer.joint->connectedBody) << "uncoupled at 1 s";
  EXPECT_TRUE(car.Rigid->IsKinematic());
  RunSeconds(0.8f);
  EXPECT_LT(std::abs(DeltaAngle(towed.EulerAngles().y, car.Object().EulerAngles().y)), 1) << "straight behind the car";
  // The offset is measured along the car's own heading, so a negative value means behind it
  // whichever way it faces. Below -3 the trailer's centre is clear of the car's.
  EXPECT_LT(Dot(towed.Position() - car.Object().Position(), car.Object().Forward()), -3) << "behind it, not in it";
  EXPECT_EQ(trailer.joint->connectedBody.Get(), car.Rigid.Get()) << "coupled to the car again";
  RunSeconds(1);
  EXPECT_FALSE(trailer.rigid->IsKinematic());
  EXPECT_FALSE(car.Rigid->IsKinematic());

  // Hitched again later in the level: nothing more happens.
  trailer.DetachTrailer();
  RunSeconds(1.1f);
  trailer.AttachTrailer(car);
  // The flag was true after the first hitch, so this shows both that it was cleared and that a
  // second hitch does not set it again.
  EXPECT_FALSE(loader->traRec4);
}

// Bool() supplies false and true; the lambda gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(Hitches, MissionTrailerStraightening, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheScheduler" : "OnTheCar"; });

TEST_F(LevelRecoveryTest, ACarNeverOnARoadGoesToTheLevelsStart) {
  SceneObject& start = SceneObject::Create("StartPoint");
  start.SetPose({0, 0.6f, 40}, Euler(0, 180, 0));
  StartPointScript& level = start.Add<StartPointScript>();
  level.SetEnabled(false);  // Only its place is wanted, not the level it would start.
  StartPointScript::activeScript = level;
  // The car starts on the grass turned by 90 degrees, while the start point faces 180, so the last
  // check can pass only if the rotation is taken over too.
  KVD_CarControllerV3& car = AddCar("m1", {30, 0.05f, 0}, 90);
  loader->activeCar = car.Object();
  // This gives the road sampling time to run and find nothing, which leaves the start point as the
  // only target.
  RunSeconds(1.5f);
  loader->Recovery();
  EXPECT_LT(Distance(car.Object().Position(), start.Position()), 0.01f);
  EXPECT_LT(std::abs(DeltaAngle(car.Object().EulerAngles().y, 180)), 0.5f);
}

}  // namespace
}  // namespace zt
