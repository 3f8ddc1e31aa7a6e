#include <cmath>

#include "content/cities/city_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/world/optimisation.h"
#include "game/world/world_utilities.h"

namespace zt {

namespace {

constexpr float kTower = 62;  ///< Metres from the foot to the hub.
constexpr float kBlade = 21;  ///< Metres from the hub to a blade's tip.
constexpr int kSpacing = 3;   ///< Every so many hills carries one.

const Color kWhite = Color::Hex(0xe9ecef);
const Color kGrey = Color::Hex(0xc3c8cd);

/// The wind the rotors face: off the sea and from the south-west, the same over the whole map.
Vec3 Wind() { return Normalized(Vec3(0.55f, 0, 0.83f)); }

/// Hub and three blades in the yz plane, turning about x.
Asset<Mesh> RotorMesh() {
  static const Asset<Mesh> mesh = [] {
    MeshBuilder rotor;
    rotor.SetColor(kWhite).Cone({-0.6f, 0, 0}, {2.6f, 0, 0}, 1.3f, 0.2f, 6);
    for (int blade = 0; blade < 3; ++blade) {
      rotor.Push(Vec3(0), Euler(blade * 120.0f, 0, 0));
      // Broad at the root, thin at the tip, with a slight twist for the light to catch.
      rotor.SetColor(kWhite).TaperedBox({0.3f, 0.8f, 0}, {0.35f, 1.8f}, {0.12f, 0.5f}, kBlade - 0.8f, {0, 0.4f});
      rotor.SetColor(Color::Hex(0xd9534f)).Box({0.3f, kBlade - 1.2f, 0.2f}, {0.14f, 2.4f, 0.55f});
      rotor.Pop();
    }
    return rotor.Build("WindRotor");
  }();
  return mesh;
}

void AddTurbine(CityContext& city, SceneObject& parent, Vec3 foot, int number, Random& random) {
  const Vec3 wind = Wind();
  const Vec3 hub = foot + Vec3(0, kTower, 0);
  MeshBuilder& tower = city.chunks.At(foot, kSlotPainted);
  // Few sides: from the streets a tower is a few pixels wide.
  tower.SetColor(kGrey).Cylinder(foot - Vec3(0, 2, 0), foot + Vec3(0, 0.6f, 0), 3.2f, 6);
  tower.SetColor(kWhite).Cone(foot, hub - Vec3(0, 1, 0), 2.1f, 1.1f, 8, Caps::Open);
  tower.SetColor(kWhite).Box(hub - wind * 1.2f, {2.4f, 2.6f, 6.5f}, LookRotation(wind));

  // The rotor stands at the nacelle's nose with its x axis into the wind.
  SceneObject& rotor =
      parent.AddChild("WindRose" + std::to_string(number), hub + wind * 2.4f, LookRotation(wind) * Euler(0, -90, 0));
  rotor.Rotate({random.Range(0.0f, 120.0f), 0, 0});
  MeshRenderer& renderer = rotor.Add<MeshRenderer>(RotorMesh(), city.materials.painted);
  renderer.maxDistance = 1400;
  RotateWindRose& rose = rotor.Add<RotateWindRose>();
  // Slow, as the large ones turn; each draws from its own seed, so the same rotor always turns alike.
  rose.minRotationSpeed = 35;
  rose.maxRotationSpeed = 70;
  rose.random = Random(0x7075u + static_cast<uint64_t>(number) * 7919u);
  rotor.Add<RendererControl>();
}

}  // namespace

void AddWindTurbines(CityContext& city) {
  SceneObject& parent = city.root.AddChild("WindTurbines");
  // A builder's own generator: the city's draws, and so its buildings, stay as they were.
  Random random(0x57u);
  int number = 0;
  for (size_t i = 0; i < city.hillTops.size(); i += kSpacing)
    AddTurbine(city, parent, city.hillTops[i], number++, random);
  const RoadNetwork& network = city.network;
  if (network.seaLevelZ < kInfinity) {
    // A wind farm out at sea, in two staggered rows.
    for (int row = 0; row < 2; ++row) {
      for (float x = network.min.x + 120 + row * 110; x < network.max.x; x += 220) {
        AddTurbine(city, parent, {x, -1, network.seaLevelZ + 260 + row * 160}, number++, random);
      }
    }
  }
}

}  // namespace zt
