#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/quiz/new_question_so.h"
#include "game/ui/sound/audio_source_info.h"

namespace zt {

/// The quiz duel's shared state: the match in progress, the current question, emote and sound request, and the
/// notifications that the quiz components send each other. Every quiz component holds the one asset
/// ("Data/CustomSO/CurrentGameInfo"); its values are never saved and may carry over from one match to the next, so the
/// round states reset them at the first round and at the end.
class CurrentGameInfo : public Tracked {
 public:
  static constexpr const char* kPath = "Data/CustomSO/CurrentGameInfo";

  bool didIAnsweredCorrect = false;            ///< The local answer of this round was right; false after a time-out.
  bool didOtherPlayerAnsweredCorrect = false;  ///< The opponent's answer of this round was right.
  bool showedEmote = false;  ///< Set once the local emote bubble has finished showing; the emote wheel clears it.
  int roundCount = 0;        ///< The round in progress, from 1; 0 between matches.
  int rightCount = 0;        ///< The local player's right answers in this match.
  int score = 0;             ///< +50 a right answer; only ever increased.
  int roundScore = 0;        ///< The last finished round's: 50 or 0.
  float timesUpWaitingDuration = 1;  ///< Seconds the round stays open after a local time-out, besides 2 more.
  float countdownVal = 0;            ///< Seconds of answer time used in this round, each physics step.
  float myTotalTime = 0;             ///< Seconds of answer time used in this match.
  std::string rightAnswer;           ///< The current question's right answer, as a language key.
  std::string currentEmoteId;        ///< Also the sprite's name among the emote pictures.
  /// The four answers in button order: left-up, right-up, left-down, right-down.
  std::vector<std::string> shuffledAnswers;

  Event<> onShowQuizEmote;
  Event<> onResetEmote;
  Event<> setRoundScore;
  Event<> playSound;
  Event<> stopSound;
  Event<> onStopAllSounds;
  Event<> onCorrectAnswered;
  Event<> onIncorrectAnswered;
  Event<> onWaitForPlayer;  ///< Toggles the waiting-for-the-opponent panel.
  Event<> ParkonWaitForPlayer;
  Event<> onStartCountdown;
  Event<> onStopCountdown;
  Event<> onEndStateStart;
  Event<> onExitGame;
  Event<> onTimesUp;
  Event<> AnimatedTestWait;

  /// The request that the sound manager reads when `playSound` or `stopSound` is raised.
  AudioSourceInfo aSourceInfo = AudioSourceInfo::Default();
  int totalXpReward = 0;     ///< Experience won in this match.
  int totalPearlReward = 0;  ///< Gold won in this match.
  QuestionData currentQData;

  void PlaySound(AudioSourceInfo info) {
    aSourceInfo = std::move(info);
    playSound.Raise();
  }
  void StopSound(AudioSourceInfo info) {
    aSourceInfo = std::move(info);
    stopSound.Raise();
  }
  void SetSoundInfo(AudioSourceInfo info) { aSourceInfo = std::move(info); }
};

}  // namespace zt
