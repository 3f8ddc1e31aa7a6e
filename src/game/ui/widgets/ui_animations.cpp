/*
 * Runs small, separate animations for menu widgets and for objects in the world. Some advance in
 * their own frame update, scaled by the frame time; others are routines that wait for physics
 * steps, frames or seconds between changes. Routines that can be restarted are mostly stopped
 * first, since two copies would write to the same value. References that may go during a wait are
 * tested again after it.
 */
#include "game/ui/widgets/ui_animations.h"

#include <cmath>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/world_text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/ui/settings/shadow_controller.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/world_utilities.h"
#include "platform/tween/ui_tween.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

void TextFadeAnim::OnWake() { text_ = Get<Text>(); }

void TextFadeAnim::OnEnable() {
  if (playOnAwake) OnClick_Fade(false);
}

// Leaves the text invisible, so that enabling it again does not flash a half-finished fade.
void TextFadeAnim::OnDisable() {
  StopAllRoutines();
  SetAlpha(0);
}

void TextFadeAnim::SetAlpha(float alpha) {
  if (!text_) text_ = Get<Text>();
  if (text_) text_->color = text_->color.WithAlpha(alpha);
}

void TextFadeAnim::OnClick_Fade(bool closeobj) {
  // A repeated click starts over: full alpha, the old fade stopped, and the whole hold time ahead
  // again.
  SetAlpha(1);
  StopRoutine("Fade");
  StartRoutine(Fade(speed, holdActiveTime, closeobj), "Fade");
}

// The step is added to the alpha, so only a negative one fades out: at -0.02, fifty steps lead
// from 1 to 0. All 60 steps run before the object is closed, even if the text is invisible sooner.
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

// Adds the step for one pass and takes it away again in the next, so a positive `speed` brings the
// text in first and then out.
Routine TextFadeAnim::OpenCloseTwice(float step) {
  co_await OpenClose(step);
  co_await OpenClose(-step);
}

Routine TextFadeAnim::OpenClose(float step) {
  for (int i = 0; i < 60; ++i) {
    if (text_) SetAlpha(text_->color.a + step);
    co_await PhysicsStep();
  }
  // Only the pass that brings the text in is followed by a pause, which keeps it readable before
  // it fades.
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

// Each step covers the fraction `speed` of the remaining way: from 1 to 0.8 at 0.25 the scale goes
// to 0.95, then 0.9125. It stops within 0.01 or after 60 steps and then sets the target exactly.
// The flag for its direction stays set meanwhile, and `Animate` starts no press while either flag
// is set.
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
  // The frame time keeps the pace at 60 per second at any frame rate; a frame of 0.02 s takes off
  // 1.2.
  rotationEuler_.z -= 60 * Clock::DeltaTime();
  Object().SetRotation(Euler(rotationEuler_));
}

void GradientAnimation::OnUpdate() {
  if (!gradientScript) return;
  gradientScript->rotation += degreesPerSecond * Clock::DeltaTime();
  // 180 and -180 are the same direction, so the jump is not seen as a turn; it keeps the angle
  // from growing without end.
  if (gradientScript->rotation > 180) gradientScript->rotation = -180;
}

void GradientAnimationCustomTime::OnUpdate() {
  if (!gradientScript) return;
  // `time` acts as a rate here, not as a duration: a larger value turns faster.
  gradientScript->rotation += float(time) * Clock::DeltaTime();
  if (gradientScript->rotation > 180) gradientScript->rotation = -180;
}

void ShiningItem::OnStart() {
  if (!sr_) sr_ = Get<Image>();
}

// Returns the item's own material, cloning it again if another one was assigned since. Null
// without an image or a material, so callers test the result.
Material* ShiningItem::Shine() {
  if (!sr_) sr_ = Get<Image>();
  if (!sr_ || !sr_->material) return nullptr;
  // The material is shared by every item that shines; each sweeps on a copy of its own.
  if (sr_->material != own_) {
    own_ = sr_->material->Clone();
    sr_->material = own_;
  }
  return own_.get();
}

