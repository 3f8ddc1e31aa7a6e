/*
 * Drives a quiz match as a chain of states on one object. The start state counts the round and
 * plays its opening, the in-game state obtains and writes a question and hands over to the
 * mid-game state, and the round-info state scores the answer and leads back to the start or on to
 * the end. The states share the controller's panels, the game info and the static player data.
 * Online, the master draws the question and sends it to everyone including itself, so both players
 * write it on receiving the event; offline or against the bot it is drawn and written at once.
 */
#include "game/quiz/state_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/collections.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/end_state.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_bot_controller.h"
#include "game/quiz/quiz_player_data.h"
#include "game/quiz/quiz_timers.h"
#include "game/social/friend_panel.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

// This toggles, so a second call undoes the first. Callers that need a panel open test `IsOpen`
// beforehand.
void Flip(const Ref<UiTween>& tween) {
  if (tween) tween->Toggle();
}

bool IsOpen(const Ref<UiTween>& tween) { return tween && tween->IsOpen(); }

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// ---- State

void State::OnWake() {
  Instance = Object().Get<StateController>();
  // Copied once at wake, so an `Info` assigned to the controller later does not reach the state.
  if (Instance) info = Instance->Info;
}

// The flag lives on the controller, so a change made by one state is seen by the others; without a
// controller a state counts as offline.
bool State::IsOnline() const { return Instance && Instance->isOnline; }
void State::SetOnline(bool online) {
  if (Instance) Instance->isOnline = online;
}
bool State::IsBot() { return QuizPlayerDataSo::isBot; }
void State::SetBot(bool bot) { QuizPlayerDataSo::isBot = bot; }
QPlayerData& State::PlayerData() { return QuizPlayerDataSo::playerData; }
QPlayerData& State::OppData() { return QuizPlayerDataSo::opponentsData; }

// ---- StateController

void StateController::OnWake() {
  if (!Info) Info = Resources::Load<CurrentGameInfo>(CurrentGameInfo::kPath);
  // An empty info stands in for a missing asset, because the controller and its states use it
  // without a null check.
  if (!Info) Info = MakeAsset<CurrentGameInfo>();
  // `GetState` indexes this list by the number of the `StateInfo` value, so the order here has to
  // follow that enum.
  States = {Object().Get<StartState>(),    Object().Get<InGameState>(), Object().Get<MidGameState>(),
            Object().Get<RoundInfoState>(), Object().Get<EndState>(),    Object().Get<StaticsState>()};
  bot = Object().Get<QuizBotController>();
  if (Ref<SceneObject> parent = Object().Parent()) parent->MoveToFirstSibling();
  // Without a stored value the match counts as online; only a stored 1 turns that off.
  isOnline = OrvanePrefs::GetInt("QuizIsBot", 0) != 1;
}

void StateController::InitializeMode() {
  const std::vector<Ref<UiTween>> own = {tweenMyPp,           twOppCheck,         tweenOtherPp,         tweenVsText,
                                         tweenRoundText,      tweenQuestion,      tweenLeftUpAnswer,    tweenRightUpAnswer,
                                         tweenleftTDownAnswer, tweenRightDownAnswer, tweenWaiting,      tweenEmotesPanel,
                                         tweenPlayerLeftPanel, tweenOppDisconnectedPanel};
  allAnims.insert(allAnims.end(), own.begin(), own.end());
  CloseAllAnims();
  // A bot match takes the online mode although no room exists, and with it that mode's number of
  // rounds.
  const bool useOnline = RelayClient::InRoom() || QuizPlayerDataSo::isBot;
  Mode = Resources::Load<GameMode>(useOnline ? "Data/CustomSO/Online Mode" : "Data/CustomSO/Offline Mode");
  // `IsMatchEnding` reads the mode unchecked, so this method has to run before a round ends.
  if (!Mode) Mode = MakeAsset<GameMode>();
}

void StateController::CloseAllAnims() {
  for (const Ref<UiTween>& tween : allAnims) {
    if (!tween) continue;
    // Sets the flag directly instead of toggling, so panels end up closed whatever their state
    // was, and the next `Flip` opens them.
    tween->SetOpenNow(false);
    if (tween->disableWhenClosed) tween->Object().SetActive(false);
  }
}

void StateController::NextState(StateInfo stInfo) {
  // Recorded before `Action` runs, because an action may move on to another state within this same
  // call, and `OnEvent` compares against this value.
  currentState = stInfo;
  CurrentState = GetState(stInfo);
  if (CurrentState) CurrentState->Action();
}

void StateController::NextState() {
  CurrentState = GetState(StateInfo::Start);
  if (CurrentState) CurrentState->Action();
}

