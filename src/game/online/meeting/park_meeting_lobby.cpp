#include "game/online/meeting/park_meeting_lobby.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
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
#include "game/online/mode_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/parkin_event_type.h"
#include "platform/realtime/network_views.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr uint8_t kEmoteEvent = 8;  ///< `SendQuizEmote`: [emote id], to everybody, the sender included.

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

void RaiseIfSet(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

void ToggleTween(const Ref<UiTween>& tween) {
  if (tween) tween->Toggle();
}

void ResetTween(const Ref<UiTween>& tween) {
  if (!tween) return;
  CustomExtensions::SetStartValues(*tween);
  if (tween->IsOpen()) tween->SetOpenNow(false);
}

}  // namespace

// ---- The lobby

void ParkMeetingLobby::OpenParkingRace() {
  OVLobbyHandler::Select(OVLobbyType::ParkingRace);
  JoinRandomRoom();
  if (handler) {
    handler->OpenPRM();
    handler->SwapIcons();
  }
  StartSearchMatching();
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance()) {
    queue->SetModeType("ParkingRace");
    queue->SearchRoom();
  }
}

void ParkMeetingLobby::JoinRandomRoom() {
  if (!RelayClient::IsConnectedAndReady() && !RelayClient::InRoom()) AuthenticationRelay::tryToConnectRelay.Raise();
  OVLobbyHandler::Select(OVLobbyType::ParkingRace);
  ModeManager::type = ModeType::ParkingRace;
  if (RelayClient::IsConnected()) SetPlayerProperties();
}

void ParkMeetingLobby::CreateRoom() {
  Lobby::CreateRoom();
  ModeManager::type = ModeType::ParkingRace;
  if (RelayClient::IsConnected()) SetPlayerProperties();
  Log::Info("ParkRoomCreated");
}

void ParkMeetingLobby::StartSearchMatching() { StartRoutine(SearchMatchingRoutine(this), "SearchMatching"); }

Routine ParkMeetingLobby::SearchMatchingRoutine(Ref<ParkMeetingLobby> self) {
  Ref<ParkMeetingHandler> screen = self->handler;
  if (screen && screen->backButton) screen->backButton->interactable = true;
  if (screen) ToggleTween(screen->waitingTween);
  co_await Seconds(0.1);
}

void ParkMeetingLobby::OnModeSwitched() { Log::Info("ON MODE SWITCH TO PARKING {}", static_cast<int>(mode)); }

void ParkMeetingLobby::EnterMeeting() {
  if (!handler || !RelayClient::InRoom()) return;
  OVLobbyHandler::Select(OVLobbyType::ParkingRace);
  ParkMeetingHandler& screen = *handler;
  Log::Info("Onjoinedroom...");
  if (!screen.PRM || !screen.PRM->ActiveSelf()) screen.OpenPRM();
  screen.isPlayerDisconnected = false;
  screen.started_ = false;
  realtime::RealtimeClient& client = Client();
  if (const realtime::Player* own = client.FindPlayer(client.ActorNumber())) screen.RegisterPlayer(*own);
  if (client.IsMaster()) {
    // The room's level, A or B: the race reads the master's number alone.
    client.SetPlayerProperties({{"levelNo", static_cast<int32_t>(Rng().Range(0, 2))}});
    screen.ParseRelayPlayer(true);
    for (const realtime::Player& other : client.Players()) {
      if (other.actor != client.ActorNumber()) OnPlayerEnteredRoom(other);
    }
    return;
  }
  for (const realtime::Player& other : client.Players()) {
    if (other.actor != client.ActorNumber()) {
      screen.RegisterPlayer(other);
      break;
    }
  }
  screen.ParsePlayers();
  screen.OnPlayerFound(true);
}

