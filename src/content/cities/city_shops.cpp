#include <cmath>
#include <limits>

#include "content/cities/city_parts.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/mission_navigation.h"
#include "game/missions/shops/earning_money_ui_manager.h"

namespace zt {

namespace {

constexpr float kSlab = 0.15f;  ///< The lot's height above the road, as the lots have it.

/// The awning colours, one a shop, so that each reads as its own business.
const Color kAwnings[] = {Color::Hex(0xd8402f), Color::Hex(0x2f7fd8), Color::Hex(0x3aa35b), Color::Hex(0xe0a020),
                          Color::Hex(0x8a4fd0), Color::Hex(0xd05a8a), Color::Hex(0x2fb3b3)};

float DistanceToRoad(const RoadNetwork& network, Vec2 p) {
  float best = std::numeric_limits<float>::max();
  for (const Road& road : network.roads) {
    for (size_t i = 1; i < road.centre.size(); ++i) {
      const Vec2 a(road.centre[i - 1].x, road.centre[i - 1].z), b(road.centre[i].x, road.centre[i].z);
      const Vec2 ab = b - a;
      const float share = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-4f));
      best = std::min(best, Distance(p, a + ab * share));
    }
  }
  return best;
}

/// The lot's edge that lies nearest a road: its middle and the direction out of the lot.
std::pair<Vec2, Vec2> FrontEdge(const RoadNetwork& network, const Lot& lot) {
  const Vec2 c = (lot.min + lot.max) * 0.5f;
  const std::pair<Vec2, Vec2> edges[] = {
      {{c.x, lot.min.y}, {0, -1}}, {{c.x, lot.max.y}, {0, 1}}, {{lot.min.x, c.y}, {-1, 0}}, {{lot.max.x, c.y}, {1, 0}}};
  std::pair<Vec2, Vec2> best = edges[0];
  float nearest = std::numeric_limits<float>::max();
  for (const auto& edge : edges) {
    const float distance = DistanceToRoad(network, edge.first);
    if (distance < nearest) {
      nearest = distance;
      best = edge;
    }
  }
  return best;
}

/// A one-storey shop with a glass front, an awning and a sign board, facing +z in its own frame.
void AddShopBuilding(SceneObject& shop, Color awning) {
  MeshBuilder walls;
  walls.SetColor(Color(0.92f, 0.9f, 0.86f)).Box({0, 2.4f, -4}, {16, 4.8f, 8});
  walls.SetColor(Color(0.3f, 0.31f, 0.33f)).Box({0, 4.95f, -4}, {16.4f, 0.3f, 8.4f});
  walls.SetColor(awning).Box({0, 5.9f, 0.1f}, {10, 1.6f, 0.3f});
  walls.SetColor(colors::kWhite).Box({0, 5.9f, 0.28f}, {8.6f, 0.9f, 0.06f});
  AddMesh(shop, "Walls", walls.Build("Shop walls"), Material::Lit(colors::kWhite));
  MeshBuilder glass;
  glass.SetColor(colors::kWhite).Box({0, 1.5f, 0.02f}, {12, 2.8f, 0.1f});
  AddMesh(shop, "Window", glass.Build("Shop window"), Material::Glossy(Color::Hex(0x8fb4c8, 0.7f), 0.1f, 0.95f));
  MeshBuilder shade;
  shade.SetColor(awning).TaperedBox({0, 3.2f, 1.2f}, {14, 2.4f}, {14, 0.4f}, 0.6f, {0, -1});
  AddMesh(shop, "Awning", shade.Build("Shop awning"), Material::Lit(colors::kWhite));
}