void ShiningItem::Effect() {
  if (Material* shine = Shine()) shine->SetFloat("_Width", 0);
  isEffect = true;
  // `Sweep` never ends by itself; without this a second call would leave two of them writing the
  // same material values.
  StopAllRoutines();
  StartRoutine(Sweep(), "Shine");
}

Routine ShiningItem::Sweep() {
  while (true) {
    isShining_ = true;
    if (Material* shine = Shine()) shine->SetFloat("_Width", width);
    float elapsed = 0;
    while (elapsed <= shiningTime) {
      elapsed += Clock::DeltaTime();
      if (Material* shine = Shine()) {
        // Progress from 0 to 1: with a `shiningTime` of 0.5, 0.25 s gives 0.5. The last frame
        // overshoots the time and is held at 1, and a time of 0 gives 1 without dividing.
        shine->SetFloat("_TimeController", shiningTime > 0 ? std::min(elapsed / shiningTime, 1.0f) : 1.0f);
      }
      co_await NextFrame();
    }
    co_await Seconds(1);
    isShining_ = false;
    if (Material* shine = Shine()) shine->SetFloat("_Width", 0);
  }
}

void FadeOutAnimController::AracSecildi() {
  // Listeners hear of the start at once; `AnimBitti` follows after `klipSeconds`.
  AnimationStarted.Raise();
  CallAfter("AnimBitti", klipSeconds, [this] { AnimBitti(); });
}

void GradualButton::RES() { Log::Info("Press"); }

Vec2 OutlineScript::Direction(int i) {
  static constexpr Vec2 kDirections[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
  // again: -1 gives 7, and 9 gives 1.
  return kDirections[((i % 8) + 8) % 8];
}

float OutlineScript::OffsetPixels() const {
  // One side above the threshold is enough to double the offset, from 1 pixel to 2 for example.
  const bool large = Screen::Width() > doubleResolution || Screen::Height() > doubleResolution;
  return resolutionDependant && large ? pixelSize * 2 : pixelSize;
}

// Makes eight copies of the text as children, one per direction, which `OnLateUpdate` then keeps
// in step with it. Each copy gets its own clone of the material, so that changing one leaves the
// text's own alone.
void OutlineScript::OnStart() {
  text_ = Get<WorldText>();
  if (!text_) return;
  for (int i = 0; i < 8; ++i) {
    SceneObject& child = Object().AddChild("outline");
    child.SetLocalScale(Vec3(1));
    WorldText& copy = child.Add<WorldText>(*text_);
    if (text_->SharedMaterial()) copy.SetMaterial(text_->SharedMaterial()->Clone());
    copy.castShadows = false;
    copy.receiveShadows = false;
    outlines_.emplace_back(&copy);
  }
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance()) camera_ = manager->mainCamera;
}

void OutlineScript::OnLateUpdate() {
  if (!text_) return;
  // The manager or its camera may not have been there in `OnStart`, so the search goes on until
  // one is found.
  if (!camera_) {
    if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance()) camera_ = manager->mainCamera;
    if (!camera_) return;
  }
  const Vec3 screen = camera_->WorldToScreen(Object().Position());
  Color outline = outlineColor;
  // Squared, so the outline fades ahead of the text: a text alpha of 0.5 gives 0.25, while 1 stays
  // 1.
  outline.a = text_->color.a * text_->color.a;
  const float offset = OffsetPixels();
  for (int i = 0; i < int(outlines_.size()); ++i) {
    WorldText* copy = outlines_[i].Get();
    if (!copy) continue;
    copy->text = text_->text;
    copy->fontSize = text_->fontSize;
    copy->weight = text_->weight;
    copy->alignment = text_->alignment;
    copy->box = text_->box;
    copy->autoSize = text_->autoSize;
    copy->wrap = text_->wrap;
    copy->pixelsPerMetre = text_->pixelsPerMetre;
    copy->color = outline;
    const Vec2 moved = Direction(i) * offset;
    // The shift is made in screen pixels at the text's own depth and turned back into a world
    // position, so the outline keeps its width on screen at any distance.
    copy->Object().SetPosition(camera_->ScreenToWorld(Vec3(screen.x + moved.x, screen.y + moved.y, screen.z)));
    // Behind the text itself, among the other see-through surfaces of its layer.
    copy->sortingOrder = text_->sortingOrder - 1;
  }
}

