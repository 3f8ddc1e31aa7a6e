/*
 * Takes a quiz duel from the search to the start of play, against a player or the bot. QuizLobby
 * queues the search and hears of a match, QuizMatchPanelHandler shows the two cards, runs the
 * bot's counter and loads the quiz scene, and StartQuiz settles in that scene who the opponent is
 * and raises startQuiz. They share the players and the bot flag in QuizPlayerDataSo. The handler's
 * readyToStart marks that an opponent is there, which keeps the bot's counter and a late match
 * from both starting a game.
 */
#include "game/quiz/quiz_matching.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/room_records.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/matchmaking_system.h"
#include "game/online/net/relay_client.h"
#include "game/online/time_counter.h"
#include "game/progression/game_mission_trackers.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/quiz_player_data.h"
#include "game/quiz/state_controller.h"
#include "game/social/friend_panel.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

// Reverses whatever state the tween is in, so a caller relies on knowing that state.
void Flip(const Ref<UiTween>& tween) {
  if (tween) tween->Toggle();
}

void Close(const Ref<UiTween>& tween) {
  if (tween) tween->SetOpenNow(false);
}

/// The first player of the room who is not this one.
const realtime::Player* OtherPlayer() {
  const realtime::RealtimeClient& client = RelayClient::Client();
  for (const realtime::Player& player : client.Players()) {
    if (player.actor != client.ActorNumber()) return &player;
  }
  return nullptr;
}

/// The opponent's name and picture, where the quiz screens read them.
void StoreOpponent() {
  OrvanePrefs::SetString("QuizOppName", QuizPlayerDataSo::opponentsData.nickName);
  OrvanePrefs::SetString("QuizOppPP", QuizPlayerDataSo::opponentsData.iconName);
}

void RegisterLocalPlayer() {
  const Database& database = Database::Instance();
  QuizPlayerDataSo::playerData = QPlayerData(database.Username(), database.CurrentIcon());
}

}  // namespace

// The opponent's data must be final before this call, because StoreOpponent copies the name and
// picture out of it for the next scene.
void LoadQuizScene(bool againstBot) {
  OrvanePrefs::SetInt("QuizIsBot", againstBot ? 1 : 0);
  OrvanePrefs::SetString("currentMode", kQuizScene);
  StoreOpponent();
  if (!againstBot) {
    // The client's queue stays paused through the loading; StartQuiz::OnWake resumes it.
    RelayClient::Client().SetQueuePaused(true);
    RelayClient::Session().automaticallySyncScene = false;
  }
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", !againstBot, kQuizScene, false, true);
  }
}

// ---- QuizLobby

void QuizLobby::OnWake() {
  API::CbInitGame.Add(this, &QuizLobby::Matched);
  MatchmakingSystem::matchedRoomLost.Add(this, &QuizLobby::MatchedRoomLost);
}

// Both events are reached through their classes and not through this lobby, so its handlers have
// to be taken off when it goes.
void QuizLobby::OnDestroy() {
  API::CbInitGame.RemoveAll(Ref<const Tracked>(this));
  MatchmakingSystem::matchedRoomLost.RemoveAll(Ref<const Tracked>(this));
}

void QuizLobby::CreateRoom() {
  Lobby::CreateRoom();
  SetPlayerProperties();
  Log::Info("QuizRoomCreated");
}

void QuizLobby::StartSearchMatching() {
  OVLobbyHandler::Select(OVLobbyType::Quiz);
  searching_ = true;
  // From here on, a lost-room notice for an earlier match is ignored.
  matched_ = false;
  QuizPlayerDataSo::isBot = false;
  RegisterLocalPlayer();
  if (handler) {
    // Must be cleared before the calls below: a value left true by an earlier search would end the
    // icon loop at once and make both StartWithBot and Matched turn back.
    handler->readyToStart = false;
    if (handler->player) handler->player->ParseUI(QuizPlayerDataSo::playerData);
    handler->StartRoutine(handler->SearchMatchingRoutine(), "SearchMatching");
    handler->SwapIcons();
  }
  startSearchingWaitingPlayer.Raise();
  JoinRandomRoom();
}

