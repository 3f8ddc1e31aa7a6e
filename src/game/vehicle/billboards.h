#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_SceneManager;
class Routine;
class SceneObject;

/// Keeps a name tag, icon or sign turned toward a camera: the showroom's, the driving rig, or whichever the registry
/// names as main in the parking race.
class LookAt : public Component {
 public:
  Ref<SceneObject> Target;
  bool isAllCars = false;   ///< Face the showroom camera "Camera_allcars".
  bool targetType = false;  ///< Face the driving camera rig.
  bool reverseX = false;    ///< Mirror the object, for faces drawn toward -z.
  Vec3 _reversedScale{1};
  Vec3 _forwardVector{};
  bool _notParkingRace = true;
  Ref<KVD_SceneManager> _kvdSceneManager;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// A billboard that may keep some axes of its own facing: with `LockY` an upright sign stays upright when the camera
/// is above or below it. It never turns toward the minimap camera.
class LookAtFreeTarget : public Component {
 public:
  Ref<SceneObject> Target;
  bool LockX = false;
  bool LockY = false;
  bool LockZ = false;
  bool prm = false;  ///< Find the target by name.
  std::string NameToFound = "Camera_allcars";
  std::string mmc = "MiniMapCamera";
  bool reverseX = false;
  Vec3 reversedScale{1};
  Vec3 forwardVector{};

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// Faces straight along the world's z axis, toward the side of it where the target is.
class LookAtCamera : public Component {
 public:
  Ref<SceneObject> target;
  Vec3 lookDir{};
  float savedX = 0;
  float savedY = 0;
  Vec3 targetPos{};

 private:
  void OnUpdate() override;
};

/// Tells the scene which camera is the main one: the registry's, once the registry exists.
class CameraReferenceGiver : public Component {
 protected:
  void OnEnable() override;

 private:
  Routine WaitForRegistry();
  void Give();
};

/// Switches the race's intro camera off half a second after its scene event.
class DelayedRacingCam : public Component {
 public:
  Ref<SceneObject> racingCam;

  void DelayedCamOff();

 private:
  Routine CamOff();
};

/// A test hook of the bus camera: destroying it frees the driving rig from whatever holds it.
class CameraBusTest : public Component {
 public:
  Ref<SceneObject> kvdCamera;

  void Test();

 protected:
  void OnDisable() override;
  void OnDestroy() override;
};

/// Marks a camera that draws far away; it does nothing itself.
class CameraFar : public Component {};

}  // namespace zt
