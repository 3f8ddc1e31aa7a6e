#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace zt {

class Camera;
class GameEvent;
class KVD_CarControllerV3;
class KVD_CinematicCamera;
class KVD_FixedCamera;
class KVD_HoodCamera;
class KVD_WheelCamera;
class Renderer;
class Rigidbody;
class Routine;
class SceneObject;
struct Collision;

/// The driving camera rig "KVDCamera" > pivot > holder > camera. It follows the player's car in third person, widens
/// with speed, leans in corners, kicks on impacts and pulls in before walls, and hands over to the hood, wheel, fixed
/// and cinematic cameras. The camera button cycles six steps; the choice is kept.
class KVD_Camera : public Component {
 public:
  enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, FRONT };

  static constexpr const char* kHighQualityEvent = "Events/HighQuality";
  static constexpr const char* kLowQualityEvent = "Events/LowQuality";
  static constexpr const char* kHideHeadEvent = "Events/hideHead";
  static constexpr const char* kShowHeadEvent = "Events/showHead";

  /// Raised with the rig's object when it is enabled.
  static inline Event<SceneObject&> OnGQWCameraSpawned;

  Ref<KVD_CarControllerV3> playerCar;
  Ref<Rigidbody> _playerRigid;
  float _playerSpeed = 0;
  Ref<Camera> cam;
  Ref<SceneObject> pivot;
  Ref<SceneObject> pivotC;              ///< The holder of the camera.
  Ref<SceneObject> HardcorePopup;       ///< Says that a cockpit-only level allows no other view; shown once.
  Ref<SceneObject> CameraChangeButonu;  ///< The camera button, hidden in cockpit-only levels.

  CameraMode cameraMode = CameraMode::TPS;
  int cameraSwitchCount = 0;
  bool useHoodCameraMode = true;
  bool useOrbitInTPSCameraMode = false;
  bool useOrbitInHoodCameraMode = true;
  bool useWheelCameraMode = true;
  bool useFixedCameraMode = true;
  /// The top view stands outside the button's cycle; a scene that allows it lets the developer panel switch to it.
  bool useTopCameraMode = false;
  bool useOrthoForTopCamera = true;  ///< Without it the top view is a narrow perspective from the same place.

  float TPSDistance = 6;
  float TPSHeight = 1.5f;
  float TPSHeightDamping = 5;  ///< How quickly the third-person height settles; photo mode widens it.
  float TPSRotationDamping = 3;
  float TPSTiltMaximum = 15;
  float TPSTiltMultiplier = 2;
  float TPSYawAngle = 0;
  float TPSPitchAngle = 7;
  float TargetFieldOfView = 60;
  float TPSMinimumFOV = 50;
  float TPSMaximumFOV = 60;
  float hoodCameraFOV = 65;
  float wheelCameraFOV = 60;
  Vec3 topCameraAngle{45, 45, 0};  ///< Euler angles of the top view, in degrees.
  float topCameraDistance = 100;   ///< Metres from the point watched to the lens.
  float minimumOrtSize = 10;  ///< Half the height of the top view in metres at a standstill; at 100 km/h the maximum.
  float maximumOrtSize = 20;
  float maximumZDistanceOffset = 10;
  float OrbitX = 0;
  float OrbitY = 0;
  float minOrbitY = 0;
  float maxOrbitY = 80;
  float minOrbitX = -100;
  float maxOrbitX = 100;
  float orbitXSpeed = 10;
  float orbitYSpeed = 10;
  bool isRendering = true;
  /// A bus's camera: the car's body keeps its exterior in every view. The parking race's buses set it.
  bool isBus = false;
  bool isGarage = false;
  bool isPhotoModeFov = false;
  /// Shared events, raised as the view changes: the driver's head must be hidden (in-car view) or shown again, and
  /// the close-up view wants the high graphics quality, the others the low one. Loaded when the rig starts.
  Asset<GameEvent> highQuality;
  Asset<GameEvent> lowQuality;
  Asset<GameEvent> hideHead;
  Asset<GameEvent> showHead;

  void SetTarget(SceneObject& player);
  void GetTarget();
  /// The camera button: the next available view.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode);
  void ResetCamera();
  /// Into the top view, or back to the view of the cycle; nothing unless the scene allows the top view.
  void ToggleTopCamera();
  /// A car that is no longer drawn leaves the lens where it last chased it, often low by an edge: the view rises
  /// above `point` and looks down on it, keeping its heading, until a car is followed again.
  void Overlook(const Vec3& point);
  /// Seconds that a view turned by a drag stays turned once the finger lets go, before it swings back.
  static constexpr float kOrbitHoldSeconds = 1;
  /// Drag on the orbit pad, in pixels.
  void OnDrag(Vec2 delta);
  /// The finger left the orbit pad: the view goes back behind the car after `kOrbitHoldSeconds`.
  void EndDrag();
  /// Takes the orbit input gathered so far: the vertical angle within its limits.
  void Orbit();
  void Collision(const zt::Collision& collision);
  /// Shows (true) or hides (false) the "Decal" layer, where the stickers' projectors live: the in-car view hides
  /// them, the outside views show them again.
  void ChangeCullingMask(bool state);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  void OnLateUpdate() override;
  void ThirdPerson();
  /// A car that stops behind the player can stand where the chase view wants its lens; the view stays put (the
  /// traffic around is placed by what it sees), and that car is not drawn while the lens is inside or just by it.
  void HideCarsAtTheLens();
  void ShowHiddenCars();
  /// Lets the trees and lamp posts between an outside view's lens and the car thin out, so that they never hide it.
  void KeepCarInSight();
  void Top();
  bool Occluded(Vec3 from, Vec3 to, Vec3* hitPoint) const;
  void ParentTo(Ref<SceneObject> mount);
  /// The holder's place in the front view, from the driven car's own setting.
  Vec3 FrontLensPlace() const;
  void SetNearClip();
  /// Swings a view that a drag turned back to the car's heading, once the drag has ended.
  void SettleOrbit(float dt);

  Ref<KVD_HoodCamera> _hoodCam;
  Ref<KVD_WheelCamera> _wheelCam;
  Ref<KVD_FixedCamera> _fixedCam;
  Ref<KVD_CinematicCamera> _cinematicCam;
  Quat _currentRotation{0, 0, 0, 0};
  Quat _wantedRotation{0, 0, 0, 0};
  Quat _orbitRotation{};
  bool _dragHeld = false;
  float _sinceDrag = 0;  ///< Seconds since the last drag of the orbit pad.
  float _tpsTiltAngle = 0;
  int _direction = 1;
  Vec3 _collisionPos{};
  Quat _collisionRot{};
  float _index = 0;
  float _distanceOffset = 0;  ///< Metres that the top view leads the car by.
  Vec3 _targetPosition{};
  std::vector<Ref<Renderer>> _hiddenByLens;
};

