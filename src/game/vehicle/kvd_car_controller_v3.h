#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class AudioClip;
class AudioSource;
class Curve;
struct KVD_Settings;
class Routine;
class Rigidbody;
class Template;
struct Collision;
class KVD_WheelCollider;
class KVD_TruckTrailer;
class KVD_Camera;
class CarBodyController;
class NosController;
class CruiseController;
class ParticleSystem;

/// Holds the gear-change flag of the exhaust: setting a different value raises `OnGearChange`.
class ExhaustParticle {
 public:
  Event<bool> OnGearChange;
  bool IsGearChange() const { return isGearChange_; }
  void SetIsGearChange(bool value);

 private:
  bool isGearChange_ = false;
};

/// The controller of every drivable car: its inputs, engine, gearbox, assists, nitro, lights and indicators. The
/// wheels (`KVD_WheelCollider`) read this state every frame and turn it into torques.
///
/// Speeds are km/h; `steerInput` runs from -1 (left) to 1 (right); `direction` is 1 forwards and -1 in reverse.
class KVD_CarControllerV3 : public Component {
 public:
  enum class WheelType { FWD, RWD, AWD, BIASED };
  enum class AudioType { OneSource, TwoSource, ThreeSource, Off };
  enum class IndicatorsOn { Off, Right, Left, All, American };

  /// Raised when a car that nothing else drives is enabled; the registry makes it the active car.
  static inline Event<KVD_CarControllerV3&> OnKVDPlayerSpawned;
  static inline Event<KVD_CarControllerV3&> OnKVDPlayerDestroyed;
  static inline Event<KVD_CarControllerV3&, const Collision&> OnKVDPlayerCollision;

  // Out of line, where the torque curves' type is known.
  KVD_CarControllerV3();
  ~KVD_CarControllerV3() override;

  int CallOrder() const override { return -10; }

  // References, filled by the car's builder.
  Ref<Rigidbody> Rigid;
  Ref<KVD_WheelCollider> FrontLeftWheelCollider;
  Ref<KVD_WheelCollider> FrontRightWheelCollider;
  Ref<KVD_WheelCollider> RearLeftWheelCollider;
  Ref<KVD_WheelCollider> RearRightWheelCollider;
  std::vector<Ref<KVD_WheelCollider>> ExtraRearWheelsCollider;
  std::vector<Ref<KVD_WheelCollider>> allWheelColliders;
  /// The trailer coupled to the car, if any.
  Ref<KVD_TruckTrailer> attachedTrailer;
  Ref<SceneObject> FrontLeftWheelTransform;
  Ref<SceneObject> FrontRightWheelTransform;
  Ref<SceneObject> RearLeftWheelTransform;
  Ref<SceneObject> RearRightWheelTransform;
  std::vector<Ref<SceneObject>> ExtraRearWheelsTransform;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  Ref<SceneObject> COM;  ///< Centre of mass marker, applied every physics step.
  Ref<SceneObject> SteeringWheel;
  Ref<SceneObject> chassis;
  float chassisVerticalLean = 4;             ///< The body's lean, degrees per rad/s of pitching.
  float chassisHorizontalLean = 4;           ///< Degrees per rad/s of turning.
  float steeringWheelAngleMultiplier = -12;  ///< Degrees of cockpit wheel per degree of steer.
  bool tutorialMi = false;

  // Driving state.
  bool SleepingRigid = false;
  bool externalController = false;  ///< Driven by an AI, a bot or a network copy.
  bool canControl = true;
  bool engineRunning = false;
  bool SemiAutomaticGear = true;
  bool CanGoReverseNow = false;
  WheelType _wheelTypeChoise = WheelType::RWD;
  float biasedWheelTorque = 100;  ///< Percent to the rear axle.
  bool isRacingCar = false;

