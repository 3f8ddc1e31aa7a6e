/*
 * Keeps a list of the enabled cameras and turns points between world, viewport and screen space.
 * Pixels are first reduced to shares of `PixelRect`, then `ProjectionMatrix` and `ViewMatrix` lead
 * to or from the world. Both matrices are rebuilt from the fields and the object's pose at each
 * call, so a change shows at once.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/internal/active_list.h"
#include "engine/render/internal/frustum.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

ActiveList<Camera> cameras;

}  // namespace

Ref<Camera> Camera::Main() {
  Camera* whole = nullptr;
  for (Camera* camera : cameras.Items()) {
    if (camera->Object().HasTag("MainCamera")) return camera;
    const bool fullScreen = !camera->target && camera->viewport == Rect{0, 0, 1, 1};
    // On equal depth the later one in the list wins.
    if (fullScreen && (!whole || camera->depth >= whole->depth)) whole = camera;
  }
  return whole;
}

const std::vector<Camera*>& Camera::Active() { return cameras.Items(); }

void Camera::OnEnable() { cameras.Add(this); }
void Camera::OnDisable() { cameras.Remove(this); }

Rect Camera::PixelRect() const {
  const Vec2 size = target ? target->Size() : Screen::Size();
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::Aspect() const {
  const Rect rect = PixelRect();
  return rect.height > 0 ? rect.width / rect.height : 1;
}

Mat4 Camera::ViewMatrix() const {
  // Only position and rotation go in, so scaling the object does not change the view.
  const Mat4 pose = glm::translate(Mat4(1), Object().Position()) * glm::mat4_cast(Object().Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  Mat4 projection;
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    projection = glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    projection[3][0] += lensShift.x * 2;
    projection[3][1] += lensShift.y * 2;
  } else {
    projection = glm::perspectiveLH_NO(Clamp(fieldOfView, 0.01f, 179.0f) * kDegToRad, aspect, nearClip, farClip);
    // This column is multiplied by view z, which the divide by w, also z, takes out again: the
    // shift is the same at any distance. 0.25 adds 0.5 to a range 2 wide, a quarter of the
    // picture.
    projection[2][0] += lensShift.x * 2;
    projection[2][1] += lensShift.y * 2;
  }
  // Applied last, so that the lens shift is mirrored too.
  if (mirrored) projection = glm::scale(Mat4(1), Vec3(-1, 1, 1)) * projection;
  return projection;
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec4 view = ViewMatrix() * Vec4(point, 1);
  const Vec4 clip = ProjectionMatrix() * view;
  const float w = orthographic ? 1 : clip.w;
  // w is 0 in the plane of the eye; such points land at the viewport's centre.
  const Vec2 ndc = w != 0 ? Vec2(clip) / w : Vec2(0);
  return {(ndc + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  const Vec3 v = WorldToViewport(point);
  // Viewport points run over the camera's own rectangle.
  const Rect rect = PixelRect();
  return {rect.x + v.x * rect.width, rect.y + v.y * rect.height, v.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  const Mat4 p = ProjectionMatrix();
  const Vec2 ndc = Vec2(point) * 2.0f - 1.0f;
  const float z = point.z;
  Vec3 view;
  if (orthographic) {
    view = {(ndc.x - p[3][0]) / p[0][0], (ndc.y - p[3][1]) / p[1][1], z};
  } else {
    // Solves the projection for x and y. At 90 degrees and aspect 1, p[0][0] is 1, so viewport x 1
    // at z 10 gives view x 10.
    view = {(ndc.x - p[2][0]) * z / p[0][0], (ndc.y - p[2][1]) * z / p[1][1], z};
  }
  return glm::inverse(ViewMatrix()) * Vec4(view, 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  const Rect rect = PixelRect();
  const Vec2 v{rect.width > 0 ? (point.x - rect.x) / rect.width : 0,
               rect.height > 0 ? (point.y - rect.y) / rect.height : 0};
  return ViewportToWorld({v, point.z});
}

Ray Camera::ScreenRay(Vec2 point) const {
  // Two depths a metre apart give the direction for both projections: rays fan out in perspective
  // and run parallel in orthographic.
  const Vec3 from = ScreenToWorld({point, nearClip});
  const Vec3 to = ScreenToWorld({point, nearClip + 1});
  Vec3 direction = Normalized(to - from);
  if (direction == Vec3(0)) direction = Object().Forward();
  return {from, direction};
}

bool Camera::Sees(const Bounds& bounds) const { return Frustum(ProjectionMatrix() * ViewMatrix()).Sees(bounds); }

void Camera::CopyTo(SceneObject& target) const { target.Add<Camera>(*this); }

}  // namespace zt
