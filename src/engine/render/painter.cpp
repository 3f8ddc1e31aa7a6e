/*
 * Draws flat vector pictures into a cairo image and hands them out as a `Bitmap`. Shape, text and
 * icon calls only add outlines to the context's one current path; a paint, erase or clip call then
 * uses that path up, so shapes added in between are painted together. The context also carries the
 * transform, clip and font from call to call. Cairo keeps rows top first, with colour multiplied
 * by alpha, while bitmaps keep rows bottom first with plain colour, so pixels are converted on the
 * way in and out.
 */
#include "engine/render/painter.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <map>

namespace zt {
namespace {

/// Faces found through fontconfig, kept for the life of the program.
cairo_font_face_t* FontFace(const char* pattern) {
  static std::map<std::string, cairo_font_face_t*> faces;
  auto found = faces.find(pattern);
  if (found != faces.end()) return found->second;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  // Fontconfig needs both substitutions done before it matches. The match is the closest font it
  // knows, so a missing family usually gives another face, not null.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  FcPatternDestroy(query);
  cairo_font_face_t* face = match ? cairo_ft_font_face_create_for_pattern(match) : nullptr;
  if (match) FcPatternDestroy(match);
  // A null face is stored too, so a failed search is not repeated. Callers borrow the face and
  // must not destroy it.
  return faces[pattern] = face;
}

const char* LetteringPattern(const Lettering& lettering) {
  using enum Lettering::Weight;
  if (lettering.italic) {
    switch (lettering.weight) {
      case Regular:
        return "Inter:style=Italic";
      case Bold:
        return "Inter:style=Bold Italic";
      case Black:
        return "Inter:style=Black Italic";
    }
  }
  switch (lettering.weight) {
    case Regular:
      return "Inter:style=Regular";
    case Bold:
      return "Inter:style=Bold";
    case Black:
      return "Inter:style=Black";
  }
  // Reached only by a weight outside the three cases, italic or not, since an unmatched italic
  // falls through to the upright switch.
  return "Inter";
}

// Encodes one code point in one to four bytes, six bits to each trailing byte. For example 0xe88a
// takes the third branch and becomes ee a2 8a.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xc0 | c >> 6);
    out += char(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += char(0xe0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3f));
    out += char(0x80 | (c & 0x3f));
  } else {
    out += char(0xf0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3f));
    out += char(0x80 | (c >> 6 & 0x3f));
    out += char(0x80 | (c & 0x3f));
  }
  return out;
}

}  // namespace

struct Painter::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;

  ~Surface() {
    if (cairo) cairo_destroy(cairo);
    if (surface) cairo_surface_destroy(surface);
  }

  void Source(const Brush& brush) {
    // A brush is a plain colour only if it has no extent at all. One with a single stop but two
    // distinct ends still becomes a gradient, and one without stops paints `kClear`.
    if (brush.stops.size() <= 1 && brush.radius <= 0 && brush.from == brush.to) {
      const Color c = brush.stops.empty() ? colors::kClear : brush.stops[0].color;
      cairo_set_source_rgba(cairo, c.r, c.g, c.b, c.a);
      return;
    }
    // A positive radius wins over the line and leaves `to` unused. Gradient points are read in the
    // transform in force here, so they move with earlier `Translate`, `Rotate` and `Scale` calls.
    cairo_pattern_t* pattern =
        brush.radius > 0
            ? cairo_pattern_create_radial(brush.from.x, brush.from.y, 0, brush.from.x, brush.from.y, brush.radius)
            : cairo_pattern_create_linear(brush.from.x, brush.from.y, brush.to.x, brush.to.y);
    for (const Brush::Stop& stop : brush.stops) {
      cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b, stop.color.a);
    }
    cairo_set_source(cairo, pattern);
    // The context holds its own reference by now, so this releases only ours.
    cairo_pattern_destroy(pattern);
  }

  /// Sets the face and size; returns the size at which `text` fits `maxWidth`.
  float Letters(std::string_view text, const Lettering& lettering) {
    cairo_set_font_face(cairo, FontFace(LetteringPattern(lettering)));
    cairo_set_font_size(cairo, lettering.size);
    // An infinite `maxWidth` means no limit and saves the measuring.
    if (!std::isfinite(lettering.maxWidth)) return lettering.size;
    // Cairo wants a terminated string, which a view does not promise.
    const std::string copy(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, copy.c_str(), &extents);
    if (extents.x_advance <= lettering.maxWidth || extents.x_advance <= 0) return lettering.size;
    // Width grows in step with size: at size 40, an advance of 200 against a limit of 150 gives
    // size 30. The new size stays set on the context, so callers must measure after this call, not
    // before.
    const float size = lettering.size * std::max(lettering.maxWidth, 0.0f) / float(extents.x_advance);
    cairo_set_font_size(cairo, size);
    return size;
  }
};

