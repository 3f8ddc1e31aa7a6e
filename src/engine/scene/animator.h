#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

/// One clip of an `Animator`.
struct AnimationState {
  struct Cue {
    float time = 0;  ///< Share of the clip, 0..1.
    std::function<void()> call{};
  };

  std::string name{};
  float seconds = 1;
  bool loops = false;
  std::function<void(float t)> pose{};  ///< Poses the objects for the share `t` of the clip, 0..1.
  std::vector<Cue> cues{};
};

/// A change of state. It is taken when `parameter` has `value` (1 for a set flag or trigger), or, without a parameter,
/// when the clip has ended.
struct AnimationTransition {
  std::string from{};  ///< Empty: any other state.
  std::string to{};
  std::string parameter{};
  int value = 1;
};

/// Plays one of several clips, chosen by named parameters. It begins in its first state.
class Animator : public Component {
 public:
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  float speed = 1;  ///< Negative plays backwards.
  bool usesRealTime = false;
  bool keepsStateWhenInactive = false;  ///< Otherwise hiding the object resets state and parameters.

  /// Jumps to the share `t` of a state; an unknown name is ignored.
  void Play(std::string_view state, float t = 0);
  bool IsIn(std::string_view state) const;
  /// Goes on counting beyond 1.
  float NormalizedTime() const { return time_; }

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value) { SetInteger(name, value); }
  bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
  /// A flag that the transition which uses it clears.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name) { SetInteger(name, 0); }

 private:
  struct Parameter {
    int value = 0;
    bool isTrigger = false;
  };

  void OnDisable() override;
  void OnUpdate() override;
  void TakeTransition();
  void RunCues(float from, float to);

  std::map<std::string, Parameter, std::less<>> parameters_;
  size_t state_ = 0;
  float time_ = 0;
  bool posed_ = false;  ///< The present time has been shown.
};

}  // namespace zt
