/*
 * Brings a player into a free-roam city room by three lobbies: one makes the player's own room,
 * one joins a running room at random, and one returns from another mode. The relay's callbacks
 * carry each attempt on: a joined or created room leads to a room panel or to the city, a failed
 * one to a retry, a tidy-up or the menu. The city is chosen from the room's own properties, so it
 * can only be loaded from inside a room. Events count only when the master sent them. Room names,
 * colours and friends' presence sit in static members that outlive a single lobby.
 */
#include "game/online/net/city_lobbies.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/backend/api.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/map_scene.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_settings.h"
#include "game/progression/cash_gold_slider.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr float kFriendRefresh = 3;  ///< Seconds between two friend look-ups.

// Panels are optional in a scene, so an unset reference is passed over.
void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A sender that cannot be resolved counts as not the master, and so does everyone while no relay
// client exists, so the event handlers drop such events.
bool FromMaster(int sender) {
  if (!RelayClient::Exists()) return false;
  const std::optional<MessageSender> who = MessageSender::Of(RelayClient::Client(), sender);
  return who && who->isMaster;
}

/// Holds the room's messages until the city scene runs, and loads the city of the room's map. False when the map
/// has no city.
bool LoadRoomCity() {
  const std::optional<Weather> map = room_properties::MapOf(RelayClient::Client().RoomProperties());
  if (!map) {
    Log::Warning("The room's map has no city to load");
    return false;
  }
  return LoadMapScene(*map);
}

/// The city lobbies enter a room's running city the same way.
void EnterCityRoom(bool setsMode) {
  realtime::RealtimeClient& client = RelayClient::Client();
  // Paused before the load begins, so that the room's messages wait for the city instead of being
  // handed out in a scene that is about to go.
  client.SetQueuePaused(true);
  RelayClient::Session().automaticallySyncScene = false;
  RealtimeLobbyView::SetMinimapColor();
  if (setsMode) OrvanePrefs::SetString("currentMode", "onlineGameplay");
  // With no city on its way, the queue is resumed at once; otherwise the player would stay in the
  // room without hearing it.
  if (!LoadRoomCity()) client.SetQueuePaused(false);
}

// Puts back the two settings that EnterCityRoom changes, so that a failed join leaves neither the
// queue held nor scene syncing off.
void ResumeAfterFailedJoin() {
  RelayClient::Client().SetQueuePaused(false);
  RelayClient::Session().automaticallySyncScene = true;
}

}  // namespace

// ---- RealtimeLobby

void RealtimeLobby::OnWake() { StartRoutine(RefreshFriends(), "RefreshFriends"); }

// The flag is static and would otherwise carry over to the next lobby.
void RealtimeLobby::OnDestroy() { clickedFromInvite = false; }

void RealtimeLobby::OnModeSwitched() {
  if (Ref<RealtimeLobbyHandler> handler = RealtimeLobbyHandler::Instance()) handler->OnModeSwitch();
}

void RealtimeLobby::HandleEnabled() {
  ListenToEvents(true);
  SetPlayerProperties();
}

// The counterpart of HandleEnabled: a lobby that is switched off stops listening to room events.
void RealtimeLobby::OnDisable() {
  ListenToEvents(false);
  Lobby::OnDisable();
}

namespace {

/// The starter car has no record until its first save; other players read the car's look from the record.
void GiveTheStarterCarARecord() {
  Database& db = Database::Instance();
  if (db.CurrentCar() == "m1") {
    Database::CarProperties records = db.CarCustomizationInfos();
    // An existing record is left alone, so a look that the player has saved is not replaced by
    // this blank one.
    if (!records.contains("m1")) {
      CarProperty record;
      record.carName = "m1";
      records["m1"] = record;
      db.SetCarCustomizationInfos(records);
    }
  }
}

}  // namespace

// The record has to stand before the properties are built and published, because the others take
// the car's look from it.
void RealtimeLobby::SetPlayerProperties() {
  GiveTheStarterCarARecord();
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(true));
}

// While the relay is not ready, the base call asks for a connection and this method then returns.
// The request is not kept, so the caller has to ask again once connected, as CityRoomEntry does by
// waiting for the connection first. The answer to a request that was sent arrives later, in
// HandleRoomCreated or HandleCreateRoomFailed.
void RealtimeLobby::CreateRoom() {
  try {
    Lobby::CreateRoom();
    if (!RelayClient::IsConnectedAndReady()) return;
    SetPlayerProperties();
    OVLobbyHandler::Select(OVLobbyType::Realtime);
    // Until the relay has made the room, the panel waits without its settings and its start, which need the room.
    if (lobbyUI && !startWhenCreated) lobbyUI->OpenLobbyPanel(false, true);
    ShowIf(waitingPanel, true);
    refreshFriends = false;
    CreateNamedRoom();
  } catch (const std::exception& error) {
    Log::Error("The room could not be created: {}", error.what());
  }
}

