/*
 * Turns objects toward a camera each frame and manages which camera counts as main. The billboards
 * choose a target in OnWake, then OnUpdate builds a direction from their own position and hands it
 * to Face. CameraReferenceGiver writes its camera into KVD_SceneManager, and LookAt reads it back
 * from there in the parking race, so the two meet only through that registry.
 */
#include "game/vehicle/billboards.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

Ref<SceneObject> AnyCamera() {
  if (Ref<Camera> main = Camera::Main()) return main->Object();
  if (Ref<Camera> any = FindComponent<Camera>()) return any->Object();
  return {};
}

// A direction of almost no length, as when the target sits on the object, leaves the rotation as
// it was.
void Face(SceneObject& object, Vec3 direction) {
  if (Length(direction) > 1e-6f) object.SetRotation(LookRotation(direction));
}

}  // namespace

// ---- LookAt

void LookAt::OnWake() {
  _notParkingRace = Prefs::GetString("currentMode", "offlineGameplay") != "ParkingRace";
  const Vec3 scale = Object().LocalScale();
  _reversedScale = {-scale.x, scale.y, scale.z};
  if (isAllCars) {
    Target = FindObject("Camera_allcars");
    return;
  }
  // In the parking race no target is chosen here; OnUpdate takes the registry's main camera each
  // frame, so a change of camera is followed.
  if (_notParkingRace) {
    if (targetType) {
      if (Ref<KVD_Camera> rig = FindComponent<KVD_Camera>()) Target = rig->Object();
    }
    if (!Target) Target = AnyCamera();
  }
  if (reverseX) Object().SetLocalScale(_reversedScale);
  _kvdSceneManager = KVD_SceneManager::Instance();
}

void LookAt::OnUpdate() {
  if (!_notParkingRace && !isAllCars && _kvdSceneManager && _kvdSceneManager->mainCamera) {
    Target = _kvdSceneManager->mainCamera->Object();
  }
  if (!Target) return;
  _forwardVector = Target->Position() - Object().Position();
  Face(Object(), _forwardVector);
}

// ---- LookAtFreeTarget

void LookAtFreeTarget::OnWake() {
  const Vec3 scale = Object().LocalScale();
  reversedScale = {-scale.x, scale.y, scale.z};
  if (!Target) Target = AnyCamera();
  if (prm) Target = FindObject(NameToFound);
  if (reverseX) Object().SetLocalScale(reversedScale);
}

void LookAtFreeTarget::OnUpdate() {
  if (!Target || Target->Name() == mmc) return;
  const Vec3 own = Object().Forward();
  forwardVector = Target->Position() - Object().Position();
  // A locked axis takes the object's present facing instead of the offset. With LockY, a level
  // sign facing (0, 0, 1) and a target at offset (3, 4, 0) get (3, 0, 0), so the sign turns
  // without tilting.
  if (LockX) forwardVector.x = own.x;
  if (LockY) forwardVector.y = own.y;
  if (LockZ) forwardVector.z = own.z;
  Face(Object(), forwardVector);
}

// ---- LookAtCamera

void LookAtCamera::OnUpdate() {
  if (!target) return;
  lookDir = {0, 0, target->Position().z - Object().Position().z};
  Face(Object(), lookDir);
}

// ---- CameraReferenceGiver

void CameraReferenceGiver::OnEnable() {
  if (KVD_SceneManager::Instance()) {
    Give();
  } else {
    StartRoutine(WaitForRegistry(), "WaitForRegistry");
  }
}

Routine CameraReferenceGiver::WaitForRegistry() {
  // Ten frames give the registry time to appear; Give looks it up again and does nothing if it is
  // still absent.
  for (int i = 0; i < 10; ++i) co_await EndOfFrame();
  Give();
}

void CameraReferenceGiver::Give() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<Camera> camera = Object().Get<Camera>();
  // A camera that draws into a picture, such as a mirror that took the colour filter, is never the main one.
  if (registry && camera && !camera->target) registry->mainCamera = camera;
}

// ---- DelayedRacingCam

void DelayedRacingCam::DelayedCamOff() { StartRoutine(CamOff(), "CamOff"); }

Routine DelayedRacingCam::CamOff() {
  co_await Seconds(0.5);
  if (racingCam) racingCam->SetActive(false);
}

// ---- CameraBusTest

void CameraBusTest::Test() { Object().Destroy(); }

void CameraBusTest::OnDisable() { Log::Error("DISABLEOLDU"); }

void CameraBusTest::OnDestroy() {
  if (kvdCamera) kvdCamera->SetParent({}, Keep::World);
  Log::Error("DEstroyOLDU");
}

}  // namespace zt
