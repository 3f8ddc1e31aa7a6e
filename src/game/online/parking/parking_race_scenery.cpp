/*
 * Dresses a parking deck with reflections and parked cars in random paint, and swaps those cars
 * for spawn markers and back. A car draws its colour index on waking, while the painting runs in a
 * delayed routine that enabling or a quality change starts, so renderer and index are ready before
 * the first paint. The swap tools find cars by their CarColor and markers by their SpawnPoint,
 * reading the hierarchy afresh instead of relying on what the public lists held before.
 */
#include "game/online/parking/parking_race_scenery.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/levels/level_loader.h"
#include "game/world/spawn_points.h"

namespace zt {

// ---- ParkingRaceReflection

void ParkingRaceReflection::OnEnable() {
  ReflectionProbe& probe = Object().Add<ReflectionProbe>();
  probe.panorama = Resources::Load<Texture>(kPanorama);
}

void ParkingRaceReflection::OnDisable() {
  Ref<ReflectionProbe> probe = Get<ReflectionProbe>();
  if (!probe) return;
  // The texture is reached through the probe, so it is noted before the probe is destroyed, and
  // unloaded once the probe no longer needs it.
  RProbe = probe->panorama;
  probe->DestroyNow();
  if (RProbe) Resources::Unload(RProbe);
  RProbe = nullptr;
  Log::Info("Removing the probe from memory...");
}

// ---- CarColor

void CarColor::OnWake() {
  Ref<CarCustomization> look = Get<CarCustomization>();
  _carRenderer = look && look->carBodyColor ? look->carBodyColor : Object().GetInChildren<Renderer>(Inactive::Include);
  // The index stays below the list's size: three colours give 0, 1 or 2. An empty list gives 0,
  // which Paint refuses because 0 is not below a size of 0.
  _index = carColors.empty() ? 0 : Rng().Range(0, static_cast<int>(carColors.size()));
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->QualityChanged.Add(this, &CarColor::ChangeColor);
}

void CarColor::OnEnable() { StartRoutine(Paint(this), "Paint"); }

void CarColor::OnDestroy() {
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->QualityChanged.RemoveAll(Ref<const Tracked>(this));
}

void CarColor::ChangeColor() {
  if (!Object().ActiveInHierarchy() || !Enabled()) return;
  // Dropping the wait that is still running makes several quick quality changes end in one
  // painting, kDelay after the last.
  StopRoutine("Paint");
  StartRoutine(Paint(this), "Paint");
}

Routine CarColor::Paint(Ref<CarColor> self) {
  co_await RealSeconds(kDelay);
  if (!self || !self->_carRenderer || self->_carRenderer->MaterialCount() == 0) co_return;
  if (self->_index < 0 || self->_index >= static_cast<int>(self->carColors.size())) co_return;
  self->_carRenderer->OwnMaterial(0)->SetColor(self->carColors.at(self->_index));
}

void CarColor::CopyTo(SceneObject& target) const {
  // A copy is another car: it draws its own colour when it wakes.
  target.Add<CarColor>().carColors = carColors;
}

// ---- ParkingCarSpawnPointCreator

namespace {

/// Puts a copy of `model` where `place` stands, under its parent, and takes `place` away.
void Replace(SceneObject& place, const SceneObject& model) {
  SceneObject& copy = model.Copy(place.Parent());
  copy.SetPose(place.Position(), place.Rotation());
  place.Destroy();
}

}  // namespace

std::vector<Ref<SceneObject>> ParkingCarSpawnPointCreator::PaintedCars() const {
  std::vector<Ref<SceneObject>> cars;
  for (const Ref<CarColor>& paint : Object().GetAllInChildren<CarColor>(Inactive::Include)) {
    // A destroyed car can still be found below for a while; without the doomed test ResetCars
    // would list the old cars beside the new ones.
    if (paint && !paint->Object().IsDoomed()) cars.emplace_back(&paint->Object());
  }
  return cars;
}

std::vector<Ref<SpawnPoint>> ParkingCarSpawnPointCreator::Markers() const {
  std::vector<Ref<SpawnPoint>> markers;
  for (const Ref<SpawnPoint>& marker : Object().GetAllInChildren<SpawnPoint>(Inactive::Include)) {
    if (marker && !marker->Object().IsDoomed()) markers.push_back(marker);
  }
  return markers;
}

void ParkingCarSpawnPointCreator::CarsToSpawnPoints() {
  Cars = PaintedCars();
  SceneObject& marker = SceneObject::Create("SpawnPoint");
  marker.Add<SpawnPoint>();
  // The model marker stays dormant: it must not turn into a car itself.
  marker.SetActive(false);
  for (const Ref<SceneObject>& car : Cars) {
    if (!car) continue;
    SceneObject& copy = marker.Copy(car->Parent());
    // The copy takes over the model's inactive state, so it has to be switched on.
    copy.SetActive(true);
    copy.SetPose(car->Position(), car->Rotation());
    car->Destroy();
  }
  Cars.clear();
  SpawnPoints = Markers();
  marker.DestroyNow();
}

void ParkingCarSpawnPointCreator::SpawnPointsToCars() {
  SpawnPoints = Markers();
  for (const Ref<SpawnPoint>& marker : SpawnPoints) {
    if (marker) marker->ReplaceWithCars();
  }
  SpawnPoints.clear();
  Cars = PaintedCars();
}

void ParkingCarSpawnPointCreator::ResetCars() {
  CarsToSpawnPoints();
  SpawnPointsToCars();
}

void ParkingCarSpawnPointCreator::SpawnPointsToFerrari() {
  Ref<SpawnPointController> controller = SpawnPointController::Instance();
  // Leaves before touching anything, so the markers stay when there is no model to put in their
  // place.
  if (!controller || controller->ParkedCars.empty() || !controller->ParkedCars.front()) return;
  SceneObject& model = *controller->ParkedCars.front();
  SpawnPoints = Markers();
  // Copies take over the model's active state, so it is on while they are made and off again
  // afterwards.
  model.SetActive(true);
  for (const Ref<SpawnPoint>& marker : SpawnPoints) {
    if (marker) Replace(marker->Object(), model);
  }
  model.SetActive(false);
  SpawnPoints.clear();
  Cars = PaintedCars();
}

}  // namespace zt
