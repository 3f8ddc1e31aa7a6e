/*
 * Turns the player's car into a racer against the bot. The fixed step refreshes both progress
 * records and sends the resulting positions to the bot mode controller, while trigger contacts
 * lead to the finish, the water recovery and the checkpoint count. Recovery returns to
 * tempCurrentIndex, which the fixed step stores, and two flags keep repeated contacts from
 * starting the same sequence twice.
 */
#include "game/online/ranked/online_ranked_race_car_with_bot.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/vehicle/kvd_ai_car_controller.h"

namespace zt {

void OnlineRankedRaceCarWithBot::OnWake() {
  Log::Info("Botla oyun modu aktif.");
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance()) {
    waypointsContainer = references->aiWaypointContainer;
  }
  if (Scenes::Active().Name() == "Drift Track") nextWaypointPassRadius = kDriftPassRadius;
  StartRoutine(WaiterCarCustomization(), "WaiterCarCustomization");
}

Routine OnlineRankedRaceCarWithBot::WaiterCarCustomization() {
  co_await RealSeconds(0.5f);
  // The car's own stored look; announcing it also hands the car to the camera and the controls.
  if (Ref<CarCustomization> customization = Object().Get<CarCustomization>()) customization->CarSpawned();
}

void OnlineRankedRaceCarWithBot::OnFixedUpdate() {
  tempRecoveryPos = SafeRecoveryPosition(Object());
  // A zero vector counts as no safe place, so the earlier index is kept. The index stored is that
  // of the previous step, because myCurrentInfo is refreshed further down.
  if (tempRecoveryPos != Vec3{}) tempCurrentIndex = static_cast<int>(myCurrentInfo[0]);
  if (!isWaypointControl || !waypointsContainer || waypointsContainer->waypoints.empty()) return;
  Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance();
  if (!race || !race->botCar) return;
  waypointMagnitude = UpdateNearestWaypoint(myCurrentInfo, Object(), *waypointsContainer, nextWaypointPassRadius);
  UpdateNearestWaypoint(botCurrentInfo, *race->botCar, *waypointsContainer, nextWaypointPassRadius);
  // Further round leads; on the same waypoint the nearer leads, and a tie goes to the bot.
  const bool leads = myCurrentInfo[0] != botCurrentInfo[0] ? myCurrentInfo[0] > botCurrentInfo[0]
                                                           : myCurrentInfo[1] < botCurrentInfo[1];
  // Player at waypoint 12 and bot at 11 gives (1, 2); both at 12, with the player 6 away and the
  // bot 4, gives (2, 1).
  if (leads) {
    race->UpdatePlayerInfoOrder(1, 2);
  } else {
    race->UpdatePlayerInfoOrder(2, 1);
  }
}

void OnlineRankedRaceCarWithBot::OnTriggerEnter(Collider& other) {
  if (other.HasTag("OnlineRankedRacingEndObject")) {
    if (!isFinishTrigger) return;
    Log::Info("Yarışı bitirdim.");
    isFinishTrigger = false;
    if (Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance()) {
      race->RaceFinish(true);
    }
    StartRoutine(WaiterKinematic(), "WaiterKinematic");
  } else if (other.HasTag("OnlineRankedRacingWater")) {
    Log::Info("Suya Girdi Recovery çalışacak!");
    // Water contacts during the three-second wait are ignored; RecoveryButton clears the flag.
    if (isOutOfRoad) return;
    isOutOfRoad = true;
    StartRoutine(RecoveryWaiter(), "RecoveryWaiter");
  } else if (other.HasTag("OnlineRankedRacingCheckpoint")) {
    const std::string& name = other.Object().Name();
    // Names are stored once, so driving through the same checkpoint twice leaves the size at 1 and
    // the finish hidden; a second, different name makes it 2.
    if (std::find(checkpointList.begin(), checkpointList.end(), name) == checkpointList.end()) {
      checkpointList.push_back(name);
    }
    if (checkpointList.size() > 1) {
      if (Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance()) {
        race->ShowFinishObject();
      }
    }
  }
}

Routine OnlineRankedRaceCarWithBot::WaiterKinematic() {
  co_await RealSeconds(1);
  if (Ref<Rigidbody> body = Object().Get<Rigidbody>()) body->SetKinematic(true);
}

Routine OnlineRankedRaceCarWithBot::RecoveryWaiter() {
  co_await RealSeconds(3);
  RecoveryButton();
}

void OnlineRankedRaceCarWithBot::RecoveryButton() {
  if (waypointsContainer && !waypointsContainer->waypoints.empty()) {
    RecoverToRoute(Object(), *waypointsContainer, tempCurrentIndex);
  }
  // Cleared even when there is no route to return to, otherwise later water contacts would be
  // ignored.
  isOutOfRoad = false;
}

}  // namespace zt
