#pragma once

namespace zt {

class OnlineGarageManager;
class SceneObject;

/// The city's car sale point: its character and zone among each city's places of `garage`, the sale rules under
/// `services`, and the sale screen. `hud` is the driving screen and `onlineCanvas` the room's own, which the screen
/// hides while it is open.
void AddCarSalePoint(OnlineGarageManager& garage, SceneObject& services, SceneObject& hud, SceneObject& onlineCanvas);

}  // namespace zt
