#pragma once

#include "engine/base/ref.h"

namespace zt {

class KVD_AIWaypointsContainer;
class SceneObject;

/// One ranked map's race objects in the race scene, found by the map scene's name.
struct OnlineRankedRaceMapInfo {
  Ref<SceneObject> mapParentObject;    ///< The map's race decorations; inactive until the race scene picks the map.
  Ref<SceneObject> firstSpawnObject;   ///< Start of the master (in the bot race: of the player).
  Ref<SceneObject> secondSpawnObject;  ///< Start of the other player (in the bot race: of the bot).
  Ref<SceneObject> endObject;          ///< The finish trigger; inactive until two checkpoints are passed.
  Ref<SceneObject> botEndObject;       ///< The bot's finish trigger; inactive until the bot passes two checkpoints.
  Ref<SceneObject> checkpointObject;   ///< The map's checkpoint triggers.
  /// The map's waypoint route, which the race scene's one route reference takes when this map is picked.
  Ref<KVD_AIWaypointsContainer> route;
};

}  // namespace zt
