/*
 * Places the player's camera and works the roadside and cinematic cameras that it borrows.
 * GetTarget collects the car's mounts and picks the first view; ChangeCamera walks the cycle of
 * views, and ResetCamera then attaches the rig and sets the lens for cameraMode. After that,
 * OnLateUpdate moves the rig and mostly sets TargetFieldOfView, while OnUpdate eases the real lens
 * toward it. The roadside camera writes the same target through KVD_SceneManager, so it must track
 * only while its view is chosen. Drags and impacts leave offsets in the rig that fade over the
 * following frames.
 */
#include "game/vehicle/kvd_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/game_event.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

// Must match the cases 0 to 5 in ChangeCamera(). The top and cinematic views have no step here and
// are reached through ChangeCamera(mode).
constexpr int kCycleLength = 6;
constexpr float kSightHeight = 1;
/// Metres around the line from the lens to the car within which trees and lamp posts thin out: about the car's size.
constexpr float kSightRadius = 1.5f;  ///< Metres over the car's origin, on the road, from where the roadside view looks.
/// Layer 16 holds what the camera may pass through.
constexpr LayerMask kOccluders = kDefaultRaycastLayers & ~MaskOf(layer::kIgnoreCamera, layer::kCars, layer::kCar,
                                                                 layer::kWheel, layer::kTrafficCars);

}  // namespace

void KVD_Camera::OnEnable() {
  OnGQWCameraSpawned.Raise(Object());
  Log::Error("39");
}

