/*
 * Two ways to fill a scene with cars for a load test. The first component spawns a random car, and
 * a driver while places remain, using the sizes of its lists as the index of the next free place,
 * and shows the car count on every update. The second spawns nothing: it switches pairs already in
 * the scene on and off, and keeps its first woken instance as the shared one.
 */
#include "game/core/max_player_tester.h"
#include "engine/scene/template.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/game_configs.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

namespace {

Ref<SceneObject> Spawn(std::string_view path, const Ref<SceneObject>& place) {
  const Asset<Template> made = Resources::Load<Template>(path);
  if (!made || !place) return {};
  // In a room it is made through the relay, so that the other players see it too.
  if (RelayClient::InRoom()) {
    // Both branches use the place's local position; its rotation is not passed on. The relay may
    // return null, which becomes an empty reference here.
    SceneObject* shared = RelayClient::Session().Instantiate(std::string(path), place->LocalPosition(), Quat());
    return shared ? Ref<SceneObject>(shared) : Ref<SceneObject>();
  }
  return made->Instantiate({.position = place->LocalPosition()});
}

}  // namespace

void MaxPlayerTester::AddCar() {
  // Runs on the first call only, because the flag is cleared even when no active vehicle was
  // found. The car remembered here is the one SetMyCar later gives back to the scene manager and
  // the camera.
  if (isMyCar) {
    if (const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance(); scene && scene->activePlayerVehicle) {
      myCar = scene->activePlayerVehicle->Object();
    }
    isMyCar = false;
  }
  // The list size is the index of the next place: with 3 cars the fourth goes to place 3, and with
  // 4 places a fifth call stops here.
  if (cars.size() >= carsPosition.size()) return;
  const std::string& id = Rng().Pick(GameConfigs::Cars);
  currentCar = Spawn("Cars/" + id, carsPosition.at(cars.size()));
  // Drivers count through their own places, so cars can go on being added after the driver places
  // run out.
  if (character.size() < characterPosition.size()) {
    character.push_back(Spawn("Characters/Character_0", characterPosition.at(character.size())));
  }
  cars.push_back(currentCar);
  Log::Info("CurrentCar {}", myCar ? myCar->Name() : "");
}

void MaxPlayerTester::RemoveCar() {
  if (!cars.empty()) cars.pop_back();
  if (!character.empty()) character.pop_back();
  DestroyIfAny(currentCar);
}

void MaxPlayerTester::SetMyCar() {
  const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  // Without a remembered car there is nothing to return to, and the current vehicle stays active.
  if (!scene || !myCar) return;
  scene->activePlayerVehicle = myCar->Get<KVD_CarControllerV3>();
  if (scene->activePlayerCamera) scene->activePlayerCamera->SetTarget(*myCar);
}

void MaxPlayerTester::Logs() { Log::Info("FrameRate {} vSyncCount 0", Application::FrameCap()); }

// This build draws without waiting for the display, so only the frame rate applies.
void MaxPlayerTester::SetSettings(int count) {
  Application::SetFrameCap(60);
  Log::Info("vSyncCount {} asked for", count);
}

void MaxPlayerTester::OnUpdate() {
  if (text) text->text = std::to_string(cars.size());
}

void MaxPlayerTestCarReference::OnWake() {
  // The first instance to wake stays the shared one; a later one destroys its own object.
  if (instance_) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void MaxPlayerTestCarReference::AddCar() {
  for (const MaxPlayerReference& pair : reference) {
    // Takes the first pair whose car is off, counting a car under an inactive parent as off. Pairs
    // without a car are skipped, while a missing driver is allowed.
    if (pair.car && !pair.car->ActiveInHierarchy()) {
      pair.car->SetActive(true);
      if (pair.ch) pair.ch->SetActive(true);
      return;
    }
  }
}

void MaxPlayerTestCarReference::RemoveCar() {
  for (const MaxPlayerReference& pair : reference) {
    // Searches from the front as well, so with three pairs on, the first is switched off, and the
    // next AddCar switches that same pair on again.
    if (pair.car && pair.car->ActiveInHierarchy()) {
      pair.car->SetActive(false);
      if (pair.ch) pair.ch->SetActive(false);
      return;
    }
  }
}

int MaxPlayerTestCarReference::GetActivePlayer() const {
  return static_cast<int>(std::count_if(reference.begin(), reference.end(), [](const MaxPlayerReference& pair) {
    return pair.car && pair.car->ActiveInHierarchy();
  }));
}

}  // namespace zt
