#include "game/levels/racing_level.h"

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/routine.h"
#include "engine/widgets/button.h"
#include "game/core/game_event.h"
#include "game/levels/checkpoints.h"
#include "game/levels/lose_screen.h"
#include "game/levels/offline_levels_race_ai_car.h"
#include "game/levels/race_screen.h"
#include "game/levels/start_point_script.h"
#include "game/missions/scheduler/remove_component_extension.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

constexpr float kRestartGap = 12;  ///< Metres behind the player where the rivals line up after a continue.
constexpr float kRestartRow = 8;   ///< Metres between two rivals on one lane.

void Raise(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

struct RoutePoint {
  Vec3 position;
  Vec3 heading;
  int next;  ///< The index of the route's point after it.
};

/// The point `metres` along a route of points, with the way it runs there: before its start on the line of its first
/// leg, past its end at its last point.
RoutePoint PointAlong(const std::vector<Vec3>& route, float metres) {
  if (route.size() < 2) return {route.empty() ? Vec3{} : route.front(), kForward, 0};
  if (metres < 0) {
    Vec3 first = route[1] - route[0];
    first.y = 0;
    const Vec3 heading = Length(first) > 1e-3f ? Normalized(first) : kForward;
    return {route[0] + heading * metres, heading, 0};
  }
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    Vec3 step = route[i + 1] - route[i];
    step.y = 0;
    const float length = Length(step);
    if (length < 1e-3f) continue;
    if (metres <= length || i + 2 == route.size()) {
      const float t = std::min(metres, length) / length;
      return {route[i] + (route[i + 1] - route[i]) * t, step / length, static_cast<int>(i + 1)};
    }
    metres -= length;
  }
  return {route.back(), kForward, static_cast<int>(route.size()) - 1};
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

Ref<KVD_CarControllerV3> RacingManager::PlayerCar() const {
  return startPointScript && startPointScript->bus ? startPointScript->bus->Get<KVD_CarControllerV3>()
                                                   : Ref<KVD_CarControllerV3>();
}

Routine RacingManager::Countdown() {
  Raise(turnGearOff);
  // The player's car, which the start point places in the same frame, waits in neutral from the first moment: a
  // start before "GO!" gains nothing.
  co_await NextFrame();
  if (Ref<KVD_CarControllerV3> car = PlayerCar()) car->NGear = true;
  co_await Seconds(1);
  Raise(countdownEvent);
  Ref<KVD_CarControllerV3> player = PlayerCar();
  if (player) {
    if (!player->engineRunning) player->StartEngine();
    // A race is a contest of speed: from here on the traffic rules' crash check no longer sees the car's knocks.
    RemoveComponentExtension::RemoveComponent<CrashDetector>(player->Object(), true);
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
  SetCheckpointAlpha(checkpoint, 1);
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
  // Whoever comes in after the race was decided changes nothing.
  if (!startPointScript || startPointScript->IsOver()) return;
  startPointScript->LoseWithCrashExp(Reason::trafficrule);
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

void RacingManager::ResumeRace() {
  const Ref<KVD_CarControllerV3> player = PlayerCar();
  if (!player) return;
  StopRoutine("Countdown");
  for (size_t i = 0; i < aiCarController.size(); ++i) {
    const Ref<KVD_CarControllerV3>& rival = aiCarController[i];
    if (!rival || i >= waypointsContainer.size() || !waypointsContainer[i]) continue;
    const Ref<OfflineLevelsRaceAICar> driver = rival->Object().Get<OfflineLevelsRaceAICar>();
    if (driver) driver->SetEnabled(false);
    rival->SetEnabled(false);
    // Each rival on its own lane, the two that share one a car's length apart.
    std::vector<Vec3> route;
    for (const Ref<SceneObject>& point : waypointsContainer[i]->waypoints) route.push_back(point->Position());
    int segment = 0;
    const float along = RacePosition::Along(route, player->Object().Position(), segment);
    const float behind = kRestartGap + kRestartRow * static_cast<float>(i / 2);
    const auto [place, heading, next] = PointAlong(route, along - behind);
    rival->Object().SetPosition(place + Vec3(0, 0.6f, 0));
    rival->Object().SetRotation(LookRotation(heading));
    if (rival->Rigid) rival->Rigid->Halt();
    // A switched-off car leaves its wheels as they were: one that was racing would go on driving itself.
    for (const Ref<WheelCollider>& wheel : rival->Object().GetAllInChildren<WheelCollider>()) {
      wheel->motorTorque = 0;
      wheel->brakeTorque = kInfinity;
    }
    if (driver) driver->currentWaypoint = next;
  }
  for (const Ref<SceneObject>& checkpoint : checkpoints) {
    if (Ref<RLCheckpoint> ring = checkpoint->Get<RLCheckpoint>()) ring->playerLost = ring->playerWin = false;
  }
  StartRoutine(Countdown(), "Countdown");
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
