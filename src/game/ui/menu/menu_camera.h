#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Camera;
class SceneObject;

/// The shared rotation velocity of the orbit cameras: x turns around the car, y tilts.
struct Velocity {
  static inline float x = 0;
  static inline float y = 0;
};

enum class Platforms { PC = 0, Mobile = 1, Nintento = 2 };
enum class ZoomMode { CameraFieldOfView = 0, ZAxisDistance = 1 };

/// The tuning of the orbit cameras. Angles in degrees, distances in metres, rates per second.
struct MenuCameraSetup {
  Vec2 AllCarsCameraSettings{11957.46f, 100};  ///< x: the horizontal swipe position where the showroom camera starts.
  bool AutoRotate = false;
  float RotationSpeed = 0.02f;  ///< Degrees of yaw per unit of swipe position.
  float XAxis_RotationSmoothing = 6;
  float YAxis_RotationSmoothing = 6;
  float RotateAmount = 0.45f;  ///< Height of the camera above the orbit centre.
  float XAxis_RotationSensitivity = 1;
  float YAxis_RotationSensitivity = 0.02f;
  Vec2 RotationLimit{1, 40};  ///< Pitch range.
  ZoomMode zoomMode = ZoomMode::ZAxisDistance;
  Vec2 CameraZoomRange_FOV{15, 25};
  Vec2 CameraZoomRange_ZAxis{5, 11};
  float Zoom_Smoothness = 5;
  float Zoom_Sensitivity = 0.01f;
  float cameraFOV = 0;
  float minSwipeMagnitude = 25;
  float swipeTouchId = 0;
  float swipeStartTime = 0;
  float minSwipeDuration = 0.01f;
  float maxSwipeLenght = 30;

  MenuCameraSetup() = default;
  /// The defaults of one platform.
  explicit MenuCameraSetup(Platforms platform);
};

/// The shared tuning asset of the orbit cameras; the first one made is the instance.
class MenuCamera_SO : public MenuCameraSetup, public SingletonScriptableObject<MenuCamera_SO> {
 public:
  MenuCamera_SO() = default;
};

class MenuCamera;

struct IZoom {
  virtual ~IZoom() = default;
  virtual void Execute(float zAxis) = 0;
};

struct ISwipe {
  virtual ~ISwipe() = default;
  virtual void Execute() = 0;
};

/// A widget over an orbit camera's view that swipes turn the camera through, as if it were not there; a tap on it
/// is still its own.
class OrbitDragThrough : public Component {};

/// Swipes with a finger turn and tilt the camera, through `Velocity`.
class MenuCameraSwipe : public ISwipe {
 public:
  Vec2 swipeStartPos{};
  bool swipeStarted = false;
  bool touched = false;
  bool swipeEnd = false;
  /// Its own tuning, with the asset's defaults.
  MenuCameraSetup menuSetup;
  /// Fingers that came down on the interface: a slider's drag is the slider's, never the camera's.
  std::vector<int> widgetFingers;

  void Execute() override;
};

/// A pinch moves the camera that was enabled last nearer or further, within its limits.
class MenuCameraZoom : public IZoom {
 public:
  void Execute(float zAxis) override;
};

/// The orbit camera of the menu, the garage and the showroom.
class MenuCamera : public Component {
 public:
  static constexpr const char* levelName = "allcars";

  bool isZoomActive = false;
  bool multipleTouch = false;  ///< More than one finger is on the screen.
  bool IsDecalActive = false;
  bool IsDecalEditing = true;
  bool isDoneButt = false;
  float StartRotation = 0;
  Ref<SceneObject> target;
  Ref<SceneObject> targetPivotObj;
  Platforms platforms = Platforms::Mobile;
  float xRotationAxis = 0;
  float yRotationAxis = 1;
  float zAxis = 9;
  bool Interactable = true;
  Vec3 tempEulerAngles{};
  Asset<MenuCamera_SO> menuCameraSetup;
  std::vector<Ref<SceneObject>> garageTopObject;
  float posY = 13;
  float tempDistance = 9;
  float tempRotation = 10;
  float lastDistance = 9;

  void ResetCamera();
  void GoBack();
  void OTDLobbyCameraSettings();
  void ResetPivotTargeting();
  static float ClampAngleBetweenMinAndMax(float angle, float min, float max);
  void CamDistance(float) {}

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { ResetCamera(); }
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  bool IsAllCars() const;

  Ref<Camera> camera_;
  std::unique_ptr<IZoom> zoom_;
  std::unique_ptr<ISwipe> swipe_;
};

/// The main menu's stack of open panels: opening one hides the one below, closing shows it again.
class MenuRotationController : public SingletonBehaviour<MenuRotationController> {
 public:
  std::vector<Ref<SceneObject>> openObjects;

  void OpenObject(Ref<SceneObject> panel);
  void CloseObject(Ref<SceneObject> panel);
};

}  // namespace zt
