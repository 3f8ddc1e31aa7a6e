#pragma once

#include "engine/scene/scene.h"

namespace zt {

class WinScreenController;
class LoseScreen;

/// The cameras of the level's result screens: on a win a smooth camera swings in close round the car and turns
/// between the reward panels; on a loss an orbit camera circles the car, which a drag turns and the wheel zooms.
void AddResultCameras(Scene& scene, SceneObject& driveView, WinScreenController& win, LoseScreen& lose);

}  // namespace zt
