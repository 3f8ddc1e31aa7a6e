/*
 * Runs photo mode from the button press to the restored driving view. Entering raises a reset
 * event that brings the camera system and the cinematic controller to a known state, records which
 * interface objects are active, switches them, and then has the camera system save and widen the
 * car camera. While the mode is on, the car camera's own object is what gets detached, flown,
 * fixed to the car or tilted, so these features share it and must undo each other in order.
 * Leaving writes the saved values back, ends the cinematic, locked and drone states, and
 * reattaches the camera through the same toggle that detached it.
 */
#include "game/ui/photo/photo_mode.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/missions/shops/earning_money_ui_manager.h"
#include "game/online/net/network_manager.h"
#include "game/ui/photo/photo_camera_controls.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/drone_camera_controls.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/joystick/on_screen_joystick.h"

namespace zt {
namespace {

/// The image of an interface object, else its label.
Ref<Widget> GraphicOf(const SceneObject& object) {
  if (Ref<Image> image = object.Get<Image>()) return image;
  if (Ref<Text> text = object.Get<Text>()) return text;
  return {};
}

// Unset references are skipped, so a scene may leave optional objects empty.
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Does nothing when the child is absent: index 1 needs at least two children.
void SetChildActive(const Ref<SceneObject>& object, int index, bool active) {
  if (object && object->ChildCount() > index) object->Child(index).SetActive(active);
}

}  // namespace

// --- The mode switch ---------------------------------------------------------------------------------------------

const PhotoModeUIController* PhotoModeController::Recorded(const Ref<SceneObject>& object) const {
  // The first match wins. The pointer goes into the vector's own storage, so it must not be kept
  // across a change to the list.
  for (const auto& [recorded, state] : photoModeCarControllerUI) {
    if (recorded == object) return &state;
  }
  return nullptr;
}

void PhotoModeController::ChangeMode() {
  const bool entering = !photoMode;
  if (entering) {
    photoModeReset.Raise();
    // Has to run before the loop below, which changes the very states recorded here. An unset
    // entry is recorded as inactive.
    for (auto& [object, state] : photoModeCarControllerUI) state.isActive = object && object->ActiveInHierarchy();
  }
  for (const auto& [object, shownInPhotoMode] : photoModeObject) {
    if (!object) continue;
    const PhotoModeUIController* recorded = Recorded(object);
    // Leaving puts a recorded object back as it was; entering does so just for driving controls.
    // Everything else follows its flag: an unrecorded object with flag false is hidden on entry
    // and shown on leaving.
    if (recorded && (!entering || recorded->isController)) {
      object->SetActive(recorded->isActive);
    } else {
      object->SetActive(entering ? shownInPhotoMode : !shownInPhotoMode);
    }
  }
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (Database::Instance().autoReverseEnabled() && registry && registry->activePlayerVehicle) {
    SceneObject& car = registry->activePlayerVehicle->Object();
    if (Ref<CarBodyController> body = car.GetInChildren<CarBodyController>(Inactive::Include))
      body->SetAutoReverse(false);
  }
  Ref<PhotoModeSystem> system = PhotoModeSystem::Instance();
  if (system) system->isPhotoMode = entering;
  SetActive(PhotoModeTick, entering);
  photoMode = entering;
  SetActive(missionMainPanel, false);
  SetActive(emotesPanel, !photoMode);
  if (system) system->PhotoModeOnOff(photoMode);
  SetActive(optionsPanel, false);
  Ref<EarningMoneyUIManager> income = EarningMoneyUIManager::instance;
  if (!photoMode) {
    if (income) income->UpdateTotalEarningMoney();
  } else {
    // Applies the saved control choice on entry, or 3 if none is stored.
    if (kvdM) kvdM->ChangeController(OrvanePrefs::GetInt("SavedControl", 3));
    if (income && income->totalEarningMoneyPanel) income->totalEarningMoneyPanel->SetActive(false);
  }
}

// --- The camera --------------------------------------------------------------------------------------------------

Ref<KVD_CarControllerV3> PhotoModeSystem::LocalCar() {
  // In the online city the local car is the network manager's; in the offline levels it is the scene's player car.
  if (Ref<NetworkManager> network = NetworkManager::Instance(); network && network->localCar()) {
    // A network car without this component falls through to the scene's player car.
    if (Ref<KVD_CarControllerV3> car = network->localCar()->Get<KVD_CarControllerV3>()) return car;
  }
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

void PhotoModeSystem::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate must not subscribe, or the reset would run on it as well.
  if (IsDuplicate()) return;
  PhotoModeController::photoModeReset.Add(this, &PhotoModeSystem::PhotoModeReset);
}

void PhotoModeSystem::OnDestroy() {
  // The event is static and outlives this object, so a handler left in it would be called on a
  // destroyed instance.
  PhotoModeController::photoModeReset.RemoveAll(this);
  SingletonBehaviour::OnDestroy();
}

// `PhotoModeOnOff` calls this again if the car camera was not there at scene start.
void PhotoModeSystem::OnStart() {
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) kvdCam = registry->activePlayerCamera;
  if (kvdCam && kvdCam->cam) rotateObject = &kvdCam->cam->Object();
}

