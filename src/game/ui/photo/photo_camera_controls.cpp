/*
 * Turns pointer input into movement of the photo camera and keeps a locked camera trailing the
 * car. Dragging accumulates pitch and yaw that are written straight to the camera object, while
 * the zoom knob records a direction and an offset that its update turns into field of view every
 * frame. The lock works in two stages: a measurement stores the distance and height to the car,
 * then each late update rebuilds the camera's position from them. Outside character mode the drag
 * area looks up the scene manager's active player camera, which may be absent, so users of the
 * result test it first.
 */
#include "game/ui/photo/photo_camera_controls.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/photo/photo_mode.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

Ref<KVD_Camera> PlayerCamera() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerCamera : Ref<KVD_Camera>();
}

}  // namespace

// --- Drag rotation -----------------------------------------------------------------------------------------------

void PhotoModeCameraController::OnStart() {
  UpdateRotInfo();
  if (cam) {
    xAngle = cam->EulerAngles().x;
    yAngle = cam->EulerAngles().y;
  }
}

// Outside character mode the camera is looked up again on each call, so a changed player camera is
// picked up. `PhotoModeSystem` calls this when it detaches the camera; without it the first drag
// would jump back to the angles of an earlier drag.
void PhotoModeCameraController::UpdateRotInfo() {
  if (!isCharacterMode) {
    if (Ref<KVD_Camera> rig = PlayerCamera()) cam = &rig->Object();
  }
  if (!cam) return;
  orgRot = cam->EulerAngles();
  rotX = orgRot.x;
  rotY = orgRot.y;
}

void PhotoModeCameraController::OnDrag(PointerEvent& event) {
  const float t = Clock::DeltaTime();
  secondPosition = {event.delta.x, event.delta.y, 0};
  // With the default `dir` and `rotSpeed`, a 10 pixel step to the right in a 0.02 s frame adds 10
  // * 0.02 * 0.1 = 0.02 degrees to `rotY`.
  rotX += (event.delta.y - firstPosition.y) * t * rotSpeed * dir;
  rotY -= (event.delta.x - firstPosition.x) * t * rotSpeed * dir;
  // Roll is written as 0, so a tilt the camera had is dropped by the first drag.
  if (cam) cam->SetEulerAngles({rotX * dragSide, rotY * dragSide, 0});
}

// Logs the direction of the change and has no effect on the camera; an unchanged value counts as
// "İleri".
void PhotoModeCameraController::SliderChanged(float val) {
  Log::Info("{}", val < temp ? "Geri" : "İleri");
  temp = val;
}

// --- Zoom knob ---------------------------------------------------------------------------------------------------

void PhotoModeCameraSliderController::OnWake() {
  // Must be set before `OnStart` and `OnDrag`, which use `rect` without a test.
  rect = &RectOf(Object());
  currentAnchoredPosition = rect->AnchoredPosition().y;
}

void PhotoModeCameraSliderController::OnStart() {
  if (isCarPhotoMode) {
    if (Ref<KVD_Camera> rig = PlayerCamera()) {
      cam = &rig->Object();
      camera = rig->cam;
    }
  }
  const float rest = rect->AnchoredPosition().y;
  minPosY = rest - 50;
  maxPosY = rest + 50;
  currentAnchoredPosition = rest;
  if (camera) tempCam = camera->Object().Position();
}

void PhotoModeCameraSliderController::OnBeginDrag(PointerEvent& /*event*/) {
  isDrag = true;
  firstPoint = Object().Position().y;
}

void PhotoModeCameraSliderController::OnDrag(PointerEvent& event) {
  if (!isDrag) return;
  // The knob first follows the pointer in world space and is then clamped in anchored space.
  // `secondPoint` is read after the clamp, so the zoom speed cannot grow once the knob is at the
  // end of its travel.
  Object().SetPosition({Object().Position().x, event.position.y, 0});
  const Vec2 anchored = rect->AnchoredPosition();
  rect->SetAnchoredPosition({anchored.x, Clamp(anchored.y, minPosY, maxPosY)});
  secondPoint = Object().Position().y;
  diff = secondPoint - firstPoint;
  if (diff < 0) {
    Log::Info("Geri");
    currentState = 0;
  } else if (diff > 0) {
    Log::Info("İleri");
    currentState = 1;
  }
  // Back at exactly the start point, the last direction and offset stay in force.
  if (diff != 0) tempDiff = diff;
}

void PhotoModeCameraSliderController::OnEndDrag(PointerEvent& /*event*/) {
  isDrag = false;
  currentState = -1;
  Object().SetLocalPosition({});
}

