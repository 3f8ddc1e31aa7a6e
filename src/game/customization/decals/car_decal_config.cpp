/*
 * Moves, turns and resizes the chosen decal by touch or mouse and keeps it on the car's body.
 * CarDecalConfig owns four gesture strategies, and StoreDecals points them all at the decal when
 * one spawns. They run only while a decal is stored and the done button is on: resizing in
 * OnUpdate, dragging in OnLateUpdate. Their IsEditing flags decide whether the workshop camera may
 * move. CarDecalCollider records the last position over the body, to which both drags return, and
 * CarDecalUI holds the view index by which the touch drag picks its axes.
 */
#include "game/customization/decals/car_decal_config.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

namespace {

// Compares the squared length, so anything shorter than 0.00001 counts as zero. The touch drag
// also relies on this to recognise a cleared start point.
bool IsZero(Vec2 v) { return glm::dot(v, v) < 1e-10f; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Drag

void CarDecalSwipe::Execute() {
  const std::vector<Touch>& touches = Input::Touches();
  Ref<CarDecalController> editor = CarDecalController::Instance();
  // Clearing the point whenever this is not a one-finger drag keeps the next drag from jumping by
  // the distance between the two touches.
  if (touches.size() != 1 || !editor || !editor->isDragPanelActive) {
    _prevPoint = {};
    return;
  }
  const Touch& touch = touches[0];
  // A finger that rests also clears the point, so its next moving frame starts the drag anew.
  if (touch.phase != TouchPhase::Moved) {
    _prevPoint = {};
    return;
  }
  if (IsZero(_prevPoint)) {
    _prevPoint = touch.position;
    return;
  }
  // Screen pixels to metres on the body; the first moving frame only records where the drag starts.
  const float right = (touch.position.x - _prevPoint.x) / 1000;
  // 50 pixels of finger travel move the decal by 0.05.
  const float up = (touch.position.y - _prevPoint.y) / 1000;
  // Advanced before the decal is checked, so travel made without a decal does not pile up and
  // throw the next one across the body.
  _prevPoint = touch.position;
  if (!decalObject || !carDecalUI) return;
  Vec3 p = decalObject->LocalPosition();
  // Each view shows the car from one side; the decal follows the finger across that side.
  switch (carDecalUI->Iter()) {
    case 0:  // From the right: the car's front is on the screen's right.
      p = {p.x, p.y + up, p.z + right};
      break;
    case 1:  // From behind.
      p = {p.x + right, p.y + up, p.z};
      break;
    case 2:  // From the left: the front is on the screen's left.
      p = {p.x, p.y + up, p.z - right};
      break;
    case 3:  // The bonnet, from in front and above.
      p = {p.x - right, p.y, p.z - up};
      break;
    default:
      return;
  }
  decalObject->SetLocalPosition(p);
  // The move is made first and taken back if the decal is off the body. isOnCar is renewed in the
  // collider's fixed update, so it describes the last physics step.
  if (carDecalCollider && !carDecalCollider->isOnCar) decalObject->SetLocalPosition(carDecalCollider->lastGoodPos);
}

// ---------------------------------------------------------------------------------------------------------------
// Pinch and turn

float CarDecalZoomAndRotate::TurnAngleDelta(Vec2 firstBefore, Vec2 secondBefore, Vec2 first, Vec2 second) {
  // Compares the direction of the line between the fingers before and after the move. From 170 to
  // -170 degrees the raw change is -340; adding 360 makes it 20, the short way round. The result
  // is scaled by pi / 2, so the decal turns about 31.4 degrees for those 20.
  const Vec2 before = secondBefore - firstBefore;
  const Vec2 now = second - first;
  if (IsZero(before) || IsZero(now)) return 0;
  const bool moved = !IsZero(first - firstBefore) || !IsZero(second - secondBefore);
  if (!moved) return 0;
  float change = (std::atan2(now.y, now.x) - std::atan2(before.y, before.x)) * kRadToDeg;
  if (change > 180) change -= 360;
  if (change < -180) change += 360;
  return change * kPi / 2;
}

void CarDecalZoomAndRotate::Execute() {
  const std::vector<Touch>& touches = Input::Touches();
  if (touches.size() != 2 || !projector || !decalObject) return;
  const Touch& a = touches[0];
  const Touch& b = touches[1];
  // Either finger landing starts a new pinch, which takes the present distance and size as its
  // baseline.
  if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
    initialFingersDistance = glm::distance(a.position, b.position);
    initialScale = projector->orthographicSize;
  }
  // The wheel's pinch keeps its two fingers level: it resizes and never turns.
  if (!a.fromWheel) {
    // Position minus delta gives where each finger was before this move, so no earlier positions
    // need storing.
    const float change = TurnAngleDelta(a.position - a.delta, b.position - b.delta, a.position, b.position);
    // Multiplying on the right turns the decal about its own z axis, whatever way it faces on the
    // body.
    if (change != 0) decalObject->SetRotation(decalObject->Rotation() * Euler(0, 0, change));
  }
  if (a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved && initialFingersDistance > 0) {
    // The size is always worked out from the start of the pinch, not from the last frame, so small
    // errors do not add up. Fingers going from 200 to 300 pixels apart turn a size of 0.4 into
    // 0.6, before the limits apply. The check for a positive starting distance prevents a division
    // by zero.
    float size = glm::distance(a.position, b.position) / initialFingersDistance * initialScale;
    carDecalBehaviours = carDecalBehaviours | CarDecalBehaviours::IsEditing;
    if (size >= kMaxSize) {
      size = kMaxSize;
    } else if (size <= kMinSize) {
      size = kMinSize;
    }
    projector->orthographicSize = size;
    // Raised after the limits are applied, so listeners hear the size that the projector really
    // has.
    onDecalSizeChange.Raise(size);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The mouse's own pair

void PCCarDecalSwipe::Execute() {
  // Letting go of the button is what ends a mouse drag. The flag is cleared here because
  // OnDecalEditingEnd covers only the touch strategies.
  if (!Input::SecondaryHeld()) {
    isMouseDragging = false;
    carDecalBehaviours = carDecalBehaviours & ~CarDecalBehaviours::IsEditing;
    return;
  }
  isMouseDragging = true;
  // Without a decal the IsEditing flag is not raised, so the drag does not hold the camera.
  if (!decalObject) return;
  carDecalBehaviours = carDecalBehaviours | CarDecalBehaviours::IsEditing;
  const Vec2 delta = Input::PointerDelta() * kMetresPerPixel;
  // Along the decal's own right and up, in its parent's frame: the projection depth stays.
  const Quat turn = decalObject->LocalRotation();
  const Vec3 moved = decalObject->LocalPosition() + turn * kRight * delta.x + turn * kUp * delta.y;
  decalObject->SetLocalPosition(moved);
  if (carDecalCollider && !carDecalCollider->isOnCar) decalObject->SetLocalPosition(carDecalCollider->lastGoodPos);
  // Raised last, so listeners get the position after any return to lastGoodPos.
  onDecalPosChange.Raise(decalObject->LocalPosition());
}

void PCCarDecalZoomAndRotate::Execute() {
  if (Input::PointerDown() && !decalObject) {
    Log::Info("No decal to resize");
    return;
  }
  const float wheel = Input::Wheel();
  // Without a projector the wheel is left unconsumed for others to use.
  if (wheel == 0 || !projector) return;
  // The wheel is the mouse's resize here, not a pinch for the touch strategy.
  Input::ConsumeWheel();
  // Only the wheel's sign counts; the step comes from the frame time. A frame of 0.02 seconds
  // changes the size by 0.1.
  const float step = 5 * static_cast<float>(Clock::DeltaTime());
  const float size = wheel > 0 ? std::min(projector->orthographicSize + step, kMaxSize)
                               : std::max(projector->orthographicSize - step, kMinSize);
  projector->orthographicSize = size;
  onDecalSizeChange.Raise(size);
}

// ---------------------------------------------------------------------------------------------------------------
// The configuration

CarDecalConfig::CarDecalConfig() {
  // The strategies are made here so that they exist before any engine callback; the methods below
  // use them without a null check.
  swipe = std::make_unique<CarDecalSwipe>();
  zoom = std::make_unique<CarDecalZoomAndRotate>();
  mouseSwipe = std::make_unique<PCCarDecalSwipe>();
  mouseZoom = std::make_unique<PCCarDecalZoomAndRotate>();
}

// Keeps the camera once found. The garage may have no current camera yet, so a failed search
// leaves the field empty and the next call tries again.
void CarDecalConfig::FindCamera() {
  if (atolyeCamera) return;
  if (!workshopCamera) {
    if (Ref<GarageManager> garage = GarageManager::Instance()) workshopCamera = garage->currentCamera;
  }
  if (workshopCamera) atolyeCamera = workshopCamera->Get<MenuCamera>();
}

void CarDecalConfig::OnStart() {
  cam = Camera::Main();
  FindCamera();
  carDecalBehaviours = CarDecalBehaviours::None;
  swipe->carDecalUI = carDecalUI;
  swipe->mainCamera = cam;
}

void CarDecalConfig::OnEnable() { CarDecalController::onSpawnDecal.Add(this, &CarDecalConfig::StoreDecals); }

void CarDecalConfig::OnDisable() {
  SetDoneButton(false);
  CarDecalController::onSpawnDecal.Remove(this, &CarDecalConfig::StoreDecals);
  // Here true means that no gesture holds the camera, as in OnLateUpdate, so the camera is free
  // again once the editor closes.
  if (atolyeCamera) atolyeCamera->IsDecalEditing = true;
}

void CarDecalConfig::SetDoneButton(bool on) {
  _isDoneButton = on;
  FindCamera();
  if (atolyeCamera) atolyeCamera->isDoneButt = on;
}

// All four strategies get the same decal, so touch and mouse cannot act on different ones. A decal
// without a CarDecalPrefab leaves the projector empty: it can still be dragged, but not resized.
void CarDecalConfig::StoreDecals(Ref<SceneObject> decal) {
  if (!decal) {
    Log::Info("StoreDecal is null");
    return;
  }
  Log::Info("Decal {}", decal->Name());
  _projector_gameoject = decal;
  Ref<CarDecalPrefab> prefab = decal->Get<CarDecalPrefab>();
  Ref<Projector> shown = prefab ? prefab->DecalProjector() : Ref<Projector>{};
  for (IZoomAndRotateDecal* resize : {zoom.get(), mouseZoom.get()}) {
    resize->projector = shown;
    resize->decalObject = decal;
  }
  for (ISwipeDecal* drag : {swipe.get(), mouseSwipe.get()}) {
    drag->projector = shown;
    drag->decalObject = decal;
    // The trigger box is found even while its object is switched off.
    drag->carDecalCollider = decal->GetInChildren<CarDecalCollider>(Inactive::Include);
    drag->carDecalUI = carDecalUI;
  }
  isDecal = true;
}

// Sets the angle instead of adding to it: calling this twice with 90 leaves the decal at 90. The
// other two angles stay as they were.
void CarDecalConfig::RotateAmount(float degrees) {
  if (!_projector_gameoject) return;
  const Vec3 angles = _projector_gameoject->LocalEulerAngles();
  _projector_gameoject->SetLocalEulerAngles({angles.x, angles.y, degrees});
}

// Swaps IsEditing for IsEditingEnds on the touch pair. The mouse drag clears its own flag, and the
// mouse resize never raises one.
void CarDecalConfig::OnDecalEditingEnd() {
  for (CarDecalBehaviours* flags : {&swipe->carDecalBehaviours, &zoom->carDecalBehaviours}) {
    *flags = (*flags | CarDecalBehaviours::IsEditingEnds) & ~CarDecalBehaviours::IsEditing;
  }
}

// The check for the end of a pinch stands outside the done button's condition. If the button goes
// off in mid-pinch, the flag is still cleared and the camera does not stay held.
void CarDecalConfig::OnUpdate() {
  if (isDecal && _isDoneButton) {
    // The mouse's wheel resizes first and keeps its pinch from the touch strategy.
    mouseZoom->Execute();
    zoom->Execute();
  }
  // A pinch ends when its fingers lift.
  if (Has(zoom->carDecalBehaviours, CarDecalBehaviours::IsEditing) && Input::TouchCount() < 2) OnDecalEditingEnd();
}

void CarDecalConfig::OnLateUpdate() {
  if (atolyeCamera) {
    // The flag reads the other way round from its name: it is true while none of the three
    // strategies is editing. It is set before the drags run, so a mouse drag that begins in this
    // frame reaches the camera at the next late update.
    atolyeCamera->IsDecalEditing = !Has(swipe->carDecalBehaviours, CarDecalBehaviours::IsEditing) &&
                                   !Has(zoom->carDecalBehaviours, CarDecalBehaviours::IsEditing) &&
                                   !Has(mouseSwipe->carDecalBehaviours, CarDecalBehaviours::IsEditing);
  }
  if (isDecal && _isDoneButton) {
    swipe->Execute();
    mouseSwipe->Execute();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The trigger box

void CarDecalCollider::OnFixedUpdate() {
  Ref<SceneObject> decal = Object().Parent();
  if (!decal) return;
  // The decal lies over the body when a ray along its projection meets the body within its depth.
  const Vec3 forward = decal->Forward();
  // The ray starts 0.3 behind the decal and is 1.0 long, so it finds a body up to 0.7 in front of
  // it. Starting behind also catches a surface that the decal has sunk into slightly.
  const Vec3 from = decal->Position() - forward * 0.3f;
  const std::optional<RaycastHit> hit = Physics::Raycast(from, forward, 1.0f, QueryFilter(MaskOf(layer::kDecal)));
  isOnCar = hit && hit->collider && hit->collider->Object().HasTag("Player");
  // Stored in the parent's frame, which is what the drags hand back to SetLocalPosition.
  if (isOnCar) lastGoodPos = decal->LocalPosition();
}

// ---------------------------------------------------------------------------------------------------------------
// Views

void CarDecalUI::NextSpesification() {
  // The four views form a ring, so 3 is followed by 0. The numbering must match the cases in
  // CarDecalSwipe, or the decal would move along the wrong axes.
  SetIter(Iter() >= 3 ? 0 : Iter() + 1);
  Refresh();
}

void CarDecalUI::PrevSpesification() {
  SetIter(Iter() <= 0 ? 3 : Iter() - 1);
  Refresh();
}

void CarDecalUI::Refresh() {
  // A negative index becomes a huge number in the cast, so this one comparison rejects both ends.
  // The camera is still moved when there is no caption to show.
  if (baseText && static_cast<size_t>(Iter()) < textContents.size()) {
    baseText->text = LanguageHandler::GetString(textContents[static_cast<size_t>(Iter())]);
  }
  WorkShopCamera();
}

void CarDecalUI::WorkShopCamera() {
  if (workshopCam) workshopCam->ChangeCameraTransform(workShopCameraType.at(Iter()));
}

}  // namespace zt
