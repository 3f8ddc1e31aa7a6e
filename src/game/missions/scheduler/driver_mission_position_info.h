#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class DriverMission;
class SceneObject;

/// The city's placement tables: per scene, the candidate positions of each kind and the missions, all and per kind.
/// The list names are fixed (see `DriverMissionSystem::PositionGenerator`).
class DriverMissionPositionInfo : public Component {
 public:
  using PositionLists = OrderedMap<std::string, std::vector<Ref<SceneObject>>>;
  using MissionLists = OrderedMap<std::string, std::vector<Ref<DriverMission>>>;

  OrderedMap<std::string, PositionLists> driverMissionPositionList;
  OrderedMap<std::string, MissionLists> driverMissionList;
};

}  // namespace zt
