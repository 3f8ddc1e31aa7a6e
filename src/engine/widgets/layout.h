#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/structure_mark.h"
#include "engine/widgets/text_anchor.h"

namespace zt {

class RectTransform;
class SceneObject;

/// Insets in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

/// What an element asks of a layout group, along both axes, in canvas units.
struct LayoutSizes {
  Vec2 min{0};
  Vec2 preferred{0};
  Vec2 flexible{0};  ///< Shares of the room that is left over.
};

/// Sizes an element by hand, in place of what its widget or group would ask for; -1 leaves a size alone.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;  ///< Groups then leave it where it is.
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  void CopyTo(SceneObject& target) const override;

 private:
  StructureMark mark_;
};

/// Places the active children of its object, in sibling order, every frame before drawing. Children that it controls
/// have their anchors set to its top left.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Scaled children take the room of their scaled size.
  bool useChildScaleWidth = false;
  bool useChildScaleHeight = false;

  /// What the children need of it, padding included.
  virtual LayoutSizes Sizes() const = 0;
  /// Sets the children's rectangles inside its own along one axis: 0 is x, 1 is y.
  virtual void Arrange(int axis) = 0;

 protected:
  std::vector<Ref<RectTransform>> LaidOutChildren() const;
  /// Where content of this extent (padding left out) starts along an axis, from the left or the top edge.
  float StartOffset(int axis, float extent) const;
  /// Anchors a child to the top left and places it `position` from the start edge, `size` long if controlled.
  void Place(RectTransform& child, int axis, float position, std::optional<float> size, float scale) const;

 private:
  StructureMark mark_;
};

/// A row or a column.
class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  /// On, it sets its children's sizes from what they ask; off, it leaves their sizes alone.
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  /// Spreads the leftover room over the children, as if each were flexible.
  bool forceExpandWidth = true;
  bool forceExpandHeight = true;
  bool reverseArrangement = false;

  LayoutSizes Sizes() const override;
  void Arrange(int axis) override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(false) {}
  void CopyTo(SceneObject& target) const override;
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(true) {}
  void CopyTo(SceneObject& target) const override;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Cells of one size, filled along rows (or columns) from `startCorner`.
class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  bool fillColumnsFirst = false;  ///< Off, it fills a row before it starts the next.
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  /// Columns and rows for this many children, in the width it has now.
  glm::ivec2 CellCount(int children) const;

  LayoutSizes Sizes() const override;
  void Arrange(int axis) override;
  void CopyTo(SceneObject& target) const override;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to what its group or widget asks for: a list that grows with its rows.
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void CopyTo(SceneObject& target) const override;

 private:
  StructureMark mark_;
};

/// What an element asks of its group: from its `LayoutElement`, else its group, else its widget.
LayoutSizes LayoutSizesOf(const SceneObject& object);

/// Lays out this subtree now, rather than at the end of the frame, so its positions can be read at once.
void ForceLayout(RectTransform& root);

}  // namespace zt
