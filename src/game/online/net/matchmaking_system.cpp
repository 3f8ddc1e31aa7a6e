/*
 * Takes the player from the backend's queue into a matched relay room and on to the mode's scene.
 * A search sends a find request, and timed heartbeats then refresh the room, its players and who
 * leads. When the backend pushes a complete room, InitGame copies it into the shared fields and
 * starts a routine that waits for the relay, stores the mode and creates or joins the room. The
 * relay's callbacks finish the entry, with enteringMatch_ telling its answers from those of other
 * room operations. Parties start from an invitation and wait for their leader, then follow the
 * same path.
 */
#include "game/online/net/matchmaking_system.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/backend/api.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/matched_modes.h"
#include "game/online/net/menu_matchmaking_helper.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/rjoin_request_manager.h"
#include "game/social/friend_panel.h"
#include "game/social/friends_panel_grid.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr double kMatchJoinPatience = 30;  ///< Real seconds a non-master keeps trying a matched room not made yet.

bool IsBattleRoyale(const std::string& type) { return type == "OBR" || type == "OBR_2V2"; }

// A failed request is dropped without a log line; the next search, party start or heartbeat inside
// a relay room sends it again.
void KeepPresence() {
  RedisExpireRequest presence;
  presence.time = 15;
  API::EmitRedisExpire(presence).Catch([](const std::exception&) {});
}

void SetQueued(bool queued) {
  if (Ref<PlayerManagerInGame> state = PlayerManagerInGame::Instance()) state->isMods = queued;
}

std::string Names(const std::vector<GenericRoomResponse::Room::PlayerInfoInRoom>& players) {
  std::string names;
  for (const auto& player : players) names += (names.empty() ? "" : ", ") + player.relayId;
  return names;
}

}  // namespace

// ---- Waking and ending

void MatchmakingSystem::OnWake() {
  // The first instance to wake stays. A later one marks itself as a duplicate and returns before
  // it registers any handler, and the mark keeps its OnDestroy from clearing the survivor's
  // instance_.
  if (instance_ && instance_.Get() != this) {
    duplicate_ = true;
    Object().Destroy();
    return;
  }
  instance_ = this;
  API::CbInitGame.Add(this, &MatchmakingSystem::InitGame);
  API::OnOnlineBattleRoyaleRequest.Add(this, &MatchmakingSystem::OnOnlineBattleRoyaleInvite);
  API::OnOnlineBattleRoyaleInviteReply.Add(this, &MatchmakingSystem::OnOnlineBattleRoyaleInviteReply);
  infos = ExternalDatabase::Instance().infosFromServer();
  if (!infos.empty()) Check();
  if (Ref<RJoinRequestManager> invitations = RJoinRequestManager::Instance()) invitations->matchmakingSystem = this;
}

void MatchmakingSystem::OnDestroy() {
  if (!duplicate_ && instance_.Get() == this) instance_ = nullptr;
}

void MatchmakingSystem::OnDisable() {
  Lobby::OnDisable();
  // The refusal panel is normally hidden by the routine that showed it. Stopping that routine here
  // means the panel must be hidden by hand, or it would still be open when the lobby is enabled
  // again.
  StopRoutine(refusal_);
  Show(frRefusePanel, false);
}

void MatchmakingSystem::Check() {
  Check("ParkingRace", prBut);
  Check("OTD", otdBut);
  Check("OBR", obrBut);
}

// Only the value "0" switches a button off. A missing entry, any other value or an empty button
// reference changes nothing, and no call here switches a button back on.
void MatchmakingSystem::Check(const std::string& modName, const Ref<Button>& button) {
  const auto found = infos.find(modName);
  if (button && found != infos.end() && found->second == "0") button->interactable = false;
}

// ---- Searching

