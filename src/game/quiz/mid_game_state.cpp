/*
 * Runs one question round, from enabling the answer buttons to the move back to the round title.
 * `Action` opens the round, a click or a time-out settles this player's side, and
 * `OnSelectionArrivedEvent` records the opponent's. Online, the close is itself a message raised
 * to both clients that comes back through `OnEvent`; against the bot the same handlers are called
 * directly. They end in `CloseRound`, which sets `closing_` and starts `RoundEnd`. Waiting
 * routines compare `serial_` to see whether their round is still current, and the round number in
 * messages does the same between the clients.
 */
#include "game/quiz/mid_game_state.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/quiz_bot_controller.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

void Raise(EEventType code, realtime::Value content, realtime::Target target) {
  realtime::EventOptions options;
  options.target = target;
  // An answer is repeated or answered; a round's end is not, and a lost one would hold the round open for good.
  options.reliable = code != EEventType::SelectionInfo;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), content, options);
}

/// The round that the game info counts now; every answer message carries it.
int RoundOf(const Ref<StateController>& controller) { return controller ? controller->Info->roundCount : 0; }

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- The senders

void NetworkExtensions::SendSelectionDataToOpponent(Component& component, bool didIAnsweredCorrect) {
  MidGameState::Debugger("Sending the selection");
  // Element 0 is the answer, element 1 the played flag and the last one the round; `OnEvent` and
  // `MessageRound` read them by these positions.
  Raise(EEventType::SelectionInfo,
        realtime::ValueArray{didIAnsweredCorrect, true, RoundOf(component.Object().Get<StateController>())},
        realtime::Target::Others);
}

void NetworkExtensions::CheckForRoundOverForAllClients(Component& component, bool didOtherPlayerPlayed,
                                                        bool didIPlayed, bool didIAnsweredCorrect) {
  if (!didOtherPlayerPlayed || !didIPlayed) return;
  MidGameState::Debugger("Both answered: the round is over");
  // The target includes the sender, so this client closes its own round when the event returns
  // through `OnEvent`, the same way as the opponent. The first element also tells the opponent
  // this player's answer if no selection message was sent before.
  Raise(EEventType::RoundOver,
        realtime::ValueArray{didIAnsweredCorrect, RoundOf(component.Object().Get<StateController>())},
        realtime::Target::All);
}

void NetworkExtensions::SendTimesUpEventToAll(Component& component) {
  MidGameState::Debugger("Sending the time-up");
  Raise(EEventType::TimesUp, realtime::ValueArray{RoundOf(component.Object().Get<StateController>())},
        realtime::Target::All);
}

std::optional<int> NetworkExtensions::DeserializeIntData(const realtime::Value& content, int index) {
  if (!content.Is<realtime::ValueArray>()) return std::nullopt;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  // Matches a byte only. The round number travels as a 32-bit integer, so this reader gives
  // nothing for it; `MessageRound` reads that one.
  if (index < 0 || index >= static_cast<int>(values.size()) || !values[index].Is<uint8_t>()) return std::nullopt;
  return values[index].As<uint8_t>();
}

std::optional<bool> NetworkExtensions::DeserializeBool(const realtime::Value& content, int index) {
  if (!content.Is<realtime::ValueArray>()) return std::nullopt;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  if (index < 0 || index >= static_cast<int>(values.size()) || !values[index].Is<bool>()) return std::nullopt;
  return values[index].As<bool>();
}

namespace {

/// The round an answer message names: its last element.
std::optional<int> MessageRound(const realtime::Value& content) {
  if (!content.Is<realtime::ValueArray>()) return std::nullopt;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  // Taking the last element serves all three messages, whose lengths differ: the round is at index
  // 2 of a selection, 1 of a round over and 0 of a time-up.
  if (values.empty() || !values.back().Is<int32_t>()) return std::nullopt;
  return values.back().As<int32_t>();
}

}  // namespace

// ---- The state

void MidGameState::Debugger(const std::string& text) { Log::Info("[Q]{}", text); }

