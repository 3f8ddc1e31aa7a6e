#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// Where cars can drive: points joined by one-way links. A two-way road lists the link both ways.
struct RoadGraph {
  struct Node {
    Vec3 position{};
    std::vector<int> links;  ///< Indices of the nodes reachable from here.
  };
  std::vector<Node> nodes;

  int AddNode(Vec3 position);
  void Link(int from, int to, bool bothWays = true);
  /// The nearest node, or -1 for an empty graph. Ties go to the earlier node.
  int Nearest(Vec3 position) const;
  /// Node indices from `from` to `to`, both included, along the shortest route; empty when there is none.
  std::vector<int> ShortestPath(int from, int to) const;
  /// How many nodes can be reached from `from`, itself included.
  int ReachableCount(int from) const;
};

/// Holds the road graph of a city scene for the agents that drive it.
class NavigationGraph : public Component {
 public:
  static Ref<NavigationGraph> Instance();

  RoadGraph graph;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Steers something along the road graph towards a destination. It does not move its object: it says which way to go.
class NavigationAgent : public Component {
 public:
  Ref<NavigationGraph> graph;       ///< The instance when empty.
  float stoppingDistance = 4;       ///< Metres from the destination at which it has arrived.
  float waypointReach = 8;          ///< Metres from a route point at which it aims for the next.
  float maxDistanceFromGraph = 60;  ///< Metres: farther away it is off the graph.

  void SetDestination(Vec3 destination);
  Vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  void ResetPath();

  /// The way to go, of length 1, or zero when it has arrived or has no route.
  Vec3 DesiredVelocity();
  /// True while its object is near enough to the road graph for a route.
  bool IsOnNavMesh() const;
  float RemainingDistance() const;
  const std::vector<Vec3>& Path() const { return path_; }

 private:
  const RoadGraph* Graph() const;
  void Route();

  Vec3 destination_{};
  bool hasDestination_ = false;
  std::vector<Vec3> path_;
  size_t next_ = 0;
};

}  // namespace zt
