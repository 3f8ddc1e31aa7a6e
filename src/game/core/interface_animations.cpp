/*
 * Moves, scales and fades interface elements, at once or step by step, and delays work on
 * components. The lerp routines share one scheme: read the current value, cover a share of the
 * remaining distance, stop when close enough, otherwise wait for the next physics step. They keep
 * no state outside their own frame, so two of them running on one element at the same time both
 * write to it. They test their reference again after each wait, because the element can disappear
 * in between.
 */
#include "game/core/interface_animations.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr float kClose = 0.01f;
// Cap for ScaleAnimation, which takes no frame count; a low speed can use it up before the target
// is reached.
constexpr int kScaleSteps = 60;

// Above 1 a step would overshoot the target and below 0 it would move away. At 0 nothing moves and
// the loop just uses up its steps.
float Share(float speed) { return std::clamp(speed, 0.0f, 1.0f); }

void ShowValues(UiTween& tween, bool open) {
  RectTransform& rect = RectOf(tween.Object());
  if (tween.position.enabled) rect.SetAnchoredPosition(open ? tween.position.opened : tween.position.closed);
  if (tween.scale.enabled) {
    const Vec2 scale = open ? tween.scale.opened : tween.scale.closed;
    tween.Object().SetLocalScale({scale.x, scale.y, 1});
  }
  if (tween.fade) CustomExtensions::SetAlphaValue(tween.Object(), open ? 1.0f : 0.0f);
}

}  // namespace

void InvokeExt::Invoke(Component& owner, std::function<void()> action, float delay) {
  owner.StartRoutine(InvokeCo(std::move(action), delay));
}

// Takes the action by value so that the routine's frame owns it through the wait.
Routine InvokeExt::InvokeCo(std::function<void()> action, float delay) {
  co_await InvokeSystem::Delay(delay, true);
  action();
}

Wait InvokeSystem::Delay(float seconds, bool realTime) {
  if (seconds <= 0) return NextFrame();
  return realTime ? RealSeconds(seconds) : Seconds(seconds);
}

void InvokeSystem::CheckAndStopRoutines(std::vector<RoutineHandle>& routines) {
  for (RoutineHandle& routine : routines) {
    routine.Stop();
    routine = {};
  }
}

Routine InvokeSystem::WaitDelayAnim(Ref<UiTween> tween, float yieldTime, bool isBefore) {
  if (isBefore) co_await Seconds(yieldTime);
  // Tested after the leading wait, since the tween may be gone by then. Toggle flips the state, so
  // an open tween closes.
  if (tween) tween->Toggle();
  if (!isBefore) co_await Seconds(yieldTime);
}

void InvokeSystem::colorAndString(Text& text, Color color, std::string words) {
  text.color = color;
  text.text = std::move(words);
}

// With speed 0.5 and a distance of 1, the steps leave 0.5, 0.25 and so on down to 0.0078 after the
// seventh. That is within kClose, so the exact target is set. If the steps run out first, the
// element keeps the scale of the last one.
Routine CustomExtensions::ScaleAnimation(Ref<SceneObject> target, Vec3 targetScale, float speed) {
  for (int i = 0; i < kScaleSteps && target; ++i) {
    const Vec3 scale = target->LocalScale();
    target->SetLocalScale(scale + (targetScale - scale) * Share(speed));
    if (Distance(target->LocalScale(), targetScale) <= kClose) {
      target->SetLocalScale(targetScale);
      co_return;
    }
    co_await PhysicsStep();
  }
}

Routine CustomExtensions::PositionLerpAnimation(Ref<SceneObject> target, Vec3 targetPosition, float frameCount,
                                                float speed) {
  // A fractional count rounds up: 2.5 gives three steps (i = 0, 1, 2). Zero or less gives none and
  // leaves the position alone.
  for (int i = 0; static_cast<float>(i) < frameCount && target; ++i) {
    const Vec3 position = target->LocalPosition();
    target->SetLocalPosition(position + (targetPosition - position) * Share(speed));
    if (Distance(target->LocalPosition(), targetPosition) <= kClose) {
      target->SetLocalPosition(targetPosition);
      co_return;
    }
    co_await PhysicsStep();
  }
}

Routine CustomExtensions::HeightLerpAnimation(Ref<RectTransform> target, float targetHeight, float frameCount,
                                              float speed) {
  for (int i = 0; static_cast<float>(i) < frameCount; ++i) {
    if (!target) co_return;
    const float height = target->SizeDelta().y;
    target->SetHeight(height + (targetHeight - height) * Share(speed));
    if (std::abs(target->SizeDelta().y - targetHeight) <= kClose) {
      target->SetHeight(targetHeight);
      co_return;
    }
    co_await PhysicsStep();
  }
}

Routine CustomExtensions::PositionAndScaleLerpAnimation(Ref<SceneObject> target, Vec3 targetPosition, Vec3 targetScale,
                                                        float frameCount, float speed) {
  for (int i = 0; static_cast<float>(i) < frameCount && target; ++i) {
    const Vec3 position = target->LocalPosition();
    const Vec3 scale = target->LocalScale();
    target->SetLocalPosition(position + (targetPosition - position) * Share(speed));
    target->SetLocalScale(scale + (targetScale - scale) * Share(speed));
    // Position alone decides arrival, and the scale then jumps to its target however far off it
    // still was. An element already in place takes its full scale on the first step.
    if (Distance(target->LocalPosition(), targetPosition) <= kClose) {
      target->SetLocalPosition(targetPosition);
      target->SetLocalScale(targetScale);
      co_return;
    }
    co_await PhysicsStep();
  }
}

Routine CustomExtensions::UiButtonClickedanimation(Ref<SceneObject> target, Vec3 restingScale, Vec3 pressedScale,
                                                   float speed) {
  co_await ScaleAnimation(target, pressedScale, speed);
  co_await ScaleAnimation(target, restingScale, speed);
  // The second animation may run out of steps short of the resting scale, so it is set outright.
  if (target) target->SetLocalScale(restingScale);
}

void CustomExtensions::ResetAllTweenAnimations(const std::vector<Ref<UiTween>>& tweens) {
  for (const Ref<UiTween>& tween : tweens) {
    // Toggle would open a closed tween, so only open ones get it.
    if (tween && tween->IsOpen()) tween->Toggle();
  }
}

void CustomExtensions::SetStartValues(UiTween& tween) { ShowValues(tween, false); }
void CustomExtensions::SetEndValues(UiTween& tween) { ShowValues(tween, true); }

void CustomExtensions::SetAlphaValue(SceneObject& element, float alphaValue) {
  // An element without a widget is passed over, but its children are still visited.
  if (const Ref<Widget> graphic = element.Get<Widget>()) graphic->color.a = alphaValue;
  for (const Ref<SceneObject>& child : element.Children()) {
    if (child) SetAlphaValue(*child, alphaValue);
  }
}

// The offset is added to the current one, so each call at or above the limit moves the corner
// again.
void CustomExtensions::CheckAndChangeGridOffset(RectTransform& rect, float val, float limit, Vec2 gridOffset) {
  if (val >= limit) rect.SetOffsetMin(rect.OffsetMin() + gridOffset);
}

}  // namespace zt