Ref<State> StateController::GetState(StateInfo stInfo) const {
  const int index = static_cast<int>(stInfo);
  // Numbers outside 1 to 5 lead to the first state, the start state.
  if (index < 1 || index > 5 || index >= static_cast<int>(States.size())) return States.empty() ? Ref<State>() : States[0];
  return States[index];
}

// The list is taken by value because the routine outlives the caller's temporary. Four answer
// panels begin to move at about 0, 0.15, 0.3 and 0.45 seconds.
Routine StateController::ButtonAnims(std::vector<Ref<UiTween>> tweens) {
  for (const Ref<UiTween>& tween : tweens) {
    Flip(tween);
    co_await Seconds(0.15);
  }
}

void StateController::OpenCloseAnswersAnim() {
  StartRoutine(ButtonAnims({tweenLeftUpAnswer, tweenRightUpAnswer, tweenleftTDownAnswer, tweenRightDownAnswer}));
}

void StateController::OpenCloseQuestionsAnim() {
  OpenCloseAnswersAnim();
  // A second routine, so the question moves together with the first answer instead of after the
  // fourth.
  StartRoutine(ButtonAnims({tweenQuestion}));
}

void StateController::ShowIconTitleAndName(const Ref<Text>& nameText, const Ref<Image>& iconImage,
                                           const std::string& usname, const Asset<Sprite>& icon) {
  Write(nameText, usname);
  if (!iconImage) return;
  iconImage->sprite = icon;
  // A player whose icon has no picture shows the figure behind it.
  iconImage->SetEnabled(static_cast<bool>(icon));
}

void StateController::ShowPlayers() {
  const Database& database = Database::Instance();
  ShowIconTitleAndName(playerTxt, playersImage, database.Username(), ProfileIcon(database.CurrentIcon()));
  // The opponent's name and icon come from the stored preferences here, not from
  // `QuizPlayerDataSo`, so they have to be stored before the first round.
  const std::string opponent = OrvanePrefs::GetString("QuizOppName", "Driver");
  ShowIconTitleAndName(opponentTxt, oppsImage, opponent, ProfileIcon(OrvanePrefs::GetString("QuizOppPP", "1")));
}

void StateController::Retranslate() {
  if (lang) lang->ChangeLanguage();
}

void StateController::Reset() {
  Write(answerInfoText, "");
  CloseAllAnims();
  Info->onStopAllSounds.Raise();
  Info->totalXpReward = 0;
  Info->totalPearlReward = 0;
  if (exitPanel && exitPanel->ActiveSelf()) exitPanel->SetActive(false);
  if (isOnline) Info->onResetEmote.Raise();
}

void StateController::StopWholeCoroutines() {
  Info->onStopCountdown.Raise();
  StopAllRoutines();
  // Covers the first five states; routines of the sixth, `StaticsState`, are not stopped here.
  for (size_t i = 0; i < States.size() && i < 5; ++i) {
    if (States[i]) States[i]->StopAllRoutines();
  }
  if (ctdn) ctdn->StopAllRoutines();
}

// ---- StartState

void StartState::Action() {
  try {
    // A count of 0 marks a new match. The first visit resets and raises it to 1, which plays the
    // full opening; the next raises it to 2 and takes the shorter `NextRound`.
    if (info->roundCount < 1) {
      Log::Info("ROUND COUNT = 0");
      Instance->Reset();
      // The backend adds the match's prize to the profile it holds: let it hold this one.
      PlayerManager::SaveUserData();
      info->PlaySound(AudioSourceInfo("Test-muzik", 0.6f, true));
      Instance->ShowPlayers();
    }
    info->roundCount += 1;
    Write(Instance->roundText, LanguageHandler::GetString("ROUND") + " " + std::to_string(info->roundCount));
    Instance->Retranslate();
    if (info->roundCount <= 1) {
      PlayAnims();
    } else {
      StartRoutine(NextRound(), "NextRound");
    }
  } catch (const std::exception& error) {
    Log::Error("The round did not start: {}", error.what());
  }
}

void StartState::PlayAnims() { StartRoutine(FirstRound(), "FirstRound"); }

Routine StartState::FirstRound() {
  co_await Seconds(0.3);
  const std::pair<Ref<UiTween>, const char*> panels[] = {{Instance->tweenMyPp, "OVSound_Player1-in"},
                                                          {Instance->tweenOtherPp, "OVSound_Player2-in"}};
  for (const auto& [panel, sound] : panels) {
    // A panel already open is skipped along with its sound and its wait. With both closed, they
    // flip about 0.9 and 1.5 seconds in, and the question state follows at about 3.5.
    if (IsOpen(panel)) continue;
    info->PlaySound(AudioSourceInfo(sound, 1));
    co_await Seconds(0.6);
    Flip(panel);
  }
  if (!IsOpen(Instance->tweenVsText)) Flip(Instance->tweenVsText);
  info->PlaySound(AudioSourceInfo("OVSoundround-begins", 1));
  Flip(Instance->tweenRoundText);
  co_await Seconds(2);
  Flip(Instance->tweenRoundText);
  Instance->NextState(StateInfo::Ingame);
}

