/*
 * Moves values over time: `Value` and `DelayedCall` build a `Tween` and hand it to the engine's
 * `TweenSystem`, which owns it and advances it once a frame. `Advance` uses up the delay, counts
 * the passes and calls `Apply`, which eases the progress for the setter; `Finish` marks the end
 * and may run the completion. The owner is held by `Ref`, and neither callback runs once it has
 * gone. A finished tween stays listed until `AfterUpdate` erases it, so queries have to check
 * `Finished`.
 */
#include "platform/tween/tween.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/failure.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/engine.h"
#include "engine/system.h"

namespace zt::tween {
namespace {

/// Advances every tween once a frame, after the updates, so that a tween started in an update moves the same frame.
class TweenSystem : public System {
 public:
  // While `AfterUpdate` walks `tweens_`, new tweens wait in `incoming_`, as growing the vector
  // would invalidate the loop. The tween itself keeps its address in either list, so the reference
  // holds until the tween has finished and is erased.
  Tween& Add(std::unique_ptr<Tween> tween) {
    Tween& added = *tween;
    (running_ ? incoming_ : tweens_).push_back(std::move(tween));
    return added;
  }

  void AfterUpdate() override {
    running_ = true;
    const float scaled = Clock::DeltaTime();
    const float real = Clock::RealDeltaTime();
    for (auto& tween : tweens_) {
      if (!tween->Finished()) tween->Advance(scaled, real);
    }
    running_ = false;
    std::erase_if(tweens_, [](const auto& tween) { return tween->Finished(); });
    // Joining after the loop means that a tween started by a setter or a completion first moves in
    // the next frame.
    for (auto& tween : incoming_) tweens_.push_back(std::move(tween));
    incoming_.clear();
  }

