/*
 * Runs the traffic-driving meeting from the matched room to the loading of the race. The lobby
 * takes the room's callbacks and passes arrivals and leavers to the screen, which keeps three
 * opponent slots, each with a player record, a card and flags. The countdown starts when all
 * expected players are in, or when the queue timer runs out with at least one other present. After
 * it the master signals the start and loads the race; the others load on that signal, or by
 * themselves after a short wait.
 */
#include "game/online/meeting/otd_driving_meeting_lobby.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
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
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr uint8_t kStartEvent = 24;  ///< `R_OTDStartGame`: start the match now.
constexpr uint8_t kEmoteEvent = 9;   ///< `SendOTDEmote`: [emote id, sender's nickname].
constexpr const char* kQueueTimer = "queueTimer";

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

void SetStart(const Ref<UiTween>& tween) {
  if (tween) CustomExtensions::SetStartValues(*tween);
}

}  // namespace

// ---- The lobby

void OTDrivingMeetingLobby::CreateRoom() {
  Lobby::CreateRoom();
  if (RelayClient::IsConnected()) SetPlayerProperties();
  Log::Info("OnlineTrafficDriving room is created!");
  if (handler) handler->inRoom = true;
}

void OTDrivingMeetingLobby::EnterMeeting() {
  // The handler is used below without a further check, so a true result has to mean that it is
  // set.
  if (!BeginMeeting(OVLobbyType::OnlineTrafficDriving)) return;
  OTDrivingHandler& screen = *handler;
  if (Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance(); queue && queue->currentRoom) {
    // At least 2, so that nobody starts alone: a queue room listing one player gives 2, one
    // listing four gives 4. Without a queue room the earlier value stays.
    screen.expectedPlayers = std::max<int>(2, static_cast<int>(queue->currentRoom->players.size()));
  }
  screen.inRoom = true;
  const realtime::RealtimeClient& client = Client();
  if (client.IsMaster()) {
    screen.ParseRelayPlayer(true);
    MeetingScreen::RaiseIfSet(StartMatchmaking);
  } else {
    // Those already in the room raise no arrival callback here, so they are registered from the
    // player list. All are registered before any card is drawn, because the cards are filled from
    // the slot records.
    for (const realtime::Player& other : client.Players()) {
      if (other.actor != client.ActorNumber()) screen.RegisterPlayer(other);
    }
    // ParsePlayers fills one opponent card per call, hence one call for each other player.
    for (int i = 0; i < screen.OtherPlayers(); ++i) screen.ParsePlayers();
    MeetingScreen::RaiseIfSet(StartMatchmaking);
    // The last player to arrive sees no further arrivals, so the full room has to be noticed here
    // as well as in OnPlayerEnteredRoom.
    if (screen.OtherPlayers() + 1 >= screen.expectedPlayers) screen.StartCountdown(true);
  }
  // Returns at once on the master, whose own timer is the shared one.
  screen.NonMasterClientUpdateTimer();
}

void OTDrivingMeetingLobby::OnPlayerEnteredRoom(const realtime::Player& newPlayer) {
  if (!handler || !handler->inRoom) return;
  Log::Info("OnRelayPlayer Connected...");
  // The order matters: registering writes the slot's record, and ParseRelayPlayer draws the card
  // from it.
  handler->RegisterPlayer(newPlayer);
  handler->ParseRelayPlayer(false);
  // A second arrival within the 1.5 seconds cuts the first message off before its closing toggles.
  // Without the reset to the start values, the next toggles would run the wrong way round.
  if (JoinedTextRunning) {
    Container.Stop();
    SetStart(JoinedTextTween);
    SetStart(NickTextTween);
  }
  Container = StartRoutine(JoinedPlayer(this, newPlayer.nickname), "JoinedPlayer");
  // Arrivals start the race once everybody the queue matched is in; the queue timer covers those who never come.
  if (handler->OtherPlayers() + 1 >= handler->expectedPlayers) handler->StartCountdown(true);
}

// The nickname is taken by value because the routine outlives the callback whose player it came
// from.
Routine OTDrivingMeetingLobby::JoinedPlayer(Ref<OTDrivingMeetingLobby> self, std::string nickname) {
  self->JoinedTextRunning = true;
  MeetingScreen::ToggleTween(self->JoinedTextTween);
  MeetingScreen::ToggleTween(self->NickTextTween);
  if (self->JoinedText) self->JoinedText->text = nickname;
  co_await Seconds(1.5);
  MeetingScreen::ToggleTween(self->JoinedTextTween);
  MeetingScreen::ToggleTween(self->NickTextTween);
  self->JoinedTextRunning = false;
}