void MakeShadow::OnTriggerExit(Collider& other) {
  Log::Info("enter");
  // Only the car driven on this device: another player's car passing the gate leaves this one's shadow alone.
  if (!SC || !IsLocalCar(other)) return;
  // Each exit flips the state whatever the direction of travel, so two passes bring it back to
  // where it began.
  SC->isEnter = !SC->isEnter;
  SC->Shadow();
  Log::Info("is Enter {}", SC->isEnter);
}

int Animated_Texure_birds::FrameAt(float seconds) const {
  // At least 1, because the remainder below must not be taken by zero. With 4 by 2 tiles at 10
  // frames per second, 1.25 s gives 12, and 12 % 8 is frame 4.
  const int tiles = std::max(uvAnimationTileX * uvAnimationTileY, 1);
  return int(std::floor(seconds * framesPerSecond)) % tiles;
}

void Animated_Texure_birds::OnWake() { renderer_ = Get<MeshRenderer>(); }

void Animated_Texure_birds::OnUpdate() {
  if (!renderer_ || uvAnimationTileX <= 0 || uvAnimationTileY <= 0) return;
  const int frame = FrameAt(Clock::Time());
  const int column = frame % uvAnimationTileX;
  const int row = frame / uvAnimationTileX;
  const float width = 1.0f / float(uvAnimationTileX);
  const float height = 1.0f / float(uvAnimationTileY);
  Asset<Material> material = renderer_->OwnMaterial();
  if (!material) return;
  material->SetTextureScale("_MainTex", {width, height});
  // Rows count from the top but the offset from the bottom. With 4 by 2 tiles, frame 4 is column 0
  // of row 1, at an offset of 0 and 1 - 0.5 - 0.5 = 0; row 0 lies at 0.5.
  material->SetTextureOffset("_MainTex", {float(column) * width, 1 - height - float(row) * height});
}

void ChangeTextWithAnim::changer(Text& text, int value) { text.text = FormatGrouped(value); }

void ChangeTextWithAnim::ChangeTextWithAnimation(Ref<Text> text, int value) {
  if (text) StartRoutine(Count(text, value), "Count");
}

Routine ChangeTextWithAnim::Count(Ref<Text> text, int value) {
  std::string shown = text->text;
  // `std::stoi` stops at the first comma and would read "1,250" as 1. Text that is no number
  // counts from 0.
  std::erase(shown, ',');
  int number = 0;
  try {
    number = shown.empty() ? 0 : std::stoi(shown);
  } catch (const std::exception&) {
    number = 0;
  }
  // Only counts upwards; for a lower value the label keeps its old text.
  if (value < number) co_return;
  // A gap of 250 gives steps of 2, so 125 of them at 0.1 s each; below 100 the division would give
  // 0, so the step is 1.
  const int step = value - number >= 100 ? (value - number) / 100 : 1;
  while (number < value) {
    // The last step lands on the value itself, not on the last whole step below it.
    number = std::min(number + step, value);
    // The label may have gone during the wait.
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
  // Without this, enabling the object again could leave two loops switching the same dots.
  StopRoutine("Dots");
  StartRoutine(Dots(), "Dots");
}

Routine OvChatImageAnim::Dots() {
  while (true) {
    for (const Ref<SceneObject>& dot : dots_) {
      if (dot) dot->SetActive(true);
      // Waits for a missing dot too, so the rhythm holds: with three dots a full round takes 1.6
      // s.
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
    // Tested again because the tween may have gone during the two seconds.
    if (!NewET) co_return;
    // Leaves the position out, so that `Toggle` plays the fade from 0.5 to 1 without moving the
    // object.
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
