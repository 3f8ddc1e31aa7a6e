/*
 * Turns the city's road graph into a guide line from the player's car to a destination. The nodes
 * are copied once, a destination is snapped to its nearest node, and every fifth frame the car is
 * added as a temporary node, searched from and removed again. Links, paths and the destination are
 * plain indices into one list, so road nodes must keep their places in it and the temporary one
 * must come last. The car arrives through the spawn event or, if it was there first, from the
 * scene manager.
 */
#include "game/traffic/navigation/d_graph.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/navigation/navigation.h"

namespace zt {

void DGraph::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  KVD_SceneManager::carSpawned.Add(this, &DGraph::CarSpawned);
}

void DGraph::OnDestroy() {
  KVD_SceneManager::carSpawned.Remove(this, &DGraph::CarSpawned);
  SingletonBehaviour::OnDestroy();
}

void DGraph::OnStart() {
  LoadCityGraph();
  if (!car) {
    if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance(); registry && registry->activePlayerVehicle) {
      car = &registry->activePlayerVehicle->Object();
    }
  }
}

void DGraph::CarSpawned(KVD_CarControllerV3& spawned) { car = &spawned.Object(); }

void DGraph::LoadCityGraph() {
  if (!m_Nodes.empty()) return;
  Ref<NavigationGraph> city = NavigationGraph::Instance();
  if (!city) return;
  for (const RoadGraph::Node& node : city->graph.nodes) {
    // Links are copied as they stand, so each node must keep the index it has in the city graph.
    m_Nodes.push_back({"Node" + std::to_string(m_Nodes.size()), node.position, node.links});
  }
}

void DGraph::SetNewEndNode(Vec3 endPosition) {
  if (Length(endPosition) < 0.00001f) {
    // The line keeps its last points until a new destination comes.
    endNode = -1;
    Log::Info("Set New End Node Zero");
    return;
  }
  // Loading here too lets a destination be set before OnStart has run.
  LoadCityGraph();
  this->endPosition = endPosition;
  endNode = GetClosestNodeToPosition(endPosition);
}

int DGraph::GetClosestNodeToPosition(Vec3 position) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(m_Nodes.size()); ++i) {
    float distance = Distance(m_Nodes[i].position, position);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<int> DGraph::FindConnectionsOfNode(Vec3 position, int except) const {
  std::vector<std::pair<float, int>> byDistance;
  for (int i = 0; i < static_cast<int>(m_Nodes.size()); ++i) {
    if (i != except) byDistance.push_back({Distance(m_Nodes[i].position, position), i});
  }
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> found;
  for (size_t k = 0; k < byDistance.size() && k < 2; ++k) found.push_back(byDistance[k].second);
  return found;
}

// Settles the nearest open node each round, with straight-line distances as link lengths. Take
// nodes 0 to 3 at x = 0, -3, 4 and 9 with links 0 to 1, 0 to 2, 1 to 3 and 2 to 3: node 1 first
// gives node 3 a distance of 3 + 12 = 15, node 2 then lowers it to 4 + 5 = 9, and the path is 0,
// 2, 3 with length 9.
DPath DGraph::GetShortestPath(int start, int end) const {
  const int count = static_cast<int>(m_Nodes.size());
  if (start < 0 || end < 0 || start >= count || end >= count) throw std::invalid_argument("no start or end node");
  DPath path;
  if (start == end) {
    path.nodes = {start};
    return path;
  }
  const float none = std::numeric_limits<float>::max();
  std::vector<float> distance(count, none);
  std::vector<int> previous(count, -1);
  distance[start] = 0;
  std::vector<int> open(count);
  std::iota(open.begin(), open.end(), 0);
  while (!open.empty()) {
    std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return distance[a] < distance[b]; });
    int current = open.front();
    open.erase(open.begin());
    if (current == end) {
      for (int at = current; at >= 0; at = previous[at]) path.nodes.insert(path.nodes.begin(), at);
      break;
    }
    // Unreached nodes have nothing to pass on, but the loop continues so that an unreachable end
    // still comes up and yields itself.
    if (distance[current] == none) continue;
    for (int next : m_Nodes[current].connections) {
      if (next < 0 || next >= count) continue;
      float candidate = distance[current] + Distance(m_Nodes[current].position, m_Nodes[next].position);
      if (distance[next] > candidate) {
        distance[next] = candidate;
        previous[next] = current;
      }
    }
  }
  path.length = Bake(path.nodes);
  return path;
}

// Adds the straight gaps between neighbours in the path without checking that a link joins them;
// fewer than two nodes give 0.
float DGraph::Bake(const std::vector<int>& path) const {
  float length = 0;
  for (size_t k = 1; k < path.size(); ++k) length += Distance(m_Nodes[path[k - 1]].position, m_Nodes[path[k]].position);
  return length;
}

std::string DGraph::ToString(const DPath& path) const {
  std::string names;
  for (int node : path.nodes) names += (names.empty() ? "" : ", ") + m_Nodes.at(node).name;
  return fmt::format("Nodes: {}\nLength: {}", names, path.length);
}

void DGraph::CalculateAllConnections() {
  for (int i = 0; i < static_cast<int>(m_Nodes.size()); ++i) {
    m_Nodes[i].connections = FindConnectionsOfNode(m_Nodes[i].position, i);
  }
}

void DGraph::OnUpdate() {
  if (Clock::FrameCount() % 5 == 0) UpdateLine();
}

void DGraph::UpdateLine() {
  if (!car || endNode < 0 || endNode >= static_cast<int>(m_Nodes.size())) return;
  // The car's node joins the graph for this search only; no road node links back to it.
  Vec3 at = car->Position();
  // The neighbours are looked up before the node is added, so the car cannot become its own
  // neighbour.
  m_Nodes.push_back({"VehicleNode", at, FindConnectionsOfNode(at)});
  int carNode = static_cast<int>(m_Nodes.size()) - 1;
  DPath path = GetShortestPath(carNode, endNode);
  std::vector<Vec3> points;
  // Positions must be read before the pop, because the path can contain the car's index.
  for (int node : path.nodes) points.push_back(m_Nodes[node].position);
  m_Nodes.pop_back();
  points.push_back({endPosition.x, m_Nodes[endNode].position.y, endPosition.z});
  // A road node just behind the car, or the end node once the car has passed it, would draw a hook backwards.
  auto behind = [](Vec3 from, Vec3 via, Vec3 to) { return Dot(via - from, to - via) < 0; };
  // With the car at x = 0, the first node at -2 and the next at 10, the product is -2 * 12 = -24,
  // so the node goes. Requiring three points keeps both ends of the line.
  if (points.size() >= 3 && behind(points[0], points[1], points[2])) points.erase(points.begin() + 1);
  if (points.size() >= 3 && behind(points[points.size() - 3], points[points.size() - 2], points.back())) {
    points.erase(points.end() - 2);
  }
  for (Vec3& point : points) point.y += lineHeight;
  if (lineRenderer) lineRenderer->SetPoints(std::move(points));
}

}  // namespace zt
