/*
 * Turns shapes into vertices and triangles. Round and swept shapes become rows of points that
 * `Skin` joins, flat quads go through `Face`, and caps through `Polygon` or `Ring`; all end in
 * `AddVertex` and `AddTriangle`, which apply the current placement, colour, texture area and slot.
 * These settings affect only what is added after them. Shapes are wound before the placement is
 * applied, and a mirroring placement is corrected in `AddTriangle` alone. `Build` hands the data
 * to a mesh and leaves the builder ready for another.
 */
#include "engine/render/mesh_builder.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/template.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zt {
namespace {

// Compared with squared lengths of cross products, whose length is twice a triangle's area:
// triangles below about 0.0000005 square units count as empty. `Polygon` also uses it as the
// smallest span to divide by.
constexpr float kTiny = 1e-12f;

/// Two unit vectors that span the plane across `axis`, so that (right, up, axis) is left-handed like (x, y, z).
void Across(Vec3 axis, Vec3& right, Vec3& up) {
  axis = Normalized(axis);
  // The reference must not be parallel to the axis, or the cross product vanishes. Within about 8
  // degrees of vertical, where |y| reaches 0.99, forward replaces up.
  const Vec3 reference = std::abs(axis.y) < 0.99f ? kUp : kForward;
  right = Normalized(Cross(reference, axis));
  up = Cross(axis, right);
}

Vec3 Centroid(const std::vector<Vec3>& points) {
  Vec3 sum{0};
  for (Vec3 p : points) sum += p;
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

/// Its direction follows the winding; its length is twice the area.
Vec3 NewellNormal(const std::vector<Vec3>& outline) {
  Vec3 normal{0};
  for (size_t i = 0; i < outline.size(); ++i) normal += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return normal;
}

// Positive when `b` lies anticlockwise of `a`; as a triangle's two sides, they give twice its
// signed area.
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c anticlockwise. Points on an edge count as inside, so an ear whose edge touches
// another corner is not cut.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross2(b - a, p - a);
  const float d2 = Cross2(c - b, p - b);
  const float d3 = Cross2(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

/// Ear clipping of a simple polygon; the triangles index into `points` and run anticlockwise in 2D.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& points) {
  std::vector<std::array<int, 3>> triangles;
  const int n = static_cast<int>(points.size());
  if (n < 3) return triangles;
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross2(points[i], points[(i + 1) % n]);
  std::vector<int> ring(n);
  // The tests below assume an anticlockwise ring, so a clockwise outline, whose area is negative,
  // is walked backwards. The indices still refer to the caller's order.
  for (int i = 0; i < n; ++i) ring[i] = area >= 0 ? i : n - 1 - i;
  int guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    const int size = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < size; ++i) {
      const int ia = ring[(i + size - 1) % size], ib = ring[i], ic = ring[(i + 1) % size];
      const Vec2 a = points[ia], b = points[ib], c = points[ic];
      // A reflex or straight corner is not an ear.
      if (Cross2(b - a, c - a) <= 0) continue;
      bool empty = true;
      for (int j : ring) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(points[j], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    // A degenerate outline: fan the rest rather than loop for ever.
    if (!clipped) break;
  }
  // Covers the last triangle of a normal outline as well as whatever a degenerate one left uncut.
  for (size_t i = 1; i + 1 < ring.size(); ++i) triangles.push_back({ring[0], ring[i], ring[i + 1]});
  return triangles;
}

}  // namespace

// Points are scaled first, then rotated, then moved, so the scale works along the shape's own
// axes.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation), scale);
}

MeshBuilder& MeshBuilder::SetColor(Color color) {
  // Kept unpacked too, because `Append` multiplies by it; `AddVertex` needs only the packed form.
  color_ = color;
  packedColor_ = color.Packed();
  return *this;
}

MeshBuilder& MeshBuilder::SetSlot(int slot) {
  slot_ = std::max(slot, 0);
  // Skipped slots get empty lists: slot 3 on an empty builder makes four. Lists are only added,
  // never removed.
  if (data_.submeshes.size() <= static_cast<size_t>(slot_)) data_.submeshes.resize(slot_ + 1);
  return *this;
}

