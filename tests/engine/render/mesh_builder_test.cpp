/*
 * Checks the geometry that MeshBuilder emits by measuring it instead of comparing vertex lists.
 * Closed solids come from a table and are judged by signed volume, by whether stored normals agree
 * with the winding, and by bounds. Open faces enclose no volume, so their triangles are held
 * against an expected direction instead. The last two tests follow state through the builder, such
 * as slot, colour, UV area and transform, and then the lazy building and editing of a Mesh.
 */
#include "engine/render/mesh_builder.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace zt {
namespace {

/// By the divergence theorem: positive only when the triangles face outwards.
float SignedVolume(const MeshData& data) {
  double volume = 0;
  for (const auto& indices : data.submeshes) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec3 a = data.vertices[indices[i]].position, b = data.vertices[indices[i + 1]].position,
                 c = data.vertices[indices[i + 2]].position;
      // A sixth of the triple product is the signed volume of the tetrahedron from the origin to
      // the triangle. Over a closed surface the parts outside the solid cancel, so the origin may
      // lie anywhere. For the first box, 2 by 4 by 6 with a corner at the origin, the faces at x =
      // 2, y = 4 and z = 6 give 16 each and the others nothing, which makes 48.
      volume += Dot(a, Cross(b, c)) / 6.0;
    }
  }
  return float(volume);
}

/// How many triangles have stored normals that disagree with their winding.
int NormalsAgainstWinding(const MeshData& data) {
  int wrong = 0;
  for (const auto& indices : data.submeshes) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vertex &a = data.vertices[indices[i]], &b = data.vertices[indices[i + 1]],
                   &c = data.vertices[indices[i + 2]];
      const Vec3 face = Cross(b.position - a.position, c.position - a.position);
      // The cross product points the way the winding faces, and the three normals are summed
      // because smooth shading may tilt each one. A product of zero counts as wrong too, which
      // catches triangles without area and normals left at zero.
      if (Dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
    }
  }
  return wrong;
}

struct Solid {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  float volume;  ///< Expected, within a few per cent for curved shapes.
  Bounds bounds;
};

const std::vector<Vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
// An L of area 3: a 2 by 2 square without one quarter, with its concave corner at (1, 0, 1).
const std::vector<Vec3> kEll{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};

// Gives three 1 by 1 outlines at z = 0, 1 and 2. The flag turns the order of the points within
// each outline, not the order of the outlines.
std::vector<std::vector<Vec3>> Sections(bool reversed) {
  std::vector<std::vector<Vec3>> sections;
  for (float z : {0.0f, 1.0f, 2.0f}) {
    std::vector<Vec3> s{{-0.5f, 0, z}, {-0.5f, 1, z}, {0.5f, 1, z}, {0.5f, 0, z}};
    if (reversed) std::reverse(s.begin(), s.end());
    sections.push_back(s);
  }
  return sections;
}

// Turns the order of the outlines. Used on Sections(true), it makes both orders run backwards, so
// each outline still circles the same way relative to the direction of travel and the loft must
// still face outwards.
std::vector<std::vector<Vec3>> Reversed(std::vector<std::vector<Vec3>> s) {
  std::reverse(s.begin(), s.end());
  return s;
}