void PhotoModeCameraSliderController::OnUpdate() {
  if (!isDrag || currentState < 0 || !camera) return;
  // Runs while the knob is held, even if the pointer rests. An offset of 40 with the default
  // multiple gives 0.4 degrees a second, or 0.008 in a 0.02 s frame.
  const float step = Clock::DeltaTime() * std::abs(tempDiff * zoomMultiple);
  const float fov = camera->fieldOfView + (currentState == 0 ? step : -step);
  camera->fieldOfView = Clamp(fov, minFov, maxFov);
}

void PhotoModeCameraSliderController::OccludeRay() {
  if (!isActive || !camera) return;
  SceneObject& view = camera->Object();
  const Vec3 origin = view.Position();
  const QueryFilter filter(mask);
  std::optional<RaycastHit> hit;
  // The ray that counts is the one in the zoom's direction: ahead for state 1, behind for state 0.
  // At rest neither hit is used.
  if (auto ahead = Physics::Raycast(origin, view.Forward(), distance, filter); ahead && currentState == 1) {
    hit = ahead;
  } else if (auto behind = Physics::Raycast(origin, -view.Forward(), distance, filter); behind && currentState == 0) {
    hit = behind;
  }
  if (hit && hit->collider && !hit->collider->IsTrigger()) {
    view.SetPosition(tempCam);
    // Ends the zoom too: `OnUpdate` and `OnDrag` both stop until a new drag begins.
    isDrag = false;
  }
  // Remembers the position for the next call to fall back on, so it must follow the check.
  tempCam = view.Position();
}

// --- Distance lock -----------------------------------------------------------------------------------------------

double PhotoModeCameraLock::KeptLength(double value) {
  // In whole thousandths, so that the rounding up to hundredths is exact.
  const long long thousandths = static_cast<long long>(std::nearbyint(value * 1000));
  // 7.4213 gives 7421 thousandths, then 7430 / 10 = 743, so 7.43; 7.42 stays 7.42. A negative
  // value is cut toward zero, which is also upward: -7.421 gives -7.42.
  const long long hundredths = thousandths >= 0 ? (thousandths + 9) / 10 : -((-thousandths) / 10);
  return static_cast<double>(hundredths) / 100;
}

void PhotoModeCameraLock::FindDistance(bool state) {
  if (Ref<KVD_CarControllerV3> local = PhotoModeSystem::LocalCar()) {
    car = &local->Object();
    kvdCar = local;
  }
  if (car && camera) {
    distancePosVector3 = camera->Position() - car->Position();
    distance = Length(distancePosVector3);
    distanceHeight = std::abs(camera->Position().y - car->Position().y);
    // A measured distance of 10 becomes 9.7426, which is kept as 9.75.
    const double a = distance + distance * -2.5738807 / 100;
    const double b = distanceHeight + distanceHeight * 0.010457517 / 100;
    newDistance = static_cast<float>(KeptLength(a));
    newDistanceHeight = static_cast<float>(KeptLength(b));
  }
  isLock = state;
}

void PhotoModeCameraLock::OnLateUpdate() {
  if (!isLock || !car || !kvdCar || !kvd_Camera) return;
  // A new driving direction is taken up one frame after it appears, because `oldDirection` is
  // stored after the comparison. A flip that lasts a single frame therefore does not swing the
  // camera round.
  if (oldDirection != direction) direction = kvdCar->direction;
  oldDirection = kvdCar->direction;
  const float yawOffset = direction == 1 ? 0.0f : 180.0f;
  const Quat target =
      car->Rotation() * AngleAxis(yawOffset + kvd_Camera->OrbitX, kUp) * AngleAxis(kvd_Camera->OrbitY, kRight);
  // Covers 6% of the remaining turn in a 0.02 s frame. The clamp prevents overshoot in a long
  // frame, and normalizing restores the unit length that interpolation loses.
  currentRotation = Normalized(Lerp(currentRotation, target, Clamp01(3 * Clock::DeltaTime())));
  Object().SetPosition(car->Position() - (currentRotation * kForward) * newDistance + kUp * newDistanceHeight);
  Object().LookAt(car->Position());
  // The yaw comes from `LookAt`, so it has to be read before the angles are overwritten with the
  // smoothed pitch and the limited roll.
  const float yaw = Object().EulerAngles().y;
  const float roll =
      Clamp(kvd_Camera->TPSYawAngle - TPSTiltAngle, -kvd_Camera->TPSTiltMaximum, kvd_Camera->TPSTiltMaximum);
  Object().SetEulerAngles({EulerAngles(currentRotation).x + kvd_Camera->TPSPitchAngle, yaw, roll});
  kvd_Camera->Orbit();
}

}  // namespace zt
