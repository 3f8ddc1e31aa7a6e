#pragma once

#include "engine/scene/scene.h"

namespace zt {

class Scene;

/// The ocean city's navigation road layout ("Prefabs/NavigationPrefabs/ocean_city"): its roads drawn bright on the
/// minimap and the main map, which at dusk are hard to read from the city alone.
void AddNavigationRoadTemplates();
/// The loader that adds that layout to the ocean city's maps when the player has switched it on.
void AddNavigationRoadLoader(Scene& scene);

}  // namespace zt
