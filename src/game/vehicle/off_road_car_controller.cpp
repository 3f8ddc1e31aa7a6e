/*
 * Compares the current car's id with a fixed list and, on a match, replaces the physics material
 * on the colliders of the listed roads.
 */
#include "game/vehicle/off_road_car_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"

namespace zt {

// The comparison is exact, so an id in other letter case does not match.
bool OffRoadCarController::IsOffRoadCar(std::string_view carId) {
  return std::any_of(cArray.begin(), cArray.end(), [carId](const char* id) { return carId == id; });
}

void OffRoadCarController::OnWake() {
  if (!roadMat || !IsOffRoadCar(Database::Instance().CurrentCar())) return;
  for (const Ref<SceneObject>& road : roadArray) {
    if (!road) continue;
    for (const Ref<Collider>& collider : road->GetAll<Collider>()) collider->material = roadMat;
  }
}

}  // namespace zt
