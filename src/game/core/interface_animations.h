#pragma once

#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class RectTransform;
class Routine;
class SceneObject;
class Text;
class UiTween;
class Wait;

/// Work run later on a component: it never happens once the component is disabled or destroyed.
class InvokeExt {
 public:
  /// Calls `action` after `delay` real seconds, or on the next frame for 0 or less.
  static void Invoke(Component& owner, std::function<void()> action, float delay = 0);
  static Routine InvokeCo(std::function<void()> action, float delay);
};

class InvokeSystem {
 public:
  /// One frame for 0 or less, else the seconds in real or game time.
  static Wait Delay(float seconds = 0, bool realTime = true);
  /// Stops each running routine of the slots and empties them.
  static void CheckAndStopRoutines(std::vector<RoutineHandle>& routines);
  /// Plays the tween's open or close after `yieldTime` game seconds, or at once and then waits that long.
  static Routine WaitDelayAnim(Ref<UiTween> tween, float yieldTime, bool isBefore);
  static void colorAndString(Text& text, Color color, std::string words);
};

/// Interface moves that ease out: each fixed step covers the share `speed` (0..1) of what is left, until within 0.01
/// of the target, which they then take exactly, or until their steps run out.
class CustomExtensions {
 public:
  static Routine ScaleAnimation(Ref<SceneObject> target, Vec3 targetScale, float speed);
  static Routine PositionLerpAnimation(Ref<SceneObject> target, Vec3 targetPosition, float frameCount, float speed);
  static Routine HeightLerpAnimation(Ref<RectTransform> target, float targetHeight, float frameCount, float speed);
  static Routine PositionAndScaleLerpAnimation(Ref<SceneObject> target, Vec3 targetPosition, Vec3 targetScale,
                                               float frameCount, float speed);
  /// Presses a button in and lets it back out to its resting scale.
  static Routine UiButtonClickedanimation(Ref<SceneObject> target, Vec3 restingScale, Vec3 pressedScale, float speed);

  /// Starts closing every open tween of the list.
  static void ResetAllTweenAnimations(const std::vector<Ref<UiTween>>& tweens);
  /// Puts a tween's widget at its closed or open values at once, without changing whether it counts as open.
  static void SetStartValues(UiTween& tween);
  static void SetEndValues(UiTween& tween);
  /// Sets the alpha of the element's image or text and of its children's.
  static void SetAlphaValue(SceneObject& element, float alphaValue);
  /// Moves the rectangle's lower-left offset by `gridOffset` once `val` reaches `limit`.
  static void CheckAndChangeGridOffset(RectTransform& rect, float val, float limit, Vec2 gridOffset);
};

}  // namespace zt
