#pragma once

#include <optional>

#include "engine/base/geometry.h"

namespace zt {
class Canvas;
class SceneObject;
}  // namespace zt

namespace zt::widgets {

/// Where a point of a world canvas shows on the screen, through the canvas's camera; z is its distance ahead of the
/// camera, negative behind it.
Vec3 WorldToScreen(const Canvas& canvas, Vec3 point);
/// The point of `object`'s z = 0 plane under a screen point, in its own space; none when the plane is edge-on or
/// behind the camera.
std::optional<Vec2> ScreenToPlane(const Canvas& canvas, const SceneObject& object, Vec2 point);

}  // namespace zt::widgets
