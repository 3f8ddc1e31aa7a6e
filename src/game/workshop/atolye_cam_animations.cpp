/*
 * Drives the workshop's orbit camera by writing its yaw, pitch and distance from coroutines, one
 * step a frame. TargetOf turns a named view into numbers for the current car; CameraAnimation
 * eases towards them, while MoveToStart, MoveToBack and MoveCamera run fixed moves. The camera's
 * yaw is in rotation units, which Speed turns into degrees, but moveRotation stays in degrees. The
 * moves share the same camera fields, so two running together pull against each other.
 */
#include "game/workshop/atolye_cam_animations.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/car_body_controller.h"
#include "game/workshop/atolye_camera.h"

namespace zt {

namespace {

// Degrees per rotation unit. The floor keeps the divisions by it finite; at 0.02 a turn of 90
// degrees is 4500 units.
float Speed(const MenuCamera& camera) {
  return camera.menuCameraSetup ? std::max(camera.menuCameraSetup->RotationSpeed, 1e-6f) : 0.02f;
}

Ref<SceneObject> ShownExhaust() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return nullptr;
  Ref<CarBodyController> body = garage->currentCar->Get<CarBodyController>();
  return body ? body->egzosGameObject : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The moves

void AtolyeCamAnimations::OnStart() {
  if (!atolyeCamera) atolyeCamera = Get<AtolyeCamera>();
}

void AtolyeCamAnimations::OnEnable() {
  if (atolyeCamera) atolyeCamera->xRotationAxis = TargetOf(WorkShopCameraType::Default).x;
}

Vec3 AtolyeCamAnimations::TargetOf(WorkShopCameraType type) const {
  const auto found = workShopCameraAnimInfo.find(type);
  // An unlisted view gets this fixed pitch and distance, with neither the car's heading nor the
  // size correction.
  if (found == workShopCameraAnimInfo.end()) return {0, 9, 6.9f};
  Vec3 target{found->second.cameraTransformInfo.x, found->second.cameraTransformInfo.y, found->second.zAxis};
  // Views are around the car: a car standing turned turns them with it.
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar && atolyeCamera) {
    // The heading is in degrees and the yaw in units, hence the division: a car turned 30 degrees
    // adds 1500 units at 0.02.
    target.x += garage->currentCar->EulerAngles().y / Speed(*atolyeCamera);
  }
  const std::string car = Database::Instance().CurrentCar();
  if (std::find(workshopCameraDistanceCar.begin(), workshopCameraDistanceCar.end(), car) ==
      workshopCameraDistanceCar.end()) {
    return target;
  }
  switch (type) {
    case WorkShopCameraType::LightColor:
    case WorkShopCameraType::BackWrap:
      target.z += 2;
      break;
    case WorkShopCameraType::FrontWrap:
      target.z += 3;
      break;
    case WorkShopCameraType::Plate:
      target.z += 2;
      target.y += 7;
      break;
    case WorkShopCameraType::WindowTint:
      target = {6500, 15, 6};
      break;
    default:
      break;
  }
  return target;
}

void AtolyeCamAnimations::Place() {
  if (!atolyeCamera || !atolyeCamera->isDoneButt || !atolyeCamera->target || !atolyeCamera->menuCameraSetup) return;
  const Quat rotation = Euler(atolyeCamera->yRotationAxis, atolyeCamera->xRotationAxis * Speed(*atolyeCamera), 0);
  atolyeCamera->Object().SetRotation(rotation);
  // The offset is turned with the camera, so zAxis steps back along the view and RotateAmount
  // lifts along the camera's own up axis.
  atolyeCamera->Object().SetPosition(atolyeCamera->target->Position() +
                                     rotation *
                                         Vec3(0, atolyeCamera->menuCameraSetup->RotateAmount, -atolyeCamera->zAxis));
}

void AtolyeCamAnimations::ChangeCameraTransform(int cameraType) {
  const auto type = static_cast<WorkShopCameraType>(cameraType);
  if (type == WorkShopCameraType::Default) {
    if (Ref<SceneObject> exhaust = ShownExhaust()) exhaust->SetActive(false);
  }
  currentCameraType = type;
  // The move started by an earlier call is stopped first, or both would write the same axes in
  // every frame.
  animCoroutine.Stop();
  animCoroutine = StartRoutine(CameraAnimation(type));
  Velocity::x = 0;
  Velocity::y = 0;
}

void AtolyeCamAnimations::ChangeCameraTransform(WorkShopCameraType cameraType) {
  currentCameraType = cameraType;
  StartRoutine(CameraAnimation(cameraType));
  Velocity::x = 0;
  Velocity::y = 0;
}

Routine AtolyeCamAnimations::CameraAnimation(WorkShopCameraType type) {
  if (!workShopCameraAnimInfo.contains(type) || !atolyeCamera) co_return;
  // Worked out once: a car that turns or changes during the move does not shift the target.
  const Vec3 target = TargetOf(type);
  targetRotation = target.x;
  // Each frame closes the share e / 2 of what is left: slow at first, then closing in.
  for (float e = 0; e < 2; e += Clock::DeltaTime()) {
    // Checked again after each wait, as the camera can go away between frames.
    if (!atolyeCamera) co_return;
    const float t = Clamp01(e / 2);
    // Starts from the current value, not a saved one, so the shares compound: with e at 1, half of
    // the rest goes in that frame.
    atolyeCamera->xRotationAxis = Lerp(atolyeCamera->xRotationAxis, target.x, t);
    atolyeCamera->yRotationAxis = Lerp(atolyeCamera->yRotationAxis, target.y, t);
    atolyeCamera->zAxis = Lerp(atolyeCamera->zAxis, target.z, t);
    Place();
    co_await NextFrame();
  }
}

void AtolyeCamAnimations::PlayStartAnim() {
  ++Count;
  // The first call moves the camera; later ones just raise Count.
  if (Count == 1) StartRoutine(MoveToStart());
}

Routine AtolyeCamAnimations::MoveToStart() {
  targetRotation = 2500;
  for (float e = 0; e < 2; e += Clock::DeltaTime()) {
    if (!atolyeCamera) co_return;
    const float t = Clamp01(e / 2);
    atolyeCamera->xRotationAxis = Lerp(atolyeCamera->xRotationAxis, 2500.0f, t);
    atolyeCamera->yRotationAxis = Lerp(atolyeCamera->yRotationAxis, yAxis, t);
    atolyeCamera->zAxis = Lerp(atolyeCamera->zAxis, zAxis, t);
    co_await NextFrame();
  }
}

void AtolyeCamAnimations::PlayAnimOrigin() { StartRoutine(MoveToBack()); }

Routine AtolyeCamAnimations::MoveToBack() {
  for (float e = 0; e < 2; e += Clock::DeltaTime()) {
    if (!atolyeCamera) co_return;
    // The distance alone goes back; yaw and pitch stay where they are.
    atolyeCamera->zAxis = Lerp(atolyeCamera->zAxis, 6.0f, Clamp01(e / 2));
    co_await NextFrame();
  }
}

void AtolyeCamAnimations::PlayAnimNext() { StartRoutine(MoveCamera(angle)); }
void AtolyeCamAnimations::PlayAnimPrev() { StartRoutine(MoveCamera(-angle)); }

Routine AtolyeCamAnimations::MoveCamera(float step) {
  // Off during the step, so a second press cannot start from an angle halfway.
  ButtonControl(false);
  const float start = moveRotation;
  // The step is subtracted, so the next view lies at a lower angle: from 45 degrees, a step of 90
  // ends at -45.
  targetRotation = start - step;
  for (float e = 0; e < 1.2f; e += Clock::DeltaTime()) {
    // A fixed start makes this an even turn, unlike the eased moves.
    moveRotation = Lerp(start, targetRotation, Clamp01(e / 1.2f));
    if (atolyeCamera) atolyeCamera->xRotationAxis = moveRotation / Speed(*atolyeCamera);
    co_await NextFrame();
  }
  ButtonControl(true);
}

void AtolyeCamAnimations::ButtonControl(bool state) {
  if (leftButton) leftButton->interactable = state;
  if (rightButton) rightButton->interactable = state;
}

void AtolyeCamAnimations::ExCamControl() {
  if (Ref<SceneObject> exhaust = ShownExhaust()) exhaust->SetActive(true);
}

}  // namespace zt
