#include "content/online/battle_royale_arena.h"

#include <cmath>
#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_triggers.h"

namespace zt {

namespace {

constexpr float kCore = 45;       ///< Metres from the deck's middle to the edge of its square core.
constexpr float kWing = 20;       ///< Metres a wing reaches out past the core.
constexpr float kWingHalf = 25;   ///< Half a wing's width.
constexpr float kDeckDepth = 2;   ///< Metres of deck under the driving surface, which is at height 0.
constexpr float kZoneRing = 22;   ///< Metres from the middle to the zones' centres.
constexpr float kFallHeight = -25;
constexpr float kSeaHeight = -160;
constexpr Vec3 kPaddock{0, 0, -112};
constexpr int kParkingBays = 8;
constexpr float kBaySpacing = 7;

const Color kDeckLight = Color::Hex(0x3b4453);
const Color kDeckDark = Color::Hex(0x2e3642);
const Color kLine = Color::Hex(0xe9edf2);
const Color kAccent = Color::Hex(0xffb020);
const Color kKerbRed = Color::Hex(0xd23a33);
const Color kRock = Color::Hex(0x6b5a4c);
const Color kRockDark = Color::Hex(0x4a3d34);
const Color kGrass = Color::Hex(0x5f8f4a);

/// A box of the deck: its surface in stripes of two greys, its side in the rock's colour, and its collider.
void AddDeckBox(SceneObject& deck, MeshBuilder& mesh, const std::string& name, Vec3 centre, Vec2 size) {
  constexpr float kStripe = 10;
  const int stripes = std::max(1, static_cast<int>(size.x / kStripe));
  for (int i = 0; i < stripes; ++i) {
    const float width = size.x / static_cast<float>(stripes);
    const float x = centre.x - size.x / 2 + width * (static_cast<float>(i) + 0.5f);
    mesh.SetColor(i % 2 == 0 ? kDeckLight : kDeckDark);
    mesh.Box({x, -kDeckDepth / 2, centre.z}, {width, kDeckDepth, size.y});
  }
  SceneObject& solid = deck.AddChild(name);
  solid.SetLayer(layer::kRoad);
  solid.Add<BoxCollider>(Vec3(size.x, kDeckDepth, size.y), Vec3(centre.x, -kDeckDepth / 2, centre.z));
}

/// Red and white kerb blocks along an edge from `a` to `b`, painted flat so that they stop nobody.
void AddKerb(MeshBuilder& mesh, Vec3 a, Vec3 b) {
  const Vec3 along = b - a;
  const float length = Length(along);
  const int blocks = static_cast<int>(length / 2);
  const Quat turn = LookRotation(Normalized(along));
  for (int i = 0; i < blocks; ++i) {
    mesh.SetColor(i % 2 == 0 ? kKerbRed : kLine);
    const Vec3 at = a + along * ((static_cast<float>(i) + 0.5f) / static_cast<float>(blocks));
    mesh.Box(at + Vec3(0, 0.03f, 0), {1.2f, 0.06f, length / static_cast<float>(blocks)}, turn);
  }
}

/// The rock that the deck rests on: tapered layers narrowing downwards.
void AddUnderside(MeshBuilder& mesh, Vec2 size, float depth, uint32_t seed) {
  // A fixed wobble per layer, so that the rock looks hewn and the arena is the same on every client.
  const auto wobble = [seed](int layer, int axis) {
    return std::sin(static_cast<float>(seed * 7 + static_cast<uint32_t>(layer * 3 + axis)) * 12.9898f) * 2.0f;
  };
  float top = -kDeckDepth;
  for (int layer = 0; layer < 4; ++layer) {
    const float height = depth / 4;
    const Vec2 next = size * 0.68f;
    mesh.SetColor(layer % 2 == 0 ? kRock : kRockDark);
    // A tapered box stands on its base: this one hangs, so it is built upside down from its lower end.
    mesh.TaperedBox({wobble(layer, 0), top - height, wobble(layer, 1)}, next, size, height);
    size = next;
    top -= height;
  }
}

/// A floating island in the distance, with trees, to give the sky some depth.
void AddIsland(Scene& scene, Vec3 at, float radius, int index) {
  MeshBuilder mesh;
  mesh.SetColor(kGrass);
  mesh.TaperedBox(at - Vec3(0, 1.5f, 0), {radius * 2, radius * 2}, {radius * 1.8f, radius * 1.8f}, 1.5f);
  AddUnderside(mesh.Push(at), Vec2(radius * 1.8f), radius * 2.2f, static_cast<uint32_t>(97 + index));
  mesh.Pop();
  for (int t = 0; t < 5; ++t) {
    const float angle = static_cast<float>(t) * 1.3f + static_cast<float>(index);
    const Vec3 base = at + Vec3(std::cos(angle), 0, std::sin(angle)) * (radius * 0.55f);
    mesh.SetColor(Color::Hex(0x6b4a33));
    mesh.Cylinder(base, base + Vec3(0, 3, 0), 0.4f, 6);
    mesh.SetColor(Color::Hex(0x3f7a3a));
    mesh.Cone(base + Vec3(0, 2.5f, 0), base + Vec3(0, 9, 0), 2.6f, 0.1f, 8);
  }
  SceneObject& island = scene.Add("Island" + std::to_string(index));
  AddMesh(island, "Rock", mesh.Build("Battle royale island"), Material::VertexColored());
}

/// A safe zone: a trigger reaching high above and below the deck, a glowing ring and wall on the deck, and the
/// centre mark, a column of light, as its first child. Sizes are for a radius of one; the match scales it.
SceneObject& AddZone(SceneObject& parent, int index, Vec3 centre) {
  SceneObject& zone = parent.AddChild("Zone" + std::to_string(index), centre);
  SceneObject& mark = zone.AddChild("Centre");
  MeshBuilder beacon;
  beacon.SetColor(kAccent).Cylinder({0, 0, 0}, {0, 0.9f, 0}, 0.012f, 10);
  beacon.Disc({0, 0.02f, 0}, kUp, 0.07f, 20);
  AddMesh(mark, "Beacon", beacon.Build("Zone centre"), Material::Glow(kAccent)).castShadows = false;
  MeshBuilder ring;
  ring.SetColor(colors::kWhite).Ring({0, 0.03f, 0}, kUp, 0.97f, 1.0f, 64);
  AddMesh(zone, "Ring", ring.Build("Zone ring"), Material::Glow(kAccent)).castShadows = false;
  MeshBuilder wall;
  wall.SetColor(colors::kWhite).Cylinder({0, 0, 0}, {0, 0.14f, 0}, 1.0f, 64, Caps::Open);
  wall.SetColor(colors::kWhite).Cylinder({0, 0.14f, 0}, {0, 0, 0}, 1.0f, 64, Caps::Open);
  AddMesh(zone, "Wall", wall.Build("Zone wall"), Material::Transparent(kAccent.WithAlpha(0.22f))).castShadows = false;
  zone.Add<CapsuleCollider>(1.0f, 8.0f).SetTrigger(true);
  zone.SetLayer(layer::kIgnoreRaycast);
  zone.Add<OBRAreaTriggerControl>();
  zone.SetActive(false);
  return zone;
}

void AddSkyAndSea(Scene& scene) {
  SceneObject& world = scene.Add("Environment");
  Environment& environment = world.Add<Environment>();
  environment.sky = Material::Sky(Color::Hex(0x2c4f8f), Color::Hex(0xf3b884), Color::Hex(0x2a4f6e));
  environment.ambientSky = Color::Hex(0x93a3c4);
  environment.ambientGround = Color::Hex(0x6a5848);
  environment.fog = true;
  environment.fogColor = Color::Hex(0xe9b99a);
  environment.fogStart = 0.35f;
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(24, -60, 0));
  Light& light = sun.Add<Light>(LightKind::Directional, Color::Hex(0xffd9b0), 1.15f);
  light.shadowStrength = 0.55f;

