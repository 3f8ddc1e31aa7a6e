/*
 * Finds the nearest solid round the player's car and plays the beep level that fits its distance.
 * SensorConnectorForKVD supplies the front and rear colliders, without which SensorScript measures
 * nothing. Searches run at intervals, while distance and level are worked out again each frame
 * from the obstacle found last. SensorLock flips the stored setting that SensorScript reads before
 * it lets a beep sound.
 */
#include "game/vehicle/parking_sensor.h"
#include "engine/base/math.h"
#include "engine/scene/layers.h"
#include "game/online/net/local_car.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

// ---- SensorScript

void SensorScript::OnStart() {
  // Decided once at start: where the sensor is not wanted its whole object is switched off, which
  // also ends its updates.
  const std::string mode = Prefs::GetString("currentMode", "offlineGameplay");
  // Cars that others drive (AI opponents, copies of other players' cars) carry no working sensor, so their volume
  // reaches no checkpoint or finish line early either.
  Ref<KVD_CarControllerV3> own = Object().GetInParents<KVD_CarControllerV3>();
  const bool driven = own && own->externalController;
  // In a room only the parking race keeps it.
  const bool roomWithout = local_car::InRoom() && mode != "ParkingRace";
  if (driven || roomWithout || mode == "RankedRacing" || Scenes::Active().Name() == "0-ASIL MENU") {
    Object().SetActive(false);
    return;
  }
  for (SensorLevel& level : levels) {
    if (!level.AS) continue;
    // Each loop is started and held at once, so that OnUpdate can switch between levels with Pause
    // and UnPause alone.
    level.AS->Play();
    level.AS->Pause();
  }
}

void SensorScript::Search() {
  Ref<KVD_CarControllerV3> own = Object().GetInParents<KVD_CarControllerV3>();
  // Solids only: the road under the wheels, zones and the car itself are no obstacle.
  const LayerMask solids = kAllLayers & ~MaskOf(layer::kRoad, layer::kWheel, layer::kIgnoreRaycast);
  const QueryFilter filter = QueryFilter::Solids(solids, own ? &own->Object() : &Object());
  const Vec3 from = Object().Position();
  Ref<Collider> nearest;
  float best = kInfinity;
  for (const Ref<Collider>& found : Physics::OverlapBox(from, reach, Object().Rotation(), filter)) {
    if (!found) continue;
    // Measured from the sensor's own position and used only to rank the candidates; the distance
    // for the beep is taken from the car's collider in OnUpdate.
    const float gap = Length(found->ClosestPointOnBounds(from) - from);
    if (gap < best) {
      best = gap;
      nearest = found;
    }
  }
  colliding = static_cast<bool>(nearest);
  // An empty search keeps the old obstacle in `col`, so `colliding` has to be checked before a
  // beep sounds.
  if (nearest) col = nearest;
}

void SensorScript::OnUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  // Only the player's own car beeps; other cars carry the same sensor.
  if (!car || !Object().IsWithin(car->Object())) return;
  // Starts at infinity, so the first update searches without waiting for the interval.
  sinceSearch_ += Clock::DeltaTime();
  if (sinceSearch_ >= queryInterval) {
    sinceSearch_ = 0;
    Search();
  }
  if (!col) return;
  IsReversing = car->direction == -1;
  carCollider = IsReversing ? BackCollider : FrontCollider;
  if (!carCollider) return;
  // First the obstacle's point nearest the sensor, then the point of the car's front or rear
  // nearest to that one; the gap between the two is the distance.
  point = col->ClosestPointOnBounds(Object().Position());
  collidePoint = carCollider->ClosestPointOnBounds(point);
  distance = Length(point - collidePoint);
  float share = maxdistance > 0 ? distance / maxdistance : 1;
  if (share == 0) share = 1;
  int chosen = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].AS) levels[i].AS->Pause();
    // The first match wins, which is why the levels must run from nearest to farthest. With rates
    // 0.3, 0.6 and 1, a share of 0.5 picks index 1. All loops are paused on the way, so at most
    // one sounds.
    if (chosen < 0 && share < levels[i].rate) chosen = static_cast<int>(i);
  }
  playing_ = -1;
  if (!colliding || mute || !Database::Instance().Sensor() || chosen < 0) return;
  if (levels[chosen].AS) levels[chosen].AS->UnPause();
  playing_ = chosen;
}

// ---- SensorConnectorForKVD

void SensorConnectorForKVD::OnUpdate() {
  // Tries again each frame until at least one of the two colliders is found, as they may appear
  // after this component.
  if (OK || !kvd) return;
  Ref<SensorScript> sensor = Get<SensorScript>();
  if (!sensor) return;
  if (Ref<SceneObject> colliders = kvd->Object().Find("Colliders")) {
    if (Ref<SceneObject> front = colliders->Find("FrontCapsule(Clone)")) sensor->FrontCollider = front->Get<Collider>();
    if (Ref<SceneObject> back = colliders->Find("BackCapsule(Clone)")) sensor->BackCollider = back->Get<Collider>();
  }
  OK = sensor->FrontCollider || sensor->BackCollider;
}

// ---- SensorLock

void SensorLock::Up() {
  if (sensorText) sensorText->text = Database::Instance().Sensor() ? "ON" : "OFF";
}

void SensorLock::Switch() {
  Database::Instance().SetSensor(!Database::Instance().Sensor());
  Up();
}

}  // namespace zt
