#include "game/garage/car_purchase_animation.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/ui/sound/menu_muzik.h"

namespace zt {

void AracSatinAnim::OnStart() { Log::Info("Purchase sequence length {}", klip ? klip->Length() : klipLength); }

void AracSatinAnim::AracSatinAlindi() {
  if (music) music->StopMusics();
  AnimationStarted.Raise();
  const float length = klip && klip->Length() > 0 ? klip->Length() : klipLength;
  CancelCalls("AnimBitti");
  CallAfter("AnimBitti", length, [this] { AnimBitti(); });
  if (lut) lut->SetEnabled(Database::Instance().QualityLevel() > 4);
}

void AracSatinAnim::AnimBitti() {
  Log::Info("The purchase sequence ended");
  if (buyFadeOut) buyFadeOut->SetActive(true);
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
