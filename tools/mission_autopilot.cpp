#include "tools/mission_autopilot.h"

#include <cstdio>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/missions/kinds/feed_animals_mission.h"
#include "game/missions/kinds/find_key_mission.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/pursuit_mission.h"
#include "game/missions/kinds/rescue_friend_mission.h"
#include "game/missions/kinds/package_mission.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

/// Metres beyond which a giver is not driven to: the offer would end before the car got there.
constexpr float kFarGiver = 700;
/// km/h it keeps under while driving to a place to stop at.
constexpr float kArrivingSpeed = 110;

/// The first shown object under `root` that carries a `T`.
template <class T>
Ref<SceneObject> ShownWith(SceneObject& root) {
  for (const Ref<T>& found : root.GetAllInChildren<T>(Inactive::Skip)) {
    if (found && found->Object().ActiveInHierarchy()) return Ref<SceneObject>(&found->Object());
  }
  return {};
}

/// Where to run from a chasing police car: the mission position farthest from it, far enough to count.
Ref<SceneObject> FarthestFrom(const DriverMissionSystem& missions, Vec3 from, Vec3 car) {
  Ref<SceneObject> best;
  float farthest = 0;
  for (const auto* pool : {&missions.driverMissionAllPosition, &missions.driverMissionTaxiPosition,
                           &missions.driverMissionFindKeyPosition, &missions.driverMissionFeedAnimalsPosition,
                           &missions.driverMissionRescueFriendPosition}) {
    for (const Ref<SceneObject>& place : *pool) {
      if (!place || Distance(place->Position(), car) < 150) continue;
      const float distance = Distance(place->Position(), from);
      if (distance > farthest) {
        farthest = distance;
        best = place;
      }
    }
  }
  return best;
}

/// The speed a speed mission asks for at its trap, km/h.
float SpeedTarget(const DriverMission& mission) {
  const Ref<SceneObject>& finish = mission.missionInfo.completedObject;
  const Ref<SpeedMissionTriggerController> trap =
      finish ? finish->GetInChildren<SpeedMissionTriggerController>(Inactive::Include)
             : Ref<SpeedMissionTriggerController>{};
  return trap ? trap->speed : 0;
}

/// The places that the givers of `kind` are drawn at.
const std::vector<Ref<SceneObject>>* PlacesOf(const DriverMissionSystem& missions, DriverMissionType kind) {
  switch (kind) {
    case DriverMissionType::Taxi: return &missions.driverMissionTaxiPosition;
    case DriverMissionType::Package: return &missions.driverMissionAllPosition;
    case DriverMissionType::Speed: return &missions.driverMissionSpeedPosition;
    case DriverMissionType::FindKey: return &missions.driverMissionFindKeyPosition;
    case DriverMissionType::Pursuit: return &missions.driverMissionPursuitPosition;
    case DriverMissionType::FeedAnimal: return &missions.driverMissionFeedAnimalsPosition;
    case DriverMissionType::RescueFriend: return &missions.driverMissionRescueFriendPosition;
    default: return nullptr;
  }
}

}  // namespace

