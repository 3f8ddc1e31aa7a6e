/*
 * Runs a group quiz over one long animation that the master drives by remote calls. A broadcast
 * number reaches BroadcastQuestionRPC, which picks the question and starts PlayQuestion; once its
 * segment has played, the animation freezes, the answers appear and OnUpdate counts the time down.
 * A right click plays the answer and reports to the master, which asks the next number when its
 * set of waiting players matches the room. A wrong click or running out of time ends in Eliminate,
 * which leaves the realtime service. Routines can outlast the test, so they check that it still
 * exists after each wait.
 */
#include "game/quiz/animated_test_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr const char* kBroadcastCall = "BroadcastQuestionRPC";
constexpr const char* kReadyCall = "PlayerReady";
constexpr const char* kWaitingCall = "ReadyForNextQuestion";

/// True once the animation has passed a frame, or the test is gone.
struct PassedFrame {
  Ref<AnimatedTestController> test;
  float frame;
  // A test that is gone counts as passed; otherwise a routine waiting on it would never wake to
  // end itself.
  bool operator()() const { return !test || test->Reached(frame); }
};

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Routine PlaySelectedChoice(Ref<AnimatedTestController> test, AnimatedContent choice) {
  test->PlayFrom(choice.startTime);
  co_await Until(PassedFrame{test, choice.endTime});
  if (test) test->Freeze();
}

}  // namespace

// Opens the answers only after the asking segment has ended. Setting QuestionInProgress is what
// lets OnClick_Button accept a press and OnUpdate run the time limit.
Routine PlayQuestion(Ref<AnimatedTestController> test, AnimatedQuestion question) {
  test->PlayFrom(question.question.startTime);
  co_await Until(PassedFrame{test, question.question.endTime});
  if (!test || test->Eliminated) co_return;
  test->QuestionInProgress = true;
  test->Freeze();
  test->SetQuestionUI(question);
}

// Only shows the panel that follows a right answer; the report to the master was already made in
// OnClick_Button. The next question can therefore arrive first, in which case BroadcastQuestionRPC
// stops this routine by its name.
Routine WaitForEndOfAnimation(Ref<AnimatedTestController> test) {
  co_await Until(PassedFrame{test, test->SelectedQuestion.correctAnswer.endTime});
  if (!test || test->Eliminated) co_return;
  if (test->QuestionProgress >= AnimatedTestController::kQuestionCount) {
    // The last question answered right: the test is passed.
    test->finished_ = true;
    Show(test->YouWinPanel, true);
    co_return;
  }
  Show(test->WaitingForNextQuestionPanel, true);
}

int AnimatedTestController::RoomPlayerCount() {
  return RelayClient::InRoom() ? static_cast<int>(RelayClient::Client().Players().size()) : 1;
}

// Cues are in frames while the animator works in fractions of the whole: with totalFrame at 14670,
// frame 7335 is 0.5.
bool AnimatedTestController::Reached(float frame) const { return anim && anim->NormalizedTime() >= frame / totalFrame; }

void AnimatedTestController::PlayFrom(float frame) {
  anim->speed = 1;
  anim->Play(kState, frame / totalFrame);
}

void AnimatedTestController::Freeze() { anim->speed = 0; }

void AnimatedTestController::OnStart() {
  anim->speed = 0;
  relayView = Get<realtime::NetworkView>();
  Show(WaitingForNextQuestionPanel, false);
  Show(mainPanel, false);
  if (SendQuestion) SendQuestion->onClick.Add(this, [this] { BroadcastQuestion(1); });
  // The matched room's messages wait while its scene loads; this scene takes them from here on.
  if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
  SendReady();
  ShowPlayers();
}

// Adds unseen players to seen_ and never removes any, so those who left keep a card. Cards fill in
// actor number order and the spare ones are hidden: with three players seen and five cards, the
// last two are off.
void AnimatedTestController::ShowPlayers() {
  if (RelayClient::InRoom()) {
    for (const realtime::Player& player : RelayClient::Client().Players()) {
      if (!seen_.contains(player.actor)) seen_.emplace(player.actor, QPlayerData::Of(player));
    }
  }
  auto seen = seen_.begin();
  for (const Ref<AnimatedTestPanel>& panel : playerPanels) {
    if (!panel) continue;
    const bool used = seen != seen_.end();
    panel->Object().SetActive(used);
    if (!used) continue;
    panel->ParseUI(seen->second);
    panel->SetFound(RelayClient::InRoom() && RelayClient::Client().FindPlayer(seen->first));
    ++seen;
  }
}

void AnimatedTestController::OnPlayerEnteredRoom(const realtime::Player&) { ShowPlayers(); }

void AnimatedTestController::OnPlayerPropertiesUpdate(const realtime::Player& player,
                                                      const realtime::ValueTable& changes) {
  const bool newIcon = std::any_of(changes.begin(), changes.end(),
                                   [](const auto& change) { return change.first == player_keys::IconName; });
  if (!newIcon) return;
  // Replaces the stored entry, because ShowPlayers leaves a player it already knows as he was.
  seen_.insert_or_assign(player.actor, QPlayerData::Of(player));
  ShowPlayers();
}

