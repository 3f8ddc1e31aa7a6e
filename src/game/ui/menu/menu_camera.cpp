/*
 * Turns touches into the orbit of a menu camera. In OnUpdate a pinch writes a new distance and
 * isZoomActive to the garage's current camera; in OnLateUpdate swipes add to the static Velocity,
 * which the orbit cameras share, and the yaw and pitch axes take it up before the camera is placed
 * around its target. The zoom flag set in the first step holds swipes off in the second.
 * Separately, MenuRotationController keeps the stack of open panels.
 */
#include "game/ui/menu/menu_camera.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/widget.h"
#include "game/garage/garage_manager.h"
#include "game/social/profile_view.h"
#include "game/workshop/atolye_camera.h"

namespace zt {

MenuCameraSetup::MenuCameraSetup(Platforms platform) {
  if (platform == Platforms::Nintento) {
    *this = MenuCameraSetup();
    AllCarsCameraSettings = {};
    RotationSpeed = XAxis_RotationSmoothing = YAxis_RotationSmoothing = RotateAmount = 0;
    XAxis_RotationSensitivity = YAxis_RotationSensitivity = Zoom_Smoothness = Zoom_Sensitivity = 0;
    RotationLimit = CameraZoomRange_FOV = CameraZoomRange_ZAxis = {};
    zoomMode = ZoomMode::CameraFieldOfView;
    return;
  }
  const bool pc = platform == Platforms::PC;
  AllCarsCameraSettings = {-1483.825f, 1};
  RotationSpeed = pc ? 0.08f : 0.02f;
  XAxis_RotationSmoothing = pc ? 4 : 6;
  YAxis_RotationSmoothing = pc ? 5 : 6;
  XAxis_RotationSensitivity = pc ? 3 : 1;
  YAxis_RotationSensitivity = pc ? 0.1f : 0.02f;
  RotationLimit = pc ? Vec2(1, 80) : Vec2(1, 40);
  zoomMode = pc ? ZoomMode::CameraFieldOfView : ZoomMode::ZAxisDistance;
  CameraZoomRange_FOV = pc ? Vec2(10, 30) : Vec2(15, 25);
  CameraZoomRange_ZAxis = pc ? Vec2(10, 17) : Vec2(5, 15);
  Zoom_Smoothness = pc ? 2 : 5;
  Zoom_Sensitivity = pc ? 2 : 0.01f;
}

void MenuCameraSwipe::Execute() {
  MenuCameraSetup& m = menuSetup;
  for (const Touch& touch : Input::Touches()) {
    if (touch.fromWheel) continue;
    const auto held = std::find(widgetFingers.begin(), widgetFingers.end(), touch.fingerId);
    if (held != widgetFingers.end()) {
      if (touch.IsOver()) widgetFingers.erase(held);
      continue;
    }
    // Only the first contact is tested against widgets: a finger that starts on the open view goes
    // on turning the camera when it slides over a button.
    const Ref<Widget> over = touch.phase == TouchPhase::Began ? EventSystem::TopWidgetAt(touch.position) : Ref<Widget>();
    if (over && !over->Object().GetInParents<OrbitDragThrough>()) {
      // An id stored after its touch has ended would stay in the list and make the next touch with
      // that id be ignored.
      if (!touch.IsOver()) widgetFingers.push_back(touch.fingerId);
      continue;
    }
    if (!swipeStarted || touch.phase == TouchPhase::Began) {
      swipeStartPos = touch.position;
      touched = true;
    }
    bool skipEnd = false;
    if (touch.phase == TouchPhase::Moved || !swipeStarted || !swipeEnd) {
      // With the defaults, the clock is renewed within 25 units of the start, and past 30 the
      // swipe is marked as ended. Moved touches still add to Velocity after that, so a long drag
      // keeps turning the camera.
      if (Distance(swipeStartPos, touch.position) < m.minSwipeMagnitude) {
        swipeEnd = false;
        swipeStarted = true;
        touched = true;
        m.swipeStartTime = Clock::Time();
        m.swipeTouchId = static_cast<float>(touch.fingerId);
      }
      Velocity::x += m.XAxis_RotationSensitivity * touch.delta.x;
      Velocity::y -= m.YAxis_RotationSensitivity * touch.delta.y;
      skipEnd = !swipeStarted && swipeEnd && touch.fingerId != static_cast<int>(m.swipeTouchId);
    }
    if (!skipEnd) {
      // The magnitude doubles as the time limit of a swipe.
      if (Clock::Time() - m.swipeStartTime > m.minSwipeMagnitude ||
          Distance(swipeStartPos, touch.position) > m.maxSwipeLenght) {
        swipeEnd = true;
      }
    }
    if ((swipeStarted || touch.fingerId == static_cast<int>(m.swipeTouchId)) && touch.IsOver()) {
      swipeEnd = swipeStarted = touched = false;
    }
  }
}

void MenuCameraZoom::Execute(float zAxis) {
  MenuCamera_SO* settings = MenuCamera_SO::Instance();
  if (!settings) {
    Log::Error("MenuCamera zoom için MenuCamera_SO yüklenemedi..");
    return;
  }
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<SceneObject> current = garage ? garage->currentCamera : nullptr;
  Ref<MenuCamera> orbit = current ? current->Get<MenuCamera>() : nullptr;
  std::vector<Touch> fingers;
  for (const Touch& touch : Input::Touches()) fingers.push_back(touch);
  if (fingers.size() != 2) {
    if (orbit) orbit->isZoomActive = false;
    return;
  }
  const Touch& a = fingers[0];
  const Touch& b = fingers[1];
  const float before = Distance(a.position - a.delta, b.position - b.delta);
  const float now = Distance(a.position, b.position);
  // Spreading the fingers from 200 to 300 apart at the default sensitivity gives (200 - 300) *
  // 0.01 = -1, so a distance of 9 becomes 8 before the limits apply.
  float z = zAxis + (before - now) * settings->Zoom_Sensitivity;
  if (!orbit) return;
  const Vec2 range = settings->CameraZoomRange_ZAxis;
  const std::string& name = current->Name();
  if (current->Get<AtolyeCamera>()) {
    // The workshop's bay is small: the camera stays close to the car.
    z = Clamp(z, 4.0f, 7.0f);
  } else if (name == "Main Camera") {
    z = Clamp(z, range.x, range.y);
  } else if (name == "Camera_allcars") {
    z = Clamp(z, range.x, 15.0f);
  } else {
    z = Clamp(z, range.x, range.y);
  }
  orbit->isZoomActive = true;
  orbit->zAxis = z;
}

void MenuCamera::OnWake() {
  camera_ = Get<Camera>();
  platforms = Platforms::Mobile;
  zoom_ = std::make_unique<MenuCameraZoom>();
  swipe_ = std::make_unique<MenuCameraSwipe>();
}

void MenuCamera::OnEnable() {
  if (Ref<GarageManager> garage = GarageManager::Instance()) garage->currentCamera = Object();
}

bool MenuCamera::IsAllCars() const { return Object().Name().find(levelName) != std::string::npos; }

void MenuCamera::OnStart() {
  tempEulerAngles = Object().EulerAngles();
  if (!menuCameraSetup) menuCameraSetup = MakeAsset<MenuCamera_SO>();
  if (camera_) menuCameraSetup->cameraFOV = camera_->fieldOfView;
  // The axis is kept in swipe units, so degrees are divided by the speed that OnLateUpdate
  // multiplies by: 90 degrees at 0.02 is stored as 4500. The lower bound avoids a division by
  // zero.
  xRotationAxis = IsAllCars() ? menuCameraSetup->AllCarsCameraSettings.x
                              : StartRotation / std::max(menuCameraSetup->RotationSpeed, 1e-6f);
}

void MenuCamera::OnUpdate() {
  multipleTouch = Input::TouchCount() > 1;
  if (!IsDecalActive) zoom_->Execute(zAxis);
}

// Takes off at most one full turn before clamping: with limits 1 and 40, 370 becomes 10, and -365
// becomes -5 and then 1.
float MenuCamera::ClampAngleBetweenMinAndMax(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

void MenuCamera::OnLateUpdate() {
  if (isDoneButt || !menuCameraSetup) return;
  const MenuCameraSetup& s = *menuCameraSetup;
  const float t = Clock::DeltaTime();
  if (!garageTopObject.empty()) {
    // Reads the position before this frame's move, which comes further down.
    const bool high = Object().Position().y >= posY;
    for (const Ref<SceneObject>& roof : garageTopObject) {
      if (roof) roof->SetActive(!high);
    }
  }
  if (s.AutoRotate) Velocity::x += s.XAxis_RotationSensitivity * t;
  if (!target) return;
  xRotationAxis += Velocity::x;
  yRotationAxis = ClampAngleBetweenMinAndMax(yRotationAxis + Velocity::y, s.RotationLimit.x, s.RotationLimit.y);
  // The axes have already taken this frame's velocity, so a new swipe is damped once and moves the
  // camera in the next frame.
  if (Interactable && IsDecalEditing && !isZoomActive) swipe_->Execute();
  const Quat rotation = Euler(yRotationAxis, xRotationAxis * s.RotationSpeed, 0);
  Object().SetRotation(rotation);
  // The offset is rotated with the camera, so RotateAmount lifts it along its own up direction and
  // not the world's.
  Object().SetPosition(target->Position() + rotation * Vec3(0, s.RotateAmount, -zAxis));
  // The cap at 1 stops a long frame from overshooting zero: 0.25 s at smoothing 6 gives 1.5, which
  // would reverse the turn at half its speed.
  Velocity::x = LerpUnclamped(Velocity::x, 0, std::min(1.0f, t * s.XAxis_RotationSmoothing));
  Velocity::y = LerpUnclamped(Velocity::y, 0, std::min(1.0f, t * s.YAxis_RotationSmoothing));
}

// Also runs when the camera is disabled. Resets only the angles; zAxis and Velocity keep their
// values.
void MenuCamera::ResetCamera() {
  const float speed = menuCameraSetup ? std::max(menuCameraSetup->RotationSpeed, 1e-6f) : 0.02f;
  if (IsAllCars()) {
    yRotationAxis = 4.556f;
    xRotationAxis = menuCameraSetup ? menuCameraSetup->AllCarsCameraSettings.x : 0;
  } else {
    yRotationAxis = 1;
    xRotationAxis = StartRotation / speed;
  }
}

void MenuCamera::GoBack() {
  ResetCamera();
  zAxis = lastDistance;
}

void MenuCamera::OTDLobbyCameraSettings() {
  // Saved before zAxis is replaced, for GoBack to restore; a second call before GoBack would
  // overwrite the saved distance.
  lastDistance = zAxis;
  yRotationAxis = tempRotation;
  zAxis = tempDistance;
}

void MenuCamera::ResetPivotTargeting() { target = targetPivotObj; }

// Does not activate the panel itself; that is left to the caller. A panel already anywhere in the
// stack is ignored.
void MenuRotationController::OpenObject(Ref<SceneObject> panel) {
  if (!panel || std::find(openObjects.begin(), openObjects.end(), panel) != openObjects.end()) return;
  if (!openObjects.empty() && openObjects.back()) openObjects.back()->SetActive(false);
  openObjects.push_back(panel);
}

void MenuRotationController::CloseObject(Ref<SceneObject> panel) {
  if (panel) panel->SetActive(false);
  std::erase(openObjects, panel);
  if (!openObjects.empty()) {
    if (openObjects.back()) openObjects.back()->SetActive(true);
  } else if (panel && panel->Get<ProfileView>()) {
    // A profile view is made for the player it shows; the next one is made afresh.
    panel->Destroy();
  }
}

}  // namespace zt