Routine StartState::NextRound() {
  co_await PhysicsStep();
  info->PlaySound(AudioSourceInfo("OVSoundround-begins", 1));
  Flip(Instance->tweenRoundText);
  co_await Seconds(2);
  Flip(Instance->tweenRoundText);
  // The upper left panel stands for all four. They are reopened here because
  // `InGameState::PlayAnims` does nothing after the first round.
  if (!IsOpen(Instance->tweenLeftUpAnswer)) {
    info->PlaySound(AudioSourceInfo("OVSoundquestions-in", 0.5f));
    Instance->OpenCloseAnswersAnim();
  }
  Instance->NextState(StateInfo::Ingame);
}

// ---- InGameState

void InGameState::OnWake() {
  // Has to come first: it sets `Instance` and `info`, which the state's other methods use.
  State::OnWake();
  if (!questSo1) questSo1 = Resources::Load<NewQuestionSO>(NewQuestionSO::kPath);
  if (!questSo1) questSo1 = NewQuestionSO::LoadShipped();
  if (imgGrid) {
    maxVals = imgGrid->Require<RectTransform>().SizeDelta();
    if (maxVals.y > 0) maxRatioVal = maxVals.x / maxVals.y;
    if (!qImg) qImg = imgGrid->GetInChildren<Image>(Inactive::Include);
  }
  ListenToEvents(true);
}

void InGameState::Action() {
  // The panels go first because `StartRound` can write the question and enter the mid-game state
  // before it returns.
  PlayAnims();
  StartRound();
}

void InGameState::PlayAnims() {
  if (info->roundCount > 1) return;
  info->PlaySound(AudioSourceInfo("OVSoundquestions-in", 0.5f));
  if (!IsOpen(Instance->tweenQuestion)) Instance->OpenCloseQuestionsAnim();
  if (IsOnline() && !IsOpen(Instance->tweenEmotesPanel)) Flip(Instance->tweenEmotesPanel);
}

QuestionData InGameState::DrawQuestion() {
  int longest = 0;
  for (const QuestionCategory category : {QuestionCategory::Ilkyardim, QuestionCategory::Motor}) {
    longest = std::max(longest, questSo1->Count(category));
  }
  const auto drawn = [this](int index) {
    return std::find(gameQuestions.begin(), gameQuestions.end(), index) != gameQuestions.end();
  };
  // Draws are told apart by their index alone, so the longest category bounds how many differ.
  bool anyLeft = false;
  for (int index = 0; index < longest && !anyLeft; ++index) anyLeft = !drawn(index);
  // Starts the bank over once all indices are used; otherwise the loop below would never end. With
  // categories of 10 and 6 questions, at most 10 draws differ, and the eleventh clears the list.
  if (!anyLeft) gameQuestions.clear();
  QuestionData data;
  do {
    questSo1->GetRandomQuestion(data.category, data.queIndex);
  } while (drawn(data.queIndex));
  return data;
}

void InGameState::StartRound() {
  const realtime::RealtimeClient& client = RelayClient::Client();
  const bool master = IsOnline() && !IsBot() && client.IsMaster();
  // Here the question is drawn locally. The remaining case, an online player who is not the
  // master, draws nothing and takes what the master sends.
  if (!IsOnline() || IsBot() || master) {
    const QuestionData data = DrawQuestion();
    gameQuestions.push_back(data.queIndex);
    QuizBotController::CurrentQuestionIndex = data.queIndex;
    if (master) {
      realtime::EventOptions options;
      // The master is a target too and returns below without writing; its own question reaches the
      // screen through `OnEvent`, like the opponent's.
      options.target = realtime::Target::All;
      RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::QuestionData),
                                       realtime::ValueArray{static_cast<int32_t>(data.category), data.queIndex},
                                       options);
      waiting_ = true;
      return;
    }
    info->currentQData = data;
    WriteQuestions(questSo1->GetQuestionByData(data));
    return;
  }
  waiting_ = true;
  // A question that arrived early is used at once, oldest first. With none queued, `waiting_`
  // stays set and `OnEvent` writes the question when it comes.
  if (!pending_.empty()) {
    const QuestionData data = pending_.front();
    pending_.pop_front();
    waiting_ = false;
    info->currentQData = data;
    WriteQuestions(questSo1->GetQuestionByData(data));
  }
}

