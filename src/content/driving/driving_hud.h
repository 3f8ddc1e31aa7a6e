#pragma once

#include "engine/scene/scene.h"

namespace zt {

/// The driving screen's controls along its edges: steering buttons on the left, pedals, handbrake and nitro on the
/// right, the speedometer low in the middle and the switches along the top. Each shows the key that presses it.
SceneObject& AddDrivingHud(Scene& scene);

}  // namespace zt