namespace {

// A path without an asset gives an empty handle, which Raise passes over, so a missing event does
// not stop a view change.
Asset<GameEvent> SharedEvent(std::string_view path) {
  return Resources::Exists<GameEvent>(path) ? Resources::Load<GameEvent>(path) : Asset<GameEvent>{};
}

void Raise(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

}  // namespace

void KVD_Camera::OnStart() {
  highQuality = SharedEvent(kHighQualityEvent);
  lowQuality = SharedEvent(kLowQualityEvent);
  hideHead = SharedEvent(kHideHeadEvent);
  showHead = SharedEvent(kShowHeadEvent);
}

void KVD_Camera::SetTarget(SceneObject& player) {
  playerCar = player.Get<KVD_CarControllerV3>();
  GetTarget();
}

void KVD_Camera::GetTarget() {
  if (!playerCar) return;
  SceneObject& car = playerCar->Object();
  if (Ref<KVD_CameraConfig> config = car.Get<KVD_CameraConfig>()) {
    TPSDistance = config->distance;
    TPSHeight = config->height;
  }
  _playerRigid = playerCar->Rigid;
  _hoodCam = car.GetInChildren<KVD_HoodCamera>(Inactive::Include);
  _wheelCam = car.GetInChildren<KVD_WheelCamera>(Inactive::Include);
  _fixedCam = KVD_FixedCamera::Instance();
  _cinematicCam = KVD_CinematicCamera::Instance();
  // Outside the garage the rig leaves its parent and starts at the car. _currentRotation is seeded
  // with the car's rotation because its default is all zeros, which is no rotation for ThirdPerson
  // to blend from.
  if (!isGarage) {
    Object().SetParent({}, Keep::World);
    Object().SetPose(car.Position(), car.Rotation() * AngleAxis(10, kRight));
    _currentRotation = car.Rotation();
  }
  // Levels whose code begins with "co" are driven from the cockpit only; the first of them says so once.
  const std::string level = OrvanePrefs::GetString(LevelLoader::loadingLevel, "st1");
  // rfind from position 0 matches at the start of the string alone: "co1" enters this branch, the
  // default "st1" does not. The branch returns before the saved step is read, and
  // ChangeCamera(mode) does not write it, so the player's chosen view is still there on the next
  // ordinary level.
  if (level.rfind("co", 0) == 0) {
    Log::Error("38");
    if (!isGarage) {
      ChangeCamera(CameraMode::TPS);
      Raise(hideHead);
      Raise(highQuality);
      ChangeCamera(CameraMode::FPS);
    }
    if (CameraChangeButonu) CameraChangeButonu->SetActive(false);
    if (OrvanePrefs::GetInt("HarcorePopup", 0) == 0 && level.substr(2) == "1" && HardcorePopup)
      HardcorePopup->SetActive(true);
    OrvanePrefs::SetInt("HarcorePopup", 1);
    return;
  }
  // ChangeCamera() moves on by one before it looks, so one is taken off first: a saved 0 becomes
  // -1 and comes back to 0.
  cameraSwitchCount = Database::Instance().CurrentCamera() - 1;
  ChangeCamera();
}

// Moves to the next step and goes on while the step's mount is missing or its view is switched
// off. Steps 0, 1 and 4 are always available, so the loop ends on a usable view. A skipped step
// has already raised its events, but the step after it raises its own: if 2 is skipped, 3 shows
// the head again and asks for low quality.
void KVD_Camera::ChangeCamera() {
  for (int tries = 0; tries < kCycleLength; ++tries) {
    cameraSwitchCount = (cameraSwitchCount + 1) % kCycleLength;
    Database::Instance().SetCurrentCamera(cameraSwitchCount);
    if (pivot && pivot->ChildCount() > 0) pivotC = pivot->Child(0);
    bool available = true;
    switch (cameraSwitchCount) {
      case 0:
        Raise(showHead);
        // Steps 0 and 1 are the same chase view through different lenses: 26 to 28 degrees here,
        // 35 to 50 in step 1. ThirdPerson picks the angle within the range by speed.
        TPSMinimumFOV = 26;
        TPSMaximumFOV = 28;
        Raise(lowQuality);
        ChangeCullingMask(true);
        cameraMode = CameraMode::TPS;
        if (pivotC) {
          pivotC->SetLocalPosition({});
          pivotC->SetLocalRotation({});
        }
        break;
      case 1:
        Raise(showHead);
        TPSMinimumFOV = 35;
        TPSMaximumFOV = 50;
        Raise(lowQuality);
        ChangeCullingMask(true);
        cameraMode = CameraMode::TPS;
        break;
      case 2:
        Raise(hideHead);
        Raise(highQuality);
        ChangeCullingMask(false);
        available = useHoodCameraMode && _hoodCam;
        cameraMode = CameraMode::FPS;
        break;
      case 3:
        // An outside view: the stickers' layer, hidden from the seat, shows again.
        Raise(showHead);
        Raise(lowQuality);
        ChangeCullingMask(true);
        available = useWheelCameraMode && _wheelCam;
        cameraMode = CameraMode::WHEEL;
        break;
      case 4:
        Raise(showHead);
        TPSMinimumFOV = 25;
        TPSMaximumFOV = 27;
        Raise(lowQuality);
        ChangeCullingMask(true);
        Log::Error("frontcam");
        cameraMode = CameraMode::FRONT;
        if (pivotC) {
          // The rig itself still chases from behind in this view; pushing the holder forward is
          // what carries the lens past the car. With the default TPSDistance of 6, a z of 8.6 ends
          // roughly 2.6 m ahead of the car's origin.
          pivotC->SetLocalPosition(FrontLensPlace());
          pivotC->SetLocalRotation(Euler(-10, 0, 0));
        }
        break;
      case 5:
        available = useFixedCameraMode && _fixedCam;
        cameraMode = CameraMode::FIXED;
        break;
    }
    if (available) break;
  }
  ResetCamera();
  Object().SetLocalScale(Vec3(1));
}

// Prefers the scene manager's active vehicle and falls back to playerCar. With fCman set, the
// car's number is itself the forward distance plus 0.5, so 9 gives z = 9.5. Otherwise it selects
// one of the fixed places, and an unlisted number gets the same place as a car without
// customization tools.
Vec3 KVD_Camera::FrontLensPlace() const {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry && registry->activePlayerVehicle ? registry->activePlayerVehicle : playerCar;
  Ref<CarCustomizationTools> tools = car ? car->Object().Get<CarCustomizationTools>() : Ref<CarCustomizationTools>();
  if (!tools) return {0, -0.2f, 8.6f};
  if (tools->fCman) return {0, -0.2f, tools->fC + 0.5f};
  switch (tools->fC) {
    case 1:
      return {0, -0.2f, 11};
    case 2:
      return {0, 1.1f, 17};
    case 3:
      return {0, 1.1f, 24};
    case 13:
      return {0, 1.1f, 14};
    default:
      return {0, -0.2f, 8.6f};
  }
}

// Leaves cameraSwitchCount and the saved choice alone, which lets ToggleTopCamera find its way
// back to the cycle.
void KVD_Camera::ChangeCamera(CameraMode mode) {
  cameraMode = mode;
  ResetCamera();
}

void KVD_Camera::ToggleTopCamera() {
  if (!useTopCameraMode) return;
  if (cameraMode != CameraMode::TOP) {
    ChangeCamera(CameraMode::TOP);
    return;
  }
  // Back to the step of the cycle that was chosen last, without moving the choice on.
  cameraSwitchCount = (cameraSwitchCount + kCycleLength - 1) % kCycleLength;
  // Steps forward onto the view that was just stepped back from: from step 0 the count goes to 5
  // and returns to 0. Adding the cycle's length before the remainder keeps the count from going
  // negative.
  ChangeCamera();
}

// Ends 28 m above and 22 m behind the point, looking down at about 52 degrees. The heading is
// flattened first, so that a tilted lens does not shorten the distance back; a lens pointing
// almost straight up or down has no usable heading and takes the world's forward axis. The pose
// lasts because OnLateUpdate does nothing while the car is inactive.
void KVD_Camera::Overlook(const Vec3& point) {
  constexpr float kRise = 28, kBack = 22;  ///< Metres above the point and back from it.
  ParentTo({});
  if (cam) cam->orthographic = false;
  if (pivot) {
    pivot->SetLocalPosition({});
    pivot->SetLocalRotation(Quat{});
  }
  Vec3 heading = Object().Forward();
  heading.y = 0;
  heading = Length(heading) > 0.01f ? Normalized(heading) : kForward;
  Object().SetPosition(point - heading * kBack + kUp * kRise);
  Object().LookAt(point);
}

// An empty mount detaches the rig where it stands, so a view whose mount is missing starts from
// the last pose. A real mount pulls the rig onto its own origin.
void KVD_Camera::ParentTo(Ref<SceneObject> mount) {
  if (!mount) {
    Object().SetParent({}, Keep::World);
    return;
  }
  Object().SetParent(mount, Keep::Local);
  Object().SetLocalPosition({});
  Object().SetLocalRotation({});
}

// Clears the tilt, kick and orbit left by the previous view before setting up the new one.
// Anything that a mode changes on the pivot, the holder or the lens has to be undone here or in
// the other modes' cases, or it carries over into the next view.
void KVD_Camera::ResetCamera() {
  // Tracking goes off for every mode and on again in the FIXED case; otherwise the roadside camera
  // would keep overwriting TargetFieldOfView in the other views.
  if (_fixedCam) _fixedCam->canTrackNow = false;
  _tpsTiltAngle = 0;
  _collisionPos = {};
  _collisionRot = {};
  if (pivot) {
    pivot->SetLocalPosition(_collisionPos);
    pivot->SetLocalRotation(_collisionRot);
  }
  OrbitX = OrbitY = 0;
  _orbitRotation = {};
  if (cam) cam->orthographic = false;
  const auto holderRotation = [&](float pitch) {
    if (pivotC) pivotC->SetLocalRotation(Euler(pitch, 0, 0));
  };
  switch (cameraMode) {
    case CameraMode::TPS:
      ParentTo({});
      TargetFieldOfView = TPSMaximumFOV;
      holderRotation(0);
      ChangeCullingMask(true);
      break;
    case CameraMode::FPS:
      ParentTo(_hoodCam ? Ref<SceneObject>(&_hoodCam->Object()) : Ref<SceneObject>());
      TargetFieldOfView = hoodCameraFOV;
      Log::Error("4327");
      Log::Error("378");
      if (_hoodCam) _hoodCam->FixShake();
      // Just over the bonnet: the dashboard below, most of the picture the road ahead.
      holderRotation(2);
      ChangeCullingMask(false);
      break;
    case CameraMode::WHEEL:
      ParentTo(_wheelCam ? Ref<SceneObject>(&_wheelCam->Object()) : Ref<SceneObject>());
      TargetFieldOfView = wheelCameraFOV;
      holderRotation(0);
      break;
    case CameraMode::FIXED:
      ParentTo(_fixedCam ? Ref<SceneObject>(&_fixedCam->Object()) : Ref<SceneObject>());
      TargetFieldOfView = 60;
      if (_fixedCam) {
        _fixedCam->canTrackNow = true;
        // From wherever it stood last, which may be far off or overhead, to the roadside ahead of the car.
        _fixedCam->Relocate(8);
      }
      // The front view before it in the cycle leaves the holder out at the nose and tilted up; the roadside camera
      // must look from where it stands, level.
      holderRotation(0);
      if (pivotC) pivotC->SetLocalPosition({});
      break;
    case CameraMode::CINEMATIC:
      ParentTo(_cinematicCam && _cinematicCam->pivot ? _cinematicCam->pivot : Ref<SceneObject>());
      TargetFieldOfView = 30;
      break;
    case CameraMode::TOP:
      ParentTo({});
      TargetFieldOfView = minimumOrtSize;
      if (pivot) pivot->SetLocalPosition({});
      holderRotation(0);
      if (pivotC) pivotC->SetLocalPosition({});
      if (playerCar) {
        const SceneObject& car = playerCar->Object();
        _targetPosition = car.Position() + car.Forward() * _distanceOffset;
        Object().SetPosition(car.Position());
      }
      break;
    case CameraMode::FRONT:
      ParentTo({});
      TargetFieldOfView = TPSMaximumFOV;
      Log::Error("432");
      holderRotation(-10);
      ChangeCullingMask(true);
      break;
  }
  // Set at once, not eased as in OnUpdate, so that a change of view cuts and does not zoom.
  if (cam) cam->fieldOfView = TargetFieldOfView;
  SetNearClip();
}

// Touches the decal bit alone, so whatever else the scene has put in the culling mask survives.
void KVD_Camera::ChangeCullingMask(bool state) {
  if (!cam) return;
  const LayerMask decals = MaskOf(layer::kDecal);
  cam->cullingMask = state ? cam->cullingMask | decals : cam->cullingMask & ~decals;
}

// A routine still waiting from an earlier reset is stopped first, so that two of them cannot
// switch the interpolation in turns.
void KVD_HoodCamera::FixShake() {
  StopRoutine("FixShakeDelayed");
  StartRoutine(FixShakeDelayed(), "FixShakeDelayed");
}

Routine KVD_HoodCamera::FixShakeDelayed() {
  Ref<Rigidbody> body = Get<Rigidbody>();
  if (!body) co_return;
  co_await PhysicsStep();
  // The body is tested again after each wait, since it may be destroyed between physics steps.
  if (body) body->interpolate = false;
  co_await PhysicsStep();
  if (body) body->interpolate = true;
}

void KVD_Camera::SetNearClip() {
  if (cam) cam->nearClip = cameraMode == CameraMode::TPS ? 0.3f : 0.01f;
}

void KVD_Camera::OnUpdate() {
  // Comes before the early return, so that clearing isRendering also switches the camera object
  // off.
  if (cam) cam->Object().SetActive(isRendering);
  if (!isRendering) return;
  if (!playerCar || !_playerRigid) {
    // Runs the whole setup again each frame until both the car and its body are there. That is
    // harmless to the view, because GetTarget starts from the saved step and comes back to it.
    GetTarget();
    return;
  }
  const float dt = Clock::DeltaTime();
  _playerSpeed = Lerp(_playerSpeed, playerCar->speed, dt * 5);
  if (_index > 0) _index = std::max(_index - 5 * dt, 0.0f);
  if (cam && !isPhotoModeFov) cam->fieldOfView = Lerp(cam->fieldOfView, TargetFieldOfView, dt * 5);
}

void KVD_Camera::OnLateUpdate() {
  // The rig stands still at any time scale other than exactly 1, so both a pause and slow motion
  // freeze it.
  if (!playerCar || !_playerRigid || !playerCar->Object().ActiveInHierarchy() || Clock::TimeScale() != 1) return;
  // HideCarsAtTheLens runs in the two chase modes alone, so in any other mode nobody else would
  // switch the hidden renderers back on.
  if (cameraMode != CameraMode::TPS && cameraMode != CameraMode::FRONT) ShowHiddenCars();
  SettleOrbit(Clock::DeltaTime());
  switch (cameraMode) {
    case CameraMode::TPS:
    case CameraMode::FRONT:
      ThirdPerson();
      break;
    case CameraMode::FPS:
      Object().SetRotation(playerCar->Object().Rotation() * _orbitRotation);
      break;
    case CameraMode::WHEEL:
    case CameraMode::CINEMATIC:
      // A wall between the car and the lens ends these views. The mode is then tested again,
      // because ChangeCamera has just replaced it and set the chase view's field of view.
      if (Occluded(playerCar->Object().Position(), Object().Position(), nullptr)) ChangeCamera(CameraMode::TPS);
      if (cameraMode == CameraMode::CINEMATIC && _cinematicCam) TargetFieldOfView = _cinematicCam->targetFOV;
      break;
    case CameraMode::FIXED:
      break;
    case CameraMode::TOP:
      Top();
      break;
  }
  SetNearClip();
  KeepCarInSight();
}

void KVD_Camera::KeepCarInSight() {
  if (!cam) return;
  // The views from outside, a car's length or more away; the top view looks down past every crown.
  const bool outside = cameraMode == CameraMode::TPS || cameraMode == CameraMode::FRONT ||
                       cameraMode == CameraMode::FIXED || cameraMode == CameraMode::CINEMATIC;
  cam->sightRadius = outside ? kSightRadius : 0;
  cam->sightTarget = playerCar->Object().Position() + kUp * 0.6f;
}

void KVD_Camera::ThirdPerson() {
  const float dt = Clock::DeltaTime();
  const SceneObject& car = playerCar->Object();
  if (playerCar->direction != _direction) {
    _direction = playerCar->direction;
    OrbitX = OrbitY = 0;
  }
  // A reversing car is watched from the front; the front view's lens then looks back from the rear bumper.
  _wantedRotation =
      car.Rotation() * AngleAxis(OrbitX + (_direction == 1 ? 0.0f : 180.0f), kUp) * AngleAxis(OrbitY, kRight);
  // Only the heading follows the car; its pitch and roll over bumps would shake the picture.
  const Vec3 wanted = EulerAngles(_wantedRotation);
  _wantedRotation = Euler(0, wanted.y, 0);
  // At 60 frames a second the default damping of 3 covers 5% of the remaining turn per frame,
  // which is what makes the view trail the car in a bend. A frame with no time step still moves by
  // 3%.
  _currentRotation = Slerp(Normalized(_currentRotation), _wantedRotation, dt > 0 ? TPSRotationDamping * dt : 0.03f);

  const Vec3 local = car.InverseTransformDirection(_playerRigid->Velocity());
  // A sideways speed of 10 gives a full -15 degrees, scaled by 10/50 to -3 and doubled to -6. The
  // roll set below subtracts it, so the view rolls by +6; the clamp there limits the lean to
  // TPSTiltMaximum.
  _tpsTiltAngle = Lerp(0, TPSTiltMaximum * Clamp(-local.x, -1.0f, 1.0f), std::abs(local.x) / 50) * TPSTiltMultiplier;

  const Vec3 target = car.Position() + kUp * 0.6f;
  Vec3 position = car.Position() - _currentRotation * kForward * TPSDistance + kUp * TPSHeight;
  Vec3 hit{};
  if (Occluded(target, position, &hit)) position = hit;
  Object().SetPosition(position);
  // Only the yaw of this look survives. Pitch and roll are written over below, so the picture does
  // not nod as the distance to the car changes.
  Object().LookAt(target);
  const float yaw = Object().EulerAngles().y;
  const float tilt = Clamp(_tpsTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
  Object().SetEulerAngles({EulerAngles(_currentRotation).x + TPSPitchAngle, yaw, TPSYawAngle - tilt});

  HideCarsAtTheLens();

  // Two stages smooth an impact: the stored kick shrinks to zero while the pivot eases toward the
  // shrinking value, so the view is pushed out and then drifts back.
  const float settle = Clamp01(dt * 5);
  _collisionPos = MoveTowards(_collisionPos, Vec3{}, settle);
  if (dt > 0) _collisionRot = Slerp(_collisionRot, Quat{}, settle);
  if (pivot) {
    pivot->SetLocalPosition(Lerp(pivot->LocalPosition(), _collisionPos, settle));
    pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), _collisionRot, settle));
  }
  // With _index at rest cos(0) is 1, which adds a steady 5 degrees: a 35 to 50 lens at a speed of
  // 75 aims for 47.5. After a hit _index runs from at most 10 down to 0 at 5 per second, and the
  // term swings between -5 and 5 for up to two seconds.
  TargetFieldOfView = Lerp(TPSMinimumFOV, TPSMaximumFOV, std::abs(_playerSpeed) / 150) + 5 * std::cos(_index);
}