void QuizLobby::JoinRandomRoom() {
  // This only asks for a connection; QueueWhenConnected does the waiting.
  if (!RelayClient::IsConnected()) AuthenticationRelay::tryToConnectRelay.Raise();
  SetPlayerProperties();
  // Stops the wait of an earlier call, so that one search does not enter the queue twice.
  StopRoutine("QueueWhenConnected");
  StartRoutine(QueueWhenConnected(), "QueueWhenConnected");
}

// Waits for the connection, enters the queue, waits for the queue's answer and then starts the
// bot's counter. Each wait is bounded by kConnectPatience, so a dead line delays the bot but does
// not keep it away.
Routine QuizLobby::QueueWhenConnected() {
  const double deadline = Clock::PreciseRealTime() + kConnectPatience;
  co_await Until([deadline] { return RelayClient::IsConnectedAndReady() || Clock::PreciseRealTime() > deadline; });
  // The search may have ended during the wait, and going on would queue a player who is no longer
  // looking.
  if (!searching_) co_return;
  Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance();
  if (queue && RelayClient::IsConnectedAndReady()) {
    queue->SetModeType(kRoomType);
    queue->SetPlayerPropsFromMenu();
    queue->SearchRoom();
    // The bot's wait runs from the place in the queue, which the queue's answer gives: counted from the request, a
    // slow line's way there and back came off the wait, and the other player's match came after the bot. A room that
    // the answer completes is started right behind it, on the same line.
    const double answerBy = Clock::PreciseRealTime() + kConnectPatience;
    // Ends when the queue has given a place, when its search has stopped, when the queue itself is
    // gone, or when the time is up.
    co_await Until([queue, answerBy] {
      return !queue || queue->currentRoom.has_value() || !queue->startedRoomSearch ||
             Clock::PreciseRealTime() > answerBy;
    });
    // A match that came during the wait has cleared searching_, and the bot's counter must not
    // start on top of it.
    if (!searching_) co_return;
  }
  // Without a connection or an answer the bot comes all the same.
  if (handler) handler->ActivateCounter();
}

// Clears both flags first, so that a match or a lost-room notice still on its way finds no search
// to act on. The queue is left only if a search in it had begun.
void QuizLobby::CancelSearch() {
  searching_ = false;
  matched_ = false;
  StopRoutine("QueueWhenConnected");
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance()) {
    if (queue->startedRoomSearch) queue->LeaveMatchmakingQueue();
  }
}

void QuizLobby::Matched(const GenericRoomResponse& room) {
  // An answer that comes after the search has ended, or for another mode's room, is dropped here.
  if (!searching_ || room.room.type != kRoomType) return;
  if (handler && handler->readyToStart) return;  // the bot came first
  searching_ = false;
  matched_ = true;
  for (const auto& seat : room.room.players) {
    // The seat with this client's relay name is the local player's; the other seat gives the
    // opponent.
    if (seat.relayId == RelayClient::PlayerName()) continue;
    QuizPlayerDataSo::opponentsData = QPlayerData(seat.relayId, seat.icon);
  }
  QuizPlayerDataSo::isBot = false;
  OrvanePrefs::SetInt("QuizIsBot", 0);
  StoreOpponent();
  Log::Info("Quiz opponent found: {}", QuizPlayerDataSo::opponentsData.nickName);
  if (handler) {
    // Sets readyToStart along with filling the card, which already shuts the bot out before
    // OnPlayerFound stops its counter.
    handler->ParseRelayPlayer(false);
    handler->OnPlayerFound(true);
  }
}