Brush Brush::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
  Brush brush(colors::kClear);
  brush.stops = std::move(stops);
  brush.from = from;
  brush.to = to;
  // Equal ends would make `Source` take the brush for a plain colour and use its first stop alone,
  // so they are moved slightly apart.
  if (brush.from == brush.to) brush.to.x += 1e-3f;
  return brush;
}

Brush Brush::Radial(Vec2 center, float radius, std::vector<Stop> stops) {
  Brush brush(colors::kClear);
  brush.stops = std::move(stops);
  brush.from = center;
  // The radius must stay above zero, because that is how `Source` recognises a radial brush.
  brush.radius = std::max(radius, 1e-3f);
  return brush;
}

Painter::Painter(int width, int height) : size_(std::max(width, 1), std::max(height, 1)), surface_(new Surface) {
  surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size_.x), int(size_.y));
  surface_->cairo = cairo_create(surface_->surface);
  // Round caps and joins are the resting state, to which `Stroke` returns after dashes.
  cairo_set_line_cap(surface_->cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(surface_->cairo, CAIRO_LINE_JOIN_ROUND);
}

Painter::~Painter() = default;

Painter& Painter::MoveTo(Vec2 p) {
  cairo_move_to(surface_->cairo, p.x, p.y);
  return *this;
}

Painter& Painter::LineTo(Vec2 p) {
  cairo_line_to(surface_->cairo, p.x, p.y);
  return *this;
}

// Needs a current point, from `MoveTo` or an earlier segment, as both cubic control points are
// worked out from the ends. From (0, 0) with control (3, 3) and end (6, 0) they come to (2, 2) and
// (4, 2).
Painter& Painter::CurveTo(Vec2 control, Vec2 end) {
  double x = 0, y = 0;
  if (cairo_has_current_point(surface_->cairo)) cairo_get_current_point(surface_->cairo, &x, &y);
  const Vec2 start(x, y);
  // The quadratic curve as a cubic one.
  const Vec2 c1 = start + (control - start) * (2.0f / 3);
  const Vec2 c2 = end + (control - end) * (2.0f / 3);
  return CurveTo(c1, c2, end);
}

