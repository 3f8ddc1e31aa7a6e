#pragma once

#include "content/cities/city_chunks.h"
#include "content/cities/road_network.h"
#include "engine/base/random.h"

namespace zt {

class SceneObject;
class TrafficSystem;

/// What the builders of one city share while it is being made.
struct CityContext {
  RoadNetwork& network;
  const CityMaterials& materials;
  CityChunks& chunks;
  SceneObject& root;
  SceneObject& colliders;  ///< Static colliders, one child each.
  Random random;
  bool dusk = false;  ///< The ocean city's warmer palette.

  // Places that the scene builder turns into components once the shapes stand.
  struct NamedPath {
    std::string name;
    std::vector<Vec3> points;
  };
  std::vector<NamedPath> walkerPaths;
  struct PathNodeArea {
    Bounds area;
    std::vector<int> paths;  ///< Indices into `walkerPaths`.
  };
  std::vector<PathNodeArea> pathNodes;
  std::vector<Pose> parkedCars;  ///< Markers that become parked cars.
  std::vector<Pose> fuelPumps;
  struct Crowd {
    Bounds area;
    std::vector<Pose> spots;
  };
  std::vector<Crowd> crowds;
  std::vector<Pose> carParkGates;  ///< On a car park's front edge, facing in.
  Rect hill{};                     ///< x and z of the hill over the tunnel; empty without a tunnel.
  Bounds tunnel{};                 ///< The tunnel's inside.
  std::vector<Vec3> hillTops;      ///< The middles of the flat tops of the hills that close the city.
  std::vector<Bounds> occluders;   ///< Solid boxes inside the buildings, which hide what stands behind them.
};

/// Road surfaces, junctions, crossings, stop lines and lamps.
void AddRoadSurfaces(CityContext& city);
/// Traffic lights at signalled junctions, wired to the traffic system's stop lines.
void AddTrafficLights(CityContext& city, TrafficSystem& traffic, SceneObject& parent);
/// Speed-limit, stop, parking and fuel signs.
void AddSigns(CityContext& city, SceneObject& parent);
/// Slabs with kerbs and pavements, buildings by district, parks, car parks and fuel stations.
void AddLots(CityContext& city);
/// The tunnel under the western hill, the ring's edge, and the sea.
void AddEdges(CityContext& city);

/// The seasonal pieces, shown in their season: the snowman hunt and the festival square in winter, pumpkins at
/// Halloween.
void AddSeasons(CityContext& city);
/// The templates that the seasonal pieces create while the game runs.
void AddSeasonalTemplates();

/// Wind turbines on the hills around the city and, by a sea, out on the water.
void AddWindTurbines(CityContext& city);
/// What lets the driving camera leave out what the buildings hide, and the volumes on the ramps to the ring highway,
/// where nothing hides anything, that switch it.
void AddOcclusion(CityContext& city);

/// The seven passive-income shops on the lots kept for them: building, area and the scene's references.
void AddShops(CityContext& city);

/// Car-park barriers that lift for the player.
void AddFixtures(CityContext& city);

/// A box collider standing at `center` with `size`, on `layer`; its object.
SceneObject& AddBoxCollider(CityContext& city, Vec3 center, Vec3 size, int layer, Quat rotation = {});

/// Builders of small shapes, shared by the parts.
void AddTree(MeshBuilder& mesh, Vec3 base, float height, Random& random, bool conifer);
void AddLamp(CityContext& city, Vec3 base, Vec3 facing);
void AddPalm(MeshBuilder& mesh, Vec3 base, float height, Random& random);

}  // namespace zt
