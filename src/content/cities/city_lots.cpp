/*
 * Fills the city's lots with what their district calls for: buildings, sheds, car parks, fuel
 * stations, parks and trees. AddLots walks the network's lots, lays a slab and walker paths on the
 * built ones and hands the area inside the pavement to one builder per district. Static shapes go
 * into city.chunks, while colliders and moving or interactive parts become scene objects. On the
 * way the builders also fill lists in the CityContext, such as gates, parked cars, pumps, crowds
 * and paths, for later steps. Random choices all draw from city.random in turn, so adding or
 * reordering a draw changes the lots that follow.
 */
#include <cmath>

#include "content/cities/city_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/fuel_station.h"

namespace zt {

namespace {

constexpr float kSlab = 0.15f;     ///< Metres of kerb above the road.
constexpr float kPavement = 3.5f;  ///< Metres of pavement inside a lot's edge.
constexpr float kFloor = 3.3f;     ///< Metres a storey.
constexpr float kBay = 3.0f;       ///< Metres a window bay.

// The colours of one kind of building: each building picks one of the walls at random, and all of
// them share the roof.
struct Palette {
  std::vector<Color> walls;
  Color roof;
};

const Palette kOffices{{Color::Hex(0x8fa3b8), Color::Hex(0x6f8499), Color::Hex(0xa9b4bf), Color::Hex(0x7d94a1),
                        Color::Hex(0xb7c2c9), Color::Hex(0x5f7488)},
                       Color::Hex(0x4a4f56)};
const Palette kHousing{{Color::Hex(0xe8d8bc), Color::Hex(0xd9a987), Color::Hex(0xc98a6b), Color::Hex(0xe6c79a),
                        Color::Hex(0xcfd6c4), Color::Hex(0xe9e1d3), Color::Hex(0xb97c62)},
                       Color::Hex(0x6b5a52)};
const Palette kSheds{{Color::Hex(0x9aa3a8), Color::Hex(0x7f8f9c), Color::Hex(0xb0a58f), Color::Hex(0x8c9a8a)},
                     Color::Hex(0x5b6066)};
const Palette kShore{{Color::Hex(0xf1d9c0), Color::Hex(0x9fd0d6), Color::Hex(0xf3b6a0), Color::Hex(0xf5e6a8),
                      Color::Hex(0xd5e5c8), Color::Hex(0xe7c4d8)},
                     Color::Hex(0xb0604a)};

// Lifts a plan position into the world: the plan's y becomes the world's z, and `y` is the height.
Vec3 At(Vec2 p, float y = 0) { return {p.x, y, p.y}; }

/// One wall of a building, facing `normal`, with its windows in step with the facade's cells.
void Wall(MeshBuilder& mesh, Vec3 baseCentre, Vec3 normal, float width, float height, Vec2 cellOffset) {
  // The normal turned a quarter in the ground plane. It flips with the normal, so the four corners
  // below run in the same order as seen from the front of any wall. A normal of (0, 0, -1) gives
  // (1, 0, 0).
  Vec3 right{-normal.z, 0, normal.x};
  Vec3 bl = baseCentre - right * (width / 2), br = baseCentre + right * (width / 2);
  Vec3 up{0, height, 0};
  // One whole texture spans 8 bays by 8 storeys, so a wall 24 m wide and 13.2 m high covers 1 by
  // 0.5 of it, and windows keep their size on walls of any length.
  mesh.SetUvArea({cellOffset.x, cellOffset.y, width / kBay / 8, height / kFloor / 8});
  mesh.Quad(bl, bl + up, br + up, br);
}

/// A block building with facades on four sides and a flat roof.
void Building(CityContext& city, Vec2 min, Vec2 max, float base, float height, CitySlot facade, Color wall,
              Color roof) {
  // The whole building goes to the chunk under its centre, even where its walls reach over into
  // the next one.
  Vec2 c = (min + max) * 0.5f, size = max - min;
  MeshBuilder& mesh = city.chunks.At(At(c), facade);
  mesh.SetColor(wall);
  // Each building starts at its own window cell, so that neighbours do not repeat.
  Vec2 cell{static_cast<float>(city.random.Range(0, 8)) / 8, 0};
  Wall(mesh, At({c.x, min.y}, base), kBack, size.x, height, cell);
  Wall(mesh, At({c.x, max.y}, base), kForward, size.x, height, cell + Vec2(0.25f, 0));
  Wall(mesh, At({min.x, c.y}, base), kLeft, size.y, height, cell + Vec2(0.5f, 0));
  Wall(mesh, At({max.x, c.y}, base), kRight, size.y, height, cell + Vec2(0.75f, 0));
  // The builder is shared with whatever is added to this chunk next, so the facade's UV area must
  // not stay set.
  mesh.SetUvArea({0, 0, 0, 0});
  // A chunk has one builder per layer and At() sets its slot, so the walls have to be complete
  // before the roof asks for the painted slot.
  MeshBuilder& top = city.chunks.At(At(c), kSlotPainted);
  top.SetColor(roof).Floor(At(c, base + height), size);
  // The collider and the occluder are the same box as the walls, from `base` up to the roof;
  // change the three together.
  AddBoxCollider(city, At(c, base + height / 2), {size.x, height, size.y}, layer::kBuildings);
  city.occluders.push_back(Bounds::Around(At(c, base + height / 2), {size.x, height, size.y}));
}

void Slab(CityContext& city, const Lot& lot, Color top) {
  Vec2 c = (lot.min + lot.max) * 0.5f, size = lot.max - lot.min;
  MeshBuilder& mesh = city.chunks.At(At(c), kSlotPainted);
  // The box runs from -0.1 to 0.15 m: its top is the pavement, and its foot reaches below the road
  // so that no gap shows at the kerb.
  mesh.SetColor(top).Box(At(c, kSlab / 2 - 0.05f), {size.x, kSlab + 0.1f, size.y});
  // Kerb stones along the edge.
  MeshBuilder& kerb = city.chunks.At(At(c), kSlotPainted, ChunkLayer::Detail);
  kerb.SetColor(Color(0.78f, 0.77f, 0.73f));
  const float w = 0.3f;
  // Each stone is 12 mm high and rests on the slab's top, so its face lies clear of the slab's and
  // the two do not flicker.
  kerb.Box(At({c.x, lot.min.y + w / 2}, kSlab + 0.006f), {size.x, 0.012f, w});
  kerb.Box(At({c.x, lot.max.y - w / 2}, kSlab + 0.006f), {size.x, 0.012f, w});
  kerb.Box(At({lot.min.x + w / 2, c.y}, kSlab + 0.006f), {w, 0.012f, size.y});
  kerb.Box(At({lot.max.x - w / 2, c.y}, kSlab + 0.006f), {w, 0.012f, size.y});
  // Level with the visible top at 0.15 m but reaching down to -1 m, which gives wheels and feet a
  // thick body to rest on. It is on the road layer, unlike the buildings.
  AddBoxCollider(city, At(c, kSlab / 2 - 0.5f), {size.x, kSlab + 1, size.y}, layer::kRoad);
}

void Grass(CityContext& city, Vec2 min, Vec2 max, float y, Color color = Color::Hex(0x5f8a42)) {
  city.chunks.At(At((min + max) * 0.5f), kSlotPainted).SetColor(color).Floor(At((min + max) * 0.5f, y), max - min);
}

/// Trees along the pavement, a few metres in from the kerb.
void StreetTrees(CityContext& city, const Lot& lot, float spacing, bool palms) {
  Vec2 lo = lot.min + Vec2(1.6f), hi = lot.max - Vec2(1.6f);
  auto row = [&](Vec2 a, Vec2 b) {
    float length = Distance(a, b);
    // Trees start half a spacing in and stop 4 m short of the end. A 60 m row at a spacing of 22
    // gets three, at 11, 33 and 55 m.
    for (float d = spacing * 0.5f; d < length - 4; d += spacing) {
      Vec2 p = a + (b - a) * (d / length);
      MeshBuilder& mesh = city.chunks.At(At(p), kSlotPainted, ChunkLayer::Detail);
      if (palms) {
        AddPalm(mesh, At(p, kSlab), 7 + city.random.Range(0.0f, 3.0f), city.random);
      } else {
        AddTree(mesh, At(p, kSlab), 6 + city.random.Range(0.0f, 3.0f), city.random, false);
      }
    }
  };
  // The rows begin 8 m from the corners, which keeps the corners open and stops two rows from
  // planting on the same spot.
  row({lo.x + 8, lo.y}, {hi.x - 8, lo.y});
  row({lo.x + 8, hi.y}, {hi.x - 8, hi.y});
  row({lo.x, lo.y + 8}, {lo.x, hi.y - 8});
  row({hi.x, lo.y + 8}, {hi.x, hi.y - 8});
}

// Splits the block into one to four cells, cutting a side in two when it is over 90 m, and puts
// one tower in each. A tower may have a podium below and a narrower part on top.
void Centre(CityContext& city, Vec2 lo, Vec2 hi) {
  Vec2 size = hi - lo;
  int columns = size.x > 90 ? 2 : 1, rows = size.y > 90 ? 2 : 1;
  float cityScale = city.dusk ? 0.45f : 1.0f;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      Vec2 cellMin = lo + Vec2(size.x * i / columns, size.y * j / rows);
      Vec2 cellSize{size.x / columns, size.y / rows};
      Vec2 c = cellMin + cellSize * 0.5f;
      // At most 0.84 of the cell, so the tower always stands inside its podium, which takes 0.88.
      Vec2 foot = cellSize * city.random.Range(0.62f, 0.84f);
      float fromMiddle = Length(c);
      // Towers shrink with distance from the world's origin. At 100 m the base figure is 210 - 55
      // = 155, which the random factor spreads over about 85 to 163 m by day. Past some 380 m it
      // would fall below zero, and the clamp holds it at 24.
      float height =
          std::clamp((210 - fromMiddle * 0.55f) * city.random.Range(0.55f, 1.05f) * cityScale, 24.0f, 232.0f);
      // Whole storeys, so that no row of windows is cut off at the roof; the lowest tower, 24 m,
      // becomes 7 storeys or 23.1 m.
      height = std::round(height / kFloor) * kFloor;
      Color wall = city.random.Pick(kOffices.walls);
      float podium = height > 60 ? kFloor * 2 : 0;
      if (podium > 0) {
        Building(city, c - cellSize * 0.44f, c + cellSize * 0.44f, kSlab, podium, kSlotOffice, wall * 0.92f,
                 kOffices.roof);
      }
      bool setback = height > 90;
      // The parts have to add up to `height`. At 132 m the podium takes 6.6, the lower part 26
      // storeys or 85.8, and the upper part the remaining 39.6. Without a setback the lower part
      // takes all that the podium leaves.
      float lower = setback ? std::round(height * 0.65f / kFloor) * kFloor : height - podium;
      Building(city, c - foot * 0.5f, c + foot * 0.5f, kSlab + podium, lower - (setback ? 0 : 0), kSlotOffice, wall,
               kOffices.roof);
      if (setback) {
        Vec2 upper = foot * 0.7f;
        Building(city, c - upper * 0.5f, c + upper * 0.5f, kSlab + podium + lower, height - lower - podium, kSlotOffice,
                 wall, kOffices.roof);
      }
      // Plant rooms and masts on the roof, seen only up close.
      MeshBuilder& roof = city.chunks.At(At(c), kSlotPainted, ChunkLayer::Detail);
      roof.SetColor(Color(0.45f, 0.47f, 0.5f));
      float top = kSlab + (setback ? height : podium + lower);
      roof.Box(At(c + Vec2(foot.x * 0.12f, 0), top + 1.5f), {foot.x * 0.3f, 3, foot.y * 0.25f});
      if (height > 120) roof.Cylinder(At(c, top), At(c, top + 14), 0.25f, 5);
    }
  }
  // A knot of people at two corners of the block, facing each other.
  CityContext::Crowd crowd{Bounds::Around(At((lo + hi) * 0.5f, 2), {size.x + 30, 8, size.y + 30}), {}};
  // 1.6 m outside the building area puts each knot on the 3.5 m pavement; with its 0.9 m ring the
  // people stand 0.7 to 2.5 m out from that line.
  for (Vec2 corner : {lo + Vec2(-1.6f, 5), hi + Vec2(1.6f, -5)}) {
    Vec2 middle = corner;
    for (int k = 0; k < 3; ++k) {
      float a = k * 120.0f * kDegToRad;
      Vec2 at = middle + Vec2(std::cos(a), std::sin(a)) * 0.9f;
      Vec2 toward = middle - at;
      crowd.spots.push_back({At(at, kSlab), LookRotation(Normalized(Vec3(toward.x, 0, toward.y)))});
    }
  }
  city.crowds.push_back(crowd);
}

