/*
 * Lets the player swap the networked car for another owned one without leaving the room. A
 * StopZone opens the screen when the own car halts, CreateCarUI fills the list over several
 * frames, a click records the choice, and SelectCar starts the change. StartChangeCar stores the
 * new current car, publishes the player's properties, and only then destroys the old car and makes
 * the new one, because other clients dress the car from those properties. isBusy blocks clicks
 * during a change and is released by WaitingPanel after its delay. RespawnLocalCar and
 * RefreshDrivingButtons are free functions, so another screen can change the car by the same
 * steps.
 */
#include "game/online/freeroam/online_car_select_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/garage/car_configs.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/freeroam/online_garage.h"
#include "game/online/net/local_car.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/material_loader.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OnlineCarSelectCustomProperties::SaveProperties() {
  // Player properties belong to a room, so outside one there is nothing to publish.
  if (!RelayClient::InRoom()) return;
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(true));
}

// --- The car list -----------------------------------------------------------------------------------------------

Ref<Button> OnlineCarList::Add(const std::string& carName,
                               std::function<void(Ref<Button>, std::string)> onClick) const {
  // Without a prefab or a parent the result is an empty Ref, which Mark accepts.
  if (!carUIPrefab || !carUIParent) return {};
  SceneObject& entry = carUIPrefab->Instantiate(*carUIParent);
  entry.SetName(carName);
  entry.SetLocalPosition({});
  entry.SetLocalRotation({});
  // The child indices are settings of the screen, so each is checked against the entry's child
  // count; a prefab with fewer children just lacks that part.
  if (carImageIndex < entry.ChildCount()) {
    SceneObject& picture = entry.Child(carImageIndex);
    if (Ref<AssetLoader> loader = picture.Get<AssetLoader>()) {
      loader->assetType = RT::CarSpr;
      loader->assetInfo = std::make_shared<AssetInfo>(carName);
    }
    // The sprite is set here at once, in addition to the request left with the loader above.
    if (Ref<Image> image = picture.Get<Image>()) image->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, carName);
  }
  if (carNameIndex < entry.ChildCount()) {
    if (Ref<Text> name = entry.Child(carNameIndex).Get<Text>()) name->text = CarDisplayName(carName);
  }
  Ref<Button> button = entry.Get<Button>();
  if (button) {
    // The handler owns copies of the callback and the name, so it stays valid after Add has
    // returned and the caller's strings are gone.
    button->onClick.Bind([onClick = std::move(onClick), button, carName] { onClick(button, carName); });
  }
  // A new entry starts unselected, whatever state the prefab's marker has.
  Mark(button, false);
  return button;
}

void OnlineCarList::Mark(const Ref<Button>& button, bool selected) const {
  // Ignores an empty button, so callers can clear the previous selection even before the first
  // choice.
  if (!button || carSelectedIndex >= button->Object().ChildCount()) return;
  button->Object().Child(carSelectedIndex).SetActive(selected);
}

// --- The valet --------------------------------------------------------------------------------------------------

bool OnlineCarSelectSystem::CarControl(const std::string& carName) {
  if (carName.empty()) return false;
  const auto cars = Database::Instance().Cars();
  return std::find(cars.begin(), cars.end(), carName) != cars.end();
}

void OnlineCarSelectSystem::OnStart() {
  const std::string& scene = Scenes::Active().Name();
  for (const auto& [name, zone] : triggerObjectForScene) {
    // Exactly the zone whose key equals the active scene's name is on; in a scene without an entry
    // all of them are off.
    if (zone) zone->SetActive(name == scene);
  }
}

void OnlineCarSelectSystem::CreateCarUI() {
  CanvasControl(true);
  StartRoutine(WaitingPanel(this, true));
  StartRoutine(CreateCarUIDelay(this));
}

// The valet screen and the driving screens are never shown together. The select button is hidden
// in both directions and returns only with a new choice of car.
void OnlineCarSelectSystem::CanvasControl(bool state) {
  if (carSelectCanvas) carSelectCanvas->SetActive(state);
  if (kvdCanvas) kvdCanvas->SetActive(!state);
  if (multiplayerCanvas) multiplayerCanvas->SetActive(!state);
  if (carSelectButtonPanel) carSelectButtonPanel->SetActive(false);
  if (!state) isBusy = false;
}

