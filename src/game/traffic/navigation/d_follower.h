#pragma once

#include "engine/scene/component.h"
#include "game/traffic/navigation/d_graph.h"

namespace zt {

class Routine;

/// Moves its object along the shortest road path between two nodes of the graph, once, from the first node to the
/// last, and leaves it standing there.
class DFollower : public Component {
 public:
  Ref<DGraph> m_Graph;  ///< The scene's graph when empty.
  int m_Start = -1;     ///< Node indices of the graph.
  int m_End = -1;
  float m_Speed = 0.01f;  ///< Metres a frame, not a second.
  DPath m_Path;
  int m_Current = -1;  ///< The node being approached; -1 once the last is reached.

  /// Puts the object at the path's first node and sets off along it; a follow under way stops. Needs a node.
  void Follow(DPath path);

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  Routine FollowPath();
};

}  // namespace zt
