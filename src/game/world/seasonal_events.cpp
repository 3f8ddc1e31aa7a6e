/*
 * Runs the city's seasonal extras: pumpkins to drive into, a snowman hunt, snowballs, area lights,
 * a flashing gate and pieces shown by month. Pumpkin triggers reach their controller through one
 * shared instance, and a pumpkin's trigger carries the node it stands on, so that the node can be
 * freed on collection. The hunt passes its state through the database: a snowman saves its number
 * there on contact, and the garage panel later counts the saved numbers. Contacts are checked with
 * IsLocalCar, so other players' cars collect nothing.
 */
#include "game/world/seasonal_events.h"
#include "engine/base/date_time.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "game/online/net/local_car.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "game/core/analytics_manager.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/player_manager.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/world_utilities.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

Ref<PumpkinSystemController>& FirstPumpkins() {
  static Ref<PumpkinSystemController> first;
  return first;
}

}  // namespace

// Pumpkins.

Ref<PumpkinSystemController> PumpkinSystemController::Instance() { return FirstPumpkins(); }

void PumpkinSystemController::OnStart() {
  rand = Random(Rng().Next());
  audio = Get<AudioSource>();
  nodes.clear();
  if (pathParent) {
    pathParent->Walk([this](SceneObject& node) {
      if (&node != pathParent.Get()) nodes.push_back(&node);
    });
  }
  if (!FirstPumpkins()) FirstPumpkins() = this;
}

void PumpkinSystemController::OnDestroy() {
  // Clear the shared place only if it is this controller's own; otherwise a second controller
  // going away would cut the triggers off from the first.
  if (FirstPumpkins().Get() == this) FirstPumpkins() = {};
}

// The timer starts at 1, so the first pumpkin comes about a second in, and later ones at least 3
// to 5 seconds apart. It keeps running down while the limit holds, so after a long full spell a
// collected pumpkin is replaced on the next update, without a new wait.
void PumpkinSystemController::OnUpdate() {
  pumpkinCreationTime -= Clock::DeltaTime();
  if (pumpkinCreationTime <= 0 && currentPumpkinCount < pumpkinLimit && !nodes.empty()) {
    CreatePumpkin();
    ++currentPumpkinCount;
    pumpkinCreationTime = Rng().Range(3.0f, 5.0f);
  }
}

// Moves one node from the free list to the new pumpkin. With A, B and C free, the draw covers A
// and B. DestroyPumpkin appends the freed node, so the place just cleared is not reused at once
// unless no other is free.
void PumpkinSystemController::CreatePumpkin() {
  if (nodes.empty() || !prefab) return;
  // The last node is drawn only when it is the only one left.
  int index = nodes.size() == 1 ? 0 : rand.Range(0, static_cast<int>(nodes.size()) - 1);
  Ref<SceneObject> node = nodes[index];
  nodes.erase(nodes.begin() + index);
  prefab->Instantiate({.parent = pumpkinParent}, [&](SceneObject& made) {
    made.SetLocalPosition(node->Position());
    if (Ref<PumpkinCollide> trigger = made.GetInChildren<PumpkinCollide>(Inactive::Include)) trigger->node = node;
  });
}

void PumpkinSystemController::DestroyPumpkin(SceneObject& pumpkin) {
  if (audio) audio->Play();
  if (Ref<PumpkinCollide> trigger = pumpkin.GetInChildren<PumpkinCollide>(Inactive::Include);
      trigger && trigger->node) {
    nodes.push_back(trigger->node);
  }
  pumpkin.Destroy();
  --currentPumpkinCount;
}

void PumpkinCollide::OnTriggerEnter(Collider& other) {
  Ref<PumpkinSystemController> pumpkins = PumpkinSystemController::Instance();
  // A car may touch the trigger with several colliders. The doomed tests drop contacts after the
  // first, so one pumpkin lowers the count once and returns its node once.
  if (!pumpkins || !IsLocalCar(other) || Object().IsDoomed()) return;
  if (Ref<SceneObject> pumpkin = Object().Parent(); pumpkin && !pumpkin->IsDoomed()) pumpkins->DestroyPumpkin(*pumpkin);
}

// The snowman hunt.

void FindCarController::OnWake() {
  Object().SetActive(false);
  fmL = Database::Instance().FindCarReward();
  if (snowID == 1 && Scenes::Active().Name() == "ocean_city_dusk") {
    Object().SetActive(true);
    Log::Error("KardanOK");
  }
  // This check must come last: it overrules the scene test above, which would otherwise show a
  // snowman already found.
  if (std::find(fmL.begin(), fmL.end(), snowID) != fmL.end()) {
    Object().SetActive(false);
    Log::Error("Adam");
  }
}

void FindCarController::OnTriggerEnter(Collider& other) {
  if (!IsLocalCar(other)) return;
  Log::Error("Kardan adamı buldu:{}", snowID);
  fmL.push_back(snowID);
  Database::Instance().SetFindCarReward(fmL);
  Database::Instance().Save(true);
  if (foundPanel) foundPanel->SetActive(true);
  if (foundText) foundText->text = std::to_string(fmL.size());
  Object().SetActive(false);
}

void FindCarMenuController::OpenBox() {
  Sci = static_cast<int>(Database::Instance().FindCarReward().size());
  sC = std::to_string(Sci);
  if (snowCount) snowCount->text = sC;
  if (takeButton) takeButton->SetActive(Sci == 10);
}

