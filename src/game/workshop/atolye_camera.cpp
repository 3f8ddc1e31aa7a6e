/*
 * Puts the workshop camera at the default view when it is enabled and turns a fresh touch into a
 * decal hit on the car. The overrides run MenuCamera's own step first, and ShootDecal follows it
 * in the update.
 */
#include "game/workshop/atolye_camera.h"

#include "engine/base/ref.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/widget.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/workshop/atolye_cam_animations.h"

namespace zt {

namespace {

float Speed(const MenuCamera& camera) {
  return camera.menuCameraSetup ? std::max(camera.menuCameraSetup->RotationSpeed, 1e-6f) : 0.02f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The camera

void AtolyeCamera::ResetAtolyeCamera() {
  yRotationAxis = 9;
  zAxis = 6.9f;
  // Divided by Speed because the axis holds rotation units: an angle of 45 at 0.02 gives 2250.
  xRotationAxis = StartRotation / Speed(*this);
}

void AtolyeCamera::OnEnable() {
  MenuCamera::OnEnable();
  ResetAtolyeCamera();
  // Replaces just the yaw set by the reset; pitch 9 and distance 6.9 stay.
  if (atolyeCamAnim) xRotationAxis = atolyeCamAnim->TargetOf(WorkShopCameraType::Default).x;
}

void AtolyeCamera::OnStart() {
  MenuCamera::OnStart();
  if (atolyeCamAnim) xRotationAxis = atolyeCamAnim->TargetOf(WorkShopCameraType::Default).x;
}

void AtolyeCamera::OnUpdate() {
  MenuCamera::OnUpdate();
  ShootDecal();
}

void AtolyeCamera::OnLateUpdate() { MenuCamera::OnLateUpdate(); }

void AtolyeCamera::ShootDecal() {
  if (!carDecalController || Input::TouchCount() == 0) return;
  const Touch& touch = Input::Touches().front();
  // Only the frame in which a finger comes down casts: a drag places nothing.
  if (touch.phase != TouchPhase::Began || touch.fromWheel) return;
  // A tap on the screen's controls is theirs, not the car's.
  if (EventSystem::IsPointerOverWidget(touch.position)) {
    Ref<Widget> top = EventSystem::TopWidgetAt(touch.position);
    // The topmost widget decides: the tap goes on to the car only if that widget lies within the
    // active dragPanel.
    if (!dragPanel || !dragPanel->ActiveInHierarchy() || !top || !top->Object().IsWithin(*dragPanel)) return;
  }
  Ref<Camera> camera = Get<Camera>();
  if (!camera) return;
  const std::optional<RaycastHit> hit =
      Physics::Raycast(camera->ScreenRay(touch.position), kRayLength, QueryFilter(MaskOf(layer::kDecal)));
  // The ray tests the decal layer alone, so a tap on other objects ends here without a hit.
  if (hit) carDecalController->ShootHitscan(*hit, hit->point);
}

}  // namespace zt
