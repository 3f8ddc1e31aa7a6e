#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Camera;
class Collider;
class Image;
class Material;
class MeshRenderer;
class Routine;
class SceneObject;
class ShadowController;
class Text;
class UiGradient;
class UiTween;
class WorldText;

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

/// `GradientAnimation` at a rate set per object.
class GradientAnimationCustomTime : public Component {
 public:
  Ref<UiGradient> gradientScript;
  int time = 0;  ///< Degrees per second.

 private:
  void OnUpdate() override;
};

/// A sweep of light across an image, repeated every `shiningTime` + 1 s once `Effect` has started it. The image's
/// material is an effect with "_Width" and "_TimeController", such as "UI/Shine"; each item shines on its own copy.
class ShiningItem : public Component {
 public:
  float shiningTime = 1;  ///< Seconds that one sweep takes.
  float width = 0.2f;     ///< Of the band of light.
  bool isEffect = false;

  void Effect();
  bool IsShining() const { return isShining_; }

 protected:
  void OnStart() override;

 private:
  Material* Shine();
  Routine Sweep();

  Ref<Image> sr_;
  Asset<Material> own_;
  bool isShining_ = false;
};

/// Raises one event when the car is chosen and another when its clip has played out.
class FadeOutAnimController : public Component {
 public:
  float klipSeconds = 1;  ///< The length of the clip that plays meanwhile.
  Event<> AnimationStarted;
  Event<> AnimationFinished;

  void AracSecildi();
  void AnimBitti() { AnimationFinished.Raise(); }
  void AnimStart() {}
};

/// A button whose only answer is a line in the log.
class GradualButton : public Component {
 public:
  void RES();
};

/// Rings a 3D text with eight copies of it in `outlineColor`, `pixelSize` pixels away on the screen, so that it
/// reads over any background. Its object has no other children.
class OutlineScript : public Component {
 public:
  float pixelSize = 1;
  Color outlineColor = colors::kBlack;
  bool resolutionDependant = false;  ///< Doubles the offset on screens wider or taller than `doubleResolution`.
  int doubleResolution = 1024;

  /// The screen offset of copy `i`, one of the eight compass directions clockwise from up.
  static Vec2 Direction(int i);
  float OffsetPixels() const;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Ref<WorldText> text_;
  Ref<Camera> camera_;
  std::vector<Ref<WorldText>> outlines_;
};

/// A gate that switches the player's car between its two kinds of shadow each time the car has passed through it.
class MakeShadow : public Component {
 public:
  Ref<ShadowController> SC;

  void OnTriggerExit(Collider& other) override;
};

/// Plays a sprite sheet on a mesh: `uvAnimationTileX` by `uvAnimationTileY` frames, top row first.
class Animated_Texure_birds : public Component {
 public:
  int uvAnimationTileX = 6;
  int uvAnimationTileY = 1;
  float framesPerSecond = 1;

  /// The frame shown at a time since the game started.
  int FrameAt(float seconds) const;

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  Ref<MeshRenderer> renderer_;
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