void KVD_Camera::Top() {
  const SceneObject& car = playerCar->Object();
  _targetPosition = car.Position() + car.Forward() * _distanceOffset;
  const float pace = std::abs(_playerSpeed) / 100;
  // Half of 100 gives half of each range: with the defaults, a speed of 50 leads the car by 5 m
  // and shows 15 m either side of the centre line. The new lead is used from the next frame on.
  _distanceOffset = Lerp(0, maximumZDistanceOffset, pace);
  // One number serves both lenses: half the view's height in metres when orthographic, its angle in degrees when not.
  TargetFieldOfView = Lerp(minimumOrtSize, maximumOrtSize, pace);
  if (cam) {
    cam->orthographic = useOrthoForTopCamera;
    cam->orthographicSize = TargetFieldOfView;
  }
  Object().SetPose(_targetPosition, Euler(topCameraAngle));
  // The rig stands on the watched point and the pivot is moved back along the view axis, so
  // changing topCameraAngle swings the lens around that point.
  if (pivot) pivot->SetLocalPosition({0, 0, -topCameraDistance});
}

void KVD_Camera::HideCarsAtTheLens() {
  constexpr float kLensRoom = 0.8f;
  // The near view: a car whose body reaches into the first few metres before the lens, such as a rival lined up
  // right behind the player or one that the crash threw against the lens, would fill the picture with its bonnet.
  constexpr Vec3 kNearView{1.1f, 0.9f, 1.6f};  ///< Half extents, metres, centred kNearView.z before the lens.
  // The camera's own object is used, not the rig, because the front view's holder puts the lens
  // metres away from the rig.
  const SceneObject& lensObject = cam ? cam->Object() : Object();
  const Vec3 lens = lensObject.Position();
  const QueryFilter cars = QueryFilter::Solids(MaskOf(layer::kTrafficCars, layer::kOtherCars, layer::kCars),
                                               playerCar ? &playerCar->Object() : nullptr);
  std::vector<Ref<Collider>> near = Physics::OverlapSphere(lens, kLensRoom, cars);
  // The box is centred 1.6 m ahead with a half depth of 1.6, so it reaches from the lens to 3.2 m
  // in front, 2.2 m wide and 1.8 m high, and turns with the view.
  for (const Ref<Collider>& collider :
       Physics::OverlapBox(lens + lensObject.Forward() * kNearView.z, kNearView, lensObject.Rotation(), cars)) {
    near.push_back(collider);
  }
  std::vector<Ref<Renderer>> hidden;
  for (const Ref<Collider>& collider : near) {
    const Ref<Rigidbody> body = collider ? collider->AttachedBody() : Ref<Rigidbody>();
    if (!body) continue;
    for (const Ref<Renderer>& renderer : body->Object().GetAllInChildren<Renderer>()) {
      // One car can be found through several colliders and by both queries; its renderers are
      // listed once.
      if (std::find(hidden.begin(), hidden.end(), renderer) != hidden.end()) continue;
      // One that the car itself had switched off stays off when the lens moves on.
      const bool ours = std::find(_hiddenByLens.begin(), _hiddenByLens.end(), renderer) != _hiddenByLens.end();
      if (!renderer->Enabled() && !ours) continue;
      renderer->SetEnabled(false);
      hidden.push_back(renderer);
    }
  }
  // Compared with the finished new list, so a renderer hidden in both frames stays off without a
  // flicker, and one that left the lens comes back.
  for (const Ref<Renderer>& renderer : _hiddenByLens) {
    if (renderer && std::find(hidden.begin(), hidden.end(), renderer) == hidden.end()) renderer->SetEnabled(true);
  }
  _hiddenByLens = std::move(hidden);
}

