#include "game/traffic/tutorial/tutorial_drawing.h"

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace zt {

void TutorialDrawLine::OnStart() { TakePlane(); }

void TutorialDrawLine::TakePlane() {
  if (Ref<Camera> camera = Camera::Main()) planeNormal = -camera->Object().Forward();
  planePoint = Object().Position();
}

std::optional<Vec3> TutorialDrawLine::PointerOnPlane() const {
  Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenRay(Input::PointerPosition());
  const float facing = Dot(ray.direction, planeNormal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float along = Dot(planePoint - ray.origin, planeNormal) / facing;
  if (along < 0) return std::nullopt;
  return ray.At(along);
}

void TutorialDrawLine::OnUpdate() {
  if (Input::PointerDown()) {
    if (!drawPrefab) return;
    // Each stroke lies on the plane where the board stands as it begins, should the camera have moved meanwhile.
    TakePlane();
    const Ref<SceneObject> holder = trailParent ? trailParent : Ref<SceneObject>(Object());
    theTrail = drawPrefab->Instantiate({.parent = holder, .position = Object().Position(), .rotation = Quat()});
    if (std::optional<Vec3> hit = PointerOnPlane()) {
      startPos = *hit;
      // The stroke begins under the finger, not with a line from the board's middle.
      theTrail->SetPosition(startPos);
      if (Ref<TrailRenderer> trail = theTrail->GetInChildren<TrailRenderer>()) trail->Clear();
    }
  } else if (Input::PointerHeld() && theTrail) {
    if (std::optional<Vec3> hit = PointerOnPlane()) theTrail->SetPosition(*hit);
  }
}

void TutorialDrawCamera::OnUpdate() {
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec2 pointer = Input::PointerPosition();
  // One metre ahead: the camera's own depth plus one.
  Object().SetPosition(camera->ScreenToWorld({pointer.x, pointer.y, 1}));
}

std::array<TutorialGizmos::Box, 2> TutorialGizmos::Boxes() const {
  return {Box{Object().Position(), Quat(), gizmoSize}, Box{Object().Position(), Object().Rotation(), gizmoSize}};
}

void TutorialDrawingBoard::OnLateUpdate() {
  const bool narrating = narration && narration->ActiveInHierarchy();
  if (narrating && !shown_ && board) {
    Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const SceneObject& eye = camera->Object();
    // Carried by the camera, so that it stays before it; the strokes stay where they were drawn.
    shown_ = board->Instantiate(
        {.parent = camera->Object(), .position = eye.Position() + eye.Forward() * distance, .rotation = eye.Rotation()},
        [this](SceneObject& made) {
          if (Ref<TutorialDrawLine> drawing = made.Get<TutorialDrawLine>()) drawing->trailParent = Object();
        });
  } else if (!narrating && shown_) {
    shown_->Destroy();
    shown_ = {};
    Object().DestroyChildren();
  }
}

}  // namespace zt
