#pragma once

#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class SceneObject;
class Text;

/// What a passage from one approach of a junction to another is.
enum class TurnTriggerInfo : int32_t { None = 0, Left = 1, Right = 2, Straight = 3, Went = 4 };

/// One approach of a junction, across its whole road, facing into the junction. Knows, for every other approach of the
/// junction that a car may come from, what kind of turn leads here; it judges only cars that leave the junction.
class TurnTriggerControl : public Component {
 public:
  std::vector<std::pair<Ref<SceneObject>, TurnTriggerInfo>> turnInfo;  ///< Approach left -> kind, in order.
  TurnTriggerInfo info = TurnTriggerInfo::None;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Judges each turn at a junction by the indicator: a left or a right turn passes only with the matching one. The
/// indicator counts as shown when it was on at any moment since the car left its approach, as the car's own
/// auto-cancel may switch it off while the wheels straighten.
class TurnTriggerSystem : public TrafficRule {
 public:
  Ref<SceneObject> exitTriggerObject;
  TurnTriggerInfo turnTriggerInfo = TurnTriggerInfo::None;
  Ref<Text> turnText;

  static inline Ref<TurnTriggerSystem> Instance;

  RuleType Type() const override { return RuleType::TurnRule; }
  void TurnTriggerControl(TurnTriggerInfo value);
  /// The car left `approach` towards the junction.
  void ExitRecorded(SceneObject& approach);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  int shown_ = 0;  ///< The indicator seen since the exit: 0 none, 1 left, 2 right.
};

/// One side of an older pair of turn triggers: tells its listeners the ids of its entry and its exit.
class TurnTrigger : public Component {
 public:
  int enterId = 0;
  int exitId = 0;
  Event<int> TriggerEnter;
  Event<int> TriggerExit;

  void TriggerEntered() { TriggerEnter.Raise(enterId); }
  void TriggerExited() { TriggerExit.Raise(exitId); }
};

/// Rides on the player's car and tells each older turn trigger that the car enters or leaves it.
class TurnDetector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// The older turn rule: follows a car out through one trigger and in through another, but never judges.
class TurnRule : public TrafficRule {
 public:
  int EnterId = 0;
  int ExitId = 0;
  bool IsTurning = false;
  std::vector<Ref<TurnTrigger>> ExitList;
  std::vector<Ref<TurnTrigger>> EnterList;

  RuleType Type() const override { return RuleType::TurnRule; }
  void TurningStarted(int id);
  void TurningEnded(int id);

 protected:
  void OnWake() override;
};

}  // namespace zt