MeshBuilder& MeshBuilder::SetUvArea(Rect area) {
  uvArea_ = area;
  return *this;
}

MeshBuilder& MeshBuilder::Push(const Mat4& placement) {
  Placement next;
  // A new placement is relative to the one below it, and the stack stores the combined matrix, so
  // `AddVertex` needs only the top.
  next.points = placements_.empty() ? placement : placements_.back().points * placement;
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling. It needs
  // an invertible matrix, so no axis may be scaled by 0.
  next.normals = glm::transpose(glm::inverse(glm::mat3(next.points)));
  // Taken from the combined matrix, so a mirror inside a mirror counts as none.
  next.mirrored = glm::determinant(glm::mat3(next.points)) < 0;
  placements_.push_back(next);
  return *this;
}

MeshBuilder& MeshBuilder::Push(Vec3 position, Quat rotation, Vec3 scale) {
  return Push(Compose(position, rotation, scale));
}

MeshBuilder& MeshBuilder::Pop() {
  if (!placements_.empty()) placements_.pop_back();
  return *this;
}

// Runs `add` twice, the second time mirrored across x = 0 of the current placement. `add` must pop
// whatever it pushes, or the final `Pop` removes the wrong placement. Colour or slot changes made
// in it carry over into the second run.
MeshBuilder& MeshBuilder::BothSides(const std::function<void()>& add) {
  add();
  Push(Compose({}, {}, {-1, 1, 1}));
  add();
  return Pop();
}

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  if (!placements_.empty()) {
    const Placement& placement = placements_.back();
    position = placement.points * Vec4(position, 1);
    normal = Normalized(placement.normals * normal);
  }
  // Squeezes 0..1 into the chosen area: with x from 0.5 to 1, a u of 0.5 becomes 0.5 + 0.5 * 0.5 =
  // 0.75. Values above 1 run past the area.
  const Vec2 mapped = uvArea_.Min() + uv * uvArea_.Size();
  data_.vertices.push_back({.position = position, .normal = normal, .uv = mapped, .color = packedColor_});
  return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Makes sure that the slot's list exists; after `Build` the builder has none.
  SetSlot(slot_);
  auto& indices = data_.submeshes[slot_];
  // Mirroring turns a clockwise triangle anticlockwise, so two corners trade places to keep its
  // front outwards.
  const bool mirrored = !placements_.empty() && placements_.back().mirrored;
  indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 normal = Normalized(Cross(b - a, c - a));
  const uint32_t ia = AddVertex(a, normal, {0, 0});
  const uint32_t ib = AddVertex(b, normal, {0, 1});
  const uint32_t ic = AddVertex(c, normal, {1, 1});
  AddTriangle(ia, ib, ic);
  return *this;
}

// Takes the corners clockwise from the front, starting at the texture's bottom left. The four
// vertices belong to this face alone, so its edges stay sharp against its neighbours.
void MeshBuilder::Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Rect& uv) {
  // The cross product of the diagonals is the sum of both triangles' normals. It therefore suits
  // bent quads and still works when two neighbouring corners coincide, as at the top of a pyramid.
  Vec3 normal = Normalized(Cross(c - a, d - b));
  if (normal == Vec3(0)) normal = Normalized(Cross(b - a, c - a));
  const uint32_t ia = AddVertex(a, normal, uv.Min());
  const uint32_t ib = AddVertex(b, normal, {uv.x, uv.y + uv.height});
  const uint32_t ic = AddVertex(c, normal, uv.Max());
  const uint32_t id = AddVertex(d, normal, {uv.x + uv.width, uv.y});
  AddTriangle(ia, ib, ic);
  AddTriangle(ia, ic, id);
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Face(a, b, c, d, {0, 0, 1, 1});
  return *this;
}

