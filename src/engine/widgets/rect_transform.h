#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/structure_mark.h"

namespace zt {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectMask;
class SceneObject;
class Widget;

/// An edge of the parent's rectangle.
enum class RectEdge { Left, Right, Bottom, Top };

/// The rectangle of a widget, placed by anchors inside its parent's rectangle.
///
/// Anchors and pivot are shares of a rectangle: (0, 0) is its bottom left, (1, 1) its top right. Sizes and offsets are
/// in canvas units, which are screen pixels divided by the canvas's scale. The rectangle follows the object's
/// transform, so scaling or moving the object moves the rectangle; children are drawn after their parent, and siblings
/// in their order.
class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  /// The pivot's offset from the point that the anchors give inside the parent.
  Vec2 AnchoredPosition() const;
  /// The size beyond the span of the anchors: the whole size when both anchors meet.
  Vec2 SizeDelta() const { return sizeDelta_; }
  /// The bottom-left and top-right corners' offsets from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;

  /// Keeps the anchored position and size delta, so the rectangle may move.
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  /// Keeps the anchored position, so the rectangle moves around the pivot.
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  /// Gives the rectangle this size whatever its anchors.
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  /// Stretches it over the parent with these insets: left, bottom, right, top.
  void Stretch(Vec4 insets = {});
  /// Anchors it to one edge of the parent, `inset` from it, with this extent along the edge's axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  /// Its size in canvas units.
  Vec2 Size() const;
  /// In the object's own space, around the pivot.
  Rect LocalRect() const;
  /// Bottom left, top left, top right, bottom right; in screen pixels for a screen canvas.
  std::array<Vec3, 4> WorldCorners() const;
  /// The screen area it covers: for a world canvas as seen by the main camera.
  Rect ScreenRect() const;
  /// Whether a screen point falls inside it.
  bool ContainsScreenPoint(Vec2 point) const;
  /// The same point in the object's own space, which `LocalRect` uses; none when the widget is edge-on.
  std::optional<Vec2> ScreenToLocal(Vec2 point) const;

  /// The canvas it is drawn on, if any.
  Ref<Canvas> OwningCanvas() const;
  Ref<RectTransform> ParentRect() const;

  /// Brings the object's transform up to date with the anchors, for this object and its ancestors. Queries do this
  /// themselves; the frame's layout pass does it for every canvas.
  void Apply() const;
  /// Places only this object, taking its parent as it stands.
  void ApplySelf() const;

  void CopyTo(SceneObject& target) const override;

  /// The widget components on its object, looked up again only when components or parents change.
  struct Parts {
    std::vector<Ref<Widget>> widgets;
    std::vector<Ref<CanvasGroup>> groups;
    Ref<Canvas> canvas;
    Ref<RectMask> mask;
    Ref<LayoutGroup> layoutGroup;
    Ref<LayoutElement> layoutElement;
    Ref<ContentSizeFitter> fitter;
  };
  const Parts& OwnParts() const { return Linked().parts; }

 protected:
  void OnWake() override { WatchObject(); }
  void OnReparented() override { StructureMark::Touch(); }

 private:
  struct Links {
    const SceneObject* parentObject = nullptr;
    uint32_t generation = 0;
    Ref<RectTransform> parent;
    Ref<Canvas> owningCanvas;
    Parts parts;
  };
  const Links& Linked() const;

  friend class Canvas;
  friend class WidgetSystem;

  Vec2 ParentSize() const;
  Vec2 AnchorReference(Vec2 parentSize) const;
  void TakeExternalMove() const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100};
  mutable Vec2 written_{};  ///< The local position it last gave its object; any other was set from outside.
  mutable Vec2 writtenReference_{};
  mutable bool placed_ = false;
  mutable Links links_;
  StructureMark mark_;
};

/// The rectangle of an object, added on first use.
RectTransform& RectOf(SceneObject& object);

/// The box that a screen's part covers, in world units, whatever its anchors and pivot.
struct ScreenBox {
  float left, bottom, right, top;
};
ScreenBox BoxOf(SceneObject& object);

/// A new child with a rectangle: anchored at `anchor` of the parent (both anchors), pivot there too, of this size.
SceneObject& AddRectChild(SceneObject& parent, std::string name, Vec2 size = {100, 100}, Vec2 anchor = {0.5f, 0.5f});
/// A new child stretched over its parent, `insets` in from its edges: left, bottom, right, top.
SceneObject& AddStretchedChild(SceneObject& parent, std::string name, Vec4 insets = {});

}  // namespace zt
