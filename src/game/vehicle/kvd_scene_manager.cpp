/*
 * Tracks the player's car, its camera and the vehicles that announce themselves in a driving
 * scene, and aims the camera at the car. Cars, AI drivers and the camera rig report through static
 * events, which OnWake subscribes to and OnDisable drops. Car and rig may arrive in either order:
 * each handler stores its half and calls SetKVDCameraTarget, which does nothing until both are
 * there.
 */
#include "game/vehicle/kvd_scene_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

Ref<KVD_SceneManager> KVD_SceneManager::Instance() { return FindComponent<KVD_SceneManager>(Inactive::Include); }

void KVD_SceneManager::OnWake() {
  // This test comes before the subscriptions, so a surplus registry leaves without ever listening
  // to an event.
  if (Instance().Get() != this) {
    Destroy();
    return;
  }
  KVD_CarControllerV3::OnKVDPlayerSpawned.Add(this, &KVD_SceneManager::OnPlayerSpawned);
  KVD_CarControllerV3::OnKVDPlayerDestroyed.Add(this, &KVD_SceneManager::OnPlayerDestroyed);
  KVD_AICarController::OnKVDAISpawned.Add(this, &KVD_SceneManager::OnAISpawned);
  KVD_AICarController::OnKVDAIDestroyed.Add(this, &KVD_SceneManager::OnAIDestroyed);
  KVD_Camera::OnGQWCameraSpawned.Add(this, &KVD_SceneManager::OnCameraSpawned);
  // Cars and a rig that woke before the registry announced themselves to nobody.
  if (!activePlayerCamera) activePlayerCamera = FindComponent<KVD_Camera>();
  // Runs after the camera lookup, so that OnPlayerSpawned already has a camera to aim. Cars with
  // an external controller are passed over, because the handler would make them the player's
  // active vehicle.
  for (const Ref<KVD_CarControllerV3>& car : FindComponents<KVD_CarControllerV3>()) {
    if (car->Enabled() && !car->externalController) OnPlayerSpawned(*car);
  }
}

void KVD_SceneManager::OnDisable() {
  // The events are static and outlive this component; handlers left in them would be called on a
  // dead object.
  KVD_CarControllerV3::OnKVDPlayerSpawned.RemoveAll(this);
  KVD_CarControllerV3::OnKVDPlayerDestroyed.RemoveAll(this);
  KVD_AICarController::OnKVDAISpawned.RemoveAll(this);
  KVD_AICarController::OnKVDAIDestroyed.RemoveAll(this);
  KVD_Camera::OnGQWCameraSpawned.RemoveAll(this);
}

void KVD_SceneManager::OnPlayerSpawned(KVD_CarControllerV3& car) {
  activePlayerVehicle = &car;
  if (autoSetCameraTarget) SetKVDCameraTarget();
  // The search in OnWake and the event can both report the same car, so it is looked up before it
  // is listed.
  if (std::find(allVehicles.begin(), allVehicles.end(), Ref<KVD_CarControllerV3>(&car)) == allVehicles.end()) {
    allVehicles.emplace_back(&car);
  }
}

void KVD_SceneManager::OnPlayerDestroyed(KVD_CarControllerV3& car) {
  std::erase(allVehicles, Ref<KVD_CarControllerV3>(&car));
}

void KVD_SceneManager::OnAISpawned(KVD_AICarController& driver) {
  if (!driver.carController) return;
  if (std::find(allVehicles.begin(), allVehicles.end(), driver.carController) == allVehicles.end()) {
    allVehicles.push_back(driver.carController);
  }
}

void KVD_SceneManager::OnAIDestroyed(KVD_AICarController& driver) { std::erase(allVehicles, driver.carController); }

void KVD_SceneManager::OnCameraSpawned(SceneObject& rig) {
  activePlayerCamera = rig.Get<KVD_Camera>();
  if (activePlayerVehicle && autoSetCameraTarget) SetKVDCameraTarget();
}

void KVD_SceneManager::SetKVDCameraTarget() {
  if (!activePlayerCamera || !activePlayerVehicle) return;
  // In a traffic-driving room the other players' cars are enabled too; the camera stays on the own one.
  const bool trafficRace = OrvanePrefs::GetString("currentMode", "offlineGameplay") == "OTD";
  if (trafficRace && local_car::InRoom()) {
    const Ref<realtime::NetworkView> view = activePlayerVehicle->Get<realtime::NetworkView>();
    // Returning here leaves the camera on whatever target it had.
    if (!view || !view->IsMine()) return;
  }
  activePlayerCamera->SetTarget(activePlayerVehicle->Object());
}

}  // namespace zt