void MatchmakingSystem::SearchRoom() {
  SetQueued(true);
  SetEnabled(true);
  // Lets InitGame accept a pushed room for this search; PrepareRoomTransition sets the flag again.
  alreadyRanInit = false;
  noted_ = {};
  // The room of an earlier search is not this one's: the queue's answer tells the new one.
  currentRoom.reset();
  RelayClient::Client().SetPlayerProperties({{"levelNo", static_cast<int32_t>(Rng().Range(0, 2))}});
  StartSearchView();
  // The capacity decides when a queue room counts as full and later sizes the relay room. otdMode
  // picks which of the two slot lists is filled, so both must be set before an answer arrives. A
  // type not named here keeps the values of the search before.
  if (roomType == "ParkingRace") {
    otdMode = false;
    roomCapacity = 2;
  } else if (roomType == "OTD") {
    otdMode = true;
    roomCapacity = 4;
  } else if (IsBattleRoyale(roomType) || roomType == "GroupTest") {
    otdMode = false;
    roomCapacity = 4;
  }
  const bool alone = enterBattleRoyaleSingleToggle && enterBattleRoyaleSingleToggle->IsOn();
  Log::Info("Searching a room of {}", roomType);
  API::EmitFindRoom(GenericRoomRequest(roomType, -1, alone))
      .Then(this,
            [this](const GenericRoomResponse& answer) {
              if (!answer.Success()) return;
              NoteRoom(answer.room);
              roomName = answer.room.name;
              currentRoom = answer.room;
              if (menuMatchmakingHelper) menuMatchmakingHelper->UpdateRoomUI(answer.room);
              // The first heartbeat's answer counts as every later one's: whoever came meanwhile is seen at once.
              Heartbeat();
              // A room with one player has nobody else to show. With a capacity of 4, an answer
              // with three players fills the slots but leaves the searching view up, and one with
              // four also shows the match as found.
              if (answer.room.players.size() < 2) return;
              if (static_cast<int>(answer.room.players.size()) >= roomCapacity) ShowFound();
              TakePlayers(answer.room);
            })
      .Catch([](const std::exception& error) { Log::Info("The queue was not reached: {}", error.what()); });
  KeepPresence();
}

// All slots are emptied first, so no id of an earlier, fuller room survives. Ids are then copied
// in the queue's order as far as both lists reach: four slots and two players leave the last two
// slots empty.
void MatchmakingSystem::TakePlayers(const GenericRoomResponse::Room& room) {
  std::vector<std::string>& slots = otdMode ? foundPlayersOTD : foundPlayers;
  std::fill(slots.begin(), slots.end(), std::string());
  for (size_t i = 0; i < slots.size() && i < room.players.size(); ++i) slots[i] = room.players[i].relayId;
}

// Heartbeats mostly repeat what is known, so a line is logged only when the room number or the
// player count changes. noted_ holds the last pair logged, and SearchRoom resets it so that a new
// search logs its first room.
void MatchmakingSystem::NoteRoom(const GenericRoomResponse::Room& room) {
  const std::pair<int, size_t> seen{room.name, room.players.size()};
  if (seen == noted_) return;
  noted_ = seen;
  Log::Info("Queue room {}: {} of {} players", room.name, room.players.size(), roomCapacity);
}

void MatchmakingSystem::ShowFound() {
  Show(matchFound, true);
  Show(searchingMatch, false);
}

void MatchmakingSystem::OnUpdate() {
  if (!startedRoomSearch) return;
  // The countdown restarts only after a beat has been sent. The direct Heartbeat calls of
  // SearchRoom and ObrStuff leave this timer alone.
  heartbeatTimer -= Clock::DeltaTime();
  if (heartbeatTimer > 0) return;
  Heartbeat();
  heartbeatTimer = kHeartbeatInterval;
}

