#include "game/missions/scheduler/target_indicator.h"

#include <cmath>
#include <string>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void TargetIndicatorManager::AddTarget(SceneObject& go) {
  for (Indicator& entry : indicators) {
    if (entry.Target) continue;
    if (entry.indicator) entry.indicator->InitIndicator(go);
    entry.Target = &go;
    return;
  }
}

void TargetIndicatorManager::RemoveTarget(SceneObject& go) {
  for (Indicator& entry : indicators) {
    if (entry.Target.Get() != &go) continue;
    if (entry.indicator) entry.indicator->StartStopIndicator(false);
    entry.Target = {};
    return;
  }
}

void TargetIndicator::InitIndicator(SceneObject& t) {
  target = &t;
  if (const Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance()) mainCamera = manager->mainCamera;
  isActive = true;
}

void TargetIndicator::StartStopIndicator(bool state) {
  isActive = state;
  if (!state) Show(false);
}

void TargetIndicator::Show(bool shown) {
  if (rectTransform && rectTransform->Object().ActiveSelf() != shown) rectTransform->Object().SetActive(shown);
}

void TargetIndicator::OnUpdate() {
  if (!isActive || !target) return;
  if (!target->ActiveInHierarchy()) {
    if (const Ref<TargetIndicatorManager> manager = TargetIndicatorManager::Instance()) manager->RemoveTarget(*target);
  }
  if (!mainCamera || !canvasRect || !rectTransform) return;
  SetIndicatorPosition();
  UpdateDistanceText();
}

Vec3 TargetIndicator::CanvasCentre() const {
  const Vec2 size = canvasRect->Size();
  const float kx = canvasRect->Object().LocalScale().x;
  return {size.x / 2 * kx, size.y / 2 * kx, 0};
}

void TargetIndicator::SetIndicatorPosition() {
  const Vec2 size = canvasRect->Size();
  const float kx = canvasRect->Object().LocalScale().x;
  const Vec3 s = mainCamera->WorldToScreen(target->Position());
  Vec3 p;
  if (s.x >= 0 && s.y >= 0 && s.z >= 0 && s.x <= size.x * kx && s.y <= size.y * kx) {
    TargetOutOfSight(false, s);
    p = {s.x, s.y, 0};
  } else {
    // A target behind the camera projects mirrored through the screen's middle.
    p = OutOfRangeIndicatorPositionB(s.z >= 0 ? s : -s);
    TargetOutOfSight(true, p);
  }
  rectTransform->Object().SetPosition(p);
  rectTransform->Object().SetEulerAngles(RotationOutOfSightTargetIndicator(p));
  // The number stays upright however the arrow turns.
  if (distanceText && &distanceText->Object() != &rectTransform->Object()) distanceText->Object().SetRotation(Quat{});
}

void TargetIndicator::UpdateDistanceText() {
  if (!target || !mainCamera) return;
  const int n = static_cast<int>(Distance(target->Position(), mainCamera->Object().Position()));
  if (distanceText) distanceText->text = std::to_string(n);
  if (n > 101) {
    if (const Ref<TargetIndicatorManager> manager = TargetIndicatorManager::Instance()) manager->RemoveTarget(*target);
  }
}

void TargetIndicator::TargetOutOfSight(bool oos, Vec3 /*indicatorPosition*/) { Show(oos && isActive); }

Vec3 TargetIndicator::OutOfRangeIndicatorPositionB(Vec3 indicatorPosition) const {
  const Vec2 size = canvasRect->Size();
  const Vec3 k = canvasRect->Object().LocalScale();
  const Vec3 c = CanvasCentre();
  const Vec3 d = Vec3(indicatorPosition.x, indicatorPosition.y, 0) - c;
  if (d.x == 0 && d.y == 0) return c;
  const float halfW = size.x / 2 - OutOfSightOffset, halfH = size.y / 2 - OutOfSightOffset;
  float x, y;
  // A zero component makes its ratio infinite, which picks the other pair of edges.
  if (halfW / std::abs(d.x) < halfH / std::abs(d.y)) {
    x = (d.x > 0 ? 1.0f : -1.0f) * halfW * k.x;
    y = x * d.y / d.x;
  } else {
    y = (d.y > 0 ? 1.0f : -1.0f) * halfH * k.y;
    x = y * d.x / d.y;
  }
  return c + Vec3(x, y, 0);
}

Vec3 TargetIndicator::RotationOutOfSightTargetIndicator(Vec3 indicatorPosition) const {
  const Vec3 v = isRevert ? -indicatorPosition : indicatorPosition;
  const Vec3 to = v - CanvasCentre();
  // Signed about the forward axis from up: positive while `to` lies left of up.
  const float angle = std::atan2(-to.x, to.y) * 180 / kPi;
  return {0, 0, angle};
}

}  // namespace zt
