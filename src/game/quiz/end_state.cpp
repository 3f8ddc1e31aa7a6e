/*
 * Ends a quiz match: settles the result, collects the prize and leads on to a rematch, the
 * statistics or the lobby. EndState::Action takes the bot's totals, or sends its own score and
 * waits for the opponent's; the opponent's data, or his leaving, then brings the flow to
 * DataFeedback, which shows the result once per match. ShowData picks the winner and GivePrize
 * asks the backend to pay, while OnUpdate limits how long the wait is guarded. Reset clears the
 * match state and has to run before the next match starts. StaticsState shows the player's own
 * figures afterwards.
 */
#include "game/quiz/end_state.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/safe_date_time.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/progression/game_mission_manager.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_bot_controller.h"
#include "game/quiz/quiz_player_data.h"
#include "game/social/friend_panel.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Flip(const Ref<UiTween>& tween) {
  if (tween) tween->Toggle();
}

void RaiseToOthers(EEventType code, realtime::Value content) {
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), std::move(content));
}

// Rounds the total up first and then divides in whole numbers: 47.2 seconds over 10 rounds become
// 48 / 10 = 4. With no rounds the average is 0 instead of a division by zero.
int AverageSeconds(float total, int rounds) {
  return rounds > 0 ? static_cast<int>(std::ceil(total)) / rounds : 0;
}

std::string OpponentName() { return OrvanePrefs::GetString("QuizOppName", "Your Opponent"); }

}  // namespace

void EndState::OnWake() {
  State::OnWake();
  ListenToEvents(true);
  RelayClient::Client().SetDisconnectTimeout(BgWaitTime());
  Instance->allAnims.push_back(tweenEndpanel);
  Instance->allAnims.push_back(tweenAskPlayAgain);
}

void EndState::OnEnable() {
  State::OnEnable();
  Show(YouarediscPanel, false);
  // The time is refreshed on entering, ahead of GivePrize, which reads SafeDateTime for the daily
  // gold limit.
  SafeDateTime::UpdateTime();
}

void EndState::OnDestroy() {
  Reset();
  State::OnDestroy();
}

// Chooses where the opponent's score comes from: the bot's totals, a message from a player still
// in the room, or zeros when nobody is there. Clearing shown_ first opens DataFeedback for this
// match.
void EndState::Action() {
  shown_ = false;
  myIntAvgTime = AverageSeconds(info->myTotalTime, Instance->Mode->roundCount);
  Write(playerLeftText, "");
  if (IsBot()) {
    if (Ref<QuizBotController> bot = Instance->bot) {
      oppsRightCount = bot->totalRightCount;
      oppsIntAvgTime = AverageSeconds(bot->totalTime, Instance->Mode->roundCount);
    }
    DataFeedback();
    return;
  }
  if (!playerLeft && RelayClient::InRoom() && RelayClient::Client().Players().size() > 1) {
    // Set before sending, so that Opponent can finish the match if the other player leaves before
    // his data arrives.
    waitingForEndData_ = true;
    SendEndData();
    // The opponent may have finished first; his score was then kept by OnEvent and will not be
    // sent again.
    if (earlyEndData_) OnEndDataArrivedEvent(earlyEndData_->first, earlyEndData_->second);
    return;
  }
  oppsRightCount = 0;
  oppsIntAvgTime = 0;
  DataFeedback();
}

void EndState::DataFeedback() {
  // Late end data and the opponent's leaving can both lead here. The flag is set before ShowData,
  // so the second arrival cannot count the match or ask for the prize again.
  if (shown_) return;
  shown_ = true;
  waitingForEndData_ = false;
  ShowData();
  PlayAnims();
  // Must come after ShowData: it sets playerLeft, which ShowData would read as a win against the
  // bot whatever the score.
  KickTheBot();
}

void EndState::PlayAnims() { info->onEndStateStart.Raise(); }

void EndState::SendEndData() {
  realtime::EventOptions options;
  RelayClient::Client().RaiseEvent(
      static_cast<uint8_t>(EEventType::EndData),
      realtime::ValueArray{static_cast<uint8_t>(std::clamp(info->rightCount, 0, 255)),
                           static_cast<uint8_t>(std::clamp(myIntAvgTime, 0, 255))},
      options);
}

