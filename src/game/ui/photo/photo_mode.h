#pragma once

#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class CameraMovement;
class CameraRotation;
class CanvasGroup;
class GameEvent;
class KVD_Camera;
class KVD_CarControllerV3;
class KVD_MobileButtons;
class OnScreenJoystick;
class PhotoModeCameraController;
class PhotoModeCameraLock;
class PhotoModeCameraSliderController;
class SceneObject;

/// What photo mode remembers of one interface object, so that leaving puts it back.
struct PhotoModeUIController {
  bool isActive = false;      ///< It was active when photo mode was entered.
  bool isController = false;  ///< A driving control that entering leaves as it is.
};

/// Switches photo mode on and off: hides the driving interface and the panels, shows the photo interface, and
/// hands the camera to `PhotoModeSystem`.
class PhotoModeController : public Component {
 public:
  /// Raised when photo mode is entered, before anything is switched.
  static inline Event<> photoModeReset;

  /// The objects photo mode switches, each with whether it shows while the mode is on.
  std::vector<std::pair<Ref<SceneObject>, bool>> photoModeObject;
  /// Objects whose state is recorded on entry and put back on leaving.
  std::vector<std::pair<Ref<SceneObject>, PhotoModeUIController>> photoModeCarControllerUI;
  std::vector<Ref<SceneObject>> closingItems;
  Ref<KVD_MobileButtons> kvdM;
  Ref<SceneObject> missionMainPanel;
  Ref<SceneObject> emotesPanel;
  Ref<SceneObject> PhotoModeTick;  ///< Shown while the mode is on.
  Ref<SceneObject> optionsPanel;   ///< May be unset.

  /// The photo button.
  void ChangeMode();
  bool IsOn() const { return photoMode; }

 private:
  const PhotoModeUIController* Recorded(const Ref<SceneObject>& object) const;

  bool photoMode = false;
};

/// The camera side of photo mode: widens the car camera, detaches it as a drone or fixes it to the car, turns it with
/// sliders, and fades the photo interface out for a clean view. Leaving restores the car camera.
class PhotoModeSystem : public SingletonBehaviour<PhotoModeSystem> {
 public:
  Ref<PhotoModeCameraController> photoModeCameraController;
  Ref<PhotoModeCameraSliderController> photoModeCameraSliderController;
  Ref<OnScreenJoystick> joystick;
  Ref<CameraMovement> cameraMovement;
  Ref<CameraRotation> cameraRotation;
  Ref<SceneObject> cameraSlider;
  Ref<SceneObject> connectCarChildImage;  ///< Shown while the camera is detached.
  Ref<SceneObject> mobileDrag;
  Ref<SceneObject> lockCameraObject;  ///< Its second child is the tick of the lock.
  Ref<SceneObject> dronePanel;
  Ref<SceneObject> droneJoystick;
  Ref<SceneObject> mobileController;
  Ref<SceneObject> droneSpeedButton;
  Ref<SceneObject> cameraButton;
  Ref<SceneObject> hideButton;
  Ref<SceneObject> hideBackButton;
  Asset<GameEvent> showAvatarHead;  ///< May be unset.

  Ref<KVD_Camera> kvdCam;
  Ref<SceneObject> rotateObject;  ///< What the rotation sliders turn.
  Ref<SceneObject> car;
  Ref<KVD_CarControllerV3> kvdcar;
  Ref<PhotoModeCameraLock> camLock;

  /// Every image or label of the photo interface with its normal colour.
  std::vector<std::pair<Ref<SceneObject>, Color>> photoModeColor;
  std::vector<Ref<CanvasGroup>> canvasGroupList;
  std::vector<Ref<SceneObject>> closeObject;  ///< Shown only while the photo interface is hidden.

  // What entering adds to the car camera.
  float tpsDistance = 0;    ///< Metres of the far limit.
  float tpsHeight = 0;      ///< Of the height damping.
  float tpsMinimumFOV = 0;  ///< Degrees.
  float tpsMaximumFOV = 0;  ///< Degrees.

  // The car camera's values before entering.
  float tpsCurrentDistanceTemp = 0;
  float tpsDistanceMaxTemp = 0;
  float tpsHeightTemp = 0;
  float tpsMinimumFOVTemp = 0;
  float tpsMaximumFOVTemp = 0;
  float tpscurrentFOVTemp = 0;
  float newDistance = 0;
  float newDistanceHeight = 0;

  bool isConnectCar = true;
  bool isDroneMode = false;
  bool isPhotoMode = false;
  bool isCameraLock = false;
  bool droneSpeedActive = false;
  bool isUIActive = true;

  /// The car that the local player drives.
  static Ref<KVD_CarControllerV3> LocalCar();

  void PhotoModeOnOff(bool isActive);
  void TempValues();
  /// Entering with absolute car-camera values in place of added ones.
  void PhotoModeOn();
  void PhotoModeReset();
  void DiscconectCameraByCar();
  void DroneMode();
  void DroneSpeed();
  void LockCameraPosRotOn();
  void CinematicCamera();
  void KVDCameraChangedDistance(float val);
  /// Rotation sliders, each 0..1 for a whole turn.
  void DroneRotateCameraSlider(float val);
  void DroneRotateCameraSliderX(float val);
  void DroneRotateCameraSliderY(float val);
  void DroneRotateCameraSliderZ(float val);
  void DroneRotateCameraSliderZ1(float val);
  void UIController();
  void PhotoModeUIClose() { UIController(); }
  /// true shows the photo interface; false leaves it practically invisible but still taking touches.
  void PhotoModeUIColorControl(bool state);
  void ResetRotate();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine WaiterDisconnectCar();
  void CarCameraInViewOne();
  void AimDroneAtCarCamera();
  void EnsureRotateObject();
  void FreeFromCar();
};

/// The scene's cinematic camera for photo mode.
class PhotoModeReferenceController : public SingletonBehaviour<PhotoModeReferenceController> {
 public:
  Ref<KVD_MobileButtons> m_buttons;
  Ref<SceneObject> referenceCameraObject;
  Ref<SceneObject> kvdCamReference;  ///< The car camera's object.
  Ref<SceneObject> kvdCinematicObject;
  bool cinematicCamera = false;

  void ResetPhotoMode();
  void PhotoModeCinematicMode();
  void PhotoModeCinematicModeOff();
  void SetParentReference();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void ShowCarCameraPivot(bool shown);
};

}  // namespace zt
