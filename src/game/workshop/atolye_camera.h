#pragma once

#include "engine/scene/component.h"

namespace zt {

class CarDecalController;

/// The workshop's taps on the car: a touch that begins over the view (or over the decal drag panel) casts a ray from
/// the menu's camera, and a hit goes to the decal editor. It works beside the menu's orbit camera, which it leaves
/// to turn the view.
class AtolyeCamera : public Component {
 public:
  static constexpr float kRayLength = 256;

  Ref<CarDecalController> carDecalController;
  /// Taps on this panel pass through to the car.
  Ref<SceneObject> dragPanel;

  void ShootDecal();

 private:
  void OnUpdate() override { ShootDecal(); }
};

}  // namespace zt
