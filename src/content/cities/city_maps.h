#pragma once

#include "game/online/freeroam/map_manager.h"

namespace zt {

class Scene;
struct RoadNetwork;

/// The map's set-up in a city scene: its picture under the minimap and the main map, and where the main map's
/// camera looks from. The picture is "Sprites/MinimapSprites/<scene name>".
void AddCityMap(Scene& scene, const RoadNetwork& network);
/// Registers both cities' map pictures.
void AddCityMapPictures();

/// The most players that a city room on each map takes: the maps that have a scene, in the room settings' order.
MapMaxPlayerCount CityRoomPlayerLimits();
/// Each map's picture, for the room settings.
MapSpriteSelection CityMapPictures();

}  // namespace zt
