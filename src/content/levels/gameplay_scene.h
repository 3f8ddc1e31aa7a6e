#pragma once

namespace zt {

class Scene;

/// The offline gameplay scene, added over the city map: the level opener, the driving controls and camera, and the
/// level's screens.
void BuildGameplay(Scene& scene);

}  // namespace zt