void MidGameState::OnWake() {
  State::OnWake();
  if (!questSo1) {
    if (Ref<InGameState> question = Object().Get<InGameState>()) questSo1 = question->questSo1;
  }
  info->shuffledAnswers.clear();
  // Listening begins on wake and not in `Action`, so that an answer that comes before the round
  // opens can still be kept in `early_`.
  ListenToEvents(true);
}

// The order matters. The serial rises first, so a routine still waiting from the last round sees
// that it is stale. `closing_` must be false before the early answer is replayed, because
// `OnSelectionArrivedEvent` ignores input while a round closes, and the replay must follow
// `Reset`, which clears `didOtherPlayerPlayed`. An early answer for another round is dropped here.
void MidGameState::Action() {
  ++serial_;
  closing_ = false;
  Reset();
  info->onStartCountdown.Raise();
  if (IsBot() && Instance->bot) Instance->bot->PlayRound();
  if (early_ && early_->round == info->roundCount) OnSelectionArrivedEvent(early_->right, early_->played);
  early_.reset();
}

void MidGameState::Reset() {
  try {
    isRoundOverAlready = false;
    // The routines stop before the flags are cleared; otherwise a sender left from the last round
    // could send the cleared answer. `closing_` is not touched here, as `Action` owns its
    // reopening.
    StopRoutine(timesUpRoutine_);
    StopRoutine(waitForSelectionResultRoutine);
    StopRoutine(sendSelectionUntilItArrives);
    if (Instance->answerInfoText) Instance->answerInfoText->text.clear();
    for (const Ref<Button>& button : Buttons) {
      if (!button) continue;
      if (Ref<Image> image = button->Get<Image>()) image->color = buttonsResetColor;
      button->interactable = true;
    }
    didIPlayed = didOtherPlayerPlayed = timesUp = false;
    info->didIAnsweredCorrect = info->didOtherPlayerAnsweredCorrect = false;
  } catch (const std::exception& error) {
    Debugger(std::string("The round was not reset: ") + error.what());
  }
}

void MidGameState::PlayAnims() {
  info->PlaySound(AudioSourceInfo("OVSoundquestions-in", 0.5f));
  Instance->OpenCloseAnswersAnim();
}

void MidGameState::On_AnswerButtonClicked(int index) {
  // `didIPlayed` is also set by a time-out, so one round takes either one click or one time-out,
  // not both.
  if (didIPlayed || closing_ || Instance->currentState != StateInfo::Midgame) return;
  try {
    for (const Ref<Button>& button : Buttons) {
      if (button) button->interactable = false;
    }
    info->onStopCountdown.Raise();
    selectedButtonIndex = index;
    didIPlayed = true;
    // Both sides are untranslated keys, so the comparison does not depend on the language shown.
    // `at` throws for an index outside the list, and the handler below logs it.
    const bool right = info->shuffledAnswers.at(index) == info->rightAnswer;
    Debugger(right ? "Answered right" : "Answered wrong");
    if (const Ref<Button>& button = Buttons.at(index)) {
      if (Ref<Image> image = button->Get<Image>()) image->color = right ? Instance->greenish : Instance->redish;
    }
    // The question stays in view while the answer is judged, and a wrong answer is shown the right one.
    if (!right) ShowRightAnswer();
    if (right) {
      info->onCorrectAnswered.Raise();
    } else {
      info->onIncorrectAnswered.Raise();
    }
    // Stored before the routine starts, since the routine and the sender it starts read this flag
    // for their messages.
    info->didIAnsweredCorrect = right;
    waitForSelectionResultRoutine = StartRoutine(WaitForSelectionResult());
    Instance->Retranslate();
  } catch (const std::exception& error) {
    Debugger(std::string("The answer was not taken: ") + error.what());
  }
}