void KVD_Camera::ShowHiddenCars() {
  for (const Ref<Renderer>& renderer : _hiddenByLens) {
    if (renderer) renderer->SetEnabled(true);
  }
  _hiddenByLens.clear();
}

// No late update follows to bring the cars back, so they would stay invisible.
void KVD_Camera::OnDisable() { ShowHiddenCars(); }

// On a hit the point handed back lies 0.2 m off the surface, which keeps a lens placed there out
// of the wall. Without a hit hitPoint is left untouched, and callers that need just the answer
// pass null.
bool KVD_Camera::Occluded(Vec3 from, Vec3 to, Vec3* hitPoint) const {
  const QueryFilter filter = QueryFilter::Solids(kOccluders, playerCar ? &playerCar->Object() : nullptr);
  const auto hit = Physics::Linecast(from, to, filter);
  if (!hit) return false;
  if (hitPoint) *hitPoint = hit->point + hit->normal * 0.2f;
  return true;
}

void KVD_Camera::OnDrag(Vec2 delta) {
  if (cameraSwitchCount == 4) return;
  _dragHeld = true;
  _sinceDrag = 0;
  // A drag of 50 pixels turns the view by 10 degrees at the default speed of 10. The horizontal
  // angle is limited in the cockpit view alone; elsewhere the view may go all the way round.
  OrbitX += orbitXSpeed * delta.x * 0.02f;
  OrbitY = Clamp(OrbitY + orbitYSpeed * delta.y * -0.02f, minOrbitY, maxOrbitY);
  if (cameraMode == CameraMode::FPS) OrbitX = Clamp(OrbitX, minOrbitX, maxOrbitX);
  _orbitRotation = Euler(OrbitY, OrbitX, 0);
}

