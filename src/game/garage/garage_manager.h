#pragma once

#include "game/core/singleton.h"

namespace zt {

/// The garage's manager: the shown car and the orbit camera enabled last, on which pinch zoom acts.
/// The showroom, car lists and purchases belong to the garage screens.
class GarageManager : public SingletonBehaviour<GarageManager> {
 public:
  /// The car shown now.
  Ref<SceneObject> currentCar;
  /// The orbit camera enabled last.
  Ref<SceneObject> currentCamera;
};

}  // namespace zt
