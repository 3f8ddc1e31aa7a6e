/*
 * Fits a loaded city scene to its map, using the scene's name: on waking it destroys the ocean
 * city's own objects if the map is another one, and on start it places the camera and the map
 * pictures from the scene's table entry.
 */
#include "game/online/freeroam/map_manager.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/resource_handler.h"

namespace zt {

Weather MapManager::SceneWeather() { return Constants::WeatherOfScene(Scenes::Active().Name()).value_or(Weather::Day); }

void MapManager::OnWake() {
  const auto map = Constants::weatherMapCouple.find(SceneWeather());
  // A weather without an entry in the couple table leaves the objects alone, just as the ocean
  // city does.
  if (map == Constants::weatherMapCouple.end() || map->second == MapType::OceanCity) return;
  Log::Info("Destroying ocean city specific objects");
  for (const Ref<SceneObject>& object : exclusiveToOceanCity) {
    if (object) object->Destroy();
  }
}

void MapManager::OnStart() {
  const auto found = stringMapTransformDict.find(Scenes::Active().Name());
  // A scene without an entry keeps the layout it was saved with.
  if (found == stringMapTransformDict.end()) return;
  const MapTransformProperties& place = found->second;
  if (!mainMapCamera) {
    // Looked up by name only when no camera was assigned.
    if (Ref<SceneObject> camera = FindObject("MainMapCamera")) mainMapCamera = camera->Get<Camera>();
  }
  if (mainMapCamera) {
    mainMapCamera->Object().SetLocalPosition(place.mainMapCamePos);
    mainMapCamera->orthographicSize = static_cast<float>(place.CameraSize);
  }
  const Asset<Sprite> picture = ResourceHandler::Get<Sprite>(RT::MinimapSpr, place.spriteName);
  // Both pictures get the same place, scale, rotation and sprite.
  for (const Ref<SpriteRenderer>& renderer : {minimap, mainmap}) {
    if (!renderer) continue;
    SceneObject& object = renderer->Object();
    object.SetLocalPosition(place.pos);
    object.SetLocalScale(place.localScale);
    object.SetLocalRotation(place.rot);
    renderer->sprite = picture;
  }
}

}  // namespace zt