// The hold time counts from the release. While the finger rests on the pad SettleOrbit returns
// early, so a view held still does not swing back.
void KVD_Camera::EndDrag() {
  _dragHeld = false;
  _sinceDrag = 0;
}

void KVD_Camera::SettleOrbit(float dt) {
  if (_dragHeld || isPhotoModeFov || (OrbitX == 0 && OrbitY == 0)) return;
  _sinceDrag += dt;
  if (_sinceDrag < kOrbitHoldSeconds) return;
  // Eases back, about nine tenths of the way in a second; the last fraction of a degree snaps.
  constexpr float kReturnRate = 2.5f;  ///< Per second.
  // An exponential of the elapsed time makes the return independent of the frame rate: 30 degrees
  // shrink to about 2.5 in a second at 30 or at 60 frames. The snap below is needed because the
  // product alone would never reach zero.
  const float keep = std::exp(-kReturnRate * dt);
  OrbitX = std::abs(OrbitX) < 0.2f ? 0 : OrbitX * keep;
  OrbitY = std::abs(OrbitY) < 0.2f ? 0 : OrbitY * keep;
  _orbitRotation = Euler(OrbitY, OrbitX, 0);
}

// Has to follow a direct change of OrbitX or OrbitY: the cockpit view reads _orbitRotation, not
// the two angles.
void KVD_Camera::Orbit() {
  OrbitY = Clamp(OrbitY, minOrbitY, maxOrbitY);
  _orbitRotation = Euler(OrbitY, OrbitX, 0);
}