MeshBuilder& MeshBuilder::Polygon(const std::vector<Vec3>& outline, Vec3 facing) {
  if (outline.size() < 3) return *this;
  facing = Normalized(facing);
  // Without a given direction, the outline's winding decides which side is the front.
  if (facing == Vec3(0)) facing = Normalized(NewellNormal(outline));
  Vec3 right, up;
  Across(facing, right, up);
  std::vector<Vec2> flat;
  Vec2 low{kInfinity}, high{-kInfinity};
  for (Vec3 p : outline) {
    // Flattens the outline into the plane across `facing`, for cutting it up and for placing the
    // texture.
    flat.emplace_back(Dot(p, right), Dot(p, up));
    low = glm::min(low, flat.back());
    high = glm::max(high, flat.back());
  }
  // The texture is stretched over the outline's bounding box. The lower limit avoids dividing by
  // zero when all points lie on one line.
  const Vec2 span = glm::max(high - low, Vec2(kTiny));
  std::vector<uint32_t> ids;
  for (size_t i = 0; i < outline.size(); ++i) ids.push_back(AddVertex(outline[i], facing, (flat[i] - low) / span));
  for (const auto& t : Triangulate(flat)) {
    const Vec3 a = outline[t[0]], b = outline[t[1]], c = outline[t[2]];
    // Checked for each triangle, because the fan that finishes a degenerate outline may contain
    // some that run the other way.
    if (Dot(Cross(b - a, c - a), facing) >= 0) {
      AddTriangle(ids[t[0]], ids[t[1]], ids[t[2]]);
    } else {
      AddTriangle(ids[t[0]], ids[t[2]], ids[t[1]]);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Floor(Vec3 center, Vec2 size) {
  const Vec2 h = size * 0.5f;
  // Seen from above, u runs along +x and v along +z.
  Face(center + Vec3(-h.x, 0, -h.y), center + Vec3(-h.x, 0, h.y), center + Vec3(h.x, 0, h.y),
       center + Vec3(h.x, 0, -h.y), {0, 0, 1, 1});
  return *this;
}

MeshBuilder& MeshBuilder::Panel(Vec3 center, Vec2 size, Quat rotation) {
  const Vec2 h = size * 0.5f;
  auto at = [&](float x, float y) { return center + rotation * Vec3(x, y, 0); };
  Face(at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y), {0, 0, 1, 1});
  return *this;
}

MeshBuilder& MeshBuilder::Disc(Vec3 center, Vec3 normal, float radius, int segments) {
  // An inner radius of 0 makes `Ring` fan out from a middle vertex.
  return Ring(center, normal, 0, radius, segments);
}

MeshBuilder& MeshBuilder::Ring(Vec3 center, Vec3 normal, float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  normal = Normalized(normal);
  Vec3 right, up;
  Across(normal, right, up);
  const bool solid = innerRadius <= 0;
  const uint32_t middle = solid ? AddVertex(center, normal, {0.5f, 0.5f}) : 0;
  std::vector<uint32_t> inner, outer;
  // One rim point more than there are segments: the last repeats the first, so the loop below can
  // use i + 1 without wrapping.
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2 * kPi * i / segments;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    outer.push_back(AddVertex(center + (right * dir.x + up * dir.y) * outerRadius, normal, 0.5f + dir * 0.5f));
    if (!solid) {
      // The texture lies flat across the ring rather than around it. With radii 1 and 2 the share
      // is 0.25, so the inner edge samples halfway between the texture's middle and its border.
      const float share = innerRadius / outerRadius * 0.5f;
      inner.push_back(AddVertex(center + (right * dir.x + up * dir.y) * innerRadius, normal, 0.5f + dir * share));
    }
  }
  // Anticlockwise in (right, up) is clockwise seen from the front, which lies along `normal`.
  for (int i = 0; i < segments; ++i) {
    if (solid) {
      AddTriangle(middle, outer[i], outer[i + 1]);
    } else {
      AddTriangle(inner[i], outer[i], outer[i + 1]);
      AddTriangle(inner[i], outer[i + 1], inner[i + 1]);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Ribbon(const std::vector<Vec3>& path, float width) {
  if (path.size() < 2) return *this;
  std::vector<uint32_t> left, right;
  float travelled = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // The direction comes from the points on both sides, which halves the turn at a bend; the
    // first and last points have only one neighbour to use.
    const Vec3 ahead = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    // Only the horizontal part counts, so the band never banks sideways, even on a slope. A
    // vertical stretch has no horizontal part and falls back to the right.
    Vec3 side = Normalized(Cross(kUp, Vec3(ahead.x, 0, ahead.z)));
    if (side == Vec3(0)) side = kRight;
    const Vec3 normal = Normalized(Cross(ahead, side));
    if (i > 0) travelled += Distance(path[i], path[i - 1]);
    // One repeat of the texture is as long as the band is wide: 6 units along a band 2 wide gives
    // v = 3.
    const float v = width > 0 ? travelled / width : 0;
    left.push_back(AddVertex(path[i] - side * (width / 2), normal, {0, v}));
    right.push_back(AddVertex(path[i] + side * (width / 2), normal, {1, v}));
  }
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    AddTriangle(left[i], left[i + 1], right[i + 1]);
    AddTriangle(left[i], right[i + 1], right[i]);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, Quat rotation) {
  const Vec3 h = size * 0.5f;
  // Each face is its outward normal and the direction of the texture's top; the cross product of
  // the two gives the face's right.
  static constexpr std::array<std::pair<Vec3, Vec3>, 6> kFaces{{
      {{0, 0, -1}, {0, 1, 0}},
      {{0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {0, 0, 1}},
  }};
  for (const auto& [normal, up] : kFaces) {
    const Vec3 right = Cross(normal, up);
    // Multiplying by the half size turns unit directions into the distances to this face's middle
    // and edges.
    const Vec3 n = normal * h, u = up * h, r = right * h;
    auto at = [&](Vec3 local) { return center + rotation * local; };
    Face(at(n - r - u), at(n - r + u), at(n + r + u), at(n + r - u), {0, 0, 1, 1});
  }
  return *this;
}

MeshBuilder& MeshBuilder::BevelledBox(Vec3 center, Vec3 size, float bevel, Quat rotation) {
  const Vec3 h = size * 0.5f;
  // Staying just under the smallest half size keeps the flat faces from shrinking to nothing.
  bevel = Clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  if (bevel <= 0) return Box(center, size, rotation);
  // How far the flat faces reach. A cube of size 2 with a bevel of 0.25 has faces at 1 that extend
  // to 0.75, and the strips and corner triangles fill the gaps.
  const Vec3 in = h - Vec3(bevel);
  auto at = [&](Vec3 local) { return center + rotation * local; };
  // Callers may give the corners in either winding: exchanging b and d reverses it when the quad
  // looks inwards. The test runs before the rotation, which does not change the outcome.
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    if (Dot(Cross(c - a, d - b), outward) < 0) std::swap(b, d);
    Face(at(a), at(b), at(c), at(d), {0, 0, 1, 1});
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // Axes are addressed by index, so one piece of code serves all three pairs of faces.
      auto point = [&](float a, float b) {
        Vec3 p;
        p[axis] = s * h[axis];
        p[i] = a * in[i];
        p[j] = b * in[j];
        return p;
      };
      Vec3 outward{0};
      outward[axis] = s;
      quad(point(-1, -1), point(-1, 1), point(1, 1), point(1, -1), outward);
    }
    // The four edges that run along `axis`.
    for (float si : {-1.0f, 1.0f}) {
      for (float sj : {-1.0f, 1.0f}) {
        // `onI` picks which of the two neighbouring faces the point lies on. For edges along z in
        // the cube above, the strip joins (1, 0.75) to (0.75, 1).
        auto point = [&](bool onI, float along) {
          Vec3 p;
          p[axis] = along * in[axis];
          p[i] = si * (onI ? h[i] : in[i]);
          p[j] = sj * (onI ? in[j] : h[j]);
          return p;
        };
        Vec3 outward{0};
        outward[i] = si;
        outward[j] = sj;
        quad(point(true, -1), point(true, 1), point(false, 1), point(false, -1), outward);
      }
    }
  }
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const Vec3 s{sx, sy, sz};
        // One corner from each of the three faces that meet here. An odd number of negative signs
        // mirrors the triangle, and the test below turns it back.
        Vec3 a = s * Vec3(h.x, in.y, in.z), b = s * Vec3(in.x, h.y, in.z), c = s * Vec3(in.x, in.y, h.z);
        if (Dot(Cross(b - a, c - a), s) < 0) std::swap(b, c);
        Triangle(at(a), at(b), at(c));
      }
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::TaperedBox(Vec3 base, Vec2 baseSize, Vec2 topSize, float height, Vec2 topOffset) {
  const Vec2 b = baseSize * 0.5f, t = topSize * 0.5f;
  // The offset moves the top sideways, so the box can lean as well as taper.
  const Vec3 top = base + Vec3(topOffset.x, height, topOffset.y);
  // Corners anticlockwise seen from above, starting at the back left.
  const std::array<Vec3, 4> low{base + Vec3(-b.x, 0, -b.y), base + Vec3(-b.x, 0, b.y), base + Vec3(b.x, 0, b.y),
                                base + Vec3(b.x, 0, -b.y)};
  const std::array<Vec3, 4> high{top + Vec3(-t.x, 0, -t.y), top + Vec3(-t.x, 0, t.y), top + Vec3(t.x, 0, t.y),
                                 top + Vec3(t.x, 0, -t.y)};
  const Vec3 middle = (base + top) * 0.5f;
  for (int k = 0; k < 4; ++k) {
    Vec3 a = low[k], bb = high[k], c = high[(k + 1) % 4], d = low[(k + 1) % 4];
    // The way out is from the box's middle to the side's own middle. Exchanging both pairs turns
    // the side round and keeps a and d at the bottom, so the texture stays upright.
    if (Dot(Cross(c - a, d - bb), (a + c) * 0.5f - middle) < 0) std::swap(a, d), std::swap(bb, c);
    Face(a, bb, c, d, {0, 0, 1, 1});
  }
  Face(high[0], high[1], high[2], high[3], {0, 0, 1, 1});
  // The reverse order of the top makes the bottom face down.
  Face(low[0], low[3], low[2], low[1], {0, 0, 1, 1});
  return *this;
}

MeshBuilder& MeshBuilder::Beam(Vec3 from, Vec3 to, Vec2 thickness) {
  const Vec3 along = to - from;
  const float length = Length(along);
  if (length <= 0) return *this;
  const Vec3 dir = along / length;
  // The box's z axis is turned to run along the beam. A nearly vertical beam needs another up
  // direction, since one parallel to the beam would leave its roll undefined.
  const Quat rotation = LookRotation(dir, std::abs(dir.y) > 0.99f ? kForward : kUp);
  return Box((from + to) * 0.5f, {thickness.x, thickness.y, length}, rotation);
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int segments, Caps caps) {
  return Cone(from, to, radius, radius, segments, caps, Shading::Smooth);
}

MeshBuilder& MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int segments, Caps caps,
                               Shading shading) {
  const Vec3 axis = to - from;
  const float height = Length(axis);
  if (height <= 0) return *this;
  // The profile rises from `from` to `to`, the order in which `Lathe` faces outwards.
  Lathe(from, axis, {{fromRadius, 0}, {toRadius, height}}, segments, shading);
  if (caps == Caps::Closed) {
    // A cap has its own vertices and normals, so the rim stays sharp under smooth shading. A
    // pointed end needs none.
    if (fromRadius > 0) Disc(from, -axis, fromRadius, segments);
    if (toRadius > 0) Disc(to, axis, toRadius, segments);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int segments, Shading shading) {
  return Ellipsoid(center, Vec3(radius), segments, shading);
}

MeshBuilder& MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, int segments, Shading shading) {
  segments = std::max(segments, 4);
  // Half as many rings as segments gives steps of equal angle both ways: 24 segments and 12 rings
  // are 15 degrees each.
  const int rings = std::max(segments / 2, 2);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float angle = kPi * i / rings;
    // Half a circle from the bottom pole to the top one, as radius and height.
    profile.emplace_back(std::sin(angle), -std::cos(angle));
  }
  // The radii act as a placement on a unit sphere, so the normals come out right for uneven radii.
  // `Skin` looks for empty triangles before placing them, so a tiny sphere loses no more than a
  // large one.
  Push(center, {}, radii);
  Lathe({}, kUp, profile, segments, shading);
  return Pop();
}