void EndState::OnEndDataArrivedEvent(int rightC, int avgTime) {
  oppsRightCount = rightC;
  oppsIntAvgTime = avgTime;
  DataFeedback();
}

// Works out the result, starts the payment and fills in the scores. A win leaves FreezePreventer
// set, so OnUpdate watches the wait for the backend; a draw or a loss clears it at once.
void EndState::ShowData() {
  Show(Instance->waitingPanel, true);
  FreezePreventer = true;
  info->StopSound(AudioSourceInfo("Test-muzik", 1));
  const Database& database = Database::Instance();
  Instance->ShowIconTitleAndName(playerNameText, playerImage, database.Username(), ProfileIcon(database.CurrentIcon()));
  Instance->ShowIconTitleAndName(oppNameText, oppImage, OrvanePrefs::GetString("QuizOppName", "Driver"),
                                 ProfileIcon(OrvanePrefs::GetString("QuizOppPP", "1")));
  QuizEndStateResult result = QuizEndStateResult::draw;
  // An opponent who left loses whatever the scores say. Equal scores match neither comparison and
  // stay a draw, so 0 against 0 with nobody gone is a draw.
  if (playerLeft || oppsRightCount < info->rightCount) {
    result = QuizEndStateResult::won;
    Database& stats = Database::Instance();
    // Works on a copy of the map, so the new count has to be written back. A missing "quiz" entry
    // starts from 0, and only wins are counted here.
    OrderedMap<std::string, int> played = stats.MultiplayerStats();
    played["quiz"] += 1;
    stats.SetMultiplayerStats(played);
  } else {
    FreezePreventer = false;
    if (info->rightCount < oppsRightCount) result = QuizEndStateResult::lost;
  }
  Log::Info("Quiz match over: {} right against {}, {}", info->rightCount, oppsRightCount,
            result == QuizEndStateResult::won ? "won" : result == QuizEndStateResult::lost ? "lost" : "draw");
  GivePrize(result);
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    if (missions->gameMissionQuizTracker) {
      // The tracker gets the result as a plain number, so reordering QuizEndStateResult would
      // change what it is told.
      missions->gameMissionQuizTracker->StopGameMissionQuiz(static_cast<int>(result), info->rightCount);
    }
  }
  Write(myScoreText, std::to_string(info->rightCount));
  // A bot's real score is shown here, because KickTheBot marks it as gone only after this method.
  Write(oppScoreText, playerLeft ? leavedScore : std::to_string(oppsRightCount));
  Write(myAverageTimeText, std::to_string(myIntAvgTime));
  Write(oppAverageTimeText, playerLeft ? leavedScore : std::to_string(oppsIntAvgTime));
}

// Cuts a prize to what the running day still allows. Were kDailyGold 100, a prize of 30 after 80
// paid would become 20, and after 100 paid 0. The day is not a calendar day: it runs from the
// stored time until a prize comes at least 24 hours later. The counter itself grows in GivePrize,
// once the backend has paid.
int EndState::CappedGold(int pearls, DateTime now) {
  Database& database = Database::Instance();
  // No stored time means that no day has been started yet: this prize starts one and is returned
  // whole.
  if (database.QuizWinLimitTime() == DateTime{}) {
    database.SetQuizWinLimitTime(now);
    return pearls;
  }
  const double elapsedDays = (now - database.QuizWinLimitTime()).TotalDays();
  if (elapsedDays >= 1) {
    database.SetQuizWinLimit(0);
    database.SetQuizWinLimitTime(now);
  }
  // Read after the possible reset above, so the first prize of a new day is measured against 0.
  const int paid = database.QuizWinLimit();
  if (paid >= kDailyGold && elapsedDays < 1) pearls = 0;
  if (paid + pearls > kDailyGold) pearls = std::max(0, kDailyGold - paid);
  return pearls;
}

