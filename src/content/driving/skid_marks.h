#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The scene's skid-mark mesh: one dark strip for each sliding tyre, fading with how hard it slid.
SceneObject& AddSkidmarks(Scene& scene);

}  // namespace zt
