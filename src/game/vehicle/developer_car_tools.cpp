/*
 * Numbers the rows of a list and runs an orbit view that takes the place of the driving camera.
 * Opening places the orbit on the active car and switches the driving camera off; each update then
 * moves the orbit with the car, and closing undoes the swap. The view closes by itself when the
 * active car changes.
 */
#include "game/vehicle/developer_car_tools.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/showcase_cameras.h"

namespace zt {

void ToolsNumberController::OnStart() {
  int number = 0;
  for (const Ref<Text>& text : txtList) {
    // Empty entries are counted too: with the second of three missing, the others show 1 and 3.
    ++number;
    if (text) text->text = std::to_string(number);
  }
}

bool CarOrbitView::Open() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!orbit || !lens || !registry || !registry->activePlayerVehicle || !registry->mainCamera) return false;
  // Reopening closes first, so the camera hidden earlier is enabled again before another is
  // remembered.
  if (open_) Close();
  car_ = registry->activePlayerVehicle;
  hidden_ = registry->mainCamera;
  const SceneObject& car = car_->Object();
  orbit->Object().SetPose(car.Position(), car.Rotation());
  // It starts behind the car, looking along it.
  if (orbit->center_point) orbit->center_point->SetRotation(car.Rotation());
  lens->fieldOfView = hidden_->fieldOfView;
  hidden_->SetEnabled(false);
  orbit->Object().SetActive(true);
  open_ = true;
  return true;
}

void CarOrbitView::Close() {
  if (!open_) return;
  open_ = false;
  if (orbit) orbit->Object().SetActive(false);
  if (hidden_) hidden_->SetEnabled(true);
  hidden_ = {};
  car_ = {};
}

void CarOrbitView::OnUpdate() {
  if (!open_) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Another car, or none: the driving camera takes over again.
  if (!car_ || !orbit || !registry || registry->activePlayerVehicle != car_) {
    Close();
    return;
  }
  // Before the orbit's own update, which raises its centre over this place.
  orbit->Object().SetPose(car_->Object().Position(), car_->Object().Rotation());
}

}  // namespace zt
