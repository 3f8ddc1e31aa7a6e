/*
 * Turns key presses into raw pedal and steering inputs, derives the effective throttle, brake and
 * boost from them, and runs the car's frame and physics steps. Waking prepares wheel models,
 * torque curves and sounds, may start the engine, and applies the behaviour preset last, over the
 * car's own tuning. Each frame then settles who supplies the inputs before cruise control,
 * steering smoothing and the indicator logic read them. The raw input fields are shared state:
 * cruise control writes to the same ones as the keyboard, so the order within a frame matters.
 */
#include "game/vehicle/kvd_car_controller_v3.h"

#include "engine/base/clock.h"
#include "engine/base/curve.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/gearbox_controls.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

void ExhaustParticle::SetIsGearChange(bool value) {
  if (value == isGearChange_) return;
  // The flag is stored before the event goes out, so a listener that asks IsGearChange already
  // sees the new state.
  isGearChange_ = value;
  OnGearChange.Raise(value);
}

// Resolved on first use, so it also works before OnWake: the shared instance first, else a freshly
// made default set. Callers dereference the result directly and rely on that fallback. The result
// is cached, hence the const_cast in a getter that other const methods call.
Asset<KVD_Settings> KVD_CarControllerV3::KvdSettings() const {
  if (!settings_) const_cast<KVD_CarControllerV3*>(this)->settings_ = KVD_Settings::Instance();
  if (!settings_) const_cast<KVD_CarControllerV3*>(this)->settings_ = MakeAsset<KVD_Settings>();
  return settings_;
}

bool KVD_CarControllerV3::AutomaticGear() const { return isRacingCar || KvdSettings()->useAutomaticGear; }

float KVD_CarControllerV3::_gasInput() const {
  if (!engineRunning || changingGear || cutGas) return 0;
  // With a fully automatic box the pedals trade places in reverse: at direction -1 with brakeInput
  // 0.8 and gasInput 0, the throttle is 0.8 and _brakeInput gives 0. Keep this condition in step
  // with the one in _brakeInput, or one pedal would drive and brake at once.
  const bool pedalsSwap = AutomaticGear() && !SemiAutomaticGear && direction != 1;
  return Clamp01(pedalsSwap ? brakeInput : gasInput);
}

float KVD_CarControllerV3::_brakeInput() const {
  if (AutomaticGear() && !SemiAutomaticGear) {
    if (cutGas) return 0;
    return Clamp01(direction != 1 ? gasInput : brakeInput);
  }
  return Clamp01(brakeInput);
}

float KVD_CarControllerV3::_boostInput() const {
  // Nitro needs more than 5 units in the tank and at least half effective throttle. Since
  // _gasInput is 0 during a gear change, the factor falls back to 1 there even with the key held.
  return useNos && nosAmount > 5 && _gasInput() >= 0.5f ? boostInput : 1.0f;
}

void KVD_CarControllerV3::SetRelayisGear(bool value) {
  if (value == _relayisGear) return;
  _relayisGear = value;
  // The flame shows on the exhaust of a car that has one; the exhaust reads the flag itself.
}

void KVD_CarControllerV3::ExhaustParticle_OnGearChange(bool isGear) { SetRelayisGear(isGear); }

// Set-up, in the order that the wheels and the level scripts rely on.
KVD_CarControllerV3::KVD_CarControllerV3() = default;
KVD_CarControllerV3::~KVD_CarControllerV3() = default;

