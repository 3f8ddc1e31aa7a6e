#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace zt {

/// The car's body: which model and view are shown, the exhaust places and the automatic drive/reverse setting.
class CarBodyController : public Component {
 public:
  bool autoReverseEnabled = false;   ///< Holding the brake at low speed swaps drive and reverse.
  bool OnUpdateCam = false;          ///< The cockpit view is being set up; the steering wheel holds still.
  Ref<SceneObject> egzosGameObject;  ///< The factory exhaust's flame.
  Vec3 exOne{};                      ///< Local place of the first exhaust pipe.
  Vec3 exTwo{};                      ///< Of the second; zero for a car with one pipe.
  Ref<SceneObject> exteriorModel;
  Ref<SceneObject> cockpitModel;
};

}  // namespace zt
