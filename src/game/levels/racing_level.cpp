#include "game/levels/racing_level.h"
#include "game/levels/offline_levels_race_ai_car.h"
#include "game/traffic/traffic_rule_system.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/core/game_event.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

void Raise(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

}  // namespace

void RacingManager::OnStart() {
  for (size_t i = 0; i < aiCarController.size(); ++i) {
    const Ref<KVD_CarControllerV3>& car = aiCarController[i];
    if (!car) continue;
    if (Ref<KVD_AICarController> driver = car->Object().Get<KVD_AICarController>()) {
      driver->SetEnabled(false);
      if (i < waypointsContainer.size()) driver->waypointsContainer = waypointsContainer[i];
    }
    car->SetEnabled(false);
    car->Object().SetParent({});
    car->Object().SetActive(true);
  }
  Raise(racingCameraOn);
  Raise(canvasRacingMode);
  StartRoutine(Countdown(), "Countdown");
  checkpointIndex = 0;
  if (StartPointObject) startPointScript = StartPointObject->Get<StartPointScript>();
  if (!checkpoints.empty()) TurnOnNextCheckpoint(*checkpoints.front());
}

Routine RacingManager::Countdown() {
  Raise(turnGearOff);
  co_await Seconds(1);
  Raise(countdownEvent);
  Ref<KVD_CarControllerV3> player = startPointScript && startPointScript->bus
                                        ? startPointScript->bus->Get<KVD_CarControllerV3>()
                                        : Ref<KVD_CarControllerV3>();
  if (player) {
    player->StartEngine();
    player->NGear = true;
  }
  co_await Seconds(1);
  Raise(countdownEvent);
  co_await Seconds(1);
  Raise(countdownEvent);
  co_await Seconds(1);
  Raise(turnGearOn);
  if (player) player->NGear = false;
  Raise(racingCameraOff);
  Raise(countdownEvent);
  StartRace();
}

void RacingManager::StartRace() {
  for (const Ref<KVD_CarControllerV3>& car : aiCarController) {
    if (!car) continue;
    if (Ref<OfflineLevelsRaceAICar> driver = car->Object().Get<OfflineLevelsRaceAICar>()) driver->SetEnabled(true);
    car->SetEnabled(true);
  }
}

void RacingManager::TurnOnNextCheckpoint(SceneObject& checkpoint) {
  for (const Ref<SpriteRenderer>& sprite : checkpoint.GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
    sprite->color.a = 1;
  }
  if (Ref<BoxCollider> box = checkpoint.Get<BoxCollider>()) box->SetEnabled(true);
  if (static_cast<int>(checkpoints.size()) == checkpointIndex + 2) readyToWin = true;
}

void RacingManager::OpenNextCheckpoint() {
  if (checkpointIndex + 1 >= static_cast<int>(checkpoints.size())) return;
  checkpoints.at(checkpointIndex)->SetActive(false);
  checkpointIndex += 1;
  SceneObject& next = *checkpoints.at(checkpointIndex);
  TurnOnNextCheckpoint(next);
  next.SetActive(true);
}

void RacingManager::Lose() {
  if (startPointScript) startPointScript->LoseWithCrashExp(Reason::trafficrule);
  if (loseScreenWithExp) {
    if (Ref<LoseScreen> screen = loseScreenWithExp->Get<LoseScreen>()) {
      screen->SetReason("Your opponent has finished the race!");
    }
    loseScreenWithExp->SetActive(true);
  }
  Raise(turnRacingMusicOff);
}

void RacingManager::Win() {
  if (playerWon) return;
  playerWon = true;
  if (startPointScript) startPointScript->Win();
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) {
    score->SetPlayerScore(xpReward);  // The result upload reports the score as the race's experience.
    score->SetEnabled(false);
  }
  if (ParkEtmeIconu) {
    if (Ref<Button> button = ParkEtmeIconu->Get<Button>()) button->Click();
  }
  Raise(turnRacingMusicOff);
}

void RLCheckpoint::OnWake() {
  if (!rManager) rManager = Object().GetInParents<RacingManager>();
  if (!rManager) rManager = Object().Root().Get<RacingManager>();
  if (Object().ChildCount() <= 2 && Object().ChildCount() > 1) Ring = Object().Child(1);
  if (!Arrows && Object().ChildCount() > 0) Arrows = Object().Child(0);
}

void RLCheckpoint::OnUpdate() {
  if (Arrows) Arrows->SetLocalRotation(Arrows->LocalRotation() * Euler(0, 0, RotateSpeed));
}

void RLCheckpoint::OnTriggerEnter(Collider& other) {
  if (!rManager) return;
  const std::string& tag = other.Object().Root().Tag();
  if (finishCheckpoint) {
    if (tag == "TrafficCar" && !playerWin) {
      rManager->Lose();
      playerLost = true;
    }
    if (!rManager->readyToWin || playerLost || tag != "Player") return;
    rManager->Win();
    playerWin = true;
    return;
  }
  if (tag != "Player" || playerLost) return;
  rManager->OpenNextCheckpoint();
}

}  // namespace zt
