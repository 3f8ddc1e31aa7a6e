/*
 * Works out how much room elements ask for and writes the rectangles that follow from it, one axis
 * at a time over the whole subtree. Requests travel up: `LayoutSizesOf` asks a group, whose
 * `Sizes` may ask `LayoutSizesOf` of its children in turn. Placement travels down: an object is
 * fitted, its group arranges the children, and then the children are visited, so `Arrange` reads
 * an extent that its parent has already set. No sizes are stored between calls, so each request
 * reads the tree as it stands at that moment.
 */
#include "engine/widgets/layout.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/internal/layout_pass.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget.h"

namespace zt {

namespace {

// One child's sizes along a single axis, before its scale is applied.
struct ChildSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

float Along(Vec2 v, int axis) { return v[axis]; }

float ScaleOf(const RectTransform& child, int axis, bool useScale) {
  return useScale ? child.Object().LocalScale()[axis] : 1.0f;
}

}  // namespace

LayoutSizes LayoutSizesOf(const SceneObject& object) {
  LayoutSizes sizes;
  const Ref<RectTransform> rect = object.Get<RectTransform>();
  if (!rect) return sizes;
  const RectTransform::Parts& parts = rect->OwnParts();
  if (const LayoutGroup* group = parts.layoutGroup.Get(); group && group->Enabled()) {
    sizes = group->Sizes();
  } else {
    // With several widgets on one object the largest request wins on each axis: preferred widths
    // of 80 and 50 give 80. Widgets ask for no flexible share.
    for (const Ref<Widget>& widget : parts.widgets) {
      if (!widget || !widget->Enabled()) continue;
      const Vec2 preferred = widget->PreferredSize();
      const Vec2 min = widget->MinSize();
      for (int axis = 0; axis < 2; ++axis) {
        sizes.min[axis] = std::max(sizes.min[axis], min[axis]);
        sizes.preferred[axis] = std::max({sizes.preferred[axis], preferred[axis], min[axis]});
      }
    }
  }
  if (const LayoutElement* element = parts.layoutElement.Get(); element && element->Enabled()) {
    // A negative value keeps what the group or widgets asked for; 0 is a real request and replaces
    // it.
    const auto take = [](float& field, float value) {
      if (value >= 0) field = value;
    };
    take(sizes.min.x, element->minWidth);
    take(sizes.min.y, element->minHeight);
    take(sizes.preferred.x, element->preferredWidth);
    take(sizes.preferred.y, element->preferredHeight);
    take(sizes.flexible.x, element->flexibleWidth);
    take(sizes.flexible.y, element->flexibleHeight);
  }
  // An override can leave the preferred size under the minimum: `minWidth` 50 with
  // `preferredWidth` 20 comes out as 50 and 50. `LinearLayout::Arrange` interpolates from the
  // minimum up to the preferred size and relies on this order.
  sizes.preferred = glm::max(sizes.preferred, sizes.min);
  return sizes;
}

std::vector<Ref<RectTransform>> LayoutGroup::LaidOutChildren() const {
  std::vector<Ref<RectTransform>> children;
  for (int i = 0; i < Object().ChildCount(); ++i) {
    SceneObject& child = Object().Child(i);
    if (!child.ActiveSelf()) continue;
    const Ref<RectTransform> rect = child.Get<RectTransform>();
    if (!rect) continue;
    const LayoutElement* element = rect->OwnParts().layoutElement.Get();
    // A disabled `LayoutElement` does not take its object out of the layout, whatever its
    // `ignoreLayout` says.
    if (element && element->Enabled() && element->ignoreLayout) continue;
    children.push_back(rect);
  }
  return children;
}

// Splits the surplus by the alignment. In a width of 200 with padding 10 left and 20 right, an
// extent of 100 leaves 70; centred, it starts at 10 + 35 = 45. When the content is too long the
// surplus is negative, and centred or far-aligned content starts before the padding.
float LayoutGroup::StartOffset(int axis, float extent) const {
  const float padded = extent + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float surplus = Along(RectOf(Object()).Size(), axis) - padded;
  // Reads the anchor's number as a cell of a 3 x 3 grid in row order: 5 is column 2, row 1, so the
  // share is 1 along x and 0.5 along y. Reordering the enum would break this.
  const int column = static_cast<int>(childAlignment) % 3;
  const int row = static_cast<int>(childAlignment) / 3;
  const float share = (axis == 0 ? column : row) / 2.0f;
  return (axis == 0 ? padding.left : padding.top) + surplus * share;
}

// Changes one axis only, so the x pass and the y pass do not disturb each other's results.
void LayoutGroup::Place(RectTransform& child, int axis, float position, std::optional<float> size, float scale) const {
  Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  // Both anchors meet at the left or top edge, so the parent's size drops out of the child's
  // length and `SizeDelta` alone is the length on this axis.
  anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(anchorMin, anchorMax);
  if (size) {
    Vec2 delta = child.SizeDelta();
    delta[axis] = *size;
    child.SetSizeDelta(delta);
  }
  const float length = Along(child.Size(), axis);
  Vec2 anchored = child.AnchoredPosition();
  // Anchored positions are those of the pivot, and y grows upwards while `position` counts down
  // from the top. For position 10, length 40 and pivot 0.5, x becomes 10 + 20 = 30 and y becomes
  // -10 - 20 = -30.
  anchored[axis] =
      axis == 0 ? position + length * child.Pivot().x * scale : -position - length * (1 - child.Pivot().y) * scale;
  child.SetAnchoredPosition(anchored);
}

// Adds the children up along the main axis and takes the largest across it. A row of minimum
// widths 30 and 50 with spacing 10 and padding 5 on each side needs 30 + 50 + 10 + 10 = 100.
LayoutSizes LinearLayout::Sizes() const {
  const int main = vertical_ ? 1 : 0;
  LayoutSizes total;
  const std::vector<Ref<RectTransform>> children = LaidOutChildren();
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
    const bool useScale = axis == 0 ? useChildScaleWidth : useChildScaleHeight;
    float min = 0, preferred = 0, flexible = 0;
    for (const Ref<RectTransform>& child : children) {
      const LayoutSizes sizes = control ? LayoutSizesOf(child->Object()) : LayoutSizes{};
      const float scale = ScaleOf(*child, axis, useScale);
      const float own = Along(child->Size(), axis);
      // A child whose size is not controlled counts with its present length as both minimum and
      // preferred, so it offers nothing to shrink.
      const float childMin = (control ? sizes.min[axis] : own) * scale;
      const float childPreferred = (control ? sizes.preferred[axis] : own) * scale;
      // Forced expansion gives a child at least one share; a larger share of its own is kept.
      const float childFlexible = std::max(control ? sizes.flexible[axis] : 0.0f, expand ? 1.0f : 0.0f);
      if (axis == main) {
        min += childMin;
        preferred += childPreferred;
        flexible += childFlexible;
      } else {
        min = std::max(min, childMin);
        preferred = std::max(preferred, childPreferred);
        flexible = std::max(flexible, childFlexible);
      }
    }
    // The check for an empty list matters: `size() - 1` is unsigned and would wrap round to a huge
    // gap.
    if (axis == main && !children.empty()) {
      const float gaps = spacing * static_cast<float>(children.size() - 1);
      min += gaps;
      preferred += gaps;
    }
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    total.min[axis] = min + pad;
    // A negative child scale can turn the order of the two sums round, so it is restored here.
    total.preferred[axis] = std::max(preferred, min) + pad;
    total.flexible[axis] = flexible;
  }
  return total;
}

