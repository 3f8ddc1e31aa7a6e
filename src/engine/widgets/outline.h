#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/widgets/widget.h"

namespace zt {

class SceneObject;

/// Draws a widget's triangles again, in `effectColor`, offset in four directions, below it.
class Outline : public MeshEffect {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  ///< Canvas units.

  void Modify(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;
};

/// One copy of the triangles, offset by `effectDistance`, below the widget.
class Shadow : public MeshEffect {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};

  void Modify(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;
};

}  // namespace zt
