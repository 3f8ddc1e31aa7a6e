#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/mesh.h"

namespace zt {

enum class Shading { Flat, Smooth };
/// Whether the ends of a cylinder, loft or tube are closed.
enum class Caps { Closed, Open };

/// Scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));

/// Assembles a mesh from shapes. Each shape takes the builder's current colour, slot, placement and texture area:
///
///     MeshBuilder mesh;
///     mesh.SetColor(kSteel).Cylinder({0, 0, 0}, {0, 4, 0}, 0.1f, 6);
///     mesh.SetSlot(1).SetColor(colors::kWhite).Box({0, 4, 0.5f}, {0.3f, 0.1f, 1});
///     return mesh.Build("Lamp");
///
/// Solids face outwards whichever way their outlines run. Loose faces list their corners clockwise seen from the front.
class MeshBuilder {
 public:
  MeshBuilder& SetColor(Color color);
  /// The submesh, and so the material slot, that the following shapes go to.
  MeshBuilder& SetSlot(int slot);
  /// The part of the texture that a face's 0..1 coordinates cover: an atlas cell, one texel (no size), or repeats.
  MeshBuilder& SetUvArea(Rect area);
  /// Places the following shapes, within any earlier `Push`, until `Pop`. Mirroring keeps the faces outwards.
  MeshBuilder& Push(const Mat4& placement);
  MeshBuilder& Push(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));
  MeshBuilder& Pop();
  /// Runs `add` as it stands and once more mirrored in x.
  MeshBuilder& BothSides(const std::function<void()>& add);

  uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c);
  /// Bottom left, top left, top right, bottom right.
  MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  /// A flat outline, convex or not, turned to face `facing`.
  MeshBuilder& Polygon(const std::vector<Vec3>& outline, Vec3 facing);
  /// A level rectangle facing up; `size` is along x and z.
  MeshBuilder& Floor(Vec3 center, Vec2 size);
  /// An upright rectangle facing -z, as a sign faces a driver who heads along +z.
  MeshBuilder& Panel(Vec3 center, Vec2 size, Quat rotation = {});
  MeshBuilder& Disc(Vec3 center, Vec3 normal, float radius, int segments = 16);
  MeshBuilder& Ring(Vec3 center, Vec3 normal, float innerRadius, float outerRadius, int segments = 16);
  /// A band facing up along a path; v counts widths travelled.
  MeshBuilder& Ribbon(const std::vector<Vec3>& path, float width);

  MeshBuilder& Box(Vec3 center, Vec3 size, Quat rotation = {});
  /// A box with cut edges.
  MeshBuilder& BevelledBox(Vec3 center, Vec3 size, float bevel, Quat rotation = {});
  /// A box that stands on `base` and narrows to `topSize` (x and z).
  MeshBuilder& TaperedBox(Vec3 base, Vec2 baseSize, Vec2 topSize, float height, Vec2 topOffset = {});
  /// A box from one point to another.
  MeshBuilder& Beam(Vec3 from, Vec3 to, Vec2 thickness);
  MeshBuilder& Cylinder(Vec3 from, Vec3 to, float radius, int segments = 12, Caps caps = Caps::Closed);
  MeshBuilder& Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int segments = 12, Caps caps = Caps::Closed,
                    Shading shading = Shading::Smooth);
  MeshBuilder& Sphere(Vec3 center, float radius, int segments = 12, Shading shading = Shading::Smooth);
  MeshBuilder& Ellipsoid(Vec3 center, Vec3 radii, int segments = 12, Shading shading = Shading::Smooth);
  MeshBuilder& Torus(Vec3 center, Vec3 axis, float radius, float tubeRadius, int segments = 20, int sides = 8);
  MeshBuilder& Tube(const std::vector<Vec3>& path, float radius, int sides = 6, Caps caps = Caps::Closed);
  /// Turns a profile of (radius, height) points about `axis`. Walked upwards, the profile faces away from the axis.
  MeshBuilder& Lathe(Vec3 origin, Vec3 axis, const std::vector<Vec2>& profile, int segments = 16,
                     Shading shading = Shading::Smooth);
  /// Sweeps a flat outline along `offset`.
  MeshBuilder& Extrude(const std::vector<Vec3>& outline, Vec3 offset, Shading shading = Shading::Flat);
  /// Skins closed cross-sections that have the same number of points; u runs around and v along.
  MeshBuilder& Loft(const std::vector<std::vector<Vec3>>& sections, Shading shading = Shading::Smooth,
                    Caps caps = Caps::Closed);
  /// An open sheet. Seen from the front, each row runs to the right and the rows follow upwards.
  MeshBuilder& Sheet(const std::vector<std::vector<Vec3>>& rows, Shading shading = Shading::Smooth);

  /// Adds another mesh, tinted by the current colour; its slots count on from the current one.
  MeshBuilder& Append(const MeshData& other);

  MeshData& Data() { return data_; }
  bool IsEmpty() const { return data_.vertices.empty(); }
  /// Hands the mesh over and leaves the builder empty.
  Asset<Mesh> Build(std::string name = {});

 private:
  struct Placement {
    Mat4 points{1};
    glm::mat3 normals{1};
    bool mirrored = false;
  };

  void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Rect& uv);
  void Skin(const std::vector<std::vector<Vec3>>& rows, Shading shading, bool wraps);

  MeshData data_;
  std::vector<Placement> placements_;
  Color color_ = colors::kWhite;
  uint32_t packedColor_ = 0xffffffff;
  Rect uvArea_{0, 0, 1, 1};
  int slot_ = 0;
};

}  // namespace zt
