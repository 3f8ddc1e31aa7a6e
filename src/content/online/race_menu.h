#pragma once

#include <functional>
#include <string_view>

namespace zt {

class SceneObject;

/// A race's own menu behind the driving screen's pause switch: back to the race, or out of it with `leave`. A room
/// is never paused, so the race goes on behind it.
void AddRaceMenu(SceneObject& canvas, SceneObject& hud, std::string_view title, std::function<void()> leave);

}  // namespace zt
