#include "game/vehicle/material_loader.h"

#include "engine/physics/rigidbody.h"
#include "game/vehicle/car_crash.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/ov_fuel.h"

namespace zt {

void MaterialLoader::OnWake() {
  carName = Object().Name();
  if (const size_t clone = carName.find("(Clone)"); clone != std::string::npos) carName.erase(clone);
  controller = Get<KVD_CarControllerV3>();
  OVFuel::FuelState.Add(this, &MaterialLoader::OnFuelState);
}

void MaterialLoader::OnStart() {
  // Only the own car reports its crashes to the sounds of the world.
  if (controller && !controller->externalController && !Get<CarCrash>()) Object().Add<CarCrash>();
}

void MaterialLoader::OnFuelState(OVFuelState state) {
  if (!controller || controller->externalController) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerVehicle != controller) return;
  Rigidbody* body = controller->Rigid.Get();
  if (state == OVFuelState::EmptyFuel) {
    controller->canControl = false;
    controller->KillEngine();
    if (body) {
      body->Halt();
      body->SetConstraints(freeze::kPositionX | freeze::kPositionZ);
    }
  } else if (state == OVFuelState::StartCar) {
    controller->canControl = true;
    if (!controller->engineRunning) controller->StartEngine();
    if (body) {
      body->Halt();
      body->SetConstraints(freeze::kNone);
    }
  }
}

}  // namespace zt
