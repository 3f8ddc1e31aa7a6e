/*
 * Fits the waiting room's places into the free part of the screen by changing the field of view of
 * the menu's camera. Enabling saves the orbit's yaw, pitch and distance and the field of view,
 * then turns the orbit to the places; disabling writes them back. The late update searches for a
 * new field only when the viewport size or the panel's left edge has changed. That search works on
 * the real camera: it places it, sets trial fields and projects the corners of a box around the
 * places in turn.
 */
#include "game/online/net/room_view_framing.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

namespace {

constexpr float kNarrowest = 30;  ///< Degrees.
constexpr float kWidest = 75;     ///< Degrees.

// The floor keeps the division in OnEnable from dividing by zero. With the fallback of 0.02 a
// starting yaw of 90 degrees becomes an axis value of 4500.
float RotationSpeedOf(const MenuCamera& orbit) {
  return orbit.menuCameraSetup ? std::max(orbit.menuCameraSetup->RotationSpeed, 1e-6f) : 0.02f;
}

}  // namespace

void RoomViewFraming::OnEnable() {
  if (!orbit) return;
  menuView_ = {orbit->xRotationAxis, orbit->yRotationAxis, orbit->zAxis};
  if (handler && handler->mainCamera) menuField_ = handler->mainCamera->fieldOfView;
  orbit->xRotationAxis = orbit->StartRotation / RotationSpeedOf(*orbit);
  orbit->yRotationAxis = pitch;
  orbit->zAxis = distance;
  // A zero shape differs from that of any view with pixels, so the next late update frames afresh.
  framedFor_ = {};
}

void RoomViewFraming::OnDisable() {
  if (!orbit) return;
  orbit->xRotationAxis = menuView_.x;
  orbit->yRotationAxis = menuView_.y;
  orbit->zAxis = menuView_.z;
  if (handler && handler->mainCamera && menuField_ > 0) handler->mainCamera->fieldOfView = menuField_;
}

void RoomViewFraming::OnLateUpdate() {
  const Ref<Camera> camera = handler ? handler->mainCamera : Ref<Camera>();
  if (!orbit || !camera) return;
  // Framed again only when the screen or the panel changes its shape; the player may turn the view as he likes in
  // between.
  const Vec2 size = camera->PixelRect().Size();
  const Vec3 shape{size, panel ? RectOf(*panel).ScreenRect().x : 0};
  if (shape == framedFor_) return;
  framedFor_ = shape;
  // The search leaves its last trial on the camera, so the result must be written over it.
  camera->fieldOfView = FramingView();
}

void RoomViewFraming::PlaceCamera() const {
  if (!orbit || !orbit->target) return;
  const float lift = orbit->menuCameraSetup ? orbit->menuCameraSetup->RotateAmount : 0;
  const Quat rotation = Euler(pitch, orbit->StartRotation, 0);
  SceneObject& camera = orbit->Object();
  camera.SetRotation(rotation);
  camera.SetPosition(orbit->target->Position() + rotation * Vec3(0, lift, -distance));
}

bool RoomViewFraming::Frames(float field) const {
  Camera& camera = *handler->mainCamera;
  camera.fieldOfView = field;
  const Rect view = camera.PixelRect();
  const float margin = 0.02f * view.height;
  float right = view.Max().x - margin;
  if (panel && panel->ActiveInHierarchy()) right = std::min(right, RectOf(*panel).ScreenRect().x - margin);
  const float top = view.y + view.height * topShare;
  // The cars stand facing the middle, so that the view sees them nearly end on.
  const Quat facing = Euler(0, orbit->StartRotation, 0);
  for (const Pose& place : handler->spawnTransforms) {
    for (const float x : {-across, across}) {
      for (const float y : {0.0f, height}) {
        for (const float z : {-along, along}) {
          const Vec3 seen = camera.WorldToScreen(place.position + facing * Vec3(x, y, z));
          // A corner behind the camera has no usable screen position, so depth is tested first.
          if (seen.z <= 0 || seen.x < view.x + margin || seen.x > right || seen.y < view.y + margin || seen.y > top) {
            return false;
          }
        }
      }
    }
  }
  return true;
}

float RoomViewFraming::FramingView() const {
  const Ref<Camera> camera = handler ? handler->mainCamera : Ref<Camera>();
  if (!orbit || !camera || handler->spawnTransforms.empty()) return camera ? camera->fieldOfView : 0;
  PlaceCamera();
  if (!Frames(kWidest)) return kWidest;
  // Wider frames more: the narrowest that frames them all, to a tenth of a degree.
  float narrow = menuField_ > 0 ? menuField_ : kNarrowest, wide = kWidest;
  if (Frames(narrow)) return narrow;
  // The upper end is known to frame and the lower one to fail. Ten halvings of 30 to 75 leave
  // 45/1024, about 0.04 degrees, between them, and the framing end is returned.
  for (int step = 0; step < 10; ++step) {
    const float middle = (narrow + wide) / 2;
    (Frames(middle) ? wide : narrow) = middle;
  }
  return wide;
}

}  // namespace zt
