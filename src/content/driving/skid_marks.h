#pragma once

#include "engine/scene/scene.h"

namespace zt {

/// The scene's skid-mark mesh: one dark strip for each sliding tyre, fading with how hard it slid.
SceneObject& AddSkidmarks(Scene& scene);

}  // namespace zt
