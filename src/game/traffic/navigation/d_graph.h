#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class KVD_CarControllerV3;
class LineRenderer;
class SceneObject;

/// A route through the road graph: node indices from start to end and the length of its links.
struct DPath {
  std::vector<int> nodes;
  float length = 0;  ///< Metres; 0 until baked.
};

/// The road nodes of a city, the destination the player is guided to, and the guide line: while a car drives, a
/// temporary node at the car is joined to its two nearest road nodes and the shortest path from it is drawn.
class DGraph : public SingletonBehaviour<DGraph> {
 public:
  struct DNode {
    std::string name;
    Vec3 position{};
    std::vector<int> connections;  ///< One-way links, in order.
  };

  std::vector<DNode> m_Nodes;
  Ref<LineRenderer> lineRenderer;
  float lineHeight = 0.25f;  ///< Metres over the road.
  int endNode = -1;          ///< -1 while there is no destination.
  Vec3 endPosition{};        ///< The destination itself, where the drawn line ends.
  Ref<SceneObject> car;      ///< The car the line starts at.

  /// Copies the city's road graph when the graph is still empty.
  void LoadCityGraph();
  /// The nearest node to `endPosition` becomes the destination; the zero vector clears it.
  void SetNewEndNode(Vec3 endPosition);
  /// Ties go to the earlier node; -1 for an empty graph.
  int GetClosestNodeToPosition(Vec3 position) const;
  /// The two nodes nearest to `position`, other than `except`, nearest first (ties in list order).
  std::vector<int> FindConnectionsOfNode(Vec3 position, int except = -1) const;
  /// Dijkstra from `start` to `end`. An unreachable end gives the end alone.
  DPath GetShortestPath(int start, int end) const;
  /// Sum of the links between successive path nodes that the graph has.
  float Bake(const std::vector<int>& path) const;
  /// "Nodes: a, b, c\nLength: 20", for the log.
  std::string ToString(const DPath& path) const;
  /// Links every node to its two nearest nodes: a help for laying out a graph, never used while driving.
  void CalculateAllConnections();
  /// Recomputes the guide line from the car; called every fifth frame while a car and a destination exist. The line
  /// runs from the car along the path to the destination itself, leaving out a first node that lies behind the car.
  void UpdateLine();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void CarSpawned(KVD_CarControllerV3& spawned);
};

}  // namespace zt