void ParkMeetingLobby::OnPlayerEnteredRoom(const realtime::Player& newPlayer) {
  if (!handler || handler->started_ || handler->oppActor != 0 || !RelayClient::InRoom()) return;
  handler->RegisterPlayer(newPlayer);
  handler->ParseRelayPlayer(false);
  if (Client().IsMaster()) Client().SetRoomFlags(false, false, Client().RoomMaxPlayers());
  handler->OnPlayerFound(true);
}

void ParkMeetingLobby::OnPlayerLeftRoom(const realtime::Player& leaver) {
  if (!handler || handler->started_ || leaver.actor != handler->oppActor) return;
  Log::Info("[parking] the opponent left the meeting");
  handler->Back();
}

void ParkMeetingLobby::OnLeftRoom() { Log::Info("ONLEFTROOM"); }

void ParkMeetingLobby::HandleCreateRoomFailed() { RaiseIfSet(OnQuizMatchSearchFailed); }

// ---- The screen

void ParkMeetingHandler::OnWake() {
  if (RelayClient::Exists()) {
    Client().eventReceived.Add(this, &ParkMeetingHandler::OnRaiseEvent);
    Client().SetDisconnectTimeout(10);
  }
  ResetTweens();
}

void ParkMeetingHandler::OnDestroy() {
  if (RelayClient::Exists()) Client().eventReceived.RemoveAll(Ref<const Tracked>(this));
}

void ParkMeetingHandler::OnEnable() {
  if (opponent) opponent->Clear("-");
}

void ParkMeetingHandler::RegisterPlayer(const realtime::Player& relayPlayer) {
  if (relayPlayer.actor == Client().ActorNumber()) {
    lclPlayer = ParkMeetingPData::Of(relayPlayer);
    return;
  }
  oppPlayer = ParkMeetingPData::Of(relayPlayer);
  oppActor = relayPlayer.actor;
}

void ParkMeetingHandler::ParseRelayPlayer(bool masterClient) {
  if (masterClient) {
    if (player) player->ParseUI(lclPlayer);
    return;
  }
  readyToStart = true;
  if (opponent) opponent->ParseUI(oppPlayer);
}

void ParkMeetingHandler::ParsePlayers() {
  if (player) player->ParseUI(lclPlayer);
  if (opponent) opponent->ParseUI(oppPlayer);
}

void ParkMeetingHandler::OnPlayerFound(bool isPlayer) {
  swappingRoutine.Stop();
  swappingRoutine = {};
  readyToStart = true;
  if (startingCountdownRoutine) return;
  Log::Info("[parking] the meeting is full");
  startingCountdownRoutine = StartRoutine(WaitingForReadyToStartWithRandom(this, isPlayer), "StartCountdown");
}

Routine ParkMeetingHandler::WaitingForReadyToStartWithRandom(Ref<ParkMeetingHandler> self, bool isPlayer) {
  RaiseIfSet(self->FadeOutMusic);
  ToggleTween(self->waitingTween);
  ToggleTween(self->startingTween);
  co_await Seconds(kStartSeconds);
  if (!isPlayer) co_return;
  Log::Info("Waiting For Ready To Start With Random");
  // The other player starts on the master's race, which calls it in with event 20.
  if (!self->isPlayerDisconnected && RelayClient::IsMasterClient()) self->StartGame();
}

void ParkMeetingHandler::StartGame() {
  if (started_ || !RelayClient::InRoom()) return;
  started_ = true;
  Log::Info("[STARTGAME]");
  realtime::RealtimeClient& client = Client();
  client.SetQueuePaused(true);
  RelayClient::Session().automaticallySyncScene = false;
  OrvanePrefs::SetString("currentMode", "ParkingRace");
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "ocean_city_dusk", false, true);
  }
}

void ParkMeetingHandler::SendEmote() {
  if (!RelayClient::InRoom() || !realtimeEmoteId) return;
  Client().RaiseEvent(kEmoteEvent, realtime::Value(realtime::ValueArray{realtimeEmoteId->Value()}),
                      {.target = realtime::Target::All});
}

