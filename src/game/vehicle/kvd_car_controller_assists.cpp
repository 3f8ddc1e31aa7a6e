// The driving assists, the sounds and the contact handling of the car controller.
#include "engine/audio/audio_clip.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_object.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/crash_rule.h"
#include "game/vehicle/engine_sound_volume.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"

#include "engine/base/random.h"
#include "engine/render/particles.h"
#include "engine/scene/template.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_res_camera.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/vibration_system.h"

namespace zt {
namespace {

/// 0 fully compressed .. 1 fully extended; 1 in the air.
float SuspensionTravel(const KVD_WheelCollider& wheel) {
  const WheelCollider& physics = wheel.wheelCollider();
  return physics.IsGrounded() ? physics.Travel() : 1.0f;
}

}  // namespace

// Each pair of wheels gets equal and opposite forces that work against the difference in
// suspension travel. With fl at 0.2, fr at 0.6 and antiRollFrontHorizontal at 5000, front is
// -2000: fl is pushed up by 2000 and fr down by 2000, which resists the roll. The left and right
// pairs do the same against pitching.
void KVD_CarControllerV3::AntiRollBars() {
  if (!Rigid || !FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider ||
      !RearRightWheelCollider) {
    return;
  }
  const auto push = [&](KVD_WheelCollider& wheel, float force) {
    // A wheel in the air gets no force but still counts as travel 1, so its grounded partner is
    // pushed on its own.
    if (!wheel.wheelCollider().IsGrounded()) return;
    Rigid->AddForceAtPosition(wheel.Object().Up() * force, wheel.Object().Position());
  };
  KVD_WheelCollider& fl = *FrontLeftWheelCollider;
  KVD_WheelCollider& fr = *FrontRightWheelCollider;
  KVD_WheelCollider& rl = *RearLeftWheelCollider;
  KVD_WheelCollider& rr = *RearRightWheelCollider;
  const float front = (SuspensionTravel(fl) - SuspensionTravel(fr)) * antiRollFrontHorizontal;
  push(fl, -front);
  push(fr, front);
  const float rear = (SuspensionTravel(rl) - SuspensionTravel(rr)) * antiRollRearHorizontal;
  push(rl, -rear);
  push(rr, rear);
  const float left = (SuspensionTravel(fl) - SuspensionTravel(rl)) * antiRollVertical;
  push(fl, -left);
  push(rl, left);
  const float right = (SuspensionTravel(fr) - SuspensionTravel(rr)) * antiRollVertical;
  push(fr, -right);
  push(rr, right);
}

// Reads the rear right wheel alone. A sidewaysSlip of 0.4 sets _driftingNow at any speed, but
// gives a DriftAngle of 0.3 only above 10 km/h; at lower speed the angle is 0.
void KVD_CarControllerV3::DriftVariables() {
  if (!RearRightWheelCollider) return;
  const WheelHit& hit = RearRightWheelCollider->wheelCollider().GroundHit();
  _driftingNow = std::abs(hit.sidewaysSlip) > 0.25f;
  DriftAngle = speed > 10 ? hit.sidewaysSlip * 0.75f : 0;
}

// A torque turns the body toward the steered direction, then the velocity is rotated along with
// the yaw made since the last stored one. The first call just creates the two helper objects, so
// correction begins later.
void KVD_CarControllerV3::SteerHelper() {
  if (!Rigid || !FrontLeftWheelCollider) return;
  if (!steeringDirection || !velocityDirection) {
    steeringDirection = Object().AddChild("Steering Direction", Vec3(1, 2, 0));
    velocityDirection = Object().AddChild("Velocity Direction", Vec3(-1, 2, 0));
    steeringDirection->SetLocalScale({0.1f, 0.1f, 3});
    velocityDirection->SetLocalScale({0.1f, 0.1f, 3});
    return;
  }
  for (const Ref<KVD_WheelCollider>& wheel : allWheelColliders) {
    if (wheel && !wheel->wheelCollider().IsGrounded()) return;
  }
  const float step = Clock::kFixedDeltaTime;
  const float forward = Dot(Rigid->Velocity(), Object().Forward());
  // 57.29578 turns radians into degrees. The clamped forward speed fades the angle out below 1 m/s
  // and flips it in reverse. A yaw rate of 0.5 at 10 m/s gives about 28.6, so the helper aims at
  // 9.5 degrees.
  velocityAngle = Rigid->AngularVelocity().y * Clamp(forward, -1.0f, 1.0f) * 57.29578f;
  velocityDirection->SetLocalRotation(
      Slerp(velocityDirection->LocalRotation(), AngleAxis(Clamp(velocityAngle / 3, -45.0f, 45.0f), kUp), step * 20));
  steeringDirection->SetLocalRotation(AngleAxis(FrontLeftWheelCollider->wheelCollider().steerAngle, kUp));
  // Both rotations are about the up axis, so their y components are sines of half angles and put
  // the two directions in order. side supplies the sign that the magnitude in angle lacks.
  const float side = steeringDirection->LocalRotation().y > velocityDirection->LocalRotation().y ? 1.0f : -1.0f;
  const float angle = Angle(steeringDirection->LocalRotation(), velocityDirection->LocalRotation());
  // The torque is zero at a standstill and reverses when backing up. A strength of 0.1, an angle
  // of 10 and 20 m/s forward give 0.1 * 10 * 10 / 500 = 0.02.
  Rigid->AddTorque(Object().Up() * (steerHelperAngularVelStrength * side * angle * Clamp(forward, -10.0f, 10.0f) / 500),
                   ForceMode::VelocityChange);
  const float yaw = Object().EulerAngles().y;
  // A yaw that wraps from 359 to 1 reads as a change of 358 degrees, so large jumps are skipped
  // instead of swinging the velocity round. From 90 to 92 with a strength of 0.5, the velocity
  // turns by half a degree.
  if (std::abs(_oldRotation - yaw) < 10) {
    const Quat turn = AngleAxis((yaw - _oldRotation) * steerHelperLinearVelStrength * 0.5f, kUp);
    Rigid->SetVelocity(turn * Rigid->Velocity());
  }
  _oldRotation = yaw;
}

// Cuts the front wheels' sideways stiffness while they are steered toward the side the car is
// travelling to, as in countersteering a slide. The faster the yaw, the deeper the cut: a strength
// of 0.1 and a yaw rate of 2 give 0.8. Otherwise the stiffness goes back to 1.
void KVD_CarControllerV3::TractionHelper() {
  if (!Rigid || !FrontLeftWheelCollider || !FrontRightWheelCollider) return;
  const Vec3 up = Object().Up();
  const Vec3 travel = Normalized(Rigid->Velocity() - up * Dot(Rigid->Velocity(), up));
  // The cross product along up is the sine of the angle between nose and motion. The clamp keeps
  // rounding just past 1 from making asin return NaN.
  _angle = -std::asin(Clamp(Dot(Cross(Object().Forward(), travel), up), -1.0f, 1.0f));
  _angularVelo = Rigid->AngularVelocity().y;
  for (KVD_WheelCollider* wheel : {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get()}) {
    wheel->TractionHelpedSidewaysStiffness = _angle * wheel->wheelCollider().steerAngle < 0
                                                 ? 1 - Clamp01(tractionHelperStrength * std::abs(_angularVelo))
                                                 : 1.0f;
  }
}

// The slips keep their signs when summed, so left and right slips of 0.3 and -0.3 cancel, while
// 0.2 and 0.2 make 0.4. Both flags can be set at once, and with a wheel reference missing the
// results of the previous call stay.
void KVD_CarControllerV3::EspCheck() {
  if (!FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider || !RearRightWheelCollider) return;
  const auto slip = [](const KVD_WheelCollider& wheel) { return wheel.wheelCollider().GroundHit().sidewaysSlip; };
  frontSlip = slip(*FrontLeftWheelCollider) + slip(*FrontRightWheelCollider);
  rearSlip = slip(*RearLeftWheelCollider) + slip(*RearRightWheelCollider);
  overSteering = std::abs(frontSlip) >= ESPThreshold;
  underSteering = std::abs(rearSlip) >= ESPThreshold;
  ESPAct = overSteering || underSteering;
}

// Creates the loops that EngineSounds, Sounds, Turbo and Nos later drive. Refs of bands that
// audioType leaves out aren't assigned here, so users of them test first.
void KVD_CarControllerV3::SoundsInitialize() {
  const KVD_Settings& settings = *KvdSettings();
  SceneObject& car = Object();
  // With an engine-sound rig the engine loops sit in its outside group, which the view switch silences in the cockpit.
  const Ref<KVD_RES_camera> res = Get<KVD_RES_camera>();
  SceneObject& engine = res && res->exteriorSounds ? *res->exteriorSounds : car;
  if (audioType != AudioType::Off) {
    // Each band has an on-throttle loop and an off-throttle one.
    const auto band = [&](Ref<AudioSource>& on, Ref<AudioSource>& off, const char* name, float maxDistance,
                          const Asset<AudioClip>& clip, const Asset<AudioClip>& offClip) {
      const std::string prefix = std::string("Engine Sound ") + name;
      on = &KVD_CreateAudioSource::NewAudioSource(engine, prefix + " AudioSource", 5, maxDistance, 0, clip, true, true,
                                                  false);
      // The outside group can be switched off and on with the view, so the loop has to start again
      // by itself when the group comes back.
      on->playOnEnable = true;
      off = &KVD_CreateAudioSource::NewAudioSource(engine, prefix + " Off AudioSource", 5, maxDistance, 0,
                                                   autoCreateEngineOffSounds ? clip : offClip, true, true, false);
      if (autoCreateEngineOffSounds) KVD_CreateAudioSource::NewLowPassFilter(off.Get(), 3000);
      off->playOnEnable = true;
    };
    band(_engineSoundHigh, _engineSoundHighOff, "High", 50, engineClipHigh, engineClipHighOff);
    if (audioType == AudioType::ThreeSource) {
      band(_engineSoundMed, _engineSoundMedOff, "Medium", 50, engineClipMed, engineClipMedOff);
    }
    if (audioType != AudioType::OneSource) {
      band(_engineSoundLow, _engineSoundLowOff, "Low", 25, engineClipLow, engineClipLowOff);
    }
  }
  _engineSoundIdle = &KVD_CreateAudioSource::NewAudioSource(engine, "Engine Sound Idle AudioSource", 5, 25, 0,
                                                            engineClipIdle, true, true, false);
  _engineSoundIdle->playOnEnable = true;
  _reversingSound = &KVD_CreateAudioSource::NewAudioSource(car, "Reverse Sound AudioSource", 1, 10, 0,
                                                           settings.reversingClip, true, false, false);
  _windSound = &KVD_CreateAudioSource::NewAudioSource(car, "Wind Sound AudioSource", 1, 10, 0, settings.windClip, true,
                                                      true, false);
  _brakeSound = &KVD_CreateAudioSource::NewAudioSource(car, "Brake Sound AudioSource", 1, 10, 0, settings.brakeClip,
                                                       true, true, false);
  _nosSound = &KVD_CreateAudioSource::NewAudioSource(car, "NOS Sound AudioSource", 5, 10, 1, settings.NOSClip, true,
                                                     false, false);
  _blowSound = &KVD_CreateAudioSource::NewAudioSource(car, "NOS Blow", 1, 10, 1, {}, false, false, false);
  if (useTurbo) {
    _turboSound = &KVD_CreateAudioSource::NewAudioSource(car, "Turbo Sound AudioSource", 0.1f, 0.5f, 0,
                                                         settings.turboClip, true, true, false);
    KVD_CreateAudioSource::NewHighPassFilter(_turboSound.Get(), 10000);
  }
}

void KVD_CarControllerV3::EngineSounds() {
  if (audioType == AudioType::Off || !_engineSoundHigh) return;
  const float rpm = engineRPM;
  const float top = maxEngineRPM;
  // The player's engine volume scales the whole note.
  const Ref<EngineSoundVolume> master = Get<EngineSoundVolume>();
  const float share = master ? master->masterVolume : 1.0f;
  const float volume = maxEngineSoundVolume * share;
  const float gas = Clamp01(_gasInput());
  // 7000 rpm gives the highest pitch. With limits of 0.75 and 1.75, 3500 rpm aims at 1.25. The
  // blend scales with the fixed step, and a step of 0.02 s would reach the target at once.
  const float pitch = Lerp(_engineSoundHigh->pitch, Lerp(minEngineSoundPitch, maxEngineSoundPitch, rpm / 7000),
                           Clock::kFixedDeltaTime * 50);
  // Off the throttle the note falls silent once the engine stops.
  const float running = engineRunning ? 1.0f : 0.0f;
  // Crossfades one band by throttle: with the engine running, gas 0.25 gives the on loop a quarter
  // of the loudness and the off loop three quarters. Both share one pitch so that they blend.
  const auto mix = [&](const Ref<AudioSource>& on, const Ref<AudioSource>& off, float loudness) {
    if (on) {
      on->SetVolume(loudness * gas);
      on->pitch = pitch;
    }
    if (off) {
      off->SetVolume(loudness * (1 - gas) * running);
      off->pitch = pitch;
    }
  };
  const auto start = [](const Ref<AudioSource>& source) {
    if (source && !source->IsPlaying() && source->Object().ActiveInHierarchy()) source->Play();
  };
  if (audioType == AudioType::OneSource) {
    mix(_engineSoundHigh, _engineSoundHighOff, volume);
  } else {
    // The low band carries the bottom of the rev range, the high band the top, the medium band the middle.
    const float half = top / 2;
    // With top at 8000, 2000 rpm gives low 0.5, medium 0.25 and high 0, since the high band's -0.5
    // is clamped. At 6000 rpm low is about 0.44, medium about 0.63 and high 0.5.
    const float low = rpm < half ? Clamp01(rpm / half) : Lerp(1, 0.25f, rpm / top);
    const float medium = Clamp01(rpm < half ? Lerp(-0.5f, 1, rpm / half) : Lerp(1, 0.5f, rpm / top));
    const float high = Clamp01(Lerp(-1, 1, rpm / top));
    mix(_engineSoundHigh, _engineSoundHighOff, high * volume);
    mix(_engineSoundLow, _engineSoundLowOff, low * volume);
    if (audioType == AudioType::ThreeSource) mix(_engineSoundMed, _engineSoundMedOff, medium * volume);
    start(_engineSoundLow);
    start(_engineSoundMed);
  }
  start(_engineSoundHigh);
  if (_engineSoundIdle) {
    _engineSoundIdle->SetVolume(Lerp(engineRunning ? share : 0.0f, 0, rpm / top));
    _engineSoundIdle->pitch = pitch;
  }
}

void KVD_CarControllerV3::Sounds() {
  const KVD_Settings& settings = *KvdSettings();
  if (_windSound) {
    _windSound->SetVolume(Lerp(0, settings.maxWindSoundVolume, speed / 300));
    _windSound->pitch = Rng().Range(0.9f, 1.0f);
  }
  if (_brakeSound && FrontLeftWheelCollider && FrontRightWheelCollider) {
    if (direction == 1) {
      // The front pair's mean share of brakeTorque is scaled by wheel speed, so locked or standing
      // wheels make no brake noise. Half torque at 25 rpm gives 0.5 * 0.5, a quarter of the
      // maximum volume.
      const float brakes = Clamp01(
          (FrontLeftWheelCollider->wheelCollider().brakeTorque + FrontRightWheelCollider->wheelCollider().brakeTorque) /
          (2 * brakeTorque));
      const float rolling = Lerp(0, 1, FrontLeftWheelCollider->wheelCollider().Rpm() / 50);
      _brakeSound->SetVolume(Lerp(0, settings.maxBrakeSoundVolume, brakes * rolling));
    } else {
      _brakeSound->SetVolume(0);
    }
  }
  if (_reversingSound) {
    const bool reversing = direction == -1 && engineRunning;
    if (reversing && !_reversingSound->IsPlaying()) _reversingSound->Play();
    if (!reversing && _reversingSound->IsPlaying()) _reversingSound->Stop();
  }
}

// The steps before the minimumCollisionForce test run however light the contact is: nitro ends,
// and vibration, lives and crash detector get their turn. Damage, crash sound, sparks, camera
// reaction and the end of cruise control need a hard enough hit.
void KVD_CarControllerV3::OnCollisionEnter(const Collision& collision) {
  // Nos sees the cleared flag on its next call and takes back the extra torque and top speed
  // there.
  useNos = false;
  if (VibrationSystem::HasVibration()) VibrationSystem::Vibrate(750);
  if (Ref<LifeScript> lives = Object().Get<LifeScript>(); lives && lives->Enabled()) {
    SceneObject& other = collision.OtherObject();
    lives->collide(other.Tag() != "Untagged" ? other.Tag() : other.Root().Tag());
  }
  if (Ref<CrashDetector> crashes = Object().Get<CrashDetector>()) crashes->Collided(Length(collision.relativeVelocity));
  // The empty test also protects contacts.front() further down.
  if (collision.contacts.empty() || Length(collision.relativeVelocity) < minimumCollisionForce) return;
  if (useDamage) totalDamage += Length(collision.impulse) / 100;
  const KVD_Settings& settings = *KvdSettings();
  if (!settings.crashClips.empty()) {
    KVD_CreateAudioSource::NewAudioSource(Object(), "Crash Sound AudioSource", 3, 10, settings.maxCrashSoundVolume,
                                          Rng().Pick(settings.crashClips), false, true, true);
  }
  if (useCollisionParticles && settings.contactParticles) {
    if (contactSparkeList.empty()) contactSparkeList = MakeSparks(settings.contactParticles);
    for (const Ref<ParticleSystem>& spark : contactSparkeList) {
      if (!spark || spark->IsPlaying()) continue;
      spark->Object().SetPosition(collision.contacts.front().point);
      spark->settings.rate = kSparkRate * Length(collision.impulse) / 500;
      spark->emissionEnabled = true;
      spark->Play();
      break;  // one spark a contact; with all of them still flying, none
    }
  }
  if (!externalController) {
    if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) {
      if (registry->activePlayerCamera && registry->activePlayerCamera->playerCar.Get() == this) {
        registry->activePlayerCamera->Collision(collision);
      }
    }
  }
  if (cruiseControlEnabled) DisableCruiseController();
}

