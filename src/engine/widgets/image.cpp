/*
 * Turns a sprite or a raw texture into quads and triangles in a widget mesh, in the local space of
 * the widget's rectangle. Image::Fill first settles the rectangle and the texture coordinates,
 * then takes one of four ways: nine patches, one whole quad, a quad cut along an axis, or a radial
 * fan. TakesPoint repeats the arithmetic of the partial fills, so a change to origins, direction
 * or amount in one has to be made in the other. Both lean on the same start direction and sweep
 * angle helpers.
 */
#include "engine/widgets/image.h"
#include "engine/render/texture.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/render/vertex_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {

namespace {

// Divides the sprite's pixel rectangle by the texture size: x 64 in a texture 256 wide gives 0.25.
// A texture without area would divide by zero, so it gets the full 0..1 range.
Rect SpriteUv(const Sprite& sprite) {
  const Vec2 size = sprite.texture ? sprite.texture->Size() : Vec2{1};
  if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
  return {sprite.rect.x / size.x, sprite.rect.y / size.y, sprite.rect.width / size.x, sprite.rect.height / size.y};
}

/// The point `share` (0..1 each) of the way across a rectangle.
Vec2 At(const Rect& rect, Vec2 share) { return rect.Min() + rect.Size() * share; }

// Y points up here, so origin 0, the bottom, is (0, -1). Origins outside 0..3 take the nearest
// valid one.
Vec2 StartDirection(int origin) {
  constexpr Vec2 kStarts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  return kStarts[std::clamp(origin, 0, 3)];
}

/// The angle from the fill's start to `direction`, 0..360, measured the way the fill runs.
float SweepAngle(Vec2 start, Vec2 direction, bool clockwise) {
  // From the bottom (0, -1) to the left (-1, 0) the signed angle is -90: a clockwise fill reaches
  // it after 90 degrees, an anticlockwise one after 270.
  float angle = SignedAngle(start, direction);  // Anticlockwise positive.
  if (clockwise) angle = -angle;
  return angle < 0 ? angle + 360 : angle;
}

// Positive degrees turn anticlockwise, the same sense as the signed angle in SweepAngle.
Vec2 Rotated(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Where a ray from the middle of the rectangle leaves it.
Vec2 EdgePoint(const Rect& rect, Vec2 direction) {
  // Each axis gives the factor at which the ray meets that pair of sides, and the smaller one is
  // met first. A ray along an axis never meets the other pair, hence infinity: in a 200 by 100
  // rectangle, direction (1, 0) gives 100 and infinity, which is the middle of the right side.
  const Vec2 half = rect.Size() / 2.0f;
  const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : kInfinity;
  const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : kInfinity;
  return rect.Center() + direction * std::min(tx, ty);
}

}  // namespace

Vec2 Image::PreferredSize() const {
  if (!sprite) return {0, 0};
  // A sliced image can stretch its middle, so it asks only for the room its scaled borders take: x
  // and z across, y and w up.
  if (type == ImageType::Sliced) {
    return Vec2{sprite->border.x + sprite->border.z, sprite->border.y + sprite->border.w} * borderScale;
  }
  return sprite->rect.Size();
}

void Image::SetNativeSize() {
  if (sprite) Rectangle().SetSize(sprite->rect.Size());
}

void Image::Fill(WidgetMesh& mesh) const {
  Rect rect = Rectangle().LocalRect();
  const Color shown = color * tint;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    mesh.texture = sprite->texture;
    uv = SpriteUv(*sprite);
    if (preserveAspect && type != ImageType::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0) {
      const float aspect = sprite->rect.width / sprite->rect.height;
      // A rectangle wider than the sprite is limited by its height, otherwise by its width. A
      // square sprite in 200 by 100 becomes 100 by 100, centred with 50 free on either side.
      const Vec2 fitted = rect.width / rect.height > aspect ? Vec2{rect.height * aspect, rect.height}
                                                            : Vec2{rect.width, rect.width / aspect};
      rect = {rect.Center().x - fitted.x / 2, rect.Center().y - fitted.y / 2, fitted.x, fitted.y};
    }
  }
  // A sliced image without a sprite or without borders has nothing to slice and ends as the single
  // quad further down.
  if (type == ImageType::Sliced && sprite && sprite->border != Vec4{0}) {
    // Nine patches: borders keep their size unless the rectangle is too small for them.
    Vec4 border = sprite->border * borderScale;
    // Opposite borders shrink together when they would overlap: 30 and 30 in a width of 40 scale
    // by 2/3 to 20 each, which leaves the middle column no width.
    const float shrinkX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1;
    const float shrinkY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1;
    border *= Vec4{shrinkX, shrinkY, shrinkX, shrinkY};
    const Vec2 texture = sprite->texture ? sprite->texture->Size() : Vec2{1};
    // Taken from the unscaled border, because scaling changes the size on screen and not which
    // texels belong to the border.
    const Vec4 uvBorder = sprite->border / Vec4{texture.x, texture.y, texture.x, texture.y};
    const float xs[] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    const float us[] = {uv.x, uv.x + uvBorder.x, uv.x + uv.width - uvBorder.z, uv.x + uv.width};
    const float vs[] = {uv.y, uv.y + uvBorder.y, uv.y + uv.height - uvBorder.w, uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (row == 1 && column == 1 && !fillCenter) continue;
        const Rect patch{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
        // Shrunken borders or a border of zero leave patches without area, and these add no quad.
        if (patch.width <= 0 || patch.height <= 0) continue;
        mesh.AddQuad(patch, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, shown);
      }
    }
    return;
  }
  if (type != ImageType::Filled) {
    mesh.AddQuad(rect, uv, shown);
    return;
  }
  const float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod != FillMethod::Radial360) {
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 low{0}, high{1};
    // Origin 1 anchors the fill at the far end: an amount of 0.25 covers shares 0.75 to 1. Other
    // values cover 0 to 0.25.
    if (fillOrigin == 1) {
      low[axis] = 1 - amount;
    } else {
      high[axis] = amount;
    }
    const Vec2 min = At(rect, low), max = At(rect, high);
    // The same shares cut the texture coordinates, so the sprite is uncovered bit by bit instead
    // of being squeezed into the filled part.
    const Vec2 uvMin = At(uv, low), uvMax = At(uv, high);
    mesh.AddQuad(Rect::FromCorners(min, max), Rect::FromCorners(uvMin, uvMax), shown);
    return;
  }
  // A fan from the middle through the edge points that the sweep passes.
  const Vec2 start = StartDirection(fillOrigin);
  const float sweep = amount * 360;
  std::vector<std::pair<float, Vec2>> edge;
  edge.push_back({0.0f, EdgePoint(rect, start)});
  const Vec2 corners[] = {rect.Min(), {rect.x, rect.y + rect.height}, rect.Max(), {rect.x + rect.width, rect.y}};
  for (const Vec2& corner : corners) {
    const float angle = SweepAngle(start, corner - rect.Center(), fillClockwise);
    // A corner exactly at the start or the end of the sweep would only repeat an end point, so
    // both comparisons are strict.
    if (angle > 0 && angle < sweep) edge.push_back({angle, corner});
  }
  edge.push_back({sweep, EdgePoint(rect, Rotated(start, fillClockwise ? -sweep : sweep))});
  // The corners were listed in a fixed order, while the fan needs them in sweep order. Half a
  // square, clockwise from the bottom, has points at 0, 45, 135 and 180 degrees, which makes three
  // triangles over the left half.
  std::sort(edge.begin(), edge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto vertex = [&](Vec2 point) {
    // The lower bound keeps a rectangle without width or height from dividing by zero.
    const Vec2 share = (point - rect.Min()) / glm::max(rect.Size(), Vec2{1e-6f});
    return Vertex2D{point, At(uv, share), shown.Packed()};
  };
  const Vertex2D middle = vertex(rect.Center());
  for (size_t i = 1; i < edge.size(); ++i) mesh.AddTriangle(middle, vertex(edge[i - 1].second), vertex(edge[i].second));
}

