/*
 * Draws the ocean city's road graph as flat bands for the two map layers. RoadBands turns the
 * graph's links into one mesh, and BuildOceanCityRoads hangs two such meshes of different widths
 * under the root it is given. That builder is registered under a resource path, not called here,
 * while the loader object goes into the scene by a separate call.
 */
#include "content/cities/navigation_roads.h"

#include <set>
#include <utility>

#include "content/cities/road_network.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/navigation/navigation_road_loader.h"
#include "platform/navigation/navigation.h"

namespace zt {

namespace {

constexpr float kHeight = 16;  ///< Metres over the road: under the map markers (18 m), over the street furniture.

/// Every road link once, as a flat band `width` metres wide.
Asset<Mesh> RoadBands(const RoadGraph& graph, float width, std::string name) {
  MeshBuilder mesh;
  mesh.SetColor(colors::kWhite);
  std::set<std::pair<int, int>> drawn;
  for (int from = 0; from < static_cast<int>(graph.nodes.size()); ++from) {
    for (int to : graph.nodes[from].links) {
      // Links run both ways, so one stretch turns up from either end. Ordering the pair gives 3 to
      // 7 and 7 to 3 the same key {3, 7}, and the second insert fails.
      if (!drawn.insert({std::min(from, to), std::max(from, to)}).second) continue;
      const Vec3 a = graph.nodes[from].position + kUp * kHeight, b = graph.nodes.at(to).position + kUp * kHeight;
      if (Distance(a, b) < 0.01f) continue;
      mesh.Ribbon({a, b}, width);
      // Round the joints, so that bends meet without notches.
      mesh.Disc(b, kUp, width / 2, 10);
    }
  }
  return mesh.Build(std::move(name));
}

void BuildOceanCityRoads(SceneObject& root) {
  // Static, so the graph and both meshes are made on the first call and shared by later ones; the
  // meshes read the graph and must follow it.
  static const RoadGraph graph = [] {
    RoadGraph made;
    MakeOceanCity().MakeGraph(made);
    return made;
  }();
  static const Asset<Mesh> mini = RoadBands(graph, 9, "NavigationRoadsMini");
  static const Asset<Mesh> main = RoadBands(graph, 14, "NavigationRoadsMain");
  const Asset<Material> paint = Material::Unlit(Color(0.86f, 0.92f, 1.0f));
  const std::pair<int, const Asset<Mesh>*> maps[] = {{layer::kMiniMap, &mini}, {layer::kMainMap, &main}};
  for (const auto& [layer, mesh] : maps) {
    SceneObject& roads = root.AddChild(layer == layer::kMiniMap ? "MiniMapRoads" : "MainMapRoads");
    roads.SetLayer(layer);
    MeshRenderer& shape = roads.Add<MeshRenderer>(*mesh, paint);
    shape.castShadows = false;
    shape.receiveShadows = false;
  }
}

}  // namespace

void AddNavigationRoadTemplates() {
  Resources::RegisterTemplate("Prefabs/NavigationPrefabs/ocean_city", BuildOceanCityRoads);
}

void AddNavigationRoadLoader(Scene& scene) { scene.Add("NavigationRoadLoader").Add<NavigationRoadLoader>(); }

}  // namespace zt