void QuizLobby::MatchedRoomLost(const std::string& roomType) {
  // The opponent's game can have taken the bot just as the queue matched the two, and so never makes or joins the
  // room: without this the search would stand on "opponent found" for good.
  if (!matched_ || roomType != kRoomType) return;
  // Cleared so that a second notice for the same match does not start the bot again.
  matched_ = false;
  if (handler) handler->StartWithBotInstead();
}

void QuizLobby::HandleRoomJoined() {
  Log::Info("ONJOINED ROOM for quiz");
  if (handler) handler->RegisterRelayPlayer(*RelayClient::Client().FindPlayer(RelayClient::Client().ActorNumber()));
}

void QuizLobby::OnPlayerEnteredRoom(const realtime::Player& player) {
  if (!handler) return;
  QuizPlayerDataSo::isBot = false;
  handler->RegisterPlayer(true, player);
  // Besides showing the opponent, this sets readyToStart, so the changing icons stop and the bot's
  // counter comes to nothing.
  handler->ParseRelayPlayer(false);
}

void QuizLobby::OnRelayRandomJoinFailed() {
  Log::Info("FAILED");
  SetPlayerProperties();
  Log::Info("No quiz room was open to join");
}

void QuizLobby::HandleCreateRoomFailed() { OnQuizMatchSearchFailed.Raise(); }

// ---- The cards

void QuizMatchPanel::ParseUI(const QPlayerData& data) { ShowQuizPlayer(data, myNameText, playerIcon); }

// ---- QuizMatchPanelHandler

QuizMatchPanelHandler::QuizMatchPanelHandler() = default;
// Defined here, where TimeCounter is a complete type, as the unique_ptr that holds the counter
// needs for deleting it.
QuizMatchPanelHandler::~QuizMatchPanelHandler() = default;

void QuizMatchPanelHandler::OnWake() {
  RelayClient::Client().SetDisconnectTimeout(10);
  tempItems.clear();
  tweens = {mainTween, playerTween, oppTween, tweenWaitingTurner, matchStarting};
  // SearchMatchingRoutine flips the cards instead of opening them, so they have to start closed.
  for (const Ref<UiTween>& tween : tweens) Close(tween);
  if (Scenes::Active().Name() != "0-ASIL MENU") StartGameMissionQuiz();
}

void QuizMatchPanelHandler::OnEnable() {
  if (opponent && opponent->myNameText) opponent->myNameText->text.clear();
}

void QuizMatchPanelHandler::RegisterPlayer(bool opponentSlot, const realtime::Player& relayPlayer) {
  QPlayerData data = QPlayerData::Of(relayPlayer);
  Log::Info("Registering player {}", data.iconName);
  (opponentSlot ? QuizPlayerDataSo::opponentsData : QuizPlayerDataSo::playerData) = data;
  QuizPlayerDataSo::isBot = false;
}

// For the opponent this does more than fill a card: it marks the search as decided, even when no
// card is set.
void QuizMatchPanelHandler::ParseRelayPlayer(bool localPlayer) {
  if (localPlayer) {
    if (player) player->ParseUI(QuizPlayerDataSo::playerData);
    return;
  }
  readyToStart = true;
  if (opponent) opponent->ParseUI(QuizPlayerDataSo::opponentsData);
}

void QuizMatchPanelHandler::ParsePlayers() {
  if (player) player->ParseUI(QuizPlayerDataSo::playerData);
  if (opponent) opponent->ParseUI(QuizPlayerDataSo::opponentsData);
}

void QuizMatchPanelHandler::SwapIcons() {
  // Ends the loop of an earlier search, so that two loops don't write to the same picture.
  StopRoutine(swappingRoutine);
  swappingRoutine = StartRoutine(StartSwappingIcons());
}

