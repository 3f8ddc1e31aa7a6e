/*
 * Runs the meeting screen from the search for players to the loading of the race, and the lobby
 * that drives it. The lobby selects a lobby type, starts the room join and the queue search, and
 * opens the screen; once in a room, `BeginMeeting` readies the screen for a new start. The screen
 * shows either a waiting or a starting line, and after the countdown `LoadRace` leaves for the
 * loading scene. `BackRoutine` undoes all this: it stops the routines, leaves queue and room and
 * resets both lines.
 */
#include "game/online/meeting/meeting_screen.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/core/collections.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/core/interface_animations.h"
#include "game/core/resource_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/matchmaking_system.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr int kCachedIcons = 6;

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

}  // namespace

// Until the cache holds six icons, each call draws a random one and adds it, so the same icon can
// be in there twice. From then on the picks come from those six alone.
Asset<Sprite> RandomMeetingIcon(std::vector<Asset<Sprite>>& cache, int iconCount) {
  if (static_cast<int>(cache.size()) < kCachedIcons) {
    // The smaller count bounds the draw: asked for 40 icons with 25 present, it draws among 25.
    // With none the result is empty.
    const int count = std::min(iconCount, ResourceHandler::IconCount());
    if (count <= 0) return {};
    Asset<Sprite> icon = ResourceHandler::Get<Sprite>(RT::IconSpr, std::to_string(Rng().Range(0, count)));
    if (icon) cache.push_back(icon);
    return icon;
  }
  return Enumerables::GetRadom(cache);
}

// ---- The screen

void MeetingScreen::RaiseIfSet(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

void MeetingScreen::ToggleTween(const Ref<UiTween>& tween) {
  if (tween) tween->Toggle();
}

void MeetingScreen::ResetTween(const Ref<UiTween>& tween) {
  if (!tween) return;
  CustomExtensions::SetStartValues(*tween);
  if (tween->IsOpen()) tween->SetOpenNow(false);
}

void MeetingScreen::OnWake() {
  if (RelayClient::Exists()) {
    Client().eventReceived.Add(this, &MeetingScreen::OnRaiseEvent);
    Client().SetDisconnectTimeout(10);
  }
  ResetTweens();
}

void MeetingScreen::OnDestroy() {
  // The event belongs to the client and not to this screen, so the subscription made on waking is
  // taken back here, unless the relay is already gone.
  if (RelayClient::Exists()) Client().eventReceived.RemoveAll(Ref<const Tracked>(this));
}

void MeetingScreen::OpenPRM() {
  if (backButton) backButton->interactable = true;
  // Outside a room the player's card is built from the saved profile; in a room `BeginMeeting`
  // takes it from the room's player instead.
  if (!RelayClient::InRoom() && player) {
    const Database& db = Database::Instance();
    lclPlayer = ParkMeetingPData(db.Username(), db.CurrentIcon(), std::to_string(db.Xp()),
                                 std::to_string(GameConfigs::GetCarID(db.CurrentCar())), db.Subscription(), 0);
    player->ParseUI(lclPlayer);
  }
  if (PRM) PRM->SetActive(true);
  if (coveredScreen) coveredScreen->SetActive(false);
  view.Open();
}

void MeetingScreen::SwapIcons() {
  // Stopping the earlier routine first keeps a second opening from running two swaps at once.
  swappingRoutine.Stop();
  swappingRoutine = StartRoutine(StartSwappingIcons(this), "SwapIcons");
}

// Ten times a second until `ShowSearchIcons` returns false or the screen is gone.
Routine MeetingScreen::StartSwappingIcons(Ref<MeetingScreen> self) {
  while (self && self->ShowSearchIcons()) co_await Seconds(0.1);
}

void MeetingScreen::StopCountdown() {
  startingCountdownRoutine.Stop();
  startingCountdownRoutine = {};
  swappingRoutine.Stop();
  swappingRoutine = {};
}

void MeetingScreen::ResetTweens() {
  RaiseIfSet(backStartParkingRace);
  StopCountdown();
  ResetTween(waitingTween);
  ResetTween(startingTween);
}

Routine MeetingScreen::WaitingForReadyToStartWithRandom(Ref<MeetingScreen> self, bool isPlayer) {
  RaiseIfSet(self->FadeOutMusic);
  // The start takes the waiting line's place, whichever way the meeting reached it: a toggle of a line that was not
  // open would show both, one over the other.
  if (self->waitingTween && self->waitingTween->IsOpen()) self->waitingTween->Close();
  if (self->startingTween && !self->startingTween->IsOpen()) self->startingTween->Open();
  co_await Seconds(kStartSeconds);
  // The screen may have gone during the wait, so it is tested again. With `isPlayer` false the
  // starting line is shown but nothing follows the countdown.
  if (!self || !isPlayer) co_return;
  Log::Info("Waiting For Ready To Start With Random");
  co_await self->AfterCountdown();
}

void MeetingScreen::LoadRace(const char* mode) {
  // One load per meeting: a second call is ignored until `BeginMeeting` clears the flag.
  if (started_ || !RelayClient::InRoom()) return;
  started_ = true;
  Log::Info("[STARTGAME]");
  // Holds incoming messages back while the scenes change, so that none is handled with the objects
  // it is meant for not there yet.
  Client().SetQueuePaused(true);
  // Each client loads the race by itself, so scene syncing with the master is switched off first.
  RelayClient::Session().automaticallySyncScene = false;
  OrvanePrefs::SetString("currentMode", mode);
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "ocean_city_dusk", false, true);
  }
}

