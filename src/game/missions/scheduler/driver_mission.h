#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class SceneObject;

/// One city mission as the scheduler knows it. Filled by the city's builder.
struct DriverMissionInfo {
  int missionId = 0;  ///< Key of the reward and step-text tables and of the server's closed list.
  DriverMissionType driverMissionType = DriverMissionType::None;
  int driverMissionIndex = 0;  ///< Number within its kind; for the log only.
  /// The start area. A child carries the kind's start trigger; child 0 is what a reset shows again.
  Ref<SceneObject> startObject;
  Ref<SceneObject> endObject;        ///< Optional intermediate target shown while the mission runs.
  Ref<SceneObject> completedObject;  ///< Optional finishing target; child 0 is shown again by a reset.
};

/// The component on every mission's root object.
class DriverMission : public Component {
 public:
  /// The position object drawn for this mission by the last placement.
  Ref<SceneObject> randomPositionObject;
  DriverMissionInfo missionInfo;

  /// Logs the distance between the local car and the mission root.
  void FindDistance() const;
};

/// One drop-off point of a start position.
struct DriverMissionEndPointInfo {
  Ref<SceneObject> endPoint;
  int distanceInfo = 0;  ///< Distance class 0, 1 or 2: the taxi's distance bonus.
};

/// On every candidate start position: its drop-off points, in the order of a mission's drop-off children, and where
/// the mission's marker sits on the minimap and on the main map.
class DriverMissionEndPoint : public Component {
 public:
  std::vector<DriverMissionEndPointInfo> endPoint;
  Vec3 miniPos{}, miniScale{1, 1, 1};
  Vec3 mainPos{}, mainScale{1, 1, 1};
};

/// Puts a mission back as it stood before it was offered: targets hidden, start area and root hidden, and the
/// parts that a reset shows again shown.
void PutBack(DriverMission& mission);

}  // namespace zt