Painter& Painter::CurveTo(Vec2 c1, Vec2 c2, Vec2 end) {
  cairo_curve_to(surface_->cairo, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
  return *this;
}

Painter& Painter::Arc(Vec2 center, float radius, float from, float to) {
  // With y down, rising angles turn clockwise on the picture.
  if (to >= from) {
    cairo_arc(surface_->cairo, center.x, center.y, radius, from * kDegToRad, to * kDegToRad);
  } else {
    // `cairo_arc` would raise `to` by full turns until it passed `from`: 90 to 0 would sweep 270
    // degrees forwards instead of 90 back.
    cairo_arc_negative(surface_->cairo, center.x, center.y, radius, from * kDegToRad, to * kDegToRad);
  }
  return *this;
}

Painter& Painter::Close() {
  cairo_close_path(surface_->cairo);
  return *this;
}

Painter& Painter::Line(Vec2 from, Vec2 to) { return MoveTo(from).LineTo(to); }

Painter& Painter::Polyline(const std::vector<Vec2>& points) {
  for (size_t i = 0; i < points.size(); ++i) i == 0 ? MoveTo(points[i]) : LineTo(points[i]);
  return *this;
}

Painter& Painter::Polygon(const std::vector<Vec2>& points) {
  // Without points, `Close` would act on whatever subpath was already open.
  if (points.empty()) return *this;
  return Polyline(points).Close();
}

Painter& Painter::Rectangle(Rect r, float cornerRadius) {
  // Opposite corners may at most meet: a 40 by 10 rectangle asked for radius 8 gets 5.
  cornerRadius = Clamp(cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
  if (cornerRadius <= 0) {
    cairo_rectangle(surface_->cairo, r.x, r.y, r.width, r.height);
    return *this;
  }
  const float k = cornerRadius;
  // Drops the current point, so that no line runs from the previous shape to the first arc. The
  // arcs go clockwise from the top right; cairo joins them with the straight sides, and `Close`
  // adds the top edge.
  cairo_new_sub_path(surface_->cairo);
  Arc({r.x + r.width - k, r.y + k}, k, -90, 0);
  Arc({r.x + r.width - k, r.y + r.height - k}, k, 0, 90);
  Arc({r.x + k, r.y + r.height - k}, k, 90, 180);
  Arc({r.x + k, r.y + k}, k, 180, 270);
  return Close();
}

Painter& Painter::Circle(Vec2 center, float radius) {
  cairo_new_sub_path(surface_->cairo);
  cairo_arc(surface_->cairo, center.x, center.y, radius, 0, 2 * kPi);
  return Close();
}

Painter& Painter::Ellipse(Vec2 center, Vec2 radii) {
  // A zero scale cannot be inverted and would put the context into a lasting error state.
  if (radii.x <= 0 || radii.y <= 0) return *this;
  cairo_save(surface_->cairo);
  cairo_translate(surface_->cairo, center.x, center.y);
  cairo_scale(surface_->cairo, radii.x, radii.y);
  cairo_new_sub_path(surface_->cairo);
  cairo_arc(surface_->cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(surface_->cairo);
  // Points are transformed as they enter the path, and the path is not part of the saved state.
  // The ellipse therefore survives the restore, and a later stroke has an even width.
  cairo_restore(surface_->cairo);
  return *this;
}

Painter& Painter::Star(Vec2 center, float outerRadius, float innerRadius, int points) {
  points = std::max(points, 2);
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top, as y points down, and alternates outer and inner corners. Five points
    // give ten corners, 36 degrees apart.
    const float angle = -90 + 180.0f * i / points;
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    corners.push_back(center + Vec2(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)) * radius);
  }
  return Polygon(corners);
}

Painter& Painter::Text(std::string_view text, Vec2 at, const Lettering& lettering) {
  if (text.empty()) return *this;
  cairo_t* cr = surface_->cairo;
  surface_->Letters(text, lettering);
  const std::string copy(text);
  cairo_text_extents_t extents;
  // Measured again at the size `Letters` settled on, so alignment uses the shrunken width.
  cairo_text_extents(cr, copy.c_str(), &extents);
  cairo_text_extents_t capital;
  cairo_text_extents(cr, "H", &capital);
  float x = at.x;
  if (lettering.align == Lettering::Align::Center) x -= float(extents.x_advance) / 2;
  if (lettering.align == Lettering::Align::Right) x -= float(extents.x_advance);
  // `at.y` is the middle of a capital, whatever letters the text has. The bearing is negative
  // upwards: -14 for "H" puts the baseline 7 below `at.y`.
  cairo_move_to(cr, x, at.y - capital.y_bearing / 2);
  cairo_text_path(cr, copy.c_str());
  return *this;
}

Painter& Painter::Icon(char32_t codePoint, Vec2 center, float size) {
  cairo_t* cr = surface_->cairo;
  cairo_set_font_face(cr, FontFace("Material Icons"));
  cairo_set_font_size(cr, size);
  const std::string glyph = Utf8(codePoint);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, glyph.c_str(), &extents);
  // Centres the inked box, not the advance, so uneven margins in a glyph do not shift it.
  cairo_move_to(cr, center.x - extents.x_bearing - extents.width / 2,
                center.y - extents.y_bearing - extents.height / 2);
  cairo_text_path(cr, glyph.c_str());
  return *this;
}

Painter& Painter::Fill(const Brush& brush) {
  cairo_set_fill_rule(surface_->cairo, CAIRO_FILL_RULE_WINDING);
  surface_->Source(brush);
  cairo_fill(surface_->cairo);
  return *this;
}

Painter& Painter::FillEvenOdd(const Brush& brush) {
  cairo_set_fill_rule(surface_->cairo, CAIRO_FILL_RULE_EVEN_ODD);
  surface_->Source(brush);
  cairo_fill(surface_->cairo);
  // `Erase` and `Clip` set no rule of their own and rely on winding being in force.
  cairo_set_fill_rule(surface_->cairo, CAIRO_FILL_RULE_WINDING);
  return *this;
}

