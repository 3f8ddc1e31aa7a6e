#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/structure_mark.h"

namespace zt {
class Material;
class Texture;

class Canvas;
class RectTransform;
struct WidgetMesh;

/// Changes a widget's triangles after they are made: outlines, shadows, gradients. Several run in component order.
class MeshEffect : public Component {
 public:
  virtual void Modify(WidgetMesh& mesh) const = 0;
};

/// Something drawn on a canvas: the base of images, texts and the like.
///
/// Any widget that is a raycast target takes touches, however faint (alpha 0.001 or even 0); a disabled widget, or
/// one on an inactive object, takes none.
class Widget : public Component {
 public:
  Color color = colors::kWhite;
  bool raycastTarget = true;
  /// Multiplies `color`; buttons fade it on hover and press.
  Color tint = colors::kWhite;
  /// Draws it through the material's effect, for dissolves, reveals and glows; empty draws it plainly.
  Asset<Material> material;

  /// Its object's rectangle, added on first use.
  RectTransform& Rectangle() const;
  Ref<Canvas> OwningCanvas() const;

  /// The colour it is drawn in: `color` times `tint`, times the alpha of its canvas groups.
  Color ShownColor() const;
  /// Whether it is drawn at all: on an active object, enabled, inside a canvas, and not faded out by a group.
  bool IsShown() const;
  /// Whether a touch at this screen point would land on it, ignoring what lies above it.
  virtual bool TakesPoint(Vec2 screenPoint) const;

  /// Fills `mesh` with its triangles in `color` times `tint`; the canvas groups' alpha is applied afterwards.
  virtual void Fill(WidgetMesh& mesh) const = 0;
  /// Sizes for layout groups, in canvas units; -1 leaves it to others.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }
  virtual Vec2 MinSize() const { return {0, 0}; }

 private:
  StructureMark mark_;
  mutable Ref<RectTransform> rect_;
};

}  // namespace zt
