#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class AtolyeCamera;
class Button;
class Routine;

/// The workshop's named views.
enum class WorkShopCameraType {
  Default = 0,
  Paint = 1,
  Wrap = 2,
  Tune = 3,
  Upgrade = 4,
  BodyColor = 5,
  JantColor = 6,
  CaliperColor = 7,
  LightColor = 8,
  RightWrap = 9,
  LeftWrap = 10,
  FrontWrap = 11,
  BackWrap = 12,
  Plate = 13,
  Jant = 14,
  Neon = 15,
  WindowTint = 16,
  TireColor = 17,
  HoodScope = 18,
  Spoiler = 19,
  RearLightColor = 20,
  Exhaust = 21,
  RingColor = 22,
};

/// One view: its distance, and its yaw (rotation units of the orbit camera) and pitch (degrees).
struct WorkShopCameraTypeInfo {
  float zAxis = 6.9f;
  Vec3 minClamp{};
  Vec3 maxClamp{};
  Vec3 cameraTransformInfo{};  ///< x: yaw; y: pitch; z: unused.
};

/// Timed moves of the workshop camera: to a named view in 2 s, the entry move, the move back and 90-degree steps.
class AtolyeCamAnimations : public Component {
 public:
  static constexpr float angle = 90;
  float moveRotation = 45;
  float targetRotation = 0;
  Ref<AtolyeCamera> atolyeCamera;
  Ref<Button> leftButton, rightButton;
  WorkShopCameraType currentCameraType = WorkShopCameraType::Default;
  std::map<WorkShopCameraType, WorkShopCameraTypeInfo> workShopCameraAnimInfo;
  /// Cars whose views are corrected for their size.
  std::vector<std::string> workshopCameraDistanceCar = {"fire_merso"};
  int Count = 0;
  float yAxis = 3;
  float zAxis = 4;
  RoutineHandle animCoroutine;

  void ChangeCameraTransform(int cameraType);
  void ChangeCameraTransform(WorkShopCameraType cameraType);
  void PlayStartAnim();
  void PlayAnimOrigin();
  void PlayAnimNext();
  void PlayAnimPrev();
  void ButtonControl(bool state);
  void ExCamControl();
  /// The view targets for the current car: yaw (rotation units), pitch, distance.
  Vec3 TargetOf(WorkShopCameraType type) const;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  /// While decals are edited the orbit holds still: a move then places the camera itself.
  void Place();
  Routine CameraAnimation(WorkShopCameraType type);
  Routine MoveToStart();
  Routine MoveToBack();
  Routine MoveCamera(float step);
};

}  // namespace zt
