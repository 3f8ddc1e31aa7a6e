#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/date_time.h"
#include "game/progression/game_mission_trackers.h"
#include "game/quiz/state_controller.h"

namespace zt {

class Button;
class Routine;
class Slider;

/// The end of a quiz match: exchanges both players' results, decides won, lost or draw, pays a won or drawn match
/// through "QUIZ_RESULT" within the day's gold, and offers a rematch in the same room. It also takes the opponent's
/// leaving and the lost connection at any time of the match.
class EndState : public State {
 public:
  static constexpr const char* requestInfoString = " has sent you an invite!";
  static constexpr const char* leavedScore = "-";
  static constexpr int kDailyGold = 60;

  Ref<Text> playerNameText, oppNameText, resultText, myScoreText, oppScoreText, myAverageTimeText, oppAverageTimeText,
      requestInfoText, playerLeftText, playerLeftTextInfo, xpText, pearlText;
  Ref<Image> playerImage, oppImage;
  Ref<UiTween> tweenEndpanel, tweenAskPlayAgain, tweenDisconnectedInfoPanel;
  Ref<Button> requestButton, acceptButton;
  Ref<SceneObject> YouarediscPanel;
  /// By result: won, draw, lost.
  std::array<std::string, 3> resultStrings{"YOU WON!", "DRAW", "YOU LOST"};
  Ref<SceneObject> sendInvite;  ///< The line that confirms a sent invitation.
  int oppsRightCount = 0;
  int myIntAvgTime = 0, oppsIntAvgTime = 0;  ///< Whole seconds a round.
  bool playerLeft = false;
  bool FreezePreventer = false;
  float FreezeTimer = 5;
  Color win = Color::Hex(0x46D36B), lose = Color::Hex(0xE5484D), draw = Color::Hex(0xFFB020);
  DateTime onLeftTime;

  float BgWaitTime() const { return IsBot() ? 15.f : 5.f; }

  void Action() override;
  void PlayAnims() override;
  void Reset();
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void SendEndData();
  void OnEndDataArrivedEvent(int rightC, int avgTime);
  void ShowData();
  void DataFeedback();
  void GivePrize(QuizEndStateResult result);
  void SetUiResults(QuizEndStateResult result);
  void SetPrizesUi(QuizEndStateResult result);
  void UpdateUIResults(Color color, const std::string& sound, const std::string& text);
  bool CheckWinLimit() const;
  void ShowPlayerProperties();
  void KickTheBot();
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnDisconnected(const std::string& cause) override;
  void OnApplicationFocus(bool focused);
  void SendInvite();
  void AcceptInvite();
  void DeclareInvite();
  void NextButton();
  void ExitQuiz();
  void ExitReturnToLobby();
  /// The in-match leave: the match is reset before the way back to the menu begins.
  void DelayedExitQuiz();
  /// The end of the match's panels when the connection is lost: the match is reset.
  void EndAnims();
  void RestartQuiz();
  void SendInviteResponse(bool accepted);
  void OnInviteRequestArrivedEvent();
  /// The gold to send for a match worth `pearls`, after the day's window; moves the window as it goes.
  static int CappedGold(int pearls, DateTime now);

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Opponent(const std::string& leaverName);
  void LostConnection();
  /// The opponent's end data of this match arrived, or none will.
  bool shown_ = false;
  bool waitingForEndData_ = false;
  /// The opponent's end data (right answers, average seconds) when it came before this side's own end.
  std::optional<std::pair<int, int>> earlyEndData_;
  bool invited_ = false;  ///< This player asked for the rematch that an answer may accept.
};

/// The statistics of the finished match: right and wrong answers, average time, and the success rate counted up.
class StaticsState : public State {
 public:
  Ref<Text> correctAnswerText, wrongAnswerText, averageTimeText, successRateText;
  Ref<Slider> slider;
  Ref<Button> closeButton;
  float rateAnimationFrameCount = 180;
  char perc = '%';
  static inline bool opened = false;

  void Action() override;
  void PlayAnims() override;
  void ActionStart();
  void SetUiTexts();
  Routine SuccessRateIncrementerRoutine();
  void Opened(bool isOpened) { opened = isOpened; }
  /// "+mm:ss" for a time in seconds.
  static std::string FormatAverage(float seconds);
};

}  // namespace zt