// Lines the four sides with houses 13 m deep, each of random width and height, and leaves a green
// yard in the middle when there is room.
void Housing(CityContext& city, Vec2 lo, Vec2 hi, const Palette& palette, float minFloors, float maxFloors) {
  const float depth = 13;
  auto row = [&](Vec2 a, Vec2 b, Vec2 inward) {
    float length = Distance(a, b);
    Vec2 along = (b - a) / length;
    for (float d = 0; d < length - 6;) {
      float width = std::min(city.random.Range(12.0f, 26.0f), length - d);
      // A remainder under 8 m is too narrow for a house, so this one takes it. With 30 m left, a
      // draw of 24 would leave 6, and the house becomes 30 m wide. This also makes the row end
      // exactly at its corner.
      if (length - d - width < 8) width = length - d;
      Vec2 p = a + along * d, q = a + along * (d + width) + inward * depth;
      // `along` and `inward` can point either way, so the corners are sorted before Building takes
      // them as min and max.
      Vec2 mn = glm::min(p, q), mx = glm::max(p, q);
      float floors = std::round(city.random.Range(minFloors, maxFloors));
      // Drawing each house in by 0.2 m leaves 0.4 m between neighbours, so their side walls never
      // share a plane.
      Building(city, mn + Vec2(0.2f), mx - Vec2(0.2f), kSlab, floors * kFloor, kSlotHousing,
               city.random.Pick(palette.walls), palette.roof);
      d += width;
    }
  };
  row({lo.x, lo.y}, {hi.x, lo.y}, {0, 1});
  row({lo.x, hi.y}, {hi.x, hi.y}, {0, -1});
  // The side rows stop a house's depth short of each corner, where the front and back rows already
  // stand. On a shallow lot they come out under 6 m long and get no houses.
  row({lo.x, lo.y + depth}, {lo.x, hi.y - depth}, {1, 0});
  row({hi.x, lo.y + depth}, {hi.x, hi.y - depth}, {-1, 0});
  Vec2 yardMin = lo + Vec2(depth + 1), yardMax = hi - Vec2(depth + 1);
  // Over 10 m each way also keeps the tree ranges below valid, since they take 4 m off both sides.
  if (yardMax.x - yardMin.x > 10 && yardMax.y - yardMin.y > 10) {
    Grass(city, yardMin, yardMax, kSlab + 0.01f);
    for (int k = 0; k < 4; ++k) {
      Vec2 p{city.random.Range(yardMin.x + 4, yardMax.x - 4), city.random.Range(yardMin.y + 4, yardMax.y - 4)};
      AddTree(city.chunks.At(At(p), kSlotPainted, ChunkLayer::Detail), At(p, kSlab), city.random.Range(6.0f, 10.0f),
              city.random, k % 2 == 0);
    }
  }
}

