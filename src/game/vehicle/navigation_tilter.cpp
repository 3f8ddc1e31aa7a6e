/*
 * Tilts and shifts the navigation camera by the player's speed and keeps the car's marker above
 * the car. OnUpdate watches for the speed crossing kFastSpeed and starts a routine that eases the
 * pitch over many physics steps, alongside a slide along local z; held buttons adjust the same
 * pitch by hand. The tilt lives in rotation_, which Pitch reads for FreezeMinimapRotation.
 */
#include "game/vehicle/navigation_tilter.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/core/interface_animations.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"

namespace zt {
namespace {

constexpr float kZoomShare = 0.01f;  ///< Of the remaining way, each physics step.
constexpr float kZoomSteps = 30;
constexpr float kTurnShare = 0.002f;
constexpr int kTurnSteps = 160;
constexpr float kClose = 0.01f;  ///< Degrees.

/// -180..180, as the angles of a rotation read 0..360.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void NavigationTilter::OnWake() {
  SingletonBehaviour::OnWake();
  defaultRot = Object().LocalRotation();
  rotation_ = defaultRot;
}

float NavigationTilter::Pitch() const { return Signed(EulerAngles(rotation_).x); }

void NavigationTilter::SetLocalRotation(Quat rotation) {
  // The tilt is kept apart from the object because FreezeMinimapRotation overwrites the object's
  // rotation; reading it back would mix the car's heading into the easing.
  rotation_ = rotation;
  Object().SetLocalRotation(rotation);
}

void NavigationTilter::TiltCamera(bool isDown) {
  Vec3 angles = EulerAngles(rotation_);
  // A pitch of -5 reads back as 355, so it is made signed before the limits apply.
  angles.x = std::clamp(Signed(angles.x) + (isDown ? 0.01f : -0.01f), kMinPitch, kMaxPitch);
  SetLocalRotation(Euler(angles));
}

Routine NavigationTilter::Accelarate(float speed) {
  for (int step = 0; step < kTurnSteps; ++step) {
    const Vec3 now = EulerAngles(rotation_);
    const Vec3 home = EulerAngles(defaultRot);
    // The sign of speed picks the end pitch and its size is the share turned per step. At 0.002,
    // 160 steps cover about 27 percent of the way, so the routine usually ends by count and not by
    // arrival.
    const Quat target = speed < 0 ? Euler(kMaxPitch, now.y, now.z) : Euler(kMinPitch, home.y, home.z);
    if (Angle(rotation_, target) <= kClose) {
      SetLocalRotation(target);
      co_return;
    }
    SetLocalRotation(Slerp(rotation_, target, std::min(std::abs(speed), 1.0f)));
    co_await PhysicsStep();
  }
}

void NavigationTilter::OnUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>{};
  if (!car || car->IsDoomed()) return;
  SceneObject& body = car->Object();
  if (carSprite) {
    const Vec3 at = body.Position();
    // Follows the car across the map but keeps the marker's own height, and its own tilt about x
    // below.
    carSprite->SetPosition({at.x, carSprite->Position().y, at.z});
    const Vec3 turn = EulerAngles(body.Rotation());
    carSprite->SetRotation(Euler(EulerAngles(carSprite->Rotation()).x, turn.y, turn.z));
  }
  // isOnUp lets each crossing start its routines once. The opposite turn is stopped first, since
  // both would write rotation_.
  if (car->speed >= kFastSpeed && !isOnUp) {
    downCor.Stop();
    upCor = StartRoutine(Accelarate(kTurnShare), "NavigationUp");
    Vec3 far = Object().LocalPosition();
    far.z = kFarZ;
    StartRoutine(CustomExtensions::PositionLerpAnimation(&Object(), far, kZoomSteps, kZoomShare));
    isOnUp = true;
  } else if (car->speed < kFastSpeed && isOnUp) {
    upCor.Stop();
    downCor = StartRoutine(Accelarate(-kTurnShare), "NavigationDown");
    Vec3 near = Object().LocalPosition();
    near.z = kNearZ;
    StartRoutine(CustomExtensions::PositionLerpAnimation(&Object(), near, kZoomSteps, kZoomShare));
    isOnUp = false;
  }
  if (tiltDownButton && tiltDownButton->Held()) TiltCamera(true);
  if (tiltUpButton && tiltUpButton->Held()) TiltCamera(false);
}

}  // namespace zt