void AnimatedTestController::SendReady() {
  if (!RelayClient::InRoom() || RelayClient::IsMasterClient() || !relayView) return;
  relayView->Call(kReadyCall, realtime::CallTarget::Master);
}

bool AnimatedTestController::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                          const realtime::MessageInfo& info) {
  if (method == kBroadcastCall) {
    // A call with other arguments is dropped but still counts as handled; false is returned only
    // for an unknown method name.
    if (arguments.size() == 1 && arguments[0].Is<int32_t>()) BroadcastQuestionRPC(arguments[0].As<int32_t>(), info);
  } else if (method == kReadyCall) {
    PlayerReady(info.sender);
  } else if (method == kWaitingCall) {
    ReadyForNextQuestion(info.sender);
  } else {
    return false;
  }
  return true;
}

// Only sends the number. The question itself starts in BroadcastQuestionRPC, on the master as on
// the others.
void AnimatedTestController::BroadcastQuestion(int SQuestion) {
  if (!relayView) return;
  QuestionIndex += 1;
  relayView->Call(kBroadcastCall, realtime::CallTarget::All, {realtime::Value(SQuestion)});
}

void AnimatedTestController::BroadcastQuestionRPC(int number, const realtime::MessageInfo& info) {
  if (RelayClient::InRoom()) {
    const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
    if (!sender || !sender->isMaster) {
      Log::Warning("Player {} is not the master and may not ask a question", info.sender);
      return;
    }
  }
  // Numbers 1 to 5 map to entries 0 to 4 of Q, so this range check also keeps the lookup below
  // within bounds.
  if (number < 1 || number > kQuestionCount || Eliminated || finished_) return;
  Show(WaitingForNextQuestionPanel, false);
  asked_ = true;
  SelectedQuestion = Q.at(number - 1);
  QuestionProgress = static_cast<int16_t>(number);
  // Makes Waiting() false again, so that a change of master during this question does not report
  // it as answered.
  CorrectAnswer = false;
  // Left running, the routines of the previous answer could freeze the new segment or bring the
  // waiting panel up over it.
  StopRoutine("answer");
  StopRoutine("WaitForEndOfAnimation");
  StartRoutine(PlayQuestion(this, SelectedQuestion), "question");
  onQuestion.Raise(number);
}

void AnimatedTestController::SetQuestionUI(const AnimatedQuestion& que) {
  // Kept as shown, in the current language, because OnClick_Button compares the texts and not the
  // button's index.
  correct = LanguageHandler::GetString(que.correctAnswer.content);
  qTexts.at(0)->text = correct;
  for (int i = 0; i < 3; ++i) qTexts.at(i + 1)->text = LanguageHandler::GetString(que.wrongAnswers.at(i).content);
  Show(mainPanel, true);
}

void AnimatedTestController::OnClick_Button(int index) {
  if (!QuestionInProgress || Eliminated) return;
  Show(mainPanel, false);
  if (qTexts.at(index)->text != correct) {
    Lose(index);
    return;
  }
  StartRoutine(PlaySelectedChoice(this, SelectedQuestion.correctAnswer), "answer");
  CorrectAnswer = true;
  // Refuses further presses for this question and lets OnUpdate put the time limit back to 15.
  QuestionInProgress = false;
  StartRoutine(WaitForEndOfAnimation(this), "WaitForEndOfAnimation");
  if (!RelayClient::InRoom()) return;
  if (RelayClient::IsMasterClient()) {
    // The master enters itself in its own count directly; the others have to send a call.
    ReadyForNextQuestion(RelayClient::Client().ActorNumber());
  } else if (relayView) {
    relayView->Call(kWaitingCall, realtime::CallTarget::Master);
  }
}

void AnimatedTestController::PlayerReady(int sender) {
  if (!RelayClient::IsMasterClient() || !RelayClient::Client().FindPlayer(sender)) return;
  ready_.insert(sender);
  // The set holds each sender once, and the 1 stands for the master: reports from three players
  // give 4, which completes a room of four.
  ReadyPlayers = static_cast<int16_t>(1 + ready_.size());
  Log::Info("Player is ready");
  if (ReadyPlayers >= RoomPlayerCount()) {
    Log::Info("All players are ready!");
    AllPlayersReady = true;
  }
}

void AnimatedTestController::ReadyForNextQuestion(int sender) {
  // A player counts once for each question, however often it reports.
  if (!RelayClient::IsMasterClient() || !RelayClient::Client().FindPlayer(sender)) return;
  waiting_.insert(sender);
  PlayerWaitingForNextQuestion = static_cast<int>(waiting_.size());
}