void Industrial(CityContext& city, Vec2 lo, Vec2 hi) {
  Vec2 size = hi - lo;
  int sheds = size.x > 80 ? 2 : 1;
  for (int i = 0; i < sheds; ++i) {
    // Sheds keep to the front 62 percent of the lot, which leaves the back for the containers and
    // the chimney.
    Vec2 mn = lo + Vec2(size.x * i / sheds + 4, 6), mx = lo + Vec2(size.x * (i + 1) / sheds - 4, size.y * 0.62f);
    float height = city.random.Range(8.0f, 13.0f);
    Color wall = city.random.Pick(kSheds.walls);
    Building(city, mn, mx, kSlab, height, kSlotIndustrial, wall, kSheds.roof);
    // A low gable over the flat roof.
    Vec2 c = (mn + mx) * 0.5f;
    city.chunks.At(At(c), kSlotPainted)
        .SetColor(kSheds.roof)
        .TaperedBox(At(c, kSlab + height), mx - mn, {(mx - mn).x * 0.1f, (mx - mn).y}, 2.5f);
  }
  MeshBuilder& yard = city.chunks.At(At((lo + hi) * 0.5f), kSlotPainted, ChunkLayer::Detail);
  const Color containers[] = {Color::Hex(0xb5473a), Color::Hex(0x3a6fb5), Color::Hex(0xd19a2a), Color::Hex(0x3f8f5a)};
  for (int k = 0; k < 6; ++k) {
    Vec2 p{lo.x + 8 + k * 6.5f, hi.y - 14};
    if (p.x > hi.x - 8) break;
    // Every third container, k 0 and 3, is raised by its own height of 2.6 m, and the next line
    // sets another of the same colour under it.
    yard.SetColor(containers[k % 4]).Box(At(p, kSlab + 1.3f + (k % 3 == 0 ? 2.6f : 0)), {2.5f, 2.6f, 6.1f});
    if (k % 3 == 0) yard.Box(At(p, kSlab + 1.3f), {2.5f, 2.6f, 6.1f});
  }
  Vec2 chimney = lo + Vec2(size.x * 0.8f, size.y * 0.75f);
  yard.SetColor(Color(0.6f, 0.55f, 0.5f)).Cylinder(At(chimney, kSlab), At(chimney, 34), 1.2f, 8);
  // A square box as wide as the chimney's diameter, from the ground to its top at 34 m. It stays
  // solid at distances where the detail layer does not show the chimney.
  AddBoxCollider(city, At(chimney, 17), {2.4f, 34, 2.4f}, layer::kBuildings);
}

