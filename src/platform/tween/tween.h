#pragma once

#include <functional>
#include <memory>

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "platform/tween/ease.h"

namespace zt::tween {

/// One value moving from a start to an end over time. The tween system owns it; keep a `Ref` to follow it.
/// It ends early, without completing, when its owner goes.
///
///     tween::Value(*this, 0, 1, 0.5f, [group](float a) { group->SetAlpha(a); }).SetEase(Ease::OutExpo);
class Tween : public Tracked {
 public:
  using Setter = std::function<void(float progress)>;

  Tween& SetEase(Ease ease);
  /// Shapes the progress with `curve` over 0..1 instead.
  Tween& SetCurve(Curve curve);
  /// Seconds before it starts moving; the value is not touched until then.
  Tween& SetDelay(float seconds);
  /// Runs on real time, so a paused game still animates.
  Tween& SetUnscaled(bool unscaled = true);
  /// Plays back and forth. A negative count repeats for ever; 1 is a single pass.
  Tween& SetPingPong(int passes = -1);
  Tween& OnComplete(std::function<void()> done);

  /// Stops it where it is. With `complete`, it jumps to its end and calls the completion.
  void Cancel(bool complete = false);
  float Duration() const { return duration_; }
  /// 0..1 of the current pass, before easing.
  float Progress() const;

  // For the tween system.
  Tween(Ref<const Tracked> owner, float seconds, Setter setter);
  /// False once it has ended.
  bool Advance(float scaledSeconds, float realSeconds);
  bool Finished() const { return finished_; }
  const Ref<const Tracked>& Owner() const { return owner_; }

 private:
  void Apply(float t);
  void Finish(bool complete);

  Ref<const Tracked> owner_;
  float duration_;
  Setter setter_;
  Ease ease_ = Ease::OutQuad;
  Curve curve_;
  float delay_ = 0;
  float elapsed_ = 0;
  bool unscaled_ = false;
  int passes_ = 1;
  int pass_ = 0;
  bool finished_ = false;
  std::function<void()> done_;
};

/// Tweens `from` to `to` over `seconds`, calling `set` with each value (also the last). A zero duration sets the end at
/// the next frame. The default ease is `Ease::OutQuad`.
Tween& Value(const Tracked& owner, float from, float to, float seconds, std::function<void(float)> set);
Tween& Value(const Tracked& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set);
Tween& Value(const Tracked& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set);
Tween& Value(const Tracked& owner, Color from, Color to, float seconds, std::function<void(Color)> set);
/// Calls `done` after `seconds`, as a tween without a value.
Tween& DelayedCall(const Tracked& owner, float seconds, std::function<void()> done);

/// Ends every tween of `owner`; with `complete`, each jumps to its end and completes.
void CancelAll(const Tracked& owner, bool complete = false);
bool IsTweening(const Tracked& owner);
/// Tweens that have not ended, for tests.
int RunningCount();

}  // namespace zt::tween