void MatchmakingSystem::Heartbeat() {
  API::EmitHeartbeat(GenericRoomRequest(roomType, roomName, false))
      .Then(this,
            [this](const GenericRoomResponse& answer) {
              if (!answer.Success()) {
                // Only this pair of status and code ends the search, by closing the gate in
                // OnUpdate. Any other refusal is passed over, and the next beat asks again.
                if (answer.status == 2 && answer.code == 1) {
                  Log::Info("The queue holds no place of ours any more; the search stops");
                  startedRoomSearch = false;
                }
                return;
              }
              if (answer.room.type == "OBR_2V2") ShowPartyState(answer.room);
              if (menuMatchmakingHelper) menuMatchmakingHelper->UpdateRoomUI(answer.room);
              NoteRoom(answer.room);
              currentRoom = answer.room;
              roomName = answer.room.name;
              // Up to here the answer refreshes the room and its number. The leader and the slots
              // are taken from a full room only: with a capacity of 4, three players return here
              // and four go on.
              if (static_cast<int>(answer.room.players.size()) < roomCapacity) return;
              // The first player in the queue's list is the master, who makes the relay room that
              // the others join. InitGame applies the same rule again to the pushed room.
              imMaster = answer.room.players.front().relayId == RelayClient::PlayerName();
              TakePlayers(answer.room);
              ShowFound();
            })
      .Catch([](const std::exception&) {});
  if (RelayClient::InRoom()) KeepPresence();
}

// A party waits while its room is locked and START has not been pressed here. startPressed_
// bridges the time between the press and the first answer that shows the room unlocked; without
// it, an answer that still says locked would bring the waiting view back.
void MatchmakingSystem::ShowPartyState(const GenericRoomResponse::Room& room) {
  // Until the leader's START the party is searching for nobody: it waits for him, and the clock stands.
  const bool waiting = room.locked && !startPressed_;
  // Restarted only on the change from waiting to searching, so a party that waited 40 seconds sees
  // its search count from 00:00.
  if (partyWaiting_ && !waiting) findStartTime = Clock::UtcNow();
  partyWaiting_ = waiting;
  if (!menuMatchmakingHelper) return;
  if (!waiting) {
    menuMatchmakingHelper->ShowSearching();
    return;
  }
  const std::string own = Database::Instance().IdNumber();
  menuMatchmakingHelper->ShowPartyWaiting(!room.players.empty() && room.players.front().idnumber == own);
}

void MatchmakingSystem::StartSearchView() {
  // What the meeting cards of the matched room read of each player: the queue makes that room, not a meeting lobby.
  const Database& db = Database::Instance();
  RelayClient::Client().SetPlayerProperties(
      {{player_keys::IconName, db.CurrentIcon()}, {player_keys::Xp, std::to_string(db.Xp())}});
  findStartTime = Clock::UtcNow();
  // TimerText loops without end, so the routine of an earlier search has to be stopped by name
  // first, or two of them would run side by side.
  StopRoutine("TimerText");
  StartRoutine(TimerText(), "TimerText");
  startedRoomSearch = true;
  Show(matchFound, false);
  Show(searchingMatch, true);
}

Routine MatchmakingSystem::TimerText() {
  co_await Seconds(0.5);
  while (true) {
    UpdateUITimer();
    co_await Seconds(0.3);
  }
}