Routine OnlineCarSelectSystem::CreateCarUIDelay(Ref<OnlineCarSelectSystem> self) {
  co_await RealSeconds(0.1);
  if (self->carUILoaded) {
    // Sold cars drop out; cars gained since the first build wait for the next scene.
    if (Ref<SceneObject> parent = self->list.carUIParent) {
      for (int i = 0; i < parent->ChildCount(); ++i) {
        SceneObject& entry = parent->Child(i);
        // Entries are named after their cars by OnlineCarList::Add, so the object's name is enough
        // to check ownership.
        if (!CarControl(entry.Name())) entry.SetActive(false);
      }
    }
    self->StartRoutine(WaitingPanel(self, false));
    co_return;
  }
  for (const std::string& car : Database::Instance().Cars()) {
    // The callback holds a Ref to the system and tests it, because a click comes long after this
    // coroutine has ended.
    self->list.Add(car, [self](Ref<Button> button, std::string name) {
      if (self) self->CarSelectButton(std::move(button), name);
    });
    // One entry per frame spreads the cost of instantiating a long list.
    co_await NextFrame();
  }
  // Set only after the last entry, so the hiding pass above runs on a complete list.
  self->carUILoaded = true;
  self->StartRoutine(WaitingPanel(self, false));
}

// Showing waits one frame and hiding waits half a second, so when both are asked for close
// together the hide normally comes last. Only hiding clears isBusy, which means every path that
// sets it must end with a call for false.
Routine OnlineCarSelectSystem::WaitingPanel(Ref<OnlineCarSelectSystem> self, bool state) {
  if (state) {
    co_await NextFrame();
    if (self->waitingPanel) self->waitingPanel->SetActive(true);
    co_return;
  }
  co_await RealSeconds(0.5);
  self->isBusy = false;
  if (self->waitingPanel) self->waitingPanel->SetActive(false);
}

void OnlineCarSelectSystem::CarSelectButton(Ref<Button> button, const std::string& carName) {
  if (isBusy) {
    Log::Info("Sistem meşgul!!!");
    return;
  }
  Log::Info("{}{} aracı seçildi. ", logger, carName);
  // A second click on the chosen car stops here and leaves marker and panel untouched.
  if (carName == selectedCarName) {
    Log::Info("Aynı araç seçildiği için kontrol tekrar yapılmayacak! {}", carName);
    return;
  }
  // The old button loses its marker before selectedButton is replaced, otherwise two entries would
  // show as selected.
  list.Mark(selectedButton, false);
  selectedButton = button;
  selectedCarName = carName;
  list.Mark(selectedButton, true);
  // Ownership is checked again, since the list may still hold a car sold after it was built.
  if (carSelectButtonPanel) carSelectButtonPanel->SetActive(CarControl(carName));
}

void OnlineCarSelectSystem::SelectCar() {
  if (isBusy) {
    Log::Info("Sistem meşgul!!!");
    return;
  }
  StartRoutine(StartChangeCar(this));
}

void RefreshDrivingButtons(const Ref<KVD_MobileButtons>& buttons, const Ref<AmbulanceDoorSystem>& doors,
                           const Ref<CabrioController>& roof) {
  if (buttons) buttons->CarSirenControl();
  if (doors) doors->AmbulanceDoorControl();
  if (roof) {
    roof->CabrioControl();
    // Set after CabrioControl, so the new car's roof counts as closed whatever state the previous
    // car left.
    roof->Opened = false;
  }
}

Routine RespawnLocalCar(std::string carName, Vec3 position, Quat rotation, Ref<SceneObject>* made,
                        bool releaseAssets) {
  if (!RelayClient::InRoom()) co_return;
  if (Ref<SceneObject> old = local_car::Object()) {
    // The old car is destroyed through the session and not just locally, so it disappears for
    // everybody.
    if (Ref<realtime::NetworkView> view = old->Get<realtime::NetworkView>()) RelayClient::Session().Destroy(*view);
  }
  if (releaseAssets) {
    // Unloading comes after the destroy, when the old car may have left assets unused, and a frame
    // passes before the new car is loaded.
    Resources::UnloadUnused();
    co_await NextFrame();
  }
  SceneObject* car = SpawnOwnRoomCar(position, rotation, std::move(carName));
  // When no car was made, the caller's Ref is left as it was, so callers pass in an empty one and
  // test it. The pointer must stay valid until this coroutine ends, which holds for a caller that
  // awaits it.
  if (car) {
    if (Ref<NetworkManager> manager = NetworkManager::Instance()) manager->SetLocalCar(Ref<SceneObject>(car));
    if (made) *made = Ref<SceneObject>(car);
  }
}