void EndState::GivePrize(QuizEndStateResult result) {
  // A loss asks the backend for nothing; SetPrizesUi sets both rewards to zero and writes the
  // title.
  if (result == QuizEndStateResult::lost) {
    Show(Instance->waitingPanel, false);
    SetPrizesUi(result);
    Instance->Retranslate();
    return;
  }
  SetUiResults(result);
  // The cut amount is stored back, so the request, the prize text and the counter all use the same
  // figure.
  info->totalPearlReward = CappedGold(info->totalPearlReward, SafeDateTime::UtcNow());
  // With nothing to pay no request is sent, so no answer would come to clear FreezePreventer; it
  // is cleared here.
  if (info->totalPearlReward < 1 && info->totalXpReward < 1) {
    FreezePreventer = false;
    SetPrizesUi(result);
    return;
  }
  QuizResultRequest request;
  request.xp = info->totalXpReward;
  request.gold = info->totalPearlReward;
  // Copied for the callback, which must not read info or any member: the screen may be gone by the
  // time the answer comes.
  const int gold = info->totalPearlReward;
  Log::Info("Sending the quiz prize: {} experience, {} gold", request.xp, request.gold);
  // The profile takes what the backend paid even when the player has left the result screen before its answer came,
  // as on a slow line: else the next upload of the profile would write the prize away again.
  API::EmitQuizResult(request)
      .Then([gold](const QuizResultResponse& answer) {
        if (!answer.Success()) {
          Log::Warning("response fail");
          return false;
        }
        Database& database = Database::Instance();
        // The answer's experience and gold replace the stored values; they are not added to them.
        database.SetXp(static_cast<int>(answer.xp));
        database.SetGold(answer.gold);
        // Counted only after a successful answer, so a failed request uses up none of the daily
        // allowance.
        database.SetQuizWinLimit(database.QuizWinLimit() + gold);
        Log::Info("The quiz prize was granted: experience {}, gold {}", answer.xp, answer.gold);
        return true;
      })
      .Then(this,
            [this, result](bool granted) {
              // After a refused or failed request the prize texts are not written, and
              // FreezePreventer is left for OnUpdate to clear.
              if (!granted) return;
              FreezePreventer = false;
              SetPrizesUi(result);
            })
      .Catch([](const std::exception& error) { Log::Info("The quiz prize was not sent: {}", error.what()); });
}

// Covers draw and win only; the title of a loss is set in SetPrizesUi. The order of resultStrings
// is fixed by these uses: 0 for won, 1 for draw, 2 for lost.
void EndState::SetUiResults(QuizEndStateResult result) {
  Show(Instance->waitingPanel, false);
  if (result == QuizEndStateResult::draw) {
    UpdateUIResults(draw, "OVSoundDraw-sound-effect", resultStrings[1]);
  } else if (result == QuizEndStateResult::won) {
    UpdateUIResults(win, "OVSoundvictory", resultStrings[0]);
  }
}

void EndState::UpdateUIResults(Color color, const std::string& sound, const std::string& text) {
  if (resultText) {
    resultText->text = LanguageHandler::GetString(text);
    resultText->color = color;
  }
  if (!sound.empty()) info->PlaySound(AudioSourceInfo(sound, 1));
}

void EndState::SetPrizesUi(QuizEndStateResult result) {
  // The rewards are zeroed before the texts below read them.
  if (result == QuizEndStateResult::lost) {
    info->totalXpReward = 0;
    info->totalPearlReward = 0;
    UpdateUIResults(lose, "OVSoundDraw-sound-effect", resultStrings[2]);
  }
  Write(xpText, std::to_string(info->totalXpReward));
  Write(pearlText, CheckWinLimit() ? "0" : std::to_string(info->totalPearlReward));
}

// By the time the prize text is written the counter already includes this prize, hence the one on
// top. Were the limit 100, a prize of 20 after 80 paid would bring the counter to 100 and still
// show as 20; comparing with the bare limit would show 0 for gold that was paid.
bool EndState::CheckWinLimit() const { return Database::Instance().QuizWinLimit() >= kDailyGold + 1; }

void EndState::ShowPlayerProperties() {
  Instance->ShowIconTitleAndName(oppNameText, oppImage, OppData().nickName, OppData().icon);
}

// Counts down frame by frame only while FreezePreventer is set. When the time is up the flag is
// cleared and the timer goes back to 5, so a single wait logs a single error.
void EndState::OnUpdate() {
  if (!FreezePreventer) return;
  FreezeTimer -= Clock::DeltaTime();
  if (FreezeTimer > 0) return;
  Log::Error("SOCKET FAILED! Socket did not respond to the user after 5 seconds, running the backup system.");
  FreezeTimer = 5;
  FreezePreventer = false;
}

