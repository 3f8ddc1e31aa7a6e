#include "engine/physics/internal/wheel_solver.h"

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/internal/proxies.h"

namespace zt::physics {
namespace {

constexpr int kIterations = 8;
/// Slips are measured against at least this speed, which keeps them quiet near standstill; m/s.
constexpr float kSlipSpeedFloor = 3;
/// Share of the load, while the wheel has no motor torque at all.
constexpr float kRollingResistance = 0.015f;
/// What is left of the sideways grip of a tyre that spins or locks completely.
constexpr float kGripWhileSliding = 0.55f;
/// How fast the bump stop pushes a wheel that is in too deep, as after a kerb, back out; m/s.
constexpr float kBumpStopRecovery = 0.5f;
/// Ground steeper than this against the suspension is a wall, not a road.
constexpr float kSteepestGround = 0.3f;
constexpr float kFastestSpin = 1000;
/// Rolling speed below which a tyre grips without any give; m/s.
constexpr float kStaticSpeed = 0.02f;

/// The part of the mass that rests on a wheel, by the lever rule along the body.
float SprungMass(const BodyMotion& body, std::span<ColliderProxy* const> wheels, const ColliderProxy& wheel) {
  const auto count = static_cast<float>(wheels.size());
  float middle = 0;
  for (const ColliderProxy* other : wheels) middle += other->inBody.position.z / count;
  float spread = 0;
  for (const ColliderProxy* other : wheels) spread += std::pow(other->inBody.position.z - middle, 2.0f);
  const float lean = spread > 0.1f ? (body.centerOfMass.z - middle) * (wheel.inBody.position.z - middle) / spread : 0;
  return body.mass * Clamp(1 / count + lean, 0.4f / count, 1.6f / count);
}

/// The most that the tyre can hold: the curve's peak until the slip has passed it.
float Grip(const FrictionCurve& curve, float slip) {
  return curve.Evaluate(std::max(std::abs(slip), curve.extremumSlip));
}

Vec3 GroundVelocity(const RaycastHit& hit) {
  const Ref<Rigidbody> ground = hit.collider->AttachedBody();
  return ground ? ground->PointVelocity(hit.point) : Vec3{};
}

}  // namespace

WheelSolver::Row::Row(const BodyMotion& body, Vec3 arm, Vec3 along, Vec3 groundVelocity)
    : direction(along),
      lever(Cross(arm, along)),
      linearResponse(body.inverseMass * along),
      angularResponse(body.inverseInertia * lever),
      inverseMass(std::max(Dot(direction, linearResponse) + Dot(lever, angularResponse), 1e-9f)),
      groundSpeed(Dot(groundVelocity, along)) {}

float WheelSolver::Row::Speed(const BodyMotion& body) const {
  return Dot(body.linear, direction) + Dot(body.angular, lever) - groundSpeed;
}

void WheelSolver::Row::SetImpulse(BodyMotion& body, float total) {
  body.linear += linearResponse * (total - impulse);
  body.angular += angularResponse * (total - impulse);
  impulse = total;
}

void WheelSolver::Solve(BodyMotion& body, std::span<ColliderProxy* const> wheels, float seconds,
                        const GroundProbe& probe) {
  seconds_ = seconds;
  tyres_.clear();
  for (const ColliderProxy* wheel : wheels)
    tyres_.push_back(Prepare(body, *wheel, SprungMass(body, wheels, *wheel), probe));

  // Every spring has been measured against the same motion; only now do they push.
  for (Tyre& tyre : tyres_) {
    if (tyre.wheel->hit_) SetGrip(body, tyre);
  }
  for (int i = 0; i < kIterations; ++i) {
    // Going to and fro keeps the order from favouring one side of the car.
    for (size_t j = 0; j < tyres_.size(); ++j) Relax(body, tyres_[i % 2 ? tyres_.size() - 1 - j : j]);
  }
  for (const Tyre& tyre : tyres_) Finish(body, tyre);
}

WheelSolver::Tyre WheelSolver::Prepare(BodyMotion& body, const ColliderProxy& proxy, float sprungMass,
                                       const GroundProbe& probe) const {
  WheelCollider& wheel = *proxy.wheel;
  Tyre tyre;
  tyre.wheel = &wheel;
  tyre.radius = wheel.radius * std::abs(proxy.scale.y);
  tyre.inertia = std::max(0.5f * wheel.mass * tyre.radius * tyre.radius, 0.01f);
  const float momentum = wheel.spin_ * tyre.inertia + wheel.motorTorque * seconds_;
  tyre.freeSpin = momentum / (tyre.inertia + wheel.dampingRate * seconds_);
  tyre.brakeLimit = std::max(wheel.brakeTorque, 0.0f) * seconds_;

  const Quat mount = body.origin.rotation * proxy.inBody.rotation;
  const Vec3 up = mount * kUp;
  const Vec3 top = body.origin.position + body.origin.rotation * proxy.inBody.position;
  const auto ground = probe(proxy, {top, -up}, wheel.suspensionDistance + tyre.radius);
  if (!ground || Dot(ground->normal, up) < kSteepestGround) {
    wheel.hit_ = {};
    wheel.length_ = wheel.suspensionDistance;
    wheel.tyreForce_ = {};
    return tyre;
  }

  const Vec3 arm = body.origin.rotation * (proxy.inBody.position - body.centerOfMass) - up * ground->distance;
  const Vec3 tyreArm = arm + up * wheel.forceAppPointDistance;
  const Vec3 heading = Normalized(ProjectOnPlane(mount * AngleAxis(wheel.steerAngle, kUp) * kForward, ground->normal));
  const Vec3 groundVelocity = GroundVelocity(*ground);
  tyre.support = Row(body, arm, ground->normal, groundVelocity);
  tyre.forward = Row(body, tyreArm, heading, groundVelocity);
  tyre.sideways = Row(body, tyreArm, Cross(ground->normal, heading), groundVelocity);

  const float length = ground->distance - tyre.radius;
  const SuspensionSpring& spring = wheel.suspensionSpring;
  const float rising = tyre.support.Speed(body) - Dot(kGravity, ground->normal) * seconds_;
  const float push = sprungMass * -kGravity.y + spring.spring * (wheel.RestLength() - length) - spring.damper * rising;
  // The support row lets the body sink just as far as there is travel left.
  tyre.support.groundSpeed += std::min(-length / seconds_, kBumpStopRecovery);

  wheel.length_ = std::max(length, 0.0f);
  wheel.hit_.collider = ground->collider;
  wheel.hit_.point = ground->point;
  wheel.hit_.normal = ground->normal;
  wheel.hit_.load = std::max(push, 0.0f);
  return tyre;
}

void WheelSolver::SetGrip(BodyMotion& body, Tyre& tyre) const {
  const WheelCollider& wheel = *tyre.wheel;
  const WheelHit& hit = wheel.hit_;
  const float pressure = hit.load * seconds_;
  tyre.support.SetImpulse(body, pressure);
  tyre.support.impulse = 0;
  if (wheel.motorTorque == 0) tyre.brakeLimit += kRollingResistance * pressure * tyre.radius;

  const float rolling = std::abs(tyre.forward.Speed(body));
  const auto grip = [&](Row& row, const FrictionCurve& curve, float slip, float share, float lastForce) {
    const float peak = pressure * share * curve.extremumValue * curve.stiffness;
    // Below a crawl the tyre holds like static friction: any give at all lets a parked car creep downhill.
    row.give = peak > 0 && rolling > kStaticSpeed ? rolling * curve.extremumSlip / peak : 0;
    row.limit = pressure * share * Grip(curve, slip);
    row.SetImpulse(body, Clamp(lastForce * seconds_, -row.limit, row.limit));
  };
  const float sliding = InverseLerp(wheel.forwardFriction.extremumSlip, 1, std::abs(hit.forwardSlip));
  grip(tyre.forward, wheel.forwardFriction, hit.forwardSlip, 1, wheel.tyreForce_.y);
  grip(tyre.sideways, wheel.sidewaysFriction, hit.sidewaysSlip, Lerp(1, kGripWhileSliding, sliding),
       wheel.tyreForce_.x);
}

void WheelSolver::Relax(BodyMotion& body, Tyre& tyre) const {
  if (!tyre.wheel->hit_) return;
  Row& support = tyre.support;
  support.SetImpulse(body, std::max(support.impulse - support.Speed(body) / support.inverseMass, 0.0f));

  Row& side = tyre.sideways;
  const float sideChange = (side.Speed(body) + side.give * side.impulse) / (side.inverseMass + side.give);
  side.SetImpulse(body, Clamp(side.impulse - sideChange, -side.limit, side.limit));

  // Ground and brake are solved together: first as if the brake held, and then, if it cannot, with all it has.
  Row& forward = tyre.forward;
  const float untouchedSpeed = forward.Speed(body) - forward.inverseMass * forward.impulse;
  const float bodyGive = forward.inverseMass + forward.give;
  float impulse = Clamp(-untouchedSpeed / bodyGive, -forward.limit, forward.limit);
  const float neededBrake = tyre.freeSpin * tyre.inertia - impulse * tyre.radius;
  if (std::abs(neededBrake) > tyre.brakeLimit) {
    const float brakedSpin = tyre.freeSpin - Sign(neededBrake) * tyre.brakeLimit / tyre.inertia;
    const float wheelGive = tyre.radius * tyre.radius / tyre.inertia;
    impulse =
        Clamp((brakedSpin * tyre.radius - untouchedSpeed) / (bodyGive + wheelGive), -forward.limit, forward.limit);
  }
  forward.SetImpulse(body, impulse);
}

void WheelSolver::Finish(const BodyMotion& body, const Tyre& tyre) const {
  WheelCollider& wheel = *tyre.wheel;
  const float unbraked = tyre.freeSpin - tyre.forward.impulse * tyre.radius / tyre.inertia;
  wheel.spin_ = Clamp(MoveTowards(unbraked, 0, tyre.brakeLimit / tyre.inertia), -kFastestSpin, kFastestSpin);
  wheel.rollAngle_ = std::fmod(wheel.rollAngle_ + wheel.spin_ * seconds_, 2 * kPi);
  if (!wheel.hit_) return;

  const float rolling = tyre.forward.Speed(body);
  const float reference = std::max(std::abs(rolling), kSlipSpeedFloor);
  wheel.hit_.forwardSlip = (wheel.spin_ * tyre.radius - rolling) / reference;
  wheel.hit_.sidewaysSlip = tyre.sideways.Speed(body) / reference;
  wheel.tyreForce_ = Vec2(tyre.sideways.impulse, tyre.forward.impulse) / seconds_;
}

}  // namespace zt::physics
