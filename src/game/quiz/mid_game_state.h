#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/scene/routine_handle.h"
#include "game/quiz/state_controller.h"

namespace zt {

class Button;
class Component;
class Routine;

/// Both players answer the round's question: the local click, the opponent's answer and mark, and the close of the
/// round when both have answered or the time has run out. Online the answers travel as raised events 2 to 4; against
/// the bot the bot calls the same entry points. Each round closes exactly once, and nothing of one round closes the
/// next.
class MidGameState : public State {
 public:
  std::array<Ref<Button>, 4> Buttons;  ///< Index i shows answer i of `shuffledAnswers`.
  bool didIPlayed = false;
  bool didOtherPlayerPlayed = false;
  bool timesUp = false;
  bool isRoundOverAlready = false;  ///< A round-over event was taken for this round.
  std::string correct = "Correct!";
  std::string incorrect = "Wrong!";
  int selectedButtonIndex = -1;
  Ref<SceneObject> oppsCorrectImage, oppsIncorrectImage;
  Color buttonsResetColor = Color::Hex(0xFFFFFF, 0.08f);
  Asset<NewQuestionSO> questSo1;
  RoutineHandle waitForSelectionResultRoutine;
  RoutineHandle sendSelectionUntilItArrives;
  int correctCountIncrementer = 1;

  void Action() override;
  void PlayAnims() override;
  void Reset();
  void On_AnswerButtonClicked(int index);
  void OnCorrectAns();
  void OnIncorrectAns();
  void OnTimesUp();
  void OnSelectionArrivedEvent(bool answerCorrectness, bool oppPlayed);
  void OnRoundOverEvent(bool didOtherPlayerAnsweredCorrect);
  void OnTimesUpEvent();
  void StopSendingSelectionInfo();
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  /// The round in play, counted over the scene's life; a message of an older round closes nothing.
  int RoundSerial() const { return serial_; }
  /// Whether the round has started closing.
  bool RoundClosed() const { return closing_; }

  static void Debugger(const std::string& text);

  /// Closes the open round when the opponent's messages show that he has left it behind (a later round's message, or
  /// his end data); this player's missing answer counts as a time-out.
  void OpponentMovedOn();

 protected:
  void OnWake() override;

 private:
  Routine WaitForSelectionResult();
  Routine SendSelection();
  Routine OpponentMark();
  Routine TimesUpRoutine();
  Routine RoundEnd();
  /// Starts the round's close unless it has begun.
  void CloseRound();
  /// Colours the button of the right answer green.
  void ShowRightAnswer();
  /// Whether a message of the room may speak of the opponent's answer.
  bool FromOpponent(int sender) const;

  /// An opponent's answer that came before this player's round began.
  struct Early {
    int round = 0;
    bool right = false, played = false;
  };
  std::optional<Early> early_;
  int serial_ = 0;
  bool closing_ = false;
  RoutineHandle timesUpRoutine_;
};

/// The senders and readers of the quiz's answer messages.
namespace NetworkExtensions {
void SendSelectionDataToOpponent(Component& component, bool didIAnsweredCorrect);
/// Raises the round's end for both players once both have answered.
void CheckForRoundOverForAllClients(Component& component, bool didOtherPlayerPlayed, bool didIPlayed,
                                    bool didIAnsweredCorrect);
void SendTimesUpEventToAll(Component& component);
/// Element `index` of an array content, read as a byte; nothing for another shape.
std::optional<int> DeserializeIntData(const realtime::Value& content, int index);
/// Element `index` of an array content as a flag; nothing for another shape.
std::optional<bool> DeserializeBool(const realtime::Value& content, int index);
}  // namespace NetworkExtensions

}  // namespace zt
