#pragma once

#include "engine/scene/scene.h"

namespace zt {

class Scene;

/// The developer console and the cheat panel, on a canvas of their own that stays across scenes. Both stay hidden
/// from a normal player: the console opens only where the developer settings allow it, and the panel's tools only
/// after its access code.
void AddDeveloperTools(Scene& scene);

}  // namespace zt
