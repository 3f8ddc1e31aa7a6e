#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/online/net/clock_end_check.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

class Image;
class Text;

/// One row of the scoreboard: a player's icon, name, score and fault images.
struct ParkingRacePlayerDatas {
  Ref<Image> playerIcon;
  Ref<Text> playerNickname;
  Ref<Text> playerScore;
  std::vector<Ref<Image>> playerfaults;  ///< Their count is the fault limit.
  int faultCount = 0;
  bool Ingame = false;  ///< The player's car is in the race scene.

  ParkingRacePlayerDatas() = default;
  ParkingRacePlayerDatas(Ref<Image> icon, Ref<Text> nickname, Ref<Text> score, std::vector<Ref<Image>> faults)
      : playerIcon(std::move(icon)), playerNickname(std::move(nickname)), playerScore(std::move(score)),
        playerfaults(std::move(faults)) {}
};

/// A player's card of the race's intro: name, profile icon and the club badge.
struct ParkRaceIntroCard {
  Ref<Text> name;
  Ref<Image> icon;
  Ref<SceneObject> clubBadge;

  void setDatas(const std::string& nickname, const std::string& iconId, bool isSub) const;
};

/// The parking race's scoreboard and referee: both players' rows, the intro once both cars are in, the 90-second
/// clock on the wall clock, the own faults told to the opponent, and the end rules that open the result screen.
class ParkinRaceGameDatas : public Component {
 public:
  static constexpr double kRaceSeconds = 90;
  static constexpr double kIntroSeconds = 7;
  static constexpr double kAbsenceSeconds = 20;  ///< After the level start, an opponent not yet in loses.

  static inline Ref<ParkinRaceGameDatas> activescript;

  Ref<SceneObject> KVDCANVAS, KVDCAMMM, WaitOther;
  Ref<Image> firstplayerIcon, secondplayerIcon;
  Ref<Text> firstplayerNickname, firstplayerScore, secondplayerNickname, secondplayerScore;
  std::vector<Ref<Image>> firstplayerFaults, secondplayerFaults;
  Ref<SceneObject> timeCounter;  ///< Parent of the clock texts "MlSec", "Sec" and "Min".
  Ref<SceneObject> ResultScreen, CounterDown, WaitingOpponent, RematchRequest, SendRequestWaitPanel;
  Color fault = Color::Hex(0xE5484D);  ///< A used fault image.
  ParkRaceIntroCard player1, player2;
  Ref<SceneObject> animation;  ///< The intro.
  Ref<SceneObject> f150, f1502;

  ParkingRacePlayerDatas owner, other;
  Ref<Text> ms, s, min;
  int ownerscoreint = 0, otherscoreint = 0;
  bool startAnim = false;
  DateTime animStartTime;
  bool isStartGame = false;
  bool isTimeShown = false;
  bool gameIsStart = false;  ///< The race clock is armed; faults count only then.
  DateTime startLevelTime;
  TimeSpan levelTimer;
  DateTime sonrakiTarih;  ///< When the race ends.
  TimeSpan kalanSure;     ///< Time left.

  void StartAnimation();
  void StopAnim();
  void StartGame();
  void timeSet();
  void TimerStart();
  void Timer();
  void TimerWiterUI();
  /// An own fault, counted by the controller.
  void UpdateLifes();
  /// The opponent's fault count; a count outside its fault images, or of another shape, is dropped.
  void SyncLifes(const realtime::ValueArray& content);
  /// The opponent used up its faults: the clock stops at the opponent's time left. Dropped unless the count is the
  /// opponent's fault limit and the time a time of the race.
  void FinishGame(const realtime::ValueArray& content);
  void timeFinished();
  void ChangeMyScore();
  void ChangeOtherScore(int otherScore);
  void SyncPlayerDatas(const std::string& iconId, const std::string& username);
  void OtherIngame(const std::string& name, const std::vector<int>& levelMix);
  void OtherInGameSyncer();

  // The rematch.
  void ResetGame(const realtime::ValueArray& content);
  void ResetGameRequest();
  void CancelGameRequest();
  void ForceRestart();

  /// Result code from both players' scores and faults at time up.
  static int ResultAtTimeUp(int ownScore, int otherScore, int ownFaults, int otherFaults);
  /// The three clock texts for a time left: minutes, seconds, milliseconds.
  struct ClockTexts {
    std::string min, s, ms;
  };
  static ClockTexts ClockOf(TimeSpan left);
  /// Whether the result screen has opened, after which no end rule counts.
  bool Ended() const;
  /// Whether an end that the own clock brings may be decided now: once the relay has answered after it. A game that
  /// slept, or whose link was silent, through the race's end has not heard what the opponent did meanwhile, nor
  /// whether the relay still holds it; one that the relay dropped meanwhile hears nothing more, and its lost
  /// connection takes it to the menu as a leaver, while the opponent who stayed has won.
  bool RelayHeardSinceTheClockEnded();
  /// Ends the race with this result and opens the result screen, unless an end rule did so before.
  void ShowResult(int result);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Reloads the race scene in the same room, as both players do after an accepted rematch.
  static void ReloadRace();

  ClockEndCheck clockEnd_{"parking"};
};

}  // namespace zt
