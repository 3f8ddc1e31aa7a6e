#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

/// Axes are left-handed: x right, y up, z forward. Angles are degrees; positive yaw turns right, positive pitch down.
namespace zt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;  ///< Starts as the identity. Its constructor takes (w, x, y, z).

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};

/// A place and a heading.
struct Pose {
  Vec3 position{};
  Quat rotation{};
};

struct Ray {
  Vec3 origin{};
  Vec3 direction = kForward;  ///< Unit length.

  Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An upright rectangle; (x, y) is its bottom-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& o) const {
    return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
  }
  bool operator==(const Rect&) const = default;
};

/// A box along the axes. It starts empty and grows with `Include`.
struct Bounds {
  Vec3 min{kInfinity};
  Vec3 max{-kInfinity};

  static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  Vec3 Extents() const { return Size() * 0.5f; }
  void Include(Vec3 point);
  void Include(const Bounds& other);
  bool Contains(Vec3 point) const;
  bool Overlaps(const Bounds& other) const;
  Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace zt