void CarPark(CityContext& city, Vec2 lo, Vec2 hi) {
  Vec2 c = (lo + hi) * 0.5f;
  // AddFixtures later puts a barrier here, 1.2 m inside the low z edge and in the middle of that
  // side.
  city.carParkGates.push_back({At({c.x, lo.y + 1.2f}, kSlab), {}});
  city.chunks.At(At(c), kSlotAsphalt)
      .SetUvArea({0, 0, (hi - lo).x / 6, (hi - lo).y / 6})
      .Floor(At(c, kSlab + 0.01f), hi - lo);
  city.chunks.At(At(c), kSlotAsphalt).SetUvArea({0, 0, 1, 1});
  MeshBuilder& lines = city.chunks.At(At(c), kSlotMarkings, ChunkLayer::Detail);
  lines.SetColor(Color(0.86f, 0.86f, 0.82f));
  // Rows of bays facing each other across aisles, every other bay with a parked car.
  int row = 0;
  // Bays are 5.2 m deep and rows 16 m apart, which leaves an aisle of 10.8 m. The test keeps a
  // whole row 4 m clear of the far edge.
  for (float z = lo.y + 4; z + 5.5f < hi.y - 4; z += 16, ++row) {
    for (float x = lo.x + 4; x + 2.8f < hi.x - 4; x += 2.8f) {
      lines.Floor(At({x, z + 2.6f}, kSlab + 0.02f), {0.12f, 5.2f});
      // Each bay draws for itself, so neighbouring bays can both be taken or both be empty.
      if (city.random.Chance(0.45f)) {
        float heading = (row % 2 == 0) ? 0 : 180;
        city.parkedCars.push_back({At({x + 1.4f, z + 2.6f}, kSlab), Euler(0, heading, 0)});
      }
    }
  }
}

