/*
 * Eases two lean angles towards the rigid body's rate of spin at every physics step and writes
 * them to its own object as a local rotation. The lean factors are copied from a parent's
 * controller once at start, so later changes there have no effect here.
 */
#include "game/vehicle/kvd_chassis.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void KVD_Chassis::OnStart() {
  _mainRigid = Object().GetInParents<Rigidbody>();
  if (Ref<KVD_CarControllerV3> car = Object().GetInParents<KVD_CarControllerV3>()) {
    _chassisVerticalLean = car->chassisVerticalLean;
    _chassisHorizontalLean = car->chassisHorizontalLean;
  }
}

void KVD_Chassis::OnFixedUpdate() {
  if (!_mainRigid) return;
  const float step = Clock::kFixedDeltaTime;
  const Vec3 spin = _mainRigid->AngularVelocity();
  const Vec3 localSpin = _mainRigid->Object().InverseTransformDirection(spin);
  _verticalLean = Clamp(Lerp(_verticalLean, spin.x * _chassisVerticalLean, step * 5), -5.0f, 5.0f);
  // Each step closes the fraction step * 5 of the gap to the target. A turn of 2 rad/s with factor
  // 4 aims at 8 degrees but is held at 5. Since the stored value itself is clamped, the lean
  // starts back as soon as the target drops below the limit.
  _horizontalLean = Clamp(Lerp(_horizontalLean, localSpin.y * _chassisHorizontalLean, step * 5), -5.0f, 5.0f);
  if (!std::isfinite(_verticalLean) || !std::isfinite(_horizontalLean)) return;
  if (std::abs(_verticalLean) < 1e-6f || std::abs(_horizontalLean) < 1e-6f) return;
  Object().SetLocalRotation(Euler(_verticalLean, Object().LocalRotation().y, _horizontalLean));
}

}  // namespace zt