void FindCarMenuController::TakeFindCar(const std::string& carObjectName, int carIndex) {
  Database& database = Database::Instance();
  database.AddCar(kRewardCar);
  // Taking the reward again must not wipe the car's customization: the record is made only when there is none.
  Database::CarProperties records = database.CarCustomizationInfos();
  if (records.find(carObjectName) == records.end()) {
    CarProperty record;
    record.carName = carObjectName;
    records[carObjectName] = record;
    database.SetCarCustomizationInfos(records);
  }
  // With 20 cars listed, index 19 takes the last listed name, while 20 or -1 falls back to the
  // name passed in.
  const bool listed = carIndex >= 0 && carIndex < static_cast<int>(GameConfigs::Cars.size());
  const std::string car = listed ? GameConfigs::Cars[static_cast<size_t>(carIndex)] : carObjectName;
  database.SetCurrentCar(car);
  database.Save(true);
  Log::Info("{} alindi", car);
  PlayerManager::SaveUserData();
  if (Ref<GarageManager> garage = GarageManager::Instance();
      garage && garage->garageStoreManager && garage->garageStoreManager->carPurchasedAnim) {
    garage->garageStoreManager->carPurchasedAnim->CarPurchased();
  }
  AnalyticsManager::Instance().Log("Arac_" + car);
  AnalyticsManager::Instance().Log("ArabaAlindi", "ArabaId", Json(car));
  Log::Error("ALINDI");
}

// Snowballs.

void DestroySnow::OnStart() {
  m_Particle = Object().GetInChildren<ParticleSystem>(Inactive::Include);
  if (m_Particle) m_Particle->Stop();
  Temporary_RigidBody = Get<Rigidbody>();
}

// Pushes the ball along the car's present forward direction, so its path bends when the car turns.
// Both the timer and a hit set the flag, which keeps the timer from destroying a ball that a hit
// has already ended.
void DestroySnow::OnUpdate() {
  temp += Clock::DeltaTime();
  if (temp >= interval && !already) {
    already = true;
    Object().Destroy();
    return;
  }
  Object().Rotate({0, 0, 1});
  if (Ref<SceneObject> car = local_car::Object(); Temporary_RigidBody && car) {
    Temporary_RigidBody->AddForce(car->Forward() * Bullet_Forward_Force);
  }
}

void DestroySnow::OnCollisionEnter(const Collision& collision) {
  SceneObject& other = collision.OtherObject();
  if (!other.HasTag("Player") && !other.HasTag("Yeti")) return;
  if (Temporary_RigidBody) Temporary_RigidBody->SetConstraints(freeze::kAll);
  if (m_Particle) m_Particle->Play();
  if (Ref<SphereCollider> sphere = Get<SphereCollider>()) sphere->SetEnabled(false);
  if (Ref<MeshRenderer> renderer = Get<MeshRenderer>()) renderer->SetEnabled(false);
  Object().Destroy();
  already = true;
}

// Festival lights.

void CityPointLightTrigger::LightsOnOff(bool state) {
  // Switching on happens at once, but switching off needs both flags clear: if the car leaves
  // while the character is still inside, the lights stay on.
  if (state || (!carTrigger && !characterTrigger)) {
    SetAllActive(lights, state);
    return;
  }
  Log::Info("Araç yada karakter alanda . Işık açık kalacak. {} {}", carTrigger ? "True" : "False",
            characterTrigger ? "True" : "False");
}

void CityPointLightTrigger::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Player")) return;
  if (!other.Object().Root().Get<realtime::NetworkView>()) {
    Log::Info("Karakter alana girdi.");
    LightsOnOff(true);
    characterTrigger = true;
  } else if (IsLocalCar(other)) {
    Log::Info("Kapalı alana girdi.");
    LightsOnOff(true);
    carTrigger = true;
  }
}

// The flag is cleared before LightsOnOff(false), which reads both flags; in the other order the
// one leaving would keep the lights on.
void CityPointLightTrigger::OnTriggerExit(Collider& other) {
  if (!other.HasTag("Player")) return;
  if (!other.Object().Root().Get<realtime::NetworkView>()) {
    Log::Info("Karakter alandan çıktı.");
    characterTrigger = false;
  } else if (IsLocalCar(other)) {
    Log::Info("Kapalı alandan çıktı.");
    carTrigger = false;
  } else {
    return;
  }
  LightsOnOff(false);
}

// The festival gate.

void FestivalNightGateParticle::OnStart() { StartRoutine(Flash(this)); }

// Each pass flips the object and waits, so a time of 0.2 gives 0.2 seconds on and 0.2 off. Waiting
// in real seconds keeps the rhythm independent of game time.
Routine FestivalNightGateParticle::Flash(Ref<FestivalNightGateParticle> self) {
  for (;;) {
    if (self->particleObject) self->particleObject->SetActive(!self->particleObject->ActiveSelf());
    co_await RealSeconds(self->time);
  }
}

void SeasonalDecorations::OnWake() {
  // The month is read once, at wake, so a scene left open past the end of a month keeps the pieces
  // it started with.
  const int month = Clock::LocalNow().Month();
  if (winter) winter->SetActive(IsWinter(month));
  if (halloween) halloween->SetActive(IsHalloween(month));
}

}  // namespace zt