/// The shop's sliding glass doors: they part as a car drives up to the front and close behind it.
void AddShopDoor(CityContext& city, Vec3 at) {
  SceneObject& door = city.root.AddChild("ShopDoor", at);
  MeshBuilder frame;
  frame.SetColor(Color(0.3f, 0.31f, 0.33f)).Box({0, 2.45f, -0.04f}, {2.5f, 0.2f, 0.1f});
  AddMesh(door, "Frame", frame.Build("Shop door frame"), Material::Lit(colors::kWhite));
  MeshBuilder pane;
  pane.SetColor(colors::kWhite).Box({0, 1.18f, 0}, {1.1f, 2.3f, 0.04f});
  const Asset<Mesh> paneMesh = pane.Build("Shop door pane");
  const Asset<Material> glass = Material::Glossy(Color::Hex(0x8fb4c8, 0.55f), 0.1f, 0.95f);
  Ref<SceneObject> left = AddMesh(door, "Left", paneMesh, glass).Object();
  Ref<SceneObject> right = AddMesh(door, "Right", paneMesh, glass).Object();
  const auto pose = [left, right](float share) {
    const float open = 1.05f * SmoothStep(0, 1, share);
    // A pane is 1.1 m wide, so closed at 0.56 the two nearly meet, with 2 cm between them. Fully
    // open they stand at 1.61 and leave about 2.1 m clear.
    if (left) left->SetLocalPosition({-0.56f - open, 0, -0.06f});
    if (right) right->SetLocalPosition({0.56f + open, 0, -0.06f});
  };
  // Both panes are created at the door's middle, so they need this first pose to stand apart.
  pose(0);
  Animator& slide = door.Add<Animator>();
  slide.states = {{.name = "Open", .seconds = 1.2f, .pose = pose}};
  // The car's approach: the forecourt in front of the doors.
  door.Add<BoxCollider>(Vec3(7, 3, 9), Vec3(0, 1.5f, -4.5f)).SetTrigger(true);
  door.SetLayer(layer::kIgnoreRaycast);
  Door& automatic = door.Add<Door>();
  automatic.anim = slide;
  // Closed until a car comes: the clip rests at its start.
  slide.speed = 0;
}

