/*
 * Resets a mission's scene objects through PutBack, and offers FindDistance as a logging aid that
 * changes nothing.
 */
#include "game/missions/scheduler/driver_mission.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/local_car.h"

namespace zt {

void DriverMission::FindDistance() const {
  Ref<SceneObject> car = local_car::Object();
  if (!car) return;
  Log::Info("**** {}", Distance(car->Position(), Object().LocalPosition()));
}

void PutBack(DriverMission& mission) {
  const DriverMissionInfo& info = mission.missionInfo;
  if (info.endObject) info.endObject->SetActive(false);
  if (info.startObject) {
    info.startObject->SetActive(false);
    // Child 0 is switched on under a parent that was just hidden, so it appears only once the
    // start area is shown again.
    if (info.startObject->ChildCount() > 0) info.startObject->Child(0).SetActive(true);
  }
  if (info.completedObject) {
    info.completedObject->SetActive(false);
    if (info.completedObject->ChildCount() > 0) info.completedObject->Child(0).SetActive(true);
  }
  mission.Object().SetActive(false);
}

}  // namespace zt
