/*
 * Checks which way signs, markers and name tags turn, which camera the scene registry names, and a
 * delayed camera switch-off. Facing is tested through the dot product of two unit vectors, which
 * is 1 when they agree. The registry's mainCamera links the parts: one component reports a camera
 * to it and another turns toward the camera it names.
 */
#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "game/vehicle/billboards.h"

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using BillboardTest = EngineTest;

// Positions the object before the caller adds components to it, so they find it in place.
SceneObject& Place(std::string name, Vec3 at) {
  SceneObject& object = SceneObject::Create(std::move(name));
  object.SetPosition(at);
  return object;
}

TEST_F(BillboardTest, AnUprightSignStaysUprightAndOnlyTurnsAboutItsPost) {
  SceneObject& camera = Place("Camera", {10, 30, 10});
  SceneObject& sign = Place("Sign", {0, 0, 0});
  LookAtFreeTarget& facing = sign.Add<LookAtFreeTarget>();
  facing.Target = camera;
  facing.LockY = true;
  RunFrames();
  EXPECT_NEAR(sign.Forward().y, 0, 1e-4f) << "the camera high above does not tip it";
  // With the height dropped, the way to (10, 30, 10) is (10, 0, 10), which points along (1, 0, 1).
  EXPECT_NEAR(Dot(sign.Forward(), Normalized(Vec3(1, 0, 1))), 1, 1e-4f);
  facing.LockY = false;
  RunFrames();
  // Toward the camera the vertical part is 30 out of a distance of about 33.2, or 0.9, well over
  // the bound.
  EXPECT_GT(sign.Forward().y, 0.5f) << "unlocked, it looks up at the camera";
}

TEST_F(BillboardTest, AMarkerNeverTurnsTowardTheMinimapCamera) {
  // Only the name tells this target apart: it carries no Camera component.
  SceneObject& minimap = Place("MiniMapCamera", {0, 300, 0});
  SceneObject& marker = Place("Marker", {5, 0, 5});
  // Starts turned by 30 degrees, so that a marker left alone differs from one reset to zero.
  marker.SetRotation(Euler(0, 30, 0));
  marker.Add<LookAtFreeTarget>().Target = minimap;
  RunFrames(3);
  EXPECT_NEAR(marker.EulerAngles().y, 30, 1e-3f);
  EXPECT_NEAR(marker.EulerAngles().x, 0, 1e-3f);
}

TEST_F(BillboardTest, InTheParkingRaceATagFollowsTheCameraTheRegistryNamesFrameByFrame) {
  Prefs::SetString("currentMode", "ParkingRace");
  KVD_SceneManager& registry = SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>();
  Camera& first = Place("First", {0, 0, 10}).Add<Camera>();
  Camera& second = Place("Second", {10, 0, 0}).Add<Camera>();
  SceneObject& tag = Place("NameTag", {});
  tag.Add<LookAt>();
  registry.mainCamera = first;
  RunFrames();
  EXPECT_NEAR(Dot(tag.Forward(), kForward), 1, 1e-4f);
  // Swapped while the tag is running, so a camera remembered from the first frame would leave it
  // facing the wrong way.
  registry.mainCamera = second;
  RunFrames();
  EXPECT_NEAR(Dot(tag.Forward(), kRight), 1, 1e-4f);
}

TEST_F(BillboardTest, TheMainCameraTellsTheRegistryEvenWhenTheRegistryComesLater) {
  Camera& camera = Place("Camera", {}).Add<Camera>();
  camera.Object().Add<CameraReferenceGiver>();
  // These frames pass without a registry, so the giver must keep trying; the twelve below give it
  // time to find the new one.
  RunFrames(2);
  KVD_SceneManager& registry = SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>();
  RunFrames(12);
  EXPECT_EQ(registry.mainCamera.Get(), &camera);
  Camera& mirror = Place("Mirror", {}).Add<Camera>();
  mirror.target = MakeAsset<RenderTexture>(64, 32);
  mirror.Object().Add<CameraReferenceGiver>();
  RunFrames();
  EXPECT_EQ(registry.mainCamera.Get(), &camera) << "a camera that draws into a picture never takes over";
}

TEST_F(BillboardTest, TheRaceCameraGoesOffHalfASecondAfterItsEvent) {
  SceneObject& raceCamera = SceneObject::Create("RaceCamera");
  DelayedRacingCam& delayed = SceneObject::Create("Delay").Add<DelayedRacingCam>();
  delayed.racingCam = raceCamera;
  RunFrames();
  delayed.DelayedCamOff();
  // 0.4 s and then 0.2 s more bracket the half second: on at 0.4, off by 0.6.
  RunSeconds(0.4f);
  EXPECT_TRUE(raceCamera.ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(raceCamera.ActiveSelf());
}

}  // namespace
}  // namespace zt