void KVD_CarControllerV3::OnWake() {
  nosAmount = maxNosSize;
  if (!Rigid) Rigid = Get<Rigidbody>();
  if (Rigid) Rigid->maxAngularVelocity = KvdSettings()->maxAngularVelocity;
  if (allWheelColliders.empty()) allWheelColliders = Object().GetAllInChildren<KVD_WheelCollider>();
  const std::pair<Ref<KVD_WheelCollider>, Ref<SceneObject>> models[] = {
      {FrontLeftWheelCollider, FrontLeftWheelTransform},
      {FrontRightWheelCollider, FrontRightWheelTransform},
      {RearLeftWheelCollider, RearLeftWheelTransform},
      {RearRightWheelCollider, RearRightWheelTransform}};
  for (const auto& [wheel, model] : models) {
    if (wheel && model) wheel->wheelModel = model;
  }
  // The two lists are paired by index and the shorter one sets the limit, so a surplus wheel or
  // model is left alone.
  for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i) {
    ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
  }
  _orgSteerAngle = steerAngle;
  _orgGearShiftingThreshold = -1;  // Forces the first curve build.
  allContactParticles = Object().AddChild("All Contact Particles");
  SetTorqueCurves();
  SoundsInitialize();
  if (SteeringWheel) _orgSteeringWheelRot = SteeringWheel->LocalRotation();
  cbk = Get<CarBodyController>();
  // A car that is not in the main menu always starts its engine.
  if (Scenes::Active().Name() != "0-ASIL MENU") {
    StartEngine();
  } else {
    Log::Error("SCENE:{}", Scenes::Active().Name());
  }
  ApplyBehavior();
}

void KVD_CarControllerV3::OnEnable() {
  _exhaustParticle.OnGearChange.Add(this, &KVD_CarControllerV3::ExhaustParticle_OnGearChange);
  if (!externalController) OnKVDPlayerSpawned.Raise(*this);
  // _gasInput returns 0 while this flag is set, so a car disabled in the middle of a gear change
  // would otherwise come back without throttle.
  changingGear = false;
  currentGear = 0;
  _exhaustParticle.SetIsGearChange(false);
  // The exhaust raises no event when its flag was already false, so the relay flag is cleared
  // directly as well.
  SetRelayisGear(false);
}

void KVD_CarControllerV3::OnDisable() {
  if (canControl) {
    for (const Ref<SceneObject>& child : Object().Children()) {
      if (child->Name() == "KVDCamera") child->SetParent({}, Keep::World);
    }
  }
  // Pairs with the subscription in OnEnable, so a disabled car no longer follows its exhaust.
  _exhaustParticle.OnGearChange.Remove(this, &KVD_CarControllerV3::ExhaustParticle_OnGearChange);
}

void KVD_CarControllerV3::OnDestroy() { OnKVDPlayerDestroyed.Raise(*this); }

