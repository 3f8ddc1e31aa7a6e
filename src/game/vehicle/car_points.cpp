/*
 * Scores drifting, speeding and flying, and shows each running score on a label from a small pool.
 * A car spawn or an online car swap reaches the reference objects, which create their scoring
 * component for the first car and point it at later ones. The scorers then run by themselves each
 * frame or physics step and call Show while points grow and Remove when they stop. The label
 * controller maps each kind of points to one label, and that entry lasts until the label's removal
 * animation has finished.
 */
#include "game/vehicle/car_points.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/online_car_select_system.h"
#include "game/online/net/network_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {
namespace {

void Show(CarPointType type, int score) {
  if (Ref<CarPointUIController> labels = CarPointUIController::Instance()) labels->ShowPointOnUI(type, score);
}

void Remove(CarPointType type) {
  if (Ref<CarPointUIController> labels = CarPointUIController::Instance()) labels->RemoveUIFromDictionary(type);
}

// The car whose points count: the room's own car online, else the player's car that just stood.
Ref<KVD_CarControllerV3> ScoredCar(KVD_CarControllerV3& spawned) {
  // Online the spawned car serves just as a signal: whichever car appeared, the room's local car
  // is the one returned.
  if (Ref<NetworkManager> room = NetworkManager::Instance(); room && room->localCar())
    return room->localCar()->Get<KVD_CarControllerV3>();
  // A car under external control gives an empty reference, which Follow ignores.
  return spawned.externalController ? Ref<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>(&spawned);
}

}  // namespace

// ---- Labels

void CarPointUI::SetUI(CarPointType type, int score, const CarPointReference& look) {
  pointType = type;
  // Takes the label out of the pool until Finish clears the flag; AddNewUI skips labels that have
  // it set.
  isUsing = true;
  if (scoreText) scoreText->text = std::to_string(score);
  Object().SetActive(true);
  if (pointImage) pointImage->text = look.pointImage;
  if (pointDescriptionText) {
    pointDescriptionText->text = look.pointText;
    if (Ref<LangText> lang = pointDescriptionText->Object().Get<LangText>()) lang->Test();
  }
}

void CarPointUI::StartRemoval() {
  // A label that nobody sees has nothing to float: it is free at once.
  if (!Object().ActiveInHierarchy()) {
    // Finish does nothing unless a removal is marked as running, so the flag is set first.
    isAnim = true;
    Finish();
    return;
  }
  StartRoutine(Removal(), "Removal");
}

Routine CarPointUI::Removal() {
  isAnim = true;
  if (!scoreText || !scoreAnimText) {
    Finish();
    co_return;
  }
  Text& copy = *scoreAnimText;
  copy.Object().SetLocalPosition(scoreText->Object().LocalPosition());
  copy.text = scoreText->text;
  copy.Object().SetActive(true);
  // With the default offset of (0, -60, 0), a copy that starts at y = 10 ends at y = 70.
  const Vec3 end = copy.Object().LocalPosition() - animPosition;
  const Color endColor = Color(1, 1, 1, 0.5f);
  float elapsed = 0;
  while (elapsed < 1) {
    // At speed 1 the float lasts one second, at speed 2 half a second.
    elapsed += Clock::DeltaTime() * speed;
    // Each step blends from the present place, not from the start, so the motion is eased: a
    // fraction of 0.1 covers a tenth of the way, then 0.2 a fifth of what is left. The clamped
    // last fraction of 1 lands exactly on the end.
    copy.Object().SetLocalPosition(Lerp(copy.Object().LocalPosition(), end, std::min(1.0f, elapsed)));
    copy.color = Lerp(copy.color, endColor, std::min(1.0f, elapsed));
    copy.text = scoreText->text;  // A point of the same kind meanwhile still counts on the floating copy.
    co_await NextFrame();
  }
  co_await EndOfFrame();
  Finish();
}

