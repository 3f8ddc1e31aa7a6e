/*
 * Dissolves a widget's mesh by cutting its triangles into small pieces and leaving out those whose
 * turn has come. `Play` and `OnUpdate` only move `factor`; `Modify` builds the result from the
 * mesh it is given, and `Cutter` splits, drops and tints the pieces. Which pieces go depends on
 * position and `factor` alone, so the pattern holds still while the factor runs.
 */
#include "platform/ui_effects/ui_dissolve.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/vertex_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {
namespace {

// Reads the lowest byte first: 0x80402010 gives 16, 32, 64, 128.
Color Unpack(uint32_t packed) {
  return Color::Bytes(packed & 255, packed >> 8 & 255, packed >> 16 & 255, packed >> 24 & 255);
}

Vertex2D Midpoint(const Vertex2D& a, const Vertex2D& b) {
  return {(a.position + b.position) * 0.5f, (a.uv + b.uv) * 0.5f,
          Lerp(Unpack(a.color), Unpack(b.color), 0.5f).Packed()};
}

/// A steady value in 0..1 for a place, so that a cell keeps its turn from frame to frame.
float Noise(Vec2 place) {
  const float n = std::sin(place.x * 12.9898f + place.y * 78.233f) * 43758.5453f;
  return n - std::floor(n);
}

struct Cutter {
  const UiDissolve& effect;
  WidgetMesh& out;

  void Cut(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, int depth) {
    const float ab = Length(b.position - a.position);
    const float bc = Length(c.position - b.position);
    const float ca = Length(a.position - c.position);
    const float longest = std::max({ab, bc, ca});
    // The depth limit caps one triangle at 4096 pieces, so a very large widget or a tiny cell size
    // may leave pieces longer than `cellSize`.
    if (longest > effect.cellSize && depth < 12) {
      // Halve the longest edge, so the pieces stay well shaped.
      if (longest == ab) {
        const Vertex2D m = Midpoint(a, b);
        Cut(a, m, c, depth + 1);
        Cut(m, b, c, depth + 1);
      } else if (longest == bc) {
        const Vertex2D m = Midpoint(b, c);
        Cut(a, b, m, depth + 1);
        Cut(a, m, c, depth + 1);
      } else {
        const Vertex2D m = Midpoint(c, a);
        Cut(a, b, m, depth + 1);
        Cut(m, b, c, depth + 1);
      }
      return;
    }
    const Vec2 centre = (a.position + b.position + c.position) / 3.0f;
    // The centre decides for the whole piece, so pieces centred in one cell go together. The
    // divisor is at least 1, which avoids dividing by zero.
    const Vec2 cell = glm::floor(centre / std::max(effect.cellSize, 1.0f));
    // Cells go in the order of their noise; the edge band ahead of the factor glows.
    const float turn = Noise(cell) * (1 - effect.edgeWidth) + effect.edgeWidth;
    if (effect.factor >= turn) return;
    // Turns start at `edgeWidth`, so nothing glows at factor 0. With a width of 0.12, noise of 0.5
    // gives turn 0.56: the glow begins at 0.44, is half at 0.5, and the piece goes at 0.56.
    const float glow = effect.edgeWidth > 0 ? Clamp01(1 - (turn - effect.factor) / effect.edgeWidth) : 0.0f;
    Vertex2D shown[] = {a, b, c};
    for (Vertex2D& vertex : shown) {
      const Color colour = Unpack(vertex.color);
      Color lit = Lerp(colour, effect.edgeColor, glow);
      // The glow changes only the hue, so transparent parts stay transparent.
      lit.a = colour.a;
      vertex.color = lit.Packed();
    }
    out.AddTriangle(shown[0], shown[1], shown[2]);
  }
};

}  // namespace

void UiDissolve::Play() {
  factor = 0;
  playing_ = true;
}

void UiDissolve::OnUpdate() {
  if (!playing_) return;
  // With 0.6 seconds, a frame of 0.03 s adds 0.05. A duration of zero or less ends it at once.
  factor = seconds > 0 ? std::min(1.0f, factor + Clock::DeltaTime() / seconds) : 1.0f;
  if (factor >= 1) playing_ = false;
}

void UiDissolve::Modify(WidgetMesh& mesh) const {
  // A whole widget keeps its original triangles, without the cost of cutting.
  if (factor <= 0 || mesh.indices.empty()) return;
  if (factor >= 1) {
    mesh.vertices.clear();
    mesh.indices.clear();
    return;
  }
  // The pieces go to a separate mesh because the loop still reads the old vertices and indices.
  WidgetMesh cut;
  cut.texture = mesh.texture;
  Cutter cutter{*this, cut};
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    cutter.Cut(mesh.vertices.at(mesh.indices[i]), mesh.vertices.at(mesh.indices[i + 1]),
               mesh.vertices.at(mesh.indices[i + 2]), 0);
  }
  mesh.vertices = std::move(cut.vertices);
  mesh.indices = std::move(cut.indices);
}

void UiDissolve::CopyTo(SceneObject& target) const { target.Add<UiDissolve>(*this); }

}  // namespace zt
