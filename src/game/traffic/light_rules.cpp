/*
 * Judges the player's car against traffic lights in two settings. At a junction, a detector on the
 * car finds the light trigger it enters, and that trigger hands itself to its rule; at a zebra,
 * the trigger reacts to the car's rule detector directly. Both rules first require the car's
 * heading to lie inside their window, then fail it on red and pass it on any other colour. The
 * colour is not read from the light at that moment: the connector copies it into the rules on a
 * timer.
 */
#include "game/traffic/light_rules.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/navigation/ts_traffic_light.h"

namespace zt {

namespace {

std::string_view LightName(LightType light) {
  switch (light) {
    case LightType::Green:
      return "Green";
    case LightType::Yellow:
      return "Yellow";
    case LightType::Red:
      return "Red";
  }
  return "Green";
}

}  // namespace

bool IsRuleDetector(const Collider& other) { return other.Object().Tag() == "RuleDetector"; }

void TrafficLightRule::OnWake() {
  if (!TrafficLight) Log::Warning("There is no TrafficLight component on your parent object");
}

float TrafficLightRule::FindAngleDifferenceBetweenTheLightAndPlayer() const {
  return TrafficLight ? HeadingDifferenceTo(*TrafficLight) : 0;
}

// Each trigger latches its two outcomes separately, so one that passed the car on green can still
// fail it later on red, but neither result is reported twice.
void TrafficLightRule::OnLightTrigger(SceneObject& triggerObject) {
  Ref<LightTrigger> trigger = triggerObject.Get<LightTrigger>();
  if (!trigger || !TrafficLight) return;
  float difference = FindAngleDifferenceBetweenTheLightAndPlayer();
  // Both limits are exclusive: with the default window of 100 to 260 degrees a difference of 180
  // is judged, while 100 or 40 returns with both flags untouched.
  if (!(difference > minAngle && difference < maxAngle)) return;
  if (CurrentLight == LightType::Red) {
    if (!trigger->isFailed) {
      trigger->isFailed = true;
      Failed();
    }
  } else if (!trigger->isSucces) {
    trigger->isSucces = true;
    Passed();
  }
}

// A rule assigned beforehand wins; otherwise only the direct parent is searched.
void LightTrigger::OnWake() {
  if (!trafficLightRule && Object().Parent()) trafficLightRule = Object().Parent()->Get<TrafficLightRule>();
}

void LightTrigger::TriggerEntered(SceneObject& other) {
  (void)other;
  if (trafficLightRule) trafficLightRule->OnLightTrigger(Object());
}

void LightTriggerDetector::OnTriggerEnter(Collider& other) {
  if (!Enabled()) return;
  if (Ref<LightTrigger> trigger = other.Object().Get<LightTrigger>()) trigger->TriggerEntered(Object());
}

// A light that shows nothing keeps the last colour, so a rule that was on red stays on red until
// another colour shows.
LightType TrafficLightRuleAndTrafficConnector::FromLight(const TSTrafficLight& light, LightType current) {
  switch (light.CurrentType()) {
    case TSTrafficLight::LightType::Green:
      return LightType::Green;
    case TSTrafficLight::LightType::Yellow:
      return LightType::Yellow;
    case TSTrafficLight::LightType::Red:
      return LightType::Red;
    case TSTrafficLight::LightType::NoLights:
      break;
  }
  return current;
}

void TrafficLightRuleAndTrafficConnector::OnStart() {
  if (!trafficLight) trafficLight = Get<TSTrafficLight>();
  if (!trafficLightRule) trafficLightRule = Object().GetInChildren<TrafficLightRule>(Inactive::Include);
  if (!crossingRule) crossingRule = Object().GetInChildren<PedestrianCrossingRule>(Inactive::Include);
  if (!trafficLightRule) return;
  // Because of the polling, the rules can trail the light by up to about half a second.
  CallEvery("PollLight", 0.5f, 0.5f, [this] { ChangeLight(); });
}

void TrafficLightRuleAndTrafficConnector::ChangeLight() {
  if (!trafficLight) return;
  if (trafficLightRule) trafficLightRule->CurrentLight = FromLight(*trafficLight, trafficLightRule->CurrentLight);
  if (crossingRule) crossingRule->CurrentLight = FromLight(*trafficLight, crossingRule->CurrentLight);
}

void PedestrianCrossingRule::OnWake() {
  if (!TrafficLight) Log::Info("There is no TrafficLight component on your parent object");
}

float PedestrianCrossingRule::FindAngleDifferenceBetweenTheLightAndPlayer() const {
  return TrafficLight ? HeadingDifferenceTo(*TrafficLight) : 0;
}

// Keeps no record of earlier passages, unlike a light trigger, so each accepted entry is reported
// again.
void PedestrianCrossingRule::OnPedestrianCrossingTrigger() {
  if (!TrafficLight) return;
  float difference = FindAngleDifferenceBetweenTheLightAndPlayer();
  if (!(difference > minAngle && difference < maxAngle)) {
    Log::Info("Not Passing The Light");
    return;
  }
  Log::Info("Passing The Light");
  if (CurrentLight == LightType::Red) {
    Log::Info("Player On Pedestrian Road on Red Light");
    Failed();
  } else {
    Log::Info("Player On Pedestrian Road on {} Light", LightName(CurrentLight));
    Passed();
  }
}

void PedestrianCrossingTrigger::OnWake() {
  if (!rule && Object().Parent()) rule = Object().Parent()->Get<PedestrianCrossingRule>();
}

void PedestrianCrossingTrigger::OnTriggerEnter(Collider& other) {
  if (rule && IsRuleDetector(other)) rule->OnPedestrianCrossingTrigger();
}

void LightTriggerDetector::CopyTo(SceneObject& target) const { target.Add<LightTriggerDetector>(*this); }

}  // namespace zt
