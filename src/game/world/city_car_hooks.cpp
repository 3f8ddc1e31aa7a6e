#include "game/world/city_car_hooks.h"

#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/crowds.h"
#include "game/world/npc_walkers.h"
#include "game/world/weather_settings.h"
#include "platform/realtime/network_views.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kClearOnSpawn = 7;  ///< Metres round a new car in which no town car may stand.

}  // namespace

void CityCarHooks::OnWake() {
  KVD_SceneManager::carSpawned.Add(this, &CityCarHooks::OnCarSpawned);
  // The town traffic must see the player's car from the moment it can drive. The announcement above comes only once
  // a customization record is applied, and a car in its factory look has none: town cars would drive into it and
  // shove it down the road.
  KVD_CarControllerV3::OnKVDPlayerSpawned.Add(this, &CityCarHooks::InTheTrafficsWay);
}

void CityCarHooks::InTheTrafficsWay(KVD_CarControllerV3& car) {
  SceneObject& object = car.Object();
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) {
    std::erase_if(traffic->obstacles, [](const Ref<SceneObject>& obstacle) { return !obstacle; });
    if (std::find(traffic->obstacles.begin(), traffic->obstacles.end(), Ref<SceneObject>(&object)) !=
        traffic->obstacles.end()) {
      return;
    }
    // A town car where the new car appears would be knocked off its lane and left standing in the way.
    traffic->ClearAround(object.Position(), kClearOnSpawn);
    traffic->obstacles.push_back(&object);
  }
}

void CityCarHooks::OnCarSpawned(KVD_CarControllerV3& car) {
  SceneObject& object = car.Object();
  Ref<realtime::NetworkView> view = object.Root().Get<realtime::NetworkView>();
  bool local = !view || view->IsMine();
  if (local) {
    object.GetOrAdd<NodeDetector>();
    object.GetOrAdd<IdleNodeDetector>();
  }
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) {
    // A town car where the new car appears would be knocked off its lane and left standing in the way.
    traffic->ClearAround(object.Position(), kClearOnSpawn);
    InTheTrafficsWay(car);
  }
  if (!local) return;
  if (Ref<EnviromentWeatherCycleManager> weather = EnviromentWeatherCycleManager::Instance()) {
    weather->StartWeather(object.Name());
  }
}

}  // namespace zt
