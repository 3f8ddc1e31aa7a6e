/*
 * Steers cameras from the mouse, the keyboard or axes that other code sets. SmoothCamera,
 * CameraRotate and Camera_movement place the camera in late update, after the regular updates have
 * moved what it follows. Camera_movement splits the work: its update moves and turns the pivot,
 * and its late update places the camera from that pivot. Angles and distances live in the
 * components' fields and build up from frame to frame, so a frame starts from what the last one
 * left.
 */
#include "game/vehicle/showcase_cameras.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/physics.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

/// Pixels of pointer travel per unit of the mouse axes.
constexpr float kPixelsPerAxisUnit = 10;
/// The orbit camera's counters step by this each frame, whatever the frame time.
constexpr float kOrbitStep = 0.02f;

}  // namespace

float MouseAxisX() { return Input::PointerDelta().x / kPixelsPerAxisUnit; }
float MouseAxisY() { return Input::PointerDelta().y / kPixelsPerAxisUnit; }

// ---- SmoothCamera

void SmoothCamera::OnStart() {
  StartRoutine(TakeActiveCar(), "TakeActiveCar");
  // The plain range is written before ChaseFraming starts, so that the chase range of 1.8 to 3.5 m
  // replaces it. Distances set earlier from outside are overwritten here.
  minDistance = 2;
  maxDistance = 5;
  if (NFSCam) StartRoutine(ChaseFraming(), "ChaseFraming");
}

// Looks for the car once, before the wait; with no active car at that moment, target keeps the
// value it had.
Routine SmoothCamera::TakeActiveCar() {
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance(); registry && registry->activePlayerVehicle) {
    target = registry->activePlayerVehicle->Object();
  }
  co_await NextFrame();
}

Routine SmoothCamera::ChaseFraming() {
  minDistance = 1.8f;
  maxDistance = 3.5f;
  DistanceUp = -2.25f;
  rotateAround = 170;
  co_return;
}

void SmoothCamera::OnLateUpdate() {
  if (target) {
    const Vec3 focus = target->Position() + kUp * 2.0f;
    // The vector (1, 1, 1) is about 1.73 long, so a DistanceAway of 2 sets the camera about 3.5 m
    // off. The default DistanceUp of -2 cancels the 2 m lift of focus in the line below.
    const Vec3 along = Euler(cameraHeight, rotateAround, cameraPan) * Vec3(1, 1, 1);
    camPosition = camMask = focus + kUp * DistanceUp - along * DistanceAway;
    if (CamOcclusion != 0) {
      // A hit pulls the camera in sideways only, to half a metre off the surface along its normal;
      // the height stays as computed.
      if (auto hit = Physics::Linecast(focus, camMask, QueryFilter::Solids(CamOcclusion, &target->Root()))) {
        camPosition.x = hit->point.x + hit->normal.x * 0.5f;
        camPosition.z = hit->point.z + hit->normal.z * 0.5f;
      }
    }
    // A new target is framed at once; after that the camera glides, rather than flying in from where it stood.
    const bool framed = placedFor_ == target;
    // At 60 frames a second this covers about 7% of the remaining gap each frame; a frame of 0.25
    // s or more covers it all.
    Object().SetPosition(framed ? Lerp(Object().Position(), camPosition, Clamp01(Clock::DeltaTime() * 4)) : camPosition);
    placedFor_ = target;
    Object().LookAt(target->Position());
  }
  // The wrap comes before this frame's turning, so the yaw can stand slightly outside 0..360 until
  // the next frame.
  if (rotateAround > 360) rotateAround = 0;
  if (rotateAround < 0) rotateAround += 360;
  if (RotateAround) rotateAround += 0.5f;
  rotateAround += HorizontalAxis * camRotateSpeed * Clock::DeltaTime();
  DistanceAway = Clamp(DistanceAway + VerticalAxis, minDistance, maxDistance);
}

// ---- CameraRotate

