/*
 * Implements the scalar, vector and rotation helpers, with angles in degrees at the interface. The
 * `Vec2` and `Vec3` overloads forward to shared templates, and the functions on plain angles build
 * on `Repeat` through `DeltaAngle`. Vectors and quaternions too short to have a direction become
 * exactly zero or the identity, and the rotation builders rely on that: they normalise first and
 * then compare with zero.
 */
#include "engine/base/math.h"

#include <algorithm>

namespace zt {
namespace {

constexpr float kShortestDirection = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector v) {
  const float length = Length(v);
  return length > kShortestDirection ? v / length : Vector(0);
}

template <class Vector>
Vector Shortened(Vector v, float maxLength) {
  const float length = Length(v);
  // The second test matters for a negative limit, where a zero vector would otherwise be divided
  // by its length.
  return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxStep) {
  const float distance = Distance(current, target);
  // A negative step moves away from the target; the zero test keeps coinciding points from
  // dividing by zero then.
  return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

template <class Vector>
float AngleBetween(Vector a, Vector b) {
  const float lengths = Length(a) * Length(b);
  // Rounding can push the cosine of parallel vectors just past 1, where `acos` gives NaN, hence
  // the clamp.
  return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * kRadToDeg;
}

// Expects a unit vector. The helper axis must not be nearly parallel to it, or the cross product
// would vanish.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(Cross(std::abs(v.x) < 0.9f ? kRight : kUp, v)); }

float WrapDegrees(double radians) {
  const float degrees = static_cast<float>(radians) * kRadToDeg;
  // Rounding noise just below zero would otherwise read as 360.
  return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The curve is flat at both ends: t = 0.25 gives a weight of 0.0625 * 2.5 = 0.15625, and t = 0.5
  // gives 0.5.
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
  return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

// Solves the damped spring in closed form instead of stepping it, so a long `deltaTime` stays
// stable. `velocity` is state that the caller keeps between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Keeps `omega` finite when the time is zero, and the product with an infinite `maxSpeed` below
  // from becoming NaN.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2 / smoothTime;
  const float decay = std::exp(-omega * deltaTime);
  // Limiting the offset limits the speed: the spring pulls towards `current - offset`, which may
  // lie short of the target.
  const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
  const float drive = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * drive) * decay;
  const float result = current - offset + (offset + drive) * decay;
  // A step that would cross the target lands on it and stops, so the value does not swing back and
  // forth.
  if ((target > current) != (result > target)) return result;
  velocity = 0;
  return target;
}

// The floor handles values below zero: -30 with length 360 gives -30 + 360 = 330. The clamp
// catches rounding at the ends.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

// With length 3, the value 4 gives 3 - |4 - 3| = 2, and 7 repeats to 1 and gives 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  // From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes -20.
  // A half turn reads +180.
  return delta > 180 ? delta - 360 : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxStep) {
  const float delta = DeltaAngle(current, target);
  return std::abs(delta) <= maxStep ? target : current + Sign(delta) * maxStep;
}

bool Approximately(float a, float b) {
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-30f);
}

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // NaN passes through `Clamp`, since both comparisons are false, and casting it to int is
  // undefined; so it is tested first.
  return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

Vec2 Normalized(Vec2 v) { return NormalizedOrZero(v); }
Vec3 Normalized(Vec3 v) { return NormalizedOrZero(v); }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) { return StepTowards(current, target, maxStep); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) { return StepTowards(current, target, maxStep); }
Vec2 ClampLength(Vec2 v, float maxLength) { return Shortened(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return Shortened(v, maxLength); }
float Angle(Vec2 a, Vec2 b) { return AngleBetween(a, b); }
float Angle(Vec3 a, Vec3 b) { return AngleBetween(a, b); }

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  for (int i = 0; i < 3; ++i) current[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
  return current;
}

Vec3 Project(Vec3 v, Vec3 onto) {
  const float lengthSquared = LengthSquared(onto);
  return lengthSquared < 1e-20f ? Vec3(0) : onto * (Dot(v, onto) / lengthSquared);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
// `Sign` gives 1 for zero, so opposite vectors read +180.
float SignedAngle(Vec2 from, Vec2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }
bool Approximately(Vec3 a, Vec3 b) { return LengthSquared(a - b) < 1e-10f; }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quat Euler(float x, float y, float z) { return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward); }

Vec3 EulerAngles(Quat rotation) {
  // glm indexes by column, so `m[2]` is the turned z axis. `atan2` with `hypot` stays accurate
  // near 90 degrees, where `asin` loses precision.
  const glm::dmat3 m = glm::mat3_cast(glm::dquat(Normalized(rotation)));
  const double sinPitch = -m[2][1];
  const double pitch = std::atan2(sinPitch, std::hypot(m[2][0], m[2][2]));
  // Looking straight up or down, yaw and roll turn about one axis: all of it is given to the yaw.
  if (std::abs(sinPitch) > 0.999999) return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  return {WrapDegrees(pitch), WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  axis = Normalized(axis);
  return axis == Vec3(0) ? Quat() : glm::angleAxis(degrees * kDegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == Vec3(0)) return {};
  const Vec3 right = Normalized(Cross(up, forward));
  // With `forward` along `up` there is no right-hand axis, so the shortest turn from `kForward` is
  // taken instead.
  if (right == Vec3(0)) return FromToRotation(kForward, forward);
  return glm::quat_cast(glm::mat3(right, Cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  const float cosine = Dot(from, to);
  // For opposite directions both parts of the formula below vanish; any perpendicular axis serves
  // for the half turn.
  if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
  // Normalising halves the angle: at 90 degrees the parts 1 and 1 become 0.707, the cosine and
  // sine of 45.
  return Normalized(Quat(1 + cosine, Cross(from, to)));
}

Quat Normalized(Quat rotation) {
  const float length = glm::length(rotation);
  return length > kShortestDirection ? rotation / length : Quat();
}

Quat Lerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; the sign picks the nearer one, so the
  // blend takes the short way.
  return Normalized(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) { return Normalized(glm::slerp(Normalized(from), Normalized(to), Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  // `Slerp` clamps the factor, so there is no overshoot: 30 of 90 degrees gives a third, 120 of 90
  // gives `to`.
  return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // The absolute value makes a quaternion and its negative read alike, which keeps the angle
  // within 0..180.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

}  // namespace zt
