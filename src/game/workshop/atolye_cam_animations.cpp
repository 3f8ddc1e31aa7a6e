#include "game/workshop/atolye_cam_animations.h"

#include <cmath>

#include "engine/base/clock.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

AtolyeCamAnimations::View AtolyeCamAnimations::ViewOf(WorkShopCameraType type) {
  switch (type) {
    case WorkShopCameraType::RightWrap:
      return {-90, 6, 8.5f};
    case WorkShopCameraType::LeftWrap:
      return {90, 6, 8.5f};
    case WorkShopCameraType::BackWrap:
      return {0, 10, 7.5f};
    case WorkShopCameraType::FrontWrap:
      return {180, 40, 7.5f};
  }
  return {};
}

Ref<MenuCamera> AtolyeCamAnimations::Camera() {
  if (!camera) {
    if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCamera) {
      camera = garage->currentCamera->Get<MenuCamera>();
    }
  }
  return camera;
}

void AtolyeCamAnimations::ChangeCameraTransform(WorkShopCameraType type) {
  currentType = static_cast<int>(type);
  Ref<MenuCamera> orbit = Camera();
  if (!orbit || !orbit->menuCameraSetup) return;
  const View view = ViewOf(type);
  float carYaw = 0;
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    carYaw = garage->currentCar->EulerAngles().y;
  }
  const float speed = std::max(orbit->menuCameraSetup->RotationSpeed, 1e-6f);
  // The orbit's yaw goes the short way round from where the camera is now.
  const float now = orbit->xRotationAxis * speed;
  float yaw = carYaw + view.yaw;
  yaw = now + std::remainder(yaw - now, 360.0f);
  from_ = {now, orbit->yRotationAxis, orbit->zAxis};
  to_ = {yaw, view.pitch, view.distance};
  elapsed_ = 0;
  moving_ = true;
  Velocity::x = 0;
  Velocity::y = 0;
}

void AtolyeCamAnimations::OnUpdate() {
  if (!moving_) return;
  Ref<MenuCamera> orbit = Camera();
  if (!orbit || !orbit->menuCameraSetup) {
    moving_ = false;
    return;
  }
  elapsed_ += Clock::DeltaTime();
  const float t = duration > 0 ? Clamp01(elapsed_ / duration) : 1;
  const float eased = t * t * (3 - 2 * t);
  const Vec3 at = glm::mix(from_, to_, eased);
  const float speed = std::max(orbit->menuCameraSetup->RotationSpeed, 1e-6f);
  orbit->xRotationAxis = at.x / speed;
  orbit->yRotationAxis = at.y;
  orbit->zAxis = at.z;
  // While decals are edited the orbit holds still, so the move places the camera itself, as the orbit would.
  if (orbit->target) {
    const Quat rotation = Euler(at.y, at.x, 0);
    orbit->Object().SetRotation(rotation);
    orbit->Object().SetPosition(orbit->target->Position() +
                                rotation * Vec3(0, orbit->menuCameraSetup->RotateAmount, -at.z));
  }
  Velocity::x = 0;
  Velocity::y = 0;
  if (t >= 1) moving_ = false;
}

}  // namespace zt