// Each contact point is paired with the scratch emitter of the same index, so with 5 contacts and
// a pool of 3 the last two points show nothing. Below a relative speed of 2, emission is switched
// off but the emitters aren't stopped.
void KVD_CarControllerV3::OnCollisionStay(const Collision& collision) {
  if (collision.contacts.empty() || Length(collision.relativeVelocity) < 2) {
    for (const Ref<ParticleSystem>& scratch : scratchSparkeList) {
      if (scratch) scratch->emissionEnabled = false;
    }
    return;
  }
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerVehicle.Get() == this) OnKVDPlayerCollision.Raise(*this, collision);
  if (!useCollisionParticles) return;
  const Asset<Template>& scratches = KvdSettings()->stratchParticles;
  if (scratches && scratchSparkeList.empty()) scratchSparkeList = MakeSparks(scratches);
  for (size_t i = 0; i < collision.contacts.size() && i < scratchSparkeList.size(); ++i) {
    const Ref<ParticleSystem>& scratch = scratchSparkeList[i];
    // An emitter still playing keeps its old position and rate until it has finished.
    if (!scratch || scratch->IsPlaying()) continue;
    scratch->Object().SetPosition(collision.contacts[i].point);
    scratch->emissionEnabled = true;
    scratch->settings.rate = kScratchRate * Length(collision.relativeVelocity);
    scratch->Play();
  }
}

void KVD_CarControllerV3::OnCollisionExit(const Collision& /*collision*/) {
  // No new scratches; those already flying fade.
  for (const Ref<ParticleSystem>& scratch : scratchSparkeList) {
    if (!scratch) continue;
    scratch->emissionEnabled = true;
    scratch->Stop();
  }
}

// Builds an idle pool for OnCollisionEnter or OnCollisionStay; both pools hang under one shared
// parent. recipe must be set, which both callers test first. The pool can end up smaller than
// maximumContactSparkle, because instances without a particle system are left out.
std::vector<Ref<ParticleSystem>> KVD_CarControllerV3::MakeSparks(const Asset<Template>& recipe) {
  if (!allContactParticles) allContactParticles = Object().AddChild("All Contact Particles");
  std::vector<Ref<ParticleSystem>> pool;
  for (int i = 0; i < maximumContactSparkle; ++i) {
    SceneObject& spark = recipe->Instantiate({.parent = *allContactParticles, .position = Object().Position()});
    Ref<ParticleSystem> particles = spark.GetInChildren<ParticleSystem>();
    if (!particles) continue;
    particles->emissionEnabled = false;
    pool.push_back(particles);
  }
  return pool;
}

}  // namespace zt
