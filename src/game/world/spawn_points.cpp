/*
 * Fills the city with parked cars and picks places for players' cars. SpawnPointController turns
 * traffic templates into hidden, driverless cars, and each SpawnPoint marker copies a random one
 * and then removes itself. The controller polls until no marker is left, then removes the hidden
 * cars and itself. SpawnablePoint works separately, tracking through trigger events whether its
 * place is free.
 */
#include "game/world/spawn_points.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/core/collections.h"
#include "platform/navigation/navigation.h"
#include "platform/traffic/traffic_car.h"

namespace zt {

namespace {

/// Takes away what drives a traffic car, so that a copy of it stands still.
void StripDriving(SceneObject& car) {
  // DestroyNow takes effect at once, which matters in ReplaceWithCars: the copy is made right
  // after this call and would otherwise still carry the driving components. Inactive children are
  // searched too.
  for (const Ref<TrafficCar>& driver : car.GetAllInChildren<TrafficCar>(Inactive::Include)) driver->DestroyNow();
  for (const Ref<NavigationAgent>& agent : car.GetAllInChildren<NavigationAgent>(Inactive::Include))
    agent->DestroyNow();
}

/// Position x and z, and every rotation: such a car can only be lifted or dropped.
constexpr int kParkedConstraints = freeze::kPositionX | freeze::kPositionZ | freeze::kRotation;

}  // namespace

void SpawnPointController::OnEnable() {
  for (const Asset<Template>& prefab : Prefabs) {
    if (!prefab) continue;
    SceneObject& car = prefab->Instantiate();
    StripDriving(car);
    if (Ref<Rigidbody> body = car.Get<Rigidbody>()) {
      // A kinematic body ignores gravity, so this must be off for a parked car to settle onto the
      // ground.
      body->SetKinematic(false);
      body->SetMass(3000);
      body->SetConstraints(kParkedConstraints);
    }
    // The templates stay out of sight; only their copies stand in the city.
    car.SetActive(false);
    ParkedCars.push_back(&car);
  }
  StartRoutine(DestroyCars(this), "DestroyCars");
}

Routine SpawnPointController::DestroyCars(Ref<SpawnPointController> self) {
  co_await Seconds(5);
  // Inactive markers count as well: they may start later and will then need the hidden cars. While
  // any marker exists, the check repeats every 5 seconds.
  if (FindComponents<SpawnPoint>(Inactive::Include).empty()) {
    for (const Ref<SceneObject>& car : self->ParkedCars) DestroyIfAny(car);
    self->Object().Destroy();
  } else {
    self->StartRoutine(DestroyCars(self), "DestroyCars");
  }
}

void SpawnPoint::CopyTo(SceneObject& target) const { target.Add<SpawnPoint>(); }

void SpawnPoint::ReplaceWithCars() {
  if (Object().IsDoomed()) return;
  Ref<SpawnPointController> controller = SpawnPointController::Instance();
  // Without a controller or cars the marker stays in place, and so keeps the controller's polling
  // alive.
  if (!controller || controller->ParkedCars.empty()) return;
  Ref<SceneObject> prefab = Rng().Pick(controller->ParkedCars);
  if (!prefab) return;
  // The hidden car is active just while it is copied, so that the copy comes out active.
  prefab->SetActive(true);
  StripDriving(*prefab);
  SceneObject& car = prefab->Copy(Object().Parent());
  car.SetPose(Object().Position(), Object().Rotation());
  prefab->SetActive(false);
  Object().Destroy();
}

Ref<SceneObject> SpawnablePoint::GetRandomTransform(Weather weather) {
  Log::Error("ASKING FOR RANDOM TRANSFORM");
  auto map = Constants::weatherMapCouple.find(weather);
  if (map == Constants::weatherMapCouple.end()) return {};
  std::vector<Ref<SpawnablePoint>> candidates, free;
  for (const Ref<SpawnablePoint>& point : Instances) {
    if (!point || point->mapType != map->second) continue;
    candidates.push_back(point);
    if (point->available) free.push_back(point);
  }
  // With three points on the map and one free, that one is picked; with none free, any of the
  // three may be.
  const std::vector<Ref<SpawnablePoint>>& pool = free.empty() ? candidates : free;
  if (pool.empty()) return {};
  return &EnumerableExtension::PickRandom(pool)->Object();
}

void SpawnablePoint::OnStart() {
  if (Prefs::GetString("currentMode", "offlineGameplay") == "OTD") Object().Destroy();
}

void SpawnablePoint::OnTriggerEnter(Collider&) { available = false; }
// If two colliders overlap the point and one leaves, the exit marks it free, and the stay event of
// the other marks it taken again.
void SpawnablePoint::OnTriggerStay(Collider&) { available = false; }
void SpawnablePoint::OnTriggerExit(Collider&) { available = true; }

void SpawnPointTransforms::Fields(JsonFields& f) {
  f("posx", posx);
  f("posy", posy);
  f("posz", posz);
  f("rotx", rotx);
  f("roty", roty);
  f("rotz", rotz);
  f("rotw", rotw);
}

void SpawnController::Control() {
  for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(true);
}

}  // namespace zt