MeshBuilder& MeshBuilder::Torus(Vec3 center, Vec3 axis, float radius, float tubeRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  Vec3 right, up;
  Across(axis, right, up);
  const Vec3 a = Normalized(axis);
  std::vector<std::vector<Vec3>> sections;
  // The last section repeats the first and closes the ring, which is why no caps are needed.
  for (int i = 0; i <= segments; ++i) {
    const float turn = 2 * kPi * i / segments;
    const Vec3 out = right * std::cos(turn) + up * std::sin(turn);
    std::vector<Vec3> section;
    for (int k = 0; k < sides; ++k) {
      const float around = 2 * kPi * k / sides;
      // The tube's circle lies in the plane of the axis and the direction outwards from the
      // centre.
      section.push_back(center + out * (radius + tubeRadius * std::cos(around)) + a * (tubeRadius * std::sin(around)));
    }
    sections.push_back(std::move(section));
  }
  return Loft(sections, Shading::Smooth, Caps::Open);
}

MeshBuilder& MeshBuilder::Tube(const std::vector<Vec3>& path, float radius, int sides, Caps caps) {
  if (path.size() < 2) return *this;
  sides = std::max(sides, 3);
  std::vector<std::vector<Vec3>> sections;
  Vec3 right, up;
  Across(path[1] - path[0], right, up);
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec3 tangent = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
    // Carry the frame along the path, so that the tube does not twist.
    right = Normalized(ProjectOnPlane(right, tangent));
    // When the path turns exactly along `right`, nothing of it is left after the projection, so a
    // new frame is picked.
    if (right == Vec3(0)) Across(tangent, right, up);
    up = Cross(tangent, right);
    std::vector<Vec3> section;
    for (int k = 0; k < sides; ++k) {
      const float angle = 2 * kPi * k / sides;
      section.push_back(path[i] + (right * std::cos(angle) + up * std::sin(angle)) * radius);
    }
    sections.push_back(std::move(section));
  }
  return Loft(sections, Shading::Smooth, caps);
}