void InGameState::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(EEventType::QuestionData)) return;
  // Only the master names the question, and only one that this bank holds.
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  if (!from || !from->isMaster || !IsOnline() || IsBot()) {
    Log::Warning("A question from a player who is not the master was ignored");
    return;
  }
  const realtime::ValueArray* values = content.Is<realtime::ValueArray>() ? &content.As<realtime::ValueArray>() : nullptr;
  // Count and types are checked before the values are read, since the content comes from another
  // client.
  if (!values || values->size() != 2 || !values->at(0).Is<int32_t>() || !values->at(1).Is<int32_t>()) {
    Log::Warning("A question of the wrong shape was ignored");
    return;
  }
  QuestionData data;
  const int32_t category = values->at(0).As<int32_t>();
  data.category = static_cast<QuestionCategory>(category);
  data.queIndex = values->at(1).As<int32_t>();
  // The category is range-checked before the lookup, so `Find` only sees the two known categories.
  if (category < 0 || category > 1 || !questSo1->Find(data)) {
    Log::Warning("A question out of the bank was ignored: {} {}", category, data.queIndex);
    return;
  }
  if (waiting_ && Instance->currentState == StateInfo::Ingame) {
    // Cleared before writing, because `WriteQuestions` moves on to the next state; a further
    // question then goes to the queue.
    waiting_ = false;
    info->currentQData = data;
    WriteQuestions(*questSo1->Find(data));
    return;
  }
  // The master is a round ahead: the question waits for this player to reach the round.
  pending_.push_back(data);
}

void InGameState::WriteQuestions(const Question1& question) {
  // Null for a plain text question, which gets the larger text area and no picture.
  const auto* withSprite = dynamic_cast<const QuestionWithSprite*>(&question);
  if (Ref<SceneObject> text = Instance->question) {
    RectTransform& rect = text->Require<RectTransform>();
    rect.SetSizeDelta(withSprite && withSprite->sprite ? qTextMinSize : qTextMaxSize);
    rect.SetAnchoredPosition(withSprite && withSprite->sprite ? qTextMinPos : qTextMaxPos);
  }
  if (imgGrid) imgGrid->SetActive(withSprite && withSprite->sprite);
  if (withSprite && withSprite->sprite && qImg) qImg->sprite = withSprite->sprite;

  info->rightAnswer = question.correctAnswer;
  // At most three wrong answers are kept, so the right one always has a place among the four
  // buttons.
  std::vector<std::string> answers(question.wrongAnswers.begin(),
                                   question.wrongAnswers.begin() + std::min<size_t>(3, question.wrongAnswers.size()));
  answers.push_back(question.correctAnswer);
  // Each client shuffles for itself, so the same answer can sit on different buttons for the two
  // players.
  Enumerables::Shuffle(answers);
  // The info keeps the untranslated answers, as it does for `rightAnswer`, so the two can be
  // compared in any language; only the labels are translated.
  info->shuffledAnswers = answers;
  Write(Instance->questionText, LanguageHandler::GetString(question.questionText));
  const Ref<Text> buttons[] = {Instance->lUpText, Instance->rUpText, Instance->lDownText, Instance->rDownText};
  for (size_t i = 0; i < 4; ++i) Write(buttons[i], i < answers.size() ? LanguageHandler::GetString(answers[i]) : "");
  Instance->Retranslate();
  // Comes last, since the next state starts inside this call and needs the answers and labels in
  // place.
  Instance->NextState(StateInfo::Midgame);
}

// ---- RoundInfoState

void RoundInfoState::Action() {
  Instance->Retranslate();
  PlayAnims();
}

void RoundInfoState::PlayAnims() { WaitForInfoShow(); }

void RoundInfoState::WaitForInfoShow() {
  if (info->didIAnsweredCorrect) {
    info->score += 50;
    // Both scores are set before the event below, so its listeners read this round's values. Three
    // right answers in a match make 150; a wrong one leaves the total as it was.
    info->roundScore = 50;
  } else {
    info->roundScore = 0;
  }
  info->setRoundScore.Raise();
  CheckMatchEnd(StateInfo::End);
}

// The start state has already counted the current round: with a mode of 5 rounds, the fourth gives
// false and the fifth true.
bool RoundInfoState::IsMatchEnding() const { return info->roundCount >= Instance->Mode->roundCount; }

void RoundInfoState::CheckMatchEnd(StateInfo next) {
  if (!IsMatchEnding()) {
    Instance->NextState(StateInfo::Start);
    return;
  }
  // Only the question and answer panels are closed for the end; the player and emote panels are
  // left as they are.
  for (const Ref<UiTween>& tween : {Instance->tweenQuestion, Instance->tweenLeftUpAnswer, Instance->tweenRightUpAnswer,
                                    Instance->tweenleftTDownAnswer, Instance->tweenRightDownAnswer}) {
    if (!tween) continue;
    tween->SetOpenNow(false);
    if (tween->disableWhenClosed) tween->Object().SetActive(false);
  }
  Instance->NextState(next);
}

}  // namespace zt
