#pragma once

#include <cmath>
#include <type_traits>

#include "engine/base/geometry.h"

namespace zt {

/// Tests the low bound first, so it is well defined when `low` lies above `high`.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
/// Every Lerp clamps its factor to 0..1.
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}
/// 1 for zero and above, else -1.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// A critically damped approach that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// Wraps into 0..length, also from below zero.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn between two angles, -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
bool Approximately(float a, float b);

/// Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2.
inline float Round(float value) { return std::nearbyint(value); }
double RoundTo(double value, int decimals);
/// Conversions to int saturate, and turn NaN into 0.
int TruncateToInt(double value);
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
/// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
/// 0..180.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
/// Positive when `to` lies anticlockwise of `from` on the screen.
float SignedAngle(Vec2 from, Vec2 to);
/// About `kUp`, positive when `to` lies to the right of `from`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
bool Approximately(Vec3 a, Vec3 b);
bool IsFinite(Vec3 v);

/// Rolls about z, then pitches about x, then yaws about y.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }
/// Each angle reads 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose z axis is `forward`; the identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
/// An all-zero quaternion gives the identity.
Quat Normalized(Quat rotation);
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);

}  // namespace zt
