#pragma once

#include "engine/scene/component.h"

namespace zt {

/// A drift mission's start point: the local car waiting in it slowly enough opens the mission's question, once until
/// it leaves or the start points are shown again.
class DriverDriftStartController : public Component {
 public:
  static constexpr float kMostSpeed = 30;  ///< km/h.

  bool isTrigger = true;  ///< Armed.
  bool isTriggerExit = false;
  int missionID = 0;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void ResetNPC();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// A drift course's finish: the local car reaching it ends the mission there.
class DriverDriftMissionFinishController : public Component {
 public:
  bool isTrigger = true;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
