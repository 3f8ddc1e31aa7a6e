#include "game/ui/widgets/ui_animations.h"

#include "engine/base/clock.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/tween/ui_tween.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

void TextFadeAnim::OnWake() { text_ = Get<Text>(); }

void TextFadeAnim::OnEnable() {
  if (playOnAwake) OnClick_Fade(false);
}

void TextFadeAnim::OnDisable() {
  StopAllRoutines();
  SetAlpha(0);
}

void TextFadeAnim::SetAlpha(float alpha) {
  if (!text_) text_ = Get<Text>();
  if (text_) text_->color = text_->color.WithAlpha(alpha);
}

void TextFadeAnim::OnClick_Fade(bool closeobj) {
  SetAlpha(1);
  StopRoutine("Fade");
  StartRoutine(Fade(speed, holdActiveTime, closeobj), "Fade");
}

Routine TextFadeAnim::Fade(float step, float hold, bool closeobj) {
  co_await Seconds(hold);
  for (int i = 0; i < 60; ++i) {
    if (text_) SetAlpha(text_->color.a + step);
    co_await PhysicsStep();
  }
  if (closeobj) Object().SetActive(false);
}

void TextFadeAnim::OpenClose_Fade() {
  SetAlpha(0);
  StartRoutine(OpenCloseTwice(speed), "OpenClose");
}

Routine TextFadeAnim::OpenCloseTwice(float step) {
  co_await OpenClose(step);
  co_await OpenClose(-step);
}

Routine TextFadeAnim::OpenClose(float step) {
  for (int i = 0; i < 60; ++i) {
    if (text_) SetAlpha(text_->color.a + step);
    co_await PhysicsStep();
  }
  if (step > 0) co_await Seconds(1.5);
}

void ButtonScaleAnimation::Animate() {
  if (!up_ && !down_) StartRoutine(ScaleTo(endScale, true), "Press");
  pressed_ = true;
}

void ButtonScaleAnimation::OnUpdate() {
  if (pressed_ || down_) return;
  StartRoutine(ScaleTo(startScale, false), "Release");
  pressed_ = true;
}

Routine ButtonScaleAnimation::ScaleTo(Vec3 target, bool press) {
  (press ? down_ : up_) = true;
  for (int i = 0; i < 60; ++i) {
    const Vec3 now = Object().LocalScale();
    if (Distance(now, target) < 0.01f) break;
    Object().SetLocalScale(now + (target - now) * speed);
    co_await PhysicsStep();
  }
  Object().SetLocalScale(target);
  (press ? down_ : up_) = false;
}

void CircleAnimation::OnUpdate() {
  rotationEuler_.z -= 60 * Clock::DeltaTime();
  Object().SetRotation(Euler(rotationEuler_));
}

void GradientAnimation::OnUpdate() {
  if (!gradientScript) return;
  gradientScript->rotation += degreesPerSecond * Clock::DeltaTime();
  if (gradientScript->rotation > 180) gradientScript->rotation = -180;
}

void ChangeTextWithAnim::changer(Text& text, int value) { text.text = FormatGrouped(value); }

void ChangeTextWithAnim::ChangeTextWithAnimation(Ref<Text> text, int value) {
  if (text) StartRoutine(Count(text, value), "Count");
}

Routine ChangeTextWithAnim::Count(Ref<Text> text, int value) {
  std::string shown = text->text;
  std::erase(shown, ',');
  int number = 0;
  try {
    number = shown.empty() ? 0 : std::stoi(shown);
  } catch (const std::exception&) {
    number = 0;
  }
  if (value < number) co_return;
  const int step = value - number >= 100 ? (value - number) / 100 : 1;
  while (number < value) {
    // The last step lands on the value itself, not on the last whole step below it.
    number = std::min(number + step, value);
    if (!text) co_return;
    changer(*text, number);
    Log::Info("[TEXTANIM] {}", number);
    co_await Seconds(0.1);
  }
}

void OvChatImageAnim::OnWake() {
  for (int i = 0; i < std::min(3, Object().ChildCount()); ++i) dots_.emplace_back(Object().Child(i));
}

void OvChatImageAnim::OnEnable() {
  StopRoutine("Dots");
  StartRoutine(Dots(), "Dots");
}

Routine OvChatImageAnim::Dots() {
  while (true) {
    for (const Ref<SceneObject>& dot : dots_) {
      if (dot) dot->SetActive(true);
      co_await Seconds(0.2);
    }
    co_await Seconds(0.2);
    for (const Ref<SceneObject>& dot : dots_) {
      if (dot) dot->SetActive(false);
      co_await Seconds(0.2);
    }
    co_await Seconds(0.2);
  }
}

void UITweenContainer::PlayAllTweens() {
  for (const Ref<UiTween>& tween : tweens) {
    if (tween) tween->Toggle();
  }
}

void FadeInOut::CoroutineStarter() { StartRoutine(Pulse(), "Pulse"); }

Routine FadeInOut::Pulse() {
  while (NewET) {
    co_await Seconds(2);
    if (!NewET) co_return;
    NewET->position.enabled = false;
    NewET->fade = true;
    NewET->fadeFrom = 0.5f;
    NewET->fadeTo = 1;
    NewET->duration = 2;
    NewET->Toggle();
    co_await Seconds(0.1);
  }
}

}  // namespace zt