Routine QuizMatchPanelHandler::StartSwappingIcons() {
  // Runs until an opponent is there, so that a random icon does not cover the real picture.
  while (!readyToStart) {
    Asset<Sprite> shown;
    // The first six passes pick random icons and keep them; later passes choose among those six
    // and look up no more. The list outlives a search, so the next one starts with the icons
    // already gathered.
    if (tempItems.size() < 6) {
      shown = ProfileIcon(std::to_string(Rng().Range(0, iconCount)));
      tempItems.push_back(shown);
    } else {
      shown = tempItems.at(Rng().Range(0, static_cast<int>(tempItems.size())));
    }
    if (readyToStart) break;
    if (opponent && opponent->playerIcon) {
      opponent->playerIcon->sprite = shown;
      opponent->playerIcon->SetEnabled(static_cast<bool>(shown));
    }
    co_await Seconds(0.1);
  }
}

void QuizMatchPanelHandler::ActivateCounter() {
  Log::Info("BOT COUNTER ACTIVATED");
  // The upper bound is not drawn: a duration of 10 gives 2 to 9 seconds. The floor of 3 keeps the
  // range from being empty, so a duration of 0 gives 2 seconds.
  const int seconds = Rng().Range(2, std::max(3, botMatchingSecondsDuration));
  counter = std::make_unique<TimeCounter>(TimeSpan::FromSeconds(seconds), "quizCounter");
  // The callback holds a Ref and tests it, because the counter may finish after the panel is gone.
  StartRoutine(counter->StartCounter([self = Ref<QuizMatchPanelHandler>(this)] {
                 if (self) self->StartWithBot();
               }),
               "BotCounter");
}

// Both the match and the bot's counter end up here. The icon loop, the counter and any earlier
// countdown are stopped before the new one begins, so that a single start is under way.
void QuizMatchPanelHandler::OnPlayerFound(bool isPlayer) {
  StopRoutine(swappingRoutine);
  if (counter) counter->StopCounter();
  StopRoutine(startingCountdownRoutine);
  startingCountdownRoutine = StartRoutine(WaitingForReadyToStartWithRandom(0, isPlayer));
}

void QuizMatchPanelHandler::StartWithBot() {
  // The counter can run out just after a player was found; that player keeps the place.
  if (readyToStart) return;
  Log::Info("STARTING WITH BOT");
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance()) {
    // The queue's room may still come: it is this search's no longer.
    queue->alreadyRanInit = true;
    if (queue->startedRoomSearch) queue->LeaveMatchmakingQueue();
  }
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
  // The bot has to exist before ParseRelayPlayer shows the opponent's card. That call also sets
  // readyToStart, so a match that comes later is turned down in QuizLobby::Matched.
  QuizPlayerDataSo::CreateBot();
  Log::Info("bot created");
  ParseRelayPlayer(false);
  OnPlayerFound(false);
}

// Replaces an opponent who was already announced. readyToStart is true by then, so StartWithBot
// would turn back at its first line; this takes the same steps without that check and loads the
// scene at once.
void QuizMatchPanelHandler::StartWithBotInstead() {
  Log::Info("The matched quiz opponent did not come; the bot plays instead");
  // The start for the lost player may still be waiting out its three seconds and must not go on
  // beside the bot's game.
  StopRoutine(startingCountdownRoutine);
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance()) {
    if (queue->startedRoomSearch) queue->LeaveMatchmakingQueue();
  }
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
  QuizPlayerDataSo::CreateBot();
  readyToStart = true;
  if (opponent) opponent->ParseUI(QuizPlayerDataSo::opponentsData);
  LoadQuizScene(true);
}

// Starts a duel between two players who already share a room, with no queue and no bot counter.
// Both cards are filled from the database and the room, then a countdown from 5 leads into the
// quiz.
void QuizMatchPanelHandler::StartDuelProcess_OnEvent() {
  RegisterLocalPlayer();
  if (const realtime::Player* other = OtherPlayer()) RegisterPlayer(true, *other);
  readyToStart = true;
  ParsePlayers();
  if (mainTween && !mainTween->IsOpen()) mainTween->Open();
  StopRoutine(startingCountdownRoutine);
  startingCountdownRoutine = StartRoutine(WaitingForReadyToStart(5));
}