// Runs through `photoModeReset` on entry, before `PhotoModeOnOff(true)`: the camera starts
// attached, with free dragging and the occlusion check off.
void PhotoModeSystem::PhotoModeReset() {
  isConnectCar = true;
  if (kvdCam) kvdCam->SetEnabled(true);
  if (photoModeCameraController) photoModeCameraController->SetEnabled(false);
  SetActive(connectCarChildImage, false);
  SetActive(cameraSlider, true);
  if (photoModeCameraSliderController) photoModeCameraSliderController->isActive = false;
}

// Saves the car camera's values for leaving, so it has to run before any of them is widened.
void PhotoModeSystem::TempValues() {
  if (!kvdCam) return;
  tpsDistanceMaxTemp = kvdCam->maximumZDistanceOffset;
  tpsCurrentDistanceTemp = kvdCam->TPSDistance;
  tpsHeightTemp = kvdCam->TPSHeight;
  tpsMinimumFOVTemp = kvdCam->TPSMinimumFOV;
  tpsMaximumFOVTemp = kvdCam->TPSMaximumFOV;
  tpscurrentFOVTemp = kvdCam->cam ? kvdCam->cam->fieldOfView : 0;
  // The two narrow views keep a narrower widest angle.
  switch (static_cast<int>(tpsMaximumFOVTemp)) {
    // The angle is cut to a whole number for the match, so 90.7 counts as 90. The replaced value
    // goes into the camera as well: with a `tpsMaximumFOV` of 10, a limit of 90 becomes 50 here,
    // 60 once entered and 50 again after leaving.
    case 90:
      tpsMaximumFOVTemp = 50;
      break;
    case 45:
      tpsMaximumFOVTemp = 27;
      break;
  }
  kvdCam->TPSMaximumFOV = tpsMaximumFOVTemp;
  newDistance = kvdCam->maximumZDistanceOffset;
  newDistanceHeight = kvdCam->TPSHeight;
}

void PhotoModeSystem::PhotoModeOnOff(bool isActive) {
  if (!kvdCam) OnStart();
  if (!kvdCam) return;
  if (isActive) {
    TempValues();
    kvdCam->maximumZDistanceOffset += tpsDistance;
    kvdCam->TPSHeightDamping += tpsHeight;
    kvdCam->TPSMinimumFOV += tpsMinimumFOV;
    kvdCam->TPSMaximumFOV += tpsMaximumFOV;
    if (showAvatarHead) showAvatarHead->Raise();
    isUIActive = true;
    kvdCam->isPhotoModeFov = true;
    // Looked up on each entry, since the player may have changed cars. `FreeFromCar` and the
    // camera lock rely on this reference.
    kvdcar = LocalCar();
    car = kvdcar ? Ref<SceneObject>(&kvdcar->Object()) : Ref<SceneObject>();
    camLock = kvdCam->Object().Get<PhotoModeCameraLock>();
    // The lock's late update does nothing without this reference.
    if (camLock) camLock->kvd_Camera = kvdCam;
    // Takes the present colours as the normal ones, to be restored after hiding. This relies on
    // leaving having shown the interface again; otherwise the faded alpha of 0.001 would be
    // recorded as normal.
    const auto colours = photoModeColor;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      Ref<Widget> graphic = colours[i].first ? GraphicOf(*colours[i].first) : Ref<Widget>();
      if (graphic && graphic->color != colours[i].second) photoModeColor[i].second = graphic->color;
    }
    for (const Ref<CanvasGroup>& group : canvasGroupList) {
      if (group) group->alpha = 1;
    }
    return;
  }
  kvdCam->TPSDistance = tpsCurrentDistanceTemp;
  kvdCam->maximumZDistanceOffset = tpsDistanceMaxTemp;
  kvdCam->TPSHeightDamping = tpsHeightTemp;
  kvdCam->TPSHeight = tpsHeightTemp;
  kvdCam->TPSMinimumFOV = tpsMinimumFOVTemp;
  kvdCam->TPSMaximumFOV = tpsMaximumFOVTemp;
  // Comes before the reattachment below, which shows `cameraButton` only if the cinematic camera
  // is off.
  if (Ref<PhotoModeReferenceController> reference = PhotoModeReferenceController::Instance()) {
    reference->PhotoModeCinematicModeOff();
  }
  // A camera fixed to the car or flying as a drone would otherwise stay so in the race.
  FreeFromCar();
  // `DroneMode` is a toggle, so it may be called here only while the drone is on.
  if (isDroneMode) DroneMode();
  // The call below flips this flag, so clearing it first makes the result attached, whether or not
  // the camera was detached before.
  isConnectCar = false;
  DiscconectCameraByCar();
  isUIActive = true;
  PhotoModeUIColorControl(true);
  kvdCam->isPhotoModeFov = false;
  ResetRotate();
}