// Across the main axis each child is placed on its own; along it the children share the room one
// after another.
void LinearLayout::Arrange(int axis) {
  const int main = vertical_ ? 1 : 0;
  const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  const bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
  const bool useScale = axis == 0 ? useChildScaleWidth : useChildScaleHeight;
  std::vector<Ref<RectTransform>> children = LaidOutChildren();
  // Reverses this call's list only; the sibling order in the scene stays as it is.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const float size = Along(RectOf(Object()).Size(), axis);
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  const float alignment = (axis == 0 ? column : row) / 2.0f;

  const auto sizesOf = [&](const RectTransform& child) {
    ChildSizes sizes;
    if (control) {
      const LayoutSizes all = LayoutSizesOf(child.Object());
      sizes = {all.min[axis], all.preferred[axis], all.flexible[axis]};
    } else {
      sizes.min = sizes.preferred = Along(child.Size(), axis);
    }
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
  };

  if (axis != main) {
    const float inner = size - pad;
    for (const Ref<RectTransform>& child : children) {
      const ChildSizes sizes = sizesOf(*child);
      const float scale = ScaleOf(*child, axis, useScale);
      // In a size of 100 with 20 of padding, a child with minimum 20 and preferred 50 gets 50, or
      // 80 if it is flexible. A rigid child whose minimum is above 80 gets that minimum and runs
      // over the padding.
      const float room = Clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
      const float start = StartOffset(axis, room * scale);
      if (control) {
        Place(*child, axis, start, room, scale);
      } else {
        // The child keeps its length and is aligned within its room: 30 long in a room of 80,
        // centred, it moves by 25.
        const float offset = (room - Along(child->Size(), axis)) * alignment * scale;
        Place(*child, axis, start + offset, std::nullopt, scale);
      }
    }
    return;
  }

  const LayoutSizes total = Sizes();
  float position = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0;
  // The totals already hold padding and gaps, so they compare directly with the full size. At size
  // 300, preferred 200 and two flexible shares, each share is worth 50.
  const float surplus = size - total.preferred[axis];
  if (surplus > 0) {
    if (total.flexible[axis] == 0) {
      // With no flexible child the surplus goes to the alignment instead. `StartOffset` adds the
      // padding itself, so it is taken out here.
      position = StartOffset(axis, total.preferred[axis] - pad);
    } else {
      perFlexible = surplus / total.flexible[axis];
    }
  }
  float shrink = 0;  // 0 gives every child its minimum, 1 its preferred size.
  // Equal totals would divide by zero. Otherwise, with minimum 100, preferred 200 and size 150,
  // the factor is 0.5, and a child of 40 to 80 gets 60. Below the total minimum it stays 0 and the
  // children overflow.
  if (total.min[axis] != total.preferred[axis]) {
    shrink = Clamp01((size - total.min[axis]) / (total.preferred[axis] - total.min[axis]));
  }
  for (const Ref<RectTransform>& child : children) {
    const ChildSizes sizes = sizesOf(*child);
    const float scale = ScaleOf(*child, axis, useScale);
    // Just one of the two terms varies at a time: flexible room is handed out only above the total
    // preferred size, where the factor has already reached 1 if minimum and preferred differ.
    const float length = LerpUnclamped(sizes.min, sizes.preferred, shrink) + sizes.flexible * perFlexible;
    if (control) {
      Place(*child, axis, position, length, scale);
    } else {
      const float offset = (length - Along(child->Size(), axis)) * alignment * scale;
      Place(*child, axis, position + offset, std::nullopt, scale);
    }
    // Advances by the room given, not by the child's own length, so an uncontrolled child still
    // uses up its flexible share.
    position += length * scale + spacing;
  }
}