void KVD_Camera::Collision(const zt::Collision& collision) {
  if (!Enabled() || !isRendering || cameraMode != CameraMode::TPS || collision.contacts.empty()) return;
  const Vec3 normal = collision.contacts[0].normal;
  // Takes out hits from below: a contact normal along the rig's up axis scales the velocity to
  // zero, so landing on the road gives no kick, while a wall leaves it whole. With a level rig, 15
  // head-on into a wall gives a kick of length 0.5, a shift of 2.5 m and an _index at its limit of
  // 10. Results under 5 are ignored.
  const Vec3 along = collision.relativeVelocity * (1 - std::abs(Dot(Object().Up(), normal)));
  const float facing = std::abs(Dot(normal, Normalized(along)));
  if (Length(along) * facing < 5) return;
  const Vec3 kick = Object().InverseTransformDirection(along) / 30.0f;
  _collisionPos -= kick * 5.0f;
  _collisionRot = Euler(-50 * kick.z, -50 * kick.y, -50 * kick.x);
  if (cam) TargetFieldOfView = cam->fieldOfView - Clamp(Length(collision.relativeVelocity), 0.0f, 15.0f);
  _index = Clamp(facing * Length(along) * 50, 0.0f, 10.0f);
}

Ref<KVD_FixedCamera> KVD_FixedCamera::Instance() { return FindComponent<KVD_FixedCamera>(Inactive::Include); }