void OTDrivingMeetingLobby::OnPlayerLeftRoom(const realtime::Player& leaver) {
  if (!handler) return;
  Log::Info("Player disconnected!");
  handler->FreePlayerslot(leaver.nickname);
}

void OTDrivingMeetingLobby::OnLeftRoom() {
  // Leaving the room leads back to the menu only while the race has not started.
  if (!handler || handler->Started()) return;
  Log::Info("ONLEFTROOM");
  handler->StartRoutine(OTDrivingHandler::BackRoutine(handler), "BackRoutine");
}

void OTDrivingMeetingLobby::OnRelayRandomJoinFailed() {
  Log::Info("Failed to join random room.");
  SetPlayerProperties();
  CreateRoom();
}

void OTDrivingMeetingLobby::HandleCreateRoomFailed() { MeetingScreen::RaiseIfSet(FailedToCreateRoom); }

// ---- The screen

void OTDrivingHandler::OnEnable() {
  if (opponent && opponent->myNameText) opponent->myNameText->text.clear();
}

int OTDrivingHandler::OtherPlayers() const {
  // Outside a room the result is 0, not the -1 that an empty player list would give.
  if (!RelayClient::InRoom()) return 0;
  return static_cast<int>(Client().Players().size()) - 1;
}

// The Slot holds references, so writing through even a const Slot changes the handler's own
// fields. Any index above 1 yields the third opponent; callers keep to 0 up to kOpponents - 1.
OTDrivingHandler::Slot OTDrivingHandler::SlotAt(int slot) {
  switch (slot) {
    case 0:
      return {opponent, slavePos, oppEmoteAnim, oppPlayer, P1Relay, Player1Owner, Player1Ready, Player1Parsed};
    case 1:
      return {opponent2, slavePos2, oppEmoteAnim2, oppPlayer2, P2Relay, Player2Owner, Player2Ready, Player2Parsed};
    default:
      return {opponent3, slavePos3, oppEmoteAnim3, oppPlayer3, P3Relay, Player3Owner, Player3Ready, Player3Parsed};
  }
}

void OTDrivingHandler::RegisterPlayer(const realtime::Player& relayPlayer) {
  if (relayPlayer.actor == Client().ActorNumber()) {
    lclPlayer = ParkMeetingPData::Of(relayPlayer);
    return;
  }
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Slot at = SlotAt(slot);
    // The first free slot is taken; with all three taken the player is not registered. Nothing
    // here looks for an earlier entry, so callers must register each player once.
    if (at.ready) continue;
    at.record = ParkMeetingPData::Of(relayPlayer, true);
    at.relay = relayPlayer;
    at.owner = relayPlayer.nickname;
    at.ready = true;
    Log::Info("Player {} is registering...", slot + 1);
    return;
  }
}

void OTDrivingHandler::ParseRelayPlayer(bool masterClient) {
  if (masterClient) {
    if (player) player->ParseUI(lclPlayer);
    return;
  }
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Slot at = SlotAt(slot);
    if (!at.card || at.card->Ready) continue;
    // Cards are drawn in slot order and never beyond the number of others present: with one other
    // in the room and the first card drawn, slot 1 gives 1 < 2 and stops.
    if (OtherPlayers() < slot + 1) return;
    at.card->ParseUI(at.record);
    at.card->Ready = true;
    return;
  }
}

void OTDrivingHandler::ParsePlayers() {
  // The own card is drawn on the first call only, as EnterMeeting calls this once for each
  // opponent.
  if (!MasterParsed && player) {
    player->ParseUI(lclPlayer);
    MasterParsed = true;
  }
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Slot at = SlotAt(slot);
    if (at.parsed || !at.card) continue;
    at.card->ParseUI(at.record);
    at.card->Ready = true;
    at.parsed = true;
    Log::Info("ParseUI for oppPlayer{}", slot + 1);
    return;
  }
}

void OTDrivingHandler::FreePlayerslot(const std::string& nickname) {
  // One who leaves the room is no longer on his way to it.
  std::erase_if(matched_, [&nickname](const auto& each) { return each.username == nickname; });
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Slot at = SlotAt(slot);
    if (!at.ready || at.owner != nickname) continue;
    // The owner's name stays behind in the freed slot, so it means something only while the slot
    // or its card is marked ready. The readers of `owner` check that first.
    at.ready = false;
    at.parsed = false;
    at.relay = {};
    if (at.card) {
      at.card->Ready = false;
      at.card->Clear("");
    }
    return;
  }
}

