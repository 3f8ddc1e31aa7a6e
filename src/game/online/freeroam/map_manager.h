#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/core/serialized_dictionary.h"
#include "game/data/constants.h"

namespace zt {

class Camera;
class SpriteRenderer;

/// The most players a city room on each map takes.
using MapMaxPlayerCount = VeskaSerializedDictionary<Weather, int>;
/// The picture of each map in the room settings.
using MapSpriteSelection = VeskaSerializedDictionary<Weather, Asset<Sprite>>;

/// Sets a loaded city scene up for its map: drops what belongs to the ocean city alone on another map, and lays the
/// map's picture under the minimap and the main map with the main map's camera over it.
class MapManager : public Component {
 public:
  std::vector<Ref<SceneObject>> exclusiveToOceanCity;
  Ref<SpriteRenderer> minimap;
  Ref<SpriteRenderer> mainmap;  ///< May be absent.
  /// May be absent. Its place is local to the map rig, which follows the own car.
  Ref<Camera> mainMapCamera;
  StringMapTransformPropertyDict stringMapTransformDict;

  /// The weather whose scene is active; `Day` for a scene of no map.
  static Weather SceneWeather();

 protected:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace zt
