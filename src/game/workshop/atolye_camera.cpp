#include "game/workshop/atolye_camera.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/widget.h"
#include "game/customization/decals/car_decal_controller.h"

namespace zt {

void AtolyeCamera::ShootDecal() {
  if (!carDecalController || Input::TouchCount() == 0) return;
  const Touch& touch = Input::Touches().front();
  if (touch.phase != TouchPhase::Began || touch.fromWheel) return;
  // A tap on the screen's controls is theirs, not the car's.
  if (EventSystem::IsPointerOverWidget(touch.position)) {
    Ref<Widget> top = EventSystem::TopWidgetAt(touch.position);
    if (!dragPanel || !dragPanel->ActiveInHierarchy() || !top || !top->Object().IsWithin(*dragPanel)) return;
  }
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const std::optional<RaycastHit> hit =
      Physics::Raycast(camera->ScreenRay(touch.position), kRayLength, QueryFilter(MaskOf(layer::kDecal)));
  if (hit) carDecalController->ShootHitscan(*hit, hit->point);
}

}  // namespace zt
