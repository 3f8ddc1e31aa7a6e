/*
 * Drives a chain of checkpoints against a countdown. A player collider entering a checkpoint makes
 * the controller open the next one and then add that checkpoint's time; CheckpointIndex marks the
 * open one, and the one after it stands by as a faint preview. The countdown waits for the
 * LevelStart signal, which OnWake subscribes to, and stops once PlayerWon or PlayerLost is set.
 * Recovery uses the same index to put the car back at the last checkpoint passed.
 */
#include "game/levels/checkpoints.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/traffic_rule_system.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/levels/level_timers.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void SetCheckpointAlpha(SceneObject& checkpoint, float alpha) {
  for (const Ref<SpriteRenderer>& sprite : checkpoint.GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
    sprite->color.a = alpha;
  }
  for (const Ref<MeshRenderer>& mesh : checkpoint.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
    // A ring at full strength keeps the shared material; the faint one draws a see-through copy.
    if (alpha >= 1 && mesh->SharedMaterial() && mesh->SharedMaterial()->blend == Blend::Opaque) continue;
    for (const Asset<Material>& material : mesh->OwnMaterials()) {
      if (!material) continue;
      material->values.color.a = alpha;
      material->blend = alpha < 1 ? Blend::Alpha : Blend::Opaque;
    }
    // Only a full-strength mesh casts a shadow. Meshes skipped above keep the shadow setting they
    // had.
    mesh->castShadows = alpha >= 1;
  }
}

void Checkpoint::OnWake() {
  Log::Error("1234");
  Controller = Object().GetInParents<CheckpointController>();
  // Parts are found by child position, so the order of the children matters. One or two children
  // are the arrows and the ring; with four or more, children 1 and 2 are the finish parts and
  // child 3 is the ring. Exactly three assigns nothing, and OnUpdate's null checks allow for that.
  if (Object().ChildCount() < 3) {
    if (Object().ChildCount() > 0) Arrows = Object().Child(0);
    if (Object().ChildCount() > 1) Ring = Object().Child(1);
  } else if (Object().ChildCount() >= 4) {
    Ring = Object().Child(3);
    FinishF = Object().Child(1);
    FinishT = Object().Child(2);
  }
}

void Checkpoint::OnUpdate() {
  const Quat spin = Euler(0, 0, RotateSpeed);
  if (Arrows) Arrows->SetLocalRotation(Arrows->LocalRotation() * spin);
  if (Ring) Ring->SetLocalRotation(Ring->LocalRotation() * Inverse(spin));
}

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (!other.Object().HasTag("Player") || !Controller) return;
  // The chain advances first, so at the last checkpoint the win is already recorded when AddTime
  // extends the clock.
  Controller->OpenNextCheckpoint();
  Controller->AddTime(TimeGain);
}

void CheckpointController::OnWake() {
  OfflineLevelStartController::LevelStart.Add(this, &CheckpointController::LevelStart);
}

std::string CheckpointController::Format(float seconds) {
  // Fractions are dropped: 65.4 seconds give 1 minute and floor(5.4) = 5, shown as "1:05".
  const int minutes = static_cast<int>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(seconds - 60 * minutes));
  return fmt::format("{}:{:02}", minutes, rest);
}

void CheckpointController::ShowClock() {
  Minutes = static_cast<int>(std::floor(LevelTime / 60));
  Seconds = static_cast<int>(std::floor(LevelTime - 60 * Minutes));
  FormattedTime = Format(LevelTime);
  if (TimeObjectTimeText) TimeObjectTimeText->text = FormattedTime;
}

void CheckpointController::SetTrigger(SceneObject& checkpoint, bool on) {
  if (Ref<BoxCollider> box = checkpoint.Get<BoxCollider>()) box->SetEnabled(on);
}

void CheckpointController::OnStart() {
  for (size_t i = 0; i < Checkpoints.size(); ++i) Checkpoints[i]->SetActive(i == 0);
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) score->IsBonusEnabled = false;
  if (TimeAttackTimeObject) TimeAttackTimeObject->SetActive(true);
  if (CheckpointProgress) {
    CheckpointProgress->text = "0%";
    if (Ref<SceneObject> parent = CheckpointProgress->Object().Parent()) parent->SetActive(true);
  }
  if (StartPointObject) startPointScript = StartPointObject->Get<StartPointScript>();
  if (recoveryButton) {
    recoveryButton->Object().SetActive(true);
    recoveryButton->onClick.Add(this, &CheckpointController::Recovery);
  }
  if (Checkpoints.size() > 1) {
    SetTrigger(*Checkpoints[0], true);
    SetCheckpointAlpha(*Checkpoints[0], 1);
  }
  ShowClock();
}