Routine QuizMatchPanelHandler::SearchMatchingRoutine() {
  if (backButton) backButton->interactable = true;
  if (mainTween && !mainTween->IsOpen()) mainTween->Open();
  co_await Seconds(0.5);
  // These flips open the cards because OnWake and BackRoutine leave them closed.
  Flip(playerTween);
  Flip(oppTween);
  co_await Seconds(0.1);
  Flip(tweenWaitingTurner);
}

Routine QuizMatchPanelHandler::WaitingForReadyToStartWithRandom(int, bool isPlayer) {
  // Flips away the waiting sign that SearchMatchingRoutine flipped in, and brings up the starting
  // one.
  Flip(tweenWaitingTurner);
  Flip(matchStarting);
  co_await Seconds(3);
  if (info) info->SetSoundInfo(AudioSourceInfo("OVSoundDriftSound", 1));
  if (qrm) {
    qrm->StartMatch(isPlayer);
  } else if (!isPlayer) {
    // Without a QuizRematcher the bot's match is loaded directly.
    LoadQuizScene(true);
  }
}

Routine QuizMatchPanelHandler::WaitingForReadyToStart(int countdownValue) {
  co_await Seconds(0.5);
  // The cards may be open already, so they are tested here and not flipped.
  if (playerTween && !playerTween->IsOpen()) playerTween->Open();
  if (oppTween && !oppTween->IsOpen()) oppTween->Open();
  co_await Seconds(0.1);
  if (info) info->SetSoundInfo(AudioSourceInfo("OVSoundDriftSound", 1));
  // A value of 5 shows 5, 4, 3, 2, 1 for a second each and no 0. With the two short waits above,
  // the scene loads after about 5.6 seconds.
  while (countdownValue > 0) {
    if (timerText) timerText->text = std::to_string(countdownValue);
    co_await Seconds(1);
    countdownValue -= 1;
  }
  LoadQuizScene(false);
}

// Stops what a search has running on this panel but leaves readyToStart as it is;
// StartSearchMatching clears it for the next search.
void QuizMatchPanelHandler::StopSearch() {
  StopRoutine(startingCountdownRoutine);
  StopRoutine(swappingRoutine);
  if (counter) counter->StopCounter();
  if (timerText) timerText->text.clear();
}

void QuizMatchPanelHandler::Back() { StartRoutine(BackRoutine(), "BackRoutine"); }

void QuizMatchPanelHandler::DuelBack() { StartRoutine(DuelBackRoutine(), "DuelBackRoutine"); }

Routine QuizMatchPanelHandler::BackRoutine() {
  // Blocks a second press while the panel closes. SearchMatchingRoutine makes the button usable
  // again.
  if (backButton) backButton->interactable = false;
  if (Ref<OVLobbyHandler> lobbies = OVLobbyHandler::Instance()) {
    // The cast gives null when the quiz slot holds another kind of lobby, and the cancel is then
    // skipped.
    if (Ref<QuizLobby> lobby = Ref<QuizLobby>(dynamic_cast<QuizLobby*>(lobbies->lobbies[OVLobbyType::Quiz].Get()))) {
      // Comes before the room is left and the timers stop, so that a match arriving meanwhile is
      // no longer accepted.
      lobby->CancelSearch();
    }
  }
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
  StopSearch();
  co_await NextFrame();
  // Closed outright, whatever state the search had reached, so that the flips of the next search
  // open them again.
  for (const Ref<UiTween>& tween : {playerTween, tweenWaitingTurner, oppTween, matchStarting}) Close(tween);
  co_await Seconds(1);
  if (mainTween && mainTween->IsOpen()) mainTween->Close();
}

