#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// One level of the traffic-driving race: where it starts, where its finish trigger stands, and the object whose
/// child (the spawn manager's `spawnPointIndex`) holds the four spawn transforms.
struct OTDLevel {
  int levelIndex = 0;
  Ref<SceneObject> startPoint;
  Ref<SceneObject> endPoint;
  Ref<SceneObject> spawnPointParent;
};

/// Makes its level the race manager's current one whenever it is enabled.
class OTDLevelInfo : public Component {
 public:
  OTDLevel level;

 protected:
  void OnEnable() override;
};

}  // namespace zt