void ParkMeetingHandler::OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != kParkStartGame && code != kEmoteEvent) return;
  if (!Object().ActiveInHierarchy() || !RelayClient::InRoom()) return;
  if (code == kParkStartGame) {
    // Only the master's race calls the other player in.
    if (sender != Client().MasterActor() || sender == Client().ActorNumber()) {
      Log::Warning("[parking] a start from player {}, who is no master, is ignored", sender);
      return;
    }
    if (!isPlayerDisconnected) StartGame();
    return;
  }
  if (!content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  if (values.empty() || !values[0].Is<std::string>()) return;
  const std::string& id = values[0].As<std::string>();
  // The id comes from a peer: only an emote that exists is shown, on its sender's own bubble.
  if (!ResourceHandler::Exists<Sprite>(RT::EmoteSpr, id)) return;
  const Ref<ParkMeetingEmoteAnimation>& bubble =
      sender == Client().ActorNumber() ? lclEmoteAnim : (sender == oppActor ? oppEmoteAnim : Ref<ParkMeetingEmoteAnimation>());
  if (bubble) bubble->Play(id);
}

void ParkMeetingHandler::OpenPRM() {
  if (backButton) backButton->interactable = true;
  // Until the room is joined the own card shows the own profile.
  if (!RelayClient::InRoom() && player) {
    const Database& db = Database::Instance();
    lclPlayer = ParkMeetingPData(db.Username(), db.CurrentIcon(), std::to_string(db.Xp()),
                                 std::to_string(GameConfigs::GetCarID(db.CurrentCar())), db.Subscription(), 0);
    player->ParseUI(lclPlayer);
  }
  if (PRM) PRM->SetActive(true);
  view.Open();
}

void ParkMeetingHandler::SwapIcons() {
  readyToStart = false;
  swappingRoutine.Stop();
  swappingRoutine = StartRoutine(StartSwappingIcons(this), "SwapIcons");
}

Asset<Sprite> ParkMeetingHandler::RandomIcon() {
  if (static_cast<int>(tempItems.size()) < kCachedIcons) {
    const int count = std::min(iconCount, ResourceHandler::IconCount());
    if (count <= 0) return {};
    Asset<Sprite> icon = ResourceHandler::Get<Sprite>(RT::IconSpr, std::to_string(Rng().Range(0, count)));
    if (icon) tempItems.push_back(icon);
    return icon;
  }
  return tempItems.at(Rng().Range(0, static_cast<int>(tempItems.size())));
}

Routine ParkMeetingHandler::StartSwappingIcons(Ref<ParkMeetingHandler> self) {
  while (!self->readyToStart) {
    if (self->opponent && self->opponent->playerIcon) {
      if (Asset<Sprite> icon = self->RandomIcon()) {
        self->opponent->playerIcon->sprite = icon;
        self->opponent->playerIcon->SetEnabled(true);
      }
    }
    co_await Seconds(0.1);
  }
}

void ParkMeetingHandler::ResetTweens() {
  RaiseIfSet(backStartParkingRace);
  startingCountdownRoutine.Stop();
  startingCountdownRoutine = {};
  swappingRoutine.Stop();
  swappingRoutine = {};
  ResetTween(waitingTween);
  ResetTween(startingTween);
}

void ParkMeetingHandler::Back() {
  isPlayerDisconnected = true;
  if (OVLobbyHandler::CurrentLobby != OVLobbyType::ParkingRace) return;
  StartRoutine(BackRoutine(this), "BackRoutine");
}

Routine ParkMeetingHandler::BackRoutine(Ref<ParkMeetingHandler> self) {
  if (self->backButton) self->backButton->interactable = false;
  RaiseIfSet(self->backStartParkingRace);
  if (self->PRM) self->PRM->SetActive(false);
  self->OpenAllCars();
  self->OnEnable();
  self->startingCountdownRoutine.Stop();
  self->startingCountdownRoutine = {};
  self->swappingRoutine.Stop();
  self->swappingRoutine = {};
  self->oppActor = 0;
  self->readyToStart = false;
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

}  // namespace zt
