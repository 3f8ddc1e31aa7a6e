#pragma once

#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class Routine;

/// A taxi drop-off point. Stopping here (at most 1 km/h) shows the passenger at the kerb and, half a second of real
/// time later, completes the mission. Completing hides every drop-off, which ends the other waits, so the mission is
/// paid once however long the car stands.
class DriverTaxiMissionCompletedController : public DriverMissionResettable {
 public:
  Ref<SceneObject> npcObject;     ///< The passenger figure.
  Ref<SceneObject> endTransform;  ///< The drop-off's end point, written by the placement.
  bool isCompleted = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 protected:
  void OnEnable() override;
  void OnMissionReset() override;

 private:
  static Routine DropOff(Ref<DriverTaxiMissionCompletedController> self);
};

}  // namespace zt
