/*
 * Plays the bot's round as a timed routine that ends in a report to the MidGameState on the same
 * object. PlayRound draws the answer time and the emote time, and the routine makes one decision
 * that settles both the emote and the right answer. Emotes already used and later rounds raise the
 * bar for that decision. QuizBot stands apart and repeats a sound for a while.
 */
#include "game/quiz/quiz_bot_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_emotes.h"

namespace zt {

void QuizBotController::OnWake() {
  midState = Object().Get<MidGameState>();
  if (!info) {
    if (Ref<StateController> controller = Object().Get<StateController>()) info = controller->Info;
  }
}

float QuizBotController::AnswerTime(int draw) {
  if (draw <= 30) return Rng().Range(1.f, 4.f);
  if (draw <= 66) return Rng().Range(3.f, 9.f);
  return Rng().Range(9.f, 15.f);
}

// Two emotes used in round 3 give 25 + 22.5 = 47.5, and a draw from 0 to 100 must reach that for a
// right answer.
float QuizBotController::Threshold(int usedEmotes, int round) {
  return std::clamp(12.5f * static_cast<float>(usedEmotes) + 7.5f * static_cast<float>(round), 0.f, 100.f);
}

void QuizBotController::PlayRound() {
  const float time = AnswerTime(Rng().Range(0, 100));
  randomForTime = time;
  Log::Info("Bot random time {}", time);
  // The smaller bound has to go first, and time - 2 drops below 2 for times under 4: a time of 8
  // gives 2 to 6, a time of 3 gives 1 to 2.
  emoteUseTime = Rng().Range(std::min(2.f, time - 2), std::max(2.f, time - 2));
  // The round's serial goes along so that the routine can tell, after its waits, whether that
  // round is still the current one.
  StartRoutine(PlayRoundRoutine(time, midState ? midState->RoundSerial() : 0));
}

bool QuizBotController::UseEmote() {
  const int round = info ? std::max(1, info->roundCount) : 1;
  return Rng().Range(0.f, 100.f) >= Threshold(usedEmoteCount, round);
}

void QuizBotController::UseEmotee() {
  // The id must be stored before the event is raised, because the emote routine takes its picture
  // from currentEmoteId.
  if (info) info->currentEmoteId = emoteStr + std::to_string(Rng().Range(1, 5));
  EmoteNetworkSerializer::showOppEmoteAct.Raise();
  if (info) info->PlaySound(AudioSourceInfo("OVSoundemoji", 1));
  usedEmoteCount += 1;
}

Routine QuizBotController::PlayRoundRoutine(float rndTime, int round) {
  const bool right = UseEmote();
  if (right) {
    co_await Seconds(std::max(0.f, emoteUseTime));
    UseEmotee();
  }
  co_await Seconds(std::max(0.f, rndTime - emoteUseTime));
  if (right) totalRightCount += 1;
  totalTime += rndTime;
  // Nothing of an earlier round speaks into this one.
  if (!midState || midState->RoundSerial() != round || midState->RoundClosed()) co_return;
  // Once the player has answered or timed out, the bot's answer is the last one and closes the round.
  if (midState->didIPlayed || midState->timesUp) {
    Log::Info("Bot onroundover");
    midState->OnRoundOverEvent(right);
    co_return;
  }
  Log::Info("Bot onselection");
  midState->OnSelectionArrivedEvent(right, true);
}

void QuizBot::SesCikar() { StartRoutine(Ticks(), "Ticks"); }

Routine QuizBot::Ticks() {
  co_await Seconds(0.5);
  // Sounds at steps 0, 5, 10 and so on up to 175, which makes 36 plays over 180 physics steps.
  for (int step = 0; step < 180; ++step) {
    if (step % 5 == 0 && info) {
      Log::Info("playing sound");
      info->PlaySound(AudioSourceInfo("OVSoundDriftSound", 1));
    }
    co_await PhysicsStep();
  }
}

}  // namespace zt
