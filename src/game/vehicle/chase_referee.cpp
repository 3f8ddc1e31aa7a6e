/*
 * Two jobs share the frame: getting a stranded car back on its wheels and timing the gap to the
 * chased one. GroundRay stores the pose that ResetPosRot returns to, so it runs first.
 * DistanceControl works only between DistanceControlStart and a decision. It writes
 * currentDistance after the recovery half has read it, so a reset goes by the gap of the frame
 * before.
 */
#include "game/vehicle/chase_referee.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void ChaseReferee::OnEnable() {
  aiKVD = Get<KVD_CarControllerV3>();
  aiCar = Get<KVD_AICarController>();
}

void ChaseReferee::OnStart() {
  if (aiCar) aiCar->DetectorControl();
  tempPosition = Object().Position();
  tempRotation = Object().EulerAngles();
  if (!sirens.empty() && _audio) {
    _audio->SetClip(sirens[Rng().Range(0, static_cast<int>(sirens.size()))]);
    _audio->Play();
  }
}

void ChaseReferee::DistanceControlStart() {
  targetCar = local_car::Object();
  // The car serves chase after chase: each starts from nothing, whatever the last one left on the clocks, in the
  // pace's phases or in the stuck check.
  failedTimer = 0;
  completedTimer = 0;
  currentDistance = 0;
  aiSpeedReset = 0;
  ResetChasePhases();
  isDistanceControl = true;
  ShowBar();
}

void ChaseReferee::OnUpdate() {
  if (MovesCar()) {
    GroundRay();
    const float speed = aiKVD ? aiKVD->speed : 0;
    // Exactly 25 km/h still counts as standing, and so does a car without a controller, whose
    // speed is taken as 0.
    if (speed > kStuckSpeed) {
      aiSpeedReset = 0;
    } else {
      aiSpeedReset += Clock::DeltaTime();
      if (aiSpeedReset > kStuckTime) {
        aiSpeedReset = 0;
        ResetPosRot();
      }
    }
    if (Object().Position().y < kFallHeight) ResetPosRot();
  }
  if (isDistanceControl) DistanceControl();
}

void ChaseReferee::GroundRay() {
  QueryFilter filter = QueryFilter::Solids(groundLayer, &Object());
  if (Physics::Raycast(Object().Position(), kDown, rayDistance, filter)) {
    tempPosition = Object().Position();
    tempRotation = Object().EulerAngles();
    isRoad = true;
  } else {
    isRoad = false;
  }
}

void ChaseReferee::ResetPosRot() {
  // currentDistance is 0 until a chase has measured it, so a car that has not chased yet stays
  // where it is.
  if (isRoad || currentDistance <= kResetDistance) return;
  if (aiKVD && aiKVD->Rigid) {
    aiKVD->Rigid->SetVelocity({});
    aiKVD->Rigid->SetAngularVelocity({});
  }
  // Only the heading survives; pitch and roll go to 0, so a car lying on its roof lands on its
  // wheels.
  Object().SetRotation(Euler({0, Object().EulerAngles().y, 0}));
  Object().SetPosition({tempPosition.x, kResetHeight, tempPosition.z});
}

void ChaseReferee::StopCar() {
  if (!aiKVD) return;
  if (aiKVD->Rigid) aiKVD->Rigid->SetVelocity({});
  aiKVD->speed = 0;
}

void ChaseReferee::DistanceControl() {
  if (!targetCar) return;
  currentDistance = Distance(Object().Position(), targetCar->Position());
  const float dt = Clock::DeltaTime();
  if (currentDistance > distanceFailed) {
    failedTimer += dt;
    if (failedTimer > kStretch) {
      StopCar();
      // Cleared before Decided, so that a handler which starts the next chase from there keeps its
      // flag.
      isDistanceControl = false;
      Decided(true);
    }
    ShowProgress(failedTimer, false);
    return;
  }
  failedTimer = 0;
  ShowProgress(0, false);
  if (currentDistance < distanceCompleted) {
    completedTimer += dt;
    if (completedTimer > kStretch) {
      StopCar();
      isDistanceControl = false;
      Decided(false);
    }
    ShowProgress(completedTimer, true);
    return;
  }
  // Between the zones both clocks stand at 0: with the default limits, a gap of 80 m wipes 19 s of
  // near capture.
  completedTimer = 0;
  ShowProgress(0, true);
}

}  // namespace zt
