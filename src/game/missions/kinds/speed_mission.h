#pragma once

#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class KVD_CarControllerV3;
class Routine;
class WorldText;

/// The speed mission's start zone, directly under the mission root. A car that slows to at most 30 km/h in it, or
/// rests against it, selects the mission; leaving it closes the confirmation panel and lets a new stop select again.
class SpeedMissionStartController : public DriverMissionResettable {
 public:
  bool isTrigger = true;      ///< Armed for selection.
  bool isTriggerExit = false;  ///< Selected here: leaving closes the confirmation panel.
  bool isFirst = false;

  Ref<DriverMission> FindMissionInfo() const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 protected:
  void OnEnable() override;
  void OnMissionReset() override;

 private:
  void Stay(const Collider& other);
  void Leave(const Collider& other);
};

/// The speed trap, child 0 of the mission's finishing object. Once the car is `distance` away it arms, and the next
/// pass of the local car is measured against `speed`: as fast or faster completes and stops the car, slower fails.
class SpeedMissionTriggerController : public Component {
 public:
  bool isTrigger = false;  ///< Armed: the next pass is measured.
  float speed = 180;       ///< Target, km/h; the placement writes the mission's drawn target.
  float distance = 50;     ///< Run-up, units, before the trap arms.
  Ref<SceneObject> car;
  Ref<KVD_CarControllerV3> kvdCar;
  float distShow = 0;
  float finishSpeed = 0;  ///< km/h of the pass.
  Ref<WorldText> speedText;  ///< Shows the target, facing the approaching car.
  int sign = -1;

  void TriggerDistanceControl();
  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;
  void Arm();
  static Routine DistanceControl(Ref<SpeedMissionTriggerController> self);
};

}  // namespace zt