TEST(MeshBuilder, SolidsFaceOutwardsWithTheirVolumeAndBounds) {
  const float pi = kPi;
  const std::vector<Solid> solids{
      {"box",
       [](MeshBuilder& b) {
         b.Box({1, 2, 3}, {2, 4, 6});
       },
       48,
       {{0, 0, 0}, {2, 4, 6}}},
      {"turned box",
       [](MeshBuilder& b) {
         b.Box({}, {1, 1, 1}, Euler(0, 90, 0));
       },
       1,
       {Vec3(-0.5f), Vec3(0.5f)}},
      {"bevelled box",
       [](MeshBuilder& b) {
         // The bevel takes a prism of 0.2 * 0.2 / 2 * 1.6 = 0.032 off each of the 12 edges, 0.384
         // in all. At each of the 8 corners it takes five sixths of a 0.2 cube, about 0.053 in
         // all. Together that is the 0.437 subtracted below.
         b.BevelledBox({}, {2, 2, 2}, 0.2f);
       },
       8 - 0.437f,
       {Vec3(-1), Vec3(1)}},
      {"tapered box",
       [](MeshBuilder& b) {
         // A frustum holds a third of the height times (A + B + sqrt(A * B)), here 3 / 3 * (4 + 1
         // + 2) = 7.
         b.TaperedBox({}, {2, 2}, {1, 1}, 3);
       },
       7,
       {{-1, 0, -1}, {1, 3, 1}}},
      {"beam",
       [](MeshBuilder& b) {
         b.Beam({0, 0, 0}, {0, 5, 0}, {1, 1});
       },
       5,
       {{-0.5f, 0, -0.5f}, {0.5f, 5, 0.5f}}},
      {"cylinder",
       [](MeshBuilder& b) {
         // A 48-sided outline has an area of about 3.133 instead of pi, 0.3 per cent short. A
         // count divisible by four lets the rim touch both axes at full radius, which the bounds
         // need.
         b.Cylinder({0, 0, 0}, {0, 2, 0}, 1, 48);
       },
       2 * pi,
       {{-1, 0, -1}, {1, 2, 1}}},
      {"cone",
       [](MeshBuilder& b) {
         b.Cone({0, 0, 0}, {3, 0, 0}, 1, 0, 48);
       },
       pi,
       {{0, -1, -1}, {3, 1, 1}}},
      {"sphere", [](MeshBuilder& b) { b.Sphere({}, 1, 48); }, 4 * pi / 3, {Vec3(-1), Vec3(1)}},
      {"flat ellipsoid",
       [](MeshBuilder& b) {
         // These sizes are half axes, whereas the boxes above take full lengths.
         b.Ellipsoid({}, {2, 1, 1}, 48, Shading::Flat);
       },
       8 * pi / 3,
       {{-2, -1, -1}, {2, 1, 1}}},
      {"torus",
       [](MeshBuilder& b) { b.Torus({}, kUp, 2, 0.5f, 48, 24); },
       2 * pi * pi * 2 * 0.25f,
       {{-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}}},
      {"tube",
       [](MeshBuilder& b) {
         b.Tube({{0, 0, 0}, {0, 0, 4}}, 0.5f, 32);
       },
       pi,
       {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 4}}},
      {"extruded square",
       [](MeshBuilder& b) {
         b.Extrude(kSquare, {0, 2, 0});
       },
       2,
       {{0, 0, 0}, {1, 2, 1}}},
      {"extruded square the other way round",
       [](MeshBuilder& b) {
         // Callers may list an outline in either direction, and the faces must still point
         // outwards.
         b.Extrude({kSquare.rbegin(), kSquare.rend()}, {0, 2, 0});
       },
       2,
       {{0, 0, 0}, {1, 2, 1}}},
      {"extruded ell, smooth",
       [](MeshBuilder& b) {
         b.Extrude(kEll, {0, 1, 0}, Shading::Smooth);
       },
       3,
       {{0, 0, 0}, {2, 1, 2}}},
      {"loft", [](MeshBuilder& b) { b.Loft(Sections(false), Shading::Flat); }, 2, {{-0.5f, 0, 0}, {0.5f, 1, 2}}},
      {"loft the other way round",
       [](MeshBuilder& b) { b.Loft(Reversed(Sections(true)), Shading::Flat); },
       2,
       {{-0.5f, 0, 0}, {0.5f, 1, 2}}},
      {"lathe",
       [](MeshBuilder& b) {
         // The profile pairs are radius and height. Starting and ending at radius 0 closes the
         // solid, without which its volume would mean nothing.
         b.Lathe({}, kUp, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 64);
       },
       pi,
       {{-1, 0, -1}, {1, 1, 1}}},
      {"mirrored box",
       [](MeshBuilder& b) {
         // A scale of -1 on one axis turns the winding over, so the builder has to turn it back.
         // Otherwise the volume would come out as -1.
         b.Push({}, {}, {-1, 1, 1}).Box({1, 0, 0}, Vec3(1)).Pop();
       },
       1,
       {{-1.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}}},
      {"both sides",
       [](MeshBuilder& b) { b.BothSides([&] {
                              // The callback's shape appears as written and mirrored in x, giving
                              // two cylinders of pi * 0.25 each.
                              b.Cylinder({1, 0, 0}, {1, 1, 0}, 0.5f, 48);
                            }); },
       2 * pi * 0.25f,
       {{-1.5f, 0, -0.5f}, {1.5f, 1, 0.5f}}},
  };
  for (const Solid& solid : solids) {
    SCOPED_TRACE(solid.name);
    MeshBuilder builder;
    solid.build(builder);
    const MeshData& data = builder.Data();
    // The 3 per cent leaves room for facets. A solid turned inside out has the opposite sign and
    // falls far outside it: -48 against 48 for the first box.
    EXPECT_NEAR(SignedVolume(data), solid.volume, std::abs(solid.volume) * 0.03f + 1e-4f);
    EXPECT_EQ(NormalsAgainstWinding(data), 0);
    const Bounds bounds = data.MeasureBounds();
    EXPECT_TRUE(Approximately(bounds.min, solid.bounds.min))
        << bounds.min.x << " " << bounds.min.y << " " << bounds.min.z;
    EXPECT_TRUE(Approximately(bounds.max, solid.bounds.max))
        << bounds.max.x << " " << bounds.max.y << " " << bounds.max.z;
  }
}

