#pragma once

#include <functional>
#include <string_view>

namespace zt {

class Scene;
class SceneObject;

/// The driving part that every race scene over a city map starts with: the car manager, the camera rig (tagged
/// "CameraInScene"), the driving screen and the skid marks.
struct RaceDriving {
  SceneObject& rig;
  SceneObject& hud;
};
RaceDriving AddRaceDriving(Scene& scene);

/// A race's own menu behind the driving screen's pause switch: back to the race, or out of it with `leave`. A room
/// is never paused, so the race goes on behind it.
void AddRaceMenu(SceneObject& canvas, SceneObject& hud, std::string_view title, std::function<void()> leave);

}  // namespace zt
