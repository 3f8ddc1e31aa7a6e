/*
 * Carries a bought car from payment back to the showroom. One component completes the purchase at
 * once and then waits in a routine before bringing the showroom camera back; the other runs a
 * timed sequence with music, grading and a closing fade. Both reach the store through the garage
 * and skip that step when there is none.
 */
#include "game/garage/car_purchase_animation.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_components.h"
#include "game/data/database.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/ui/sound/menu_muzik.h"

namespace zt {

void CarPurchaseAnimationController::CarPurchased() {
  Object().SetActive(true);
  AnimationFinished();
  Log::Info("Araç Satın Alındı.");
  purchaseAnimStarted.Raise();
}

void CarPurchaseAnimationController::AnimationFinished() {
  Log::Info("Araç Satın Alma Animasyonu Bitti.");
  purchaseAnimFinished.Raise();
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && garage->garageStoreManager) garage->garageStoreManager->CarBuyed();
  StartRoutine(CameraReset());
}

void CarPurchaseAnimationController::CameraAnimationSkip() {
  CancelCalls("AnimationFinished");
  AnimationFinished();
}

Routine CarPurchaseAnimationController::CameraReset() {
  resetPending_ = true;
  // Real time: a paused game still gets its camera back.
  co_await RealSeconds(2);
  // Cleared before the object is switched off, so the `OnDisable` that follows finds nothing
  // pending and returns.
  resetPending_ = false;
  if (allCarCamera) allCarCamera->SetActive(true);
  Object().SetActive(false);
}

void CarPurchaseAnimationController::OnDisable() {
  // Reads and clears the flag in one step: the rest runs only when the object is disabled during
  // the wait, and not a second time.
  if (!std::exchange(resetPending_, false)) return;
  Object().SetActive(false);
}

void AracSatinAnim::OnStart() { Log::Info("Purchase sequence length {}", klip ? klip->Length() : klipLength); }

void AracSatinAnim::AracSatinAlindi() {
  if (music) music->StopMusics();
  AnimationStarted.Raise();
  // A clip with a positive length sets the duration; a missing or empty one falls back to
  // `klipLength`.
  const float length = klip && klip->Length() > 0 ? klip->Length() : klipLength;
  // Starting again while a sequence runs replaces its timer, so the earlier end cannot cut the new
  // one short.
  CancelCalls("AnimBitti");
  CallAfter("AnimBitti", length, [this] { AnimBitti(); });
  // Level 5 is the lowest that shows the grading.
  if (lut) lut->SetEnabled(Database::Instance().QualityLevel() > 4);
}

void AracSatinAnim::AnimBitti() {
  Log::Info("The purchase sequence ended");
  // The grading belongs to the sequence: the garage goes on in its usual look.
  if (lut) lut->SetEnabled(false);
  if (buyFadeOut) {
    buyFadeOut->SetActive(true);
    if (Ref<BuyFadeOut> fade = buyFadeOut->Get<BuyFadeOut>()) fade->isBuy = true;
  }
  AnimationFinished.Raise();
  if (music) music->Resume();
}

void AracSatinAnim::FinishedAnim() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  if (garage->carUIManager) garage->carUIManager->firstGarage = true;
  if (garage->garageStoreManager) garage->garageStoreManager->CarBuyed();
}

}  // namespace zt
