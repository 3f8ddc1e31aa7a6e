/*
 * Shows the driving screen's extra buttons for the truck or the van and carries out their taps.
 * Start and each car spawn lead to LoadButtons, which picks the group and then lets TenEnable set
 * the marks inside it. Coupling a trailer works on the active player vehicle from
 * KVD_SceneManager, while the van's part is switched through the tools of the garage's current
 * car.
 */
#include "game/garage/trailer_button_controller.h"

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/trailer_connect.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/ui/widgets/shown.h"

namespace zt {
namespace {

Ref<SceneObject> PlayerCar() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry && registry->activePlayerVehicle ? Ref<SceneObject>(&registry->activePlayerVehicle->Object())
                                                   : Ref<SceneObject>();
}

/// The driven car is `id` and it is the player's current car.
bool Driving(const std::string& id) {
  Ref<SceneObject> car = PlayerCar();
  Ref<CarCustomization> customization = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  return customization && customization->currentCarName == id && Database::Instance().CurrentCar() == id;
}

Ref<CarCustomizationTools> GarageTools() {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->currentCar ? garage->currentCar->Get<CarCustomizationTools>() : Ref<CarCustomizationTools>();
}

}  // namespace

void TrailerButtonController::OnEnable() {
  KVD_SceneManager::carSpawned.Add(this, &TrailerButtonController::CarSpawned);
}

void TrailerButtonController::OnDisable() { KVD_SceneManager::carSpawned.RemoveAll(this); }

// Covers a car that spawned before this component subscribed to the event.
void TrailerButtonController::OnStart() { LoadButtons(); }

void TrailerButtonController::CarSpawned(KVD_CarControllerV3&) { LoadButtons(); }

// For any other car both groups are hidden. truckCase_ must be set before TenEnable, which
// branches on it.
void TrailerButtonController::LoadButtons() {
  truckCase_ = Driving("truck");
  const bool vanCase = Driving("van");
  Show(trucks, truckCase_);
  Show(news, vanCase);
  if (truckCase_ || vanCase) TenEnable();
}

void TrailerButtonController::TenEnable() {
  if (truckCase_) {
    Show(tN, true);
    return;
  }
  Ref<CarCustomizationTools> tools = GarageTools();
  // -1 means the extra part is on, and a car without tools is treated the same way. sL[0] is the
  // on mark, sL[1] the off mark.
  const bool on = !tools || tools->curExtOff == -1;
  if (sL.size() > 1) {
    Show(sL[0], on);
    Show(sL[1], !on);
  }
}

void TrailerButtonController::Click(int d) {
  // Only two values reach the tools: -1 stays -1, and anything else, say 3, becomes 0. The marks
  // below follow the tap even when there are no tools.
  if (Ref<CarCustomizationTools> tools = GarageTools()) tools->ChangedExtOff(d == -1 ? -1 : 0);
  if (sL.size() > 1) {
    Show(sL[0], d == -1);
    Show(sL[1], d != -1);
  }
}

void TrailerButtonController::TrailerOn() {
  Ref<SceneObject> car = PlayerCar();
  Ref<TrailerConnect> coupling = car ? car->Get<TrailerConnect>() : Ref<TrailerConnect>();
  if (!coupling) return;
  // The workshop's copy of the record when the workshop is open, else the car's own.
  int trailer = -1;
  if (Ref<CarCustomizationMarketManager> workshop = CarCustomizationMarketManager::Instance();
      workshop && workshop->carName == "truck") {
    trailer = workshop->buyedCarProperty.currentTruckTrailer;
  } else if (Ref<CarCustomization> customization = car->Get<CarCustomization>()) {
    trailer = customization->currentCarProperty.currentTruckTrailer;
  }
  // 0 is a valid trailer, so the test is not for zero; -1, which also remains when neither record
  // is found, couples nothing.
  if (trailer >= 0) coupling->ConnectTruckTrailder(trailer);
}

void TrailerButtonController::TrailerOff() {
  Ref<SceneObject> car = PlayerCar();
  if (Ref<TrailerConnect> coupling = car ? car->Get<TrailerConnect>() : Ref<TrailerConnect>())
    coupling->DisJointTruckTrailer();
}

}  // namespace zt
