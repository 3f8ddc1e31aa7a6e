#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/keys.h"

namespace zt {

class AudioClip;
struct PhysicsMaterial;
class Template;

/// The shared settings of every car controller. Loaded once from "KVD Assets/KVD_Settings".
struct KVD_Settings {
  enum class BehaviorType { Simulator, Racing, SemiArcade, Drift, Fun, Custom };
  enum class ControllerType { Keyboard, Mobile, Custom, Switch, SwitchButtonMode };
  enum class MobileController { TouchScreen, Gyro, SteeringWheel };
  enum class Units { KMH, MPH };

  /// Empty when the resource is missing.
  static Asset<KVD_Settings> Instance();

  // General.
  bool overrideFixedTimeStep = true;
  float fixedTimeStep = 0.02f;   ///< s.
  float maxAngularVelocity = 6;  ///< rad/s.
  BehaviorType behaviorType = BehaviorType::Simulator;
  bool useFixedWheelColliders = true;  ///< Wheel mass = car mass / 15.

  // Input.
  ControllerType controllerType = ControllerType::Keyboard;
  MobileController mobileController = MobileController::TouchScreen;
  float UIButtonSensitivity = 3;  ///< Input per second while a button is held.
  float UIButtonGravity = 5;      ///< Input per second lost once it is released.
  float gyroSensitivity = 3;

  // Keys of the keyboard controller type.
  Key handbrakeKB = Key::Space;
  Key startEngineKB = Key::I;
  Key lowBeamHeadlightsKB = Key::L;
  Key highBeamHeadlightsKB = Key::K;
  Key rightIndicatorKB = Key::E;
  Key leftIndicatorKB = Key::Q;
  Key hazardIndicatorKB = Key::Z;
  Key shiftGearUp = Key::Shift;
  Key shiftGearDown = Key::Control;
  Key NGear = Key::N;
  Key boostKB = Key::F;
  Key changeCameraKB = Key::C;

  // Defaults for cars.
  bool useAutomaticGear = true;
  bool runEngineAtAwake = true;
  bool autoReverse = true;
  bool autoReset = true;

  // Effects.
  Asset<Template> contactParticles;
  Asset<Template> stratchParticles;  ///< Scratch sparks.
  Asset<Template> skidmarksManager;
  bool dontUseAnyParticleEffects = false;
  bool dontUseChassisJoint = false;
  bool dontUseSkidmarks = false;
  bool useLightsAsVertexLights = false;  ///< Exhaust flames carry a colour for others and light nothing.
  std::vector<Asset<AudioClip>> exhaustFlameClips;

  Units units = Units::KMH;
  bool useTelemetry = false;

  // Shared clips.
  std::vector<Asset<AudioClip>> gearShiftingClips;
  std::vector<Asset<AudioClip>> crashClips;
  Asset<AudioClip> reversingClip;
  Asset<AudioClip> windClip;
  Asset<AudioClip> brakeClip;
  Asset<AudioClip> indicatorClip;
  Asset<AudioClip> NOSClip;
  Asset<AudioClip> turboClip;
  std::vector<Asset<AudioClip>> blowoutClip;
  bool useSharedAudioSources = true;

  float maxGearShiftingSoundVolume = 0.25f;
  float maxCrashSoundVolume = 0.3f;
  float maxWindSoundVolume = 0.1f;
  float maxBrakeSoundVolume = 0.1f;
};

/// One row of the ground table: how a surface grips, smokes and sounds.
struct GroundMaterialFrictions {
  Asset<PhysicsMaterial> groundMaterial;
  float forwardStiffness = 1;
  float sidewaysStiffness = 1;
  float slip = 0.25f;  ///< Above this (plus the wheel's margin) the ground smokes.
  float damp = 1;      ///< The wheel's damping rate on it.
  Asset<Template> groundParticles;
  Asset<AudioClip> groundSound;
};

/// The ground table of the wheels; row 0 is the default ground. Loaded from "KVD Assets/KVD_GroundMaterials".
struct KVD_GroundMaterials {
  static Asset<KVD_GroundMaterials> Instance();

  std::vector<GroundMaterialFrictions> frictions;
};

}  // namespace zt
