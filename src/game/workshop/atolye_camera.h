#pragma once

#include "engine/base/ref.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

class AtolyeCamAnimations;
class CarDecalController;
class SceneObject;

/// The workshop's orbit camera: it starts from the default view and casts a ray where a finger first touches the
/// car, for the decal editor to place a decal there.
class AtolyeCamera : public MenuCamera {
 public:
  static constexpr float kRayLength = 256;
  Ref<AtolyeCamAnimations> atolyeCamAnim;
  /// Where a tap on the car goes.
  Ref<CarDecalController> carDecalController;
  /// Taps on this panel pass through to the car.
  Ref<SceneObject> dragPanel;

  void ResetAtolyeCamera();
  void ShootDecal();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
};

}  // namespace zt