bool Image::TakesPoint(Vec2 screenPoint) const {
  if (!Widget::TakesPoint(screenPoint)) return false;
  if (type != ImageType::Filled || fillAmount >= 1) return true;
  const std::optional<Vec2> local = Rectangle().ScreenToLocal(screenPoint);
  if (!local) return false;
  const Rect rect = Rectangle().LocalRect();
  const float amount = Clamp01(fillAmount);
  if (fillMethod == FillMethod::Radial360) {
    const Vec2 direction = *local - rect.Center();
    return SweepAngle(StartDirection(fillOrigin), direction, fillClockwise) <= amount * 360;
  }
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // How far along the fill axis the point lies. At an amount of 0.25, origin 1 takes shares from
  // 0.75 up and other origins take shares up to 0.25.
  const float share = ((*local)[axis] - rect.Min()[axis]) / std::max(rect.Size()[axis], 1e-6f);
  return fillOrigin == 1 ? share >= 1 - amount : share <= amount;
}

void RawImage::Fill(WidgetMesh& mesh) const {
  mesh.texture = texture;
  mesh.AddQuad(Rectangle().LocalRect(), uvRect, color * tint);
}

// The shown part in pixels: half the width of a 256 pixel texture asks for 128.
Vec2 RawImage::PreferredSize() const { return texture ? texture->Size() * Vec2{uvRect.width, uvRect.height} : Vec2{0}; }

void Image::CopyTo(SceneObject& target) const { target.Add<Image>(*this); }

void RawImage::CopyTo(SceneObject& target) const { target.Add<RawImage>(*this); }

}  // namespace zt
