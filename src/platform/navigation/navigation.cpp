/*
 * Stores roads as nodes with directed links, finds shortest paths over them and steers agents
 * along the result. An agent uses its own graph or else the one enabled last, routes from the node
 * nearest to it to the node nearest to its destination, and then reports a flat direction towards
 * the next point. It moves nothing itself: the caller reads the desired velocity, and that call
 * also advances the agent along its path.
 */
#include "platform/navigation/navigation.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

#include <queue>

namespace zt {

namespace {

Ref<NavigationGraph>& Latest() {
  static Ref<NavigationGraph> latest;
  return latest;
}

}  // namespace

int RoadGraph::AddNode(Vec3 position) {
  nodes.push_back({position, {}});
  return static_cast<int>(nodes.size()) - 1;
}

void RoadGraph::Link(int from, int to, bool bothWays) {
  auto add = [this](int a, int b) {
    auto& links = nodes.at(a).links;
    if (std::find(links.begin(), links.end(), b) == links.end()) links.push_back(b);
  };
  // Throws for a bad `to` before anything is added; otherwise a one-way link could store an index
  // that later searches would use unchecked.
  nodes.at(to);
  add(from, to);
  if (bothWays) add(to, from);
}

int RoadGraph::Nearest(Vec3 position) const {
  // Stays -1 when there are no nodes. On a tie the lower index wins, since only a strictly smaller
  // distance replaces it.
  int best = -1;
  float bestDistance = kInfinity;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    float d = LengthSquared(nodes[i].position - position);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::vector<int> RoadGraph::ShortestPath(int from, int to) const {
  const int count = static_cast<int>(nodes.size());
  // Also catches the -1 that `Nearest` gives for an empty graph.
  if (from < 0 || to < 0 || from >= count || to >= count) return {};
  // A* with the straight-line distance, which never overestimates a road's length.
  std::vector<float> cost(count, kInfinity);
  std::vector<int> previous(count, -1);
  using Entry = std::pair<float, int>;
  // `std::greater` turns the queue round, so the lowest estimate comes out first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[from] = 0;
  open.push({Distance(nodes[from].position, nodes[to].position), from});
  while (!open.empty()) {
    auto [estimate, node] = open.top();
    open.pop();
    if (node == to) break;
    // A node is queued again whenever a cheaper way to it turns up, and the old entry stays
    // behind. Taking the straight-line part off the estimate gives the cost at the time of
    // queuing; if that exceeds the present cost, the entry is outdated. The small margin absorbs
    // rounding.
    if (estimate - Distance(nodes[node].position, nodes[to].position) > cost[node] + 1e-3f) continue;
    for (int next : nodes[node].links) {
      float candidate = cost[node] + Distance(nodes[node].position, nodes[next].position);
      if (candidate < cost[next]) {
        cost[next] = candidate;
        previous[next] = node;
        open.push({candidate + Distance(nodes[next].position, nodes[to].position), next});
      }
    }
  }
  if (cost[to] == kInfinity) return {};
  std::vector<int> path;
  // The start keeps -1 as its predecessor, which ends the walk back. With `from` equal to `to` the
  // path is that single node.
  for (int node = to; node != -1; node = previous[node]) path.push_back(node);
  std::reverse(path.begin(), path.end());
  return path;
}

int RoadGraph::ReachableCount(int from) const {
  if (from < 0 || from >= static_cast<int>(nodes.size())) return 0;
  std::vector<bool> seen(nodes.size(), false);
  std::vector<int> stack{from};
  seen[from] = true;
  int reached = 0;
  while (!stack.empty()) {
    int node = stack.back();
    stack.pop_back();
    ++reached;
    for (int next : nodes[node].links) {
      if (!seen[next]) {
        // Marked when stacked rather than when visited, so a node with several incoming links is
        // counted once. The start itself is counted too.
        seen[next] = true;
        stack.push_back(next);
      }
    }
  }
  return reached;
}

Ref<NavigationGraph> NavigationGraph::Instance() { return Latest(); }

void NavigationGraph::OnEnable() { Latest() = this; }

void NavigationGraph::OnDisable() {
  // A graph enabled after this one keeps its place when this one goes away.
  if (Latest().Get() == this) Latest() = {};
}

const RoadGraph* NavigationAgent::Graph() const {
  if (graph) return &graph->graph;
  if (Ref<NavigationGraph> instance = NavigationGraph::Instance()) return &instance->graph;
  return nullptr;
}

void NavigationAgent::SetDestination(Vec3 destination) {
  destination_ = destination;
  hasDestination_ = true;
  Route();
}

void NavigationAgent::ResetPath() {
  hasDestination_ = false;
  path_.clear();
  next_ = 0;
}

void NavigationAgent::Route() {
  path_.clear();
  next_ = 0;
  const RoadGraph* roads = Graph();
  // The destination stays set when no route can be made, so `DesiredVelocity` tries again on its
  // next call.
  if (!roads || !IsOnNavMesh()) return;
  std::vector<int> nodes = roads->ShortestPath(roads->Nearest(Object().Position()), roads->Nearest(destination_));
  for (int node : nodes) path_.push_back(roads->nodes[node].position);
  // The last leg leaves the roads for the exact destination. If the two nodes are not connected,
  // this is the only point and the agent heads straight there.
  path_.push_back(destination_);
}

bool NavigationAgent::IsOnNavMesh() const {
  const RoadGraph* roads = Graph();
  if (!roads || roads->nodes.empty()) return false;
  int nearest = roads->Nearest(Object().Position());
  return Distance(roads->nodes[nearest].position, Object().Position()) <= maxDistanceFromGraph;
}

float NavigationAgent::RemainingDistance() const {
  // Without a route the straight line stands in, and without a destination the answer is 0.
  if (path_.empty() || next_ >= path_.size()) return hasDestination_ ? Distance(Object().Position(), destination_) : 0;
  float total = Distance(Object().Position(), path_[next_]);
  for (size_t i = next_ + 1; i < path_.size(); ++i) total += Distance(path_[i - 1], path_[i]);
  return total;
}

Vec3 NavigationAgent::DesiredVelocity() {
  if (!hasDestination_) return {};
  Vec3 position = Object().Position();
  if (Distance(position, destination_) <= stoppingDistance) return {};
  if (path_.empty()) Route();
  if (path_.empty()) return {};
  // Skip route points already reached, and any that lie behind the next one.
  auto passed = [&](size_t i) {
    // Seen from above, a positive dot product means the agent is already past point i on the way
    // to the next. With points at x = 0 and 10 and the agent at x = 2, it is 10 * 2 = 20, so point
    // 0 is skipped. Needs a point after i, which the loop checks first.
    Vec3 ahead = path_[i + 1] - path_[i], from = position - path_[i];
    ahead.y = from.y = 0;
    return Dot(ahead, from) > 0;
  };
  while (next_ + 1 < path_.size() && (Distance(position, path_[next_]) < waypointReach || passed(next_))) ++next_;
  Vec3 toward = path_[next_] - position;
  toward.y = 0;
  // Directly above or below the point no flat direction is left, and a vector this short must not
  // be normalised.
  if (LengthSquared(toward) < 1e-6f) return {};
  return Normalized(toward);
}

}  // namespace zt