/// A camera mount inside the car at the driver's eye.
class KVD_HoodCamera : public Component {
 public:
  /// The rig calls it whenever it resets the in-car view: when the mount carries a rigid body of its own, that
  /// body's interpolation goes off for one physics step and on again, so that the eye does not carry a stale
  /// in-between pose into the new view.
  void FixShake();

 private:
  Routine FixShakeDelayed();
};
/// A camera mount low beside a wheel.
class KVD_WheelCamera : public Component {};

/// A roadside camera that turns after the car and, once the car is out of sight or too far away, moves to a new
/// place ahead of it, a little to either side. It widens its view as the car comes near.
class KVD_FixedCamera : public Component {
 public:
  static Ref<KVD_FixedCamera> Instance();
  Vec3 targetPosition{};
  Vec3 smoothedPosition{};
  float maxDistance = 50;  ///< Metres from the car before the camera moves ahead.
  float distance = 0;
  float minimumFOV = 20;  ///< Degrees.
  float maximumFOV = 60;
  bool canTrackNow = false;
  float timer = 0;
  float updateInSeconds = 0.05f;  ///< Between the checks of the line of sight.

  /// Moves ahead of the car, `angle` degrees off its heading.
  void Relocate(float angle);

 private:
  void OnLateUpdate() override;

  /// Its own draws, so that watching from the roadside never shifts what the game's generator gives traffic.
  Random places_{0xf1c3};
};

/// A slow camera that circles the car; the rig takes its field of view.
class KVD_CinematicCamera : public Component {
 public:
  static Ref<KVD_CinematicCamera> Instance();
  Ref<SceneObject> pivot;
  float targetFOV = 30;  ///< Degrees; the rig takes it in the cinematic view, and the pivot's own camera always.
  float degreesPerSecond = 12;

 private:
  void OnLateUpdate() override;
};

/// Inside a cinematic camera: hands it the field of view that the scene's animation gives `FOV`.
class KVD_FOVForCinematicCamera : public Component {
 public:
  Ref<KVD_CinematicCamera> cinematicCamera;  ///< The nearest one among the parents.
  float FOV = 30;                            ///< Degrees.

  /// The end of the cinematic animation: ends the intro of the ranked race, or the bot race's cinematic when
  /// "RacingBotMode" is 1.
  void EndAnimatonForOnlineRankedRace();

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// Places the rig's camera holder: 5 far out in front, 0 back at the rig.
class CameraPivotController : public Component {
 public:
  Ref<SceneObject> pivotC;  ///< The first child of this object.

  void Pvt(int pv);
};

/// Distance and height of the third-person view for one car.
class KVD_CameraConfig : public Component {
 public:
  float distance = 6;
  float height = 1.5f;
};

}  // namespace zt