void KVD_FixedCamera::OnLateUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!canTrackNow || !registry || !registry->activePlayerCamera || !registry->activePlayerVehicle) return;
  const KVD_CarControllerV3& controller = *registry->activePlayerVehicle;
  const SceneObject& car = controller.Object();
  const float dt = Clock::DeltaTime();
  timer += dt;
  if (timer >= updateInSeconds) {
    timer = 0;
    const bool hidden = Physics::Linecast(car.Position() + kUp * kSightHeight, Object().Position(),
                                          QueryFilter::Solids(kOccluders, &car))
                            .has_value();
    // The distance was measured in an earlier frame or by Relocate, which refreshes it, so one
    // move does not set off another at the next check.
    if (hidden || distance >= maxDistance) Relocate(places_.Range(-15.0f, 15.0f));
  }
  // Aims ahead of the car in proportion to speed, 5 m at 100, to make up for the lag of the
  // smoothing below.
  targetPosition = car.Position() + car.Forward() * (controller.speed * 0.05f);
  smoothedPosition = Lerp(smoothedPosition, targetPosition, Clamp01(dt * 5));
  distance = Distance(Object().Position(), car.Position());
  const float wide = distance > maxDistance / 10 ? maximumFOV : 70.0f;
  // With the defaults the lens narrows from 60 degrees toward 20: a car 20 m away gives a fraction
  // of 0.6 and 36 degrees. Within 5 m the wide end becomes 70.
  registry->activePlayerCamera->TargetFieldOfView = Lerp(wide, minimumFOV, distance * 1.5f / maxDistance);
  Object().LookAt(smoothedPosition);
  Object().Translate(-car.Forward() * controller.speed / 50.0f * dt);
}