void MidGameState::OnCorrectAns() {
  if (Ref<Text> line = Instance->answerInfoText) {
    line->color = Instance->greenish;
    line->text = LanguageHandler::GetString(correct);
  }
  info->rightCount += 1;
  Log::Info("Correct answer! Right count is now {}", info->rightCount);
  // The right count rises even if the bank cannot resolve the question; only the reward is left
  // out then. With the bank's 1 gold and 50 experience a question, three right answers add 3 and
  // 150.
  if (const Question1* question = questSo1 ? questSo1->Find(info->currentQData) : nullptr) {
    info->totalPearlReward += question->Pearl;
    info->totalXpReward += question->Xp;
  }
  Database& database = Database::Instance();
  database.SetQuizCorrectCount(database.QuizCorrectCount() + correctCountIncrementer);
}

void MidGameState::OnIncorrectAns() {
  if (Ref<Text> line = Instance->answerInfoText) {
    line->color = Instance->redish;
    line->text = LanguageHandler::GetString(incorrect);
  }
}

// If the opponent has already answered, this player is the second, and the round ends after three
// seconds in which the colours can be seen. No selection is sent on that path: the round-over
// message carries the answer. If this player is first, the answer goes out at once and the waiting
// panel follows after the same three seconds.
Routine MidGameState::WaitForSelectionResult() {
  if (didOtherPlayerPlayed) {
    co_await Seconds(3);
    if (IsBot()) {
      OnRoundOverEvent(info->didOtherPlayerAnsweredCorrect);
    } else {
      NetworkExtensions::CheckForRoundOverForAllClients(*this, didOtherPlayerPlayed, didIPlayed,
                                                        info->didIAnsweredCorrect);
    }
    co_return;
  }
  if (IsOnline() && !IsBot()) sendSelectionUntilItArrives = StartRoutine(SendSelection());
  co_await Seconds(3);
  if (closing_) co_return;
  PlayAnims();
  info->onWaitForPlayer.Raise();
}

Routine MidGameState::SendSelection() {
  NetworkExtensions::SendSelectionDataToOpponent(*this, info->didIAnsweredCorrect);
  // A client that is not the master sends a single copy.
  if (!RelayClient::Client().IsMaster()) co_return;
  // The master repeats its answer until the round is over, so that a lost copy cannot hold the round open.
  while (!closing_) {
    co_await RealSeconds(1);
    // The round may have closed during the wait, and a copy sent after that would be of no use.
    if (closing_) break;
    NetworkExtensions::SendSelectionDataToOpponent(*this, info->didIAnsweredCorrect);
  }
}

// Each copy is stamped with the round count at the moment it is sent, so a sender running on into
// the next round would pass the old answer off as a new one. Finding none is normal, for example
// against the bot or after the single copy of a client that is not the master.
void MidGameState::StopSendingSelectionInfo() {
  if (sendSelectionUntilItArrives.IsRunning()) {
    StopRoutine(sendSelectionUntilItArrives);
    sendSelectionUntilItArrives = {};
  } else {
    Debugger("No selection sender runs");
  }
}

void MidGameState::OnSelectionArrivedEvent(bool answerCorrectness, bool oppPlayed) {
  if (closing_) return;
  // The master repeats its answer each second, so the first copy counts and the later ones end
  // here, without a second mark or round-over message.
  if (IsOnline() && !IsBot() && didOtherPlayerPlayed) return;
  info->didOtherPlayerAnsweredCorrect = answerCorrectness;
  didOtherPlayerPlayed = oppPlayed;
  if (isRoundOverAlready) return;
  StartRoutine(OpponentMark());
  // This player was first or ran out of time, so the arriving answer completes the round. If he
  // has not played yet, `WaitForSelectionResult` ends the round after his click instead.
  if (didIPlayed && !IsBot()) {
    NetworkExtensions::CheckForRoundOverForAllClients(*this, didOtherPlayerPlayed, true, info->didIAnsweredCorrect);
  }
}

