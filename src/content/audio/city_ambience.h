#pragma once

#include "engine/scene/scene.h"

namespace zt {

/// The city's background sound, chosen by the map the car drives on.
void AddCityAmbience(Scene& scene);

}  // namespace zt