/// The city's one refuelling, which every station's spots belong to.
FuelStation& Stations(CityContext& city) {
  // Found by name after the first call has created it. Both lines have to use the same name, or
  // each spot would get a station of its own.
  if (Ref<SceneObject> stations = city.root.Find("FuelStations")) return stations->Require<FuelStation>();
  return city.root.AddChild("FuelStations").Add<FuelStation>();
}

/// A parking spot beside a pump: a painted bay, and a trigger over it that starts a refuel once the car stands.
void AddFuelSpot(CityContext& city, Vec3 at) {
  FuelStation& station = Stations(city);
  SceneObject& spot = station.Object().AddChild("FuelSpot", at);
  MeshBuilder bay;
  bay.SetColor(colors::kWhite).Floor({0, 0.03f, 0}, {3, 6});
  OVFuelStationTrigger& trigger = spot.Add<OVFuelStationTrigger>();
  MeshRenderer& area = AddMesh(spot, "Area", bay.Build("Fuel bay"), Material::Unlit(colors::kWhite, {}, Blend::Alpha));
  area.castShadows = false;
  area.receiveShadows = false;
  trigger.areaMesh = area;
  // The bay starts in the trigger's own exitColor instead of the white it was built with.
  area.SharedMaterial()->SetColor(trigger.exitColor);
  trigger.spawnPosition = spot.AddChild("SpawnPosition", {0, 0.6f, 0});
  // Covers the same 3 by 6 m as the painted bay, so what the player sees is what the trigger
  // feels.
  spot.Add<BoxCollider>(Vec3(3, 3, 6), Vec3(0, 1.5f, 0)).SetTrigger(true);
  spot.SetLayer(layer::kIgnoreRaycast);
  station.fuelTrigger.push_back(trigger);
}

void Fuel(CityContext& city, Vec2 lo, Vec2 hi) {
  Vec2 c = (lo + hi) * 0.5f;
  city.chunks.At(At(c), kSlotAsphalt).SetUvArea({0, 0, 10, 10}).Floor(At(c, kSlab + 0.01f), hi - lo);
  city.chunks.At(At(c), kSlotAsphalt).SetUvArea({0, 0, 1, 1});
  Vec2 canopy{28, 18};
  MeshBuilder& mesh = city.chunks.At(At(c), kSlotPainted);
  mesh.SetColor(Color(0.95f, 0.95f, 0.95f)).Box(At(c, 5.6f), {canopy.x, 0.7f, canopy.y});
  mesh.SetColor(Color::Hex(0xd8402f)).Box(At(c, 5.6f), {canopy.x + 0.2f, 0.35f, canopy.y + 0.2f});
  MeshBuilder& glow = city.chunks.At(At(c), kSlotLampGlow);
  // The canopy's underside is at 5.6 - 0.35 = 5.25 m, so the glow hangs 1 cm below it and is not
  // hidden inside.
  glow.Floor(At(c, 5.24f), canopy - Vec2(2));
  for (float dx : {-9.0f, 9.0f}) {
    for (float dz : {-6.0f, 6.0f}) {
      mesh.SetColor(Color(0.85f, 0.85f, 0.85f)).Box(At(c + Vec2(dx, dz), 2.7f), {0.5f, 5.4f, 0.5f});
    }
  }
  for (float dx : {-6.0f, 0.0f, 6.0f}) {
    Vec2 pump = c + Vec2(dx, 0);
    mesh.SetColor(Color(0.7f, 0.7f, 0.72f)).Box(At(pump, kSlab + 0.12f), {1.2f, 0.24f, 4});
    mesh.SetColor(Color::Hex(0xd8402f)).Box(At(pump, kSlab + 1.0f), {0.8f, 1.6f, 0.6f});
    AddBoxCollider(city, At(pump, 1), {1.2f, 2, 4}, layer::kBuildings);
    // The bay is 3 m wide, so it runs from 0.9 to 3.9 m east of the pump: clear of this island,
    // which ends at 0.6, and of the next, which begins at 5.4.
    city.fuelPumps.push_back({At(pump + Vec2(2.4f, 0), kSlab), {}});
    AddFuelSpot(city, city.fuelPumps.back().position);
  }
  Building(city, {hi.x - 22, hi.y - 14}, {hi.x - 4, hi.y - 3}, kSlab, 4.2f, kSlotHousing, Color(0.93f, 0.93f, 0.9f),
           Color::Hex(0xd8402f));
  // The middle of the shop's low z wall. It follows from the corners given to Building above, so
  // move both together.
  AddShopDoor(city, At({hi.x - 13, hi.y - 14}, kSlab));
}