void MatchmakingSystem::UpdateUITimer() {
  if (!timeText) return;
  // Minutes and seconds only: after an hour the minutes start again from zero.
  const auto seconds = static_cast<int64_t>((Clock::UtcNow() - findStartTime).TotalSeconds());
  // For example, 3725 seconds are 62 whole minutes, shown as 2, with 5 seconds left over: "02:05".
  timeText->text = fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

// The queued flag and the current room are cleared at once, but the search view and the heartbeats
// stop only when the backend confirms. After a refusal or a failed request the player is still
// shown as searching.
void MatchmakingSystem::LeaveMatchmakingQueue() {
  SetQueued(false);
  currentRoom.reset();
  API::EmitLeaveRoom(GenericRoomRequest(roomType, -1, false))
      .Then(this,
            [this](const GenericRoomResponse& answer) {
              if (!answer.Success()) return;
              Log::Info("Left the queue of {}", roomType);
              if (menuMatchmakingHelper) menuMatchmakingHelper->ShowStartButton();
              startedRoomSearch = false;
              Show(matchFound, false);
              Show(searchingMatch, false);
            })
      .Catch([](const std::exception& error) { Log::Info("The queue was not left: {}", error.what()); });
}

// ---- The room is complete

void MatchmakingSystem::InitGame(const GenericRoomResponse& room) {
  // alreadyRanInit turns away a repeated push once the transition has begun, and the check for an
  // empty list is what allows front() below.
  if (alreadyRanInit || room.room.players.empty()) return;
  // Who leads is the room's own matter: a player who led an abandoned room is no master in the next.
  imMaster = room.room.players.front().relayId == RelayClient::PlayerName();
  // A type outside the table leaves roomType as the search set it. otdMode is derived from the
  // result and must be settled before TakePlayers, which uses it to choose the slot list.
  if (matched_modes::OfRoomType(room.room.type)) roomType = room.room.type;
  otdMode = roomType == "OTD";
  roomName = room.room.name;
  currentRoom = room.room;
  TakePlayers(room.room);
  Log::Info("INITIATE_GAME room {} of {}: {}", room.room.name, room.room.type, Names(room.room.players));
  // The room the player is in now is left before the client is pointed at the matched room's
  // relay; PrepareRoomTransition then waits until the client is ready again.
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
  // The queue may have placed the room on a less loaded relay than the world's: the game plays it there.
  RelayClient::FollowMatchedRoom(room.room.name, room.room.relay, std::string(AuthenticationRelay::VERSION));
  Show(matchFound, false);
  Show(roomTransition, true);
  // The routine takes its own copy of the players, because it runs on for seconds after this call
  // and its `room` reference have ended.
  StartRoutine(PrepareRoomTransition(room.room.players), "PrepareRoomTransition");
}

// Draws five zones in which no two neighbours are equal, though a zone may come back later. If 6
// is drawn right after 6, the sum runs from 7 to 13 and its remainder by 8 gives 7 or 0 to 5, so 6
// cannot result.
std::vector<int> MatchmakingSystem::DrawZoneOrder() {
  constexpr int kZones = 8;
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    int zone = Rng().Range(0, kZones);
    // A repeat takes one of the seven others instead.
    if (!order.empty() && zone == order.back()) zone = (order.back() + 1 + Rng().Range(0, kZones - 1)) % kZones;
    order.push_back(zone);
  }
  return order;
}

// Lists team 1 and then team 2, each in the room's order, and returns the player's place counted
// from 1, or 0 for a player in neither team. If the room's players have the teams 2, 1, 2, 1, the
// order is second, fourth, first, third, so the room's first player gets 3.
int MatchmakingSystem::TeamSpawnIndex(const std::vector<GenericRoomResponse::Room::PlayerInfoInRoom>& players,
                                      const std::string& username) {
  std::vector<std::string> order;
  for (const int team : {1, 2}) {
    for (const auto& player : players) {
      if (player.team == team) order.push_back(player.username);
    }
  }
  const auto found = std::find(order.begin(), order.end(), username);
  return found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
}

// Works on a copy, so the slots keep their gaps. In the traffic race an empty third or fourth
// place repeats the second player's id: A, B and two empty slots become A, B, B, B. The list must
// have at least four entries, as at() throws on a shorter one.
std::vector<std::string> MatchmakingSystem::ExpectedPlayers() const {
  if (!otdMode) return foundPlayers;
  std::vector<std::string> expected = foundPlayersOTD;
  if (expected.at(3).empty()) expected.at(3) = expected.at(1);
  if (expected.at(2).empty()) expected.at(2) = expected.at(1);
  return expected;
}

Routine MatchmakingSystem::PrepareRoomTransition(std::vector<GenericRoomResponse::Room::PlayerInfoInRoom> players) {
  alreadyRanInit = true;
  co_await Seconds(1);
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  if (imMaster) {
    // The qualified call runs the base's version, not an override. The matched room itself is made
    // later, in EnterMatchedRoom.
    Lobby::CreateRoom();
    SetPlayerProperties();
    std::erase_if(foundPlayers, [](const std::string& id) { return id.empty(); });
  }
  co_await Seconds(2);
  // Only the master draws the order; the others can read it from the properties of the room he
  // makes.
  if (imMaster && IsBattleRoyale(roomType)) {
    try {
      safeZoneOrder = DrawZoneOrder();
    } catch (const std::exception& error) {
      Log::Error("The zone order was not drawn: {}", error.what());
    }
  }
  // The others wait 2.5 seconds longer than the master, which gives him time to make the room
  // before they ask for it. RetryJoin covers the case where he needs longer.
  if (!imMaster) co_await Seconds(2.5);
  // Both battle royale types store "OBR" as "currentMode", so this entry is what still tells OBR
  // from OBR_2V2 afterwards.
  if (IsBattleRoyale(roomType)) OrvanePrefs::SetString("OBR_MODE", roomType);
  const MatchedMode* mode = matched_modes::OfRoomType(roomType);
  OrvanePrefs::SetString("currentMode", mode ? std::string(mode->currentMode) : roomType);
  if (roomType == "OBR_2V2") {
    RelayClient::Client().SetPlayerProperties(
        {{"teamSpawnIndexInfo", static_cast<int32_t>(TeamSpawnIndex(players, Database::Instance().Username()))}});
  }
  EnterMatchedRoom();
}

