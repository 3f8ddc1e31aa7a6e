#pragma once

namespace zt {

class Scene;

/// The offline gameplay scene, added over the city map: the level opener, the driving controls and camera, and the
/// level's screens.
void BuildGameplay(Scene& scene);

/// The same screens over a map whose levels of the older families are already placed, one switched on by the
/// level selector.
void AddOlderLevelScene(Scene& scene);

}  // namespace zt
