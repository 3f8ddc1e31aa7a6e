/*
 * Runs the animal feeding mission, from hitching the trailer to feeding three animals. The trailer
 * step switches on the next step's object once a trailer is behind the local car. The manager then
 * shows three random animals and counts them down. A zone raises FeedAnimalButonEvent when the car
 * has stopped in it, the button remembers that animal, and a press sends it to the manager through
 * FeedAnimalEvent. The third one fed completes the mission with the scheduler.
 */
#include "game/missions/kinds/feed_animals_mission.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_loader.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/trailer_connect.h"

namespace zt {

namespace {

void ShowStep(int step) {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->driverMissionUI) scheduler->driverMissionUI->ChangeMissionInfo(step);
}

void LogStayChecks(const Collider& other) {
  Log::Info("{}  {}", other.Object().Name(), other.HasTag("Player") ? "Player" : "");
}

}  // namespace

// ---- trailer step

void FeedAnimalTrailerControl::OnEnable() {
  trailerConnect = LocalCarHitch(trailerConnect);
  FeedAnimalMissionManager::FeedAnimalsMissionEvent.Raise(true);
  flag = true;
  // A car that already tows its trailer has no hitching to wait for, so the step is passed at
  // once. The text follows half a second later.
  if (LocalCarTowsOwnTrailer()) {
    TrailerConnectedEventListener();
    CallAfter("ChangeMissionInfo", 0.5f, [this] { ChangeMissionInfo(); });
    return;
  }
  kvd_truck = {};
}

void FeedAnimalTrailerControl::OnUpdate() {
  if (TrailerNowHitched(trailerConnect, kvd_truck, flag)) TrailerConnectedEventListener();
}

void FeedAnimalTrailerControl::OnDisable() {
  FeedAnimalMissionManager::FeedAnimalsMissionEvent.Raise(false);
  if (nextStepObject) nextStepObject->SetActive(false);
  flag = false;
  // Without this, a step switched off within the half second would still change the mission text.
  CancelCalls("ChangeMissionInfo");
}

void FeedAnimalTrailerControl::TrailerConnectedEventListener() {
  Log::Info("Römork bağlandı.");
  if (nextStepObject) nextStepObject->SetActive(true);
  // A recovery from now on also takes the mission's trailer and puts it back behind the car.
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) {
    loader->romorkBool = true;
    loader->dms = DriverMissionSystem::Instance;
    loader->dmsBool = true;
  }
}

void FeedAnimalTrailerControl::ChangeMissionInfo() { ShowStep(1); }

// ---- feeding stage

void FeedAnimalMissionManager::OnEnable() {
  // The count starts at 3 however many animals are shown below, so missionAnimals has to hold at
  // least three that exist.
  feedAnimal = 3;
  FeedAnimalEvent.Add(this, &FeedAnimalMissionManager::FeedAnimal);
  ShowStep(1);
  // The draw removes entries from this copy; missionAnimals stays whole because OnDisable() hides
  // the herd through it.
  tempMissionAnimals = missionAnimals;
  Log::Info("---- Hayvanlar seçiliyor ----");
  for (int shown = 0; shown < 3 && !tempMissionAnimals.empty(); ++shown) {
    const int drawn = Rng().Range(0, static_cast<int>(tempMissionAnimals.size()));
    if (Ref<SceneObject> animal = tempMissionAnimals[drawn]) {
      animal->SetActive(true);
      Log::Info("{} objesi açıldı.", animal->Name());
    }
    // Removing the drawn entry keeps an animal from being picked twice. From five animals the
    // draws are made among 5, then 4, then 3.
    tempMissionAnimals.erase(tempMissionAnimals.begin() + drawn);
  }
}

void FeedAnimalMissionManager::OnDisable() {
  feedAnimal = 3;
  // Pairs with the Add() in OnEnable(); otherwise enabling the stage again would leave two
  // listeners, and one feeding would count twice.
  FeedAnimalEvent.RemoveAll(this);
  for (const Ref<SceneObject>& animal : missionAnimals) {
    if (animal) animal->SetActive(false);
  }
}

void FeedAnimalMissionManager::FeedAnimal(Ref<zt::FeedAnimal> animal) {
  // The button offers only an animal of this herd that the car stands at; anything else is not fed.
  if (!animal) return;
  animal->Object().SetActive(false);
  // The hint goes back to step 1 here, without waiting for the car to leave the zone of the animal
  // just hidden.
  ShowStep(1);
  Log::Info("Hayvan beslendi.");
  // Goes from 3 to 2 and 1, which return here, and to 0 on the third animal, which completes the
  // mission.
  if (--feedAnimal > 0) return;
  Log::Info("Tüm hayvanlar beslendi. Görev tamamlandı. Ödül verilecek!");
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
}

void FeedAnimalMissionManager::CompleteMission() {
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
  Object().SetActive(false);
}

// ---- feeding zone

Ref<DriverMission> FeedAnimal::FindMissionInfo() const {
  Ref<SceneObject> parent = Object().Parent();
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!parent || !scheduler) return {};
  return scheduler->FindMission(*parent);
}

void FeedAnimal::OnTriggerEnter(Collider& other) {
  if (!IsLocalPlayerCar(other)) return;
  Log::Info("Başlangıç Noktasına Geldi.");
  ShowStep(2);
}

void FeedAnimal::OnTriggerStay(Collider& other) {
  if (!isTrigger) return;
  LogStayChecks(other);
  // A car above speed 1 is passed over without disarming the zone, so the button still appears
  // once it slows down inside.
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Başlangıç Noktasında Bekliyor.Bulacağı Obje Kontrolleri Aktifleştiriliyor.");
  FeedAnimalButton::FeedAnimalButonEvent.Raise(true, Ref<FeedAnimal>(this));
  // Disarmed after one offer, so a car standing in the zone does not raise the event again;
  // leaving the zone or a mission reset arms it.
  isTrigger = false;
}

void FeedAnimal::OnTriggerExit(Collider& other) {
  if (!IsLocalPlayerCar(other)) return;
  FeedAnimalButton::FeedAnimalButonEvent.Raise(false, Ref<FeedAnimal>{});
  ShowStep(1);
  isTrigger = true;
}

void FeedAnimal::OnMissionReset() {
  // Feeding hides the animal while its zone is disarmed, so a new mission must arm it again.
  isTrigger = true;
  isFirst = false;
}

// ---- feed button

void FeedAnimalButton::OnEnable() {
  currentFeedAnimal = {};
  if (btn) btn->SetActive(false);
  FeedAnimalButonEvent.Add(this, &FeedAnimalButton::FeedAnimalButtonListener);
}

void FeedAnimalButton::OnDisable() { FeedAnimalButonEvent.RemoveAll(this); }

void FeedAnimalButton::FeedAnimalButtonListener(bool btnState, Ref<zt::FeedAnimal> animal) {
  if (btn) btn->SetActive(btnState);
  // Hiding the button also forgets the animal, so one the car has driven away from cannot be fed
  // later.
  currentFeedAnimal = btnState ? animal : Ref<zt::FeedAnimal>{};
}

void FeedAnimalButton::FeedAnimal() {
  if (btn) btn->SetActive(false);
  Ref<zt::FeedAnimal> animal = currentFeedAnimal;
  // Cleared before the event is raised: a second press then sends an empty reference, which the
  // manager ignores.
  currentFeedAnimal = {};
  FeedAnimalMissionManager::FeedAnimalEvent.Raise(animal);
}

}  // namespace zt