TEST(MeshBuilder, LooseFacesFaceTheWayTheySay) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 facing;
  };
  const std::vector<Case> cases{
      {"floor",
       [](MeshBuilder& b) {
         b.Floor({}, {2, 3});
       },
       kUp},
      {"panel",
       [](MeshBuilder& b) {
         b.Panel({}, {2, 3});
       },
       kBack},
      {"turned panel",
       [](MeshBuilder& b) {
         // A quarter turn of yaw takes forward to right, and so back to left.
         b.Panel({}, {2, 3}, Euler(0, 90, 0));
       },
       kLeft},
      {"disc", [](MeshBuilder& b) { b.Disc({}, kRight, 1); }, kRight},
      {"ring", [](MeshBuilder& b) { b.Ring({}, kDown, 0.5f, 1); }, kDown},
      {"ribbon",
       [](MeshBuilder& b) {
         b.Ribbon({{0, 0, 0}, {0, 0, 5}, {3, 0, 8}}, 2);
       },
       kUp},
      {"polygon", [](MeshBuilder& b) { b.Polygon(kEll, kDown); }, kDown},
      {"quad",
       [](MeshBuilder& b) {
         b.Quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
       },
       kBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder builder;
    c.build(builder);
    const MeshData& data = builder.Data();
    // Without this, a shape that emitted nothing would pass the checks below.
    ASSERT_GT(data.TriangleCount(), 0);
    EXPECT_EQ(NormalsAgainstWinding(data), 0);
    const auto& indices = data.submeshes[0];
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vec3 a = data.vertices[indices[i]].position, b = data.vertices[indices[i + 1]].position,
                 cc = data.vertices[indices[i + 2]].position;
      EXPECT_GT(Dot(Cross(b - a, cc - a), c.facing), 0) << "triangle " << i / 3;
    }
  }
  MeshBuilder ell;
  ell.Polygon(kEll, kUp);
  float area = 0;
  for (size_t i = 0; i < ell.Data().submeshes[0].size(); i += 3) {
    const auto& v = ell.Data().vertices;
    const auto& s = ell.Data().submeshes[0];
    // Areas are added without sign, so overlapping triangles or one laid across the notch would
    // show. The convex hull, for instance, has an area of 3.5.
    area += Length(Cross(v[s[i + 1]].position - v[s[i]].position, v[s[i + 2]].position - v[s[i]].position)) / 2;
  }
  EXPECT_NEAR(area, 3, 1e-4f) << "a concave outline is filled exactly";
}

TEST(MeshBuilder, SlotsColoursUvAreasAndAppendCarryOver) {
  MeshBuilder part;
  part.SetColor(Color{1, 0.5f, 0.5f}).Box({}, Vec3(1));
  part.SetSlot(1).Floor({}, Vec2(1));
  const MeshData piece = part.Data();

  MeshBuilder builder;
  // A UV area of zero size puts all the panel's coordinates on its corner point.
  builder.SetUvArea({0.5f, 0.25f, 0, 0}).SetColor(colors::kRed).Panel({}, Vec2(1));
  for (const Vertex& v : builder.Data().vertices) EXPECT_EQ(v.uv, Vec2(0.5f, 0.25f)) << "one texel";
  // Append counts the piece's slots on from the current one, so 0 and 1 become 2 and 3, and slot 1
  // stays empty. Colours multiply: (1, 0.5, 0.5) times (0.5, 1, 1) gives the grey expected below.
  builder.SetSlot(2).SetColor(Color{0.5f, 1, 1}).Push({10, 0, 0}).Append(piece).Pop();
  const MeshData& data = builder.Data();
  ASSERT_EQ(data.submeshes.size(), 4u);
  EXPECT_EQ(data.submeshes[2].size(), 36u);
  EXPECT_EQ(data.submeshes[3].size(), 6u);
  EXPECT_EQ(data.vertices.back().color, (Color{0.5f, 0.5f, 0.5f}).Packed()) << "tinted by the current colour";
  EXPECT_NEAR(data.vertices.back().position.x, 10, 0.51f);
  // Build empties the builder, and data refers into it, so the checks on data have to come first.
  // The triangles counted afterwards on the mesh are the panel's, the box's and the floor's.
  const Asset<Mesh> mesh = builder.Build("Thing");
  EXPECT_TRUE(builder.IsEmpty());
  EXPECT_EQ(mesh->name, "Thing");
  EXPECT_EQ(mesh->Data().TriangleCount(), 2 + 12 + 2);
}

TEST(MeshBuilder, LazyMeshesBuildOnReadAndEditsRaiseTheRevision) {
  int runs = 0;
  auto mesh = Mesh::Lazy(Bounds::Around({}, Vec3(1)), [&](MeshBuilder& b) {
    ++runs;
    b.Box({}, Vec3(1));
  });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(mesh->LocalBounds().max, Vec3(0.5f));
  EXPECT_EQ(runs, 0) << "bounds are known without building";
  EXPECT_EQ(mesh->Data().TriangleCount(), 12);
  EXPECT_EQ(runs, 1);
  const uint32_t revision = mesh->Revision();
  MeshData& data = mesh->Edit();
  // These writes come after Edit has returned, so bounds measured during that call would still end
  // at 0.5 instead of 1.
  for (Vertex& v : data.vertices) v.position *= 2.0f;
  data.RecalculateNormals();
  EXPECT_GT(mesh->Revision(), revision);
  EXPECT_EQ(mesh->LocalBounds().max, Vec3(1));
  EXPECT_EQ(NormalsAgainstWinding(mesh->Data()), 0);
}

}  // namespace
}  // namespace zt