float CameraRotate::ClampAngle(float angle, float min, float max) {
  // Folding comes first: 370 with limits of -80..80 gives 10, where clamping alone would give 80.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

// Runs each time the component is enabled, so the orbit restarts from the object's present
// rotation.
void CameraRotate::Init() {
  if (!targetObject) {
    SceneObject& made = SceneObject::Create("Cam Target");
    made.SetPosition(Object().Position() + Object().Forward() * averageDistance);
    targetObject = made;
  }
  currentDistance = desiredDistance = averageDistance;
  rotation = currentRotation = desiredRotation = Object().Rotation();
  // Where the camera already looks: signed, so that the orbit starts from there instead of swinging to the mirror
  // image of its heading first.
  const Vec3 angles = Object().EulerAngles();
  xDeg = angles.y > 180 ? angles.y - 360 : angles.y;
  // The sign matters for the pitch limits: 350 becomes -10 and passes, while an unsigned 350 would
  // be clamped to 80.
  yDeg = angles.x > 180 ? angles.x - 360 : angles.x;
  position = targetObject->Position() - (rotation * kForward * currentDistance + targetOffset);
}

void CameraRotate::OnLateUpdate() {
  if (!targetObject) return;
  const float mouseX = MouseAxisX();
  const float mouseY = MouseAxisY();
  if (Input::SecondaryHeld() && Input::KeyHeld(Key::Alt) && Input::KeyHeld(Key::Control)) {
    // The step is proportional to the distance: with a zoomSpeed of 40, one axis unit changes it
    // by a tenth, or 0.5 m at 5 m.
    desiredDistance -= mouseY * kOrbitStep * zoomSpeed * 0.125f * std::abs(desiredDistance);
  } else if (Input::PointerHeld()) {
    xDeg += mouseX * xSpeed * kOrbitStep;
    yDeg -= mouseY * ySpeed * kOrbitStep;
    yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
    desiredRotation = Euler(yDeg, xDeg, 0);
    currentRotation = Object().Rotation();
    rotation = Slerp(currentRotation, desiredRotation, kOrbitStep * zoomDampening);
    Object().SetRotation(rotation);
    idleTimer = 0;
    idleSmooth = 0;
  } else {
    idleTimer += kOrbitStep;
    // The timer gains 0.02 a frame, so a rotateOnOff of 1 passes after about 50 frames. idleSmooth
    // then feeds its own growth up to 1, where the default xSpeed turns 0.2 degrees a frame.
    if (rotateOnOff > 0 && idleTimer > rotateOnOff) {
      idleSmooth = Clamp01(idleSmooth + (idleSmooth + kOrbitStep) * 0.005f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
    desiredRotation = Euler(yDeg, xDeg, 0);
    currentRotation = Object().Rotation();
    rotation = Slerp(currentRotation, desiredRotation, kOrbitStep * zoomDampening * 2);
    Object().SetRotation(rotation);
  }
  desiredDistance -= Input::Wheel() * kOrbitStep * zoomSpeed * std::abs(desiredDistance);
  // A minimum above zero keeps the proportional zoom working, since at a distance of 0 its steps
  // would be 0 too.
  desiredDistance = Clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = Lerp(currentDistance, desiredDistance, kOrbitStep * zoomDampening);
  position = targetObject->Position() - (rotation * kForward * currentDistance + targetOffset);
  Object().SetPosition(position);
}

// ---- Camera_movement

void Camera_movement::OnUpdate() {
  if (!center_point) return;
  const float dt = Clock::DeltaTime();
  center_point->SetPosition(Object().Position() + kUp * 1.57f);
  center_point->Rotate({0, MouseAxisX() * dt * orbiting_speed, 0});
  height = Clamp(height - vertical_speed * MouseAxisY() * dt, min_height, max_height);
}

void Camera_movement::OnLateUpdate() {
  if (!center_point || !player_cam) return;
  const Vec3 centre = center_point->Position();
  // By default the camera stands 4 m behind the pivot and 1.5 m above it, looking down at about 21
  // degrees.
  player_cam->SetPosition(centre - center_point->Forward() * distance + kUp * height);
  player_cam->LookAt(centre);
}

// ---- RotateMoveCamera1

void RotateMoveCamera1::OnUpdate() {
  const float dt = Clock::DeltaTime();
  const float mouseX = MouseAxisX();
  const float mouseY = MouseAxisY();
  // MouseX and MouseY hold the last frame's movement, not a position; a resting mouse gives 0
  // twice and leaves the angles unwritten.
  if (mouseX != MouseX || mouseY != MouseY) {
    rotationX += mouseX * sensX * dt;
    rotationY = Clamp(rotationY + mouseY * sensY * dt, minY, maxY);
    if (Camera) Camera->SetLocalEulerAngles({-rotationY, rotationX, 0});
  }
  MouseX = mouseX;
  MouseY = mouseY;
  constexpr float kStep = 0.1f;  // metres a frame
  // W wins over S, and D over A. The two pairs add up, so W with D moves about 0.14 m a frame.
  if (Input::KeyHeld(Key::W)) {
    Object().Translate(kForward * kStep);
  } else if (Input::KeyHeld(Key::S)) {
    Object().Translate(-kForward * kStep);
  }
  if (Input::KeyHeld(Key::D)) {
    Object().Translate(kRight * kStep);
  } else if (Input::KeyHeld(Key::A)) {
    Object().Translate(-kRight * kStep);
  }
}

// ---- LCamera

void LCamera::OnUpdate() {
  if (_camera) Object().LookAt(_camera->LocalPosition(), kUp);
}

}  // namespace zt