void CheckpointController::OnUpdate() {
  if (!isLevelStart) return;
  // Drawn ahead of the won and lost check, so the frame after a loss still paints the final
  // "0:00".
  ShowClock();
  if (PlayerLost || PlayerWon) return;
  LevelTime -= Clock::DeltaTime();
  if (LevelTime > 0) return;
  // Pinned to zero because a negative time breaks the split: -0.01 floors to minute -1 and second
  // 59.
  LevelTime = 0;
  // A level that is already over is not lost again; PlayerLost then stays false.
  if (startPointScript && startPointScript->IsOver()) return;
  if (startPointScript) startPointScript->LoseWithCrashExp(Reason::trafficrule);
  if (loseScreenWithExp) {
    if (Ref<LoseScreen> screen = loseScreenWithExp->Get<LoseScreen>()) screen->SetReason("Time's up!");
    loseScreenWithExp->SetActive(true);
  }
  PlayerLost = true;
}

void CheckpointController::OpenNextCheckpoint() {
  const int count = static_cast<int>(Checkpoints.size());
  if (CheckpointIndex + 1 == count) {
    // The index stays on the last checkpoint after a win, so this flag is what keeps a second
    // entry from winning again.
    if (PlayerWon) return;
    Checkpoints.at(CheckpointIndex)->SetActive(false);
    PlayerWon = true;
    StopRuleChecks();
    if (startPointScript) startPointScript->Win();
    if (ParkEtmeIconu) {
      if (Ref<Button> button = ParkEtmeIconu->Get<Button>()) button->Click();
    }
    if (car) {
      if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->continuous = false;
    }
    if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
        manager && manager->activePlayerVehicle && manager->activePlayerVehicle->Rigid) {
      manager->activePlayerVehicle->Rigid->SetKinematic(true);
    }
    if (CheckpointProgress) CheckpointProgress->text = "100%";
    return;
  }
  Checkpoints.at(CheckpointIndex)->SetActive(false);
  CheckpointIndex += 1;
  SceneObject& current = *Checkpoints.at(CheckpointIndex);
  current.SetActive(true);
  SetTrigger(current, true);
  SetCheckpointAlpha(current, 1);
  // Counts the checkpoints passed, not the one now open. After the first of 8, 1 * 100.0 / 8 =
  // 12.5, which the default rounding mode sends to the even 12.
  const int percent = static_cast<int>(std::nearbyint(CheckpointIndex * 100.0 / count));
  if (CheckpointProgress) CheckpointProgress->text = LanguageHandler::PercentText(percent);
  if (CheckpointIndex + 1 < count) {
    SceneObject& preview = *Checkpoints.at(CheckpointIndex + 1);
    preview.SetActive(true);
    // The preview is visible but must not react. OnTriggerEnter does not check which checkpoint
    // was hit, so an enabled collider here would advance the chain out of turn.
    SetTrigger(preview, false);
    SetCheckpointAlpha(preview, 0.35f);
    SetCheckpointAlpha(current, 1);
  }
}

void CheckpointController::AddTime(float seconds) {
  LevelTime += seconds;
  // While the notice is still up the time counts all the same, but the text and the moment of
  // hiding remain those of the earlier gain.
  if (!TimeGainObject || TimeGainObject->ActiveSelf()) return;
  TimeGainObject->SetActive(true);
  if (Ref<UiTween> tween = TimeGainObject->Get<UiTween>()) tween->Open();
  CallAfter("HideGainedTime", 1.5f, [this] { TimeGainObject->SetActive(false); });
  // Whole seconds only, padded to two digits: 5.9 shows "00:05" and 12 shows "00:12".
  const int whole = static_cast<int>(seconds);
  if (GainedTimeText) GainedTimeText->text = (whole >= 10 ? "00:" : "00:0") + std::to_string(whole);
}

void CheckpointController::Recovery() {
  if (!car && startPointScript) car = startPointScript->bus;
  if (!car) return;
  if (!carRigidBody) carRigidBody = car->Get<Rigidbody>();
  const bool passedOne = CheckpointIndex > 0;
  // With CheckpointIndex at 3 the car returns to checkpoint 2, one unit above its position; at 0
  // it returns to the start point, and without one it is left where it is.
  const SceneObject* target =
      passedOne ? Checkpoints.at(CheckpointIndex - 1).Get() : (StartPointObject ? StartPointObject.Get() : nullptr);
  if (!target) return;
  const Vec3 place = target->Position() + (passedOne ? Vec3(0, 1, 0) : Vec3(0));
  car->SetPosition(place);
  Vec3 ahead = Checkpoints.at(CheckpointIndex)->Position() - place;
  // Dropping the height difference keeps the car level when the next checkpoint lies higher or
  // lower.
  ahead.y = 0;
  // A direction of almost no length gives no usable heading, so the car then keeps its rotation.
  if (Length(ahead) > 0.01f) car->SetRotation(LookRotation(ahead));
  if (carRigidBody) carRigidBody->Halt();
}

}  // namespace zt