// Shared by the first attempt and the retry, so the name is worked out afresh each time. It is
// passed twice: as the relay's name of the room and as the display name among the room's
// properties.
void RealtimeLobby::CreateNamedRoom() {
  const std::string name = RealtimeLobbyView::GiveRoomName();
  RelayClient::Client().CreateRoom(name, GetRoomOptions(PlayMode::Realtime, maxPlayerCount, "", Weather::BigCity,
                                                        GameStatus::Lobby, SceneType::CITY, name));
}

// The base call only logs the refusal; the new attempt checks its name against the room list of
// that moment.
void RealtimeLobby::HandleCreateRoomFailed() {
  Lobby::HandleCreateRoomFailed();
  CreateNamedRoom();
}

void RealtimeLobby::HandleRoomCreated() {
  Lobby::HandleRoomCreated();
  // Picked again now that the room exists, since the choice depends on the colours of the players
  // in it.
  RealtimeLobbyView::SetMinimapColor();
  try {
    AfterCreated();
  } catch (const std::exception& error) {
    Log::Error("PROMISE : {}", error.what());
  }
}

void RealtimeLobby::AfterCreated() {
  ShowIf(waitingPanel, false);
  if (startWhenCreated) {
    // Cleared before the start, so that the wish holds for one room only and a room made later
    // from the menu waits in its lobby.
    startWhenCreated = false;
    RStartGame::StartGame();
    return;
  }
  // The second opening of the panel: CreateRoom showed it without settings and start, and now that
  // the room stands the master gets both.
  if (lobbyUI) lobbyUI->OpenLobbyPanel(true);
}

void RealtimeLobby::HandleRoomJoined() {
  // The maker of a room is its master and is served by HandleRoomCreated; without this check he
  // would be taken through the guest's path too.
  if (RelayClient::IsMasterClient()) return;
  RealtimeLobbyView::SetMinimapColor();
  const int status = room_properties::IntOf(RelayClient::Client().RoomProperties(), room_keys::Status, 0);
  // A room whose city already runs has no lobby to wait in, so the join panels close and the city
  // loads directly.
  if (status == static_cast<int>(GameStatus::Ingame)) {
    ShowIf(cachedJoinRoomPanel, false);
    ShowIf(cachedJoinPassPanel, false);
    RStartGame::StartGame();
    return;
  }
  if (OnlinePanel && !OnlinePanel->ActiveSelf()) OnlinePanel->SetActive(true);
  // The master has returned above, so this opens the guest's panel, without settings or start.
  if (lobbyUI) lobbyUI->OpenLobbyPanel(RelayClient::IsMasterClient());
  ShowIf(cachedJoinPassPanel, false);
  ShowIf(waitingPanel, false);
}

// Only asks for a missing connection; with the relay ready the click does nothing here.
void RealtimeLobby::OnClick_JoinRoom() {
  if (!RelayClient::IsConnectedAndReady()) AuthenticationRelay::tryToConnectRelay.Raise();
}

void RealtimeLobby::OnEvent(uint8_t code, const realtime::Value&, int sender) {
  // Only the master breaks a room up or changes its settings.
  if (!FromMaster(sender)) return;
  if (code == static_cast<uint8_t>(EEventType::R_LeaveRoom)) {
    LeaveRoom();
  } else if (code == static_cast<uint8_t>(EEventType::R_RoomSettings)) {
    if (Ref<RLobbyGameSettings> settings = RLobbyGameSettings::Instance()) settings->OnChangesMap();
  }
}

void RealtimeLobby::OnLeftRoom() {
  refreshFriends = true;
  clickedFromInvite = false;
  if (lobbyUI) lobbyUI->Object().SetActive(false);
}

void RealtimeLobby::OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) {
  Log::Info("{} friends looked up on the relay", friends.size());
}

Routine RealtimeLobby::RefreshFriends() {
  while (true) {
    // The wait stands before the checks, so a round that is skipped still takes its three seconds
    // and the loop cannot spin.
    co_await RealSeconds(kFriendRefresh);
    if (!refreshFriends || !RelayClient::IsConnectedAndReady()) continue;
    // Two separate look-ups: the backend's answer fills the presence table that
    // IsFriendReallyOnline reads, while the relay's answer comes back through OnFriendListUpdate.
    API::EmitOnlineFriends(Request())
        .Then(this,
              [](const OnlineFriendsSocketResponse& answer) {
                // Only a successful answer replaces the table, so a failed round keeps the last
                // known presence.
                if (answer.Success()) OVClientCallbacks::onlineFriendsFromSocket = answer.onlineFriends;
              })
        .Catch([](const std::exception& error) { Log::Info("Online friends not refreshed: {}", error.what()); });
    const std::vector<std::string> friends = ExternalDatabase::Instance().OVFriends();
    if (!friends.empty()) RelayClient::Client().FindFriends(friends);
  }
}

