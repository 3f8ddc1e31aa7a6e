#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/widgets/widget.h"

namespace zt {

class SceneObject;

/// Tints a widget with a gradient over its rectangle: four corner colours, or two turned by `rotation`.
class UiGradient : public MeshEffect {
 public:
  enum class Kind {
    TwoColors,   ///< From `color1` to `color2` along `rotation` degrees (0 runs left to right, 90 bottom to top).
    FourColors,  ///< Bottom left, top left, top right, bottom right.
  };

  Kind kind = Kind::TwoColors;
  Color color1 = colors::kWhite;
  Color color2 = colors::kBlack;
  Color color3 = colors::kWhite;
  Color color4 = colors::kBlack;
  float rotation = 0;  ///< Degrees; wraps to -180..180.

  /// The colour at a point given as shares of the rectangle (0..1 each).
  Color At(Vec2 share) const;
  void Modify(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;
};

/// Shows only the part of a widget up to `factor` along a direction, as a wipe does.
class UiReveal : public MeshEffect {
 public:
  float factor = 1;        ///< 0 shows nothing, 1 all.
  float rotation = 0;      ///< The wipe's direction in degrees; 0 reveals from the left.
  float softness = 0.05f;  ///< Share of the rectangle over which the edge fades.

  void Modify(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;
};

}  // namespace zt
