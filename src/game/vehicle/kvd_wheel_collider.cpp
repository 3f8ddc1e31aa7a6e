/*
 * Links one physics wheel to the car controller. OnWake caches the shared objects and picks the
 * grip curves, OnUpdate turns the controller's inputs into motor, steering and brake values, and
 * OnFixedUpdate measures speed and slip and feeds them to grip, smoke, skid marks and sound. The
 * two friction curves held here are the working copies: Frictions writes them to the physics wheel
 * every step, so a change made directly on the physics wheel does not last.
 */
#include "game/vehicle/kvd_wheel_collider.h"

#include "engine/base/clock.h"
#include "engine/base/curve.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_skidmarks.h"

namespace zt {
namespace {

// Each array holds extremum slip, extremum value, asymptote slip and asymptote value, in the order
// SetFrictionCurves takes them.
struct GripPreset {
  float forward[4];
  float sideways[4];
  float forcePoint;
};

void Apply(FrictionCurve& curve, const float (&values)[4]) {
  curve = KVD_WheelCollider::SetFrictionCurves(curve, values[0], values[1], values[2], values[3]);
}

constexpr GripPreset kDriftOn{{0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0};
// Doubles as the preset for the Simulator and Fun behaviours in OnWake.
constexpr GripPreset kDriftOff{{0.2f, 1.7f, 1.2f, 1.7f}, {0.25f, 1.8f, 2.2f, 1.75f}, 0.3f};

}  // namespace

// Looked up on first use, so callers need not wait for OnWake. The result is dereferenced
// unchecked, so the object must carry a WheelCollider.
WheelCollider& KVD_WheelCollider::wheelCollider() const {
  if (!wheel_) const_cast<KVD_WheelCollider*>(this)->wheel_ = Get<WheelCollider>();
  return *wheel_;
}

// Whatever is not one of the controller's two front wheels counts as rear, extra wheels included;
// without a controller the answer is false.
bool KVD_WheelCollider::IsFront() const {
  return _carController && (_carController->FrontLeftWheelCollider.Get() == this ||
                            _carController->FrontRightWheelCollider.Get() == this);
}

// Works on a copy and leaves the stiffness alone, which Frictions sets separately from the ground.
FrictionCurve KVD_WheelCollider::SetFrictionCurves(FrictionCurve curve, float extremumSlip, float extremumValue,
                                                   float asymptoteSlip, float asymptoteValue) {
  curve.extremumSlip = extremumSlip;
  curve.extremumValue = extremumValue;
  curve.asymptoteSlip = asymptoteSlip;
  curve.asymptoteValue = asymptoteValue;
  return curve;
}

void KVD_WheelCollider::OnWake() {
  _carController = Object().GetInParents<KVD_CarControllerV3>();
  if (_carController) _rigid = _carController->Get<Rigidbody>();
  settings_ = _carController ? _carController->KvdSettings() : KVD_Settings::Instance();
  // The last resort is a default settings object, so later code can use settings_ without a null
  // check; grounds_ has no such fallback and is checked where it is used.
  if (!settings_) settings_ = MakeAsset<KVD_Settings>();
  grounds_ = KVD_GroundMaterials::Instance();
  WheelCollider& physics = wheelCollider();
  // A 1500 kg car gets 100 kg wheels.
  if (settings_->useFixedWheelColliders && _rigid) physics.mass = _rigid->Mass() / 15;
  // Start from the wheel's own curves, so that Custom, which applies no preset, keeps them as they
  // are.
  ForwardFrictionCurve = physics.forwardFriction;
  _sidewaysFrictionCurve = physics.sidewaysFriction;
  using B = KVD_Settings::BehaviorType;
  const auto preset = [&](GripPreset grip) {
    Apply(ForwardFrictionCurve, grip.forward);
    Apply(_sidewaysFrictionCurve, grip.sideways);
    // The preset is a lower limit: with 0.25, a wheel set to 0 rises to 0.25 while one set to 0.5
    // stays.
    physics.forceAppPointDistance = Clamp(physics.forceAppPointDistance, grip.forcePoint, 1.0f);
  };
  switch (settings_->behaviorType) {
    case B::Simulator:
    case B::Fun:
      preset(kDriftOff);
      break;
    case B::Racing:
      preset({{0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f});
      break;
    case B::SemiArcade:
      preset({{0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.35f});
      break;
    case B::Drift:
      preset({{0.25f, 1, 0.8f, 0.75f}, {0.4f, 1, 0.5f, 0.75f}, 0.1f});
      if (_carController && _carController->_wheelTypeChoise == KVD_CarControllerV3::WheelType::FWD) {
        Log::Error(
            "Current behavior mode is ''Drift'', but your vehicle named {} was FWD. You have to use RWD, AWD, "
            "or BIASED to rear wheels. Setting it to *RWD* now. ",
            _carController->Object().Name());
        // This changes the controller all the wheels share, so wheels that wake later find RWD and
        // do not log again.
        _carController->_wheelTypeChoise = KVD_CarControllerV3::WheelType::RWD;
      }
      break;
    case B::Custom:
      break;
  }
  physics.forwardFriction = ForwardFrictionCurve;
  physics.sidewaysFriction = _sidewaysFrictionCurve;
  if (_carController) {
    SceneObject& car = _carController->Object();
    // Reuses a skid source already under the car and creates one otherwise. _audioClip is still
    // empty here; Frictions picks it by ground and SkidSound hands it to the source.
    Ref<SceneObject> shared = car.Find(std::string(KVD_CreateAudioSource::objName) + "/Skid Sound AudioSource");
    _audioSource = shared ? shared->Get<AudioSource>()
                          : Ref<AudioSource>(&KVD_CreateAudioSource::NewAudioSource(
                                car, "Skid Sound AudioSource", 5, 50, 0, _audioClip, true, false, false));
  }
  if (!settings_->dontUseSkidmarks) _skidmarks = KVD_Skidmarks::Instance();
}

void KVD_WheelCollider::OnStart() {
  if (!wheelModel) {
    Log::Error("{} wheel of the {} is missing wheel model. This wheel is disabled", Object().Name(),
               _carController ? _carController->Object().Name() : std::string("car"));
    SetEnabled(false);
    return;
  }
  if (!_carController) return;
  // The wheel leaves itself out, as IsSkidding compares it with the others.
  for (const Ref<KVD_WheelCollider>& wheel : _carController->allWheelColliders) {
    if (wheel.Get() != this) _allWheelColliders.push_back(wheel);
  }
}

void KVD_WheelCollider::OnUpdate() {
  if (!_carController || !_carController->Enabled()) return;
  KVD_CarControllerV3& car = *_carController;
  if (!car.SleepingRigid) AlignModel();
  using W = KVD_CarControllerV3::WheelType;
  const bool front = IsFront();
  const bool extra = std::find(car.ExtraRearWheelsCollider.begin(), car.ExtraRearWheelsCollider.end(),
                               Ref<KVD_WheelCollider>(this)) != car.ExtraRearWheelsCollider.end();
  // Extra rear wheels bypass the drive type and take full engine torque if the car allows it.
  if (extra) {
    if (car.applyEngineTorqueToExtraRearWheelColliders) ApplyMotorTorque(car.engineTorque);
  } else {
    switch (car._wheelTypeChoise) {
      case W::FWD:
        ApplyMotorTorque(front ? car.engineTorque : 0);
        break;
      case W::RWD:
        ApplyMotorTorque(front ? 0 : car.engineTorque);
        break;
      case W::AWD:
        ApplyMotorTorque(car.engineTorque * 0.5f);
        break;
      case W::BIASED:
        // biasedWheelTorque is the rear share in percent: at 70, a front wheel gets 0.15 of the
        // engine torque and a rear one 0.35.
        ApplyMotorTorque(car.engineTorque * (front ? 100 - car.biasedWheelTorque : car.biasedWheelTorque) / 100 * 0.5f);
        break;
    }
  }
  if (front) ApplySteering();
  if (car.handbrakeInput > 0.1f) {
    if (!front) ApplyBrakeTorque(car.brakeTorque * 1.5f * car.handbrakeInput);
  } else {
    const float brake = car.brakeTorque * Clamp01(car._brakeInput());
    // Rear wheels brake at half strength: a torque of 2000 at half pedal gives 1000 in front and
    // 500 behind.
    ApplyBrakeTorque(front ? brake : brake / 2);
  }
  // Must follow the normal braking, because each ApplyBrakeTorque call replaces the previous
  // value. The sign of the slip picks the side: with frontSlip -0.3, brake torque 2000 and ESP
  // strength 0.5, the rear left wheel gets 300 and the rear right 0.
  if (car.ESP && car.handbrakeInput < 0.5f) {
    const auto is = [&](const Ref<KVD_WheelCollider>& wheel) { return wheel.Get() == this; };
    const float strength = car.brakeTorque * car.ESPStrength;
    if (car.underSteering) {
      if (is(car.RearLeftWheelCollider)) ApplyBrakeTorque(strength * std::max(-car.frontSlip, 0.0f));
      if (is(car.RearRightWheelCollider)) ApplyBrakeTorque(strength * std::max(car.frontSlip, 0.0f));
    }
    if (car.overSteering) {
      if (is(car.FrontLeftWheelCollider)) ApplyBrakeTorque(strength * std::max(-car.rearSlip, 0.0f));
      if (is(car.FrontRightWheelCollider)) ApplyBrakeTorque(strength * std::max(car.rearSlip, 0.0f));
    }
  }
}

void KVD_WheelCollider::AlignModel() {
  if (!wheelModel) return;
  const Pose pose = wheelCollider().WorldPose();
  // The sign flips with the side of the car, so one camber value leans left and right wheels in
  // mirror image.
  const float tilt = Object().LocalPosition().x < 0 ? -camber : camber;
  wheelModel->SetPose(pose.position, AngleAxis(tilt, Object().Forward()) * pose.rotation);
}

// Expects a controller, which OnUpdate has checked. Traction control trims the torque first, then
// the cut-off applies, then clutch, boost, throttle and the gear's curve scale what is left.
void KVD_WheelCollider::ApplyMotorTorque(float torque) {
  KVD_CarControllerV3& car = *_carController;
  WheelCollider& physics = wheelCollider();
  if (car.TCS) {
    const WheelHit& hit = physics.GroundHit();
    // Below 100 rpm nothing is trimmed, so the car can pull away.
    if (std::abs(physics.Rpm()) < 100) {
      car.TCSAct = false;
    } else if (hit.forwardSlip > 0.25f) {
      car.TCSAct = true;
      // With torque and engine torque at 1000, slip 0.3 and strength 0.5, 150 is taken off and 850
      // remains.
      torque -= Clamp(torque * hit.forwardSlip * car.TCSStrength, 0.0f, car.engineTorque);
    } else {
      car.TCSAct = false;
      // The upper limit of 0 means positive torque is never raised here: slip from 0 to 0.25
      // changes nothing, while slip -0.2 at strength 0.5 cuts 1000 to 900.
      torque += Clamp(torque * hit.forwardSlip * car.TCSStrength, -car.engineTorque, 0.0f);
    }
  }
  // Above its top speed the engine gives nothing: the torque curves alone would let nitro and downhill runs climb on.
  if (OverTorque()) {
    physics.motorTorque = 0;
    return;
  }
  const int gear = Clamp(car.currentGear, 0, static_cast<int>(car.engineTorqueCurve.size()) - 1);
  const float curve =
      car.engineTorqueCurve.empty() ? 1 : car.engineTorqueCurve[gear].Evaluate(wheelRPMToSpeed * car.direction);
  physics.motorTorque =
      torque * (1 - car.clutchInput) * car._boostInput() * car._gasInput() * curve * static_cast<float>(car.direction);
}

bool KVD_WheelCollider::OverTorque() const {
  // A stopped engine also counts, so it drives no wheel.
  return _carController->speed > _carController->maxspeed || !_carController->engineRunning;
}

void KVD_WheelCollider::ApplySteering() {
  const KVD_CarControllerV3& car = *_carController;
  float input = car._steerInput;
  if (car.applyCounterSteering) input += car.DriftAngle * car.counterSteeringFactor;
  // Counter-steering can push the input past full lock, hence the clamp: 40 degrees times 1.2
  // would be 48 and stays at 40.
  wheelCollider().steerAngle = Clamp(car.steerAngle * input, -car.steerAngle, car.steerAngle);
}

void KVD_WheelCollider::ApplyBrakeTorque(float brake) {
  KVD_CarControllerV3& car = *_carController;
  // With the handbrake pulled ABS stays out, so the rear wheels are free to lock.
  if (car.ABS && car.handbrakeInput <= 0.1f) {
    const float slip = std::abs(wheelCollider().GroundHit().forwardSlip);
    // Clamp01 turns a torque of 1 or more into 1, so under real braking the slip alone is compared
    // with the threshold, while a torque near zero scales it down.
    if (slip * Clamp01(brake) >= car.ABSThreshold) {
      brake = 0;
      car.ABSAct = true;
    } else {
      car.ABSAct = false;
    }
  }
  wheelCollider().brakeTorque = brake;
}

void KVD_WheelCollider::OnFixedUpdate() {
  if (!_carController || !_carController->Enabled()) return;
  const float scale = _rigid ? _rigid->Object().Scale().y : 1;
  // At 600 rpm, radius 0.35 and scale 1 this gives about 72.4.
  wheelRPMToSpeed = wheelCollider().Rpm() * wheelCollider().radius / 2.9f * scale;
  // The order matters: SkidSound needs the clip chosen by Frictions and the slip measured by
  // SkidMarks. The smoke test in Frictions runs before SkidMarks and so uses the slip of the
  // previous step.
  Frictions();
  SkidMarks();
  SkidSound();
}

int KVD_WheelCollider::GetGroundMaterialIndex() const {
  const WheelHit& hit = wheelCollider().GroundHit();
  // Row 0 serves as the default, both in the air and on a material the table does not list.
  if (!hit || !grounds_ || !hit.collider) return 0;
  int found = 0;
  for (size_t i = 0; i < grounds_->frictions.size(); ++i) {
    if (grounds_->frictions[i].groundMaterial && grounds_->frictions[i].groundMaterial == hit.collider->material) {
      // The search does not stop at a match, so the last of several rows with the same material
      // wins.
      found = static_cast<int>(i);
    }
  }
  return found;
}

void KVD_WheelCollider::Frictions() {
  WheelCollider& physics = wheelCollider();
  const int ground = GetGroundMaterialIndex();
  const GroundMaterialFrictions fallback;
  // An empty or absent table falls back to a default-built row.
  const GroundMaterialFrictions& row =
      grounds_ && ground < static_cast<int>(grounds_->frictions.size()) ? grounds_->frictions[ground] : fallback;
  // The keyboard's handbrake loosens the rear tyres so that the tail comes round.
  handbrakeFactor_ = !IsFront() && _carController->handbrakeInput > 0.1f ? 0.5f : 1.0f;
  ForwardFrictionCurve.stiffness = row.forwardStiffness;
  _sidewaysFrictionCurve.stiffness = handbrakeFactor_ * row.sidewaysStiffness * TractionHelpedSidewaysStiffness;
  if (_rigid) {
    relativeVel = Object().InverseTransformDirection(_rigid->Velocity());
    relativeAngularVel = Object().InverseTransformDirection(_rigid->AngularVelocity());
  }
  // Grows with the square of spin and sideways speed: a yaw rate of 2 and a sideways speed of 6
  // give (4 + 36) / 100 = 0.4.
  driftValue = (relativeAngularVel.y * relativeAngularVel.y + relativeVel.x * relativeVel.x) / 100;
  if (settings_->behaviorType == KVD_Settings::BehaviorType::Drift) {
    const float d = driftValue;
    const bool front = IsFront();
    // The peak grip falls as the slide grows: at driftValue 0.4 and the default limits the front
    // forward peak is 0.6, the rear one stays at 1 and the sideways peak is 0.6.
    ForwardFrictionCurve.extremumValue = Clamp(1 - d, front ? 0.5f : 1.0f, maxForwardStiffness);
    ForwardFrictionCurve.asymptoteValue = Clamp(0.75f - d * 0.5f, front ? 0.5f : 1.25f, minForwardStiffness);
    _sidewaysFrictionCurve.extremumValue = Clamp(1 - d, 0.35f, maxSidewaysStiffness);
    _sidewaysFrictionCurve.asymptoteValue = Clamp(0.75f - d * 0.5f, 0.35f, minSidewaysStiffness);
  }
  physics.forwardFriction = ForwardFrictionCurve;
  physics.sidewaysFriction = _sidewaysFrictionCurve;
  physics.dampingRate = row.damp;
  _audioClip = row.groundSound;
  const bool smokeWanted = !settings_->dontUseAnyParticleEffects && Database::Instance().UseSmokeEffect();
  for (size_t i = 0; i < AllWheelParticles.size(); ++i) {
    // Smoke comes from the current ground's emitter alone; the loop switches the others off, so
    // moving to a new surface leaves none running. A row slip of 0.2 with the default
    // particleAmount needs slip above 0.45.
    const bool smoking =
        smokeWanted &&
        (_wheelSlipAmountSideways > row.slip + particleAmount || _wheelSlipAmountForward > row.slip + particleAmount) &&
        static_cast<int>(i) == ground;
    if (AllWheelParticles[i]) AllWheelParticles[i]->emissionEnabled = smoking;
  }
}

void KVD_WheelCollider::SkidMarks() {
  const WheelHit& hit = wheelCollider().GroundHit();
  // Stored before the early returns, because smoke, sound and IsSkidding need the slip even when
  // no marks are drawn.
  _wheelSlipAmountSideways = std::abs(hit.sidewaysSlip);
  _wheelSlipAmountForward = std::abs(hit.forwardSlip);
  _totalSlip = _wheelSlipAmountSideways + _wheelSlipAmountForward;
  if (!_skidmarks) return;
  if (hit.collider && (hit.collider->HasTag("Mountain") || hit.collider->HasTag("Sand"))) return;
  const Vec3 velocity = _rigid ? _rigid->Velocity() : Vec3{};
  if ((_wheelSlipAmountSideways > startSlipValue || _wheelSlipAmountForward > startSlipValue) && Length(velocity) > 1) {
    // The mark is placed ahead by two time steps of travel: 0.8 at a speed of 20 and a step of
    // 0.02. The returned index goes back in with the next mark, and -1 below breaks that chain
    // once the skid ends.
    _lastSkidmark =
        _skidmarks->AddSkidMark(hit.point + velocity * Clock::DeltaTime() * 2.0f, hit.normal,
                                _wheelSlipAmountForward * 0.5f + _wheelSlipAmountSideways * 0.5f, _lastSkidmark);
  } else {
    _lastSkidmark = -1;
  }
}

bool KVD_WheelCollider::IsSkidding() const {
  for (const Ref<KVD_WheelCollider>& other : _allWheelColliders) {
    // Strictly greater, so wheels with equal slip do not silence each other.
    if (other && other->_totalSlip > _totalSlip) return true;
  }
  return false;
}

void KVD_WheelCollider::SkidSound() {
  // With a shared source, a wheel that slips less than another leaves it alone, so the wheels do
  // not pull the volume in different directions.
  if (!_audioSource || (settings_->useSharedAudioSources && IsSkidding())) return;
  AudioSource& source = *_audioSource;
  const float step = Clock::kFixedDeltaTime;
  if (_totalSlip > 0.1f) {
    if (source.Clip() != _audioClip) source.SetClip(_audioClip);
    if (!source.IsPlaying() && source.Object().ActiveInHierarchy()) source.Play();
    if (_rigid && Length(_rigid->Velocity()) > 1) {
      // Eases toward slip minus 0.1, so slip 0.6 aims at volume 0.5, where the pitch is 0.9.
      source.SetVolume(Lerp(source.Volume(), Lerp(0, 1, _totalSlip - 0.1f), step * 5));
      source.pitch = Lerp(1, 0.8f, source.Volume());
    } else {
      source.SetVolume(Lerp(source.Volume(), 0, step * 5));
    }
  } else {
    source.SetVolume(Lerp(source.Volume(), 0, step * 5));
    // Easing approaches zero without quite reaching it, so the source stops at a small threshold.
    if (source.Volume() <= 0.05f && source.IsPlaying()) source.Stop();
  }
}

// The curves go into the working copies, while the force point reaches the physics wheel at once,
// without the clamp used in OnWake. In the Drift behaviour Frictions recomputes the curve values,
// though not the slips, on every step.
void KVD_WheelCollider::SetWheel(bool drift) {
  const GripPreset& grip = drift ? kDriftOn : kDriftOff;
  Apply(ForwardFrictionCurve, grip.forward);
  Apply(_sidewaysFrictionCurve, grip.sideways);
  wheelCollider().forceAppPointDistance = grip.forcePoint;
}

void KVD_WheelCollider::ResetWheel() {
  wheelCollider().SetEnabled(true);
  // Holds the wheel until the next ApplyBrakeTorque call replaces the value.
  wheelCollider().brakeTorque = kInfinity;
}

}  // namespace zt