// ---- The matched room

void MatchmakingSystem::EnterMatchedRoom() {
  // Set before the request goes out, since the callbacks act on a matched entry only while it is
  // true. The room's name is the queue's number as text, so master and members arrive at the same
  // name without exchanging it.
  enteringMatch_ = true;
  const std::string name = std::to_string(roomName);
  realtime::RealtimeClient& client = RelayClient::Client();
  if (!imMaster) {
    // Set once, for the first attempt. RetryJoin does not move it, so all attempts share the same
    // thirty seconds.
    joinDeadline_ = Clock::PreciseRealTime() + kMatchJoinPatience;
    Log::Info("Joining the matched room {}", name);
    client.JoinRoom(name, "", ExpectedPlayers());
    return;
  }
  // Open to the matched players, listed to nobody.
  realtime::RoomOptions options = DefaultRoomOpts(static_cast<uint8_t>(roomCapacity), true);
  options.isVisible = false;
  options.expectedUsers = otdMode ? foundPlayersOTD : foundPlayers;
  std::erase_if(options.expectedUsers, [](const std::string& id) { return id.empty(); });
  // The zones travel as the text of a JSON array, in the order drawn. The property has to be among
  // the options before CreateRoom, so that the room has it from the start.
  if (IsBattleRoyale(roomType)) {
    Json order = Json::Array{};
    for (const int zone : safeZoneOrder) order.Append(zone);
    options.properties.emplace_back("OBRLevelOrder", order.Dump());
  }
  Log::Info("Making the matched room {} for {} players", name, options.expectedUsers.size());
  client.CreateRoom(name, options);
}

// Makes one further attempt. HandleJoinRoomFailed starts it again after each "no such room", so
// attempts follow each other about a second apart until the deadline. The state is checked after
// the wait because the entry may have ended or the connection dropped in that second.
Routine MatchmakingSystem::RetryJoin() {
  co_await RealSeconds(1);
  if (!enteringMatch_ || !RelayClient::IsConnectedAndReady()) co_return;
  RelayClient::Client().JoinRoom(std::to_string(roomName), "", ExpectedPlayers());
}

void MatchmakingSystem::HandleJoinRoomFailed(int code, const std::string& message) {
  // Failures outside a matched entry go to the base. Within one, only a room that does not exist
  // yet is tried again; any other refusal, or one past the deadline, ends the entry and raises
  // matchedRoomLost.
  if (!enteringMatch_) return Lobby::HandleJoinRoomFailed(code, message);
  // The master may not have made the room yet.
  if (code == static_cast<int>(realtime::Refusal::NoSuchRoom) && Clock::PreciseRealTime() < joinDeadline_) {
    StartRoutine(RetryJoin(), "RetryJoin");
    return;
  }
  enteringMatch_ = false;
  Log::Warning("The matched room {} could not be joined: {}", roomName, message);
  matchedRoomLost.Raise(roomType);
}

// A failed creation is not tried again: the master's entry ends at once. Outside a matched entry
// the failure is ignored and the base is not called.
void MatchmakingSystem::HandleCreateRoomFailed() {
  if (!enteringMatch_) return;
  enteringMatch_ = false;
  Log::Warning("The matched room {} could not be made", roomName);
  matchedRoomLost.Raise(roomType);
}