void OTDrivingHandler::ResetUIElements() {
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Slot at = SlotAt(slot);
    if (at.card) {
      at.card->Clear("-");
      at.card->Ready = false;
    }
    at.ready = false;
    at.parsed = false;
    at.relay = {};
  }
  MasterParsed = false;
  queued_ = {};
  matched_.clear();
}

void OTDrivingHandler::NonMasterClientUpdateTimer() {
  if (!RelayClient::InRoom() || Client().IsMaster()) return;
  const realtime::Value* shared = room_properties::Find(Client().RoomProperties(), kQueueTimer);
  // A missing or differently typed property leaves the local time as it is. The master writes only
  // every kPublishSeconds, so the value can lag: if 40 was written 3 seconds ago, a newcomer
  // starts at 40 while the master is at 37.
  if (shared && shared->Is<float>()) QueueTimer = shared->As<float>();
}

void OTDrivingHandler::ShowQueuedPlayers() {
  Ref<MatchmakingSystem> queue = MatchmakingSystem::Instance();
  const bool queueing = !RelayClient::InRoom() && queue && queue->currentRoom && queue->roomType == "OTD";
  if (queueing) {
    matched_.clear();
    for (const auto& each : queue->currentRoom->players) {
      // The own entry is left out by its relay id, since only the others have cards to fill here.
      if (each.relayId != RelayClient::PlayerName()) matched_.push_back(each);
    }
  } else if (!inRoom) {
    matched_.clear();
  }
  // Between the queue's last word and each matched player's arrival in the room, his card keeps showing him: the
  // queue lets go of its room before the others have joined the game's.
  std::vector<const GenericRoomResponse::Room::PlayerInfoInRoom*> others;
  for (const auto& each : matched_) {
    bool arrived = false;
    for (int slot = 0; slot < kOpponents; ++slot) {
      const Slot at = SlotAt(slot);
      // Arrival is recognised by comparing the room nickname with the queue's username, so the two
      // must be the same string. The card's Ready flag excludes names left in freed slots.
      arrived = arrived || (at.card && at.card->Ready && at.owner == each.username);
    }
    if (!arrived) others.push_back(&each);
  }
  // The room's clock runs only once the room is there; until then the counter shows how many of the race's four the
  // queue has gathered, rather than a clock that stands still.
  if (!inRoom && timeText) {
    // With two others matched this shows "3/4"; the minimum keeps it from passing "4/4".
    timeText->text = fmt::format("{}/{}", 1 + std::min<size_t>(others.size(), kOpponents), kOpponents + 1);
  }
  size_t next = 0;
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Ref<ParkMeetingPlayerPanel>& card = SlotAt(slot).card;
    if (!card || card->Ready) continue;
    bool& shown = queued_.at(static_cast<size_t>(slot));
    // The players still on their way fill the cards that are not ready, from the first on: with
    // the first card taken by an arrival and two on the way, they get the second and third.
    if (next < others.size()) {
      const auto& matched = *others[next++];
      // The queue knows a player's name and icon; his experience comes with the room's properties.
      card->ParseUI(ParkMeetingPData(matched.username, matched.icon, "-", "0", false, 0));
      shown = true;
    } else if (shown) {
      // The flag lets this happen once rather than every frame, so the card is then free for the
      // icons of ShowSearchIcons.
      card->Clear("-");
      shown = false;
    }
  }
}

void OTDrivingHandler::OnUpdate() {
  // Comes before the `inRoom` check because the queue's players are shown before there is a room.
  ShowQueuedPlayers();
  if (!inRoom) return;
  const float step = Clock::DeltaTime();
  // Both timers fall on every client. A client that becomes master has usually let this one run
  // below zero, so it publishes on its next frame.
  customPropertyUpdateTimer -= step;
  QueueTimer -= step;
  if (RelayClient::IsMasterClient() && customPropertyUpdateTimer <= 0) {
    Client().SetRoomProperties({{kQueueTimer, QueueTimer}});
    customPropertyUpdateTimer = kPublishSeconds;
  }
  if (timeText) timeText->text = std::to_string(static_cast<int>(QueueTimer));
  // When time runs out with nobody else present, the timer restarts at kRetrySeconds and the test
  // repeats; with company the countdown starts and `QueueOpen` keeps this branch from running
  // again.
  if (QueueTimer <= 0 && QueueOpen) {
    if (OtherPlayers() >= 1) {
      StartCountdown(true);
      QueueOpen = false;
    } else {
      QueueTimer = kRetrySeconds;
    }
  }
}

void OTDrivingHandler::StartCountdown(bool isPlayer) {
  // Entering, each arrival and the queue timer can all ask for the countdown; the handle lets only
  // the first request through.
  if (startingCountdownRoutine) return;
  startingCountdownRoutine = StartRoutine(WaitingForReadyToStartWithRandom(this, isPlayer), "StartCountdown");
}

