#include "game/ui/settings/shadow_controller.h"

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void ShadowController::OnStart() { StartRoutine(FindCar(), "FindCar"); }

Routine ShadowController::FindCar() {
  while (!Adopt()) co_await Seconds(1);
}

bool ShadowController::Adopt() {
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = manager ? manager->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  if (!car) return false;
  if (m_Go_.Get() == &car->Object()) return true;
  m_Go_ = car->Object();
  Log::Info("Shadow car: {}", m_Go_->Name());
  m_ShadowProjector_ = m_Go_->Find("BlobShadowProjector");
  m_ShadowSprite_ = m_Go_->Find("groundRay");
  Log::Info("Shadow projector: {}, sprite: {}", m_ShadowProjector_ ? m_ShadowProjector_->Name() : "none",
            m_ShadowSprite_ ? m_ShadowSprite_->Name() : "none");
  // A new car starts on its ground sprite; the switch then follows `isEnter`.
  if (m_ShadowProjector_) m_ShadowProjector_->SetActive(false);
  if (m_ShadowSprite_) m_ShadowSprite_->SetActive(true);
  return true;
}

void ShadowController::Shadow() {
  Log::Info("lolololo");
  // The car may have been replaced since, by a restart or a car change.
  Adopt();
  if (m_ShadowProjector_) m_ShadowProjector_->SetActive(isEnter);
  if (m_ShadowSprite_) m_ShadowSprite_->SetActive(!isEnter);
}

}  // namespace zt
