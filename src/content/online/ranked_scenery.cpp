/*
 * Builds what stands round a ranked course, and the picture of the course for the minimap.
 * AddScenery runs the builders of the course's theme, which pour their shapes into shared mesh
 * builders, one per square of land and kind, and add box colliders to the scene as they go; the
 * closing Build turns the collected shapes into meshes. The builders draw from one random
 * generator, so their order and their number of draws decide where later props land.
 * AddTrackMapPictures registers a painted plan for each map, and AddTrackMapPicture lays that plan
 * under the course; both derive the same span from the centre line.
 */
#include "content/online/ranked_scenery.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/resource_handler.h"

namespace zt {
namespace {

constexpr float kWorldHalf = 780;    ///< Metres from the origin to the walls that keep the cars in.
constexpr float kChunk = 250;        ///< Metres a side of one piece of scenery that is culled as a whole.
constexpr float kOriginBerth = 18;   ///< Metres round the origin kept clear.
constexpr float kRoadsideBerth = 9;  ///< Metres from the road's edge to the nearest prop.
constexpr int kMapPicture = 512;     ///< Pixels a side of the minimap picture.
constexpr float kMapMargin = 120;    ///< Metres of land round the course in that picture.
/// The lake of the lake circuit, in the loop's northern bay, its shore well clear of the road.
constexpr Vec3 kLakeMiddle{215, 0, 135};
constexpr float kLakeRadius = 105;

/// Static scenery by place, so that what the camera does not see is not drawn: one mesh per piece of land and kind.
class Pieces {
 public:
  enum Kind { Solid, Glow, Kinds };

  // Picks the builder by the square that holds `where`. A shape goes whole into that square's
  // mesh, even where it reaches over the edge.
  MeshBuilder& At(Vec3 where, Kind kind = Solid) {
    // Rounding down rather than towards zero keeps the squares equal on both sides of the origin:
    // x = -10 gives -1, x = 10 gives 0 and x = 260 gives 1.
    const auto key = std::make_tuple(static_cast<int>(std::floor(where.x / kChunk)),
                                     static_cast<int>(std::floor(where.z / kChunk)), static_cast<int>(kind));
    // The first request for a key creates an empty builder. References into a std::map stay valid
    // while other entries are added, which House and AddLanterns rely on when they hold two
    // builders at once.
    return builders_[key];
  }

  // Turns the collected shapes into child meshes of `parent`. It has to come after the builders
  // have run, since shapes added later do not reach a mesh that is already built.
  void Build(SceneObject& parent, const std::string& name) {
    // One glow material is made on the first call and then shared by the glowing pieces of later
    // scenes too.
    static const Asset<Material> glow = [] {
      Asset<Material> made = Material::Emissive(colors::kWhite, colors::kWhite);
      made->values.emissionTinted = true;
      made->name = "TrackGlow";
      return made;
    }();
    int index = 0;
    for (auto& [key, builder] : builders_) {
      // A builder can be asked for and left without a shape, as for the windows of a house too low
      // to have any. Skipping it before `index` grows keeps the object names numbered without
      // gaps.
      if (builder.IsEmpty()) continue;
      const bool glows = std::get<2>(key) == Glow;
      MeshRenderer& renderer = AddMesh(parent, name + std::to_string(index++), builder.Build(name),
                                       glows ? glow : Material::VertexColored());
      if (glows) renderer.castShadows = false;
    }
  }

 private:
  std::map<std::tuple<int, int, int>, MeshBuilder> builders_;
};

/// What the scenery builders share.
struct Roadside {
  // The course, the palette and the parent of the colliders are only referred to, so they must
  // outlive this object. AddScenery fills the members by position, so their order here matters.
  const RankedCourse& course;
  const Palette& palette;
  Pieces pieces;
  SceneObject& colliders;
  // Shared by the builders: one draw more or less in any of them shifts what the later ones place.
  Random random;

