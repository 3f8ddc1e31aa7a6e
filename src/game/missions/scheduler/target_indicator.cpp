#include "game/missions/scheduler/target_indicator.h"

#include <cmath>
#include <string>

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/pointer_events.h"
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

namespace {

/// Whether the object takes a touch: a button, a switch, a pedal, a wheel or a slider.
bool TakesTouch(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (dynamic_cast<const PointerDownHandler*>(&component) || dynamic_cast<const PointerClickHandler*>(&component) ||
        dynamic_cast<const DragHandler*>(&component))
      return true;
  }
  return false;
}

/// A point `t` pixels round a border of half extents `half` about its middle, anticlockwise from the middle of its
/// right side.
Vec2 RoundBorder(float t, Vec2 half) {
  const float perimeter = 4 * (half.x + half.y);
  t = std::fmod(t, perimeter);
  if (t < 0) t += perimeter;
  if (t < half.y) return {half.x, t};
  t -= half.y;
  if (t < 2 * half.x) return {half.x - t, half.y};
  t -= 2 * half.x;
  if (t < 2 * half.y) return {-half.x, half.y - t};
  t -= 2 * half.y;
  if (t < 2 * half.x) return {-half.x + t, -half.y};
  return {half.x, -half.y + (t - 2 * half.x)};
}

/// The inverse of `RoundBorder` for a point on the border.
float AlongBorder(Vec2 p, Vec2 half) {
  const float edge = 1e-3f * (half.x + half.y);
  if (std::abs(p.x - half.x) <= edge && p.y >= 0) return p.y;
  if (std::abs(p.y - half.y) <= edge) return half.y + (half.x - p.x);
  if (std::abs(p.x + half.x) <= edge) return half.y + 2 * half.x + (half.y - p.y);
  if (std::abs(p.y + half.y) <= edge) return 3 * half.y + 2 * half.x + (p.x + half.x);
  return 3 * half.y + 4 * half.x + (p.y + half.y);
}

}  // namespace

void TargetIndicator::OnStart() {
  controls_.clear();
  for (const Ref<SceneObject>& root : controlRoots) {
    if (!root) continue;
    root->Walk([this](SceneObject& object) {
      if (!TakesTouch(object)) return;
      if (const Ref<RectTransform> rect = object.Get<RectTransform>()) controls_.push_back(rect);
    });
  }
  for (const Ref<RectTransform>& rect : keepClearOf) {
    if (rect) controls_.push_back(rect);
  }
  shownRects_.reserve(controls_.size());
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
  Vec3 p, pointing;
  if (s.x >= 0 && s.y >= 0 && s.z >= 0 && s.x <= size.x * kx && s.y <= size.y * kx) {
    TargetOutOfSight(false, s);
    p = pointing = {s.x, s.y, 0};
  } else {
    // A target behind the camera projects mirrored through the screen's middle.
    pointing = OutOfRangeIndicatorPositionB(s.z >= 0 ? s : -s);
    // Moved aside from a control it would cover, it still points the target's way.
    p = ClearOfControls(pointing);
    TargetOutOfSight(true, p);
  }
  rectTransform->Object().SetPosition(p);
  rectTransform->Object().SetEulerAngles(RotationOutOfSightTargetIndicator(pointing));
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

void TargetIndicator::GatherShownRects() const {
  shownRects_.clear();
  const Vec2 screen = Screen::Size();
  for (const Ref<RectTransform>& control : controls_) {
    if (!control || !control->Object().ActiveInHierarchy()) continue;
    const Rect rect = control->ScreenRect();
    // A touch area over much of the screen, as the camera's drag pad, is no control to keep clear of.
    if (rect.width * rect.height > 0.25f * screen.x * screen.y) continue;
    shownRects_.push_back(rect);
  }
}

bool TargetIndicator::CoversAControl(Vec2 at, float radius) const {
  for (const Rect& rect : shownRects_) {
    const Vec2 nearest = glm::clamp(at, rect.Min(), rect.Max());
    if (LengthSquared(at - nearest) < radius * radius) return true;
  }
  return false;
}

Vec3 TargetIndicator::ClearOfControls(Vec3 edgePoint) const {
  if (controls_.empty() || footprint <= 0) return edgePoint;
  GatherShownRects();
  const Vec2 size = canvasRect->Size();
  const Vec3 k = canvasRect->Object().LocalScale();
  const Vec2 c(CanvasCentre()), from(edgePoint);
  const float radius = footprint * k.x;
  const Vec2 d = from - c;
  if (!CoversAControl(from, radius) || (d.x == 0 && d.y == 0)) return edgePoint;
  // The nearest clear point on the border or on one further in: on each, the first clear point either way round from
  // where the ray toward the target crosses it, a few pixels at a time. A border further in than the best point found
  // so far cannot hold a nearer one.
  const float step = std::max(2.0f, radius / 8), ring = footprint / 2;
  Vec2 best = from;
  float nearest = kInfinity;
  for (float inset = OutOfSightOffset; (inset - OutOfSightOffset) * k.x < nearest; inset += ring) {
    const Vec2 half((size.x / 2 - inset) * k.x, (size.y / 2 - inset) * k.y);
    if (half.x <= radius || half.y <= radius) break;
    const float reach = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
    const float start = AlongBorder(d * reach, half), perimeter = 4 * (half.x + half.y);
    for (const float way : {1.0f, -1.0f}) {
      for (float moved = 0; moved <= perimeter / 2 && moved < 2 * nearest; moved += step) {
        const Vec2 at = c + RoundBorder(start + way * moved, half);
        if (CoversAControl(at, radius)) continue;
        if (Distance(at, from) < nearest) {
          nearest = Distance(at, from);
          best = at;
        }
        break;
      }
    }
  }
  return {best.x, best.y, 0};
}

Vec3 TargetIndicator::RotationOutOfSightTargetIndicator(Vec3 indicatorPosition) const {
  const Vec3 v = isRevert ? -indicatorPosition : indicatorPosition;
  const Vec3 to = v - CanvasCentre();
  // Signed about the forward axis from up: positive while `to` lies left of up.
  const float angle = std::atan2(-to.x, to.y) * 180 / kPi;
  return {0, 0, angle};
}

}  // namespace zt