Routine QuizMatchPanelHandler::DuelBackRoutine() {
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
  // Stops the countdown before it reaches LoadQuizScene.
  StopRoutine(startingCountdownRoutine);
  if (timerText) timerText->text.clear();
  if (mainTween && mainTween->IsOpen()) mainTween->Close();
  co_await Seconds(1);
  Close(playerTween);
  Close(oppTween);
}

void QuizMatchPanelHandler::StopAllAudio() {
  // Inactive objects are searched too. The sources found are logged by name, but only the one on
  // "_SoundManager" is stopped.
  allAudioSources = FindComponents<AudioSource>(Inactive::Include);
  for (const Ref<AudioSource>& source : allAudioSources) {
    if (!source) continue;
    Log::Info("Audio Source Name: {}", source->Object().Name());
    if (source->Object().Name() == "_SoundManager") {
      Log::Info("Stopping _SoundManager...");
      source->Stop();
    }
  }
}

void QuizMatchPanelHandler::StartGameMissionQuiz() { GameMissionQuizTracker::StartGameMissionQuiz(); }

// ---- QuizRematcher

void QuizRematcher::OnEnable() {
  RelayCallbacks::OnEnable();
  sceneName.clear();
  // The name stays empty until a scene loads after this point, and OnConnectedToMaster treats an
  // empty name as not being the menu.
  Scenes::loaded.Add(this, [](Scene& scene, LoadMode) { sceneName = scene.Name(); });
  Connect.Add(this, &QuizRematcher::ConnectInQuiz);
  OpenCLoseWaiting.Add(this, &QuizRematcher::OCW);
}

void QuizRematcher::OnDisable() {
  Scenes::loaded.RemoveAll(Ref<const Tracked>(this));
  Connect.RemoveAll(Ref<const Tracked>(this));
  OpenCLoseWaiting.RemoveAll(Ref<const Tracked>(this));
  RelayCallbacks::OnDisable();
}

void QuizRematcher::OCW(bool oc) {
  if (waiting) waiting->SetActive(oc);
}

void QuizRematcher::StartMatch(bool isPlayer) {
  // A matched player's room is entered by the queue, which loads the quiz itself; the bot's match loads here.
  if (!isPlayer) LoadQuizScene(true);
}

void QuizRematcher::ConnectInQuiz(std::function<void()> act) { StartRoutine(ConnectToRelayInQuiz(std::move(act))); }

// Runs the action once the relay can be used, with the waiting sign up meanwhile. In a room it
// leaves and waits for the lobby, when connected outside a room it runs the action at once, and
// otherwise it connects and waits for the lobby.
Routine QuizRematcher::ConnectToRelayInQuiz(std::function<void()> action) {
  OCW(true);
  if (RelayClient::InRoom()) {
    RelayClient::Client().LeaveRoom();
    co_await Until([this] { return connectedToLobby; });
    if (action) action();
    Log::Info("ALREADY CONNECTED");
    OCW(false);
    co_return;
  }
  con = RelayClient::IsConnected();
  if (con) {
    OCW(false);
    if (action) action();
    co_return;
  }
  // If the connection can't even be started, the sign goes away and the action is not run.
  if (!RelayClient::Connect(std::string(AuthenticationRelay::VERSION))) {
    OCW(false);
    co_return;
  }
  co_await Until([this] { return connectedToLobby; });
  OCW(false);
  if (action) action();
}

void QuizRematcher::OnConnectedToMaster() {
  if (sceneName == "0-ASIL MENU") return;
  Log::Info("The quiz joins the lobby");
  RelayClient::Client().JoinLobby();
}

void QuizRematcher::OnJoinedLobby() {
  // Releases the waits in ConnectToRelayInQuiz.
  connectedToLobby = true;
  Log::Info("connectedToLobbyquiz");
}

// ---- The quiz scene's start

