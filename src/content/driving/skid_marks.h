#pragma once

#include "engine/scene/scene_object.h"

namespace zt {

class Scene;

/// The scene's skid-mark mesh: one dark strip for each sliding tyre, fading with how hard it slid.
SceneObject& AddSkidmarks(Scene& scene);

}  // namespace zt