// The content comes over the network, so its shape is checked step by step: an empty array, a
// first value that is no string, or an id without an emote sprite all give nothing.
std::optional<std::string> MeetingScreen::EmoteOf(const realtime::Value& content) {
  if (!content.Is<realtime::ValueArray>()) return std::nullopt;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  if (values.empty() || !values[0].Is<std::string>()) return std::nullopt;
  const std::string& id = values[0].As<std::string>();
  if (!ResourceHandler::Exists<Sprite>(RT::EmoteSpr, id)) return std::nullopt;
  return id;
}

Routine MeetingScreen::BackRoutine(Ref<MeetingScreen> self) {
  // Stays off against a second press while leaving; `OpenPRM` or the next search turns it on
  // again.
  if (self->backButton) self->backButton->interactable = false;
  RaiseIfSet(self->backStartParkingRace);
  if (self->PRM) self->PRM->SetActive(false);
  if (self->coveredScreen) self->coveredScreen->SetActive(true);
  self->OpenAllCars();
  self->OnEnable();
  self->ClearSeats();
  self->StopCountdown();
  // The queue is left only if a search was started, and before the room is.
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance(); queue && queue->startedRoomSearch) {
    queue->LeaveMatchmakingQueue();
  }
  if (RelayClient::InRoom()) {
    Client().LeaveRoom();
    Log::Info(" Park meeting routine stopped");
  }
  if (self->view.allCarsObj) self->view.allCarsObj->SetActive(false);
  RaiseIfSet(self->SettingOpenButton);
  co_await Seconds(1);
  ResetTween(self->waitingTween);
  ResetTween(self->startingTween);
}

// ---- The lobby

void MeetingLobby::OpenMeeting(OVLobbyType type, const char* queueMode) {
  OVLobbyHandler::Select(type);
  JoinRandomRoom();
  if (Ref<MeetingScreen> screen = Screen()) {
    screen->OpenPRM();
    screen->SwapIcons();
  }
  StartSearchMatching();
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance()) {
    // The mode is set before the search starts, since the search is for that mode.
    queue->SetModeType(queueMode);
    queue->SearchRoom();
  }
}

void MeetingLobby::Prepare(OVLobbyType type) {
  // Asks for a connection only when there is neither a ready one nor a room. The properties below
  // go out only if the client is connected by then.
  if (!RelayClient::IsConnectedAndReady() && !RelayClient::InRoom()) AuthenticationRelay::tryToConnectRelay.Raise();
  OVLobbyHandler::Select(type);
  if (RelayClient::IsConnected()) SetPlayerProperties();
}

void MeetingLobby::SetPlayerProperties() {
  // The base lobby's properties go first; this adds the player's data as text under its own key.
  Lobby::SetPlayerProperties();
  RelayClient::Client().SetPlayerProperties({{player_keys::Data, ZtPlayerData::OfLocalPlayer(true).ToText()}});
}

void MeetingLobby::StartSearchMatching() { StartRoutine(SearchMatchingRoutine(this), "SearchMatching"); }

Routine MeetingLobby::SearchMatchingRoutine(Ref<MeetingLobby> self) {
  Ref<MeetingScreen> screen = self->Screen();
  if (screen && screen->backButton) screen->backButton->interactable = true;
  // An open starting line keeps the waiting line closed, so that the two never lie over each
  // other.
  const bool starting = screen && screen->startingTween && screen->startingTween->IsOpen();
  if (screen && screen->waitingTween && !screen->waitingTween->IsOpen() && !starting) screen->waitingTween->Open();
  co_await Seconds(0.1);
}

// Null without a screen or a room, so the caller must test it before going on with the meeting.
MeetingScreen* MeetingLobby::BeginMeeting(OVLobbyType type) {
  Ref<MeetingScreen> screen = Screen();
  if (!screen || !RelayClient::InRoom()) return nullptr;
  OVLobbyHandler::Select(type);
  // A screen already opened by `OpenMeeting` is left as it is.
  if (!screen->PRM || !screen->PRM->ActiveSelf()) screen->OpenPRM();
  Log::Info("Onjoinedroom...");
  screen->started_ = false;
  const realtime::RealtimeClient& client = Client();
  // If the room doesn't list the own player, the earlier card data stays.
  if (const realtime::Player* own = client.FindPlayer(client.ActorNumber())) {
    screen->lclPlayer = ParkMeetingPData::Of(*own);
  }
  return screen.Get();
}

}  // namespace zt
