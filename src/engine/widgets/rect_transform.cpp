/*
 * Turns anchors, pivot, size delta and anchored position into the object's local position, and
 * reads the position back when something else has moved the object. Setters take in such a move,
 * change their fields and let `ApplySelf` write the result. World and screen queries call `Apply`
 * first, which places the ancestors from the top down unless placement is trusted. Sizes are
 * worked out through the parents at each call, while the links to parent, canvas and components
 * are cached.
 */
#include "engine/widgets/rect_transform.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/internal/projection.h"
#include "engine/widgets/internal/widget_state.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widget.h"

namespace zt {

namespace widgets {
bool placementTrusted = false;
}

namespace {

/// The canvas whose root this object is, if it is one.
const Canvas* RootCanvasOf(const RectTransform& rect) {
  const Canvas* canvas = rect.OwnParts().canvas.Get();
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

}  // namespace

const RectTransform::Links& RectTransform::Linked() const {
  const SceneObject& object = Object();
  const SceneObject* parent = object.Parent().Get();
  // The generation is shared by all rectangles, so when it changes each one gathers its links
  // again at its next use. A new parent is noticed by the pointer alone.
  if (links_.generation == StructureMark::Generation() && links_.parentObject == parent) return links_;
  links_.generation = StructureMark::Generation();
  links_.parentObject = parent;
  links_.parent = parent ? parent->Get<RectTransform>() : Ref<RectTransform>();
  links_.owningCanvas = object.GetInParents<Canvas>();
  Parts parts;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    // Components about to be destroyed are left out. Of the rest, all widgets and canvas groups
    // are kept, but only the first of each other kind.
    if (component.IsDoomed()) continue;
    if (auto* widget = dynamic_cast<Widget*>(&component)) {
      parts.widgets.emplace_back(*widget);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
      parts.groups.emplace_back(*group);
    } else if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
      if (!parts.canvas) parts.canvas = *canvas;
    } else if (auto* mask = dynamic_cast<RectMask*>(&component)) {
      if (!parts.mask) parts.mask = *mask;
    } else if (auto* layoutGroup = dynamic_cast<LayoutGroup*>(&component)) {
      if (!parts.layoutGroup) parts.layoutGroup = *layoutGroup;
    } else if (auto* element = dynamic_cast<LayoutElement*>(&component)) {
      if (!parts.layoutElement) parts.layoutElement = *element;
    } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&component)) {
      if (!parts.fitter) parts.fitter = *fitter;
    }
  }
  links_.parts = std::move(parts);
  return links_;
}

Ref<RectTransform> RectTransform::ParentRect() const { return Linked().parent; }

Ref<Canvas> RectTransform::OwningCanvas() const { return Linked().owningCanvas; }

Vec2 RectTransform::ParentSize() const {
  const Ref<RectTransform> parent = ParentRect();
  return parent ? parent->Size() : Vec2{0};
}

Vec2 RectTransform::Size() const {
  if (const Canvas* canvas = RootCanvasOf(*this); canvas && canvas->IsScreenSpace()) return canvas->Size();
  // In a parent 400 wide, anchors 0 and 1 with a delta of -20 give 380. Where the anchors meet,
  // the delta is the size.
  return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  // The pivot is the local origin: width 100 and pivot 0.25 span -25 to 75.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space that the anchored position counts from. With a parent 200 wide,
// pivots of 0.5 and anchors 0.5 and 1, the parent starts at -100, the anchors lie at 0 and 100,
// and the result is 50.
Vec2 RectTransform::AnchorReference(Vec2 parentSize) const {
  const Ref<RectTransform> parent = ParentRect();
  // A screen canvas's rectangle starts at the screen's bottom left, even before it has first been fitted.
  const Canvas* screen = parent ? RootCanvasOf(*parent) : nullptr;
  const bool fromCorner = !parent || (screen && screen->IsScreenSpace());
  const Vec2 parentMin = fromCorner ? Vec2{0} : -parent->pivot_ * parentSize;
  const Vec2 low = parentMin + parentSize * anchorMin_;
  const Vec2 high = parentMin + parentSize * anchorMax_;
  return low + (high - low) * pivot_;
}

void RectTransform::TakeExternalMove() const {
  // Until the first placement there is no written position to compare with, so the local position
  // says nothing.
  if (!placed_) return;
  const Vec3 local = Object().LocalPosition();
  if (local.x != written_.x || local.y != written_.y) {
    // Uses the reference of the last write, so a parent resized since then does not count as part
    // of the move. Written at 60 from reference 50 and then moved to 75, the object gets an
    // anchored position of 25.
    anchoredPosition_ = Vec2(local) - writtenReference_;
    written_ = Vec2(local);
  }
}

void RectTransform::Apply() const {
  if (widgets::placementTrusted) return;
  if (const Ref<RectTransform> parent = ParentRect()) parent->Apply();
  ApplySelf();
}

void RectTransform::ApplySelf() const {
  SceneObject& object = Object();
  // A root canvas sets its own rectangle; anchors and anchored position are not applied to it.
  if (Canvas* canvas = OwnParts().canvas.Get(); canvas && canvas->IsRootCanvas()) {
    canvas->FitToScreen();
    return;
  }
  // Must come before the write below, which would otherwise overwrite a move made from outside.
  TakeExternalMove();
  const Vec2 reference = AnchorReference(ParentSize());
  const Vec2 wanted = reference + anchoredPosition_;
  const Vec3 local = object.LocalPosition();
  // Only x and y belong to the layout; z keeps whatever value the object has.
  if (!placed_ || local.x != wanted.x || local.y != wanted.y) object.SetLocalPosition({wanted, local.z});
  written_ = wanted;
  writtenReference_ = reference;
  placed_ = true;
}

Vec2 RectTransform::AnchoredPosition() const {
  TakeExternalMove();
  return anchoredPosition_;
}

// With delta -20, pivot 0.5 and anchored position 0, the offsets are 10 and -10: an inset of 10 on
// both sides.
Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2{1} - pivot_); }

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  TakeExternalMove();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplySelf();
}