void PhotoModeSystem::FreeFromCar() {
  if (camLock) camLock->CloseLock();
  // Unparents the camera only if its parent is the car recorded on entry; another parent is left
  // alone. Keeping the world pose avoids a visible jump.
  if (kvdCam && kvdCam->Object().Parent() && kvdcar &&
      kvdCam->Object().Parent() == Ref<SceneObject>(&kvdcar->Object())) {
    kvdCam->Object().SetParent({}, Keep::World);
  }
  isCameraLock = false;
  SetChildActive(lockCameraObject, 1, false);
}

void PhotoModeSystem::PhotoModeOn() {
  // Saves first, because the assignments below replace the values instead of adding to them.
  TempValues();
  if (!kvdCam) return;
  kvdCam->maximumZDistanceOffset = tpsDistance;
  kvdCam->TPSHeightDamping = tpsHeight;
  kvdCam->TPSMinimumFOV = tpsMinimumFOV;
  kvdCam->TPSMaximumFOV = tpsMaximumFOV;
}

// Does nothing if the database already reports camera 1. Otherwise the pivot offsets and the
// switch count are cleared before `ChangeCamera`, so that call starts from the same state
// whichever view was in use.
void PhotoModeSystem::CarCameraInViewOne() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_Camera> rig = registry ? registry->activePlayerCamera : Ref<KVD_Camera>();
  if (!rig || Database::Instance().CurrentCamera() == 1) return;
  if (rig->pivotC) {
    rig->pivotC->SetLocalPosition({});
    rig->pivotC->SetLocalRotation({});
  }
  rig->cameraSwitchCount = 0;
  rig->ChangeCamera();
}

// The drone has no camera of its own: the movement and rotation scripts are pointed at the car
// camera's object. That is why the `KVD_Camera` component is disabled while they steer it.
void PhotoModeSystem::AimDroneAtCarCamera() {
  if (!kvdCam) return;
  if (cameraMovement) {
    cameraMovement->player = &kvdCam->Object();
    cameraMovement->cam = kvdCam->cam;
    cameraMovement->joystick = joystick;
  }
  if (cameraRotation) {
    cameraRotation->rotateObject = &kvdCam->Object();
    cameraRotation->speed = 1;
  }
}

// Toggles between attached and detached; the lines below derive each control's state from the new
// flag, so they must follow the flip.
void PhotoModeSystem::DiscconectCameraByCar() {
  isConnectCar = !isConnectCar;
  Ref<PhotoModeReferenceController> reference = PhotoModeReferenceController::Instance();
  SetActive(cameraButton, isConnectCar && !(reference && reference->cinematicCamera));
  if (!isConnectCar) {
    // The view change comes first, so that the drag angles are read from the view the player will
    // actually turn.
    CarCameraInViewOne();
    if (photoModeCameraController) photoModeCameraController->UpdateRotInfo();
  }
  StartRoutine(WaiterDisconnectCar());
  // A camera fixed to the car would stay fixed, with its lock button gone.
  if (isCameraLock) FreeFromCar();
  isCameraLock = false;
  if (photoModeCameraController) photoModeCameraController->SetEnabled(!isConnectCar);
  SetActive(connectCarChildImage, !isConnectCar);
  SetActive(droneJoystick, !isConnectCar);
  SetActive(droneSpeedButton, !isConnectCar);
  AimDroneAtCarCamera();
  if (joystick) joystick->Release();
  SetActive(lockCameraObject, !isConnectCar);
  SetChildActive(lockCameraObject, 1, false);
  // The zoom's occlusion check may run only while the camera is detached.
  if (photoModeCameraSliderController) photoModeCameraSliderController->isActive = !isConnectCar;
  SetActive(mobileDrag, true);
  // Done in both directions, which also discards distance changes made through
  // `KVDCameraChangedDistance`.
  if (kvdCam) {
    kvdCam->TPSDistance = tpsCurrentDistanceTemp;
    kvdCam->TPSHeight = tpsHeightTemp;
  }
}

