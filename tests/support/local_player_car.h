// A stand-in for the local player's car: a body that triggers areas, tagged "Player", with a car controller that
// does not drive, set as the vehicle controller's active car.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

inline Ref<KVD_CarControllerV3> AddLocalPlayerCar(Vec3 at) {
  SceneObject& object = SceneObject::Create("Car", [](SceneObject& root) {
    root.SetTag("Player");
    root.Add<Rigidbody>(1200.0f).useGravity = false;
    root.Add<BoxCollider>(Vec3(2, 1.5f, 4));
    root.Add<KVD_CarControllerV3>().SetEnabled(false);
  });
  Ref<KVD_CarControllerV3> car = object.Get<KVD_CarControllerV3>();
  car->Rigid = object.Get<Rigidbody>();
  object.SetPosition(at);
  SceneObject::Create("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
  return car;
}

}  // namespace zt