Routine OTDrivingHandler::AfterCountdown() {
  if (RelayClient::IsMasterClient()) {
    // The others leave the menu with the master: a car that the master's race makes while they still stood in the
    // menu would be made there and lost with it.
    StartGameButton();
    co_return;
  }
  // If the master's signal comes during this wait, the race is already loading and the later
  // StartGame returns at its first check. If none comes, this client starts by itself.
  co_await StartGameBackup(this);
}

Routine OTDrivingHandler::StartGameBackup(Ref<OTDrivingHandler> self) {
  co_await Seconds(kBackupSeconds);
  self->StartGame();
}

void OTDrivingHandler::StartGame() {
  // The master's button, its event and the backup wait all lead here, so a second call must do
  // nothing.
  if (Started() || !RelayClient::InRoom()) return;
  // Stops the queue timer in OnUpdate, so that no countdown is requested while the race loads.
  inRoom = false;
  realtime::RealtimeClient& client = Client();
  if (client.IsMaster()) client.SetRoomFlags(false, false, client.RoomMaxPlayers());
  LoadRace("OTD");
}

void OTDrivingHandler::StartGameButton() {
  if (!RelayClient::IsMasterClient()) return;
  // Sent to the others only, as the master starts directly below, and sent first, before its own
  // loading begins.
  Client().RaiseEvent(kStartEvent, realtime::Value(realtime::ValueArray{}), {.target = realtime::Target::Others});
  StartGame();
}

void OTDrivingHandler::SendEmote() {
  if (!RelayClient::InRoom() || !realtimeEmoteId) return;
  // Sent to all, the sender included: the own bubble plays when the event comes back to
  // OnRaiseEvent.
  Client().RaiseEvent(kEmoteEvent, realtime::Value(realtime::ValueArray{realtimeEmoteId->Value(), lclPlayer.pname}),
                      {.target = realtime::Target::All});
}

void OTDrivingHandler::OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != kStartEvent && code != kEmoteEvent) return;
  if (!Object().ActiveInHierarchy()) return;
  Log::Info("EVENT RECIEVED! Event code --> {}", code);
  if (code == kStartEvent) {
    Log::Info("R_OTDStartGame event recieved!");
    if (sender != Client().MasterActor()) {
      Log::Warning("A start of the race from player {}, who is no master, is ignored", sender);
      return;
    }
    StartGame();
    return;
  }
  const std::optional<std::string> id = EmoteOf(content);
  // Content from which no emote id can be read is dropped without a message.
  if (!id) return;
  Ref<ParkMeetingEmoteAnimation> bubble;
  if (sender == Client().ActorNumber()) {
    bubble = ownEmoteAnim;
  } else {
    for (int slot = 0; slot < kOpponents; ++slot) {
      const Slot at = SlotAt(slot);
      // Slots are matched by actor number, and only taken ones count. A sender without a slot
      // leaves `bubble` empty, and nothing plays.
      if (at.ready && at.relay.actor == sender) bubble = at.bubble;
    }
  }
  if (bubble) bubble->Play(*id);
}

void OTDrivingHandler::OpenPRM() {
  MeetingScreen::OpenPRM();
  for (int slot = 0; slot < kOpponents; ++slot) {
    if (const Slot at = SlotAt(slot); at.place) at.place->SetActive(true);
  }
}

bool OTDrivingHandler::ShowSearchIcons() {
  for (int slot = 0; slot < kOpponents; ++slot) {
    const Ref<ParkMeetingPlayerPanel>& card = SlotAt(slot).card;
    // Search icons go only to cards that show neither a player in the room nor one from the queue,
    // so they never cover a real player's icon.
    if (!card || card->Ready || !card->playerIcon || queued_.at(static_cast<size_t>(slot))) continue;
    if (Asset<Sprite> icon = RandomMeetingIcon(tempItems, iconCount)) {
      card->playerIcon->sprite = icon;
      card->playerIcon->SetEnabled(true);
    }
  }
  return true;
}

void OTDrivingHandler::Back() {
  // Does nothing while another lobby type is the current one.
  if (OVLobbyHandler::CurrentLobby != OVLobbyType::OnlineTrafficDriving) return;
  StartRoutine(BackRoutine(this), "BackRoutine");
}

void OTDrivingHandler::ClearSeats() {
  inRoom = false;
  for (int slot = 0; slot < kOpponents; ++slot) {
    if (const Slot at = SlotAt(slot); at.place) at.place->SetActive(false);
  }
  ResetUIElements();
}

}  // namespace zt