void NetworkInitialize::OnWake() {
  // A second instance removes itself and returns before it can build another panel.
  if (instance && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = this;
  Asset<Template> panel = Resources::Load<Template>("UITemplates/" + pnl);
  if (!panel) {
    Log::Error("The quiz panel template {} is missing", pnl);
    return;
  }
  panelInstance = panel->Instantiate(Object());
  // The search includes inactive children, so the controller is found even if the panel starts
  // hidden.
  if (Ref<StateController> controller = panelInstance->GetInChildren<StateController>(Inactive::Include)) {
    controller->InitializeMode();
  }
}

void NetworkInitialize::OnDestroy() {
  // A duplicate that destroyed itself in OnWake must not clear the pointer to the instance that
  // stays.
  if (instance.Get() == this) instance = nullptr;
}

void StartQuiz::OnWake() {
  // Undoes the pause that LoadQuizScene set for a match between players.
  RelayClient::Client().SetQueuePaused(false);
  // The room may have been lost during loading. The bot then takes the opponent's place here,
  // before OnStart decides how to begin.
  if (!QuizPlayerDataSo::isBot && !RelayClient::InRoom()) {
    Log::Info("FORCE CREATEING BOT IN QUIZ SCENE");
    QuizPlayerDataSo::CreateBot();
  }
}

void StartQuiz::OnStart() {
  if (QuizPlayerDataSo::isBot || !RelayClient::InRoom()) {
    Begin(true);
    return;
  }
  StartRoutine(WaitForOpponent(), "WaitForOpponent");
}

void StartQuiz::RegisterRoomPlayers() {
  RegisterLocalPlayer();
  if (const realtime::Player* other = OtherPlayer()) {
    QuizPlayerDataSo::opponentsData = QPlayerData::Of(*other);
    QuizPlayerDataSo::isBot = false;
  }
}

// Each side posts the room's name under kReadyKey and waits until the other has posted the same.
// If the other doesn't within kOpponentPatience, or this client drops out of the room, the bot
// steps in.
Routine StartQuiz::WaitForOpponent() {
  realtime::RealtimeClient& client = RelayClient::Client();
  const std::string room = client.RoomName();
  client.SetPlayerProperties({{kReadyKey, room}});
  const double deadline = Clock::PreciseRealTime() + kOpponentPatience;
  const auto ready = [room] {
    const realtime::Player* other = OtherPlayer();
    if (!other) return false;
    for (const auto& [key, value] : other->properties) {
      // The value is compared with this room's name, so a mark still set from another room does
      // not count: with "A" posted, a game in room "B" goes on waiting.
      if (key == kReadyKey && value.Is<std::string>() && value.As<std::string>() == room) return true;
    }
    return false;
  };
  co_await Until([&] { return ready() || Clock::PreciseRealTime() > deadline || !RelayClient::InRoom(); });
  // The wait ends for three different reasons, so readiness is asked once more; an opponent who is
  // ready counts even if the deadline has passed too.
  if (!ready()) {
    Log::Info("The quiz opponent did not come; the bot plays instead");
    if (RelayClient::InRoom()) client.LeaveRoom();
    QuizPlayerDataSo::CreateBot();
    Begin(true);
    co_return;
  }
  RegisterRoomPlayers();
  Begin(false);
}

// The bot flag, the stored opponent and the controller's mode are set before startQuiz is raised,
// so that its listeners find them in place. The stored values are written again because the bot
// may have replaced the opponent since LoadQuizScene saved them.
void StartQuiz::Begin(bool againstBot) {
  QuizPlayerDataSo::isBot = againstBot;
  OrvanePrefs::SetInt("QuizIsBot", againstBot ? 1 : 0);
  StoreOpponent();
  if (controller) {
    controller->isOnline = !againstBot;
    controller->Mode = Resources::Load<GameMode>("Data/CustomSO/Online Mode");
  }
  Log::Info("The quiz starts against {}{}", QuizPlayerDataSo::opponentsData.nickName, againstBot ? " (bot)" : "");
  startQuiz.Raise();
}

}  // namespace zt