void CarPointUI::Finish() {
  // Clearing the flag in the same step lets one removal finish once. The SetActive(false) below
  // can come back here through OnDisable, and that second call stops at this line.
  if (!std::exchange(isAnim, false)) return;
  isUsing = false;
  if (Ref<CarPointUIController> labels = CarPointUIController::Instance()) labels->Removed(*this);
  if (scoreAnimText) {
    scoreAnimText->Object().SetActive(false);
    // The next fade blends from the present colour, so it has to start from white again and not
    // from the half-transparent end of this one.
    scoreAnimText->color = colors::kWhite;
  }
  Object().SetActive(false);
}

// A screen put away halfway (photo mode hides the driving screen) ends the removal at once, so that the label is
// never left taken.
void CarPointUI::OnDisable() { Finish(); }

void CarPointUIController::ShowPointOnUI(CarPointType type, int score) {
  if (!usagePointUI.contains(type)) AddNewUI(type);
  // The lookup is repeated because AddNewUI adds no entry when all labels are taken. The score
  // then goes unshown, and the next call tries again.
  const auto found = usagePointUI.find(type);
  if (found != usagePointUI.end() && found->second && found->second->scoreText)
    found->second->scoreText->text = std::to_string(score);
}

void CarPointUIController::AddNewUI(CarPointType type) {
  for (const Ref<CarPointUI>& label : carPointUIList) {
    if (!label || label->isUsing) continue;
    usagePointUI[type] = label;
    const auto look = carpPointTypeImage.find(type);
    label->SetUI(type, 0, look == carpPointTypeImage.end() ? CarPointReference{} : look->second);
    // Sibling order decides the size in UpdateScaleUI, so moving the label to the front also makes
    // it the large one.
    label->Object().MoveToFirstSibling();
    break;
  }
  UpdateScaleUI();
}

void CarPointUIController::UpdateScaleUI() {
  if (!uiParent) return;
  // The sizes follow the order of the children at this moment, so this has to run after a label
  // has been moved. Children from the third on keep the scale they have.
  const std::vector<Ref<SceneObject>> labels = uiParent->Children();
  if (labels.size() > 0 && labels[0]) labels[0]->SetLocalScale(Vec3(1));
  if (labels.size() > 1 && labels[1]) labels[1]->SetLocalScale(Vec3(0.75f));
}

void CarPointUIController::RemoveUIFromDictionary(CarPointType type) {
  const auto found = usagePointUI.find(type);
  if (found == usagePointUI.end() || !found->second) return;
  CarPointUI& label = *found->second;
  label.Object().MoveToLastSibling();
  // The map entry stays during the animation, so a repeated call finds the same label; the check
  // keeps a second routine from starting on it.
  if (!label.isAnim) label.StartRemoval();
}

void CarPointUIController::Removed(CarPointUI& label) {
  const auto found = usagePointUI.find(label.pointType);
  // The entry is erased only if it still points to this label, so a label cannot remove another
  // one's entry.
  if (found != usagePointUI.end() && found->second.Get() == &label) usagePointUI.erase(found);
  UpdateScaleUI();
}

// ---- Scoring

void CarDriftPoint::SetReferences(KVD_CarControllerV3& car) {
  kvdCar = &car;
  kvdWheel = car.allWheelColliders.empty() ? Ref<KVD_WheelCollider>() : car.allWheelColliders[0];
  // Replaces the field's default of 0.05, so a slide must exceed 0.1 to count.
  driftValueFlag = 0.1f;
  dragSystem = true;
}

void CarDriftPoint::UpdateReferences(KVD_CarControllerV3& car) {
  dragSystem = false;
  kvdCar = &car;
  kvdWheel = car.allWheelColliders.empty() ? Ref<KVD_WheelCollider>() : car.allWheelColliders[0];
  dragSystem = true;
}

void CarSpeedPoint::SetReferences(KVD_CarControllerV3& car) {
  kvdCar = &car;
  speedSystem = true;
}

void CarSpeedPoint::UpdateRefences(KVD_CarControllerV3& car) { kvdCar = &car; }

void CarFlyPoint::UpdateRefences(KVD_CarControllerV3& car) { kvdCar = &car; }

void CarFlyPoint::SetReferences(KVD_CarControllerV3& car) {
  kvdCar = &car;
  flySystem = true;
}

