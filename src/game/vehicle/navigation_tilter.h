#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/routine_handle.h"
#include "game/core/singleton.h"

namespace zt {

class KVD_KeyButton;
class Routine;
class SceneObject;

/// On the navigation map's camera: keeps the car's marker on the car, and above 60 km/h pulls the camera back and
/// lowers its tilt towards the horizon, so that a fast car sees more of the road ahead; below 60 it comes back in.
class NavigationTilter : public SingletonBehaviour<NavigationTilter> {
 public:
  static constexpr float kFastSpeed = 60;  ///< km/h.
  static constexpr float kNearZ = -90;     ///< The camera's local z, slow and fast.
  static constexpr float kFarZ = -180;
  static constexpr float kMinPitch = 20;  ///< Degrees, the tilt buttons' range.
  static constexpr float kMaxPitch = 50;

  float _cameraRotationSpeed = 0.01f;
  Ref<SceneObject> carSprite;  ///< The car's marker on the map.
  RoutineHandle upCor;
  RoutineHandle downCor;
  Quat defaultRot{};  ///< The camera's local rotation when it was made.
  /// Zoomed out; shared by every tilter, and kept across scenes until the next switch.
  static inline bool isOnUp = false;

  /// The map's tilt buttons tilt while held.
  Ref<KVD_KeyButton> tiltDownButton;
  Ref<KVD_KeyButton> tiltUpButton;

  /// Looks a little further down, or up, within 20..50 degrees.
  void TiltCamera(bool isDown);
  /// Turns the camera towards the steep slow tilt (speed below 0) or the flat fast one, each physics step by the share
  /// |speed| of what is left.
  Routine Accelarate(float speed);

  /// The tilt the camera holds about x, in degrees; the map's rotation freeze keeps it against the car's bumps.
  float Pitch() const;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void SetLocalRotation(Quat rotation);

  Quat rotation_{};  ///< The local rotation the tilter gave, before the freeze took the car's bumps out.
};

}  // namespace zt
