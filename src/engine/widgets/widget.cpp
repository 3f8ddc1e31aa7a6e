/*
 * Answers what a widget looks like and whether it shows, combining its own fields with its
 * object's rectangle, its canvas and the canvas groups that affect it.
 */
#include "engine/widgets/widget.h"

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

RectTransform& Widget::Rectangle() const {
  // A copied widget starts with its original's rectangle, so the object is checked too.
  if (!rect_ || &rect_->Object() != &Object()) rect_ = RectOf(Object());
  return *rect_;
}

Ref<Canvas> Widget::OwningCanvas() const { return Rectangle().OwningCanvas(); }

Color Widget::ShownColor() const {
  Color shown = color * tint;
  shown.a *= GroupStateOf(Object()).alpha;
  return shown;
}

bool Widget::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  const Ref<Canvas> canvas = OwningCanvas();
  // Only the groups' alpha counts here: a widget whose own colour is fully transparent still
  // counts as shown.
  return canvas && canvas->Enabled() && GroupStateOf(Object()).alpha > 0;
}

bool Widget::TakesPoint(Vec2 screenPoint) const { return Rectangle().ContainsScreenPoint(screenPoint); }

}  // namespace zt