// Presets adjust the car's own tuning instead of replacing it. atLeast lifts only a value that is
// too low: under Racing an anti-roll force of 5000 becomes 8000, while 12000 stays. Clamp also
// cuts from above, so a gearShiftingDelay of 0.35 becomes 0.1 under SemiArcade. The fields are
// overwritten and the earlier values are not kept.
void KVD_CarControllerV3::ApplyBehavior() {
  using B = KVD_Settings::BehaviorType;
  const auto atLeast = [](float& value, float low) { value = std::max(value, low); };
  switch (KvdSettings()->behaviorType) {
    case B::Simulator:
      atLeast(antiRollFrontHorizontal, 8000);
      atLeast(antiRollRearHorizontal, 8000);
      break;
    case B::Racing:
      ESP = steeringHelper = tractionHelper = true;
      steerHelperLinearVelStrength = Clamp(steerHelperLinearVelStrength, 0.25f, 1.0f);
      steerHelperAngularVelStrength = Clamp(steerHelperAngularVelStrength, 0.25f, 1.0f);
      tractionHelperStrength = Clamp(tractionHelperStrength, 0.25f, 1.0f);
      atLeast(antiRollFrontHorizontal, 8000);
      atLeast(antiRollRearHorizontal, 8000);
      break;
    case B::SemiArcade:
      ABS = TCS = ESP = false;
      steeringHelper = tractionHelper = true;
      steerHelperLinearVelStrength = Clamp(steerHelperLinearVelStrength, 0.5f, 1.0f);
      steerHelperAngularVelStrength = 1;
      tractionHelperStrength = Clamp(tractionHelperStrength, 0.25f, 1.0f);
      atLeast(antiRollFrontHorizontal, 10000);
      atLeast(antiRollRearHorizontal, 10000);
      gearShiftingDelay = Clamp(gearShiftingDelay, 0.0f, 0.1f);
      break;
    case B::Drift:
      ABS = TCS = ESP = steeringHelper = false;
      tractionHelper = true;
      highspeedsteerAngle = Clamp(highspeedsteerAngle, 40.0f, 50.0f);
      highspeedsteerAngleAtspeed = Clamp(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
      tractionHelperStrength = Clamp(tractionHelperStrength, 0.1f, 1.0f);
      atLeast(engineTorque, 2000);
      atLeast(antiRollFrontHorizontal, 2500);
      atLeast(antiRollRearHorizontal, 2500);
      gearShiftingDelay = Clamp(gearShiftingDelay, 0.0f, 0.15f);
      break;
    case B::Fun:
      ABS = steeringHelper = tractionHelper = true;
      TCS = ESP = false;
      steerHelperLinearVelStrength = Clamp(steerHelperLinearVelStrength, 0.5f, 1.0f);
      steerHelperAngularVelStrength = 1;
      highspeedsteerAngle = Clamp(highspeedsteerAngle, 30.0f, 50.0f);
      highspeedsteerAngleAtspeed = Clamp(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
      atLeast(antiRollFrontHorizontal, 10000);
      atLeast(antiRollRearHorizontal, 10000);
      break;
    case B::Custom:
      break;
  }
}

void KVD_CarControllerV3::OnUpdate() {
  // There are three cases. With no driver at all the car is held on the handbrake with the pedals
  // released; under local control the keys are read; under an external controller the inputs are
  // left as that controller wrote them.
  if (!canControl && !externalController) {
    gasInput = 0;
    brakeInput = 0;
    handbrakeInput = 1;
    boostInput = 1;
  } else if (canControl && !externalController) {
    Inputs();
  }
  // Runs after the inputs are settled, because it tests them for driver action and then fills in
  // gas or brake itself. Run earlier, its values would be overwritten by the keyboard.
  if (cruiseControlEnabled) CruiseControl();
  Sounds();
  ResetCar();
  AutoDriveReverseSwitch();
  if (!cbk || !cbk->OnUpdateCam) OtherVisuals();
  indicatorTimer += Clock::DeltaTime();
  SmoothSteering();
  // Full throttle fills this in 1 s and half throttle in 2 s. Below 0.1 throttle it drains at a
  // fixed rate, from 1 to 0 in 1 s.
  launched = Clamp01(_gasInput() >= 0.1f ? launched + _gasInput() * Clock::DeltaTime() : launched - Clock::DeltaTime());
  IndicatorAutoCancel();
}

void KVD_CarControllerV3::OnFixedUpdate() {
  SetTorqueCurves();
  Engine();
  EngineSounds();
  if (canControl) {
    GearBox();
    Clutch();
  }
  AntiRollBars();
  DriftVariables();
  RevLimiter();
  Turbo();
  if (canControl && tK) Nos();
  if (steeringHelper) SteerHelper();
  if (tractionHelper) TractionHelper();
  if (ESP) EspCheck();
  // The marker's world position is converted into the car's own space, so moving the marker shifts
  // the balance from the next physics step on.
  if (COM && Rigid) Rigid->SetCenterOfMass(Object().InverseTransformPoint(COM->Position()));
}

void KVD_CarControllerV3::Inputs() {
  const KVD_Settings& settings = *KvdSettings();
  if (settings.controllerType == KVD_Settings::ControllerType::Keyboard && !Input::IsTyping()) {
    // Opposite keys held together cancel out to 0, here and for steering.
    const float vertical = (Input::KeyHeld(Key::Up) || Input::KeyHeld(Key::W) ? 1.0f : 0.0f) -
                           (Input::KeyHeld(Key::Down) || Input::KeyHeld(Key::S) ? 1.0f : 0.0f);
    const float horizontal = (Input::KeyHeld(Key::Right) || Input::KeyHeld(Key::D) ? 1.0f : 0.0f) -
                             (Input::KeyHeld(Key::Left) || Input::KeyHeld(Key::A) ? 1.0f : 0.0f);
    // The raw value can be negative: Down alone gives gasInput -1 and brakeInput 1. The effective
    // getters clamp it to 0..1.
    gasInput = vertical;
    brakeInput = Clamp01(-vertical);
    handbrakeInput = Input::KeyHeld(settings.handbrakeKB) ? 1.0f : 0.0f;
    steerInput = horizontal;
    boostInput = Input::KeyHeld(settings.boostKB) ? 2.5f : 1.0f;
    if (Input::KeyDown(settings.lowBeamHeadlightsKB)) lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
    if (Input::KeyDown(settings.highBeamHeadlightsKB)) highBeamHeadLightsOn = true;
    if (Input::KeyUp(settings.highBeamHeadlightsKB)) highBeamHeadLightsOn = false;
    if (Input::KeyDown(settings.startEngineKB)) KillOrStartEngine();
    const auto toggle = [&](Key key, IndicatorsOn state) {
      // A second press of the same key switches the signal off, while a different key changes over
      // directly, for example from Left to Right.
      if (Input::KeyDown(key)) indicatorsOn = indicatorsOn == state ? IndicatorsOn::Off : state;
    };
    toggle(settings.rightIndicatorKB, IndicatorsOn::Right);
    toggle(settings.leftIndicatorKB, IndicatorsOn::Left);
    toggle(settings.hazardIndicatorKB, IndicatorsOn::All);
    if (Input::KeyDown(settings.NGear)) NGear = true;
    if (Input::KeyUp(settings.NGear)) NGear = false;
    if (!AutomaticGear()) {
      // Gears count from 0, so with 6 gears the last up-shift goes from 4 to 5. Reverse shares
      // index 0 with first gear, which is why shifting up out of reverse asks for 0 and not 1.
      if (Input::KeyDown(settings.shiftGearUp) && currentGear < totalGears - 1 && !changingGear) {
        StartRoutine(ChangingGear(direction == -1 ? 0 : currentGear + 1), "ChangingGear");
      }
      if (Input::KeyDown(settings.shiftGearDown) && currentGear >= 0) {
        // From first gear, index 0, this passes -1, the request for reverse.
        StartRoutine(ChangingGear(currentGear - 1), "ChangingGear");
      }
    }
  }
  // Stands outside the keyboard block, so it also holds for other controller types and while text
  // is being typed.
  if (permanentGas) gasInput = 1;
}

void KVD_CarControllerV3::SmoothSteering() {
  if (steerAngleSensitivityAdjuster && std::abs(steerInput) > std::abs(_steerInput)) {
    // Only steering further out is slowed, by at most 3 / speed a frame: at 30 km/h that is 0.1,
    // so full lock takes ten frames. Easing off follows at once. The test for speed above 0 avoids
    // a division by zero and leaves a standing car unlimited.
    _steerInput = MoveTowards(_steerInput, steerInput, speed > 0 ? 3 / speed : kInfinity);
  } else {
    _steerInput = steerInput;
  }
}

void KVD_CarControllerV3::IndicatorAutoCancel() {
  // The signal must first see a turn of at least 0.2 and then steering at exactly 0. Without the
  // first stage it would go out at once on a straight road. With direkSignal at 0 nothing is
  // cancelled.
  if (direkSignal == 1 && std::abs(steerInput) >= 0.2f) direkSignal = 2;
  if (direkSignal == 2 && steerInput == 0) {
    direkSignal = 0;
    indicatorsOn = IndicatorsOn::Off;
  }
}

void KVD_CarControllerV3::EnableCruiseController() {
  if (speed <= 1) return;
  cruiseControlEnabled = true;
  cruiseControlDesiredSpeed = speed;
  if (cruiseControllerUI) cruiseControllerUI->ReflectUI();
}

void KVD_CarControllerV3::DisableCruiseController() {
  cruiseControlEnabled = false;
  if (cruiseControllerUI) cruiseControllerUI->ReflectUI();
}

void KVD_CarControllerV3::CruiseControl() {
  // The driver's own throttle takes precedence but leaves cruise control on, so the stored speed
  // is resumed once the pedal is released.
  if (gasInput != 0) return;
  if (brakeInput != 0 || direction == -1 || NGear || handbrakeInput != 0) {
    DisableCruiseController();
    return;
  }
  const float difference = std::abs(speed - cruiseControlDesiredSpeed);
  // Less than 3 km/h too fast is left to coasting, which keeps brake and gas from alternating
  // around the target. With both torques at 2000, 10 km/h too fast gives a brake of 0.5, and 1
  // km/h too slow gives a gas of 0.5. Larger gaps can exceed 1 and are clamped by the effective
  // getters.
  if (difference >= 3 && speed > cruiseControlDesiredSpeed) {
    brakeInput = difference / brakeTorque * 100;
  } else if (speed < cruiseControlDesiredSpeed) {
    gasInput = difference / engineTorque * 1000;
  }
}

// Lets the car run at full throttle on the spot: forces do not move a kinematic body. canControl
// must be on as well, since Inputs is what applies permanentGas. Switching the preview off also
// takes control away.
void KVD_CarControllerV3::PreviewSmokeParticle(bool on) {
  permanentGas = on;
  canControl = on;
  if (Rigid) Rigid->SetKinematic(on);
}

void KVD_CarControllerV3::OtherVisuals() {
  if (!SteeringWheel || !FrontLeftWheelCollider) return;
  const float angle = FrontLeftWheelCollider->wheelCollider().steerAngle * steeringWheelAngleMultiplier;
  // Built from the rotation stored at wake, not the current one, so the angle does not add up over
  // frames. At 10 degrees of steer and a multiplier of -12, the wheel is turned 120 degrees from
  // rest.
  SteeringWheel->SetLocalRotation(_orgSteeringWheelRot * AngleAxis(-angle, kForward));
}

float KVD_CarControllerV3::MeanWheelSpeed(bool front) const {
  const auto& left = front ? FrontLeftWheelCollider : RearLeftWheelCollider;
  const auto& right = front ? FrontRightWheelCollider : RearRightWheelCollider;
  if (!left || !right) return 0;
  return (left->wheelRPMToSpeed + right->wheelRPMToSpeed) / 2;
}

// Flip recovery: a slow car that has lain on its side for 3 s in total is put back on its wheels.
void KVD_CarControllerV3::ResetCar() {
  if (speed >= 5 || !Rigid || Rigid->IsKinematic() || !KvdSettings()->autoReset) return;
  const float roll = Object().EulerAngles().z;
  // Leans of up to 60 degrees to either side count as upright; a roll of 350 is a lean of 10 the
  // other way.
  if (roll <= 60 || roll >= 300) return;
  _resetTime += Clock::DeltaTime();
  if (_resetTime > 3) {
    Log::Info("Reset Car reset time");
    ResetCarPose();
    _resetTime = 0;
  }
}

void KVD_CarControllerV3::ResetCarPose() {
  const Vec3 heading = Object().EulerAngles();
  // Pitch and roll are zeroed, and the lift gives the wheels room to swing under the body before
  // the car drops.
  Object().SetPose(Object().Position() + kUp * 3.0f, Euler(0, heading.y, 0));
  if (Rigid) Rigid->Halt();
}

}  // namespace zt
