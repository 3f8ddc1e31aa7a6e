/*
 * Judges the seat belt and the headlights by polling the current car on named repeating calls, and
 * turns the belt control after the pointer. The rules report through Passed and Failed of their
 * base class, and the seat belt's two checks cancel each other's calls to end the judging.
 */
#include "game/traffic/car_rules.h"

#include <cmath>

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void SeatBeltRule::OnWake() {
  if (!isOTD) SeatBeltActive();
}

void SeatBeltRule::SeatBeltActive() {
  CallEvery("CheckSeatBeltOff", 3, interval, [this] { CheckSeatBeltOff(); });
  CallEvery("CheckSeatBeltOn", 0, 3, [this] { CheckSeatBeltOn(); });
}

void SeatBeltRule::CheckSeatBeltOff() {
  if (CarInfo::IsSeatBeltOn() || CarInfo::CarSpeed() <= 10) return;
  Failed();
  // A failure ends the chance to pass, while this check keeps running and can fail the driver
  // again.
  CancelCalls("CheckSeatBeltOn");
}

void SeatBeltRule::CheckSeatBeltOn() {
  if (isPassed || !CarInfo::IsSeatBeltOn()) return;
  Passed();
  CancelCalls("CheckSeatBeltOn");
  // Once the belt has earned its pass, taking it off later is no longer judged.
  CancelCalls("CheckSeatBeltOff");
  isPassed = true;
}

void SeatBeltRule::SeatBeltOn() {
  if (Ref<KVD_CarControllerV3> car = CarInfo::Current()) car->isSeatBeltUsed = true;
}

void SeatBeltCheck::FastenSeatBelt() {
  _isFasten = true;
  Log::Info("Emniyet Kemeri Bağlandı");
}

void NightLightRule::OnWake() {
  if (instance && instance.Get() != this) {
    Destroy();
    return;
  }
  instance = this;
  CallEvery("CheckLight", 1, static_cast<float>(CheckingFrequency), [this] { CheckLight(); });
}

void NightLightRule::OnDestroy() {
  // A duplicate destroyed in OnWake also comes through here and must not clear the reference to
  // the rule that stays.
  if (instance.Get() == this) instance = nullptr;
}

void NightLightRule::CheckLight() {
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  if (!car) return;
  bool lit = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
  if (!lit && car->speed > 10) {
    Failed();
    return;
  }
  if (!RulePassed && lit && car->speed > 10) {
    RulePassed = true;
    Passed();
  }
}

float SeatBeltRotation::AngleBetweenTwoPoints(Vec3 a, Vec3 b) {
  return std::atan2(a.y - b.y, a.x - b.x) * 57.29578f;
}

Vec3 SeatBeltRotation::GetMousePosition(Vec2 screenPoint, float depth) {
  Ref<Camera> camera = Camera::Main();
  if (!camera) return {};
  const Ray ray = camera->ScreenRay(screenPoint);
  if (std::abs(ray.direction.z) < 1e-6f) return ray.origin;
  // Scales the ray until its z reaches the depth: from z -10 with a direction z of 0.5 and a depth
  // of 0, the factor is 20. A ray parallel to the plane has returned above, before the division.
  return ray.origin + ray.direction * ((depth - ray.origin.z) / ray.direction.z);
}

void SeatBeltRotation::OnUpdate() {
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec3 control = camera->WorldToViewport(Object().Position());
  const Rect pixels = camera->PixelRect();
  const Vec2 pointer = Input::PointerPosition();
  const Vec3 finger((pointer.x - pixels.x) / std::max(1.0f, pixels.width),
                    (pointer.y - pixels.y) / std::max(1.0f, pixels.height), 0);
  // Both points are in viewport fractions here. A finger straight left of the control gives 0
  // degrees, one straight right gives 180.
  Object().SetEulerAngles({0, 90, AngleBetweenTwoPoints(control, finger)});
}

}  // namespace zt