// ---- RealtimeRandomLobby

void RealtimeRandomLobby::JoinRandomRoom() {
  try {
    ShowIf(waitingPanel, true);
    OVLobbyHandler::Select(OVLobbyType::RealtimeRandom);
    // Built only for its properties, which become the search filter: Mode, Password and Status. No
    // map is among them, so a room on any map can match, while a room still waiting with the
    // status Lobby cannot.
    const realtime::RoomOptions options = GetRoomOptions(PlayMode::Realtime, maxPlayerCount, "", GameStatus::Ingame);
    Log::Info("Joining a random city room of {} players with Mode, Password and Status", maxPlayerCount);
    OrvanePrefs::SetString("currentMode", "onlineGameplay");
    SetPlayerProperties();
    RelayClient::Client().JoinRandomRoom(options.properties, maxPlayerCount);
  } catch (const std::exception& error) {
    Log::Error("The random join failed: {}", error.what());
  }
}

void RealtimeRandomLobby::SetPlayerProperties() {
  GiveTheStarterCarARecord();
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(false));
}

void RealtimeRandomLobby::HandleRoomJoined() {
  // The queue is held before the panels change; EnterCityRoom sets both values again, which alters
  // nothing.
  RelayClient::Client().SetQueuePaused(true);
  RelayClient::Session().automaticallySyncScene = false;
  ShowIf(loadingPanel, true);
  ShowIf(waitingPanel, false);
  // False because JoinRandomRoom has already stored the current mode.
  EnterCityRoom(false);
}

// Only tidies up. Making an own room instead is left to CityRoomEntry, which hears of the same
// failure in OnJoinRandomFailed.
void RealtimeRandomLobby::OnRelayRandomJoinFailed() {
  ResumeAfterFailedJoin();
  Log::Info("No running city room to join at random");
  ShowIf(waitingPanel, false);
}

void RealtimeRandomLobby::HandleCreateRoomFailed() { ShowIf(loadingPanel, false); }

// Flips the stored flag and shows its new state: a stored false becomes true, the image turns
// green and the debug object appears; the next call turns it red and hides the object.
void RealtimeRandomLobby::OpenDebugOnInit(Image& image) {
  Database& db = Database::Instance();
  const bool open = !db.OpenCh();
  image.color = open ? colors::kGreen : colors::kRed;
  db.SetOpenCh(open);
  if (Ref<UIInfoHandler> info = UIInfoHandler::Instance(); info && info->Debugg) info->Debugg->SetActive(open);
}

// ---- FreerideLobby

void FreerideLobby::HandleEnabled() {
  ListenToEvents(true);
  OrvanePrefs::SetString("currentMode", "onlineGameplay");
  Log::Info("FreeRide Online");
}

void FreerideLobby::OnDisable() {
  ListenToEvents(false);
  Lobby::OnDisable();
}

void FreerideLobby::SetPlayerProperties() {
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(true));
}

void FreerideLobby::HandleRoomJoined() { EnterCityRoom(true); }

// A player coming back from a mode has no menu behind him, so a failed join sends him there
// through the loading screen, after the queue and scene syncing are restored.
void FreerideLobby::OnRelayRandomJoinFailed() {
  ResumeAfterFailedJoin();
  Log::Info("No running city room to go back to; back to the menu");
  if (RelayClient::Client().InLobby()) RelayClient::Client().LeaveLobby();
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "0-ASIL MENU", false, true);
  }
}

void FreerideLobby::OnEvent(uint8_t code, const realtime::Value&, int sender) {
  if (code != static_cast<uint8_t>(EEventType::R_LeaveRoom) || !FromMaster(sender)) return;
  Log::Info("The master broke the room up");
  LeaveRoom();
}

// ---- RealtimeLobbyView

