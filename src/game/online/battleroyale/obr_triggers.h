#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// On each safe zone: tells the running match whether the local player's own car is inside a zone. Hidden zones
/// report nothing, and a hidden zone sends no leaving.
class OBRAreaTriggerControl : public Component {
 public:
  bool isStayArea = false;
  Vec3 target1, target2;  ///< Two points for `DistanceControler` only.

  /// Debugging: logs the distance between the two points.
  void DistanceControler() const;

 protected:
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Below the arena: the local player's own car that falls into it is out. It switches itself off at the first fall,
/// so that it reports once on this client.
class OBRPlaneTriggerControl : public Component {
 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
