#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Prepares the car that the garage puts on its stand: it stands on its own wheels and idles, an owned car with its
/// engine running in neutral, while its body keeps the exterior view. Subscribed while enabled.
class KVD_RES_camera;

class CarInfos : public Component {
 public:
  Ref<SceneObject> car;     ///< The car on the stand.
  Ref<KVD_RES_camera> res;  ///< Its engine-sound rig: the stand is heard from outside.

  void CarSpawned();
  /// Sets the shown car's engine going in neutral, heard from outside; nothing without a car.
  void RES();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
