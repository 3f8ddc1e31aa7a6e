#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Text;
class UiGradient;
class UiTween;

/// Flashes a message: fully shown for a while, then faded out, by alpha alone.
class TextFadeAnim : public Component {
 public:
  bool playOnAwake = false;
  float holdActiveTime = 1;  ///< Seconds.
  float speed = -0.02f;      ///< Alpha change per physics step.

  void OnClick_Fade(bool closeobj = false);
  void OpenClose_Fade();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetAlpha(float alpha);
  Routine Fade(float step, float hold, bool closeobj);
  Routine OpenClose(float step);
  Routine OpenCloseTwice(float step);

  Ref<Text> text_;
};

/// Shrinks a button while it is pressed and lets it spring back after.
class ButtonScaleAnimation : public Component,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public PointerExitHandler {
 public:
  float speed = 0.5f;  ///< Share of the way covered each physics step.
  Vec3 startScale{1, 1, 1};
  Vec3 endScale{0.7f, 0.7f, 1};

  void Animate();
  void OnPointerDown(PointerEvent&) override { Animate(); }
  void OnPointerUp(PointerEvent&) override { pressed_ = false; }
  void OnPointerExit(PointerEvent&) override { pressed_ = false; }

 private:
  void OnUpdate() override;
  Routine ScaleTo(Vec3 target, bool press);

  bool pressed_ = true;
  bool down_ = false;
  bool up_ = false;
};

/// Spins its object once every 6 s.
class CircleAnimation : public Component {
 private:
  void OnUpdate() override;
  Vec3 rotationEuler_{};
};

/// Turns a gradient at a steady rate, within -180..180 degrees.
class GradientAnimation : public Component {
 public:
  Ref<UiGradient> gradientScript;
  float degreesPerSecond = 100;

 private:
  void OnUpdate() override;
};

/// Counts a number shown in a text up to a new value.
class ChangeTextWithAnim : public Component {
 public:
  /// "{0:0,0}": thousands grouped, at least two digits.
  static void changer(Text& text, int value);
  /// Counts up in about a hundred steps, 0.1 s apart, and ends on `value` exactly.
  void ChangeTextWithAnimation(Ref<Text> text, int value);

 private:
  Routine Count(Ref<Text> text, int value);
};

/// The three "typing" dots of the chat, shown and hidden one by one.
class OvChatImageAnim : public Component {
 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  Routine Dots();
  std::vector<Ref<SceneObject>> dots_;
};

/// Toggles every tween it holds at once.
class UITweenContainer : public Component {
 public:
  std::vector<Ref<UiTween>> tweens;

  void PlayAllTweens();
};

/// Pulses a panel between half and full opacity for as long as it lives.
class FadeInOut : public Component {
 public:
  Ref<UiTween> NewET;

  void CoroutineStarter();

 private:
  Routine Pulse();
};

}  // namespace zt