// The master comes through here as well as the members, once he is in the room he made. Joins that
// belong to no matched entry are ignored.
void MatchmakingSystem::HandleRoomJoined() {
  if (!enteringMatch_) return;
  enteringMatch_ = false;
  const realtime::RealtimeClient& client = RelayClient::Client();
  Log::Info("Joined the matched room {} as {} with {} players", client.RoomName(),
            client.IsMaster() ? "master" : "member", client.Players().size());
  EnterModeScene();
}

// The traffic race and the parking race go to their meeting screens, which are found even while
// inactive. If the scene has no such screen, they go on to the mode table like the other modes.
void MatchmakingSystem::EnterModeScene() {
  // The traffic race meets on its meeting screen first, which starts the race when the players are in.
  if (roomType == "OTD") {
    if (Ref<OTDrivingMeetingLobby> meeting = FindComponent<OTDrivingMeetingLobby>(Inactive::Include)) {
      startedRoomSearch = false;
      meeting->EnterMeeting();
      return;
    }
  }
  // So does the parking race, whose master starts it and then calls the other player in.
  if (roomType == "ParkingRace") {
    if (Ref<ParkMeetingLobby> meeting = FindComponent<ParkMeetingLobby>(Inactive::Include)) {
      startedRoomSearch = false;
      meeting->EnterMeeting();
      return;
    }
  }
  const MatchedMode* mode = matched_modes::OfRoomType(roomType);
  // Checked before the queue is paused, so a mode without built scenes leaves the room's messages
  // flowing while the player waits in the menu.
  if (!mode || !matched_modes::Playable(*mode)) {
    Log::Warning("No scene plays {} yet; the matched room waits in the menu", roomType);
    return;
  }
  // Messages are held during the load because their receivers in the new scene do not exist yet.
  // Scene following is switched off since each player loads the map through this same path.
  RelayClient::Client().SetQueuePaused(true);
  RelayClient::Session().automaticallySyncScene = false;
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, std::string(mode->mapScene), false, true);
  }
}

void MatchmakingSystem::SetPlayerProperties() {
  RelayClient::Client().SetPlayerProperties(room_properties::CityPlayerProperties(true));
}

void MatchmakingSystem::OpenCloseModsPanel() {
  if (modsPanel) modsPanel->SetActive(!modsPanel->ActiveSelf());
}

void MatchmakingSystem::ModsPanel() {
  // Not in the middle of a street race.
  if (RacingSystem::RaceInProgress()) return;
  OpenCloseModsPanel();
}

void MatchmakingSystem::SaveUserData() { PlayerManager::SaveUserData(); }

// ---- Parties

void MatchmakingSystem::OnOnlineBattleRoyaleInvite(const OnlineBattleRoyaleInviteResponse&) { Log::Info("A battle royale invitation arrived"); }

// Accepts an invitation in a fixed order: connect to the relay, end any earlier search, and only
// then reply, so that the room in the answer is not mixed up with an old one.
Routine MatchmakingSystem::GetObrReady(ObrRequestInfo invitation) {
  if (!RelayClient::IsConnectedAndReady()) {
    if (menuMatchmakingHelper && menuMatchmakingHelper->authScript) {
      menuMatchmakingHelper->authScript->LoginToRelayIfNetworkAvailable();
    }
    co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  }
  if (menuMatchmakingHelper) {
    menuMatchmakingHelper->PrepareForSearch();
  } else {
    LeaveMatchmakingQueue();
  }
  SetEnabled(true);
  API::ReplyOnlineBattleRoyaleInvite(ReplyOnlineBattleRoyaleInviteRequest(true, invitation.sender.idnumber, ""))
      .Then(this,
            [this](const GenericRoomResponse& answer) {
              if (!answer.Success()) return;
              currentRoom = answer.room;
              roomName = answer.room.name;
              if (menuMatchmakingHelper) {
                menuMatchmakingHelper->HideStartButton();
                menuMatchmakingHelper->UpdateRoomUI(answer.room);
              }
              ObrStuff(answer.room.name);
            })
      .Catch([](const std::exception& error) { Log::Info("The party was not joined: {}", error.what()); });
}

