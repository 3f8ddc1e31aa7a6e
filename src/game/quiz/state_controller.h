#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "game/online/game_mode.h"
#include "game/online/net/relay_callbacks.h"
#include "game/quiz/new_question_so.h"

namespace zt {

class Countdown;
class CurrentGameInfo;
class ForceCleanToMemory;
class Image;
struct QPlayerData;
class QuizBotController;
class Routine;
class StateController;
class Text;
class UiTween;

/// The quiz match's states, in their fixed order.
enum class StateInfo { Start = 0, Ingame = 1, Midgame = 2, RoundInfo = 3, End = 4, Statics = 5 };

/// A state of the quiz match, on the quiz panel's "UIPlayer" object beside the controller. Each state does its work
/// when it is entered and names the next state itself. It hears the realtime client, and the states that take raised
/// events listen to them.
class State : public RelayCallbacks {
 public:
  Ref<StateController> Instance;
  Asset<CurrentGameInfo> info;

  virtual void Action() = 0;
  virtual void PlayAnims() = 0;

  bool IsOnline() const;
  void SetOnline(bool online);
  static bool IsBot();
  static void SetBot(bool bot);
  static QPlayerData& PlayerData();
  static QPlayerData& OppData();

 protected:
  void OnWake() override;
};

/// Runs the quiz match: enters one state after another, holds the quiz screen's parts and resets them together.
class StateController : public Component {
 public:
  Asset<GameMode> Mode;
  Asset<CurrentGameInfo> Info;
  std::vector<Ref<State>> States;  ///< In `StateInfo` order.
  Ref<SceneObject> question, lUpAnswer, rUpAnswer, lDownAnswer, rDownAnswer, exitPanel, waitingPanel;
  Ref<UiTween> tweenMyPp, twOppCheck, tweenOtherPp, tweenVsText, tweenRoundText, tweenQuestion, tweenLeftUpAnswer,
      tweenRightUpAnswer, tweenleftTDownAnswer, tweenRightDownAnswer, tweenWaiting, tweenEmotesPanel,
      tweenPlayerLeftPanel, tweenOppDisconnectedPanel;
  Ref<Text> vStext, answerInfoText, roundText, questionText, lUpText, rUpText, lDownText, rDownText, playerTxt,
      opponentTxt, timerText;
  Ref<Image> playersImage, oppsImage;
  Color greenish = Color::Hex(0x46D36B);
  Color redish = Color::Hex(0xE5484D);
  Color orangish = Color::Hex(0xFFB020);
  /// Every panel tween of the quiz screen, put back closed together.
  std::vector<Ref<UiTween>> allAnims;
  Ref<Countdown> ctdn;
  Ref<ForceCleanToMemory> lang;
  bool isOnline = true;
  Ref<State> CurrentState;
  StateInfo currentState = StateInfo::Start;
  Ref<QuizBotController> bot;

  /// Called once by the quiz scene's initializer when it has made the panel.
  void InitializeMode();
  void NextState(StateInfo stInfo);
  /// The match's first entry: `Start`, leaving `currentState` as it is.
  void NextState();
  Ref<State> GetState(StateInfo stInfo) const;
  template <class T>
  Ref<T> GetState(StateInfo stInfo) const {
    return Ref<T>(dynamic_cast<T*>(GetState(stInfo).Get()));
  }

  void OpenCloseAnswersAnim();
  void OpenCloseQuestionsAnim();
  /// Toggles each tween in order, 0.15 s apart.
  Routine ButtonAnims(std::vector<Ref<UiTween>> tweens);
  void ShowIconTitleAndName(const Ref<Text>& nameText, const Ref<Image>& iconImage, const std::string& usname,
                            const Asset<struct Sprite>& icon);
  /// Both players' names and pictures on the match screen.
  void ShowPlayers();
  void Reset();
  void StopWholeCoroutines();
  bool IsOnlineMatch() const { return isOnline; }
  /// Translates every text of the screen again.
  void Retranslate();
  /// Puts each tween of `allAnims` at its closed values.
  void CloseAllAnims();

 protected:
  void OnWake() override;
};

/// Starts a round: the first round of a match resets the match and brings both players in.
class StartState : public State {
 public:
  static constexpr const char* round = "ROUND ";

  void Action() override;
  void PlayAnims() override;

 private:
  Routine FirstRound();
  Routine NextRound();
};

/// Shows the round's question: the master draws it and tells the room, the other player waits for it; a bot match
/// draws its own.
class InGameState : public State {
 public:
  Asset<NewQuestionSO> questSo1;
  Ref<SceneObject> imgGrid;
  Ref<Image> qImg;
  Vec2 qTextMaxSize{651.38f, 75.674f}, qTextMaxPos{0, 25};
  Vec2 qTextMinSize{490.9f, 75.674f}, qTextMinPos{80.3f, 25};
  Vec2 squareImgWH{67, 67}, rectImgWH{127.8f, 69.75f};
  Vec2 maxVals{};
  float maxRatioVal = 1;
  /// The question indices drawn since the scene opened; emptied once no index is left to draw.
  std::vector<int> gameQuestions;

  void Action() override;
  void PlayAnims() override;
  void StartRound();
  void WriteQuestions(const Question1& question);
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  /// Draws a reference whose index was not drawn before, forgetting the drawn ones when none is left.
  QuestionData DrawQuestion();

 protected:
  void OnWake() override;

 private:
  /// The master's questions that came before this player reached the round, oldest first.
  std::deque<QuestionData> pending_;
  bool waiting_ = false;  ///< This round's question is still to come from the master.
};

/// Scores the finished round and goes on to the next round or to the end.
class RoundInfoState : public State {
 public:
  void Action() override;
  void PlayAnims() override;
  void WaitForInfoShow();
  void CheckMatchEnd(StateInfo next);
  bool IsMatchEnding() const;
};

/// Answers the round score notification; it shows nothing.
class ScoreQuiz : public Component {
 public:
  bool Show = false;
  Asset<CurrentGameInfo> gI;

  void SetRoundScore() {}
};

}  // namespace zt
