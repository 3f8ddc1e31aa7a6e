#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Camera;
class KVD_Camera;
class KVD_CarControllerV3;
class RectTransform;
class SceneObject;

/// The photo camera's drag area: dragging turns the detached car camera. Photo mode enables it only while the
/// camera is detached.
class PhotoModeCameraController : public Component,
                                  public PointerDownHandler,
                                  public PointerUpHandler,
                                  public BeginDragHandler,
                                  public DragHandler,
                                  public EndDragHandler {
 public:
  Ref<SceneObject> cam;
  bool isCharacterMode = false;  ///< Keeps the `cam` of the scene (a character's camera).
  float rotX = 0;                ///< Accumulated pitch, degrees.
  float rotY = 0;                ///< Accumulated yaw, degrees.
  Vec3 orgRot{};
  float xAngle = 0;
  float yAngle = 0;
  Vec3 firstPoint{};
  Vec3 firstPosition{};  ///< Subtracted from every drag step.
  Vec3 secondPosition{};
  bool isDrag = false;
  float dir = -1;         ///< -1: a drag to the right turns right and one upward turns up.
  float rotSpeed = 0.1f;  ///< Degrees per pixel of movement and second of frame time.
  float dragSide = 1;
  float temp = 0;

  /// Takes over the camera's present angles.
  void UpdateRotInfo();
  void SliderChanged(float val);

  void OnPointerDown(PointerEvent& /*event*/) override { isDrag = true; }
  void OnPointerUp(PointerEvent& /*event*/) override { isDrag = false; }
  void OnBeginDrag(PointerEvent& event) override { firstPoint = {event.delta.x, event.delta.y, 0}; }
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& /*event*/) override {}

 protected:
  void OnStart() override;
};

/// The zoom knob: held above its rest height it narrows the field of view, below it widens it, the faster the
/// further it is held; released, it springs back and the zoom stops.
class PhotoModeCameraSliderController : public Component,
                                        public BeginDragHandler,
                                        public DragHandler,
                                        public EndDragHandler {
 public:
  bool isCarPhotoMode = true;  ///< Zooms the player's car camera.
  Ref<SceneObject> cam;
  Ref<Camera> camera;
  Ref<RectTransform> rect;
  float minPosY = 0;
  float maxPosY = 0;
  float currentAnchoredPosition = 0;  ///< The rest height; the travel is 50 units either way.
  bool isDrag = false;
  float firstPoint = 0;
  float secondPoint = 0;
  float diff = 0;
  float tempDiff = 0;
  int currentState = -1;       ///< -1 at rest, 0 below the start (zoom out), 1 above (zoom in).
  float zoomMultiple = 0.01f;  ///< Degrees a second per pixel held away from the start.
  float minFov = 20;
  float maxFov = 90;
  bool isActive = false;  ///< The occlusion check may run.
  float distance = 10;    ///< Metres of the occlusion ray.
  LayerMask mask = kAllLayers;
  Color color = colors::kWhite;
  Vec3 tempCam{};
  float sliderVal = 0;

  void SliderChangedValue(float val) { sliderVal = val; }
  /// Puts the camera back where it was when a zoom has run it into something.
  void OccludeRay();
  void ResetFov() {}

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Keeps the car camera at a fixed distance and height from the moving car, behind it, or in front while it
/// reverses.
class PhotoModeCameraLock : public Component {
 public:
  bool isLock = false;
  Ref<SceneObject> camera;  ///< The camera whose distance to the car is measured.
  Ref<KVD_Camera> kvd_Camera;
  Ref<SceneObject> car;
  Ref<KVD_CarControllerV3> kvdCar;
  Vec3 distancePosVector3{};
  float distance = 0;
  float distanceHeight = 0;
  float newDistance = 0;
  float newDistanceHeight = 0;
  Quat currentRotation{};
  int direction = 1;
  int oldDirection = 1;
  float TPSTiltAngle = 0;  ///< Degrees taken off the roll.

  /// Measures the camera's distance and height to the local car; `state` locks or unlocks the follower.
  void FindDistance(bool state);
  void CloseLock() { isLock = false; }
  /// A measured length as the follower keeps it: rounded to thousandths (ties to even), then up to hundredths.
  static double KeptLength(double value);

  int CallOrder() const override { return 1000; }

 private:
  void OnLateUpdate() override;
};

}  // namespace zt