/// Around a shop, centred on `at` in it: the zone in which the marker over the shop turns toward the car, rising the
/// farther the car is, and an indicator on the screen points the way while the shop is out of sight.
void AddNavigation(SceneObject& shop, Vec3 at) {
  SceneObject& navigation = shop.AddChild("Navigation", at);
  SceneObject& marker = navigation.AddChild("Marker", {0, 14, -8});
  static const Asset<Mesh> chevron = [] {
    MeshBuilder mesh;
    // A flat arrowhead pointing down, seen from both sides, and the bar above it.
    mesh.SetColor(colors::kWhite).Polygon({{-0.9f, 0.8f, 0}, {0, -0.4f, 0}, {0.9f, 0.8f, 0}}, kBack);
    mesh.SetColor(colors::kWhite).Polygon({{0.9f, 0.8f, 0}, {0, -0.4f, 0}, {-0.9f, 0.8f, 0}}, kForward);
    mesh.SetColor(colors::kWhite).Box({0, 1.25f, 0}, {1.8f, 0.35f, 0.15f});
    return mesh.Build("ShopMarker");
  }();
  MeshRenderer& look = AddMesh(marker, "Shape", chevron, Material::Unlit(Color::Hex(0x46D36B)));
  look.castShadows = false;
  look.receiveShadows = false;
  MissionNavigationSystem& floating = navigation.Add<MissionNavigationSystem>();
  floating.obj1 = &marker;
  // The shop is turned to its road, so the marker works in the world's frame.
  floating.isLocalPos = false;
  // Over the shop's roof, however near the car comes.
  floating.minPositionY = 6;
  floating.maxPositionY = 14;
  SceneObject& zone = navigation.AddChild("NavigationZone");
  zone.SetLayer(layer::kIgnoreRaycast);
  // Reaching 40 units from the shop, well within the 101 units from the camera that an indicator keeps its target.
  zone.Add<BoxCollider>(Vec3(80, 30, 80), Vec3(0, 15, 0)).SetTrigger(true);
  zone.Add<NavigationTrigger>().navigation = &floating;
}

}  // namespace

void AddShops(CityContext& city) {
  SceneObject& holder = city.root.AddChild("EarningMoneyShops");
  EarningMoneySceneReferenceController& references = holder.Add<EarningMoneySceneReferenceController>();
  const Asset<Material> pad = Material::Unlit(Color::Hex(0xFFB020, 0.45f), {}, Blend::Alpha);
  pad->name = "ShopArea";
  for (const Lot& lot : city.network.lots) {
    if (lot.reservedFor.rfind("shop ", 0) != 0) continue;
    const int number = std::stoi(lot.reservedFor.substr(5));
    const std::string id = "EarningMoneyShop" + std::to_string(number);
    const auto [edge, out] = FrontEdge(city.network, lot);
    // The building stands 16 m back from the lot's edge, facing the road; the area lies between it and the pavement.
    const Vec2 base = edge - out * 16.0f;
    SceneObject& shop = holder.AddChild(id, Vec3(base.x, kSlab, base.y), LookRotation(Vec3(out.x, 0, out.y)));
    AddShopBuilding(shop, kAwnings[(number - 1) % std::size(kAwnings)]);
    SceneObject& walls = shop.AddChild("Collider", {0, 2.5f, -4});
    walls.SetLayer(layer::kBuildings);
    walls.Add<BoxCollider>(Vec3(16, 5, 8));

    // Turned to the shop, so that a car set down on it faces the building.
    SceneObject& area = shop.AddChild("Area", {0, 0, 8}, Euler(0, 180, 0));
    MeshBuilder floor;
    floor.SetColor(colors::kWhite).Floor({0, 0.03f, 0}, {8, 6});
    MeshRenderer& look = area.Add<MeshRenderer>();
    look.mesh = floor.Build("Shop area");
    look.SetMaterial(pad);
    look.castShadows = false;
    look.receiveShadows = false;
    area.Add<BoxCollider>(Vec3(8, 3, 6), Vec3(0, 1.5f, 0)).SetTrigger(true);
    EarningMoneyNPCTriggerController& trigger = area.Add<EarningMoneyNPCTriggerController>();
    trigger.shopID = id;
    trigger.mesh = look;
    AddNavigation(shop, {0, 0, 8});
    references.earningMoneyReferenceList.push_back({id, shop, look, trigger});
  }
}

}  // namespace zt
