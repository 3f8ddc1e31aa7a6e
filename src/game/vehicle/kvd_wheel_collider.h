#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {

class AudioSource;
class KVD_CarControllerV3;
class KVD_Skidmarks;
class ParticleSystem;
class Rigidbody;
class SceneObject;

/// Drives one of a car's physics wheels from its controller: motor, brake and steering every frame; grip by ground,
/// slip, skid marks, smoke and the skid sound every physics step. It also moves the visible wheel to the physics pose.
class KVD_WheelCollider : public Component {
 public:
  int CallOrder() const override { return -5; }

  Ref<SceneObject> wheelModel;  ///< The visible wheel; without it the wheel disables itself.
  float camber = 0;             ///< Degrees of model tilt about the wheel's forward axis.
  float wheelRPMToSpeed = 0;    ///< rpm x radius / 2.9: about 0.915 of the true km/h.
  float startSlipValue = 0.25f;
  int _lastSkidmark = -1;
  float _wheelSlipAmountForward = 0;
  float _wheelSlipAmountSideways = 0;
  float _totalSlip = 0;
  FrictionCurve ForwardFrictionCurve;
  FrictionCurve _sidewaysFrictionCurve;
  float TractionHelpedSidewaysStiffness = 1;
  float minForwardStiffness = 0.75f;
  float maxForwardStiffness = 1;
  float minSidewaysStiffness = 0.75f;
  float maxSidewaysStiffness = 1;
  bool isPolice = false;
  float driftValue = 0;
  Vec3 relativeVel{};
  Vec3 relativeAngularVel{};
  bool isDriftMissionActive = false;
  float particleAmount = 0.25f;
  /// One smoke emitter per ground row, in table order.
  std::vector<Ref<ParticleSystem>> AllWheelParticles;

  WheelCollider& wheelCollider() const;
  bool IsFront() const;

  /// The drift toggle's grip switch; the next physics step applies it.
  void SetWheel(bool drift);
  static FrictionCurve SetFrictionCurves(FrictionCurve curve, float extremumSlip, float extremumValue,
                                         float asymptoteSlip, float asymptoteValue);
  void ResetWheel();
  void ApplyMotorTorque(float torque);
  void ApplySteering();
  void ApplyBrakeTorque(float brake);
  bool OverTorque() const;
  /// True when another wheel of the car slips more.
  bool IsSkidding() const;
  int GetGroundMaterialIndex() const;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void AlignModel();
  void Frictions();
  void SkidMarks();
  void SkidSound();

  Ref<KVD_CarControllerV3> _carController;
  Ref<Rigidbody> _rigid;
  Ref<WheelCollider> wheel_;
  Ref<KVD_Skidmarks> _skidmarks;
  Ref<AudioSource> _audioSource;
  Asset<AudioClip> _audioClip;
  Asset<KVD_Settings> settings_;
  Asset<KVD_GroundMaterials> grounds_;
  std::vector<Ref<KVD_WheelCollider>> _allWheelColliders;
  float handbrakeFactor_ = 1;
};

}  // namespace zt
