/*
 * Spawns a car from its catalogue template and drives it in a straight control loop, without
 * steering. SpawnOpponent fills SpawnedCar and Opponent; until both are set and a target exists,
 * OnUpdate does nothing.
 */
#include "game/online/meeting/spawn_car_test.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/online/net/room_properties.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"

namespace zt {

Ref<SceneObject> SpawnCarTest::SpawnOpponent(const std::string& carName, const CarProperty* look) {
  const std::string id = room_properties::CarIdOf(realtime::Value(carName));
  if (id.empty() || !SpawnPos) {
    Log::Warning("No display car for the car \"{}\"", carName);
    return {};
  }
  Asset<Template> recipe = Resources::Load<Template>("Cars/" + id);
  if (!recipe) return {};
  SceneObject& car = recipe->Instantiate(SpawnPos->Position(), SpawnPos->Rotation());
  // OnUpdate drives this car on the local machine, so its network component is switched off.
  if (Ref<KVD_RelayNetwork> network = car.Get<KVD_RelayNetwork>()) network->SetEnabled(false);
  if (Ref<CarCustomization> customization = car.Get<CarCustomization>()) {
    // Before the car starts, so that it never shows the local player's record of the same model.
    customization->isRemote = true;
    if (look) customization->LoadOnline(*look);
  }
  if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) {
    controller->externalController = true;
    controller->SetEnabled(true);
    controller->StartEngine();
    controller->engineTorque = kEngineTorque;
    controller->brakeTorque = kBrakeTorque;
    Opponent = controller;
  }
  // Set even when the template has no controller; the car then stands where it appeared, because
  // OnUpdate also needs Opponent.
  SpawnedCar = car;
  return SpawnedCar;
}

void SpawnCarTest::OnUpdate() {
  if (!SpawnedCar || !Opponent || !SpawnedCarTarget) return;
  // The comparison is strict: at 6.3 m the gas is still 1, at 6.2 m it drops to 0 and the brake
  // goes to 1.
  const bool there = Distance(SpawnedCar->Position(), SpawnedCarTarget->Position()) < kStopDistance;
  Opponent->gasInput = there ? 0.0f : 1.0f;
  if (there) Opponent->brakeInput = 1;
}

}  // namespace zt
