/*
 * Two downward rays, one behind the car and one ahead, are compared to judge its heading, and the
 * race screens' warning panel follows the result. InvokeChecking starts the repeating check and
 * CancelInvokeChecking stops it by the same name. Each check refreshes both probe records before
 * comparing them.
 */
#include "game/online/ranked/online_ranked_race_wrong_way_detector.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"

namespace zt {

void OnlineRankedRaceWrongWayDetector::InvokeChecking() {
  CancelCalls(kCheckName);
  CallEvery(kCheckName, 0, RayInterval, [this] { CheckIfWrongWay(); });
}

void OnlineRankedRaceWrongWayDetector::CancelInvokeChecking() { CancelCalls(kCheckName); }

OnlineRankedHitObjectInfo OnlineRankedRaceWrongWayDetector::GethitObjectInfo(const SceneObject& point) const {
  const Vec3 origin = point.Position() + kUp * Height;
  // The road ray is only a gate: off the road the empty record returned here makes the check hide
  // the warning.
  if (!Physics::Raycast(origin, kDown, kInfinity, LayerFirst)) return {};
  const std::optional<RaycastHit> hit = Physics::Raycast(origin, kDown, kInfinity, LayerSecond);
  if (!hit || !hit->collider || hit->collider->Object().HasTag("RuleDetector")) return {};
  return {&hit->collider->Object(), hit->distance};
}

void OnlineRankedRaceWrongWayDetector::CheckIfWrongWay() {
  if (!BackPoint || !FrontPoint) return;
  backObject = GethitObjectInfo(*BackPoint);
  frontObject = GethitObjectInfo(*FrontPoint);
  bool warn = false;
  // With probes of 99.95 behind and 100.00 ahead, the gap of 0.05 is under 0.08 and warns; a gap
  // of 0.10 does not. Differing surfaces leave IsOnWrongWay as it was.
  if (backObject.Object && frontObject.Object && backObject.Object == frontObject.Object) {
    // Strictly higher behind, and by less than a step of the surface's own rise.
    IsOnWrongWay = backObject.Distance < frontObject.Distance && frontObject.Distance - backObject.Distance < diff;
    warn = IsOnWrongWay;
  }
  if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
      screens && screens->wrongWayPanel) {
    screens->wrongWayPanel->SetActive(warn);
  }
}

}  // namespace zt