// Turns a profile of (radius, distance along the axis) round the axis. The surface faces outwards
// when the distances rise; a falling profile faces inwards.
MeshBuilder& MeshBuilder::Lathe(Vec3 origin, Vec3 axis, const std::vector<Vec2>& profile, int segments,
                                Shading shading) {
  if (profile.size() < 2) return *this;
  segments = std::max(segments, 3);
  const Vec3 a = Normalized(axis);
  Vec3 right, forward;
  // `forward` plays the part of +z and `right` that of +x when the axis is +y.
  Across(a, right, forward);
  forward = Cross(right, a);
  std::vector<std::vector<Vec3>> rows;
  for (Vec2 point : profile) {
    std::vector<Vec3> row;
    // The full turn is left out of each row, because `Skin` wraps back to the first point.
    for (int k = 0; k < segments; ++k) {
      const float angle = 2 * kPi * k / segments;
      row.push_back(origin + a * point.y + (right * std::sin(angle) - forward * std::cos(angle)) * point.x);
    }
    rows.push_back(std::move(row));
  }
  Skin(rows, shading, true);
  return *this;
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec3>& outline, Vec3 offset, Shading shading) {
  const size_t n = outline.size();
  if (n < 3) return *this;
  const Vec3 normal = NewellNormal(outline);
  std::vector<Vec3> outward(n);
  for (size_t i = 0; i < n; ++i) {
    // Points out of the outline whichever way it is wound, since reversing it flips both the edge
    // and the normal. For (0,0), (1,0), (1,1), (0,1) the normal is +z and the first edge gives (0,
    // -1, 0).
    outward[i] = Normalized(Cross(outline[(i + 1) % n] - outline[i], normal));
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t next = (i + 1) % n;
    Vec3 a = outline[i], b = outline[i] + offset, c = outline[next] + offset, d = outline[next];
    // Depends on whether `offset` runs with or against the outline's normal, so it has to be
    // measured.
    const bool flip = Dot(Cross(c - a, d - b), outward[i]) < 0;
    if (shading == Shading::Flat) {
      if (flip) std::swap(a, d), std::swap(b, c);
      Face(a, b, c, d, {0, 0, 1, 1});
      continue;
    }
    // Each corner takes the mean of its two edges, so neighbouring sides agree on the normal where
    // they meet.
    const Vec3 n0 = Normalized(outward[(i + n - 1) % n] + outward[i]);
    const Vec3 n1 = Normalized(outward[i] + outward[next]);
    // The texture goes once round the outline: with four edges, the second covers u from 0.25 to
    // 0.5. Every side has its own vertices, so the last one ends at 1 instead of running back to
    // 0.
    const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
    const uint32_t ia = AddVertex(a, n0, {u0, 0}), ib = AddVertex(b, n0, {u0, 1});
    const uint32_t ic = AddVertex(c, n1, {u1, 1}), id = AddVertex(d, n1, {u1, 0});
    // The normals already point outwards, so only the triangles' order changes.
    if (flip) {
      AddTriangle(ia, ic, ib);
      AddTriangle(ia, id, ic);
    } else {
      AddTriangle(ia, ib, ic);
      AddTriangle(ia, ic, id);
    }
  }
  const Vec3 along = Normalized(offset);
  Polygon(outline, -along);
  std::vector<Vec3> top;
  for (Vec3 p : outline) top.push_back(p + offset);
  Polygon(top, along);
  return *this;
}

