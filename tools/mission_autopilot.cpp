#include "tools/mission_autopilot.h"

#include <cstdio>
#include <limits>

#include "engine/base/log.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/package_mission.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

/// The first shown object under `root` that carries a `T`.
template <class T>
Ref<SceneObject> ShownWith(SceneObject& root) {
  for (const Ref<T>& found : root.GetAllInChildren<T>(Inactive::Skip)) {
    if (found && found->Object().ActiveInHierarchy()) return Ref<SceneObject>(&found->Object());
  }
  return {};
}

}  // namespace

Ref<SceneObject> NearestGiver(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from) {
  Ref<SceneObject> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Ref<DriverMission>& mission : missions.missionList) {
    if (!mission || mission->missionInfo.driverMissionType != kind || !mission->Object().ActiveInHierarchy()) continue;
    const Ref<SceneObject>& start = mission->missionInfo.startObject;
    if (!start || !start->ActiveInHierarchy() || !mission->randomPositionObject) continue;
    // The drawn position faces the way the car should stand in the zone.
    const float distance = Distance(start->Position(), from);
    if (distance < nearest) {
      nearest = distance;
      best = mission->randomPositionObject;
    }
  }
  return best;
}

MissionDriver::MissionDriver(DriverMissionSystem& missions, DriverMissionType kind, KVD_CarControllerV3& car,
                             TrafficSystem& lanes)
    : missions_(&missions), kind_(kind), car_(&car), pilot_(car, lanes) {
  wasRunning_ = missions.MissionActive();
}

Ref<SceneObject> MissionDriver::NextTarget(LevelAutopilot::Arrival& arrival) const {
  arrival = LevelAutopilot::Arrival::Stop;
  if (!missions_->MissionActive()) return NearestGiver(*missions_, kind_, car_->Object().Position());
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current || !current->missionInfo.completedObject) return {};
  SceneObject& finish = *current->missionInfo.completedObject;
  switch (kind_) {
    case DriverMissionType::Taxi: return ShownWith<DriverTaxiMissionCompletedController>(finish);
    case DriverMissionType::Package: return ShownWith<DriverPackageMissionCompletedController>(finish);
    case DriverMissionType::Speed:
      arrival = LevelAutopilot::Arrival::Through;
      return ShownWith<SpeedMissionTriggerController>(finish);
    default: return {};
  }
}

bool MissionDriver::Step() {
  if (!missions_) {
    failure_ = "the city has no missions";
    return true;
  }
  const bool running = missions_->MissionActive();
  if (wasRunning_ && !running) return true;
  if (!wasRunning_ && missions_->currentMission && !running) {
    // Chosen: stand until the player answers the panel.
    pilot_.Release();
    return true;
  }
  wasRunning_ = running;
  LevelAutopilot::Arrival arrival = LevelAutopilot::Arrival::Stop;
  const Ref<SceneObject> target = NextTarget(arrival);
  if (!target) {
    pilot_.Release();
    target_ = {};
    return false;
  }
  // The offer waits two minutes: it drives as in a race, keeping to the lights but not to the limits.
  pilot_.racing = true;
  if (target != target_ || pilot_.OffRoute()) {
    // Inside a junction the car is on no lane: it drives on along the old route and plans again after.
    if (pilot_.Plan(*target, arrival)) {
      if (target != target_) {
        std::printf("mission driver: to %s, %.0f m away\n", target->Path().c_str(),
                    Distance(target->Position(), car_->Object().Position()));
      }
      target_ = target;
      unplanned_ = 0;
    } else if (++unplanned_ % 250 == 0) {
      // Stranded off the lanes, as in a junction: it drives on along the old route, or out of the way, and tries
      // again; the command's time-out ends a drive that never gets anywhere.
      std::printf("mission driver: no way yet to %s: %s\n", target->Path().c_str(), pilot_.Describe().c_str());
    }
  }
  pilot_.Drive();
  return false;
}

}  // namespace zt
