#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer_mask.h"
#include "game/vehicle/kvd_ai_car_controller.h"

namespace zt {

class AudioClip;
class AudioSource;

/// On a chasing police car: it judges the chase of the local player's car, and puts the police car back on the road
/// when it is stuck or has fallen off the world. Twenty seconds in one stretch beyond `distanceFailed` is an escape,
/// twenty within `distanceCompleted` a capture; each stretch starts again once the gap leaves its zone.
class ChaseReferee : public KVD_ChaseCompanion {
 public:
  static constexpr float kStretch = 20;       ///< Seconds in one zone that decide a chase.
  static constexpr float kStuckSpeed = 25;    ///< km/h under which the car counts as standing.
  static constexpr float kStuckTime = 3;      ///< Seconds standing before it is put back.
  static constexpr float kFallHeight = -15;   ///< Metres: below this it has fallen off the world.
  static constexpr float kResetHeight = 2;    ///< Metres: where it is put back.
  static constexpr float kResetDistance = 10; ///< Metres: it is never put back nearer the chased car than this.

  float distanceFailed = 150;    ///< Metres: beyond it the chased car is getting away. Exactly at it is not.
  float distanceCompleted = 25;  ///< Metres: within it the police is catching up. Exactly at it is not.
  float currentDistance = 0;
  float failedTimer = 0;     ///< Seconds of this stretch beyond `distanceFailed`.
  float completedTimer = 0;  ///< Seconds of this stretch within `distanceCompleted`.
  bool isDistanceControl = false;
  Ref<SceneObject> targetCar;  ///< The local player's car.
  Vec3 tempPosition{}, tempRotation{};  ///< The last pose over ground.
  bool isRoad = false;
  Ref<KVD_CarControllerV3> aiKVD;
  Ref<KVD_AICarController> aiCar;
  std::vector<Asset<AudioClip>> sirens;
  Ref<AudioSource> _audio;
  float aiSpeedReset = 0;  ///< Seconds standing.
  float rayDistance = 5;
  LayerMask groundLayer = kAllLayers;

  /// The chase of the local car starts here, with both clocks at zero.
  void DistanceControlStart();
  void GroundRay();
  /// Off the road and clear of the chased car: back to the last ground pose, upright, at `kResetHeight`.
  void ResetPosRot();
  void DistanceControl();

 protected:
  void OnEnable() override;
  void OnStart() override;
  /// Whether this copy of the car is the one that moves it; a copy driven from the network leaves it alone.
  virtual bool MovesCar() const { return true; }
  /// The bar: the running stretch's seconds, and whether the police is the one closing in.
  virtual void ShowProgress(float seconds, bool closing) = 0;
  virtual void ShowBar() {}
  /// The chase is decided: an escape, or a capture.
  virtual void Decided(bool escaped) = 0;
  /// Stops the car where it is on this client.
  void StopCar();

 private:
  void OnUpdate() override;
};

}  // namespace zt