  SceneObject& sea = scene.Add("Sea");
  MeshBuilder water;
  water.SetColor(Color::Hex(0x2c6a8e)).Floor({0, kSeaHeight, 0}, {4000, 4000});
  AddMesh(sea, "Water", water.Build("Battle royale sea"), Material::Glossy(Color::Hex(0x2c6a8e), 0.1f, 0.85f))
      .castShadows = false;
}

}  // namespace

const std::vector<int>& BattleRoyaleZoneScales() {
  static const std::vector<int> scales = {34, 26, 19, 14, 10};
  return scales;
}

BattleRoyaleArena AddBattleRoyaleArena(Scene& scene) {
  AddSkyAndSea(scene);
  BattleRoyaleArena arena;
  SceneObject& level = scene.Add("Level1");
  arena.levelParent = Ref<SceneObject>(&level);

  // The deck: a square core and four wings, the corners between them open to the sky.
  SceneObject& deck = level.AddChild("Deck");
  MeshBuilder surface;
  AddDeckBox(deck, surface, "Core", {0, 0, 0}, {kCore * 2, kCore * 2});
  const float reach = kCore + kWing / 2;
  AddDeckBox(deck, surface, "WingEast", {reach, 0, 0}, {kWing, kWingHalf * 2});
  AddDeckBox(deck, surface, "WingWest", {-reach, 0, 0}, {kWing, kWingHalf * 2});
  AddDeckBox(deck, surface, "WingNorth", {0, 0, reach}, {kWingHalf * 2, kWing});
  AddDeckBox(deck, surface, "WingSouth", {0, 0, -reach}, {kWingHalf * 2, kWing});
  // Painted markings: a centre circle, the zone ring's guide and kerbs on the edges.
  surface.SetColor(kLine).Ring({0, 0.02f, 0}, kUp, 11.6f, 12, 48);
  surface.SetColor(kAccent).Ring({0, 0.02f, 0}, kUp, kZoneRing - 0.15f, kZoneRing + 0.15f, 64);
  for (int side = 0; side < 4; ++side) {
    const Quat turn = Euler(0, 90.0f * static_cast<float>(side), 0);
    const auto at = [&](float x, float z) { return turn * Vec3(x, 0, z); };
    AddKerb(surface, at(kCore, kCore), at(kCore, kWingHalf));
    AddKerb(surface, at(kCore + kWing, kWingHalf), at(kCore + kWing, -kWingHalf));
    AddKerb(surface, at(kCore, kWingHalf), at(kCore + kWing, kWingHalf));
  }
  AddUnderside(surface, Vec2(kCore * 2), 60, 11);
  AddMesh(deck, "Surface", surface.Build("Battle royale deck"), Material::VertexColored()).castShadows = false;

  // Obstacles to steer round and hide behind: low blocks and a pair of ramps, each with its collider.
  SceneObject& props = level.AddChild("Props");
  MeshBuilder blocks;
  const Vec3 blockPlaces[] = {{12, 0, 30}, {-30, 0, 10}, {28, 0, -22}, {-14, 0, -32}, {0, 0, 0}};
  for (size_t i = 0; i < std::size(blockPlaces); ++i) {
    const Vec3 size = i == 4 ? Vec3(3, 1.2f, 3) : Vec3(6, 1.4f, 2.5f);
    blocks.SetColor(i % 2 == 0 ? kAccent : Color::Hex(0x4a90c8));
    blocks.BevelledBox(blockPlaces[i] + Vec3(0, size.y / 2, 0), size, 0.2f);
    SceneObject& solid = props.AddChild("Block" + std::to_string(i), blockPlaces[i]);
    solid.SetLayer(layer::kRoad);
    solid.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
  }
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    const Vec3 at{side * 33, 0, side * 33};
    const Quat turn = Euler(-8, side > 0 ? 45 : 225, 0);
    blocks.SetColor(Color::Hex(0xe9edf2));
    blocks.Box(at + turn * Vec3(0, 0.5f, 0), {5, 0.4f, 9}, turn);
    SceneObject& ramp = props.AddChild("Ramp" + std::to_string(i), at + turn * Vec3(0, 0.5f, 0));
    ramp.SetRotation(turn);
    ramp.SetLayer(layer::kRoad);
    ramp.Add<BoxCollider>(Vec3(5, 0.4f, 9));
  }
  // Glowing pylons at the wings' tips.
  MeshBuilder pylons;
  for (int side = 0; side < 4; ++side) {
    const Quat turn = Euler(0, 90.0f * static_cast<float>(side), 0);
    for (const float z : {-kWingHalf + 1, kWingHalf - 1}) {
      const Vec3 base = turn * Vec3(kCore + kWing - 1, 0, z);
      pylons.SetColor(kAccent).Cylinder(base, base + Vec3(0, 4, 0), 0.25f, 8);
      pylons.Sphere(base + Vec3(0, 4.3f, 0), 0.45f, 8);
    }
  }
  AddMesh(props, "Blocks", blocks.Build("Battle royale blocks"), Material::VertexColored());
  AddMesh(props, "Pylons", pylons.Build("Battle royale pylons"), Material::Glow(kAccent)).castShadows = false;

  // The safe zones: eight places round the middle, zone 0 first.
  SceneObject& zones = level.AddChild("Zones");
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * kPi / 4;
    arena.zones.emplace_back(&AddZone(zones, i, Vec3(std::cos(angle), 0, std::sin(angle)) * kZoneRing));
  }

  // Below everything: whoever gets here has fallen off.
  SceneObject& fall = scene.Add("FallTrigger");
  fall.SetPosition({0, kFallHeight, 0});
  fall.Add<BoxCollider>(Vec3(1200, 10, 1200)).SetTrigger(true);
  fall.Add<OBRPlaneTriggerControl>();

  // The paddock, apart from the deck: where cars are made and fallen ones wait.
  SceneObject& paddock = scene.Add("Paddock");
  paddock.SetPosition(kPaddock);
  MeshBuilder pad;
  const float padWidth = kBaySpacing * kParkingBays + 6;
  pad.SetColor(kDeckDark).Box({0, -kDeckDepth / 2, 0}, {padWidth, kDeckDepth, 14});
  for (int bay = 0; bay <= kParkingBays; ++bay) {
    const float x = (static_cast<float>(bay) - kParkingBays / 2.0f) * kBaySpacing;
    pad.SetColor(kLine).Box({x, 0.02f, 0}, {0.15f, 0.04f, 6});
  }
  AddUnderside(pad, Vec2(padWidth, 14), 30, 23);
  AddMesh(paddock, "Pad", pad.Build("Battle royale paddock"), Material::VertexColored()).castShadows = false;
  paddock.SetLayer(layer::kRoad);
  paddock.Add<BoxCollider>(Vec3(padWidth, kDeckDepth, 14), Vec3(0, -kDeckDepth / 2, 0));
  for (int bay = 0; bay < kParkingBays; ++bay) {
    const float x = (static_cast<float>(bay) - (kParkingBays - 1) / 2.0f) * kBaySpacing;
    arena.parking.push_back({kPaddock + Vec3(x, 0.4f, 0), Euler(0, 0, 0)});
  }

  // Starts: the solo match by actor number round the middle, facing it; the team match two a side.
  for (int i = 0; i < 8; ++i) {
    const float angle = (static_cast<float>(i) + 0.5f) * kPi / 4;
    const Vec3 at = Vec3(std::cos(angle), 0, std::sin(angle)) * 36.0f + Vec3(0, 0.4f, 0);
    arena.soloStarts.push_back({at, LookRotation(Vec3(-at.x, 0, -at.z))});
  }
  for (const float side : {-1.0f, 1.0f}) {
    for (const float z : {-7.0f, 7.0f}) {
      const Vec3 at{side * 36, 0.4f, z};
      arena.teamSlots.push_back({at, LookRotation(Vec3(-side, 0, 0))});
    }
  }

  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 1.05f + 0.4f;
    AddIsland(scene, Vec3(std::cos(angle) * 230, -30 + static_cast<float>(i % 3) * 18, std::sin(angle) * 230),
              14 + static_cast<float>(i % 2) * 8, i);
  }
  return arena;
}

}  // namespace zt