Painter& Painter::Stroke(const Brush& brush, float width, const std::vector<double>& dashes) {
  cairo_t* cr = surface_->cairo;
  surface_->Source(brush);
  cairo_set_line_width(cr, width);
  if (!dashes.empty()) {
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    // Round caps would lengthen each dash by half the line width at both ends: at width 4, a gap
    // of 4 would close.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  }
  cairo_stroke(cr);
  if (!dashes.empty()) {
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  return *this;
}

Painter& Painter::FillOutlined(const Brush& fill, const Brush& outline, float width) {
  cairo_t* cr = surface_->cairo;
  surface_->Source(outline);
  // The line straddles the path and the fill then covers its inner half, so width 3 strokes 6 and
  // leaves 3 outside. A translucent fill lets the inner half show through.
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  return Fill(fill);
}

Painter& Painter::Erase() {
  cairo_t* cr = surface_->cairo;
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // The operator outlasts the call, so leaving it would make later painting erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  return *this;
}

Painter& Painter::Clip() {
  // Narrows the clip already in force; only a `Restore` to an earlier `Save` widens it again.
  cairo_clip(surface_->cairo);
  return *this;
}

Painter& Painter::Background(const Brush& brush) {
  surface_->Source(brush);
  // Covers the whole clip area, ignoring the path and leaving it in place.
  cairo_paint(surface_->cairo);
  return *this;
}

Painter& Painter::Picture(const Bitmap& bitmap, Rect where, float opacity) {
  // Zero sizes would give a scale without an inverse. Negative ones pass and mirror the picture.
  if (bitmap.width <= 0 || bitmap.height <= 0 || where.width == 0 || where.height == 0) return *this;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    // Turns the rows over: with height 4, row 0 reads source row 3.
    const uint32_t* source = &bitmap.pixels[size_t(bitmap.height - 1 - y) * bitmap.width];
    for (int x = 0; x < bitmap.width; ++x) {
      const uint32_t p = source[x];
      const uint32_t a = p >> 24;
      // Multiplies by alpha, rounding down: red 200 at alpha 128 becomes 100. Red moves from the
      // lowest byte to the third.
      const uint32_t r = (p & 255) * a / 255, g = (p >> 8 & 255) * a / 255, b = (p >> 16 & 255) * a / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  // Cairo must be told of pixels written behind its back before it draws from them.
  cairo_surface_mark_dirty(image);
  cairo_t* cr = surface_->cairo;
  cairo_save(cr);
  cairo_translate(cr, where.x, where.y);
  cairo_scale(cr, where.width / bitmap.width, where.height / bitmap.height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
  cairo_surface_destroy(image);
  return *this;
}

Painter& Painter::Save() {
  cairo_save(surface_->cairo);
  return *this;
}

Painter& Painter::Restore() {
  // Must pair with an earlier `Save`; an extra one puts the context into an error state.
  cairo_restore(surface_->cairo);
  return *this;
}

Painter& Painter::Translate(Vec2 offset) {
  // Affects only points added afterwards; those already in the path stay put.
  cairo_translate(surface_->cairo, offset.x, offset.y);
  return *this;
}

Painter& Painter::Rotate(float degrees) {
  cairo_rotate(surface_->cairo, degrees * kDegToRad);
  return *this;
}

Painter& Painter::Scale(Vec2 factors) {
  // Line widths follow the scale in force when the stroke is made, not when the path was built.
  cairo_scale(surface_->cairo, factors.x, factors.y);
  return *this;
}

float Painter::TextWidth(std::string_view text, const Lettering& lettering) {
  if (text.empty()) return 0;
  // The result is the width after any shrinking to `maxWidth`. The font on the context changes,
  // but the path does not.
  surface_->Letters(text, lettering);
  const std::string copy(text);
  cairo_text_extents_t extents;
  cairo_text_extents(surface_->cairo, copy.c_str(), &extents);
  return float(extents.x_advance);
}

Bitmap Painter::ToBitmap() const {
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface_->surface);
  const int width = cairo_image_surface_get_width(surface_->surface);
  const int height = cairo_image_surface_get_height(surface_->surface);
  const int stride = cairo_image_surface_get_stride(surface_->surface);
  const unsigned char* data = cairo_image_surface_get_data(surface_->surface);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    uint32_t* target = &bitmap.pixels[size_t(height - 1 - y) * width];
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
      if (a > 0 && a < 255) {
        // Divides alpha out again, to the nearest value: 100 at alpha 128 gives 199, so a 200 put
        // in by `Picture` can come back one lower. Alpha 0 is skipped to avoid dividing by zero,
        // and 255 needs no change.
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      target[x] = r | g << 8 | b << 16 | a << 24;
    }
  }
  return bitmap;
}

}  // namespace zt
