/*
 * Maps points between the screen and a canvas through the camera of its root canvas, and takes
 * world x and y as screen pixels when there is none.
 */
#include "engine/widgets/internal/projection.h"

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"

namespace zt::widgets {

namespace {

Ref<Camera> CameraOf(const Canvas& canvas) {
  // A nested canvas uses its root's camera; its own `worldCamera` is not read.
  const Canvas& root = canvas.RootCanvas();
  return root.worldCamera ? root.worldCamera : Camera::Main();
}

}  // namespace

Vec3 WorldToScreen(const Canvas& canvas, Vec3 point) {
  const Ref<Camera> camera = CameraOf(canvas);
  if (!camera) return {Vec2(point), 1};
  return camera->WorldToScreen(point);
}

std::optional<Vec2> ScreenToPlane(const Canvas& canvas, const SceneObject& object, Vec2 point) {
  const Ref<Camera> camera = CameraOf(canvas);
  if (!camera) return Vec2(object.InverseTransformPoint({point, object.Position().z}));
  const Ray ray = camera->ScreenRay(point);
  const Vec3 normal = object.Forward();
  const float facing = Dot(ray.direction, normal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // With the ray's origin at z 0, its direction (0, 0, 1) and the plane at z 5, this is 5 / 1 = 5.
  const float distance = Dot(object.Position() - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return Vec2(object.InverseTransformPoint(ray.At(distance)));
}

}  // namespace zt::widgets
