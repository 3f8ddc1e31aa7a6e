#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class Routine;
class SceneObject;

/// The mouse's movement this frame as an axis: pixels scaled so that a brisk flick gives a few units.
float MouseAxisX();
float MouseAxisY();

/// A smooth camera that circles the player's car from above and behind: the showcase of the win screen. Other
/// components turn it by adding to `rotateAround` and may steer it through the two axes.
class SmoothCamera : public Component {
 public:
  Ref<SceneObject> target;
  float cameraHeight = 55;  ///< Degrees of pitch of the viewing direction.
  float rotateAround = 70;  ///< Degrees of yaw around the car, 0..360.
  float cameraPan = 0;
  float DistanceUp = -2;  ///< Metres, added to the point 2 m over the car.
  float DistanceAway = 0;
  float minDistance = 2;
  float maxDistance = 5;
  float camRotateSpeed = 180;  ///< Degrees a second at a full horizontal axis.
  float HorizontalAxis = 0;
  float VerticalAxis = 0;
  bool RotateAround = false;  ///< Spins by itself, half a degree a frame.
  bool NFSCam = false;        ///< The close chase framing.
  LayerMask CamOcclusion = 0;
  float smooth = 4;
  Vec3 camPosition{};
  Vec3 camMask{};

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
  Routine TakeActiveCar();
  Routine ChaseFraming();

  Ref<SceneObject> placedFor_;  ///< The target last framed.
};

/// Orbits a target with a drag, zooms with the wheel, and after `rotateOnOff` seconds without a drag starts turning on
/// its own, gently faster. Its counters step once a frame, so it turns the same while the game is paused.
class CameraRotate : public Component {
 public:
  Ref<SceneObject> targetObject;
  Vec3 targetOffset{};
  float averageDistance = 5;  ///< Metres.
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 200;
  float ySpeed = 200;
  int yMinLimit = -80;  ///< Degrees of pitch.
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float zoomDampening = 5;
  float rotateOnOff = 1;  ///< Idle time before it turns by itself; 0 or less never.
  float xDeg = 0;
  float yDeg = 0;
  float currentDistance = 0;
  float desiredDistance = 0;
  Quat currentRotation{};
  Quat desiredRotation{};
  Quat rotation{};
  Vec3 position{};
  float idleTimer = 0;
  float idleSmooth = 0;

  /// Folds the angle once into -360..360, then clamps it.
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnEnable() override { Init(); }

 private:
  void Init();
  void OnLateUpdate() override;
};

/// A third-person camera that orbits a point at head height over its object: the mouse turns the point and raises
/// or lowers the camera.
class Camera_movement : public Component {
 public:
  Ref<SceneObject> player_cam;
  Ref<SceneObject> center_point;
  float distance = 4;
  float height = 1.5f;
  float min_height = 0.5f;
  float max_height = 4;
  float orbiting_speed = 60;
  float vertical_speed = 2;

 private:
  void OnUpdate() override;
  void OnLateUpdate() override;
};

/// A free-flying camera: the mouse turns its `Camera` object, W, A, S and D move this object in its own axes.
class RotateMoveCamera1 : public Component {
 public:
  Ref<SceneObject> Camera;
  float sensX = 100;
  float sensY = 100;
  float minY = -45;
  float maxY = 45;
  float minX = -360;
  float maxX = 360;
  float rotationX = 0;
  float rotationY = 0;
  float MouseX = 0;
  float MouseY = 0;

 private:
  void OnUpdate() override;
};

/// Keeps its object looking at the point given by the local position of `_camera`.
class LCamera : public Component {
 public:
  Ref<SceneObject> _camera;
  float m_distance = 2;

 private:
  void OnUpdate() override;
};

}  // namespace zt
