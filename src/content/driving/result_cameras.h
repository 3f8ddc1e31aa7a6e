#pragma once

#include "engine/scene/scene.h"

namespace zt {

class WinScreenController;
class LoseScreen;

/// The cameras of the level's result screens: on a win a smooth camera circles the car low and wide; on a loss an
/// orbit camera circles it, which a drag turns and the wheel zooms.
void AddResultCameras(Scene& scene, SceneObject& driveView, WinScreenController& win, LoseScreen& lose);

}  // namespace zt
