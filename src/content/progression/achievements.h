#pragma once

namespace zt {

class SceneObject;

/// The game's achievements, their page and the menu's button to it.
void AddAchievements();
/// The level trackers of the achievements, for the scene that plays the offline levels.
void AddAchievementTrackers(SceneObject& parent);

}  // namespace zt
