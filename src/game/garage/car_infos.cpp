/*
 * Readies the car that the garage spawns on the showroom stand. The spawn event leads to
 * `CarSpawned`, which frees the body, enables the controller and wheels, and passes an owned car
 * on to `RES` for its engine and sounds. `RES` works on the car stored by the last accepted spawn.
 */
#include "game/garage/car_infos.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_res_camera.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

void CarInfos::OnEnable() { GarageManager::carSpawned.Add(this, &CarInfos::CarSpawned); }

void CarInfos::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

void CarInfos::CarSpawned() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  // The showroom's stand keeps its car still for the test drive, which takes it over.
  if (garage->ActiveShowcase() != garage->showcase) return;
  car = garage->currentCar;
  // A kinematic body ignores forces, so it has to be released before the wheels can carry it.
  if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(false);
  // The show car is driven by nobody: it never becomes the player's car, and it stands on its wheels.
  if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) {
    controller->externalController = true;
    controller->SetEnabled(true);
  }
  // Inactive children are searched too, so a wheel under a hidden object is not missed.
  for (const Ref<KVD_WheelCollider>& wheel : car->GetAllInChildren<KVD_WheelCollider>(Inactive::Include)) {
    wheel->SetEnabled(true);
  }
  if (garage->carBuyed) RES();
  if (Ref<CarBodyController> body = car->Get<CarBodyController>()) {
    body->SetEnabled(false);
    body->MenuExtWheelON();
  }
}

void CarInfos::RES() {
  if (!car) return;
  // The rig is kept between calls and fetched again only when it belongs to a car other than the
  // present one.
  if (!res || &res->Object() != car.Get()) res = car->Get<KVD_RES_camera>();
  if (res) {
    if (res->exteriorSounds) res->exteriorSounds->SetActive(true);
    if (res->interiorSounds) {
      res->interiorSounds->SetActive(false);
      if (Ref<EngineSoundCabin> cabin = res->interiorSounds->Get<EngineSoundCabin>()) cabin->SetEnabled(false);
    }
  }
  Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>();
  if (!controller) return;
  // Neutral is set before the engine starts, and an engine already running is not started again.
  controller->NGear = true;
  if (!controller->engineRunning) controller->StartEngine();
}

}  // namespace zt