  /// A snapshot, so that a visit may start or end tweens.
  template <class Visit>
  void ForEach(Visit visit) {
    std::vector<Ref<Tween>> all;
    for (auto& tween : tweens_) all.emplace_back(tween.get());
    for (auto& tween : incoming_) all.emplace_back(tween.get());
    for (const Ref<Tween>& tween : all) {
      if (tween) visit(*tween);
    }
  }

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> incoming_;
  bool running_ = false;
};

TweenSystem& Tweens() { return Engine::Current().GetSystem<TweenSystem>(); }

template <class T>
Tween& Between(const Tracked& owner, T from, T to, float seconds, std::function<void(T)> set) {
  // From 10 to 20, an eased 0.25 sets 12.5. An ease that passes 1, such as `OutBack`, carries the
  // value beyond `to` for a while.
  auto setter = [from, to, set = std::move(set)](float t) { set(from + (to - from) * t); };
  return Tweens().Add(std::make_unique<Tween>(Ref<const Tracked>(&owner), seconds, std::move(setter)));
}

}  // namespace

Tween::Tween(Ref<const Tracked> owner, float seconds, Setter setter)
    : owner_(owner), duration_(std::max(seconds, 0.0f)), setter_(std::move(setter)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetCurve(Curve curve) {
  curve_ = std::move(curve);
  ease_ = Ease::Curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetPingPong(int passes) {
  // A count of 0 is taken as a single pass. An even count ends back at the start value.
  passes_ = passes == 0 ? 1 : passes;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
  done_ = std::move(done);
  return *this;
}

float Tween::Progress() const { return duration_ <= 0 ? 1 : Clamp01(elapsed_ / duration_); }

void Tween::Cancel(bool complete) {
  if (finished_) return;
  if (complete) {
    // Picks the last pass, so that the jump lands where the tween would have ended: with 2 passes
    // `pass_` becomes 1, which plays backwards to the start value. An endless tween ends its
    // current pass instead.
    pass_ = passes_ < 0 ? pass_ : passes_ - 1;
    Apply(1);
  }
  Finish(complete);
}

bool Tween::Advance(float scaledSeconds, float realSeconds) {
  if (finished_) return false;
  if (!owner_) {
    finished_ = true;
    return false;
  }
  // The delay runs on the same clock as the movement.
  float step = unscaled_ ? realSeconds : scaledSeconds;
  if (delay_ > 0) {
    const float waited = std::min(delay_, step);
    delay_ -= waited;
    // What is left of the step after the delay goes into the movement: a delay of 0.1 s and a step
    // of 0.25 s move it by 0.15 s.
    step -= waited;
    if (delay_ > 0) return true;
  }
  elapsed_ += step;
  // A long step can end several passes. With a duration of 0.5 and 1.2 s elapsed, two passes end,
  // each setting its end value, and the third stands at 0.2 s.
  while (elapsed_ >= duration_) {
    const bool last = passes_ >= 0 && pass_ + 1 >= passes_;
    Apply(1);
    // A zero duration ends after one pass whatever the count, since subtracting it would never
    // leave the loop.
    if (last || duration_ <= 0) {
      Finish(true);
      return false;
    }
    elapsed_ -= duration_;
    ++pass_;
  }
  Apply(Progress());
  return !finished_;
}

void Tween::Apply(float t) {
  // Odd passes feed the ease from 1 down to 0, so the way back retraces the same curve: t = 0.25
  // is eased as 0.75.
  const bool backwards = pass_ % 2 == 1;
  const float shaped = Evaluate(ease_, backwards ? 1 - t : t, &curve_);
  if (setter_ && owner_) Guarded(owner_.Get(), "a tween", [&] { setter_(shaped); });
}

void Tween::Finish(bool complete) {
  // Set before the completion runs, so a `Cancel` from inside it returns at once and `IsTweening`
  // no longer counts this tween.
  finished_ = true;
  if (complete && done_ && owner_) {
    auto done = std::move(done_);
    Guarded(owner_.Get(), "a tween's completion", done);
  }
}

Tween& Value(const Tracked& owner, float from, float to, float seconds, std::function<void(float)> set) {
  return Between<float>(owner, from, to, seconds, std::move(set));
}

Tween& Value(const Tracked& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set) {
  return Between<Vec2>(owner, from, to, seconds, std::move(set));
}

Tween& Value(const Tracked& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) {
  return Between<Vec3>(owner, from, to, seconds, std::move(set));
}

Tween& Value(const Tracked& owner, Color from, Color to, float seconds, std::function<void(Color)> set) {
  // Builds the difference by adding `from` times -1, where `Between` subtracts.
  auto setter = [from, to, set = std::move(set)](float t) { set(from + (to + from * -1) * t); };
  return Tweens().Add(std::make_unique<Tween>(Ref<const Tracked>(&owner), seconds, std::move(setter)));
}

Tween& DelayedCall(const Tracked& owner, float seconds, std::function<void()> done) {
  // The wait is the tween's duration, and the empty setter makes `Apply` do nothing.
  auto& tween = Tweens().Add(std::make_unique<Tween>(Ref<const Tracked>(&owner), seconds, Tween::Setter{}));
  tween.SetEase(Ease::Linear).OnComplete(std::move(done));
  return tween;
}

void CancelAll(const Tracked& owner, bool complete) {
  const Ref<const Tracked> target(&owner);
  // Tweens that a completion starts during this walk are not in the snapshot, so they run on.
  Tweens().ForEach([&](Tween& tween) {
    if (tween.Owner() == target) tween.Cancel(complete);
  });
}

bool IsTweening(const Tracked& owner) {
  const Ref<const Tracked> target(&owner);
  bool found = false;
  Tweens().ForEach([&](Tween& tween) { found |= !tween.Finished() && tween.Owner() == target; });
  return found;
}

int RunningCount() {
  int count = 0;
  Tweens().ForEach([&](Tween& tween) { count += !tween.Finished(); });
  return count;
}

}  // namespace zt::tween