// The counts live only on the master, so a new one starts from nothing and the remaining players
// report to it again.
void AnimatedTestController::OnMasterClientSwitched(int) {
  if (Eliminated) return;
  ready_.clear();
  waiting_.clear();
  PlayerWaitingForNextQuestion = 0;
  if (RelayClient::IsMasterClient()) {
    AllPlayersReady = false;
    ReadyPlayers = 1;
    // The reports went to the master that left: the ones waiting for the next question tell the new one again.
    if (Waiting()) ReadyForNextQuestion(RelayClient::Client().ActorNumber());
    return;
  }
  SendReady();
  if (Waiting() && relayView) relayView->Call(kWaitingCall, realtime::CallTarget::Master);
}

void AnimatedTestController::OnPlayerLeftRoom(const realtime::Player& player) {
  PlayerCount -= 1;
  ready_.erase(player.actor);
  // Without this, someone who answered and left would stand in for a player still thinking: in a
  // room of three, his entry plus one other would already match the two who remain.
  waiting_.erase(player.actor);
  PlayerWaitingForNextQuestion = static_cast<int>(waiting_.size());
  ShowPlayers();
}

void AnimatedTestController::Lose(int index) {
  // Button 0 holds the right answer, so button 2 plays the second wrong one. The segment still
  // runs to its end after the elimination, since its routine does not look at Eliminated.
  StartRoutine(PlaySelectedChoice(this, SelectedQuestion.wrongAnswers.at(index - 1)), "answer");
  CorrectAnswer = false;
  Eliminate();
}

void AnimatedTestController::TimesUp() {
  CorrectAnswer = false;
  Show(mainPanel, false);
  Eliminate();
}

void AnimatedTestController::Eliminate() {
  // Marked at once, so that the time limit cannot end the test a second time after the room is left.
  Eliminated = true;
  QuestionInProgress = false;
  ShowSeconds(-1);
  // Read before disconnecting, while the room still counts this player: with four left, he comes
  // fourth. Out of the room the count would be 1.
  MyStanding = RoomPlayerCount();
  Log::Info("Im {} in the leaderboard", MyStanding);
  if (RelayClient::Exists() && RelayClient::Client().IsConnected()) RelayClient::Client().Disconnect();
  if (standingText) standingText->text = std::to_string(MyStanding);
  Show(YouLosePanel, true);
}

void AnimatedTestController::OnUpdate() {
  if (Eliminated || finished_) return;
  if (SendQuestion) {
    const bool offered = !asked_ && (!RelayClient::InRoom() || RelayClient::IsMasterClient());
    if (SendQuestion->Object().ActiveSelf() != offered) SendQuestion->Object().SetActive(offered);
  }
  // Once everybody is in, the master asks the first question after a moment; its button asks it at once.
  if (RelayClient::IsMasterClient() && !asked_) {
    // Compared again each frame, since the room may have shrunk since the last ready report.
    if (ReadyPlayers >= RoomPlayerCount()) AllPlayersReady = true;
    // The delay runs down only while AllPlayersReady holds, as the left side is tested first.
    if (AllPlayersReady && (startIn -= Clock::DeltaTime()) <= 0) BroadcastQuestion(1);
  }
  // Checked between questions too: the master's own count is complete only once it has answered.
  if (RelayClient::IsMasterClient() && asked_ && PlayerWaitingForNextQuestion >= RoomPlayerCount()) {
    Log::Info("PlayerWaiting >= PlayerCount");
    Log::Info("Question Progress --> {}", QuestionProgress);
    // After question 4 the fifth is asked; after question 5 there is nothing more to send.
    if (QuestionProgress > kQuestionCount - 1) return;
    Show(WaitingForNextQuestionPanel, false);
    waiting_.clear();
    PlayerWaitingForNextQuestion = 0;
    BroadcastQuestion(QuestionProgress + 1);
  }
  if (!QuestionInProgress) {
    // Refilled on every frame without an open question, so each question begins with the full
    // time.
    TimeLimit = 15;
    ShowSeconds(-1);
    return;
  }
  TimeLimit -= Clock::DeltaTime();
  // Rounded up and held at zero: 14.2 seconds left shows 15, and 0 appears only when the time is
  // gone.
  ShowSeconds(static_cast<int>(std::ceil(std::max(TimeLimit, 0.0f))));
  if (TimeLimit <= 0 && !Eliminated) TimesUp();
}

void AnimatedTestController::ShowSeconds(int seconds) {
  // The text is rewritten only when the whole second changes; a negative value empties it.
  if (!timeText || seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  timeText->text = seconds < 0 ? std::string() : std::to_string(seconds);
}

void AnimatedTestPanel::ParseUI(const QPlayerData& data) { ShowQuizPlayer(data, myNameText, playerIcon); }

void AnimatedTestPanel::SetFound(bool found) {
  PlayerFound = found;
  if (look) look->alpha = found ? 1.0f : 0.4f;
  Show(outMark, !found);
}

void AnimatedTestSetup::Setup() {
  if (playAna) playAna->Raise();
  if (SetAnimTestLobby) SetAnimTestLobby->Raise();
  Show(onlineParkObj, true);
}

}  // namespace zt
