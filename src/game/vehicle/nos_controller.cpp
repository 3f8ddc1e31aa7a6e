/*
 * Carries the nitro amount of the spawned car to the bar, the needle and the camera. The spawn
 * event hands over the car, SetNosBarUI reads its level and fills its tank, and from then on the
 * car's own nosAmount is the value that the methods change or show. Burning reports through
 * OnNosValueDecreased, which also widens the view; DisableNos narrows it again. After each frame's
 * updates, a drift that passes IsDrifting tops the tank up.
 */
#include "game/vehicle/nos_controller.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/customization/car_customization_performance.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

// The listener goes with this component, so a later scene never calls a destroyed one.
void NosController::OnWake() {
  KVD_SceneManager::carSpawned.Add(this, &NosController::GetReferences);
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) _kvdCamera = registry->activePlayerCamera;
}

void NosController::GetReferences(KVD_CarControllerV3& car) {
  _activeCar = &car;
  car.nosController = this;
  SetNosBarUI();
}

void NosController::SetNosBarUI() {
  if (!_activeCar) return;
  kvdWheel = _activeCar->allWheelColliders.empty() ? Ref<KVD_WheelCollider>() : _activeCar->allWheelColliders[0];
  if (Ref<CarCustomizationPerformance> performance = _activeCar->Get<CarCustomizationPerformance>())
    nitroLevel = performance->carCurrentNitroLvl;
  if (butt) butt->SetActive(nitroLevel > 0);
  if (nosFillImage) nosFillImage->Object().SetActive(nitroLevel > 0);
  // Level 0 ends here with button and bar hidden, so the car's tank keeps the amount it came with.
  if (nitroLevel < 1) return;
  maxNosSize = tempMaxNosSize = _activeCar->maxNosSize;
  _activeCar->nosAmount = maxNosSize;
  UpdateNosBarFill(tempMaxNosSize, false);
}

void NosController::EnableDisableNos() {
  if (!_activeCar) return;
  if (_activeCar->useNos) {
    DisableNos();
  } else if (_activeCar->nosAmount >= 0) {
    _activeCar->useNos = true;
  }
}

void NosController::DisableNos() {
  NosCameraController(false);
  if (_activeCar) _activeCar->useNos = false;
}

void NosController::OnNosValueDecreased(float amount) {
  UpdateNosBarFill(amount, false);
  NosCameraController(true);
}

void NosController::FillNos() {
  if (!_activeCar) return;
  _activeCar->nosAmount = _activeCar->maxNosSize;
  UpdateNosBarFill(_activeCar->nosAmount, false);
}

void NosController::UpdateNosBarFill(float amount, bool setup) {
  const float full =
      tempFillImageMaxAmount.at(Clamp(nitroLevel, 0, static_cast<int>(tempFillImageMaxAmount.size()) - 1));
  // With `setup`, or without a tank size to divide by, the amount is taken as the fill itself.
  // Otherwise level 3 with 50 of 100 units gives 0.7778 * 50 / 100, about 0.39.
  barVal = setup || tempMaxNosSize <= 0 ? amount : full * amount / tempMaxNosSize;
  if (nosFillImage) nosFillImage->fillAmount = Clamp01(barVal);
  SetIbre();
}

void NosController::SetIbre() {
  if (nosIbre) nosIbre->SetLocalEulerAngles({0, 0, _activeCar ? -_activeCar->nosAmount : 0});
}

// Called on each decrease, so isActive lets only the first call of a burn set the field of view.
// Switching off clears it first, or the early return would keep the wide view.
void NosController::NosCameraController(bool on) {
  if (!on) isActive = false;
  if (!_kvdCamera) {
    if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) _kvdCamera = registry->activePlayerCamera;
  }
  if (!_kvdCamera || isActive) return;
  const int view = Database::Instance().CurrentCamera();
  if (view != 0 && view != 1) return;
  _kvdCamera->TPSMaximumFOV = view == 0 ? (on ? 45.0f : 27.0f) : (on ? 90.0f : 50.0f);
  if (on) isActive = true;
}

bool NosController::IsDrifting() {
  if (nitroLevel <= 0 || !_activeCar || _activeCar->nosIsActive) return false;
  // The refill below only closes a share of the gap and would creep towards full without end, so
  // it stops within one unit.
  if (_activeCar->nosAmount > _activeCar->maxNosSize - 1 || !kvdWheel) return false;
  driftVal = kvdWheel->driftValue;
  return driftVal > constValue && _activeCar->speed >= driftSpeedControl && _activeCar->direction == 1;
}

void NosController::OnLateUpdate() {
  if (!IsDrifting()) return;
  // At 0.1 and a 0.02 s frame the share is 0.002: a tank at 50 of 100 gains 0.1. The cap of 1
  // prevents overshoot on a long frame.
  _activeCar->nosAmount += (tempMaxNosSize - _activeCar->nosAmount) * std::min(1.0f, maxFillSpeed * Clock::DeltaTime());
  UpdateNosBarFill(_activeCar->nosAmount, false);
}

}  // namespace zt