bool CarDriftPoint::CarControl() const {
  // By the defaults the car needs more than 10 km/h on the controller's speed and more than 10
  // m/s, which is 36 km/h, on the body, so the second limit is the stricter one.
  return driftValue > driftValueFlag && kvdCar && kvdCar->speed > carSpeedFlag && kvdCar->Rigid &&
         Length(kvdCar->Rigid->Velocity()) > velocityMagnitudeFlag;
}

// Reads kvdCar without a check, so it may be called only after CarControl has returned true.
bool CarDriftPoint::DriftControl() const {
  const SceneObject& car = kvdCar->Object();
  // Started a little higher, so that a car pressed into the ground still finds it.
  const Vec3 down = -car.Up() * direction;
  // The start is raised by 0.3 and the ray lengthened by the same 0.3, so it still ends
  // groundRayDistance below the offset point.
  const bool grounded = static_cast<bool>(Physics::Raycast(car.Position() + offsetRaycast - down * 0.3f, down,
                                                           groundRayDistance + 0.3f,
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
  // A pause freezes the timer, the points and the label as they are, while driftValue is still
  // refreshed.
  if (isDriftPause) return;
  if (!CarControl()) {
    // The slide has ended, so its points join the sum. They are zeroed just below, so the
    // following steps without a slide add nothing.
    driftSum += static_cast<float>(driftCurrentValue);
    driftTimer = 0;
    driftCurrentValue = 0;
  } else {
    driftTimer += Clock::kFixedDeltaTime;
    if (DriftControl()) {
      // Each step's gain rises with the timer, which makes the total grow with its square. With a
      // driftValue of 0.4, a timer of 1 s gives 1 * 0.015 * 1350 + 0.4 * 0.015 = 20.256, so 20
      // points for that step; at 0.02 s the 0.411 rounds to 0.
      driftCurrentValue +=
          RoundToInt(driftTimer * driftTimerMultiple * driftPercentMultiple + driftValue * driftValueMultiple);
      // Keeps the last non-zero score readable after driftCurrentValue has been reset.
      if (driftCurrentValue != 0) driftCurrentTempValue = driftCurrentValue;
      if (driftCurrentValue > 0) {
        Show(CarPointType::Drift, driftCurrentValue);
        isEndedDrift = false;
      }
      return;
    }
    driftCurrentValue = 0;
  }
  // The flag limits the removal to once per shown drift, instead of on every physics step without
  // one.
  if (!isEndedDrift) {
    Remove(CarPointType::Drift);
    isEndedDrift = true;
  }
}

void CarSpeedPoint::OnUpdate() {
  if (!speedSystem || !kvdCar) return;
  if (kvdCar->speed > minSpeed) {
    // A steady 200 km/h earns 200 * 0.05 = 10 points a second at any frame rate. The score stays a
    // float, so fractions too small for the label still add up.
    score += kvdCar->speed * Clock::DeltaTime() * 0.05f;
    Show(CarPointType::Speed, TruncateToInt(score));
    // False means that a label may be showing; the first slow frame then resets the score and
    // removes it once.
    uiControl = false;
  } else if (!uiControl) {
    score = 0;
    Remove(CarPointType::Speed);
    uiControl = true;
  }
}

bool CarFlyPoint::IsFly() const {
  const SceneObject& car = kvdCar->Object();
  const Vec3 down = (carReference ? directionPoint : -car.Up()) * direction;
  // Started a little higher, so that a car pressed into the ground still finds it.
  const auto hit = Physics::Raycast(car.Position() + offsetRaycast - down * 0.3f, down, groundRayDistance + 0.3f,
                                    QueryFilter::Solids(kDefaultRaycastLayers, &car));
  // With the default offset and direction, the ray starts 0.1 above the car's position and is 1.8
  // long, so it looks for ground down to 1.7 below it.
  return !hit || !hit->collider->Object().HasTag("Untagged");
}

void CarFlyPoint::OnUpdate() {
  if (!flySystem || !kvdCar) return;
  if (IsFly()) {
    timer += Clock::DeltaTime();
    if (timer > 1) {
      // At 90 km/h and the default multiplier of 20 this adds 1800 points a second.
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

// ---- References

template <class Self>
void CarPointReferenceBase<Self>::OnWake() {
  SingletonBehaviour<Self>::OnWake();
  // A duplicate leaves before subscribing, so it does not score the same car a second time.
  if (this->IsDuplicate()) return;
  OnlineCarSelectSystem::changedCar.Add(this, &CarPointReferenceBase::ChangedCar);
  KVD_SceneManager::carSpawned.Add(this, &CarPointReferenceBase::CarSpawned);
}

template <class Self>
void CarPointReferenceBase<Self>::OnDestroy() {
  SingletonBehaviour<Self>::OnDestroy();
  // Both subscriptions are dropped so that later events do not call into a destroyed object.
  OnlineCarSelectSystem::changedCar.RemoveAll(this);
  KVD_SceneManager::carSpawned.RemoveAll(this);
}

template <class Self>
void CarPointReferenceBase<Self>::ChangedCar() {
  const Ref<NetworkManager> room = NetworkManager::Instance();
  const Ref<KVD_CarControllerV3> car =
      room && room->localCar() ? room->localCar()->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  // A swap takes the same path as a spawn; without a room or a local car nothing changes.
  if (car) CarSpawned(*car);
}

/// The first car that the points may follow gets them put on; every later one is handed over.
template <class Reference, class Add, class Update>
void Follow(Reference& reference, KVD_CarControllerV3& spawned, Add add, Update update) {
  const Ref<KVD_CarControllerV3> car = ScoredCar(spawned);
  // isInit stays false here, so a later spawn with a car to score still gets the first-time setup.
  if (!car) return;
  if (!reference.isInit) {
    add(*car);
    reference.isInit = true;
  } else {
    update(*car);
  }
}

// The template's method bodies are in this source file, so each kind of points needs its
// instantiation here; a new one without it would fail to link.
template class CarPointReferenceBase<CarDriftPointReference>;
template class CarPointReferenceBase<CarSpeedPointReference>;
template class CarPointReferenceBase<CarFlyPointReference>;

void CarDriftPointReference::CarSpawned(KVD_CarControllerV3& spawned) {
  Follow(*this, spawned, [this](KVD_CarControllerV3& car) { AddDriftPointOnCar(car); },
         [this](KVD_CarControllerV3& car) {
           if (carDriftPoint) carDriftPoint->UpdateReferences(car);
         });
}

void CarDriftPointReference::AddDriftPointOnCar(KVD_CarControllerV3& car) {
  // The component goes on this scene object and not on the car, so it outlives a change of car and
  // just needs a new reference.
  carDriftPoint = Object().Add<CarDriftPoint>();
  carDriftPoint->SetReferences(car);
}

void CarDriftPointReference::StopDriftPoint() {
  if (!carDriftPoint) return;
  carDriftPoint->dragSystem = false;
  // With dragSystem off, OnFixedUpdate returns before its own label removal, so the label has to
  // be sent away here.
  Remove(CarPointType::Drift);
}

void CarDriftPointReference::StartDriftPoint() {
  if (carDriftPoint) carDriftPoint->dragSystem = true;
}

void CarSpeedPointReference::CarSpawned(KVD_CarControllerV3& spawned) {
  Follow(*this, spawned, [this](KVD_CarControllerV3& car) { AddSpeedPointOnCar(car); },
         [this](KVD_CarControllerV3& car) {
           if (carSpeedPoint) carSpeedPoint->UpdateRefences(car);
         });
}

void CarSpeedPointReference::AddSpeedPointOnCar(KVD_CarControllerV3& car) {
  carSpeedPoint = Object().Add<CarSpeedPoint>();
  carSpeedPoint->SetReferences(car);
}

void CarFlyPointReference::CarSpawned(KVD_CarControllerV3& spawned) {
  Follow(*this, spawned, [this](KVD_CarControllerV3& car) { AddSpeedPointOnCar(car); },
         [this](KVD_CarControllerV3& car) {
           if (carFlyPoint) carFlyPoint->UpdateRefences(car);
         });
}

void CarFlyPointReference::AddSpeedPointOnCar(KVD_CarControllerV3& car) {
  // Follow calls this once, guarded by isInit; another call would add a second scorer feeding the
  // same label.
  carFlyPoint = Object().Add<CarFlyPoint>();
  carFlyPoint->SetReferences(car);
}

}  // namespace zt