Routine MidGameState::OpponentMark() {
  const bool right = info->didOtherPlayerAnsweredCorrect;
  // The images are switched before the panel opens, so that it does not show the last round's
  // mark.
  Show(oppsCorrectImage, right);
  Show(oppsIncorrectImage, !right);
  if (Instance->twOppCheck && !Instance->twOppCheck->IsOpen()) Instance->twOppCheck->Open();
  co_await Seconds(3);
  if (Instance->twOppCheck) Instance->twOppCheck->Close();
}

void MidGameState::OnRoundOverEvent(bool otherAnsweredCorrect) {
  if (closing_) return;
  isRoundOverAlready = true;
  StopSendingSelectionInfo();
  StopRoutine(waitForSelectionResultRoutine);
  // The same event is raised when the wait begins, so here it is raised only while the waiting
  // panel is open.
  if (Instance->tweenWaiting && Instance->tweenWaiting->IsOpen()) info->onWaitForPlayer.Raise();
  // No selection came before the close, so the answer carried by the close is taken. An answer
  // already recorded stands and is not marked twice.
  if (!didOtherPlayerPlayed) {
    info->didOtherPlayerAnsweredCorrect = otherAnsweredCorrect;
    didOtherPlayerPlayed = true;
    StartRoutine(OpponentMark());
  }
  CloseRound();
}

void MidGameState::OnTimesUp() {
  if (didIPlayed || closing_ || Instance->currentState != StateInfo::Midgame) return;
  info->StopSound(AudioSourceInfo("OVSoundhurry-up", 1));
  for (const Ref<Button>& button : Buttons) {
    if (button) button->interactable = false;
  }
  info->didIAnsweredCorrect = false;
  if (Instance->answerInfoText) Instance->answerInfoText->text.clear();
  ShowRightAnswer();
  // Counting the time-out as played blocks a late click and lets an opponent's later answer
  // complete the round with this side wrong.
  timesUp = didIPlayed = true;
  Debugger("The time is up");
  const bool master = IsOnline() && !IsBot() && RelayClient::Client().IsMaster();
  // Online, a client that is neither the master nor has the opponent's answer starts no close of
  // its own; it waits for a message.
  if (didOtherPlayerPlayed || master) timesUpRoutine_ = StartRoutine(TimesUpRoutine());
}

Routine MidGameState::TimesUpRoutine() {
  const int round = serial_;
  // The wait gives a late answer time to arrive: with a waiting duration of 3 the time-up goes out
  // after 5 seconds. `CloseRound` stops this routine if the round ends sooner.
  co_await Seconds(info->timesUpWaitingDuration + 2);
  if (round != serial_ || closing_) co_return;
  if (IsBot()) {
    OnTimesUpEvent();
  } else if (didOtherPlayerPlayed || RelayClient::Client().IsMaster()) {
    NetworkExtensions::SendTimesUpEventToAll(*this);
  }
}

void MidGameState::OnTimesUpEvent() {
  if (closing_) return;
  // With no answer from the opponent the flag still has the false that `Reset` gave it, so he gets
  // the wrong mark.
  if (!didOtherPlayerPlayed) StartRoutine(OpponentMark());
  StopSendingSelectionInfo();
  CloseRound();
}

// A time-up and a round over can both arrive for one round; the first sets `closing_` and the
// second returns at once. Only `Action` clears the flag. Against the bot this can be reached from
// inside one of the routines stopped here, so those must have nothing left to do after the call.
void MidGameState::CloseRound() {
  if (closing_) return;
  closing_ = true;
  StopRoutine(timesUpRoutine_);
  StopRoutine(waitForSelectionResultRoutine);
  StartRoutine(RoundEnd());
}

void MidGameState::ShowRightAnswer() {
  // Both lengths bound the loop, as `shuffledAnswers` is empty until a question has been dealt.
  for (size_t index = 0; index < Buttons.size() && index < info->shuffledAnswers.size(); ++index) {
    if (info->shuffledAnswers[index] != info->rightAnswer || !Buttons[index]) continue;
    if (Ref<Image> image = Buttons[index]->Get<Image>()) image->color = Instance->greenish;
  }
}

