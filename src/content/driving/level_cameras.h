#pragma once

#include "engine/scene/scene.h"

namespace zt {

class WinScreenController;
class LoseScreen;
class GameEvent;

/// The showcase cameras of a level. On a win a smooth camera circles the car low and wide; on a loss an
/// orbit camera circles it, which a drag turns and the wheel zooms.
void AddResultCameras(Scene& scene, SceneObject& driveView, WinScreenController& win, LoseScreen& lose);

/// The race's start camera, which circles the grid through the countdown and goes half a second after the start. The
/// race raises the two events that switch it, `RaceCameraEvent(true)` and `RaceCameraEvent(false)`.
void AddRaceStartCamera(Scene& scene);
Asset<GameEvent> RaceCameraEvent(bool on);

}  // namespace zt
