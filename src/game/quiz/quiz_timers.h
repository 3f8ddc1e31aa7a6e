#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class CurrentGameInfo;
class Image;
class Routine;
class Text;
class UiTween;

/// The answer timer: a bar that shrinks and fades and a minutes-and-seconds text, counted on physics steps. It writes
/// the elapsed answer time into the game info, plays the hurry-up loop once a question, and reports the time up.
class Countdown : public Component {
 public:
  float defaultStartCountdownVal = 20;  ///< Seconds for one question.
  Asset<CurrentGameInfo> info;
  Color startColor = Color::Hex(0x46D36B), endColor = Color::Hex(0xE5484D);
  Ref<Text> timerText;
  float timeLeft = 0;
  Ref<Image> timerBar;  ///< The image of the first child.
  RoutineHandle countdownRout;
  Ref<UiTween> anim;  ///< The timer's panel.
  float smoothness = 0.02f;
  Color currentColor = Color::Hex(0xFFFFFF);
  bool soundChecker = false;

  void StartCountdown();
  void StopCountdown();
  void CheckForSound(float elapsed);
  /// "mm:ss" of a time in seconds, whole seconds rounded down.
  static std::string Format(float seconds);

 protected:
  void OnStart() override;
  /// Reports that the time is up.
  virtual void TimesUp();
  void SetUp();
  bool setUp_ = false;

 private:
  Routine CountdownRoutine();
};

/// The same timer for screens that wire their own end.
class DeafultLinearTimer : public Countdown {
 public:
  Event<> onEnd;

 protected:
  void OnStart() override;
  void TimesUp() override { onEnd.Raise(); }
};

/// The progress to the next quiz ticket: one bar section for each right quiz answer since the last multiple of five.
class TicketCounter : public Component {
 public:
  std::vector<Ref<Image>> sections;
  Ref<Image> end;  ///< May be absent.
  Ref<Text> currentTicketCount;
  bool isPlayed = false;
  RoutineHandle rout;

  Routine FillTheLines();
  Routine FillALine(Ref<Image> image);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace zt
