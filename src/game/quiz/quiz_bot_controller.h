#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class CurrentGameInfo;
class MidGameState;
class Routine;
class SoundManager;

/// Plays the bot's side of a quiz round: an answer time, sometimes an emote, and an answer that is right exactly when
/// the emote shows. It reports through the answering state's own entry points, and its report always closes the
/// round once the local player has answered or timed out.
class QuizBotController : public Component {
 public:
  static constexpr const char* emoteStr = "emote";
  /// The index of the question drawn last.
  static inline int CurrentQuestionIndex = 0;

  Asset<CurrentGameInfo> info;
  Ref<MidGameState> midState;
  float totalTime = 0;  ///< Seconds of answer time in this match.
  int totalRightCount = 0;
  int usedEmoteCount = 0;  ///< Since the scene opened.
  float emoteUseTime = 0;  ///< When in the round the emote shows.
  float randomForTime = 0;  ///< The answer time of this round.

  void PlayRound();
  /// The round's decision: the bot shows an emote and answers right.
  bool UseEmote();
  void UseEmotee();
  Routine PlayRoundRoutine(float rndTime, int round);
  /// The answer time for a draw in [0, 100): 31 % quick, 36 % middling, 33 % slow.
  static float AnswerTime(int draw);
  /// The chance threshold for the decision, in percent.
  static float Threshold(int usedEmotes, int round);

 protected:
  void OnWake() override;
};

/// The bot's ticking sound on the quiz screen.
class QuizBot : public Component {
 public:
  Asset<CurrentGameInfo> info;
  Ref<SoundManager> soundManager;

  void SesCikar();
  void CreateQuiz() {}

 private:
  Routine Ticks();
};

/// One question's count of right and wrong answers.
struct BotQuestionInfo {
  int questionIndex = 0, correctCount = 0, incorrectCount = 0;
  BotQuestionInfo(int index, int right, int wrong) : questionIndex(index), correctCount(right), incorrectCount(wrong) {}
};

}  // namespace zt