Routine OnlineCarSelectSystem::StartChangeCar(Ref<OnlineCarSelectSystem> self) {
  self->isBusy = true;
  self->StartRoutine(WaitingPanel(self, true));
  co_await EndOfFrame();
  // A copy of the name, so that every later step after a wait works on the same car.
  const std::string chosen = self->selectedCarName;
  if (!CarControl(chosen)) {
    Log::Info("{} araç değiştime işlemi geçersiz!", logger);
    self->StartRoutine(WaitingPanel(self, false));
    co_return;
  }
  self->tempCarName = chosen;
  // With no local car the position and rotation stay at their previous values.
  if (Ref<SceneObject> car = local_car::Object()) {
    self->tempCarPosition = car->Position();
    self->tempCarRotation = car->EulerAngles();
    if (const auto spot = self->carPositionForScene.find(Scenes::Active().Name());
        spot != self->carPositionForScene.end() && spot->second) {
      // The spot gives only x and z; the height stays the car's own. A car at (10, 2, 30) with a
      // spot at (50, 7, 60) is placed at (50, 2, 60).
      self->tempCarPosition.x = spot->second->Position().x;
      self->tempCarPosition.z = spot->second->Position().z;
    }
  }
  Log::Info("{}{} ({:.1f}, {:.1f}, {:.1f}) ({:.0f}, {:.0f}, {:.0f})", logger, chosen, self->tempCarPosition.x,
            self->tempCarPosition.y, self->tempCarPosition.z, self->tempCarRotation.x, self->tempCarRotation.y,
            self->tempCarRotation.z);
  if (Ref<DriverMissionSystem> missions = DriverMissionSystem::Instance) missions->ChangeCarControl();
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    missions->ChangeMissionCurrentValue(GameMissionKeyList::ChangeCarByVale, 1, true);
    missions->SaveMission(false);
  }
  // The properties describe the current car, so it must be stored before they are published. The
  // flush and the short wait let them go ahead of the new car.
  Database::Instance().SetCurrentCar(chosen);
  OnlineCarSelectCustomProperties::SaveProperties();
  if (RelayClient::InRoom()) RelayClient::Client().FlushNow();
  co_await RealSeconds(0.1);

  // At the garage's stand when the garage is open; a valet zone in the city gives the car its own spot.
  Ref<OnlineGarageReference> garage = OnlineGarageReference::Instance();
  // The garage's pivot, when there is one, overrides both the valet spot and the old car's place.
  const Vec3 position = garage && garage->pivot ? garage->pivot->Position() : self->tempCarPosition;
  const Quat rotation = garage && garage->pivot ? garage->pivot->Rotation() : Euler(self->tempCarRotation);
  Ref<SceneObject> car;
  co_await RespawnLocalCar(chosen, position, rotation, &car);
  co_await NextFrame();
  if (garage) garage->SetPosition(car);
  RefreshDrivingButtons(self->kvdMobileButton, self->ambulanceDoorSystem, self->cabrioController);
  // The zones disarm on this event, so a new car set down inside one doesn't open the screen again
  // until it has left.
  changedCar.Raise();
  // Keeps the screen open and hides the select button; isBusy stays set until the last
  // WaitingPanel call.
  self->CanvasControl(true);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID34", 1);
  Log::Info("{} araç değiştirme işlemi tamamlandı. Yeni araç: {}", logger, chosen);
  if (car) {
    if (Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>()) {
      view->Call("ChangedMyCarViaVallet", realtime::CallTarget::All, {Database::Instance().Username(), view->Owner()});
    }
    // Hidden from the others while its owner stays in the garage; the exit shows it again.
    if (garage) {
      if (Ref<MaterialLoader> root = car->Get<MaterialLoader>()) root->SendRPCCarState(false);
    }
  }
  self->StartRoutine(WaitingPanel(self, false));
}

// --- Zones ------------------------------------------------------------------------------------------------------

void StopZone::OnTriggerStay(Collider& other) {
  // Called repeatedly while a collider is inside, so the armed flag is tested first, and other
  // players' cars and loose objects are ignored.
  if (!isTrigger || !local_car::IsLocalPlayer(other)) return;
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  // A speed of exactly 1 already counts as standing still.
  if (!car || car->speed > 1) return;
  // Disarmed before Open, so later calls during the same stop do nothing.
  isTrigger = false;
  Open();
}

void StopZone::OnTriggerExit(Collider& other) {
  if (local_car::IsLocalPlayer(other)) isTrigger = true;
}

void OnlineCarSelectTriggerController::OnWake() {
  // The event is static and outlives the zones of a scene, so each zone has to unsubscribe when it
  // is destroyed.
  OnlineCarSelectSystem::changedCar.Add(this, &OnlineCarSelectTriggerController::ChangedCar);
}

void OnlineCarSelectTriggerController::OnDestroy() { OnlineCarSelectSystem::changedCar.RemoveAll(this); }

void OnlineCarSelectTriggerController::Open() {
  if (carSelectSystem) carSelectSystem->CreateCarUI();
}

}  // namespace zt
