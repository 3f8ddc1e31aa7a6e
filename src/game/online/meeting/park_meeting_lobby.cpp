/*
 * Runs the parking meeting from the joined room to the start of the race. The lobby half listens
 * to the room and seats one opponent; the screen half fills both cards, shows the display cars and
 * counts down. Seating keeps an order: register the player, fill the cards, then report the player
 * as found, which starts the countdown. After it the master loads the race at once, while the
 * other client waits for the master's event or its own timer. One flag, raised on the way back,
 * holds off each of these starts.
 */
#include "game/online/meeting/park_meeting_lobby.h"

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/data/database.h"
#include "game/online/meeting/parking_race_match_panel.h"
#include "game/online/meeting/spawn_car_test.h"
#include "game/online/mode_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/online/parking/parkin_event_type.h"
#include "game/quiz/quiz_player_data.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"

namespace zt {

namespace {

constexpr uint8_t kEmoteEvent = 8;  ///< `SendQuizEmote`: [emote id], to everybody, the sender included.

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

}  // namespace

// ---- The lobby

void ParkMeetingLobby::JoinRandomRoom() {
  ModeManager::type = ModeType::ParkingRace;
  Prepare(OVLobbyType::ParkingRace);
}

void ParkMeetingLobby::CreateRoom() {
  Lobby::CreateRoom();
  ModeManager::type = ModeType::ParkingRace;
  if (RelayClient::IsConnected()) SetPlayerProperties();
  Log::Info("ParkRoomCreated");
}

void ParkMeetingLobby::OnModeSwitched() { Log::Info("ON MODE SWITCH TO PARKING {}", static_cast<int>(mode)); }

void ParkMeetingLobby::EnterMeeting() {
  if (!BeginMeeting(OVLobbyType::ParkingRace)) return;
  ParkMeetingHandler& screen = *handler;
  // Left raised by an earlier `Back`, this flag would keep the countdown, the master's call and
  // the backup from starting the race.
  screen.isPlayerDisconnected = false;
  realtime::RealtimeClient& client = Client();
  if (client.IsMaster()) {
    // The room's level, A or B: the race reads the master's number alone.
    client.SetPlayerProperties({{"levelNo", static_cast<int32_t>(Rng().Range(0, 2))}});
    screen.ParseRelayPlayer(true);
    for (const realtime::Player& other : client.Players()) {
      // Players already in the room take the same path as later arrivals; the first one fills the
      // seat and the rest are turned away by the `oppActor` check.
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
  // A non-master finds its rival already in the room, so both cards are filled together and the
  // countdown follows right away.
  screen.ParsePlayers();
  screen.OnPlayerFound(true);
}

void ParkMeetingLobby::OnPlayerEnteredRoom(const realtime::Player& newPlayer) {
  // A repeated arrival or a further player falls out here, because the first registration sets
  // `oppActor` and it stays set until `ClearSeats`.
  if (!handler || handler->Started() || handler->oppActor != 0 || !RelayClient::InRoom()) return;
  handler->RegisterPlayer(newPlayer);
  handler->ParseRelayPlayer(false);
  if (Client().IsMaster()) Client().SetRoomFlags(false, false, Client().RoomMaxPlayers());
  handler->OnPlayerFound(true);
}

void ParkMeetingLobby::OnPlayerLeftRoom(const realtime::Player& leaver) {
  if (!handler || handler->Started() || leaver.actor != handler->oppActor) return;
  Log::Info("[parking] the opponent left the meeting");
  handler->Back();
}

void ParkMeetingLobby::OnLeftRoom() { Log::Info("ONLEFTROOM"); }

void ParkMeetingLobby::OnRelayRandomJoinFailed() {
  Log::Info("FAILED");
  SetPlayerProperties();
  CreateRoom();
  Log::Info(
      "OnRelayRandomJoinFailed got called. Happens if no room is available (or all full or invisible or closed). "
      "JoinrRandom filter-options can limit available rooms.");
}

void ParkMeetingLobby::HandleCreateRoomFailed() { MeetingScreen::RaiseIfSet(OnQuizMatchSearchFailed); }

// ---- The screen

void ParkMeetingHandler::OnEnable() {
  if (opponent) opponent->Clear("-");
}

void ParkMeetingHandler::RegisterPlayer(const realtime::Player& relayPlayer) {
  if (relayPlayer.actor == Client().ActorNumber()) {
    lclPlayer = ParkMeetingPData::Of(relayPlayer);
    QuizPlayerDataSo::playerData = QPlayerData(relayPlayer.nickname, lclPlayer.icon);
    return;
  }
  oppPlayer = ParkMeetingPData::Of(relayPlayer);
  // Must be set before the car is shown, as `ShowOpponentCar` finds the rival by it; the leave
  // check and the emote bubbles rely on it too.
  oppActor = relayPlayer.actor;
  // The light panel's cards read the match players where the quiz keeps them.
  QuizPlayerDataSo::isBot = false;
  QuizPlayerDataSo::opponentsData = QPlayerData(relayPlayer.nickname, oppPlayer.icon);
  if (!light) ShowOpponentCar();
}

void ParkMeetingHandler::ShowOwnCar() {
  if (myCar) return;
  const std::string id = Database::Instance().CurrentCar();
  Asset<Template> recipe = Resources::Load<Template>("Cars/" + id);
  if (!recipe) return;
  // A still copy: it glides, it does not drive.
  SceneObject& car = recipe->Instantiate(CachedPos, TargetRot);
  if (Ref<KVD_RelayNetwork> network = car.Get<KVD_RelayNetwork>()) network->SetEnabled(false);
  if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) controller->SetEnabled(false);
  // With a kinematic body, physics leaves the car to `OnUpdate`, which writes its position itself.
  if (Ref<Rigidbody> body = car.Get<Rigidbody>()) body->SetKinematic(true);
  myCar = car;
  activeCars.push_back({myCar, true});
  LerpCar = true;
}

void ParkMeetingHandler::ShowOpponentCar() {
  if (OppCar || !OppSpawner) return;
  // The opponent's own paint, wheels and parts, from the summary that the opponent's lobby published.
  std::optional<ZtPlayerData> summary;
  if (const realtime::Player* rival = Client().FindPlayer(oppActor)) {
    summary = TryFromJsonText<ZtPlayerData>(room_properties::TextOf(rival->properties, player_keys::Data));
  }
  // Without a readable summary the car is spawned from its id alone. The pointer leads into a
  // local, so it is valid only until this function returns.
  OppCar = OppSpawner->SpawnOpponent(oppPlayer.car, summary ? &summary->carProperty : nullptr);
  if (OppCar) activeCars.push_back({OppCar, false});
}

void ParkMeetingHandler::OnUpdate() {
  if (!myCar) return;
  // Each frame covers a share of the way left: with 10 units to go and a frame of 0.02 seconds the
  // car moves 0.2, so it slows as it nears the spot. The clamp at 1 makes a frame longer than a
  // second land on the target instead of beyond it.
  const float step = Clamp(static_cast<float>(Clock::DeltaTime()), 0.0f, 1.0f);
  const Vec3 target = LerpCar ? TargetPos : CachedPos;
  myCar->SetPosition(myCar->Position() + (target - myCar->Position()) * step);
  if (LerpCar) myCar->SetRotation(Slerp(myCar->Rotation(), TargetRot, step));
}

// The argument picks the card and does not tell the local role: true fills the own card, false the
// opponent's. Only false sets `readyToStart`, which ends the search icons. `OpenPRM` passes true
// whether or not this client is the master.
void ParkMeetingHandler::ParseRelayPlayer(bool masterClient) {
  if (light && lightPanel) lightPanel->ParseRelayPlayer(masterClient);
  if (masterClient) {
    if (player) player->ParseUI(lclPlayer);
    return;
  }
  readyToStart = true;
  if (opponent) opponent->ParseUI(oppPlayer);
}

void ParkMeetingHandler::ParsePlayers() {
  if (light && lightPanel) lightPanel->ParsePlayers();
  if (player) player->ParseUI(lclPlayer);
  if (opponent) opponent->ParseUI(oppPlayer);
}

void ParkMeetingHandler::OnPlayerFound(bool isPlayer) {
  swappingRoutine.Stop();
  swappingRoutine = {};
  readyToStart = true;
  if (light && lightPanel && !startingCountdownRoutine) lightPanel->OnPlayerFound(isPlayer);
  // A second report of a player ends here, so one meeting does not run two countdowns.
  if (startingCountdownRoutine) return;
  Log::Info("[parking] the meeting is full");
  startingCountdownRoutine = StartRoutine(WaitingForReadyToStartWithRandom(this, isPlayer), "StartCountdown");
}

Routine ParkMeetingHandler::AfterCountdown() {
  if (isPlayerDisconnected) co_return;
  if (RelayClient::IsMasterClient()) {
    StartGame();
    co_return;
  }
  // The other player starts on the master's race, which calls him in with event 20 once it has loaded and waited for
  // him. Should the call not have come a while after the countdown, he sets off by himself: his load then runs beside
  // the master's rather than after it, and on a slow machine it is not the master's race clock that it runs against.
  co_await StartGameBackup(this);
}

// Works through a handle instead of `this`, because the screen may be destroyed or abandoned
// during the 5 seconds; that is why both the handle and the flag are read after the wait.
Routine ParkMeetingHandler::StartGameBackup(Ref<ParkMeetingHandler> self) {
  co_await Seconds(kBackupSeconds);
  if (self && !self->isPlayerDisconnected) self->StartGame();
}

void ParkMeetingHandler::SendEmote() {
  if (!RelayClient::InRoom() || !realtimeEmoteId) return;
  // The sender is a target too, so the own bubble plays when the event comes back to
  // `OnRaiseEvent` and needs no call here.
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
  const std::optional<std::string> id = EmoteOf(content);
  if (!id) return;
  // Each emote shows on its sender's own bubble.
  const Ref<ParkMeetingEmoteAnimation>& bubble =
      sender == Client().ActorNumber() ? lclEmoteAnim : (sender == oppActor ? oppEmoteAnim : Ref<ParkMeetingEmoteAnimation>());
  // A sender who is neither of the two players yields an empty handle, and no bubble plays.
  if (bubble) bubble->Play(*id);
}

void ParkMeetingHandler::SwapIcons() {
  readyToStart = false;
  if (light && lightPanel) {
    lightPanel->SwapIcons();
    return;
  }
  MeetingScreen::SwapIcons();
}

bool ParkMeetingHandler::ShowSearchIcons() {
  if (readyToStart) return false;
  if (opponent && opponent->playerIcon) {
    if (Asset<Sprite> icon = RandomMeetingIcon(tempItems, iconCount)) {
      opponent->playerIcon->sprite = icon;
      opponent->playerIcon->SetEnabled(true);
    }
  }
  return true;
}

void ParkMeetingHandler::Back() {
  // Raised before the lobby check, so a pending countdown or backup cannot start the race even
  // when the way back itself is not taken.
  isPlayerDisconnected = true;
  if (OVLobbyHandler::CurrentLobby != OVLobbyType::ParkingRace) return;
  StartRoutine(BackRoutine(this), "BackRoutine");
}

void ParkMeetingHandler::OpenPRM() {
  // Decided at each opening and read by the other methods until `ClearSeats` resets it. Without a
  // panel the full stage is used at any quality level.
  light = lightPanel && Database::Instance().QualityLevel() == 0;
  // The meeting runs in both looks; with the light panel it stays unseen and untouchable.
  if (Ref<CanvasGroup> group = Get<CanvasGroup>()) {
    group->alpha = light ? 0.0f : 1.0f;
    group->blocksRaycasts = !light;
  }
  if (!light) {
    MeetingScreen::OpenPRM();
    activeCars.clear();
    ShowOwnCar();
    return;
  }
  // The light panel: no stage, no cars, no camera move.
  if (PRM) PRM->SetActive(true);
  if (coveredScreen) coveredScreen->SetActive(false);
  const Database& db = Database::Instance();
  QuizPlayerDataSo::playerData = QPlayerData(db.Username(), db.CurrentIcon());
  lightPanel->Open();
  lightPanel->ParseRelayPlayer(true);
}

void ParkMeetingHandler::ClearSeats() {
  // The panel must go back while `light` still says that it was in use. Further down, the zero in
  // `oppActor` frees the seat for the next opponent, and the emptied `myCar` and `OppCar` let the
  // next meeting build new cars.
  if (light && lightPanel) lightPanel->Back();
  light = false;
  oppActor = 0;
  readyToStart = false;
  LerpCar = false;
  for (const MeetingCar& shown : activeCars) {
    if (shown.car) shown.car->Destroy();
  }
  activeCars.clear();
  myCar = nullptr;
  OppCar = nullptr;
}

}  // namespace zt