Routine PhotoModeSystem::WaiterDisconnectCar() {
  co_await RealSeconds(0.5);
  // Reads the flag after the wait, not at the start. If the player detaches and reattaches within
  // half a second, each pending routine applies the latest state and the camera ends up enabled.
  if (kvdCam) kvdCam->SetEnabled(isConnectCar);
}

void PhotoModeSystem::DroneMode() {
  const bool ending = isDroneMode;
  isDroneMode = !isDroneMode;
  // On ending, the view is reset before the car camera component is switched on again below.
  if (ending) CarCameraInViewOne();
  SetActive(dronePanel, isDroneMode);
  SetActive(droneJoystick, isDroneMode);
  if (kvdCam) kvdCam->SetEnabled(!isDroneMode);
  SetActive(mobileController, !isDroneMode);
  AimDroneAtCarCamera();
}

void PhotoModeSystem::DroneSpeed() {
  const bool wasOn = droneSpeedActive;
  droneSpeedActive = !droneSpeedActive;
  // Doubling and halving cancel exactly: a speed of 5 goes to 10 and back to 5. The factor is
  // applied to the current speed, so each switch on needs its matching switch off.
  if (cameraMovement) cameraMovement->speed *= wasOn ? 0.5f : 2.0f;
  if (droneSpeedButton) {
    if (Ref<Image> image = droneSpeedButton->Get<Image>())
      image->color = droneSpeedActive ? Color{0, 1, 0, 1} : colors::kWhite;
  }
}

// Fixes the camera by making it a child of the car, so it moves and turns with it; the world pose
// is kept, so the framing does not change at that moment. Without a recorded car it is left
// without a parent.
void PhotoModeSystem::LockCameraPosRotOn() {
  isCameraLock = !isCameraLock;
  SetActive(mobileDrag, !isCameraLock);
  if (kvdCam) {
    if (isCameraLock && kvdcar) {
      kvdCam->Object().SetParent(&kvdcar->Object(), Keep::World);
    } else {
      kvdCam->Object().SetParent({}, Keep::World);
    }
    // Disabled on unlocking too, because the lock button is shown while the camera is detached and
    // the car camera must not take over again.
    kvdCam->SetEnabled(false);
  }
  SetChildActive(lockCameraObject, 1, isCameraLock);
}

void PhotoModeSystem::CinematicCamera() {
  CarCameraInViewOne();
  // `PhotoModeCinematicMode` is a toggle, so the same call starts and ends the cinematic camera.
  if (Ref<PhotoModeReferenceController> reference = PhotoModeReferenceController::Instance()) {
    reference->PhotoModeCinematicMode();
  }
}

void PhotoModeSystem::KVDCameraChangedDistance(float val) {
  if (kvdCam) kvdCam->TPSDistance += val;
}

void PhotoModeSystem::EnsureRotateObject() {
  // Covers a car camera that got its `cam` after `OnStart` had run.
  if (!rotateObject && kvdCam && kvdCam->cam) rotateObject = &kvdCam->cam->Object();
}

void PhotoModeSystem::DroneRotateCameraSlider(float val) {
  EnsureRotateObject();
  // Centred slider: 0 gives a roll of 180 degrees, 0.5 gives 0 and 1 gives -180. The world
  // rotation is replaced, so pitch and yaw become 0.
  if (rotateObject) rotateObject->SetRotation(Euler(0, 0, 180 - 360 * val));
}

void PhotoModeSystem::DroneRotateCameraSliderX(float val) {
  if (rotateObject) rotateObject->SetRotation(Euler(360 * val, 0, 0));
}

void PhotoModeSystem::DroneRotateCameraSliderY(float val) {
  // The roll is held at 90 degrees while the slider turns the yaw: 0.25 gives a yaw of 90.
  if (rotateObject) rotateObject->SetRotation(Euler(0, 360 * val, 90));
}