void RectTransform::SetPivot(Vec2 pivot) {
  TakeExternalMove();
  pivot_ = pivot;
  ApplySelf();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  TakeExternalMove();
  anchoredPosition_ = position;
  ApplySelf();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  TakeExternalMove();
  sizeDelta_ = size;
  ApplySelf();
}

// Moves the low corner and leaves the high one in place. From offsets 10 and -10 with pivot 0.5,
// setting 30 makes the delta -40 and the anchored position 10, and the high offset is still -10.
void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (Vec2{1} - pivot_);
  ApplySelf();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - OffsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  ApplySelf();
}

// Solves `Size` for the delta, so the size given is the final one even between spread anchors.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentSize() * (anchorMax_ - anchorMin_)); }
void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

// Insets run left, bottom, right, top. The last two change sign because offsets count towards the
// right and the top. Both offsets must be set after the anchors, since they are measured from
// them.
void RectTransform::Stretch(Vec4 insets) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  SetOffsetMin({insets.x, insets.y});
  SetOffsetMax({-insets.z, -insets.w});
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  TakeExternalMove();
  const int axis = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
  const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
  anchorMin_[axis] = anchorMax_[axis] = far ? 1.0f : 0.0f;
  sizeDelta_[axis] = size;
  // The position is that of the pivot: 40 long, 5 from the right edge with pivot 0.5, it is -5 -
  // 20 = -25. The other axis is left alone.
  anchoredPosition_[axis] = far ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  ApplySelf();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  Apply();
  const Rect rect = LocalRect();
  const SceneObject& object = Object();
  // Runs bottom left, top left, top right, bottom right in the rectangle's own space.
  return {object.TransformPoint({rect.x, rect.y, 0}), object.TransformPoint({rect.x, rect.y + rect.height, 0}),
          object.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0}),
          object.TransformPoint({rect.x + rect.width, rect.y, 0})};
}

Rect RectTransform::ScreenRect() const {
  const std::array<Vec3, 4> corners = WorldCorners();
  const Ref<Canvas> canvas = OwningCanvas();
  // The result is the upright box round the four corners, so for a rotated rectangle it is larger
  // than the rectangle itself.
  Vec2 low{kInfinity}, high{-kInfinity};
  for (const Vec3& corner : corners) {
    const Vec2 point =
        canvas && !canvas->RootCanvas().IsScreenSpace() ? Vec2(widgets::WorldToScreen(*canvas, corner)) : Vec2(corner);
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return Rect::FromCorners(low, high);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 point) const {
  Apply();
  const Ref<Canvas> canvas = OwningCanvas();
  if (canvas && !canvas->RootCanvas().IsScreenSpace()) return widgets::ScreenToPlane(*canvas, Object(), point);
  const Mat4& matrix = Object().LocalToWorld();
  // A screen canvas lies in the z = 0 plane, so only the 2-D part of the transform matters.
  const glm::mat2 linear{Vec2(matrix[0]), Vec2(matrix[1])};
  // An object scaled to nothing along an axis has no inverse, so no local point can be given.
  if (std::abs(glm::determinant(linear)) < 1e-9f) return std::nullopt;
  return glm::inverse(linear) * (point - Vec2(matrix[3]));
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  const std::optional<Vec2> local = ScreenToLocal(point);
  if (!local) return false;
  const Rect rect = LocalRect();
  // All four edges count as inside, so a point on the border between two neighbours is in both.
  return local->x >= rect.x && local->x <= rect.x + rect.width && local->y >= rect.y &&
         local->y <= rect.y + rect.height;
}

void RectTransform::CopyTo(SceneObject& target) const {
  RectTransform& twin = target.Add<RectTransform>(*this);
  // The copied record of the last write belongs to the original's object. Left as placed, the twin
  // would take its own object's different position for an outside move.
  twin.placed_ = false;
  twin.anchoredPosition_ = AnchoredPosition();
}

RectTransform& RectOf(SceneObject& object) { return object.GetOrAdd<RectTransform>(); }

ScreenBox BoxOf(SceneObject& object) {
  // Starts inside out, so the first corner sets all four sides. Corners are taken in world space,
  // with no camera involved.
  ScreenBox box{kInfinity, kInfinity, -kInfinity, -kInfinity};
  for (const Vec3& corner : RectOf(object).WorldCorners()) {
    box = {std::min(box.left, corner.x), std::min(box.bottom, corner.y), std::max(box.right, corner.x),
           std::max(box.top, corner.y)};
  }
  return box;
}

SceneObject& AddRectChild(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor) {
  SceneObject& child = parent.AddChild(std::move(name));
  RectTransform& rect = child.Add<RectTransform>();
  rect.SetAnchors(anchor, anchor);
  // Pivot and anchor are the same point, so the child sits flush: anchor (1, 1) puts its top right
  // corner on the parent's.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  return child;
}

SceneObject& AddStretchedChild(SceneObject& parent, std::string name, Vec4 insets) {
  SceneObject& child = parent.AddChild(std::move(name));
  child.Add<RectTransform>().Stretch(insets);
  return child;
}

}  // namespace zt
