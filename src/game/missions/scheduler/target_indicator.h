#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/core/singleton.h"

namespace zt {

class Camera;
class RectTransform;
class Text;
class TargetIndicator;

/// One indicator of the pool and what it follows; none while it is free.
struct Indicator {
  Ref<TargetIndicator> indicator;
  Ref<SceneObject> Target;
};

/// A fixed pool of on-screen indicators, handed out to targets first come, first served: its length is how many can
/// show at once.
class TargetIndicatorManager : public SingletonBehaviour<TargetIndicatorManager> {
 public:
  std::vector<Indicator> indicators;

  /// Gives `go` to the first free indicator; nothing when all are in use.
  void AddTarget(SceneObject& go);
  /// Frees the first indicator that follows `go`.
  void RemoveTarget(SceneObject& go);
};

/// The distance to a target, on the screen: hidden while the target is in sight, at the screen's edge pointing toward
/// it while it is not. Screen points are pixels from the bottom left.
class TargetIndicator : public Component {
 public:
  float OutOfSightOffset = 200;  ///< Canvas units between an indicator at the edge and the edge.
  Ref<Text> distanceText;
  Ref<SceneObject> target;
  Ref<Camera> mainCamera;
  Ref<RectTransform> canvasRect;
  Ref<RectTransform> rectTransform;
  bool isActive = false;
  bool isRevert = false;  ///< Mirrors the turning.

  float outOfSightOffset() const { return OutOfSightOffset; }
  void InitIndicator(SceneObject& t);
  void StartStopIndicator(bool state);
  void SetIndicatorPosition();
  void UpdateDistanceText();
  /// Shows the indicator when `oos` and it is active; else hides it.
  void TargetOutOfSight(bool oos, Vec3 indicatorPosition);
  /// The point where the ray from the canvas's middle toward `indicatorPosition` meets the edge, `OutOfSightOffset`
  /// inside it.
  Vec3 OutOfRangeIndicatorPositionB(Vec3 indicatorPosition) const;
  /// Euler angles that turn the indicator's up toward `indicatorPosition` from the canvas's middle.
  Vec3 RotationOutOfSightTargetIndicator(Vec3 indicatorPosition) const;

 private:
  void OnUpdate() override;
  Vec3 CanvasCentre() const;
  void Show(bool shown);
};

}  // namespace zt
