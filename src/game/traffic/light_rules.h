#pragma once

#include "engine/scene/component.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class SceneObject;
class TSTrafficLight;

/// The colour that the light and crossing rules judge by.
enum class LightType : int32_t { Green = 0, Yellow = 1, Red = 2 };

/// Fails a car that passes its light on red and passes it otherwise; judges only cars that face the light.
class TrafficLightRule : public TrafficRule {
 public:
  float minAngle = 100;  ///< Degrees: the heading window, both ends excluded.
  float maxAngle = 260;
  Ref<SceneObject> TrafficLight;  ///< The heading reference: its forward faces the drivers it addresses.
  LightType CurrentLight = LightType::Green;

  RuleType Type() const override { return RuleType::LightRule; }
  void OnLightTrigger(SceneObject& triggerObject);
  float FindAngleDifferenceBetweenTheLightAndPlayer() const;

 protected:
  void OnWake() override;
};

/// A trigger across the lanes of a light rule; it passes at most once and fails at most once.
class LightTrigger : public Component {
 public:
  Ref<TrafficLightRule> trafficLightRule;
  bool isSucces = false;
  bool isFailed = false;

  void TriggerEntered(SceneObject& other);

 protected:
  void OnWake() override;
};

/// Rides on the player's car and hands the light triggers it enters to their rules.
class LightTriggerDetector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void CopyTo(SceneObject& target) const override;
};

/// Tells the light rules under a traffic light, and the crossings that share it, which colour shows.
class TrafficLightRuleAndTrafficConnector : public Component {
 public:
  Ref<TSTrafficLight> trafficLight;
  Ref<TrafficLightRule> trafficLightRule;
  Ref<class PedestrianCrossingRule> crossingRule;

  void ChangeLight();
  static LightType FromLight(const TSTrafficLight& light, LightType current);

 protected:
  void OnStart() override;
};

/// Judges every passage over a zebra against the colour of its light.
class PedestrianCrossingRule : public TrafficRule {
 public:
  float minAngle = 100;
  float maxAngle = 260;
  Ref<SceneObject> TrafficLight;
  LightType CurrentLight = LightType::Green;

  RuleType Type() const override { return RuleType::PedestrianCrossingRule; }
  void OnPedestrianCrossingTrigger();
  float FindAngleDifferenceBetweenTheLightAndPlayer() const;

 protected:
  void OnWake() override;
};

/// The zebra's trigger; reacts to the player car's rule detector.
class PedestrianCrossingTrigger : public Component {
 public:
  Ref<PedestrianCrossingRule> rule;

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;
};

/// Whether `other` is the rule detector that rides on the player's car.
bool IsRuleDetector(const Collider& other);

}  // namespace zt