  /// Whether a prop of `radius` can stand at `where`: clear of the road, the origin and the walls.
  bool Free(Vec3 where, float radius) const {
    if (Length(Vec2(where.x, where.z)) < kOriginBerth + radius) return false;
    // Props stop 20 m short of the walls, at 760 m on either axis, whatever their radius.
    if (std::abs(where.x) > kWorldHalf - 20 || std::abs(where.z) > kWorldHalf - 20) return false;
    // The 8 m beyond the water leave room for the sand, which AddLake draws out to 7 m from the
    // lake's edge.
    if (course.theme == TrackTheme::Lake && Distance(where, kLakeMiddle) < kLakeRadius + 8 + radius) return false;
    // Looks at the whole course, so a place beside one stretch is refused if another stretch
    // passes close by. With a road 12 m wide and a radius of 3, the centre line must be more than
    // 18 m away. The berth equals the barriers' offset, so accepted props stand behind the barrier
    // line.
    return course.DistanceFrom(where) > course.roadWidth / 2 + kRoadsideBerth + radius;
  }
  /// A place `side` of the road (negative left), `offset` metres out from its edge.
  Pose Beside(float at, float side, float offset) const {
    // The rotation is the road's own on both sides, with local z along the road, so callers turn
    // it themselves if something has to face the road. Some callers pass a distance below zero,
    // such as -120 for the village, to mean the stretch before the start.
    const Pose pose = course.At(at);
    const float out = course.roadWidth / 2 + offset;
    return {pose.position + course.Right(at) * (side * out), pose.rotation};
  }
  void Block(Vec3 center, Vec3 size, Quat rotation = {}) {
    // `center` is the middle of the box, not its foot, so callers raise it by about half the
    // height.
    SceneObject& block = colliders.AddChild("Block", center, rotation);
    block.Add<BoxCollider>(size);
  }
};

Color Vary(Random& random, Color color, float amount) {
  // One factor for the three channels changes the brightness and keeps the hue, until a channel is
  // clamped at 1. An amount of 0.12 gives factors from 0.88 to 1.12.
  const float k = 1 + random.Range(-amount, amount);
  return Color(Clamp01(color.r * k), Clamp01(color.g * k), Clamp01(color.b * k), color.a);
}

// Draws a tree without a collider, so cars pass through it. All its sizes follow from one random
// height.
void Tree(Roadside& side, Vec3 base, bool conifer) {
  MeshBuilder& mesh = side.pieces.At(base);
  const float height = side.random.Range(6.0f, 11.0f);
  mesh.SetColor(Color::Hex(0x6b4a32)).Cylinder(base, base + Vec3(0, height * 0.4f, 0), 0.25f, 5, Caps::Open);
  const Color leaves =
      Vary(side.random, side.random.Chance(0.5f) ? side.palette.foliage : side.palette.foliageDark, 0.12f);
  mesh.SetColor(leaves);
  if (conifer) {
    // The cone starts at a quarter of the height while the trunk ends at 0.4 of it, so the foliage
    // hides the trunk's open top: for a 10 m tree, 2.5 m against 4 m.
    mesh.Cone(base + Vec3(0, height * 0.25f, 0), base + Vec3(0, height, 0), height * 0.28f, 0, 7, Caps::Closed,
              Shading::Flat);
  } else {
    mesh.Ellipsoid(base + Vec3(0, height * 0.62f, 0), Vec3(height * 0.3f, height * 0.36f, height * 0.3f), 6,
                   Shading::Flat);
  }
}

/// A house with a pitched roof, its windows lit at night; `pitch` is the ridge's height over the house's width.
void House(Roadside& side, Pose pose, Vec3 size, Color wall, Color roof, float pitch = 0.35f) {
  MeshBuilder& mesh = side.pieces.At(pose.position);
  mesh.Push(pose.position, pose.rotation);
  mesh.SetColor(wall).Box({0, size.y / 2, 0}, size);
  // A house 9 m wide with the default pitch gets a ridge 3.15 m above its walls. The roof is that
  // triangle drawn along z, overhanging by 0.4 m at the eaves and 0.3 m at the gables.
  const float ridge = size.x * pitch;
  mesh.SetColor(roof).Extrude({{-size.x / 2 - 0.4f, size.y, -size.z / 2 - 0.3f},
                               {0, size.y + ridge, -size.z / 2 - 0.3f},
                               {size.x / 2 + 0.4f, size.y, -size.z / 2 - 0.3f}},
                              {0, 0, size.z + 0.6f});
  mesh.Pop();
  // By day this is the same builder as the one for the walls, so the walls' pose is popped before
  // this one is pushed.
  MeshBuilder& windows = side.pieces.At(pose.position, side.palette.night ? Pieces::Glow : Pieces::Solid);
  windows.Push(pose.position, pose.rotation);
  windows.SetColor(side.palette.night ? Color::Hex(0xffc46a) : Color::Hex(0x3d4a58));
  // Rows are 3 m apart and stop 1 m below the eaves: walls of 7 m get rows at 1.6 and 4.6. Columns
  // work alike, so a width of 9 m gives three, at -3, -0.4 and 2.2. Only the two walls across z
  // have windows, which is why callers turn the house to show them to the road.
  for (float y = 1.6f; y < size.y - 1; y += 3) {
    for (float x = -size.x / 2 + 1.5f; x < size.x / 2 - 1; x += 2.6f) {
      // The pane's middle lies 0.03 m outside the wall and the pane is 0.08 m thick, so it is sunk
      // 0.01 m into the wall and stands out by 0.07 m.
      windows.Box({x, y, -size.z / 2 - 0.03f}, {1.2f, 1.3f, 0.08f});
      windows.Box({x, y, size.z / 2 + 0.03f}, {1.2f, 1.3f, 0.08f});
    }
  }
  windows.Pop();
  // The collider covers the walls up to the eaves; the roof has none.
  side.Block(pose.position + pose.rotation * Vec3(0, size.y / 2, 0), size, pose.rotation);
}

/// A grandstand facing the road, with its crowd in many colours.
void Grandstand(Roadside& side, Pose pose, float length) {
  MeshBuilder& mesh = side.pieces.At(pose.position);
  mesh.Push(pose.position, pose.rotation);
  mesh.SetColor(Color::Hex(0x8c9096));
  for (int row = 0; row < 6; ++row) {
    // Height and middle grow together so that each step stands on the ground: row 5 is 9 m high
    // with its middle at 4.5 m.
    mesh.Box({0, 0.5f + row * 0.8f, 1.2f * row}, {length, 1 + row * 1.6f, 1.2f});
  }
  const Color crowd[] = {Color::Hex(0xd94a3a), Color::Hex(0xf0c24a), Color::Hex(0x3a78d9), Color::Hex(0xf4f4f0),
                         Color::Hex(0x44a35a)};
  for (int row = 0; row < 6; ++row) {
    for (float x = -length / 2 + 0.6f; x < length / 2 - 0.4f; x += 0.9f) {
      // Leaves about a quarter of the seats empty.
      if (side.random.Chance(0.25f)) continue;
      // A figure is 0.7 m high with its middle at 1.35 m in the first row, so its foot is at 1 m,
      // just on top of that step. Both rise by 1.6 m per row.
      mesh.SetColor(side.random.Pick(crowd)).Box({x, 1.35f + row * 1.6f, 1.2f * row}, {0.5f, 0.7f, 0.4f});
    }
  }
  mesh.SetColor(Color::Hex(0xe8e8ea)).Box({0, 11, 4}, {length + 2, 0.3f, 9}, Euler(-8, 0, 0));
  // Five posts, both ends included, hence the `<=`; a stand of 60 m has them 15 m apart.
  for (float x = -length / 2; x <= length / 2; x += length / 4) {
    mesh.SetColor(Color::Hex(0x5a5e66)).Cylinder({x, 0, 8}, {x, 11.5f, 8}, 0.2f, 6, Caps::Open);
  }
  mesh.Pop();
  // One box stands in for the stepped rows. It is 8 m high and reaches from 0.5 m before the local
  // origin to 7.5 m behind it, so the roof posts at 8 m lie outside.
  side.Block(pose.position + pose.rotation * Vec3(0, 4, 3.5f), {length, 8, 8}, pose.rotation);
}

/// Barriers on the outside of the bends: a guard rail, or tyre walls on the drift course.
void AddBarriers(Roadside& side) {
  const RankedCourse& course = side.course;
  const bool tyres = course.theme == TrackTheme::Drift;
  constexpr float kStep = 4;
  for (float at = 0; at < course.Length(); at += kStep) {
    const float bend = course.Bend(at);
    // The bend is a curvature, so stretches with a radius above 220 m count as straight and get no
    // barrier.
    if (std::abs(bend) < 1.0f / 220) continue;
    // A positive bend turns right, which puts its outside on the left.
    const float outside = bend > 0 ? -1.0f : 1.0f;
    const Pose place = side.Beside(at, outside, 9);
    // Keep clear of another stretch of the road.
    if (course.DistanceFrom(place.position) < course.roadWidth / 2 + 7) continue;
    MeshBuilder& mesh = side.pieces.At(place.position);
    if (tyres) {
      // Alternates with each 4 m segment: red at 0, white at 4, red at 8.
      const bool red = static_cast<int>(at / kStep) % 2 == 0;
      mesh.SetColor(Color::Hex(0x1d1d20))
          .Box(place.position + Vec3(0, 0.45f, 0), {1.2f, 0.9f, kStep + 0.1f}, place.rotation);
      mesh.SetColor(red ? Color::Hex(0xd23a2a) : Color::Hex(0xf2f2f2))
          .Box(place.position + Vec3(0, 0.92f, 0), {1.25f, 0.08f, kStep + 0.1f}, place.rotation);
    } else {
      mesh.SetColor(Color::Hex(0xb7bcc2))
          .Box(place.position + Vec3(0, 0.6f, 0), {0.12f, 0.35f, kStep + 0.1f}, place.rotation);
      mesh.SetColor(Color::Hex(0x6c7076)).Box(place.position + Vec3(0, 0.35f, 0), {0.1f, 0.7f, 0.12f}, place.rotation);
    }
    // Each box is 0.2 m longer than the step, so neighbours overlap and leave no gap for a car to
    // catch on.
    side.Block(place.position + Vec3(0, 0.6f, 0), {1.2f, 1.2f, kStep + 0.2f}, place.rotation);
  }
}

/// Lamp posts along the road: tall lamps on the circuits, lantern poles at the fair.
void AddLamps(Roadside& side, float spacing) {
  const RankedCourse& course = side.course;
  for (float at = 10; at < course.Length(); at += spacing) {
    const float bend = course.Bend(at);
    // Lamps stand on the inner side, opposite the barriers of AddBarriers. A perfectly straight
    // stretch counts as a left bend and puts them on the left.
    const float inside = bend > 0 ? 1.0f : -1.0f;
    const Pose place = side.Beside(at, inside, 3.5f);
    if (course.DistanceFrom(place.position) < course.roadWidth / 2 + 2.5f) continue;
    MeshBuilder& mesh = side.pieces.At(place.position);
    mesh.SetColor(Color::Hex(0x4a4e56)).Cylinder(place.position, place.position + Vec3(0, 8, 0), 0.12f, 6, Caps::Open);
    // The arm reaches 2 m back towards the road, which puts the lamp head 1.5 m outside the road's
    // edge and 8 m up. The post has no collider and the head is a mesh without a light source.
    const Vec3 arm = place.position + Vec3(0, 8, 0) - course.Right(at) * (inside * 2);
    mesh.Beam(place.position + Vec3(0, 8, 0), arm, {0.1f, 0.1f});
    MeshBuilder& glow = side.pieces.At(place.position, side.palette.night ? Pieces::Glow : Pieces::Solid);
    glow.SetColor(side.palette.night ? Color::Hex(0xffe2a8) : Color::Hex(0xd8dce0))
        .Box(arm - Vec3(0, 0.15f, 0), {0.5f, 0.2f, 0.9f});
  }
}

/// Strings of coloured lanterns over the road at the fair, and a few lights to drive under.
void AddLanterns(Roadside& side, SceneObject& parent) {
  const RankedCourse& course = side.course;
  const Color colours[] = {Color::Hex(0xff5a5a), Color::Hex(0xffc94a), Color::Hex(0x5ad1ff), Color::Hex(0xb07cff),
                           Color::Hex(0x7dff8a)};
  int lights = 0;
  for (float at = 30; at < course.Length(); at += 45) {
    auto [left, right] = std::pair{side.Beside(at, -1, 2.5f).position, side.Beside(at, 1, 2.5f).position};
    // Both poles and the whole string go into the square of the left pole, so a string is never
    // split between two pieces.
    MeshBuilder& poles = side.pieces.At(left);
    poles.SetColor(Color::Hex(0x5b4636));
    poles.Cylinder(left, left + Vec3(0, 7, 0), 0.15f, 6, Caps::Open);
    poles.Cylinder(right, right + Vec3(0, 7, 0), 0.15f, 6, Caps::Open);
    MeshBuilder& glow = side.pieces.At(left, Pieces::Glow);
    constexpr int kLanterns = 9;
    // Both ends are included, so a string carries ten lanterns for nine gaps.
    for (int k = 0; k <= kLanterns; ++k) {
      const float t = static_cast<float>(k) / kLanterns;
      // Half a sine wave makes the string sag: 7 m high at the poles and 1.2 m lower in the
      // middle.
      const Vec3 point = Lerp(left, right, t) + Vec3(0, 7 - 1.2f * std::sin(t * kPi), 0);
      poles.SetColor(Color::Hex(0x2a2a2a)).Box(point + Vec3(0, 0.2f, 0), {0.03f, 0.4f, 0.03f});
      // The 5 is the number of colours above. `at` starts at 30 and grows, so the index cannot be
      // negative.
      glow.SetColor(colours[(k + static_cast<int>(at)) % 5]).Sphere(point - Vec3(0, 0.2f, 0), 0.28f, 6, Shading::Flat);
    }
    // Every third string gets a real light, starting with the first: at 30, 165 and 300 m. The
    // glowing lanterns themselves are only meshes.
    if (lights++ % 3 == 0) {
      SceneObject& lamp = parent.AddChild("Lantern light", (left + right) * 0.5f + Vec3(0, 6, 0));
      Light& light = lamp.Add<Light>(LightKind::Point, Color::Hex(0xffb870), 2.2f);
      light.range = 24;
    }
  }
}

/// Fairground stalls, tents and a big wheel round the festival course.
void AddFair(Roadside& side) {
  const Color stripes[] = {Color::Hex(0xd9423a), Color::Hex(0x2f7fd8), Color::Hex(0xe6b83a), Color::Hex(0x8b4fd1)};
  for (float at = 20; at < side.course.Length(); at += 26) {
    for (float which : {-1.0f, 1.0f}) {
      const Pose place = side.Beside(at, which, 14 + side.random.Range(0.0f, 6.0f));
      // A radius of 4 asks for 13 m from the road's edge and the offset is at least 14, so a
      // refusal comes mostly from another stretch of road, the origin or the walls.
      if (!side.Free(place.position, 4)) continue;
      MeshBuilder& mesh = side.pieces.At(place.position);
      const Color stripe = side.random.Pick(stripes);
      if (side.random.Chance(0.5f)) {
        // A striped tent.
        mesh.SetColor(Color::Hex(0xf2ede2)).Cylinder(place.position, place.position + Vec3(0, 3, 0), 3.2f, 10);
        mesh.SetColor(stripe).Cone(place.position + Vec3(0, 3, 0), place.position + Vec3(0, 6.5f, 0), 3.6f, 0, 10,
                                   Caps::Closed, Shading::Flat);
      } else {
        // A stall with an awning, lit from inside.
        mesh.Push(place.position, place.rotation);
        mesh.SetColor(Color::Hex(0x7a5a3e)).Box({0, 1.3f, 0}, {5, 2.6f, 3});
        mesh.SetColor(stripe).Box({0, 2.9f, -1.9f}, {5.4f, 0.15f, 1.6f}, Euler(12, 0, 0));
        mesh.Pop();
        MeshBuilder& glow = side.pieces.At(place.position, Pieces::Glow);
        glow.SetColor(Color::Hex(0xffd08a))
            .Box(place.position + place.rotation * Vec3(0, 1.6f, -1.52f), {4, 1, 0.05f}, place.rotation);
      }
      // The same box serves for the tent and the stall, whichever was drawn.
      side.Block(place.position + Vec3(0, 2, 0), {6, 4, 6}, place.rotation);
    }
  }
  // The big wheel, on the infield.
  const Vec3 hub{60, 22, -40};
  MeshBuilder& frame = side.pieces.At(hub);
  frame.SetColor(Color::Hex(0xe8e4f0));
  frame.Beam({hub.x - 8, 0, hub.z}, hub, {0.5f, 0.5f}).Beam({hub.x + 8, 0, hub.z}, hub, {0.5f, 0.5f});
  MeshBuilder& glow = side.pieces.At(hub, Pieces::Glow);
  glow.SetColor(Color::Hex(0xff7ad9)).Torus(hub, kRight, 18, 0.35f, 32, 5);
  glow.SetColor(Color::Hex(0x7ad0ff)).Torus(hub, kRight, 12, 0.2f, 28, 4);
  for (int k = 0; k < 12; ++k) {
    // Twelve spokes, 30 degrees apart, in the plane across x. The cabins hang below the rim and
    // are not turned with the angle, so they stay upright.
    const float a = k * kPi / 6;
    const Vec3 rim = hub + Vec3(0, std::sin(a), std::cos(a)) * 18.0f;
    frame.SetColor(Color::Hex(0xcfcad8)).Beam(hub, rim, {0.15f, 0.15f});
    frame.SetColor(side.random.Pick(stripes)).Box(rim - Vec3(0, 1.4f, 0), {2.2f, 1.6f, 1.6f});
  }
}

void AddLake(Roadside& side, SceneObject& parent) {
  // The water has a builder of its own, outside the shared pieces, because it needs its own
  // material and layer.
  MeshBuilder water;
  water.SetColor(colors::kWhite).Disc(kLakeMiddle + Vec3(0, 0.03f, 0), kUp, kLakeRadius, 40);
  SceneObject& lake = parent.AddChild("Lake");
  lake.SetLayer(layer::kWater);
  AddMesh(lake, "Water", water.Build("Lake water"), Material::Glossy(Color::Hex(0x2f6f9e), 0.1f, 0.9f)).castShadows =
      false;
  MeshBuilder& shore = side.pieces.At(kLakeMiddle);
  // The sand starts 2 m inside the water's edge and lies 0.01 m lower, so the water covers the
  // seam.
  shore.SetColor(Color::Hex(0xd8c79a)).Ring(kLakeMiddle + Vec3(0, 0.02f, 0), kUp, kLakeRadius - 2, kLakeRadius + 7, 40);
  // A car that leaves the road into the water is taken back to the course.
  SceneObject& trigger = lake.AddChild("WaterTrigger", kLakeMiddle + Vec3(0, 0.5f, 0));
  trigger.SetTag("OnlineRankedRacingWater");
  trigger.SetLayer(layer::kWater);
  // A square of 147 m fits inside the round lake: its corners are about 104 m from the middle,
  // within the radius of 105. Along the axes a car gets some 31 m into the water before it touches
  // the trigger; the ground's collider carries it until then.
  trigger.Add<BoxCollider>(Vec3(kLakeRadius * 1.4f, 2, kLakeRadius * 1.4f)).SetTrigger(true);
  // A jetty and a few boats.
  MeshBuilder& jetty = side.pieces.At(kLakeMiddle);
  const Vec3 start = kLakeMiddle + Vec3(-kLakeRadius + 2, 0, 0);
  jetty.SetColor(Color::Hex(0x8a6a4a)).Box(start + Vec3(12, 0.2f, 0), {24, 0.3f, 3});
  for (int k = 0; k < 4; ++k) {
    // Staying within 60 m on each axis keeps the boats at most 85 m from the middle, and clear of
    // the jetty, which ends 79 m from it.
    const Vec3 boat = kLakeMiddle + Vec3(side.random.Range(-60.0f, 60.0f), -0.2f, side.random.Range(-60.0f, 60.0f));
    jetty.SetColor(Color::Hex(0xf2f2f2)).Box(boat, {1.6f, 0.6f, 4.5f}, Euler(0, side.random.Range(0.0f, 360.0f), 0));
    jetty.SetColor(Color::Hex(0xf2f2f2)).Cylinder(boat, boat + Vec3(0, 6, 0), 0.06f, 4);
    jetty.SetColor(Color::Hex(0xf0e6d0)).Triangle(boat + Vec3(0, 6, 0), boat + Vec3(0, 1, 0), boat + Vec3(0, 1, 2.2f));
  }
}

/// Fields in many greens and golds, with farms, a village by the start straight, and hay bales.
void AddCountryside(Roadside& side) {
  const Color fields[] = {Color::Hex(0x7fa552), Color::Hex(0xb8a955), Color::Hex(0x94b461), Color::Hex(0xc9b56a),
                          Color::Hex(0x6f9448)};
  for (float x = -kWorldHalf; x < kWorldHalf; x += 120) {
    for (float z = -kWorldHalf; z < kWorldHalf; z += 90) {
      const Vec3 middle{x + 60, 0.005f, z + 45};
      // Each field is 4 m smaller than its cell, so strips of the ground's colour show between the
      // fields like lanes. The small height keeps them above the ground plane at 0.
      side.pieces.At(middle).SetColor(side.random.Pick(fields)).Floor(middle, {116, 86});
    }
  }
  const Color walls[] = {Color::Hex(0xe9dcc3), Color::Hex(0xd8c6a8), Color::Hex(0xf2ece0), Color::Hex(0xc9b39a)};
  const Color roofs[] = {Color::Hex(0xa4492f), Color::Hex(0x7d3a2a), Color::Hex(0x5a5f66)};
  // The village along the start straight: houses facing the road on both sides.
  for (float at = -120; at < 260; at += 17) {
    for (float which : {-1.0f, 1.0f}) {
      const Pose place = side.Beside(at, which, 19);
      if (!side.Free(place.position, 5)) continue;
      // Turns the house a quarter so that a windowed wall faces the road. Its 9 m then lie along
      // the road, leaving 8 m between neighbours that are 17 m apart.
      const Quat facing = place.rotation * Euler(0, which > 0 ? -90.0f : 90.0f, 0);
      House(side, {place.position, facing}, {9, side.random.Range(5.0f, 9.0f), 8}, side.random.Pick(walls),
            side.random.Pick(roofs));
    }
  }
  // Farms and bales out in the fields.
  for (int k = 0; k < 40; ++k) {
    const Vec3 at{side.random.Range(-900.0f, 900.0f), 0, side.random.Range(-900.0f, 900.0f)};
    // Places are drawn out to 900 m but Free refuses those beyond 760, so fewer than 40 usually
    // remain. The radius of 12 covers a barn of 12 by 18 m, whose corners are 10.8 m from its
    // middle, and a row of bales, whose last one lies 12 m out.
    if (!side.Free(at, 12)) continue;
    const Quat turn = Euler(0, side.random.Range(0.0f, 360.0f), 0);
    if (k % 3 == 0) {
      House(side, {at, turn}, {12, 7, 18}, Color::Hex(0xa83a2c), Color::Hex(0x4a4a4a));
    } else {
      MeshBuilder& mesh = side.pieces.At(at);
      mesh.SetColor(Color::Hex(0xd9c06a));
      for (int b = 0; b < 5; ++b) {
        const Vec3 bale = at + turn * Vec3(b * 3.0f, 0.7f, 0);
        mesh.Cylinder(bale - turn * Vec3(0, 0, 0.6f), bale + turn * Vec3(0, 0, 0.6f), 0.75f, 8);
      }
    }
  }
}

void AddDesert(Roadside& side) {
  const Color sand[] = {Color::Hex(0xd9b27a), Color::Hex(0xcaa06a), Color::Hex(0xe2bf8a)};
  for (int k = 0; k < 260; ++k) {
    const float along = side.random.Range(0.0f, side.course.Length());
    const Vec3 at =
        side.Beside(along, side.random.Chance(0.5f) ? 1.0f : -1.0f, side.random.Range(16.0f, 160.0f)).position;
    // 260 is the number of tries; refused places are not drawn again. Neither cactus nor rock gets
    // a collider.
    if (!side.Free(at, 6)) continue;
    MeshBuilder& mesh = side.pieces.At(at);
    if (k % 3 == 0) {
      // A saguaro.
      mesh.SetColor(Color::Hex(0x5f8a4a)).Cylinder(at, at + Vec3(0, 5, 0), 0.45f, 6);
      mesh.Cylinder(at + Vec3(0, 2.2f, 0), at + Vec3(1.4f, 2.4f, 0), 0.3f, 5);
      mesh.Cylinder(at + Vec3(1.4f, 2.4f, 0), at + Vec3(1.4f, 3.8f, 0), 0.3f, 5);
    } else {
      mesh.SetColor(side.random.Pick(sand))
          .Ellipsoid(at, Vec3(side.random.Range(2.0f, 6.0f), 1.6f, 3), 5, Shading::Flat);
    }
  }
  // A warehouse and a water tower by the start, as at an old airfield.
  const Pose shed = side.Beside(-40, 1, 30);
  // The shed is not turned, so its 30 m reach across the road's direction and the near wall stands
  // 15 m from the road's edge. The low pitch gives a ridge of 3.6 m; the default would make it
  // 10.5 m.
  House(side, {shed.position, shed.rotation}, {30, 9, 16}, Color::Hex(0x9aa0a6), Color::Hex(0x6a7076), 0.12f);
  const Pose towerAt = side.Beside(60, -1, 28);
  if (side.Free(towerAt.position, 4)) {
    MeshBuilder& mesh = side.pieces.At(towerAt.position);
    for (float x : {-2.0f, 2.0f}) {
      for (float z : {-2.0f, 2.0f}) {
        // The legs lean inwards, from 3 m off the axis at the foot to 2 m under the tank.
        mesh.SetColor(Color::Hex(0x7a6a5a))
            .Beam(towerAt.position + Vec3(x * 1.5f, 0, z * 1.5f), towerAt.position + Vec3(x, 14, z), {0.3f, 0.3f});
      }
    }
    mesh.SetColor(Color::Hex(0xc9c2b2))
        .Cylinder(towerAt.position + Vec3(0, 14, 0), towerAt.position + Vec3(0, 19, 0), 4, 12);
  }
}

/// Trees, denser near the road, of the kinds of the theme.
void AddWoods(Roadside& side, int count, float conifers) {
  // `count` is the number of tries, not of trees, and `conifers` is the chance of a conifer, from
  // 0 to 1.
  for (int k = 0; k < count; ++k) {
    const float at = side.random.Range(0.0f, side.course.Length());
    const float which = side.random.Chance(0.5f) ? 1.0f : -1.0f;
    const Pose place = side.Beside(at, which, side.random.Range(14.0f, 120.0f));
    if (!side.Free(place.position, 3)) continue;
    Tree(side, place.position, side.random.Chance(conifers));
  }
}

/// Hills in a ring round the land, so that the horizon is never empty.
void AddHills(Roadside& side, int count, float height) {
  for (int k = 0; k < count; ++k) {
    // Each hill has its own sector and moves within the first 0.6 of it, which makes the ring
    // uneven without leaving wide gaps. With 16 hills a sector is 22.5 degrees and the shift at
    // most 13.5.
    const float angle = (k + side.random.Range(0.0f, 0.6f)) * 2 * kPi / count;
    const float radius = side.random.Range(90.0f, 150.0f);
    // Just beyond the walls, whose square lies nearer along the axes than across the corners.
    const float wall = kWorldHalf / std::max(std::abs(std::cos(angle)), std::abs(std::sin(angle)));
    const float distance = wall + radius + side.random.Range(0.0f, 120.0f);
    // The foot is sunk 2 m into the ground, so no edge shows there.
    const Vec3 at{std::cos(angle) * distance, -2, std::sin(angle) * distance};
    MeshBuilder& mesh = side.pieces.At(at);
    mesh.SetColor(Vary(side.random, side.palette.hills, 0.1f));
    // A rounded hill, broad at its foot.
    const float top = side.random.Range(height * 0.5f, height);
    mesh.Lathe(at, kUp,
               {{radius, 0}, {radius * 0.8f, top * 0.3f}, {radius * 0.55f, top * 0.7f}, {radius * 0.25f, top * 0.95f},
                {0, top}},
               9, Shading::Flat);
  }
}

/// The stands, pit building and flags along the start straight of a circuit.
void AddPitStraight(Roadside& side) {
  // Beyond the line, where the grid looks.
  const Pose stand = side.Beside(70, -1, 12);
  // Its rows rise away from the road, to the left.
  Grandstand(side, {stand.position, stand.rotation * Euler(0, -90, 0)}, 60);
  const Pose pits = side.Beside(60, 1, 14);
  // Turned a quarter, the building runs 70 m along the road and its near wall stands 8 m from the
  // road's edge. The pitch is small because the ridge grows with the width: 0.03 gives 2.1 m.
  House(side, {pits.position, pits.rotation * Euler(0, -90, 0)}, {70, 7, 12}, Color::Hex(0xeceff2),
        Color::Hex(0x3a4048), 0.03f);
  MeshBuilder& flags = side.pieces.At(pits.position);
  const Color colours[] = {Color::Hex(0xd9423a), Color::Hex(0xf2c14e), Color::Hex(0x3a7fd9)};
  for (float at = -40; at < 130; at += 12) {
    const Vec3 pole = side.Beside(at, 1, 6).position;
    flags.SetColor(Color::Hex(0xdadde2)).Cylinder(pole, pole + Vec3(0, 7, 0), 0.06f, 4);
    // Adding 40 makes the first flag number 0; a negative distance would otherwise give a negative
    // index.
    flags.SetColor(colours[static_cast<int>((at + 40) / 12) % 3])
        .Box(pole + Vec3(0, 6.2f, 0) + side.course.Ahead(at) * 0.8f, {0.04f, 1.2f, 1.6f}, side.course.At(at).rotation);
  }
}

void AddGround(Roadside& side, SceneObject& parent) {
  MeshBuilder& mesh = side.pieces.At({0, 0, 0});
  // The visible ground reaches 1480 m from the origin, 700 m past the walls, so the hills have
  // land under them.
  mesh.SetColor(side.palette.ground).Floor({0, 0, 0}, {2 * kWorldHalf + 1400, 2 * kWorldHalf + 1400});
  // The country course covers its land with fields instead of patches.
  if (side.course.theme != TrackTheme::Country) {
    for (int k = 0; k < 70; ++k) {
      const Vec3 at{side.random.Range(-kWorldHalf, kWorldHalf), 0.004f, side.random.Range(-kWorldHalf, kWorldHalf)};
      side.pieces.At(at)
          .SetColor(Vary(side.random, side.palette.groundPatch, 0.05f))
          .Disc(at, kUp, side.random.Range(25.0f, 70.0f), 9);
    }
  }
  SceneObject& ground = parent.AddChild("Ground");
  // The box is 1 m thick and lowered by half, which puts its top at height 0, level with the drawn
  // ground.
  ground.Add<BoxCollider>(Vec3(2 * kWorldHalf + 200, 1, 2 * kWorldHalf + 200), Vec3(0, -0.5f, 0));
  // The walls at the world's edge, out of sight in the hills' haze.
  for (int k = 0; k < 4; ++k) {
    const Quat turn = Euler(0, 90.0f * k, 0);
    SceneObject& wall = parent.AddChild("EdgeWall", turn * Vec3(0, 10, kWorldHalf), turn);
    // Each wall is 1600 m long and so reaches 20 m past its neighbours, which closes the corners.
    wall.Add<BoxCollider>(Vec3(2 * kWorldHalf + 40, 20, 4));
  }
}

}  // namespace

// The values go by position, so a change in the order of Palette's members would swap colours
// without an error. The last one marks night, set for the festival alone.
Palette PaletteOf(TrackTheme theme) {
  switch (theme) {
    case TrackTheme::Festival:
      return {Color::Hex(0x2a3a2a),
              Color::Hex(0x4a3e34),
              Color::Hex(0x2c2d33),
              Color::Hex(0x141a2a),
              Color::Hex(0x2f5a34),
              Color::Hex(0x1f3f28),
              true};
    case TrackTheme::Lake:
      return {Color::Hex(0x6c9a4e),
              Color::Hex(0x7aa85a),
              Color::Hex(0x3c3f46),
              Color::Hex(0x5d7a63),
              Color::Hex(0x4f8a3e),
              Color::Hex(0x2f6a36),
              false};
    case TrackTheme::Drift:
      return {Color::Hex(0xd4aa72),
              Color::Hex(0xc49862),
              Color::Hex(0x45464c),
              Color::Hex(0xb0704a),
              Color::Hex(0x7a8a4a),
              Color::Hex(0x5a6a3a),
              false};
    case TrackTheme::Sprint:
      return {Color::Hex(0x6a7a4a),
              Color::Hex(0x7e8650),
              Color::Hex(0x3a3b41),
              Color::Hex(0x4a4a5e),
              Color::Hex(0x4f6a3a),
              Color::Hex(0x34502e),
              false};
    case TrackTheme::Country:
      // The country theme takes the palette after the switch, which also serves a value outside
      // the enumeration.
      break;
  }
  return {Color::Hex(0x7a9e50),
          Color::Hex(0x8aae5a),
          Color::Hex(0x43454b),
          Color::Hex(0x6a8a78),
          Color::Hex(0x5a8e3e),
          Color::Hex(0x3f6e34),
          false};
}

void AddScenery(Scene& scene, const RankedCourse& course, const Palette& palette) {
  SceneObject& root = scene.Add("Scenery");
  SceneObject& colliders = root.AddChild("Colliders");
  colliders.SetLayer(layer::kBuildings);
  // Seeding with the map's name gives a map the same scenery each time it is built during a run.
  Roadside side{course, palette, {}, colliders, Random(std::hash<std::string>{}(course.map))};
  AddGround(side, root);
  AddBarriers(side);
  switch (course.theme) {
    case TrackTheme::Country:
      AddCountryside(side);
      AddWoods(side, 420, 0.2f);
      AddHills(side, 16, 70);
      break;
    case TrackTheme::Festival:
      AddFair(side);
      AddLanterns(side, root);
      AddWoods(side, 260, 0.4f);
      AddHills(side, 14, 60);
      break;
    case TrackTheme::Lake:
      AddPitStraight(side);
      AddLake(side, root);
      AddLamps(side, 60);
      AddWoods(side, 380, 0.5f);
      AddHills(side, 18, 110);
      break;
    case TrackTheme::Drift:
      AddPitStraight(side);
      AddDesert(side);
      AddHills(side, 12, 90);
      break;
    case TrackTheme::Sprint:
      AddPitStraight(side);
      AddLamps(side, 80);
      AddWoods(side, 520, 0.7f);
      AddHills(side, 20, 130);
      break;
  }
  // Must stay last: until here the shapes exist only in the builders, which go away with `side`.
  side.pieces.Build(root, "Scenery");
}

void AddTrackMapPicture(Scene& scene, const RankedCourse& course, const Palette&) {
  Vec2 min{kInfinity}, max{-kInfinity};
  for (const Vec3& point : course.centre) {
    min = glm::min(min, Vec2(point.x, point.z));
    max = glm::max(max, Vec2(point.x, point.z));
  }
  // The longer side of the course plus the margin at both ends makes a square. AddTrackMapPictures
  // repeats this sum and the two must agree, or the picture no longer lines up with the road.
  const float span = std::max(max.x - min.x, max.y - min.y) + 2 * kMapMargin;
  const Vec2 middle = (min + max) * 0.5f;
  SceneObject& picture = scene.Add("MiniMapPicture");
  picture.SetLayer(layer::kMiniMap);
  picture.SetPosition({middle.x, -1.5f, middle.y});
  picture.SetRotation(Euler(90, 0, 0));
  // The sprite has one pixel per unit, so this scale is metres per pixel: a span of 1024 m gives
  // 2.
  picture.SetLocalScale({span / kMapPicture, span / kMapPicture, 1});
  // Looks up the sprite that AddTrackMapPictures registers for the map, so that has to have run
  // before.
  SpriteRenderer& renderer = picture.Add<SpriteRenderer>(ResourceHandler::Get<Sprite>(RT::MinimapSpr, course.map));
  renderer.castShadows = false;
  renderer.receiveShadows = false;
}

void AddTrackMapPictures() {
  for (const std::string& map : RankedMapNames()) {
    // The map's name is captured by copy, because the loop's reference does not last as long as
    // the registered function.
    Resources::Register<Sprite>(ResourceHandler::PathOf(RT::MinimapSpr, map), [map] {
      const RankedCourse& course = RankedCourseOf(map);
      const Palette palette = PaletteOf(course.theme);
      Vec2 min{kInfinity}, max{-kInfinity};
      for (const Vec3& point : course.centre) {
        min = glm::min(min, Vec2(point.x, point.z));
        max = glm::max(max, Vec2(point.x, point.z));
      }
      const float span = std::max(max.x - min.x, max.y - min.y) + 2 * kMapMargin;
      const Vec2 corner = (min + max) * 0.5f - Vec2(span / 2);
      const auto px = [corner, span](Vec3 at) {
        // Pixel rows grow downwards while z grows upwards on the map, hence the flip. With a span
        // of 1024 m, a point 256 m from the corner on both axes lands at pixel (128, 384).
        return Vec2((at.x - corner.x) / span * kMapPicture, (1 - (at.z - corner.y) / span) * kMapPicture);
      };
      std::vector<Vec2> line;
      for (const Vec3& point : course.centre) line.push_back(px(point));
      // Repeating the first point closes the loop. This and the start mark need a centre line with
      // at least one point.
      line.push_back(line.front());
      // A road 12 m wide on a span of 1024 m is 6 pixels; the painter below does not go under 4,
      // so the road stays visible on a large course.
      const float width = course.roadWidth / span * kMapPicture;
      const Vec2 start = px(course.centre.front());
      const Color land = palette.ground;
      return Sprite::Of(Texture::Painted(kMapPicture, kMapPicture,
                                         [line, width, start, land](Painter& painter) {
                                           painter.Background(land);
                                           // The light line is 4 pixels wider and goes first, so
                                           // the dark road painted over it keeps a rim of 2 pixels
                                           // on each side.
                                           painter.Polyline(line).Stroke(Color::Hex(0xf4f4f4),
                                                                         std::max(4.0f, width) + 4);
                                           painter.Polyline(line).Stroke(Color::Hex(0x3a3d44), std::max(4.0f, width));
                                           painter.Circle(start, 6).Fill(Color::Hex(0xf2c14e));
                                         },
                                         {.name = map + " plan", .filter = TextureFilter::Linear}),
                        1);
    });
  }
}

}  // namespace zt
