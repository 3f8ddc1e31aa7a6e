/*
 * Walks an object along a graph path with two cooperating parts: a routine picks the node to
 * approach and waits for arrival, while the frame update does the moving.
 */
#include "game/traffic/navigation/d_follower.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace zt {

void DFollower::OnStart() {
  if (!m_Graph) m_Graph = DGraph::Instance();
  m_Graph->LoadCityGraph();
  m_Path = m_Graph->GetShortestPath(m_Start, m_End);
  Log::Info("{}", m_Graph->ToString(m_Path));
  Follow(m_Path);
}

void DFollower::Follow(DPath path) {
  if (path.nodes.empty()) throw std::invalid_argument("a path to follow needs a node");
  // The old routine indexes m_Path, so it is stopped before the path is replaced; an empty path
  // has already thrown and leaves that routine running.
  StopRoutine("Follow");
  m_Path = std::move(path);
  Object().SetPosition(m_Graph->m_Nodes.at(m_Path.nodes.front()).position);
  StartRoutine(FollowPath(), "Follow");
}

Routine DFollower::FollowPath() {
  for (size_t k = 0; k < m_Path.nodes.size(); ++k) {
    m_Current = m_Path.nodes[k];
    co_await Until([this] {
      return !m_Graph || Distance(Object().Position(), m_Graph->m_Nodes.at(m_Current).position) < 0.00001f;
    });
  }
  m_Current = -1;
}

void DFollower::OnUpdate() {
  if (m_Current < 0 || !m_Graph) return;
  Object().SetPosition(MoveTowards(Object().Position(), m_Graph->m_Nodes.at(m_Current).position, m_Speed));
}

}  // namespace zt
