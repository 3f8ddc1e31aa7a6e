#include "game/vehicle/car_points.h"

#include "engine/base/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {
namespace {

void Show(CarPointType type, int score) {
  if (Ref<CarPointUIController> labels = CarPointUIController::Instance()) labels->ShowPointOnUI(type, score);
}

void Remove(CarPointType type) {
  if (Ref<CarPointUIController> labels = CarPointUIController::Instance()) labels->RemoveUIFromDictionary(type);
}

}  // namespace

Ref<CarPointUIController> CarPointUIController::Instance() { return FindComponent<CarPointUIController>(); }

void CarPointUIController::ShowPointOnUI(CarPointType type, int score) {
  const auto found = labels.find(type);
  if (found == labels.end() || !found->second) return;
  found->second->Object().SetActive(true);
  found->second->text = std::to_string(score);
}

void CarPointUIController::RemoveUIFromDictionary(CarPointType type) {
  const auto found = labels.find(type);
  if (found != labels.end() && found->second) found->second->Object().SetActive(false);
}

void CarDriftPoint::SetReferences(KVD_CarControllerV3& car) {
  kvdCar = &car;
  kvdWheel = car.allWheelColliders.empty() ? Ref<KVD_WheelCollider>() : car.allWheelColliders[0];
  driftValueFlag = 0.1f;
  dragSystem = true;
}

bool CarDriftPoint::CarControl() const {
  return driftValue > driftValueFlag && kvdCar && kvdCar->speed > carSpeedFlag && kvdCar->Rigid &&
         Length(kvdCar->Rigid->Velocity()) > velocityMagnitudeFlag;
}

bool CarDriftPoint::DriftControl() const {
  const SceneObject& car = kvdCar->Object();
  const bool grounded =
      static_cast<bool>(Physics::Raycast(car.Position() + car.Up() * 0.3f, -car.Up(), groundRayDistance + 0.3f,
                                         QueryFilter::Solids(kDefaultRaycastLayers, &car)));
  return grounded && kvdCar->direction == 1 && driftTimer >= driftTimeFlag;
}

void CarDriftPoint::OnFixedUpdate() {
  if (!dragSystem) return;
  if (!kvdWheel) {
    driftCurrentValue = 0;
    driftValue = 0;
    return;
  }
  driftValue = kvdWheel->driftValue;
  if (isDriftPause) return;
  if (!CarControl()) {
    driftSum += static_cast<float>(driftCurrentValue);
    driftTimer = 0;
    driftCurrentValue = 0;
  } else {
    driftTimer += Clock::kFixedDeltaTime;
    if (DriftControl()) {
      driftCurrentValue +=
          RoundToInt(driftTimer * driftTimerMultiple * driftPercentMultiple + driftValue * driftValueMultiple);
      if (driftCurrentValue != 0) driftCurrentTempValue = driftCurrentValue;
      if (driftCurrentValue > 0) {
        Show(CarPointType::Drift, driftCurrentValue);
        isEndedDrift = false;
      }
      return;
    }
    driftCurrentValue = 0;
  }
  if (!isEndedDrift) {
    Remove(CarPointType::Drift);
    isEndedDrift = true;
  }
}

void CarSpeedPoint::OnUpdate() {
  if (!speedSystem || !kvdCar) return;
  if (kvdCar->speed > minSpeed) {
    score += kvdCar->speed * Clock::DeltaTime() * 0.05f;
    Show(CarPointType::Speed, TruncateToInt(score));
    uiControl = false;
  } else if (!uiControl) {
    score = 0;
    Remove(CarPointType::Speed);
    uiControl = true;
  }
}

void CarFlyPoint::OnUpdate() {
  if (!flySystem || !kvdCar) return;
  const SceneObject& car = kvdCar->Object();
  const auto hit = Physics::Raycast(car.Position() + Vec3(0, -0.2f, 0) + kUp * 0.3f, kDown, groundRayDistance + 0.3f,
                                    QueryFilter::Solids(kDefaultRaycastLayers, &car));
  const bool flying = !hit || !hit->collider->Object().HasTag("Untagged");
  if (flying) {
    timer += Clock::DeltaTime();
    if (timer > 1) {
      score += kvdCar->speed * Clock::DeltaTime() * scoreMultiply;
      Show(CarPointType::Fly, TruncateToInt(score));
      uiControl = false;
    }
  } else if (!uiControl) {
    timer = 0;
    score = 0;
    Remove(CarPointType::Fly);
    uiControl = true;
  }
}

}  // namespace zt