void MatchmakingSystem::OnOnlineBattleRoyaleInviteReply(const OnlineBattleRoyaleInviteReplyResponse& reply) {
  if (!reply.reply) {
    // The routine of an earlier refusal is stopped first; otherwise its end would hide the panel
    // of the new one too soon.
    StopRoutine(refusal_);
    Show(frRefusePanel, false);
    refusal_ = StartRoutine(DisplayRoomRefuse(reply.friendUsername, reply.reason), "DisplayRoomRefuse");
    return;
  }
  // Copied because the answer arrives after this call has returned, when `reply` may no longer
  // exist.
  const GenericRoomResponse::Room pushed = reply.room;
  API::JoinToFriendsRoom(GenericRoomRequest("OBR_2V2", pushed.name, false))
      .Then(this,
            [this, pushed](const GenericRoomResponse& answer) {
              if (!answer.Success()) return;
              currentRoom = answer.room;
              roomName = pushed.name;
              if (menuMatchmakingHelper) {
                menuMatchmakingHelper->ShowStartButton();
                menuMatchmakingHelper->UpdateRoomUI(pushed);
              }
              ObrStuff(pushed.name);
            })
      .Catch([](const std::exception& error) { Log::Info("The party room was not joined: {}", error.what()); });
}

// Takes its strings by value, as it runs for five seconds after the reply that carried them.
Routine MatchmakingSystem::DisplayRoomRefuse(std::string friendName, std::string reason) {
  Ref<FriendPanel> row;
  if (FriendsPanelGrid_) {
    for (const Ref<FriendPanel>& shown : FriendsPanelGrid_->ShownRows()) {
      if (shown->PlayerData.username == friendName) {
        row = shown;
        break;
      }
    }
  }
  // A refusal from someone the list does not show is not the answer to any invitation the player can see.
  if (!row) {
    refusal_ = {};
    co_return;
  }
  row->OnInviteAnswerCameBack();
  if (frRefuseNameTxt) frRefuseNameTxt->text = friendName;
  if (frRefuseReasonTxt) {
    // The reason's own text is not shown; whether it is empty only chooses between the two
    // sentences.
    frRefuseReasonTxt->text = reason.empty() ? "has refused your invite." : "is not in valid state to join.";
  }
  Show(frRefusePanel, true);
  co_await Seconds(5);
  Show(frRefusePanel, false);
  refusal_ = {};
}

// The common start of a party for the inviter and the invited. It sends no find request, since the
// room already exists. The flags are cleared so that a START pressed in an earlier party does not
// hide this one's waiting state, and the type and number must be set before Heartbeat, which sends
// both.
void MatchmakingSystem::ObrStuff(int number) {
  alreadyRanInit = false;
  partyWaiting_ = false;
  startPressed_ = false;
  roomType = "OBR_2V2";
  StartSearchView();
  otdMode = false;
  roomCapacity = 4;
  roomName = number;
  if (menuMatchmakingHelper) menuMatchmakingHelper->GetInQueue("OBR_2V2");
  // The party's state shows from the first answer on, not a heartbeat later.
  Heartbeat();
  KeepPresence();
}

void MatchmakingSystem::TakeToTheNextStep() {
  // START has two meanings. With a party room it unlocks that room; with no room, or one numbered
  // 0, it begins an ordinary OBR_2V2 search.
  if (currentRoom && currentRoom->name != 0) {
    startPressed_ = true;
    // The clock restarts here, at the press. partyWaiting_ is then cleared so that ShowPartyState
    // does not restart it a second time at the next answer.
    if (partyWaiting_) findStartTime = Clock::UtcNow();
    partyWaiting_ = false;
    API::UnlockRoom(GenericRoomRequest("OBR_2V2", roomName, false)).Catch([](const std::exception&) {});
  } else {
    roomType = "OBR_2V2";
    SearchRoom();
  }
  if (menuMatchmakingHelper) {
    menuMatchmakingHelper->HideStartButton();
    menuMatchmakingHelper->ShowSearching();
  }
}

}  // namespace zt