// ---- The opponent going, the connection going

void EndState::KickTheBot() {
  // The bot stays for no rematch; it never "leaves", so nothing says it did.
  if (!IsBot()) return;
  // This also makes SendInvite return at once, so no rematch is asked of a bot.
  playerLeft = true;
  if (requestButton) requestButton->interactable = false;
  Instance->StopWholeCoroutines();
}

void EndState::OnPlayerLeftRoom(const realtime::Player& player) {
  // The leaving can be reported while the scene is being torn down, when there is no Instance to
  // act on.
  if (IsBot() || !Instance) return;
  Opponent(player.nickname.empty() ? player.userId : player.nickname);
}

// Marks the opponent as gone and carries the match to its result. During a round it moves straight
// to the End state; with playerLeft already set, Action skips the exchange of scores and ShowData
// counts a win. On the result or statistics screen there is no change of state.
void EndState::Opponent(const std::string& leaverName) {
  playerLeft = true;
  if (requestButton) requestButton->interactable = false;
  Write(playerLeftText, leaverName);
  if (playerLeftTextInfo) playerLeftTextInfo->Object().SetActive(true);
  Instance->StopWholeCoroutines();
  if (IsBot()) return;
  const StateInfo now = Instance->currentState;
  if (now == StateInfo::End || now == StateInfo::Statics) {
    // A count of one means that this player is alone in the room, so an invitation can no longer
    // be accepted.
    if (now == StateInfo::End && RelayClient::InRoom() && RelayClient::Client().Players().size() == 1) {
      Flip(tweenAskPlayAgain);
      if (acceptButton) acceptButton->interactable = false;
      Flip(tweenDisconnectedInfoPanel);
    }
    // Gone before its end data came: the result shows with what is known.
    if (now == StateInfo::End && waitingForEndData_) {
      oppsRightCount = 0;
      oppsIntAvgTime = 0;
      DataFeedback();
    }
    return;
  }
  Instance->NextState(StateInfo::End);
  Flip(tweenDisconnectedInfoPanel);
}

void EndState::OnDisconnected(const std::string&) {
  // A match against the bot does not depend on the relay, so losing the connection does not end
  // it.
  if (IsBot()) return;
  LostConnection();
}

void EndState::LostConnection() {
  Show(YouarediscPanel, true);
  Instance->StopWholeCoroutines();
  info->onStopAllSounds.Raise();
  AudioListener::SetVolume(0);
}

void EndState::OnApplicationFocus(bool focused) {
  if (!focused) {
    onLeftTime = Clock::UtcNow();
    return;
  }
  // In a bot match OnDisconnected is ignored, so time away is measured here instead: 12 seconds
  // away change nothing, 15 or more count as a lost connection.
  if (IsBot() && (Clock::UtcNow() - onLeftTime).TotalSeconds() >= 15) LostConnection();
}

// ---- Rematch

void EndState::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (IsBot()) return;
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  // Senders that cannot be identified are ignored, and so are this player's own messages, which
  // would otherwise pass for the opponent's.
  if (!from || from->actor == RelayClient::Client().ActorNumber()) return;
  if (code == static_cast<uint8_t>(EEventType::EndData)) {
    const std::optional<int> right = NetworkExtensions::DeserializeIntData(content, 0);
    const std::optional<int> average = NetworkExtensions::DeserializeIntData(content, 1);
    // Both numbers have to read; half a message is not used. Once the result is shown, a later
    // score cannot change it.
    if (!right || !average || shown_) return;
    // Nobody can have more right answers than there are rounds: a claim of 40 in a match of 10
    // counts as 10.
    const int rightCount = std::min(*right, Instance->Mode->roundCount);
    if (Instance->currentState == StateInfo::End) {
      OnEndDataArrivedEvent(rightCount, *average);
    } else if (info->roundCount >= Instance->Mode->roundCount) {
      // The opponent closed the last round first: kept until this side's own end, which would wait for it forever.
      earlyEndData_ = {rightCount, *average};
      // His end also closes the last round here, should the message that closes it have been lost.
      if (Ref<MidGameState> round = Get<MidGameState>()) round->OpponentMovedOn();
    }
  } else if (code == static_cast<uint8_t>(EEventType::Invite)) {
    // An invitation that arrives during a round is dropped, so the rematch panel cannot open over
    // a running match.
    if (Instance->currentState == StateInfo::End || Instance->currentState == StateInfo::Statics) {
      OnInviteRequestArrivedEvent();
    }
  } else if (code == static_cast<uint8_t>(EEventType::InviteResponse)) {
    const std::optional<bool> accepted = NetworkExtensions::DeserializeBool(content, 0);
    // Only a player who sent an invitation restarts on an acceptance; an answer nobody asked for
    // has no effect, and neither does a refusal.
    if (accepted && *accepted && invited_) RestartQuiz();
  }
}