void Reserved(CityContext& city, Vec2 lo, Vec2 hi) {
  Vec2 c = (lo + hi) * 0.5f;
  city.chunks.At(At(c), kSlotPainted).SetColor(Color(0.7f, 0.66f, 0.6f)).Floor(At(c, kSlab + 0.01f), hi - lo);
  for (Vec2 corner : {lo + Vec2(4), hi - Vec2(4), Vec2(lo.x + 4, hi.y - 4), Vec2(hi.x - 4, lo.y + 4)}) {
    AddTree(city.chunks.At(At(corner), kSlotPainted, ChunkLayer::Detail), At(corner, kSlab), 8, city.random, false);
  }
}

void Park(CityContext& city, const Lot& lot) {
  // Parks have no slab: the grass lies 3 cm below zero, under the pond's surface and at the level
  // of the roads around it.
  Grass(city, lot.min, lot.max, -0.03f);
  Vec2 size = lot.max - lot.min;
  // One try for every 450 square metres. A spot that is refused below is not drawn again, so this
  // is the upper limit and not the final count.
  int trees = static_cast<int>(size.x * size.y / 450);
  const OpenGround clearing = DriftGround(city.network);
  for (int k = 0; k < trees; ++k) {
    Vec2 p{city.random.Range(lot.min.x + 6, lot.max.x - 6), city.random.Range(lot.min.y + 6, lot.max.y - 6)};
    // Keep the winding road clear.
    bool onRoad = false;
    for (const Road& road : city.network.roads) {
      // Centre lines of two points or fewer are passed over; only longer ones, such as the winding
      // road's, are measured, point by point.
      if (road.centre.size() <= 2) continue;
      for (Vec3 q : road.centre) {
        if (Distance(Vec2(q.x, q.z), p) < 12) onRoad = true;
      }
    }
    if (onRoad) continue;
    // And the drift missions' open ground.
    if (Distance(Vec2(clearing.centre.x, clearing.centre.z), p) < clearing.radius + 18) continue;
    AddTree(city.chunks.At(At(p), kSlotPainted, ChunkLayer::Detail), At(p, 0), city.random.Range(6.0f, 12.0f),
            city.random, k % 3 == 0);
  }
  // A pond in one corner, unless the drift missions' ground needs the room.
  Vec2 pond = lot.min + size * 0.78f;
  if (Distance(Vec2(clearing.centre.x, clearing.centre.z), pond) < clearing.radius + 26) return;
  city.chunks.At(At(pond), kSlotWater).SetUvArea({0, 0, 3, 3}).Disc(At(pond, 0.0f), kUp, 22, 20);
  city.chunks.At(At(pond), kSlotWater).SetUvArea({0, 0, 1, 1});
}

// True when the lot overlaps the hill's rectangle; merely touching its edge does not count. A hill
// of zero width means the city has none, so the hill has to be set before the lots are added.
bool UnderHill(const CityContext& city, const Lot& lot) {
  const Rect& hill = city.hill;
  return hill.width > 0 && lot.max.x > hill.x && lot.min.x < hill.x + hill.width && lot.max.y > hill.y &&
         lot.min.y < hill.y + hill.height;
}

