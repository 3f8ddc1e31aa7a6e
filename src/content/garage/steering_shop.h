#pragma once

namespace zt {

class SceneObject;
struct MainMenu;

/// The pictures of the steering-wheel skins and their pedals, "Sprites/SteeringUI/WheelsUI/wheel<id>" and
/// "Sprites/SteeringUI/GassFrenUI/gaz<id>" / "fren<id>", the starting skin "0" among them.
void AddSteeringPictures();

/// The steering-wheel skin shop: a grid of the twelve skins, opened from the garage, with its buy dialog.
void AddSteeringShop(MainMenu& menu, SceneObject& opener);

}  // namespace zt