// All sections need as many points as the first, matched by index; a shorter one can make `at`
// throw.
MeshBuilder& MeshBuilder::Loft(const std::vector<std::vector<Vec3>>& sections, Shading shading, Caps caps) {
  if (sections.size() < 2 || sections[0].size() < 3) return *this;
  // Face outwards whichever way the sections run: compare the skin's facing with the way out of each section.
  float facing = 0;
  for (size_t r = 0; r + 1 < sections.size(); ++r) {
    const auto& low = sections[r];
    const auto& high = sections[r + 1];
    const Vec3 middle = (Centroid(low) + Centroid(high)) * 0.5f;
    for (size_t c = 0; c < low.size(); ++c) {
      const size_t next = (c + 1) % low.size();
      const Vec3 normal = Cross(high.at(next) - low[c], low[next] - high.at(c));
      // Summed over the whole skin, so a few folded quads do not decide the direction.
      facing += Dot(normal, (low[c] + high.at(next)) * 0.5f - middle);
    }
  }
  if (facing >= 0) {
    Skin(sections, shading, true);
  } else {
    // Reversing every section flips the winding without changing which points are joined.
    auto reversed = sections;
    for (auto& section : reversed) std::reverse(section.begin(), section.end());
    Skin(reversed, shading, true);
  }
  if (caps == Caps::Closed) {
    const Vec3 first = Centroid(sections.front()), second = Centroid(sections[1]);
    const Vec3 last = Centroid(sections.back()), beforeLast = Centroid(sections[sections.size() - 2]);
    // Each cap looks away from the neighbouring section, whichever way its outline is wound.
    Polygon(sections.front(), first - second);
    Polygon(sections.back(), last - beforeLast);
  }
  return *this;
}