// Divisions of the child count round up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows. Counts
// never fall below 1, so callers can divide by them.
glm::ivec2 GridLayout::CellCount(int children) const {
  const Vec2 size = RectOf(Object()).Size();
  int columns = 1, rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = std::max(1, (children + columns - 1) / columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, (children + rows - 1) / rows);
  } else {
    const auto fit = [](float room, float cell, float gap) {
      // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from rounding
      // down to 2.
      return cell + gap <= 0 ? 1 : std::max(1, FloorToInt((room + gap + 0.001f) / (cell + gap)));
    };
    columns = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
    if (fillColumnsFirst) {
      rows = std::clamp(rows, 1, std::max(1, children));
      columns = std::clamp(columns, 1, std::max(1, (children + rows - 1) / rows));
    } else {
      // Trims the fitted grid to the cells in use: where 4 columns and 5 rows fit, 6 children get
      // 4 columns and 2 rows.
      columns = std::clamp(columns, 1, std::max(1, children));
      rows = std::clamp(rows, 1, std::max(1, (children + columns - 1) / columns));
    }
  }
  return {columns, rows};
}

LayoutSizes GridLayout::Sizes() const {
  const int count = static_cast<int>(LaidOutChildren().size());
  LayoutSizes sizes;
  int columns = 1, preferredColumns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = preferredColumns = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    columns = preferredColumns = std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  } else {
    // Prefers a roughly square block: 10 children ask for 4 columns, while the minimum stays at
    // one.
    preferredColumns = std::max(1, CeilToInt(std::sqrt(static_cast<double>(count))));
  }
  sizes.min.x = padding.Horizontal() + cellSize.x * columns + spacing.x * (columns - 1);
  sizes.preferred.x = padding.Horizontal() + cellSize.x * preferredColumns + spacing.x * (preferredColumns - 1);
  // A flexible grid's row count depends on the rectangle's present size, so it changes with the
  // width that the x pass has set.
  const int rows = constraint == GridConstraint::Flexible        ? CellCount(count).y
                   : constraint == GridConstraint::FixedRowCount ? std::max(1, constraintCount)
                                                                 : std::max(1, (count + columns - 1) / columns);
  sizes.min.y = sizes.preferred.y = padding.Vertical() + cellSize.y * rows + spacing.y * (rows - 1);
  // The row count is at least 1, so an empty grid would otherwise ask for the height of a cell.
  if (count == 0) sizes.min.y = sizes.preferred.y = padding.Vertical();
  return sizes;
}