/// Two paths around the lot's pavement, one each way, each ending across a zebra to the next lot.
void WalkerPaths(CityContext& city, const Lot& lot, int index) {
  // Half a pavement in from the lot's edge, so walkers keep to the middle of it.
  Vec2 lo = lot.min + Vec2(kPavement / 2), hi = lot.max - Vec2(kPavement / 2);
  float y = kSlab + 0.02f;
  std::vector<Vec3> loop{At(lo, y), At({hi.x, lo.y}, y), At(hi, y), At({lo.x, hi.y}, y), At(lo, y)};
  // Cross the road east of the lot near its northern corner, on the zebra.
  float road = 7.5f;
  auto crossing = [&](float x, float direction) {
    float z = hi.y - 5.2f;
    return std::vector<Vec3>{At({x, z}, y), At({x + direction * (kPavement + road * 2), z}, y)};
  };
  CityContext::PathNodeArea node{
      Bounds::Around(At((lot.min + lot.max) * 0.5f, 3), At(lot.max - lot.min + Vec2(44), 12)), {}};
  for (int way = 0; way < 2; ++way) {
    // The number is the lot's index in the network, so names have gaps where lots were skipped:
    // lot 12 gives Path_12_A and Path_12_B.
    CityContext::NamedPath path{"Path_" + std::to_string(index) + (way == 0 ? "_A" : "_B"), {}};
    path.points = way == 0 ? loop : std::vector<Vec3>(loop.rbegin(), loop.rend());
    std::vector<Vec3> across = way == 0 ? crossing(hi.x, 1) : crossing(lo.x, -1);
    path.points.insert(path.points.end(), across.begin(), across.end());
    // The size before the push is the index that the path is about to get, so this line must stay
    // ahead of the push.
    node.paths.push_back(static_cast<int>(city.walkerPaths.size()));
    city.walkerPaths.push_back(std::move(path));
  }
  city.pathNodes.push_back(node);
}

}  // namespace

// Builds every lot of the network by its district. Lots under 10 m on a side are left empty, and
// so are those under the hill, which get neither slab nor paths.
void AddLots(CityContext& city) {
  for (int i = 0; i < static_cast<int>(city.network.lots.size()); ++i) {
    const Lot& lot = city.network.lots[i];
    if (lot.max.x - lot.min.x < 10 || lot.max.y - lot.min.y < 10) continue;
    Vec2 lo = lot.min + Vec2(kPavement), hi = lot.max - Vec2(kPavement);
    if (lot.district == District::Park) {
      // The park takes the whole lot, not the area inside the pavement, and leaves before the slab
      // and the walker paths are made.
      Park(city, lot);
      continue;
    }
    if (UnderHill(city, lot)) continue;
    Color stone = lot.district == District::Centre ? Color(0.7f, 0.68f, 0.64f) : Color(0.6f, 0.59f, 0.56f);
    if (city.dusk) stone = stone * Color(1.04f, 0.98f, 0.93f);
    Slab(city, lot, stone);
    WalkerPaths(city, lot, i);
    switch (lot.district) {
      case District::Centre:
        Centre(city, lo, hi);
        StreetTrees(city, lot, 22, false);
        break;
      case District::Housing:
        Housing(city, lo, hi, kHousing, 3, 7);
        StreetTrees(city, lot, 26, false);
        break;
      case District::Shore:
        Housing(city, lo, hi, kShore, 2, 4);
        StreetTrees(city, lot, 18, true);
        break;
      case District::Industrial:
        Industrial(city, lo, hi);
        break;
      case District::CarPark:
        CarPark(city, lo, hi);
        StreetTrees(city, lot, 30, false);
        break;
      case District::Fuel:
        Fuel(city, lo, hi);
        break;
      case District::Reserved:
      case District::Park:
        Reserved(city, lo, hi);
        break;
    }
  }
}

// Adds an invisible solid box under city.colliders, separate from the chunk meshes. `center` is
// the middle of the box and not its foot: a wall 10 m high on the ground needs a y of 5.
SceneObject& AddBoxCollider(CityContext& city, Vec3 center, Vec3 size, int layer, Quat rotation) {
  SceneObject& holder = city.colliders.AddChild("Collider", center, rotation);
  holder.SetLayer(layer);
  holder.Add<BoxCollider>(size);
  return holder;
}

}  // namespace zt
