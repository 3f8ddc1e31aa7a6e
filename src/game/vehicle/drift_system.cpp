/*
 * Switches the active car between a drift and a normal handling preset, and holds or frees it for
 * a burnout. The set-up belongs to one car, recognised by its object's name; when the name
 * differs, the centre of mass and body are taken afresh before anything is switched. Burnout
 * builds on drift: starting one turns drift on and locks its button. The burnout itself goes out
 * through the room car's MaterialLoader.
 */
#include "game/vehicle/drift_system.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widget.h"
#include "game/online/net/network_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/material_loader.h"

namespace zt {

Ref<KVD_CarControllerV3> driftsystem::ActiveCar() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

void driftsystem::createConfig() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  if (!car) return;
  baseCOM = car->COM ? car->COM->LocalPosition() : Vec3{};
  // Drift moves the centre of mass 0.45 along the car's local z; the base is kept so that
  // switching off can put it back.
  driftCOM = baseCOM + Vec3(0, 0, 0.45f);
  configCre = true;
  rb = car->Rigid;
  ccn = car->Object().Name();
  // The name must be stored before this call: driftOnOff comes back here whenever the name
  // differs, so the two would call each other without end.
  driftOnOff();
}

void driftsystem::driftOnOff() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  if (!car) return;
  if (car->Object().Name() != ccn) {
    // Cleared so that the toggle at the end of createConfig turns drift on for the new car,
    // whatever the last car had.
    driftMod = false;
    createConfig();
    return;
  }
  const bool on = !driftMod;
  if (on) {
    car->steerHelperLinearVelStrength = 0.3f;
    car->steerHelperAngularVelStrength = 0.4f;
    car->highspeedsteerAngle = 40;
    // Raises a low value to 30 but keeps a higher one up to the top speed: 20 becomes 30, and 100
    // stays 100 on a car that reaches 240.
    car->highspeedsteerAngleAtspeed = Clamp(car->highspeedsteerAngleAtspeed, 30.0f, car->maxspeed);
    // Anti-roll is only ever raised to a floor, so a stiffer car keeps its own value.
    car->antiRollFrontHorizontal = std::max(car->antiRollFrontHorizontal, 8000.0f);
    car->antiRollRearHorizontal = std::max(car->antiRollRearHorizontal, 8000.0f);
    Log::Info("0.3:STHVS:{}", car->highspeedsteerAngle);
    Log::Info("0.4:SAHVS:{}", car->highspeedsteerAngleAtspeed);
  } else {
    car->steerHelperLinearVelStrength = 0.5f;
    car->steerHelperAngularVelStrength = 1;
    car->highspeedsteerAngle = Clamp(car->highspeedsteerAngle, 30.0f, 50.0f);
    car->highspeedsteerAngleAtspeed = Clamp(car->highspeedsteerAngleAtspeed, 100.0f, car->maxspeed);
    car->antiRollFrontHorizontal = std::max(car->antiRollFrontHorizontal, 1000.0f);
    car->antiRollRearHorizontal = std::max(car->antiRollRearHorizontal, 1000.0f);
  }
  car->ESP = !on;
  car->steeringHelper = !on;
  if (car->COM) car->COM->SetLocalPosition(on ? driftCOM : baseCOM);
  if (img) img->color = on ? onColor : offColor;
  driftMod = on;
  for (const Ref<KVD_WheelCollider>& wheel : {car->FrontLeftWheelCollider, car->FrontRightWheelCollider,
                                              car->RearLeftWheelCollider, car->RearRightWheelCollider}) {
    if (wheel) wheel->SetWheel(driftMod);
  }
}

void driftsystem::BurnModOnOff() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  if (!car) return;
  if (car->Object().Name() != ccn) {
    createConfig();
    return;
  }
  if (!materialLoader) {
    Ref<NetworkManager> room = NetworkManager::Instance();
    if (room && room->localCar()) materialLoader = room->localCar()->Get<MaterialLoader>();
  }
  // Without a local car in a room nothing changes, neither the buttons nor the flag.
  if (!materialLoader) return;
  if (burnMod) {
    if (driftButton) driftButton->SetInteractable(true);
    if (bimg) bimg->color = offColor;
  } else {
    if (driftButton) driftButton->SetInteractable(false);
    // Drift is switched only when it is off, since the call is a toggle and would otherwise end
    // it.
    if (!driftMod) driftOnOff();
    if (bimg) bimg->color = bonColor;
  }
  burnMod = !burnMod;
  // Sent after the flip and inverted: starting a burnout sends false, ending one sends true.
  materialLoader->SendBurn(!burnMod);
}

void driftsystem::DragRaceBurnOff() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  if (!car) return;
  rb = car->Rigid;
  ccn = car->Object().Name();
  if (rb) rb->SetConstraints(freeze::kNone);
  if (bimg) bimg->color = offColor;
  burnMod = false;
}

// Burnout holds the car in place for every player of a room; offline there is nobody to show it to.
void driftsystem::OnStart() {
  if (burnButton) burnButton->Object().SetActive(NetworkManager::Exists());
}

void driftsystem::OnUpdate() {
  if (!burnButton) return;
  Ref<KVD_CarControllerV3> car = ActiveCar();
  // The button works only with an active car at a speed of 5 or less.
  burnButton->SetInteractable(car && car->speed <= 5);
}

}  // namespace zt