void PhotoModeSystem::DroneRotateCameraSliderZ(float val) {
  EnsureRotateObject();
  if (rotateObject) rotateObject->SetRotation(Euler(0, 0, 360 * val));
}

void PhotoModeSystem::DroneRotateCameraSliderZ1(float val) {
  EnsureRotateObject();
  // Sets the local rotation, so the tilt is added to the heading of the parent instead of
  // replacing it.
  if (rotateObject) rotateObject->SetLocalRotation(Euler(0, 0, 360 * val));
}

void PhotoModeSystem::UIController() {
  isUIActive = !isUIActive;
  PhotoModeUIColorControl(isUIActive);
}

void PhotoModeSystem::PhotoModeUIColorControl(bool state) {
  for (const auto& [object, normal] : photoModeColor) {
    Ref<Widget> graphic = object ? GraphicOf(*object) : Ref<Widget>();
    if (!graphic) continue;
    Color colour = graphic->color;
    // Only the alpha changes, so a tint applied in the meantime survives hiding and showing.
    // Canvas groups below go fully to 0 instead.
    colour.a = state ? normal.a : 0.001f;
    graphic->color = colour;
  }
  for (const Ref<CanvasGroup>& group : canvasGroupList) {
    if (group) group->alpha = state ? 1.0f : 0.0f;
  }
  // These objects and `hideBackButton` appear when the rest fades, which leaves the player a way
  // to bring the interface back.
  for (const Ref<SceneObject>& object : closeObject) SetActive(object, !state);
  SetActive(hideBackButton, !state);
  SetActive(hideButton, state);
}

void PhotoModeSystem::ResetRotate() {
  // Removes the tilt left by the sliders, so the camera is again aligned with its parent.
  if (rotateObject) rotateObject->SetLocalRotation({});
}

// --- The cinematic camera ----------------------------------------------------------------------------------------

void PhotoModeReferenceController::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  PhotoModeController::photoModeReset.Add(this, &PhotoModeReferenceController::ResetPhotoMode);
}

void PhotoModeReferenceController::OnDestroy() {
  // Needed for the same reason as in `PhotoModeSystem`: the static event outlives this object.
  PhotoModeController::photoModeReset.RemoveAll(this);
  SingletonBehaviour::OnDestroy();
}

void PhotoModeReferenceController::ShowCarCameraPivot(bool shown) {
  if (!kvdCamReference) return;
  // Switches just the pivot, so the car camera's object and its `KVD_Camera` component keep their
  // own state.
  if (Ref<KVD_Camera> rig = kvdCamReference->Get<KVD_Camera>(); rig && rig->pivot) rig->pivot->SetActive(shown);
}

// Runs on each entry through `photoModeReset`, so photo mode begins with the car camera even if
// the cinematic one was left on.
void PhotoModeReferenceController::ResetPhotoMode() {
  cinematicCamera = false;
  SetActive(kvdCamReference, true);
  ShowCarCameraPivot(true);
  SetActive(kvdCinematicObject, false);
}

void PhotoModeReferenceController::PhotoModeCinematicMode() {
  cinematicCamera = !cinematicCamera;
  if (Ref<PhotoModeSystem> system = PhotoModeSystem::Instance()) {
    // The button needs both an attached camera and no cinematic camera, the same rule as in
    // `DiscconectCameraByCar`; change the two together.
    SetActive(system->cameraButton, system->isConnectCar && !cinematicCamera);
  }
  SetActive(kvdCinematicObject, cinematicCamera);
  ShowCarCameraPivot(!cinematicCamera);
}

// Sets fixed states instead of toggling, so it can be called when the cinematic camera is already
// off, as happens on an ordinary exit.
void PhotoModeReferenceController::PhotoModeCinematicModeOff() {
  cinematicCamera = false;
  SetActive(kvdCinematicObject, false);
  SetActive(kvdCamReference, true);
  ShowCarCameraPivot(true);
}

void PhotoModeReferenceController::SetParentReference() {
  if (!referenceCameraObject || !kvdCamReference) return;
  // Keeps the local rotation and scale under the new parent; the position is then zeroed, which
  // puts the object exactly at the car camera's origin.
  referenceCameraObject->SetParent(kvdCamReference, Keep::Local);
  if (Ref<BoxCollider> box = referenceCameraObject->Get<BoxCollider>()) box->SetEnabled(true);
  referenceCameraObject->SetLocalPosition({});
}

}  // namespace zt
