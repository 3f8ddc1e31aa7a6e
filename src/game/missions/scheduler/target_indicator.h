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
  /// Roots of the driving screen whose buttons, toggles and sliders an indicator at the edge keeps clear of; read once,
  /// at the indicator's start, inactive ones included.
  std::vector<Ref<SceneObject>> controlRoots;
  /// Further pieces of the screen that it keeps clear of, such as the minimap.
  std::vector<Ref<RectTransform>> keepClearOf;
  /// Canvas units from the indicator's middle within which it covers what lies under it, whichever way it turns.
  float footprint = 0;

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
  /// `edgePoint`, on the border `OutOfSightOffset` inside the edge, or where its footprint covers none of the shown
  /// controls, the nearest such point on that border or on one further in; `edgePoint` itself when there is none.
  Vec3 ClearOfControls(Vec3 edgePoint) const;
  /// Euler angles that turn the indicator's up toward `indicatorPosition` from the canvas's middle.
  Vec3 RotationOutOfSightTargetIndicator(Vec3 indicatorPosition) const;

 private:
  void OnStart() override;
  void OnUpdate() override;
  Vec3 CanvasCentre() const;
  void Show(bool shown);
  /// Screen rectangles of the shown controls, this frame, into `shownRects_`.
  void GatherShownRects() const;
  bool CoversAControl(Vec2 at, float radius) const;

  std::vector<Ref<RectTransform>> controls_;  ///< Of `controlRoots` and `keepClearOf`.
  mutable std::vector<Rect> shownRects_;      ///< Kept between frames, so that a frame allocates nothing.
};

}  // namespace zt
