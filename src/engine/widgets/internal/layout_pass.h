#pragma once

namespace zt {
class SceneObject;
}

namespace zt::widgets {

/// Places every rectangle of the subtree, runs its layout groups and size fitters, and places again what they moved.
void LayoutTree(SceneObject& root);

}  // namespace zt::widgets