// The front is the side from which later rows lie higher and later points further right.
MeshBuilder& MeshBuilder::Sheet(const std::vector<std::vector<Vec3>>& rows, Shading shading) {
  Skin(rows, shading, false);
  return *this;
}

void MeshBuilder::Skin(const std::vector<std::vector<Vec3>>& rows, Shading shading, bool wraps) {
  if (rows.size() < 2 || rows[0].size() < 2) return;
  const size_t count = rows.size();
  const size_t width = rows[0].size();
  // A closed skin gets one more column, a repeat of the first with u = 1. Eight points make nine
  // columns with u in steps of 1/8; without the repeat, the last quad would squeeze the whole
  // texture in backwards.
  const size_t columns = wraps ? width + 1 : width;
  // The remainder brings the extra column back to the first point. Rows must be as long as the
  // first one, or `at` throws.
  auto at = [&](size_t r, size_t c) { return rows[r].at(c % width); };
  auto corners = [&](size_t r, size_t c) {
    return std::array<Vec3, 4>{at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1)};
  };
  auto uv = [&](size_t r, size_t c) {
    return Vec2(static_cast<float>(c) / (columns - 1), static_cast<float>(r) / (count - 1));
  };

  if (shading == Shading::Flat) {
    for (size_t r = 0; r + 1 < count; ++r) {
      for (size_t c = 0; c + 1 < columns; ++c) {
        const auto q = corners(r, c);
        const Vec2 low = uv(r, c), high = uv(r + 1, c + 1);
        const Vec3 normal = Normalized(Cross(q[2] - q[0], q[3] - q[1]));
        const uint32_t a = AddVertex(q[0], normal, low), b = AddVertex(q[1], normal, {low.x, high.y});
        const uint32_t cc = AddVertex(q[2], normal, high), d = AddVertex(q[3], normal, {high.x, low.y});
        // Where a row shrinks to a point, as at a pole or a cone's tip, one triangle of each quad
        // is empty and is left out.
        if (LengthSquared(Cross(q[1] - q[0], q[2] - q[0])) > kTiny) AddTriangle(a, b, cc);
        if (LengthSquared(Cross(q[2] - q[0], q[3] - q[0])) > kTiny) AddTriangle(a, cc, d);
      }
    }
    return;
  }

  // Smooth: each point takes the sum of the faces around it, across the seam of a closed skin too.
  std::vector<Vec3> normals(count * width, Vec3(0));
  for (size_t r = 0; r + 1 < count; ++r) {
    for (size_t c = 0; c + 1 < columns; ++c) {
      const auto q = corners(r, c);
      // Left unnormalised, so larger faces weigh more in the sum.
      const Vec3 normal = Cross(q[2] - q[0], q[3] - q[1]);
      for (auto [dr, dc] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        normals[(r + dr) * width + (c + dc) % width] += normal;
    }
  }
  // The builder may already hold other shapes, so indices start after their vertices.
  const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
  for (size_t r = 0; r < count; ++r) {
    for (size_t c = 0; c < columns; ++c) {
      Vec3 normal = Normalized(normals[r * width + c % width]);
      // Row by row and without skipping any, because `index` computes positions from that order.
      AddVertex(at(r, c), normal, uv(r, c));
    }
  }
  auto index = [&](size_t r, size_t c) { return first + static_cast<uint32_t>(r * columns + c); };
  for (size_t r = 0; r + 1 < count; ++r) {
    for (size_t c = 0; c + 1 < columns; ++c) {
      const auto q = corners(r, c);
      if (LengthSquared(Cross(q[1] - q[0], q[2] - q[0])) > kTiny)
        AddTriangle(index(r, c), index(r + 1, c), index(r + 1, c + 1));
      if (LengthSquared(Cross(q[2] - q[0], q[3] - q[0])) > kTiny)
        AddTriangle(index(r, c), index(r + 1, c + 1), index(r, c + 1));
    }
  }
}

