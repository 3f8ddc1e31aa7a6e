#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Routine;
class Text;

/// The start's count, 3, 2, 1 and then "GO", each for a second, run each time the object is enabled.
class ParkRaceCounterDown : public Component {
 public:
  static constexpr float kGoSeconds = 0.8f;

  Ref<SceneObject> CountdownPanel;
  Ref<Text> CounterText;
  int waitSecond = 3;
  /// When "GO" shows: the race clock is armed from here (scene data).
  Event<> Finished;

  void ShowAnimate();

 protected:
  void OnEnable() override;

 private:
  static Routine Animate(Ref<ParkRaceCounterDown> self);
};

/// The intro's camera flight: started when the intro shows, over after the clip's length.
class ParkRaceCameraAnim : public Component {
 public:
  float klipLength = 5;  ///< Seconds.
  Event<> AnimationStarted, AnimationFinished;
  Ref<SceneObject> buyFadeOut;  ///< The full-screen fade that clears over the cut from the intro to the race.

  void AnimStart();
  void AnimFinish();

 protected:
  void OnEnable() override;
  void OnStart() override;
};

}  // namespace zt