  // Engine and gearbox.
  std::vector<Curve> engineTorqueCurve;   ///< Torque factor of each gear against wheel speed (km/h).
  std::vector<float> targetSpeedForGear;  ///< km/h at which the automatic box leaves each gear.
  std::vector<float> maxSpeedForGear;     ///< km/h.
  float engineTorque = 2000;              ///< N·m per driven wheel.
  float brakeTorque = 2000;               ///< N·m.
  float minEngineRPM = 1000;
  float maxEngineRPM = 7000;
  float engineInertia = 1;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  bool useClutchMarginAtFirstGear = true;
  bool steerAngleSensitivityAdjuster = false;
  float steerAngle = 40;           ///< Degrees at standstill.
  float highspeedsteerAngle = 15;  ///< Degrees from `highspeedsteerAngleAtspeed` on.
  float highspeedsteerAngleAtspeed = 100;
  float antiRollFrontHorizontal = 5000;
  float antiRollRearHorizontal = 5000;
  float antiRollVertical = 0;
  float downForce = 25;
  float speed = 0;  ///< km/h.
  float orgMaxSpeed = 0;
  float maxspeed = 220;  ///< km/h.
  float _resetTime = 0;
  float _orgSteerAngle = 0;
  float engineHeat = 15;
  float engineCoolingWaterThreshold = 60;
  float engineHeatRate = 1;
  float engineCoolRate = 1;
  int currentGear = 0;  ///< 0 is first gear, and reverse.
  int totalGears = 6;
  float gearShiftingDelay = 0.35f;  ///< s.
  float gearShiftingThreshold = 0.85f;
  float clutchInertia = 0.25f;
  float _orgGearShiftingThreshold = 0;
  bool changingGear = false;
  bool NGear = false;  ///< Neutral.
  int direction = 1;
  float launched = 0;  ///< 0..1: how long the throttle has been held.
  bool aPark = false;
  float carGearTimer = 0;
  bool carGearBool = false;
  bool autoGenerateGearCurves = true;
  bool autoGenerateTargetSpeedsForChangingGear = true;

  // Sound.
  AudioType audioType = AudioType::OneSource;
  Asset<AudioClip> engineStartClip;
  Asset<AudioClip> engineClipHigh;
  Asset<AudioClip> engineClipMed;  ///< With three sources: the middle of the rev range.
  Asset<AudioClip> engineClipLow;  ///< With two or three sources: the bottom of the rev range.
  Asset<AudioClip> engineClipIdle;
  /// Off the throttle, the on-throttle loops muffled; without it the three off-throttle clips below.
  bool autoCreateEngineOffSounds = true;
  Asset<AudioClip> engineClipHighOff;
  Asset<AudioClip> engineClipMedOff;
  Asset<AudioClip> engineClipLowOff;
  float minEngineSoundPitch = 0.75f;
  float maxEngineSoundPitch = 1.75f;
  float minEngineSoundVolume = 0.05f;
  float maxEngineSoundVolume = 0.85f;

  // Inputs.
  float gasInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float clutchInput = 0;
  float handbrakeInput = 0;
  float boostInput = 1;  ///< Nitro torque factor; 1 is none.
  bool cutGas = false;   ///< Set by the rev limiter.
  float idleInput = 0;
  bool permanentGas = false;
  float _steerInput = 0;  ///< The smoothed steering that the wheels use.
  float _rawEngineRpm = 0;
  float engineRPM = 0;

  // Lights and indicators.
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0;
  int direkSignal = 0;  ///< Indicator auto-cancel: 1 switched on, 2 turned, 3 back straight.
  bool isSeatBeltUsed = false;

  // Collisions.
  bool useCollisionParticles = true;
  int maximumContactSparkle = 5;
  float minimumCollisionForce = 0;  ///< m/s of relative speed; 0 makes every contact a hard one.
  bool useDamage = true;
  float totalDamage = 0;                               ///< Grows with every hard contact: its impulse in N·s / 100.
  std::vector<Ref<ParticleSystem>> contactSparkeList;  ///< Made at the first hard contact.
  std::vector<Ref<ParticleSystem>> scratchSparkeList;  ///< Made at the first grinding one.

  // Assists and drift.
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  float ABSThreshold = 0.35f;
  float TCSStrength = 1;
  float ESPThreshold = 0.25f;
  float ESPStrength = 0.25f;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  bool ABSAct = false;
  bool TCSAct = false;
  bool ESPAct = false;
  bool overSteering = false;
  bool underSteering = false;
  float DriftAngle = 0;
  bool _driftingNow = false;
  bool applyCounterSteering = true;
  float counterSteeringFactor = 1;
  float frontSlip = 0;
  float rearSlip = 0;