// Copies a mesh in under the current placement. `other` must not be this builder's own data, which
// grows while `other` is being read.
MeshBuilder& MeshBuilder::Append(const MeshData& other) {
  const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
  for (const Vertex& vertex : other.vertices) {
    const uint32_t id = AddVertex(vertex.position, vertex.normal, {});
    Vertex& added = data_.vertices[id];
    // Written after `AddVertex`, so the mesh keeps its own coordinates whatever texture area is
    // set.
    added.uv = vertex.uv;
    // Unpacks the colour, lowest byte first, to multiply it by the builder's current one; white
    // leaves it as it was.
    added.color =
        (Color::Bytes(vertex.color & 255, vertex.color >> 8 & 255, vertex.color >> 16 & 255, vertex.color >> 24) *
         color_)
            .Packed();
  }
  const int base = slot_;
  for (size_t s = 0; s < other.submeshes.size(); ++s) {
    // Submeshes keep their order from the current slot upwards: with slot 2 set, three submeshes
    // go to slots 2, 3 and 4.
    SetSlot(base + static_cast<int>(s));
    const auto& indices = other.submeshes[s];
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    }
  }
  // Later shapes go on in the slot that the caller had chosen.
  SetSlot(base);
  return *this;
}

Asset<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = MakeAsset<Mesh>(std::move(data_), std::move(name));
  // Puts the moved-from data back into a known empty state for the next mesh. The colour, texture
  // area and placements stay set.
  data_ = {};
  slot_ = 0;
  return mesh;
}

}  // namespace zt