Routine MidGameState::RoundEnd() {
  const int round = serial_;
  try {
    if (Instance->answerInfoText) Instance->answerInfoText->text.clear();
    // The question stays in its box until the next round's replaces it; the round's title covers it in between.
    info->onStopCountdown.Raise();
  } catch (const std::exception& error) {
    Debugger(std::string("The round end failed: ") + error.what());
  }
  // The wait stands outside the `try`, so the game still moves on after a failure above.
  co_await Seconds(1);
  if (round == serial_) Instance->NextState(StateInfo::RoundInfo);
}

bool MidGameState::FromOpponent(int sender) const {
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  // Round-over and time-up messages also come back to their sender, so an own actor number must
  // not pass for the opponent's.
  return from && from->actor != RelayClient::Client().ActorNumber();
}

void MidGameState::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(EEventType::SelectionInfo) && code != static_cast<uint8_t>(EEventType::TimesUp) &&
      code != static_cast<uint8_t>(EEventType::RoundOver)) {
    return;
  }
  if (!IsOnline() || IsBot()) return;
  const std::optional<int> round = MessageRound(content);
  if (!round || !MessageSender::Of(RelayClient::Client(), sender)) return;
  const bool open = Instance->currentState == StateInfo::Midgame && !closing_;
  // For example, with round 3 open, a selection for round 3 is taken now. One for round 4 is kept
  // in `early_`, round 3 closes as a time-out, and `Action` replays the answer once the count is
  // 4. One for round 2 is dropped.
  const bool inRound = open && *round == info->roundCount;
  if (code == static_cast<uint8_t>(EEventType::SelectionInfo)) {
    const std::optional<bool> right = NetworkExtensions::DeserializeBool(content, 0);
    const std::optional<bool> played = NetworkExtensions::DeserializeBool(content, 1);
    // An answer is believed only from the one who gave it.
    if (!right || !played || !FromOpponent(sender)) return;
    if (inRound) {
      OnSelectionArrivedEvent(*right, *played);
    } else if (*round > info->roundCount || (*round == info->roundCount && !open)) {
      // The opponent answered before this player's round began; it waits for it.
      early_ = Early{*round, *right, *played};
      if (open) OpponentMovedOn();
    }
    return;
  }
  if (open && *round > info->roundCount) {
    // A later round's end: this one is over for the opponent, whose closing message for it was lost.
    if (code == static_cast<uint8_t>(EEventType::RoundOver) && FromOpponent(sender)) {
      if (const std::optional<bool> right = NetworkExtensions::DeserializeBool(content, 0)) {
        early_ = Early{*round, *right, true};
      }
    }
    OpponentMovedOn();
    return;
  }
  // What remains is an older round's message, or one for a round that is already closing here.
  if (!inRound) return;
  if (code == static_cast<uint8_t>(EEventType::TimesUp)) {
    Debugger("The time-up arrived");
    OnTimesUpEvent();
    return;
  }
  const std::optional<bool> right = NetworkExtensions::DeserializeBool(content, 0);
  // Both clients may raise a round over when their answers cross, so the second one is ignored.
  if (!right || isRoundOverAlready) return;
  isRoundOverAlready = true;
  // The sender speaks of its own answer: the opponent's word is taken only from the opponent.
  OnRoundOverEvent(FromOpponent(sender) ? *right : info->didOtherPlayerAnsweredCorrect);
}

void MidGameState::OpponentMovedOn() {
  if (Instance->currentState != StateInfo::Midgame || closing_) return;
  Debugger("The opponent is past this round: it closes");
  // Whatever this player did not answer by now counts as a time-out.
  if (!didIPlayed) {
    for (const Ref<Button>& button : Buttons) {
      if (button) button->interactable = false;
    }
    info->didIAnsweredCorrect = false;
    timesUp = didIPlayed = true;
  }
  // An answer this player already gave keeps its result; only the close is forced.
  OnTimesUpEvent();
}

}  // namespace zt