  // Cruise control.
  bool cruiseControlEnabled = false;
  float cruiseControlDesiredSpeed = 0;
  Ref<CruiseController> cruiseControllerUI;  ///< The button that shows it.

  // Turbo and nitro.
  float turboBoost = 0;
  float maxNosSize = 100;
  float nosAmount = 0;
  float NoSConsumption = 25;  ///< Units a second.
  bool useNos = false;
  bool useTurbo = false;
  bool nosIsActive = false;
  float _extraTorqueFromNos = 0;
  int _gasInputZeroCount = 0;
  bool autoH = false;
  bool autoH2 = false;
  float _nosTopSpeedBonus = 0;  ///< km/h that nitro adds to `maxspeed` while it burns.
  bool tK = true;               ///< Nitro runs only on cars that carry customization tools.
  Ref<NosController> nosController;
  Ref<SceneObject> eO;  ///< The nitro flame.

  ExhaustParticle _exhaustParticle;

  // Effective inputs.
  float _gasInput() const;
  float _brakeInput() const;
  float _boostInput() const;
  bool AutomaticGear() const;
  bool relayisGear() const { return _relayisGear; }
  void SetRelayisGear(bool value);
  Asset<KVD_Settings> KvdSettings() const;

  void StartEngine();
  void KillEngine();
  void KillOrStartEngine();
  void SetEngine(bool on);
  void SetCanControl(bool on) { canControl = on; }
  /// The gear change; start it by name "ChangingGear". -1 selects reverse.
  Routine ChangingGear(int gear);
  void ChangingGearControl(int gear);
  void EnableCruiseController();
  void DisableCruiseController();
  void PreviewSmokeParticle(bool on);
  /// Rebuilds the gear tables, and the curves after a change of the top speed or the shift threshold.
  void SetTorqueCurves();
  /// Right side up, lifted a little, with its heading kept.
  void ResetCarPose();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  void OnUpdate() override;
  void OnFixedUpdate() override;

  // Frame steps.
  void Inputs();
  void CruiseControl();
  void Sounds();
  void ResetCar();
  void AutoDriveReverseSwitch();
  void OtherVisuals();
  void SmoothSteering();
  void IndicatorAutoCancel();

  // Physics steps.
  void Engine();
  void EngineSounds();
  void GearBox();
  void Clutch();
  void AntiRollBars();
  void DriftVariables();
  void RevLimiter();
  void Turbo();
  void Nos();
  void SteerHelper();
  void TractionHelper();
  void EspCheck();

  void SoundsInitialize();
  void ApplyBehavior();
  void ExhaustParticle_OnGearChange(bool isGear);
  float MeanWheelSpeed(bool front) const;
  /// A pool of `maximumContactSparkle` particle systems from `recipe` under `allContactParticles`, emission off.
  std::vector<Ref<ParticleSystem>> MakeSparks(const Asset<Template>& recipe);
  static constexpr float kSparkRate = 400;   ///< Particles a second at an impulse of 500 N·s.
  static constexpr float kScratchRate = 12;  ///< Particles a second per m/s of sliding.
  Routine StartEngineDelayed();

  Asset<KVD_Settings> settings_;
  bool _relayisGear = false;
  Ref<AudioSource> _engineSoundHigh;
  Ref<AudioSource> _engineSoundHighOff;
  Ref<AudioSource> _engineSoundMed;
  Ref<AudioSource> _engineSoundMedOff;
  Ref<AudioSource> _engineSoundLow;
  Ref<AudioSource> _engineSoundLowOff;
  Ref<AudioSource> _engineSoundIdle;
  Ref<AudioSource> _windSound;
  Ref<AudioSource> _brakeSound;
  Ref<AudioSource> _reversingSound;
  Ref<AudioSource> _nosSound;
  Ref<AudioSource> _blowSound;
  Ref<AudioSource> _turboSound;
  Ref<SceneObject> allContactParticles;
  Ref<SceneObject> velocityDirection;
  Ref<SceneObject> steeringDirection;
  float velocityAngle = 0;
  float _oldRotation = 0;
  float _angle = 0;
  float _angularVelo = 0;
  Quat _orgSteeringWheelRot{};
  Ref<CarBodyController> cbk;
  bool wasRealGas_ = false;
};

}  // namespace zt