void GridLayout::Arrange(int axis) {
  const std::vector<Ref<RectTransform>> children = LaidOutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const glm::ivec2 cells = CellCount(count);
  const int perLine = fillColumnsFirst ? cells.y : cells.x;
  // Counts the columns that hold children, so that alignment moves the filled block without empty
  // cells: 2 children in a 4-column grid make a block 2 wide.
  const int columns = fillColumnsFirst ? std::min(cells.x, (count + perLine - 1) / perLine) : std::min(cells.x, count);
  const int rows = fillColumnsFirst ? std::min(cells.y, count) : std::min(cells.y, (count + perLine - 1) / perLine);
  const Vec2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const float start = StartOffset(axis, required[axis]);
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int x = fillColumnsFirst ? i / perLine : i % perLine;
    int y = fillColumnsFirst ? i % perLine : i / perLine;
    // Mirrors within the filled block: of 3 columns, the first child goes to column 2.
    if (fromRight) x = columns - 1 - x;
    if (fromBottom) y = rows - 1 - y;
    const int cell = axis == 0 ? x : y;
    // With start 10, cells of 100 and gaps of 5, cell 2 starts at 10 + 210 = 220. The scale is
    // fixed at 1, so the child scale options have no effect in a grid.
    Place(*children[i], axis, start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis], 1);
  }
}

namespace widgets {

namespace {

void PlaceAll(SceneObject& object) {
  if (!object.ActiveInHierarchy()) return;
  // Parents go before children, so `ApplySelf` is enough and the ancestors are not walked again
  // for each object.
  if (const Ref<RectTransform> rect = object.Get<RectTransform>()) rect->ApplySelf();
  for (int i = 0; i < object.ChildCount(); ++i) PlaceAll(object.Child(i));
}

void LayOutAxis(SceneObject& object, int axis) {
  if (!object.ActiveInHierarchy()) return;
  const Ref<RectTransform> own = object.Get<RectTransform>();
  const ContentSizeFitter* fitter = own ? own->OwnParts().fitter.Get() : nullptr;
  LayoutGroup* group = own ? own->OwnParts().layoutGroup.Get() : nullptr;
  // Fitting comes before `Arrange`, which reads the object's size to divide it among the children.
  if (fitter && fitter->Enabled()) {
    const FitMode mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    if (mode != FitMode::Unconstrained) {
      const LayoutSizes sizes = LayoutSizesOf(object);
      RectTransform& rect = RectOf(object);
      const float wanted = mode == FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
      // Differences within rounding error are not written, which spares a needless placement.
      if (std::abs(Along(rect.Size(), axis) - wanted) > 1e-4f) {
        if (axis == 0) {
          rect.SetWidth(wanted);
        } else {
          rect.SetHeight(wanted);
        }
      }
    }
  }
  if (group && group->Enabled()) group->Arrange(axis);
  for (int i = 0; i < object.ChildCount(); ++i) LayOutAxis(object.Child(i), axis);
}

}  // namespace

void LayoutTree(SceneObject& root) {
  // Fits root canvases to the screen and takes in outside moves before any size is read.
  PlaceAll(root);
  // Widths first, because a wrapped text's height depends on its width.
  LayOutAxis(root, 0);
  LayOutAxis(root, 1);
  // Resizing a parent shifts the point its children are anchored to, and the setters place just
  // the rectangle they are called on. This pass brings the rest of the subtree into line.
  PlaceAll(root);
}

}  // namespace widgets

void ForceLayout(RectTransform& root) {
  // `LayoutTree` starts at the root it is given, so the ancestors have to be placed first.
  root.Apply();
  widgets::LayoutTree(root.Object());
}

void LayoutElement::CopyTo(SceneObject& target) const { target.Add<LayoutElement>(*this); }

void HorizontalLayout::CopyTo(SceneObject& target) const { target.Add<HorizontalLayout>(*this); }

void VerticalLayout::CopyTo(SceneObject& target) const { target.Add<VerticalLayout>(*this); }

void GridLayout::CopyTo(SceneObject& target) const { target.Add<GridLayout>(*this); }

void ContentSizeFitter::CopyTo(SceneObject& target) const { target.Add<ContentSizeFitter>(*this); }

}  // namespace zt
