#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {
struct Bitmap;

/// What a shape is filled or stroked with: a colour or a gradient.
struct Brush {
  struct Stop {
    float offset = 0;  ///< 0..1 along the gradient.
    Color color;
  };

  Brush(Color color) : stops{{0, color}} {}
  static Brush Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
  static Brush Linear(Vec2 from, Vec2 to, Color first, Color last) { return Linear(from, to, {{0, first}, {1, last}}); }
  static Brush Radial(Vec2 center, float radius, std::vector<Stop> stops);
  static Brush Radial(Vec2 center, float radius, Color inner, Color outer) {
    return Radial(center, radius, {{0, inner}, {1, outer}});
  }

  std::vector<Stop> stops;
  Vec2 from{};
  Vec2 to{};
  float radius = 0;  ///< Above zero for a radial gradient around `from`.
};

/// How `Painter::Text` sets its letters.
struct Lettering {
  enum class Weight { Regular, Bold, Black };
  enum class Align { Left, Center, Right };

  float size = 32;  ///< Pixels.
  Weight weight = Weight::Bold;
  Align align = Align::Center;
  bool italic = false;
  float maxWidth = kInfinity;  ///< A wider text shrinks to fit.
};

/// Paints smooth vector pictures. Positions are pixels from the TOP left, and angles degrees clockwise from the right.
/// Shapes add to a path, which `Fill`, `Stroke`, `Erase` or `Clip` then uses up:
///
///     painter.Circle({64, 64}, 60).Fill(colors::kRed);
///     painter.Text("50", {64, 64}, {.size = 56}).Fill(colors::kWhite);
class Painter {
 public:
  /// Starts transparent.
  Painter(int width, int height);
  Painter(const Painter&) = delete;
  ~Painter();

  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  Vec2 Size() const { return size_; }
  Vec2 Center() const { return size_ * 0.5f; }

  Painter& MoveTo(Vec2 point);
  Painter& LineTo(Vec2 point);
  Painter& CurveTo(Vec2 control, Vec2 end);
  Painter& CurveTo(Vec2 control1, Vec2 control2, Vec2 end);
  /// Continues the path along an arc; anticlockwise when `to` lies below `from`.
  Painter& Arc(Vec2 center, float radius, float from, float to);
  Painter& Close();

  Painter& Line(Vec2 from, Vec2 to);
  Painter& Polyline(const std::vector<Vec2>& points);
  Painter& Polygon(const std::vector<Vec2>& points);
  /// (x, y) is the top-left corner.
  Painter& Rectangle(Rect rect, float cornerRadius = 0);
  Painter& Circle(Vec2 center, float radius);
  Painter& Ellipse(Vec2 center, Vec2 radii);
  /// Its first point is at the top. Equal radii give a regular polygon with twice as many corners.
  Painter& Star(Vec2 center, float outerRadius, float innerRadius, int points = 5);
  /// The outlines of one line of text, whose capitals are centred on `at.y`.
  Painter& Text(std::string_view text, Vec2 at, const Lettering& lettering = {});
  /// The outline of a glyph of the icon font.
  Painter& Icon(char32_t codePoint, Vec2 center, float size);

  Painter& Fill(const Brush& brush);
  /// Leaves holes where shapes overlap.
  Painter& FillEvenOdd(const Brush& brush);
  /// With round ends and joints. `dashes` alternates drawn and skipped lengths, and gives square ends.
  Painter& Stroke(const Brush& brush, float width, const std::vector<double>& dashes = {});
  /// Fills the path over an outline that shows `width` pixels beyond it.
  Painter& FillOutlined(const Brush& fill, const Brush& outline, float width);
  /// Makes the inside of the path transparent.
  Painter& Erase();
  /// Confines all painting to the path, until `Restore`.
  Painter& Clip();
  /// Covers the whole picture.
  Painter& Background(const Brush& brush);
  Painter& Picture(const Bitmap& bitmap, Rect where, float opacity = 1);

  /// `Restore` undoes the moves and clips since `Save`.
  Painter& Save();
  Painter& Restore();
  Painter& Translate(Vec2 offset);
  Painter& Rotate(float degrees);
  Painter& Scale(Vec2 factors);
  Painter& Scale(float factor) { return Scale(Vec2(factor)); }

  float TextWidth(std::string_view text, const Lettering& lettering = {});
  Bitmap ToBitmap() const;

 private:
  struct Surface;

  Vec2 size_;
  std::unique_ptr<Surface> surface_;
};

}  // namespace zt