Ref<SceneObject> NearestGiver(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from, float topSpeed) {
  Ref<SceneObject> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Ref<DriverMission>& mission : missions.missionList) {
    if (!mission || mission->missionInfo.driverMissionType != kind || !mission->Object().ActiveInHierarchy()) continue;
    const Ref<SceneObject>& start = mission->missionInfo.startObject;
    if (!start || !start->ActiveInHierarchy() || !mission->randomPositionObject) continue;
    if (kind == DriverMissionType::Speed && SpeedTarget(*mission) > topSpeed) continue;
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
  const Vec3 from = car_->Object().Position();
  if (!missions_->MissionActive()) {
    // A speed trap that the car cannot reach flat out is left for another.
    Ref<SceneObject> giver = NearestGiver(*missions_, kind_, from, 0.9f * car_->maxspeed);
    if (giver && Distance(giver->Position(), from) < kFarGiver) return giver;
    // Too far to reach before the offer ends, or none on offer: wait at the nearest place such a giver comes to.
    Ref<SceneObject> place;
    if (const std::vector<Ref<SceneObject>>* places = PlacesOf(*missions_, kind_)) {
      for (const Ref<SceneObject>& candidate : *places) {
        if (candidate && (!place || Distance(candidate->Position(), from) < Distance(place->Position(), from)))
          place = candidate;
      }
    }
    return place && (!giver || Distance(place->Position(), from) < Distance(giver->Position(), from)) ? place : giver;
  }
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current) return {};
  // The feeding and rescue missions finish without a finishing object.
  SceneObject* finishing = current->missionInfo.completedObject.Get();
  if (!finishing && current->missionInfo.endObject) finishing = current->missionInfo.endObject.Get();
  if (!finishing) return {};
  SceneObject& finish = *finishing;
  switch (kind_) {
    case DriverMissionType::Taxi: return ShownWith<DriverTaxiMissionCompletedController>(finish);
    case DriverMissionType::Package: return ShownWith<DriverPackageMissionCompletedController>(finish);
    case DriverMissionType::Speed:
      arrival = LevelAutopilot::Arrival::Through;
      return ShownWith<SpeedMissionTriggerController>(finish);
    default: break;
  }
  switch (kind_) {
    case DriverMissionType::FindKey:
      // The delivery lies at the giver's place: arrive as at the giver, the way its position faces.
      if (ShownWith<DriverFindMissionCompletedController>(finish)) return current->randomPositionObject;
      // Stand on the drawn key until it shows, and the car is already touching it.
      return current->missionInfo.endObject ? ShownWith<DriverFindMissionEndController>(*current->missionInfo.endObject)
                                            : Ref<SceneObject>{};
    case DriverMissionType::Pursuit: {
      // Caught: the completion point lies at the giver's place; arrive the way its position faces.
      if (ShownWith<DriverPursuitMissionCompletedController>(finish)) return current->randomPositionObject;
      // Behind the fleeing car, flat out along its route.
      const Ref<DriverMissionAIController> spawner = DriverMissionAIController::Instance();
      if (!spawner || !spawner->aiCar || !spawner->aiCarController) return {};
      arrival = LevelAutopilot::Arrival::Through;
      return spawner->aiCar;
    }
    case DriverMissionType::FeedAnimal:
      if (!current->missionInfo.endObject) return {};
      return ShownWith<FeedAnimal>(*current->missionInfo.endObject->Parent());
    case DriverMissionType::RescueFriend: {
      if (!current->missionInfo.endObject) return {};
      if (Ref<SceneObject> pickUp = ShownWith<RescueFriendEndController>(*current->missionInfo.endObject)) return pickUp;
      // The chase: drive away from the police car, to the farthest place from it.
      const Ref<RescueFriendAICarController> police = RescueFriendAICarController::Instance();
      if (!police || !police->isDistanceControl) return {};
      arrival = LevelAutopilot::Arrival::Through;
      if (target_ && target_->ActiveInHierarchy() && Distance(target_->Position(), car_->Object().Position()) > 60)
        return target_;
      return FarthestFrom(*missions_, police->Object().Position(), car_->Object().Position());
    }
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
  if (kind_ == DriverMissionType::FeedAnimal && running) {
    // The feed button is the player's to press.
    const Ref<DriverMissionUISystem>& panels = missions_->driverMissionUI;
    Ref<FeedAnimalButton> button =
        panels ? panels->Object().GetInChildren<FeedAnimalButton>(Inactive::Include) : Ref<FeedAnimalButton>{};
    if (button && button->btn && button->btn->ActiveInHierarchy()) {
      pilot_.Release();
      return true;
    }
  }
  // The offer waits two minutes: it drives as in a race, keeping to the lights but not to the limits.
  pilot_.racing = true;
  // Flat out only where speed is the point; arriving somewhere, a fast car would overrun its stop.
  pilot_.topSpeed = arrival == LevelAutopilot::Arrival::Through ? kInfinity : kArrivingSpeed;
  // Away from a chasing police car, as a player on the run drives.
  pilot_.fleeing = kind_ == DriverMissionType::RescueFriend && arrival == LevelAutopilot::Arrival::Through;
  // A moving target, as a fleeing car, is planned for again once it has moved on.
  const bool moved = target == target_ && Distance(target->Position(), plannedAt_) > 40;
  if (target != target_ || pilot_.OffRoute() || moved) {
    // Inside a junction the car is on no lane: it drives on along the old route and plans again after.
    if (pilot_.Plan(*target, arrival)) {
      plannedAt_ = target->Position();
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
  if (Clock::Time() > nextReport_) {
    // Now and then where it stands and what holds it, so that a drive that runs out of time shows why.
    nextReport_ = Clock::Time() + 20;
    std::printf("mission driver: %s\n", pilot_.Describe().c_str());
  }
  return false;
}

}  // namespace zt
