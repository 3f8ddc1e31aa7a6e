#pragma once

#include "engine/scene/scene.h"

namespace zt {

class Scene;

/// The offline gameplay scene, added over the city map: the level opener, the driving controls and camera, and the
/// level's screens.
void BuildGameplay(Scene& scene);

/// The scene of the older families' levels, added over the ocean city: the same screens, and every level already
/// placed, one switched on by the level selector.
void BuildOlderLevelGameplay(Scene& scene);

}  // namespace zt