std::string RealtimeLobbyView::GiveRoomName() {
  // A taken name raises the number and the whole list is checked again, since the next name may be
  // taken too. In English, for Ann with the number at 0, "Ann's Room" is tried first, then "Ann1's
  // Room", then "Ann2's Room". The number is kept, so a later room starts from the last one
  // reached.
  while (true) {
    roomInfos = RelayClient::Client().RoomList();
    const std::string owner = RelayClient::PlayerName() + (roomNameIndex >= 1 ? std::to_string(roomNameIndex) : "");
    const std::string name = ReplaceAll(LanguageHandler::GetString(kRoomNameKey), "{0}", owner);
    bool clash = false;
    for (const realtime::RoomInfo& room : roomInfos) {
      if (room.name == name) {
        ++roomNameIndex;
        clash = true;
      }
    }
    if (!clash) return name;
  }
}

// The result goes into `room`: a blank entry gives the current room's name, a taken one empties it
// and returns false, and any other is used as typed. Trim serves only the blank test, so outer
// spaces stay part of the name.
bool RealtimeLobbyView::ValidateRoomNameForSettings(std::string& room, const std::string& roomNameParam) {
  if (Trim(roomNameParam).empty()) {
    room = RelayClient::Client().RoomName();
    return true;
  }
  roomInfos = RelayClient::Client().RoomList();
  for (const realtime::RoomInfo& listed : roomInfos) {
    if (listed.name == roomNameParam) {
      // The notice needs the view, but the refusal does not: without a view the name is still
      // rejected.
      if (Ref<RealtimeLobbyView> view = Instance(); view && view->infoTextFade) view->infoTextFade->Raise();
      room.clear();
      return false;
    }
  }
  room = roomNameParam;
  return true;
}

// Gives the first key of pColors that no collected player has. If the keys ran "1", "2", "3" and
// the room used "1" and "3", the answer would be "2". When all are taken it is "1", which several
// players may then share.
std::string RealtimeLobbyView::GetAvailableColor() {
  tempColors.clear();
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    tempColors.push_back(room_properties::TextOf(player.properties, player_keys::ColorInfo));
  }
  // Outside a room the player's present colour counts as taken, so the pick differs from it as
  // long as another is free.
  if (!RelayClient::InRoom()) {
    tempColors.push_back(room_properties::TextOf(RelayClient::Client().LocalProperties(), player_keys::ColorInfo));
  }
  for (const auto& [key, color] : PlayerManager::pColors) {
    if (std::find(tempColors.begin(), tempColors.end(), key) == tempColors.end()) return key;
  }
  return "1";
}

void RealtimeLobbyView::SetMinimapColor() {
  realtime::ValueTable properties{{player_keys::ColorInfo, GetAvailableColor()}};
  for (auto& member : room_properties::ClanAndBadge()) properties.push_back(std::move(member));
  properties.emplace_back(player_keys::CarName, Database::Instance().CurrentCar());
  RelayClient::Client().SetPlayerProperties(properties);
  // Sent at once, because EnterCityRoom goes straight on to load a scene, and the properties
  // should be out before that.
  RelayClient::Client().FlushNow();
}

// Being listed is enough, as the stored value is not read; while the table is empty nobody counts
// as online.
bool OVClientCallbacks::IsFriendReallyOnline(const std::string& idnumber) {
  return !onlineFriendsFromSocket.empty() && onlineFriendsFromSocket.contains(idnumber);
}

// ---- RStartGame

void RStartGame::OnEnable() {
  RelayCallbacks::OnEnable();
  ListenToEvents(true);
}

void RStartGame::StartGame() {
  RelayClient::Session().automaticallySyncScene = false;
  OrvanePrefs::SetString("currentMode", "onlineGameplay");
  // The result is not used here: for a map without a city the only trace is the warning in the
  // log, and the player stays where he is.
  LoadRoomCity();
}

void RStartGame::StartCountdownForEveryone() {
  if (!RelayClient::IsMasterClient()) return;
  // The target includes the master, whose own start also comes back through OnEvent instead of
  // being made here.
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::R_StartGameCountdown), {},
                                   {.target = realtime::Target::All});
}

void RStartGame::StartGameCountdown() {
  // The start is immediate: the master loads the city, and the others wait for its city to tell them.
  if (RelayClient::IsMasterClient()) {
    started = true;
    StartGame();
  } else {
    RelayClient::Session().automaticallySyncScene = false;
  }
}

void RStartGame::OnEvent(uint8_t code, const realtime::Value&, int sender) {
  if (!FromMaster(sender)) return;
  if (code == static_cast<uint8_t>(EEventType::R_StartGameCountdown)) {
    OrvanePrefs::SetString("currentMode", "onlineGameplay");
    StartGameCountdown();
  } else if (code == static_cast<uint8_t>(EEventType::R_StartGame)) {
    // The second signal, on which the members who only turned scene syncing off at the countdown
    // load the city too.
    StartGame();
  }
}

}  // namespace zt
