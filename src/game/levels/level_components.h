#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class Image;
class RectTransform;
class SceneObject;
class Transform;

/// Entering it puts the local player's car of a room back on the road.
class OutOfMapTrigger : public Component {
 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// A car or trailer standing in a lane, such as one parked beside a bay: the traffic stops behind it instead of driving
/// through, and goes round it once it has waited a while.
class StandingObstacle : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Shows a hint five seconds into the level, unless the engine was started by then.
class StartEngineHint : public Component {
 public:
  bool engineStarted = false;
  Ref<SceneObject> hintObj;

  void EngineStarted();
  void RestartAnimation();

 protected:
  void OnStart() override;
};

/// The speedometer's red zone and full-speed marker, following the rev needle.
class SpeedometerUIChanges : public Component {
 public:
  Ref<Image> fullSpeed;
  Ref<Image> speedBgfill;
  Ref<SceneObject> needle;
  float engineRpm = 0;
  float limitDegreeToChange = 218;
  float offSetNumber = 9.08e-4f;

  /// The needle's turn in degrees, within -360 to 0.
  static float NeedleAngle(float localRotation);
  /// The red zone's fill for a needle angle from `NeedleAngle`.
  float RedZoneFill(float angle) const;

 protected:
  void OnUpdate() override;
};

/// Colour grading only at the top quality level.
class EnableColorGrading : public Component {
 protected:
  void OnStart() override;
};

/// On the winter map the car's driving aids go off three seconds in, for the rest of the scene.
class WinterController : public Component {
 protected:
  void OnStart() override;
};

/// Gives its object the quality-dependent materials.
class LODIns : public Component {
 public:
  void Add();
};

/// Marks loaded objects on devices with little memory.
class RemoveOnDisable : public Component {};

/// A screen element's place, as a plain record.
struct GamePlayUIInfo {
  Ref<RectTransform> uiAnchoredPosition;
};

namespace GameObjectExtensions {
/// Active in the scene: itself and all its parents.
bool GetActive(const SceneObject& object);
}  // namespace GameObjectExtensions

}  // namespace zt
