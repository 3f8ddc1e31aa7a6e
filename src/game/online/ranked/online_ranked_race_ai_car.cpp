/*
 * Drives the bot of the ranked race on top of the offline opponent, whose wake, update and trigger
 * handling run inside these overrides. Trigger tags move the race on: checkpoints are counted
 * until the bot's finish opens, and reaching that finish reports the player's loss to the
 * controller and freezes the car a second later.
 */
#include "game/online/ranked/online_ranked_race_ai_car.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void OnlineRankedRaceAICar::OnWake() {
  OfflineLevelsRaceAICar::OnWake();
  Log::Info("OnlineRankedRaceAICar Awake!");
}

void OnlineRankedRaceAICar::OnUpdate() {
  // Held still through the set-up and the countdown.
  if (carController && !carController->canControl) return;
  OfflineLevelsRaceAICar::OnUpdate();
}

void OnlineRankedRaceAICar::OnTriggerEnter(Collider& other) {
  OfflineLevelsRaceAICar::OnTriggerEnter(other);
  Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance();
  if (other.HasTag("OnlineRankedRacingBotEndObject") && !isFinish) {
    // Set first, so a further entry into the finish cannot report the race twice.
    isFinish = true;
    if (race) race->RaceFinish(false);
    StartRoutine(WaiterKinematic(), "WaiterKinematic");
  } else if (other.HasTag("OnlineRankedRacingCheckpoint")) {
    ++checkPointTrigger;
    // The first entry makes 1 and leaves the finish hidden; the second makes 2 and shows it.
    if (checkPointTrigger > 1 && race && race->endPointBot) race->endPointBot->SetActive(true);
  }
}

Routine OnlineRankedRaceAICar::WaiterKinematic() {
  co_await RealSeconds(1);
  if (Ref<Rigidbody> body = Object().Get<Rigidbody>()) body->SetKinematic(true);
}

void OnlineRankedRaceAICar::GenerateColor() {
  if (!carBody) return;
  Random& random = Rng();
  carBody->OwnMaterial()->SetColor("_Color", Color(random.Value(), random.Value(), random.Value(), 1));
}

}  // namespace zt
