/*
 * Both components poll the pointer on each update and turn a press into a ray from a camera
 * through the pointer's position. One puts a copy of a template where the ray lands, the other
 * measures to the object that was hit. A press without a camera or a hit does nothing.
 */
#include "game/customization/decals/sticker_tools.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace zt {

void StickerController::OnUpdate() {
  if (!Input::PointerDown() || !decalPrefab) return;
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenRay(Input::PointerPosition()));
  if (!hit) return;
  // Its forward axis points into the surface, the way a projector throws its picture.
  decalPrefab->Instantiate({.position = hit->point, .rotation = LookRotation(-hit->normal, kUp)});
}

void CarDecalRaycast::OnUpdate() {
  if (!Input::PointerDown()) return;
  // The field is filled once and kept: a camera set beforehand wins, then one on this object, then
  // the main camera.
  if (!camera) camera = Get<Camera>();
  if (!camera) camera = Camera::Main();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenRay(Input::PointerPosition()));
  if (!hit || !hit->collider || !hit->collider->Object().HasTag(decalTag)) return;
  // Measured between the two objects' positions, not to the hit point, so where on the decal the
  // press lands does not matter.
  lastDistance = glm::distance(camera->Object().Position(), hit->collider->Object().Position());
  Log::Info("Decal distance {}", lastDistance);
}

}  // namespace zt
