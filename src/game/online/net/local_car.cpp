#include "game/online/net/local_car.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"

namespace zt::local_car {

bool InRoom() { return RelayClient::InRoom(); }

Ref<SceneObject> Object() {
  // A city room's scene manager knows the own car; a race room without one has only the own car driven here.
  if (InRoom()) {
    if (Ref<NetworkManager> manager = NetworkManager::Instance()) return manager->localCar();
  }
  Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (!scene || !scene->activePlayerVehicle) return {};
  return Ref<SceneObject>(&scene->activePlayerVehicle->Object());
}

Ref<KVD_CarControllerV3> Controller() {
  Ref<SceneObject> car = Object();
  return car ? car->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
}

bool IsMine(const SceneObject& car) {
  if (!InRoom()) return true;
  // Only looked at: the search needs the object's own handle.
  Ref<realtime::NetworkView> view = const_cast<SceneObject&>(car).Root().Get<realtime::NetworkView>();
  // A car without a view in a room is a local object, such as a parked car.
  return !view || view->IsMine();
}

bool IsLocalPlayer(const Collider& other) {
  if (!other.Object().HasTag("Player")) return false;
  if (!InRoom()) return true;
  Ref<realtime::NetworkView> view = other.Object().Root().Get<realtime::NetworkView>();
  return view && view->IsMine();
}

}  // namespace zt::local_car
