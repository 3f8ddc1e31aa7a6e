#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class KVD_CarControllerV3;

/// The hidden key, on each candidate target of a find-key mission. It cannot be seen or touched until the car has
/// spent more than five seconds within 100 units of it, counted in total; touching it then starts the delivery.
/// The lingering time is never cleared, so a later mission with the same key reveals it at once.
class DriverFindMissionEndController : public DriverMissionResettable {
 public:
  static constexpr float kRevealDistance = 100;  ///< units
  static constexpr float kRevealTime = 5;        ///< seconds, in total

  Ref<KVD_CarControllerV3> car;
  float timer = 0;
  bool isObjectFind = false;  ///< Revealed.
  bool isMissionInfoShow = false;
  float distance = 0;

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnEnable() override;
  void OnMissionReset() override;

 private:
  void OnUpdate() override;
  void Reveal(bool shown);
};

/// The delivery point of a find-key mission: a car that stops in it completes the mission.
class DriverFindMissionCompletedController : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};

/// The find-key missions' service, one per scene, reached through the scheduler.
class DriverFindMissionSystem : public Component {
 public:
  static inline Ref<DriverFindMissionSystem> Instance;

  std::string _logger = "[DriverFindMissionSystem] ";
  int findMissionIndex = -1;

  /// The key was touched: from searching to delivering.
  void CompleteDriverFindMission();
  /// Shows the current mission's root and its second child in place of its start area.
  void DriverMissionFindMissionStart();
  void FindMissionStartPosition(DriverMission& mission);

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// An editor's marker: draws nothing in the game.
class DriverFindMissionGizmos : public Component {
 public:
  Color color = colors::kWhite;
  Vec3 size{1, 1, 1};
};

}  // namespace zt
