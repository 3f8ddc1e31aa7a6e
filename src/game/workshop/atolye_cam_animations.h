#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace zt {

class MenuCamera;

/// Presets of the workshop camera. The decal views use the four wrap presets.
enum class WorkShopCameraType { RightWrap = 9, LeftWrap = 10, FrontWrap = 11, BackWrap = 12 };

/// Moves the menu's orbit camera to a preset of the workshop, around the shown car.
class AtolyeCamAnimations : public Component {
 public:
  struct View {
    float yaw = 0;       ///< Degrees from the car's rear, clockwise from above.
    float pitch = 10;    ///< Degrees above the horizon.
    float distance = 7;  ///< Metres from the orbit's target.
  };

  Ref<MenuCamera> camera;
  float duration = 0.6f;  ///< Seconds of a move.
  int currentType = -1;

  static View ViewOf(WorkShopCameraType type);
  /// Remembers the preset and starts the move to it, stopping a running one.
  void ChangeCameraTransform(WorkShopCameraType type);

 private:
  void OnUpdate() override;
  Ref<MenuCamera> Camera();

  Vec3 from_{};  ///< Yaw, pitch, distance.
  Vec3 to_{};
  float elapsed_ = 0;
  bool moving_ = false;
};

}  // namespace zt
