/*
 * Plants trees and palms, sets up street lamps, and closes a city's borders with walls, hills or a
 * sea front. Visible shapes go into the builders that `city.chunks.At` hands out for a place, a
 * slot and a layer, while colliders and sounding objects are added separately. AddEdges leads the
 * work on the borders: it lines the sea walk with palms and lamps, calls AddSlipway for the gap in
 * the railing, and buries tunnels under a hill. Along the way it records hill tops, the hill's
 * rectangle and the tunnel's bounds in the CityContext. Hills and palms take their draws from
 * `city.random` in turn, so an extra draw changes what is built later.
 */
#include <cmath>

#include "content/cities/city_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/car_crash.h"
#include "game/world/rain_and_water.h"

namespace zt {

namespace {

/// A flat-shaded twenty-sided ball: the crown of a tree in few triangles.
void Crown(MeshBuilder& mesh, Vec3 centre, Vec3 radii) {
  // The golden ratio, which makes the twelve corners below those of a regular icosahedron.
  const float t = 1.618034f;
  const Vec3 v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                      {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each corner is first brought to length 1, so that `radii` are the half-axes of the ellipsoid
  // on which the corners lie.
  auto at = [&](int i) { return centre + Normalized(v[i]) * radii; };
  // The second and third corners are swapped, which turns the winding of the table round. The
  // table and the swap belong together: changing one alone turns the faces inside out.
  for (const auto& f : faces) mesh.Triangle(at(f[0]), at(f[2]), at(f[1]));
}

}  // namespace

// The height scales the trunk's length and the crown but not the trunk's radius. Both kinds take
// exactly one random number, so switching `conifer` leaves the draws that follow unchanged.
void AddTree(MeshBuilder& mesh, Vec3 base, float height, Random& random, bool conifer) {
  mesh.SetColor(Color::Hex(0x6b4d36)).Cylinder(base, base + Vec3(0, height * 0.45f, 0), 0.16f, 4, Caps::Open);
  float green = random.Range(0.85f, 1.1f);
  Color leaves =
      conifer ? Color(0.24f * green, 0.42f * green, 0.26f * green) : Color(0.38f * green, 0.58f * green, 0.27f * green);
  mesh.SetColor(leaves);
  if (conifer) {
    mesh.Cone(base + Vec3(0, height * 0.25f, 0), base + Vec3(0, height * 1.05f, 0), height * 0.28f, 0, 6, Caps::Open,
              Shading::Flat);
  } else {
    float r = height * 0.32f;
    // The ball reaches down to 0.7 - 0.32 * 0.85 = 0.428 of the height, a little below the trunk's
    // end at 0.45, so that no gap shows between them.
    Crown(mesh, base + Vec3(0, height * 0.7f, 0), {r, r * 0.85f, r});
  }
}

// The trunk leans by moving its top up to 0.6 m along x and z. Each palm takes eight random
// numbers: two for the lean and one for each frond.
void AddPalm(MeshBuilder& mesh, Vec3 base, float height, Random& random) {
  Vec3 lean{random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)};
  Vec3 top = base + Vec3(0, height, 0) + lean;
  mesh.SetColor(Color::Hex(0x8a6a4a)).Cone(base, top, 0.2f, 0.13f, 5, Caps::Open, Shading::Flat);
  mesh.SetColor(Color::Hex(0x3f8a45));
  for (int k = 0; k < 6; ++k) {
    // Fronds stand 60 degrees apart with up to 20 degrees of scatter, so neighbours keep at least
    // 40 degrees between them.
    float a = (k * 60 + random.Range(0.0f, 20.0f)) * kDegToRad;
    Vec3 out{std::cos(a) * 2.6f, -0.9f, std::sin(a) * 2.6f};
    Vec3 side{-std::sin(a) * 0.35f, 0, std::cos(a) * 0.35f};
    mesh.Triangle(top, top + out + side, top + out - side);
    // The same triangle with the opposite winding, so that the thin frond has a face on both
    // sides.
    mesh.Triangle(top, top + out - side, top + out + side);
  }
}

// `facing` must be a level unit vector: the arm reaches 1.7 m along it, and the head is turned to
// it.
void AddLamp(CityContext& city, Vec3 base, Vec3 facing) {
  // The caller's height is replaced by the pavement's, so points on a road's centre line can be
  // passed as they are.
  base.y = 0.15f;
  MeshBuilder& mesh = city.chunks.At(base, kSlotPainted, ChunkLayer::Detail);
  Vec3 top = base + Vec3(0, 7.5f, 0);
  Vec3 head = top + facing * 1.7f;
  mesh.SetColor(Color(0.3f, 0.31f, 0.33f));
  mesh.Cylinder(base, top, 0.09f, 5, Caps::Open);
  mesh.Beam(top, head + Vec3(0, 0.05f, 0), {0.08f, 0.08f});
  city.chunks.At(base, kSlotLampGlow, ChunkLayer::Detail)
      .Box(head - Vec3(0, 0.08f, 0), {0.7f, 0.14f, 0.36f}, LookRotation(facing));
  // The pool of light that the lamp throws at night.
  MeshBuilder& pool = city.chunks.At(base, kSlotLampGlow, ChunkLayer::Night);
  // The floor lies at 0.05, above the road surfaces and markings, and is centred under the head
  // instead of the pole.
  pool.SetColor(colors::kWhite).Floor({head.x, 0.05f, head.z}, {20, 20});
}

namespace {

// The slipway of the ocean city: a stretch of the sea wall without railing, where a car can drive into the sea.
// It lies between two side streets, well away from the promenade's lanes.
constexpr float kSlipwayFrom = -280;
// Both ends are x coordinates. AddEdges uses the same pair to leave the railing and its collider
// open, so moving the slipway moves the gap too.
constexpr float kSlipwayTo = -240;

/// A concrete apron and a ramp from the sea wall down under the water, and the water's trigger, which splashes and
/// sends the car back to the road. Neither the apron nor the ramp is road, so that the car is never put back on them.
void AddSlipway(CityContext& city, float seaZ) {
  const float x = (kSlipwayFrom + kSlipwayTo) / 2, width = kSlipwayTo - kSlipwayFrom;
  const float top = 0.15f, apron = 4, run = 20, drop = 3.6f;
  const Color concrete(0.66f, 0.64f, 0.6f);
  MeshBuilder& mesh = city.chunks.At({x, 0, seaZ}, kSlotPainted);
  // The box is 1.2 m thick and centred 0.6 m below `top`, which puts its upper face at 0.15, level
  // with the sea walk.
  mesh.SetColor(concrete).Box({x, top - 0.6f, seaZ + apron / 2}, {width, 1.2f, apron});
  AddBoxCollider(city, {x, top - 0.6f, seaZ + apron / 2}, {width, 1.2f, apron}, layer::kDefault);
  const Vec3 from{x, top, seaZ + apron}, to{x, top - drop, seaZ + apron + run};
  const Quat slope = LookRotation(Normalized(to - from));
  // The box is 1 m thick, so its centre is pushed half a metre down the slope's own normal. Its
  // upper face then runs exactly from `from` to `to`, without a step at the apron.
  const Vec3 centre = (from + to) * 0.5f - slope * kUp * 0.5f;
  const Vec3 size{width, 1, Distance(from, to)};
  mesh.SetColor(concrete * 0.85f).Box(centre, size, slope);
  AddBoxCollider(city, centre, size, layer::kDefault, slope);
  // Bollards where the railing ends.
  for (float end : {kSlipwayFrom, kSlipwayTo}) {
    mesh.SetColor(Color(0.85f, 0.85f, 0.85f)).Box({end, 0.7f, seaZ - 0.3f}, {0.5f, 1.1f, 0.5f});
  }

  // The water takes in whatever leaves the ramp, over its sides too, down to a sea bed that stops a fall.
  const Vec3 water{x, -6, seaZ + 40};
  // The bed's top is at -8, inside the trigger, which spans -11 to -1. Something resting on the
  // bed is therefore still in the water.
  AddBoxCollider(city, water - Vec3(0, 2.5f, 0), {width + 40, 1, 78}, layer::kDefault);
  SceneObject& pool = city.root.AddChild("WaterSound", water);
  pool.SetTag("Water");
  pool.SetLayer(layer::kIgnoreRaycast);
  // The box starts 1 m beyond the sea wall and its top is at y -1, just over the drawn sea at
  // -1.2. A point on the ramp's surface passes -1 after about 6.4 m of the 20 m run.
  BoxCollider& trigger = pool.Add<BoxCollider>(Vec3(width + 40, 10, 78));
  trigger.SetTrigger(true);
  WaterSound& splash = pool.Add<WaterSound>();
  // This must stay equal to the tag set on the pool above.
  splash.objectTag = "Water";
  splash.col = trigger;
  splash._audio = pool.Add<AudioSource>();
  splash._audioClip = {Resources::Load<AudioClip>("Audios/Splash")};
}

}  // namespace

// A finite `network.seaLevelZ` marks a city by the sea: its north side gets the sea front, where
// other cities get a fourth wall. In the Vec2 values here, y holds the world's z.
void AddEdges(CityContext& city) {
  RoadNetwork& network = city.network;
  // The ground under everything, a little below the roads.
  {
    Vec2 lo = network.min - Vec2(200), hi = network.max + Vec2(200);
    // The ground stops at the sea line, otherwise it would lie over the water, which is lower.
    if (network.seaLevelZ < kInfinity) hi.y = network.seaLevelZ;
    Vec2 c = (lo + hi) * 0.5f, size = hi - lo;
    MeshBuilder& ground = city.chunks.At({c.x, 0, c.y}, kSlotPainted);
    ground.SetColor(city.dusk ? Color::Hex(0x7f8a5c) : Color::Hex(0x7d9458)).Floor({c.x, -0.06f, c.y}, size);
    // The collider's top is at 0, slightly above the drawn ground at -0.06.
    AddBoxCollider(city, {c.x, -0.5f, c.y}, {size.x, 1, size.y}, layer::kRoad);
  }
  // Hills and a wall close the city at its edges; the sea closes the ocean city's north.
  const Color hillGreen = city.dusk ? Color::Hex(0x6d7a4e) : Color::Hex(0x6a8a4a);
  // Builds one border from `a` to `b`. The span must run along x or z, because the boxes are not
  // turned. The collider is 8 m high although the visible wall is only 1.2 m.
  auto wall = [&](Vec2 a, Vec2 b) {
    Vec2 c = (a + b) * 0.5f, size = glm::abs(b - a) + Vec2(6);
    AddBoxCollider(city, {c.x, 4, c.y}, {size.x, 8, size.y}, layer::kBuildings);
    MeshBuilder& mesh = city.chunks.At({c.x, 0, c.y}, kSlotPainted);
    mesh.SetColor(Color(0.55f, 0.53f, 0.5f)).Box({c.x, 0.6f, c.y}, {size.x, 1.2f, size.y});
    float length = std::max(size.x, size.y);
    Vec2 along = Normalized(b - a);
    // Outward is taken as the direction from the world's origin to the wall's middle, so the city
    // is expected to lie around the origin. A wall centred on the origin has no such direction and
    // uses +z.
    Vec2 out = Length(c) > 0 ? Normalized(c) : Vec2(0, 1);
    // Hills are 130 m wide at the foot and 90 m apart, so neighbours overlap by 40 m and leave no
    // gap. A 600 m wall has a length of 606 here and gets seven hills, at 0 to 540.
    for (float d = 0; d < length; d += 90) {
      Vec2 p = a + along * d + out * 60.0f;
      float h = city.random.Range(35.0f, 70.0f);
      // The hill's foot is at -1, hence its top is at h - 1.
      city.hillTops.push_back({p.x, h - 1, p.y});
      city.chunks.At({p.x, 0, p.y}, kSlotPainted)
          .SetColor(hillGreen * city.random.Range(0.9f, 1.08f))
          .TaperedBox({p.x, -1, p.y}, {130, 130}, {city.random.Range(20.0f, 50.0f), city.random.Range(20.0f, 50.0f)},
                      h);
    }
  };
  Vec2 lo = network.min, hi = network.max;
  wall({lo.x, lo.y}, {hi.x, lo.y});
  wall({lo.x, lo.y}, {lo.x, hi.y});
  wall({hi.x, lo.y}, {hi.x, hi.y});
  if (network.seaLevelZ < kInfinity) {
    // A sea wall with a railing, and the water beyond it.
    float z = network.seaLevelZ;
    MeshBuilder& mesh = city.chunks.At({0, 0, z}, kSlotPainted);
    // The wall is centred on x = 0 with the city's full width, so it fits a city whose `min.x` and
    // `max.x` are opposite. The walk's collider below counts on the same.
    mesh.SetColor(Color(0.74f, 0.7f, 0.62f)).Box({0, -0.6f, z - 3}, {hi.x - lo.x, 1.5f, 6});
    // The walk along the sea, from the promenade's kerb to the wall, with palms and lamps.
    float walkFrom = z - 24.5f;
    // The walk is laid in 120 m pieces, so that each goes to the chunk around its own middle. A
    // piece carries six palms and three lamps, the lamps halfway between palms.
    for (float x = lo.x; x < hi.x; x += 120) {
      Vec2 a{x, walkFrom}, b{x + 120, z - 0.2f};
      Vec2 middle = (a + b) * 0.5f;
      city.chunks.At({middle.x, 0, middle.y}, kSlotPainted)
          .SetColor(Color(0.8f, 0.72f, 0.6f))
          .Box({middle.x, 0.05f, middle.y}, {120, 0.2f, b.y - a.y});
      for (float px = x + 10; px < x + 120; px += 20) {
        AddPalm(city.chunks.At({px, 0, z - 8}, kSlotPainted, ChunkLayer::Detail), {px, 0.15f, z - 8}, 7.5f,
                city.random);
      }
      for (float px = x + 20; px < x + 120; px += 40) AddLamp(city, {px, 0.15f, walkFrom + 1}, {0, 0, -1});
    }
    // One collider serves the whole walk. Its top is -0.45 + 0.6 = 0.15, the same height as the
    // drawn slabs.
    AddBoxCollider(city, {0, 0.05f - 0.5f, (walkFrom + z) / 2}, {hi.x - lo.x, 1.2f, z - walkFrom}, layer::kRoad);
    for (float x = lo.x; x < hi.x; x += 40) {
      // Whole 40 m rails are skipped, so the visible gap matches the slipway when `lo.x` lies a
      // multiple of 40 m from it: from -600, the eighth step lands on -280.
      if (x >= kSlipwayFrom && x < kSlipwayTo) continue;
      city.chunks.At({x + 20, 0, z}, kSlotPainted, ChunkLayer::Detail)
          .SetColor(Color(0.85f, 0.85f, 0.85f))
          .Beam({x, 1.0f, z - 0.3f}, {x + 40, 1.0f, z - 0.3f}, {0.08f, 0.08f});
    }
    // The railing along the sea rings when a car strikes it; it stands open over the slipway.
    for (Vec2 span : {Vec2(lo.x, kSlipwayFrom), Vec2(kSlipwayTo, hi.x)}) {
      AddBoxCollider(city, {(span.x + span.y) / 2, 1, z + 0.5f}, {span.y - span.x, 3, 1}, layer::kBuildings)
          .SetTag("Barrier");
    }
    AddSlipway(city, z);
    SceneObject& ring = city.root.AddChild("BarrierSound");
    BarrierSound& barrier = ring.Add<BarrierSound>();
    // The same tag as on the railing's colliders above; the two must change together.
    barrier.objectTag = "Barrier";
    barrier._audio = ring.Add<AudioSource>();
    barrier._audioClip = {Resources::Load<AudioClip>("Audios/BarrierHit")};
    MeshBuilder sea;
    for (float x = lo.x - 400; x < hi.x + 400; x += 240) {
      // A piece of 240 by 800 m gets 24 by 80 texture repeats, one for every 10 m both ways, and
      // whole repeats keep the seams between pieces hidden.
      sea.SetUvArea({0, 0, 24, 80}).Floor({x + 120, -1.2f, z + 400}, {240, 800});
    }
    MeshRenderer& water = AddMesh(city.root, "Sea", sea.Build("Sea"), city.materials.water);
    water.castShadows = false;
    water.Object().SetLayer(layer::kWater);
    water.Object().Add<StandardWater>();
  } else {
    wall({lo.x, hi.y}, {hi.x, hi.y});
  }

  // The tunnel: a concrete tube through a hill, lit inside.
  for (int r = 0; r < static_cast<int>(network.roads.size()); ++r) {
    const Road& road = network.roads[r];
    if (!road.tunnel) continue;
    std::vector<Vec3> centre = network.TrimmedCentre(r);
    // Only the two ends of the centre line count, so a tunnel is built as one straight tube. The
    // road must be more than 16 m long, as 8 m is left open at each end.
    Vec3 a = centre.front(), b = centre.back();
    Vec3 along = Normalized(b - a), side{along.z, 0, -along.x};
    float length = Distance(a, b) - 16;
    Vec3 mid = (a + b) * 0.5f;
    // The walls' inner faces stand here, 1.2 m beyond the carriageway. The walls are 1 m thick, so
    // their outer faces are at `half + 1`.
    float half = road.HalfWidth() + 1.2f;
    Quat turn = LookRotation(along);
    MeshBuilder& shell = city.chunks.At(mid, kSlotPainted);
    shell.SetColor(Color(0.62f, 0.6f, 0.57f));
    for (float s : {-1.0f, 1.0f}) shell.Box(mid + side * (s * (half + 0.5f)) + Vec3(0, 3, 0), {1, 6, length}, turn);
    shell.SetColor(Color(0.45f, 0.44f, 0.42f)).Box(mid + Vec3(0, 6.4f, 0), {half * 2 + 2, 0.8f, length}, turn);
    for (float s : {-1.0f, 1.0f}) {
      AddBoxCollider(city, mid + side * (s * (half + 0.5f)) + Vec3(0, 3, 0), {1, 6, length}, layer::kBuildings, turn);
    }
    MeshBuilder& lights = city.chunks.At(mid, kSlotLampGlow);
    // A tube of 40 m gets five lights, at -16, -8, 0, 8 and 16. They hang just under the roof,
    // whose lower face is at 6.
    for (float d = -length / 2 + 4; d < length / 2; d += 8) {
      lights.Box(mid + along * d + Vec3(0, 5.9f, 0), {1.6f, 0.1f, 0.4f}, turn);
    }
    // The hill over it, with portals at both ends.
    Vec2 c{mid.x, mid.z};
    // The absolute values of `along` and `side` hand each measure to the right axis. This fits
    // tunnels along x or z: one along x with a length of 100 gives a rectangle of 100 by 160.
    Vec2 extent = glm::abs(Vec2(along.x, along.z)) * (length * 0.5f) + glm::abs(Vec2(side.x, side.z)) * 80.0f;
    city.hill = {c.x - extent.x, c.y - extent.y, extent.x * 2, extent.y * 2};
    MeshBuilder& hill = city.chunks.At(mid, kSlotPainted);
    hill.SetColor(hillGreen);
    for (float s : {-1.0f, 1.0f}) {
      // Each flank is 80 m wide at the foot, so a centre 40 m beyond the wall's outer face makes
      // the two touch.
      Vec3 flank = mid + side * (s * (half + 1 + 40));
      hill.TaperedBox({flank.x, 0, flank.z},
                      glm::abs(Vec2(side.x, side.z)) * 80.0f + glm::abs(Vec2(along.x, along.z)) * length,
                      glm::abs(Vec2(side.x, side.z)) * 30.0f + glm::abs(Vec2(along.x, along.z)) * (length * 0.6f), 26);
      // Narrower than the foot and lower than the 26 m hill, since a plain box can't follow the
      // sloping sides.
      AddBoxCollider(city, flank + Vec3(0, 10, 0), glm::abs(side) * 70.0f + glm::abs(along) * length + Vec3(0, 20, 0),
                     layer::kBuildings);
    }
    // The middle part rests on the roof's upper face at 6.8 and ends at 25.8, almost level with
    // the flanks, so it closes the gap above the tube.
    hill.TaperedBox(mid + Vec3(0, 6.8f, 0),
                    glm::abs(Vec2(side.x, side.z)) * (half * 2 + 2) + glm::abs(Vec2(along.x, along.z)) * length,
                    glm::abs(Vec2(side.x, side.z)) * 4.0f + glm::abs(Vec2(along.x, along.z)) * (length * 0.6f), 19);
    for (float e : {-1.0f, 1.0f}) {
      Vec3 portal = mid + along * (e * length / 2);
      // The colour is set again because the hill was drawn at the same place and slot. The slab
      // spans heights 6 to 9 and hides the roof's edge.
      shell.SetColor(Color(0.55f, 0.53f, 0.5f)).Box(portal + Vec3(0, 7.5f, 0), {half * 2 + 6, 3, 1.2f}, turn);
    }
    // The bounds cover the inside of the tube, from the road to the roof. As with `city.hill`,
    // there is room for one tunnel, and a later one replaces it.
    city.tunnel =
        Bounds::Around(mid + Vec3(0, 3, 0), glm::abs(side) * (half * 2) + glm::abs(along) * length + Vec3(0, 6, 0));
  }
}

}  // namespace zt