void EndState::SendInvite() {
  if (playerLeft) return;
  if (sendInvite) {
    // Switched off first so that a repeated invitation activates the object afresh even if it is
    // still showing from the last one.
    sendInvite->SetActive(false);
    sendInvite->SetActive(true);
  }
  // OnEvent accepts a yes only with this flag set, so it is set before the invitation goes out.
  invited_ = true;
  RaiseToOthers(EEventType::Invite, realtime::Value());
}

void EndState::OnInviteRequestArrivedEvent() {
  info->PlaySound(AudioSourceInfo("OVSoundrevenge-notification", 1));
  Write(requestInfoText, OpponentName() + " " + LanguageHandler::GetString("has sent you an invite!"));
  // Opponent disables this button when a player leaves, so a new invitation has to enable it
  // again.
  if (acceptButton) acceptButton->interactable = true;
  if (tweenAskPlayAgain && !tweenAskPlayAgain->IsOpen()) tweenAskPlayAgain->Open();
}

void EndState::AcceptInvite() {
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    if (missions->gameMissionQuizTracker) missions->gameMissionQuizTracker->RestartQuiz();
  }
  // The inviter may have left since the panel opened. Only with someone else still in the room
  // does the match restart; otherwise the answer is no and the screen stays as it is.
  const size_t players = RelayClient::InRoom() ? RelayClient::Client().Players().size() : 0;
  if (players > 1) {
    Log::Info("QUIZ: Count of players in the room: {}", players);
    // The answer is what makes the inviter restart on his side; each player restarts only his own
    // quiz.
    SendInviteResponse(true);
    RestartQuiz();
  } else {
    Log::Info("<color=red> QUIZ: Player tried to accept a phantom invite </color>");
    SendInviteResponse(false);
  }
}

void EndState::DeclareInvite() {
  SendInviteResponse(false);
  if (tweenAskPlayAgain && tweenAskPlayAgain->IsOpen()) tweenAskPlayAgain->Close();
}

void EndState::SendInviteResponse(bool accepted) { RaiseToOthers(EEventType::InviteResponse, realtime::ValueArray{accepted}); }

void EndState::RestartQuiz() {
  Log::Info("The quiz starts again");
  // Has to run before the change of state, so that the new match begins from cleared counters.
  Reset();
  // The flag is static and would otherwise keep StaticsState from showing the statistics of the
  // next match.
  StaticsState::opened = false;
  Instance->NextState(StateInfo::Start);
}

// Clears the state of one match: scores, rounds, flags, texts and the freeze timer. It is also
// called from OnDestroy and on leaving, so Instance, its bot and info may be null. It may run
// twice in a row, as it does in ExitQuiz.
void EndState::Reset() {
  invited_ = false;
  shown_ = false;
  waitingForEndData_ = false;
  // A score kept from the last match would otherwise be taken as the opponent's result in the next
  // one.
  earlyEndData_.reset();
  if (Instance && Instance->bot) {
    Instance->bot->totalRightCount = 0;
    Instance->bot->totalTime = 0;
  }
  if (info) {
    info->rightCount = 0;
    info->myTotalTime = 0;
    info->roundCount = 0;
  }
  playerLeft = false;
  if (requestButton) requestButton->interactable = true;
  Write(playerLeftText, "");
  if (playerLeftTextInfo) playerLeftTextInfo->Object().SetActive(false);
  Write(xpText, "0");
  Write(pearlText, "0");
  FreezePreventer = false;
  FreezeTimer = 5;
}

