// The drivetrain of the car controller: engine, gear tables, clutch, gearbox, rev limiter, turbo and nitro.
#include "engine/base/clock.h"
#include "engine/base/curve.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/gearbox_controls.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/nos_controller.h"

namespace zt {

void KVD_CarControllerV3::StartEngine() { StartRoutine(StartEngineDelayed(), "StartEngineDelayed"); }

// The engine counts as off for the first second, so idleInput in Clutch stays 0 while the starting
// sound plays.
Routine KVD_CarControllerV3::StartEngineDelayed() {
  engineRunning = false;
  if (engineStartClip) {
    KVD_CreateAudioSource::NewAudioSource(Object(), "Engine Start AudioSource", 5, 10, 1, engineStartClip, false, true,
                                          true);
  }
  co_await Seconds(1);
  engineRunning = true;
  co_await Seconds(1);
}

void KVD_CarControllerV3::KillEngine() {
  engineRunning = false;
  Log::Info("Killing engine...");
}

void KVD_CarControllerV3::KillOrStartEngine() {
  if (engineRunning) {
    Log::Info("Killing engine...Kill Or Start");
    engineRunning = false;
  } else {
    StartEngine();
  }
}

void KVD_CarControllerV3::SetEngine(bool on) {
  if (on) {
    StartEngine();
  } else {
    KillEngine();
  }
  if (cruiseControlEnabled) DisableCruiseController();
}

// Gears count from 0, with -1 for reverse. The old gear stays in force during gearShiftingDelay,
// while changingGear keeps GearBox from starting another shift.
Routine KVD_CarControllerV3::ChangingGear(int gear) {
  changingGear = true;
  if (gear > 0) {
    _exhaustParticle.SetIsGearChange(true);
    SetRelayisGear(true);
  }
  if (KvdSettings()->useTelemetry) Log::Info("Shifted to: {}", gear);
  if (!KvdSettings()->gearShiftingClips.empty()) {
    KVD_CreateAudioSource::NewAudioSource(Object(), "Gear Shifting AudioSource", 0, 0.5f,
                                          KvdSettings()->maxGearShiftingSoundVolume,
                                          Rng().Pick(KvdSettings()->gearShiftingClips), false, true, true);
  }
  co_await Seconds(gearShiftingDelay);
  if (gear == -1) {
    // Reverse has no table entry of its own: it uses gear 0 with direction -1. With NGear set,
    // direction becomes 1 instead.
    currentGear = 0;
    direction = NGear ? 1 : -1;
  } else {
    currentGear = Clamp(gear, 0, totalGears - 1);
    direction = 1;
  }
  changingGear = false;
  _exhaustParticle.SetIsGearChange(false);
  SetRelayisGear(false);
}

void KVD_CarControllerV3::ChangingGearControl(int gear) {
  // Stopping a pending shift first means the latest request wins. The new routine clears the
  // changingGear flag that the stopped one may have left set.
  StopRoutine("ChangingGear");
  StartRoutine(ChangingGear(gear), "ChangingGear");
}

// The speed limits are refreshed on each call, but generated torque curves are rebuilt only when
// the top speed without nitro or the shift threshold has changed. With topSpeed 200, 5 gears and a
// threshold of 0.75, maxSpeedForGear runs from 44 to 220 in steps of 44, and generated shift
// points are 30, 60, 90 and 120. The top gear has no shift point, hence one entry fewer.
void KVD_CarControllerV3::SetTorqueCurves() {
  // Nitro's extra top speed only lifts the limit: rebuilt around it, the gearbox would shift and cut the throttle.
  const float topSpeed = maxspeed - _nosTopSpeedBonus;
  if (static_cast<int>(maxSpeedForGear.size()) != totalGears) maxSpeedForGear.assign(std::max(totalGears, 1), 0);
  if (static_cast<int>(targetSpeedForGear.size()) != totalGears - 1) {
    targetSpeedForGear.assign(std::max(totalGears - 1, 0), 0);
  }
  const float gears = static_cast<float>(totalGears);
  for (int i = 0; i < totalGears; ++i) maxSpeedForGear[i] = topSpeed * 1.1f * (i + 1) / gears;
  if (autoGenerateTargetSpeedsForChangingGear) {
    for (int i = 0; i < totalGears - 1; ++i) {
      targetSpeedForGear[i] = topSpeed * Clamp01(gearShiftingThreshold) * (i + 1) / gears;
    }
  }
  if (!autoGenerateGearCurves || (orgMaxSpeed == topSpeed && _orgGearShiftingThreshold == gearShiftingThreshold)) {
    return;
  }
  if (totalGears < 1) {
    Log::Error("You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
    totalGears = 1;
    return;
  }
  engineTorqueCurve.assign(totalGears, Curve());
  engineTorqueCurve[0].AddKey({0, 2});
  engineTorqueCurve[0].AddKey({maxSpeedForGear[0] / 5, 2.5f});
  engineTorqueCurve[0].AddKey({maxSpeedForGear[0], 0});
  for (int i = 1; i < totalGears; ++i) {
    Curve& curve = engineTorqueCurve[i];
    // Keys pair a speed in km/h with a torque value. For i = 1, topSpeed 200 and 5 gears they are
    // (0, 0.62), (20, 0.9), (80, 0.15) and (160, -3), so torque turns negative well past the
    // gear's range.
    curve.AddKey({0, Lerp(1, 0.05f, (i + 1) / gears)});
    curve.AddKey({topSpeed * 0.5f * i / gears, Lerp(1, 0.5f, i / gears)});
    curve.AddKey({topSpeed * (i + 1) / gears, 0.15f});
    curve.AddKey({2 * topSpeed * (i + 1) / gears, -3});
  }
  for (Curve& curve : engineTorqueCurve) curve.SmoothSlopes();
  // A rebuild keeps the gear that the car is in: nitro changes the top speed while the car is moving, and dropping
  // to first gear there would cut the throttle for every shift back up.
  currentGear = Clamp(currentGear, 0, totalGears - 1);
  orgMaxSpeed = topSpeed;
  _orgGearShiftingThreshold = gearShiftingThreshold;
}

void KVD_CarControllerV3::Engine() {
  const float step = Clock::kFixedDeltaTime;
  const Vec3 velocity = Rigid ? Rigid->Velocity() : Vec3{};
  speed = Length(velocity) * 3.6f;
  // Steering changes with speed: going from 40 to 10 degrees at 100 km/h, a speed of 50 gives 25.
  steerAngle = Lerp(_orgSteerAngle, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);
  SleepingRigid = Length(velocity) < 0.01f && std::abs(steerInput) < 0.01f && std::abs(_gasInput()) < 0.01f && Rigid &&
                  Length(Rigid->AngularVelocity()) < 0.01f;

  const float wheelSpeed = MeanWheelSpeed(_wheelTypeChoise == WheelType::FWD);
  const float gearTop = maxSpeedForGear.at(Clamp(currentGear, 0, totalGears - 1));
  // clutchInput 1 means an open clutch. Closed, the wheels set the revs; open, the pedal does.
  // With the clutch closed and no idle input, a wheel speed of 22 in a gear topping at 44 gives
  // 0.5, which with maxEngineRPM 7000 aims _rawEngineRpm at 3850.
  const float throttle =
      Clamp01(Clamp01((1 - clutchInput) * wheelSpeed * direction / gearTop) + idleInput + _gasInput() * clutchInput);
  _rawEngineRpm =
      Clamp(MoveTowards(_rawEngineRpm, maxEngineRPM * 1.1f * throttle, engineInertia * 100), 0.0f, maxEngineRPM * 1.1f);
  engineRPM = LerpUnclamped(engineRPM, _rawEngineRpm, Lerp(step * 5, step * 50, _rawEngineRpm / maxEngineRPM));

  const float forward = Dot(velocity, Object().Forward());
  if (KvdSettings()->autoReverse) {
    CanGoReverseNow = true;
  } else if (_brakeInput() < 0.5f && speed < 5) {
    CanGoReverseNow = true;
  } else if (_brakeInput() > 0 && forward > 1) {
    CanGoReverseNow = false;
  }

  engineHeat += engineRPM / 10000 * engineHeatRate * step;
  if (engineHeat > engineCoolingWaterThreshold) engineHeat -= engineCoolRate * step;
  engineHeat = Clamp(engineHeat, 15.0f, 120.0f);
}

// The gap stops the throttle cut from flickering: with maxEngineRPM 7000 it starts at 7000 and
// ends below 6650.
void KVD_CarControllerV3::RevLimiter() {
  if (useRevLimiter && engineRPM >= maxEngineRPM) {
    cutGas = true;
  } else if (engineRPM < maxEngineRPM * 0.95f) {
    cutGas = false;
  }
}

void KVD_CarControllerV3::Clutch() {
  const float step = Clock::kFixedDeltaTime;
  idleInput = engineRunning ? Lerp(1, 0, engineRPM / minEngineRPM) : 0;
  if (currentGear == 0) {
    if (useClutchMarginAtFirstGear && launched < 0.25f) {
      // At a standstill 1 / speed is infinite, and the clutch aims fully open.
      clutchInput = Clamp01(LerpUnclamped(clutchInput, speed > 0 ? 1 / speed : 1e6f, Clamp01(step * 5)));
    } else {
      const float rear = MeanWheelSpeed(false);
      const float first = targetSpeedForGear.empty() ? maxspeed : targetSpeedForGear[0];
      // Off the gas the clutch aims fully open; at full gas it closes as the rear wheels near the
      // first shift point. With clutchInertia 0.25, rear 15 and first 30, the target is 0.125.
      clutchInput = Lerp(clutchInput, Lerp(1, Lerp(clutchInertia, 0, rear / first), std::abs(_gasInput())), step * 5);
    }
  } else {
    clutchInput = Lerp(clutchInput, changingGear ? 1.0f : 0.0f, step * 5);
  }
  // These cases override the smoothing at once; afterwards the clutch eases back from 1.
  if (cutGas || handbrakeInput >= 0.1f) clutchInput = 1;
  if (NGear) clutchInput = 1;
  clutchInput = Clamp01(clutchInput);
}

void KVD_CarControllerV3::GearBox() {
  const float forward = Rigid ? Dot(Rigid->Velocity(), Object().Forward()) : 0;
  const bool automatic = AutomaticGear() && !SemiAutomaticGear;
  if (!externalController) {
    if (brakeInput > 0.9f && forward < 1 && CanGoReverseNow && automatic && !changingGear && direction != -1) {
      StartRoutine(ChangingGear(-1), "ChangingGear");
    } else if (brakeInput < 0.1f && forward > -1 && direction == -1 && !changingGear && automatic) {
      StartRoutine(ChangingGear(0), "ChangingGear");
    }
  }
  if (!AutomaticGear() || changingGear) return;
  const bool rolling = FrontLeftWheelCollider && FrontLeftWheelCollider->wheelCollider().Rpm() > 0;
  // Shifting up at 90% and down at 70% of the same target keeps the box from hunting: with a
  // target of 30 it goes up at 27 and back below 21. The currentGear bound matters because the
  // table has one entry fewer than there are gears.
  if (currentGear < totalGears - 1 && speed >= targetSpeedForGear.at(currentGear) * 0.9f && rolling &&
      (!SemiAutomaticGear || direction != -1)) {
    StartRoutine(ChangingGear(currentGear + 1), "ChangingGear");
  } else if (currentGear > 0 && speed < targetSpeedForGear.at(currentGear - 1) * 0.7f && direction != -1) {
    StartRoutine(ChangingGear(currentGear - 1), "ChangingGear");
  }
}

// Holding the brake for 0.8 s at low speed swaps drive and reverse, on cars whose body asks for it.
void KVD_CarControllerV3::AutoDriveReverseSwitch() {
  const bool holding = brakeInput > 0.5f && speed < 10 && cbk && cbk->autoReverseEnabled;
  if (!holding) {
    carGearBool = false;
    return;
  }
  if (carGearBool) return;
  if (carGearTimer < 0.8f) {
    carGearTimer += Clock::DeltaTime();
    return;
  }
  carGearBool = true;
  carGearTimer = 0;
  if (direction == -1) {
    direction = 1;
    StartRoutine(ChangingGear(1), "ChangingGear");
  } else {
    direction = -1;
    StartRoutine(ChangingGear(-1), "ChangingGear");
  }
}

// The tenth power keeps boost low until pedal or revs are near full: gas 0.8 adds about 3.2 of 30,
// and full gas at full revs is clamped from 60 to 30.
void KVD_CarControllerV3::Turbo() {
  if (!useTurbo) return;
  const float step = Clock::kFixedDeltaTime;
  const float wanted = Clamp(30 * std::pow(_gasInput(), 10.0f) + 30 * std::pow(engineRPM / maxEngineRPM, 10.0f), 0, 30);
  turboBoost = Lerp(turboBoost, wanted, step * 10);
  if (_turboSound) {
    _turboSound->SetVolume(Lerp(_turboSound->Volume(), turboBoost / 30, step * 5));
    _turboSound->pitch = Lerp(Clamp(_turboSound->pitch, 2.0f, 3.0f), 2 * turboBoost / 30, step * 5);
  }
}

// While burning, top speed and torque are raised once and the call returns early; the code after
// that undoes them. The top speed drops back on the first call without burning, but the doubled
// torque stays until useNos is false.
void KVD_CarControllerV3::Nos() {
  const float gas = _gasInput();
  const bool burning = gas >= 0.8f && useNos && nosAmount >= 0;
  if (burning) {
    if (!KvdSettings()->useAutomaticGear) {
      // Nitro shifts by itself: the driving screen goes back to the automatic lever.
      if (Ref<TripGear> levers = FindComponent<TripGear>()) levers->toOto();
      KvdSettings()->useAutomaticGear = true;
    }
    // autoH makes sure the 80 is added once, however many steps the burn lasts, and taken off
    // once. _nosTopSpeedBonus lets SetTorqueCurves leave it out.
    if (!autoH) {
      if (eO) eO->SetActive(true);
      maxspeed += 80;
      _nosTopSpeedBonus = 80;
      autoH = true;
      autoH2 = true;
    }
    nosAmount -= NoSConsumption * Clock::kFixedDeltaTime;
    if (_nosSound && !_nosSound->IsPlaying()) _nosSound->Play();
    if (nosController) nosController->OnNosValueDecreased(nosAmount);
    if (!nosIsActive) {
      nosIsActive = true;
      // The added amount is remembered and later subtracted: 300 becomes 600 and goes back to 300.
      _extraTorqueFromNos = engineTorque;
      engineTorque *= 2;
    }
    return;
  }
  if (!useNos && nosIsActive) {
    nosIsActive = false;
    engineTorque -= _extraTorqueFromNos;
    if (nosController) nosController->DisableNos();
    autoH2 = true;
  }
  if (useNos && !nosIsActive && gas < 0.8f) {
    if (nosController) {
      nosController->DisableNos();
    } else {
      useNos = false;
    }
    autoH2 = true;
  }
  if (gas < 0.8f && nosIsActive) ++_gasInputZeroCount;
  // After 120 counted calls with nitro active and little gas, useNos is cleared; the next call
  // then removes the torque.
  if (nosIsActive && _gasInputZeroCount >= 120) {
    _gasInputZeroCount = 0;
    useNos = false;
  }
  if (autoH && autoH2) {
    if (eO) eO->SetActive(false);
    maxspeed -= 80;
    _nosTopSpeedBonus = 0;
    autoH = false;
  }
  if (useNos && nosAmount <= 0) useNos = false;
  if (_nosSound && _nosSound->IsPlaying()) _nosSound->Stop();
}

}  // namespace zt
