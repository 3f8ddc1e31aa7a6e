/*
 * Recolours the vertices of a widget's mesh by where they lie in the widget's rectangle. Both
 * modifiers turn each position into shares of that rectangle; the two-colour tint and the wipe
 * then project the shares on an angle to get one value from 0 to 1.
 */
#include "platform/ui_effects/ui_gradient.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/vertex_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {
namespace {

/// Where a vertex lies across its rectangle, as shares 0..1.
template <class Visit>
void ForEachVertex(const Widget& widget, WidgetMesh& mesh, Visit visit) {
  const Rect area = RectOf(widget.Object()).LocalRect();
  // An empty rectangle would mean dividing by zero below, so its mesh keeps its colours.
  if (area.width <= 0 || area.height <= 0) return;
  for (Vertex2D& vertex : mesh.vertices) {
    const Vec2 share{(vertex.position.x - area.x) / area.width, (vertex.position.y - area.y) / area.height};
    visit(vertex, share);
  }
}

float Along(Vec2 share, float degrees) {
  const Vec2 direction{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  // Projected on the direction and stretched so that the rectangle spans 0..1.
  const float span = std::abs(direction.x) + std::abs(direction.y);
  // At 45 degrees the direction is about (0.71, 0.71) and the span 1.41, so the corner (1, 1)
  // gives 0.5 + 0.71 / 1.41 = 1.
  return Clamp01(0.5f + Dot(share - Vec2(0.5f), direction) / span);
}

Color Unpack(uint32_t packed) {
  return Color::Bytes(packed & 255, packed >> 8 & 255, packed >> 16 & 255, packed >> 24 & 255);
}

}  // namespace

Color UiGradient::At(Vec2 share) const {
  if (kind == Kind::FourColors) {
    const Color bottom = Lerp(color1, color4, share.x);
    const Color top = Lerp(color2, color3, share.x);
    return Lerp(bottom, top, share.y);
  }
  return Lerp(color1, color2, Along(share, rotation));
}

void UiGradient::Modify(WidgetMesh& mesh) const {
  const Widget* widget = Object().GetPointer<Widget>();
  if (!widget) return;
  // The tint multiplies the colour already there, so a white gradient changes nothing.
  ForEachVertex(*widget, mesh,
                [&](Vertex2D& vertex, Vec2 share) { vertex.color = (Unpack(vertex.color) * At(share)).Packed(); });
}

void UiReveal::Modify(WidgetMesh& mesh) const {
  const Widget* widget = Object().GetPointer<Widget>();
  if (!widget) return;
  ForEachVertex(*widget, mesh, [&](Vertex2D& vertex, Vec2 share) {
    const float along = Along(share, rotation);
    // The fade is centred on `factor`: with factor 0.5 and softness 0.2, a vertex at 0.4 is full,
    // at 0.5 half and at 0.6 gone.
    const float shown = softness > 0 ? Clamp01((factor - along) / softness + 0.5f) : (along <= factor ? 1.0f : 0.0f);
    Color color = Unpack(vertex.color);
    // The ends are forced, as the centred fade would leave the very edge half visible at factor 0
    // and at 1.
    color.a *= factor >= 1 ? 1 : factor <= 0 ? 0 : shown;
    vertex.color = color.Packed();
  });
}

void UiGradient::CopyTo(SceneObject& target) const { target.Add<UiGradient>(*this); }

void UiReveal::CopyTo(SceneObject& target) const { target.Add<UiReveal>(*this); }

}  // namespace zt