// ---- Leaving

void EndState::DelayedExitQuiz() { Reset(); }

void EndState::EndAnims() { Reset(); }

void EndState::NextButton() { Instance->NextState(StateInfo::Statics); }

void EndState::ExitQuiz() {
  Reset();
  info->onWaitForPlayer.Raise();
  ExitReturnToLobby();
}

void EndState::ExitReturnToLobby() {
  Reset();
  // The empty value withdraws the ready mark, and it has to be sent before the relay is
  // disconnected.
  RelayClient::Client().SetPlayerProperties({{"quizReady", realtime::Value()}});
  if (RelayClient::IsConnected()) RelayClient::Client().Disconnect();
  // Both preferences outlast the scene, so they are put back here before the menu loads.
  OrvanePrefs::SetInt("QuizIsBot", 0);
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, "0-ASIL MENU", false, true);
  }
}

// ---- StaticsState

void StaticsState::Action() {
  if (Instance->tweenPlayerLeftPanel) Instance->tweenPlayerLeftPanel->Toggle();
  // The statistics are built on the first visit only; coming back to this screen keeps them until
  // RestartQuiz clears the flag.
  if (!opened) ActionStart();
}

void StaticsState::ActionStart() {
  const bool offline = Instance->Mode->mode == ModeType::Offline;
  info->StopSound(AudioSourceInfo(offline ? "OVSoundoffline-test" : "Test-muzik", 1));
  opened = true;
  PlayAnims();
}

void StaticsState::PlayAnims() { SetUiTexts(); }

// Drops fractions and shows minutes and seconds: 75.9 becomes "+01:15". Hours are not shown, so
// 3600 seconds read "+00:00".
std::string StaticsState::FormatAverage(float seconds) {
  const int whole = static_cast<int>(seconds);
  return fmt::format("+{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void StaticsState::SetUiTexts() {
  Write(correctAnswerText, std::to_string(info->rightCount));
  // Rounds without a right answer count as wrong, unanswered ones included; the result does not go
  // below 0.
  Write(wrongAnswerText, std::to_string(std::max(0, info->roundCount - info->rightCount)));
  // Divides by the rounds actually played, where EndState divides by the rounds of the mode, so
  // the two averages can differ after a match that stopped early.
  Write(averageTimeText, FormatAverage(info->roundCount > 0 ? info->myTotalTime / info->roundCount : 0));
  StartRoutine(SuccessRateIncrementerRoutine(), "SuccessRate");
}

// Raises the bar and the percentage from 0 to the success rate, one step per physics step, then
// plays the closing sound. The rate is cut to a whole number: 7 right of 9 give 77. With a rate of
// 0 the animation is skipped and the sound follows the half-second pause.
Routine StaticsState::SuccessRateIncrementerRoutine() {
  const int rate = info->roundCount > 0 ? info->rightCount * 100 / info->roundCount : 0;
  if (slider) slider->SetValue(0);
  Write(successRateText, std::string(1, perc) + "0");
  co_await Seconds(0.5);
  if (rate > 0) {
    float value = 0;
    const int steps = static_cast<int>(rateAnimationFrameCount);
    for (int i = 0; i < steps; ++i) {
      // Equal shares add up to the rate: 75 over 50 steps would be 1.5 a step.
      value += static_cast<float>(rate) / rateAnimationFrameCount;
      if (slider) slider->SetValue(value);
      // Adding fractions can end just under the whole number; the small extra keeps a final
      // 69.9999 from being shown as 69 instead of 70.
      Write(successRateText, std::string(1, perc) + std::to_string(static_cast<int>(std::floor(value + 1e-3f))));
      // Plays on the first step and on every fifth after it, not on each one.
      if (i % 5 == 0) info->PlaySound(AudioSourceInfo("OVSoundDriftSound", 1));
      co_await PhysicsStep();
    }
  }
  // Two right answers of three are cut to 66, which just reaches the victory sound; a limit of 67
  // would shut them out.
  info->SetSoundInfo(AudioSourceInfo(rate >= 66 ? "OVSoundvictory" : "OVSoundgame-over", 1));
  info->playSound.Raise();
}

}  // namespace zt