// The angle also sets the height: 8 raises the lens by the full 5 m, while a negative draw adds
// nothing. On an open road the place is 45 m ahead for a maxDistance of 50, near enough not to
// count as too far at the next check.
void KVD_FixedCamera::Relocate(float angle) {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return;
  const SceneObject& car = registry->activePlayerVehicle->Object();
  const Vec3 ahead = AngleAxis(angle, car.Up()) * car.Forward();
  // The car's origin lies on the road, which a ray from there along the ground would hit at once.
  const Vec3 from = car.Position() + kUp * kSightHeight;
  if (auto hit = Physics::Raycast(from, ahead, maxDistance, QueryFilter::Solids(kOccluders, &car))) {
    // Against a wall ahead: stand there, look back at the car and step toward it, off the wall.
    Object().SetPosition(hit->point);
    // Turned before it is moved, because the 5 m step follows the direction the camera faces.
    Object().LookAt(car.Position() + kUp * Clamp(angle, 0.5f, 5.0f));
    Object().Translate(kForward * 5.0f);
  } else {
    // Raised from the sight line, not from the car's origin on the road, where the lens would look from under it.
    Object().SetPosition(from + kUp * Clamp(angle, 0.0f, 5.0f) + ahead * (maxDistance * 0.9f));
  }
  // The smoothed aim starts again at the car; otherwise the lens would sweep over from the old aim
  // after the jump.
  smoothedPosition = car.Position();
  distance = Distance(Object().Position(), car.Position());
}

Ref<KVD_CinematicCamera> KVD_CinematicCamera::Instance() {
  return FindComponent<KVD_CinematicCamera>(Inactive::Include);
}

void KVD_CinematicCamera::OnLateUpdate() {
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  if (!rig || !rig->playerCar || !pivot) return;
  const SceneObject& car = rig->playerCar->Object();
  Object().SetPosition(car.Position());
  // The turn adds up on this object and carries the pivot round with it: 12 degrees per second
  // make a full circle in 30 seconds.
  Object().Rotate({0, degreesPerSecond * Clock::DeltaTime(), 0});
  pivot->SetLocalPosition({0, 2, -9});
  pivot->LookAt(car.Position() + kUp * 0.5f);
  if (Ref<Camera> own = pivot->Get<Camera>()) own->fieldOfView = targetFOV;
}

void KVD_FOVForCinematicCamera::OnWake() { cinematicCamera = Object().GetInParents<KVD_CinematicCamera>(); }

void KVD_FOVForCinematicCamera::OnUpdate() {
  // The animated value passes through targetFOV into the rig's TargetFieldOfView in the cinematic
  // view, and OnUpdate then eases the lens toward it.
  if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}

void KVD_FOVForCinematicCamera::EndAnimatonForOnlineRankedRace() {
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  // Bot mode takes precedence: with both modes on, this test fails and the bot controller is told
  // instead. A missing controller or screen means that nothing is ended.
  if (ranked::IsRankedMode() && screens && !ranked::IsBotMode()) {
    screens->EndAnimation();
  } else if (ranked::IsBotMode()) {
    if (Ref<OnlineRankedRaceBotModeController> bot = OnlineRankedRaceBotModeController::Instance()) {
      bot->EndCinematicAnimation();
    }
  }
}

// Values other than 5 and 0 refresh pivotC but leave the holder where it is; without a child
// nothing happens at all.
void CameraPivotController::Pvt(int pv) {
  if (Object().ChildCount() == 0) return;
  pivotC = Object().Child(0);
  if (pv == 5) {
    pivotC->SetLocalPosition({0, 0.8f, 8.3f});
    Log::Error("1235");
  } else if (pv == 0) {
    pivotC->SetLocalPosition({});
    Log::Error("1234");
  }
  Log::Error("123");
}

}  // namespace zt
