/*
 * Brings the players of a room into one traffic-driving race and starts it for all of them. The
 * master picks a level, takes a slot and calls the guests in; each guest parks its car, asks for a
 * slot and reports once it stands there. The master counts those reports and sends the start when
 * everyone is in or its timer runs out with at least two players; otherwise the race ends without
 * a match. Slots, players, level and timer are mirrored in the room's properties, from which
 * another client can rebuild them on becoming master.
 */
#include "game/online/meeting/online_traffic_driving_spawn_point.h"

#include <algorithm>
#include <charconv>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_loader.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_game_ui_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// These keys are written and read back here by different clients, so a key or the type of its
// value has to change on both sides at once: the timer is read only as a float, the level only as
// an int32.
constexpr const char* kLevelIndex = "LevelIndex";
constexpr const char* kSlots = "PlayerSpawnPointInfo";
constexpr const char* kPlaced = "PlayerInGame";
constexpr const char* kIsStartTimer = "IsStartTimer";
constexpr const char* kTimer = "Timer";
constexpr int kMaxSlots = 4;

using realtime::Value;
using realtime::ValueArray;
using realtime::ValueTable;

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

// An event without entries is sent as an empty `Value`, not as an empty array.
void Raise(OnlineTrafficDrivingType code, ValueArray content, realtime::EventOptions options) {
  Client().RaiseEvent(static_cast<uint8_t>(code), content.empty() ? Value() : Value(std::move(content)), options);
}

// Takes the whole text or nothing: "12" gives 12, while "12a", "+5" and the empty text give no
// number.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const Value* RoomValue(std::string_view key) { return room_properties::Find(Client().RoomProperties(), key); }

/// [int actor, string name, int view id] about its own sender, or nothing.
std::optional<int> AnnouncedView(const Value& content, int sender) {
  // This check has to come first: the lines below read entry 2 and rely on the content being an
  // array of three.
  if (!OTDGameManager::OwnActor(content, 0, 3, sender)) return std::nullopt;
  const ValueArray& values = content.As<ValueArray>();
  if (!values[2].Is<int32_t>()) return std::nullopt;
  return values[2].As<int32_t>();
}

// Takes the name from the client's own player list, so a name inside a message is not used. An
// actor that is no longer listed gets an empty name.
std::string NameOf(int actor) {
  const realtime::Player* player = Client().FindPlayer(actor);
  return player ? player->nickname : std::string();
}

}  // namespace

// The handlers are attached here, while the set-up starts a second or more later, so events can
// arrive before the tables stand. `setUp` on the master and the guests' repeated asks cover that
// gap.
void OnlineTrafficDrivingSpawnPoint::OnWake() {
  KVDDashboard();
  if (!RelayClient::Exists()) return;
  realtime::RealtimeClient& client = Client();
  client.SetQueuePaused(false);
  client.eventReceived.Add(this, &OnlineTrafficDrivingSpawnPoint::OnRaiseEvent);
  client.playerLeft.Add(this, [this](const realtime::Player& player) { PlayerLeft(player.actor); });
}

void OnlineTrafficDrivingSpawnPoint::OnDestroy() {
  if (!RelayClient::Exists()) return;
  Client().eventReceived.RemoveAll(Ref<const Tracked>(this));
  Client().playerLeft.RemoveAll(Ref<const Tracked>(this));
}

// The role is chosen once, here. Outside a room neither routine starts, so no car is made.
void OnlineTrafficDrivingSpawnPoint::OnStart() {
  if (!RelayClient::InRoom()) {
    Log::Warning("The traffic-driving race opened outside a room");
    return;
  }
  if (RelayClient::IsMasterClient()) {
    StartRoutine(StartRoutineMaster(this), "StartRoutine");
  } else {
    StartRoutine(StartRoutineOther(this), "StartRoutine");
  }
}

void OnlineTrafficDrivingSpawnPoint::KVDDashboard() {
  if (!inputs) {
    Log::Error("Input Null");
    return;
  }
  inputs->SetEnabled(true);
}

// The sender is compared with the master at the moment of arrival, so a message from an earlier
// master that comes in after a change is dropped.
bool OnlineTrafficDrivingSpawnPoint::FromMaster(int sender) const {
  if (sender == Client().MasterActor()) return true;
  Log::Warning("A master's race message from player {}, who is no master, is ignored", sender);
  return false;
}

// ---- Set-up

Routine OnlineTrafficDrivingSpawnPoint::StartRoutineMaster(Ref<OnlineTrafficDrivingSpawnPoint> self) {
  co_await RealSeconds(1);
  realtime::RealtimeClient& client = Client();
  // Has to precede `ChooseLevel`, which fills the slot table cleared here, and `SaveSpawnIndex`,
  // which needs the own actor number set here.
  self->ResetTables();
  client.SetQueuePaused(false);
  client.SetRoomFlags(false, false, client.RoomMaxPlayers());
  Log::Info("OTD room {} * {}", false, false);
  self->ChooseLevel();
  // The table is fresh, so this is slot 0. Without a level or spawn points it is -1 and the set-up
  // ends below; `setUp` then stays false and no guest gets a slot.
  self->myIndex = self->GetAvailableIndex();
  if (self->myIndex < 0 || self->myIndex >= static_cast<int>(self->spawnPoints.size())) {
    Log::Error("The race scene has no spawn slot for the master");
    co_return;
  }
  const Ref<SceneObject> slot = self->spawnPoints.at(self->myIndex);
  self->car = self->CreateOwnCar(slot->Position(), slot->Rotation());
  self->myPlayerCarMaterialID = 0;
  self->SaveSpawnIndex(self->myIndex, self->myPlayerID);
  self->RegisterPlayer(self->myPlayerID, self->myPlayerName);
  self->isStartTimer = true;
  // Opens `PlayerConnectInRoom` for asks. A slot given out any earlier would have been wiped by
  // `ResetTables`, and two cars could end up on the same spot.
  self->setUp = true;
  // Stored so that `PlayerLeft` can resume the countdown on a client that has become master.
  client.SetRoomProperties({{kIsStartTimer, true}, {kTimer, self->timer}});
  client.FlushNow();
  // The players still on the meeting screen follow the master into the race.
  client.RaiseEvent(24, Value(), {.target = realtime::Target::Others});
  // The login travels through the own car, so it can be sent only once that car exists. It
  // releases the guests' wait in `StartRoutineOther`.
  if (self->car) {
    if (Ref<OTDPlayerSyncer> syncer = self->car->Get<OTDPlayerSyncer>()) syncer->SendLoginMaster();
  }
}

Routine OnlineTrafficDrivingSpawnPoint::StartRoutineOther(Ref<OnlineTrafficDrivingSpawnPoint> self) {
  // Runs beside the wait below. If no login comes within 15 real seconds, `StartTimeControl` ends
  // the race without a match; a login in time stops this routine by its name, which must be the
  // same in both calls.
  self->StartRoutine(InvokeAfter(self, kLoginPatience), "StartTimeControl");
  co_await Until([self] { return !self || self->loginMaster; });
  self->StopRoutine("StartTimeControl");
  co_await RealSeconds(1);
  self->ResetTables();
  self->car = self->CreateOwnCar(kWaitingPlace, Quat(1, 0, 0, 0));
  if (!self->car) co_return;
  // The car has no slot yet, so it is held still at the waiting place. `SpawnOtherPlayers` undoes
  // both settings in the reverse order once the car is on its slot.
  if (Ref<Rigidbody> body = self->car->Get<Rigidbody>()) {
    body->continuous = false;
    body->SetKinematic(true);
    body->Halt();
  }
  self->SetPlayerProperties();
  self->AdddPlayerInfo(self->myPlayerID, self->myPlayerName, self->myPlayerViewID);
  self->AskForSlot();
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->KvdLightForOTD(self->car);
  self->StartRoutine(AwaitStart(self), "AwaitStart");
}

// Goes to all others and not just to the master: each of them records this car's view id and
// answers with its own, while the master alone also answers with a slot.
void OnlineTrafficDrivingSpawnPoint::AskForSlot() {
  Raise(OnlineTrafficDrivingType::PlayerConnected, {myPlayerID, myPlayerName, myPlayerViewID},
        {.target = realtime::Target::Others});
}

Routine OnlineTrafficDrivingSpawnPoint::AwaitStart(Ref<OnlineTrafficDrivingSpawnPoint> self) {
  const float since = Clock::RealTime();
  // Wakes every 3 seconds. A placed guest stays in the loop without asking, because it still waits
  // for the start; the first wake past 150 seconds ends the wait.
  while (self && !self->matchStarted) {
    co_await RealSeconds(kAskAgainSeconds);
    if (!self || self->matchStarted || !RelayClient::InRoom()) co_return;
    if (Clock::RealTime() - since > kStartPatience) {
      Log::Warning("No start came from the master in {} seconds", kStartPatience);
      self->NoMatch();
      co_return;
    }
    // The ask or its answer may have come to a scene that could not take it yet.
    if (!self->placed) self->AskForSlot();
  }
}

// Car records received before this call are lost too. A guest gets them back because its ask makes
// every other player announce its car again.
void OnlineTrafficDrivingSpawnPoint::ResetTables() {
  playerSpawnPointInfo.clear();
  tempPlayersInGame.clear();
  otdPlayerViewInfos.clear();
  spawnPoints.clear();
  playersInGame.clear();
  myPlayerID = Client().ActorNumber();
  myPlayerName = RelayClient::PlayerName();
}

Routine OnlineTrafficDrivingSpawnPoint::InvokeAfter(Ref<OnlineTrafficDrivingSpawnPoint> self, float seconds) {
  co_await RealSeconds(seconds);
  self->StartTimeControl();
}

// Stores the view id that the later announcements carry, so it must run before them. The result is
// empty when the spawn fails, and the id stays at -1 when the car has no network view.
Ref<SceneObject> OnlineTrafficDrivingSpawnPoint::CreateOwnCar(Vec3 position, Quat rotation) {
  SceneObject* made = SpawnOwnRoomCar(position, rotation);
  if (!made) return {};
  if (Ref<realtime::NetworkView> view = made->Get<realtime::NetworkView>()) myPlayerViewID = view->ViewId();
  if (Ref<NetworkManager> manager = NetworkManager::Instance()) manager->SetLocalCar(made);
  return made;
}

void OnlineTrafficDrivingSpawnPoint::SetPlayerProperties() {
  Client().SetPlayerProperties({{"PlayerViewID", myPlayerViewID}});
  const Value* back = room_properties::Find(Client().LocalProperties(), "PlayerViewID");
  Log::Info("Pl PROP : {}", back && back->Is<int32_t>() ? back->As<int32_t>() : -1);
}

void OnlineTrafficDrivingSpawnPoint::AnnounceOwnCar() {
  // Both the full room and the timeout lead here before the start; the flag lets the car be
  // announced once.
  if (mySpawn) return;
  mySpawn = true;
  AdddPlayerInfo(myPlayerID, myPlayerName, myPlayerViewID);
  SetPlayerProperties();
  Raise(OnlineTrafficDrivingType::AddPlayerInfo, {myPlayerID, myPlayerName, myPlayerViewID},
        {.target = realtime::Target::Others});
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->KvdLightForOTD(car);
}

// ---- Levels and slots

void OnlineTrafficDrivingSpawnPoint::ChooseLevel() {
  const int levels = levelsObject ? levelsObject->ChildCount() : 0;
  if (levels == 0) {
    Log::Error("The race scene has no levels");
    return;
  }
  levelIndex = Rng().Range(0, levels);
  // The guests choose no level themselves: `SpawnOtherPlayers` and `MatchIsReady` read this
  // property to find the same one.
  Client().SetRoomProperties({{kLevelIndex, levelIndex}});
  Client().FlushNow();
  const Value* back = RoomValue(kLevelIndex);
  Log::Info("Custom Properties : {}", back && back->Is<int32_t>() ? back->As<int32_t>() : -1);
  FindLevel();
  playerSpawnPointInfo.clear();
  // A level with four spawn points gives slots 0 to 3, all holding "null".
  for (int slot = 0; slot < static_cast<int>(spawnPoints.size()); ++slot) playerSpawnPointInfo[slot] = kFree;
  WriteSlots();
}

// Walks from the level to its child `spawnPointIndex`, whose first four children are the slots; a
// holder with six children still gives four. A bad index returns before the clear, so the earlier
// points stay.
void OnlineTrafficDrivingSpawnPoint::FindLevel() {
  if (!levelsObject || levelIndex < 0 || levelIndex >= levelsObject->ChildCount()) return;
  SceneObject& level = levelsObject->Child(levelIndex);
  if (spawnPointIndex < 0 || spawnPointIndex >= level.ChildCount()) return;
  SceneObject& holder = level.Child(spawnPointIndex);
  spawnPoints.clear();
  for (int i = 0; i < std::min(kMaxSlots, holder.ChildCount()); ++i) spawnPoints.emplace_back(&holder.Child(i));
}

int OnlineTrafficDrivingSpawnPoint::GetAvailableIndex() {
  if (levelIndex == -1) {
    // Loads the spawn points but not the table, so the search below still ends in -1.
    // `PlayerConnectInRoom` takes that as the sign to read the slots from the room.
    ChooseLevel();
  } else if (playerSpawnPointInfo.empty()) {
    FindLevel();
  }
  for (const auto& [slot, occupant] : playerSpawnPointInfo) {
    if (occupant == kFree) return slot;
  }
  return -1;
}

// An index that is not in the table is not added; the table is then written out unchanged.
void OnlineTrafficDrivingSpawnPoint::SaveSpawnIndex(int index, int playerId) {
  if (playerSpawnPointInfo.contains(index)) playerSpawnPointInfo[index] = std::to_string(playerId);
  WriteSlots();
}

void OnlineTrafficDrivingSpawnPoint::RemoveSpawnIndex(int playerID) {
  // A client that has just become master may hold no table of its own. Without this read,
  // `WriteSlots` would replace the room's table with an empty one.
  if (playerSpawnPointInfo.empty()) ReadSlotsFromRoom();
  for (auto it = playerSpawnPointInfo.begin(); it != playerSpawnPointInfo.end(); ++it) {
    // With slots 0:"1" and 1:"2", actor 2 leaving gives 0:"1" and 1:"null", so the next ask can
    // have slot 1.
    if (it->second == std::to_string(playerID)) {
      it.value() = kFree;
      break;
    }
  }
  WriteSlots();
}

void OnlineTrafficDrivingSpawnPoint::RegisterPlayer(int id, const std::string& pName) {
  playersInGame[id] = pName;
  WritePlayers();
}

void OnlineTrafficDrivingSpawnPoint::RemovePlayer(int playerID) {
  // Read back for the same reason as the slots: writing an empty table would erase the players who
  // are still there.
  if (playersInGame.empty()) ReadPlayersFromRoom();
  playersInGame.erase(playerID);
  WritePlayers();
}

// Replaces the room's whole table each time, with the slot numbers as text keys;
// `ReadSlotsFromRoom` turns them back into numbers.
void OnlineTrafficDrivingSpawnPoint::WriteSlots() {
  ValueTable table;
  for (const auto& [slot, occupant] : playerSpawnPointInfo) table.emplace_back(std::to_string(slot), occupant);
  Client().SetRoomProperties({{kSlots, table}});
  Client().FlushNow();
}

void OnlineTrafficDrivingSpawnPoint::WritePlayers() {
  ValueTable table;
  for (const auto& [actor, name] : playersInGame) table.emplace_back(std::to_string(actor), name);
  Client().SetRoomProperties({{kPlaced, table}});
  Client().FlushNow();
}

void OnlineTrafficDrivingSpawnPoint::ReadSlotsFromRoom() {
  const Value* stored = RoomValue(kSlots);
  if (!stored || !stored->Is<ValueTable>()) return;
  for (const auto& [key, value] : stored->As<ValueTable>()) {
    const std::optional<int> slot = Number(key);
    // Entries with a key that is no number, a slot outside 0 to 3 or a value that is no text are
    // skipped. The rest is merged over what the table already holds.
    if (slot && *slot >= 0 && *slot < kMaxSlots && value.Is<std::string>()) {
      playerSpawnPointInfo[*slot] = value.As<std::string>();
    }
  }
}

void OnlineTrafficDrivingSpawnPoint::ReadPlayersFromRoom() {
  const Value* stored = RoomValue(kPlaced);
  if (!stored || !stored->Is<ValueTable>()) return;
  for (const auto& [key, value] : stored->As<ValueTable>()) {
    const std::optional<int> actor = Number(key);
    if (actor && value.Is<std::string>()) playersInGame[*actor] = value.As<std::string>();
  }
}

// ---- Players and their cars

void OnlineTrafficDrivingSpawnPoint::AdddPlayerInfo(int id, const std::string& nickName, int viewId) {
  for (OTDInfos& info : otdPlayerViewInfos) {
    if (info.playerID == id) {
      info.viewId = viewId;
      return;
    }
  }
  otdPlayerViewInfos.push_back({id, nickName, viewId});
}

void OnlineTrafficDrivingSpawnPoint::RemovePlayerInfo(int id) {
  std::erase_if(otdPlayerViewInfos, [id](const OTDInfos& info) { return info.playerID == id; });
}

int OnlineTrafficDrivingSpawnPoint::GetViewIdById(int id) const {
  for (const OTDInfos& info : otdPlayerViewInfos) {
    if (info.playerID == id) return info.viewId;
  }
  return -1;
}

// False for an unknown player and also for one recorded with the view id -1.
bool OnlineTrafficDrivingSpawnPoint::GetViewBoolById(int id) const { return GetViewIdById(id) != -1; }

// ---- Events

void OnlineTrafficDrivingSpawnPoint::OnRaiseEvent(uint8_t code, const Value& content, int sender) {
  // The same client also delivers events with other codes, such as the 24 raised here. The check
  // keeps the cast below within the enum.
  if (code < 1 || code > 8) return;
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  switch (static_cast<OnlineTrafficDrivingType>(code)) {
    case OnlineTrafficDrivingType::PlayerConnected:
      PlayerConnectInRoom(content, sender);
      break;
    case OnlineTrafficDrivingType::SpawnOtherPlayer:
      SpawnOtherPlayers(content, sender);
      break;
    case OnlineTrafficDrivingType::MatchIsReady:
      MatchIsReady(sender);
      break;
    case OnlineTrafficDrivingType::ChangedMaterial:
      CarMaterial();
      break;
    case OnlineTrafficDrivingType::ExpChanged:
      if (manager) manager->ExpChange(content, sender);
      break;
    case OnlineTrafficDrivingType::FinishedGame:
      if (manager) manager->PlayerGameFinished(content, sender);
      break;
    case OnlineTrafficDrivingType::AddPlayerInfo:
      AddOtherPlayers(content, sender);
      break;
    case OnlineTrafficDrivingType::PlayerDisconnected:
      break;
  }
}

void OnlineTrafficDrivingSpawnPoint::PlayerConnectInRoom(const Value& content, int sender) {
  const std::optional<int> view = AnnouncedView(content, sender);
  if (!view) return;
  const std::string name = NameOf(sender);
  AdddPlayerInfo(sender, name, *view);
  if (sender == myPlayerID) return;
  // Every client answers here, so the newcomer learns the view id of each car. Only the master
  // goes on to the slot.
  Raise(OnlineTrafficDrivingType::AddPlayerInfo, {myPlayerID, myPlayerName, myPlayerViewID},
        {.target = realtime::Target::Actors, .actors = {sender}});
  if (!RelayClient::IsMasterClient()) return;
  if (noMatch) return;
  if (!setUp) {
    Log::Info("Player {} asked for a slot before the race stood; the next ask is answered", sender);
    return;
  }
  const realtime::EventOptions toSender{.target = realtime::Target::Actors, .actors = {sender}};
  // An ask again: the same slot, and the start when the race already runs.
  if (const int held = SlotOf(sender); held >= 0) {
    // Guests ask again every 3 seconds until they are placed. Giving a new slot each time would
    // let one player use up all four.
    Raise(OnlineTrafficDrivingType::SpawnOtherPlayer, {held}, toSender);
    if (matchStarted) Raise(OnlineTrafficDrivingType::MatchIsReady, {}, toSender);
    return;
  }
  // `CarMaterial` splits this at the first plus, so a name may contain one: "7+A+B" is actor 7
  // with the name "A+B".
  const std::string entry = std::to_string(sender) + "+" + name;
  if (std::find(tempPlayersInGame.begin(), tempPlayersInGame.end(), entry) == tempPlayersInGame.end()) {
    tempPlayersInGame.push_back(entry);
  }
  int slot = GetAvailableIndex();
  // -1 stands for a full table as well as for one not loaded, so the level, and an empty table,
  // are taken from the room before a second try.
  if (slot == -1) {
    if (const Value* stored = RoomValue(kLevelIndex); stored && stored->Is<int32_t>()) {
      levelIndex = stored->As<int32_t>();
    }
    Log::Info("Spawn Index : {}", slot);
    FindLevel();
    if (playerSpawnPointInfo.empty()) ReadSlotsFromRoom();
    slot = GetAvailableIndex();
  }
  Log::Info("PlayerconnectInRoom : {} Count : {}", sender, slot);
  // With all slots taken the ask gets no answer, and the guest goes on asking until its own
  // patience ends.
  if (slot < 0) return;
  Raise(OnlineTrafficDrivingType::SpawnOtherPlayer, {slot}, toSender);
  // The slot is booked with the answer and not when the car arrives, so another ask in between
  // gets a different one.
  SaveSpawnIndex(slot, sender);
  // Sent after the slot, for a guest that asks when the race is already running.
  if (matchStarted) Raise(OnlineTrafficDrivingType::MatchIsReady, {}, toSender);
}

int OnlineTrafficDrivingSpawnPoint::SlotOf(int actor) const {
  // Occupants are kept as text. A free slot holds "null", which no actor number can equal.
  const std::string occupant = std::to_string(actor);
  for (const auto& [slot, holder] : playerSpawnPointInfo) {
    if (holder == occupant) return slot;
  }
  return -1;
}

void OnlineTrafficDrivingSpawnPoint::AddOtherPlayers(const Value& content, int sender) {
  const std::optional<int> view = AnnouncedView(content, sender);
  if (view) AdddPlayerInfo(sender, NameOf(sender), *view);
}

void OnlineTrafficDrivingSpawnPoint::SpawnOtherPlayers(const Value& content, int sender) {
  if (!FromMaster(sender) || !content.Is<ValueArray>()) return;
  const ValueArray& values = content.As<ValueArray>();
  if (values.size() != 1 || !values[0].Is<int32_t>()) return;
  const int slot = values[0].As<int32_t>();
  if (const Value* stored = RoomValue(kLevelIndex); stored && stored->Is<int32_t>()) levelIndex = stored->As<int32_t>();
  Log::Info("Spawn Index : {}", slot);
  FindLevel();
  // Also reached when the room's level is not known yet, since there are then no spawn points.
  // `placed` stays false, so `AwaitStart` asks again.
  if (slot < 0 || slot >= static_cast<int>(spawnPoints.size()) || !car) {
    Log::Warning("The master named slot {}, which the level has not", slot);
    return;
  }
  const Ref<SceneObject> point = spawnPoints.at(slot);
  // The car is moved while still kinematic; released first, it would begin to fall at the waiting
  // place.
  car->SetPose(point->Position(), point->Rotation());
  if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
    body->SetKinematic(false);
    body->continuous = true;
  }
  car->SetActive(true);
  placed = true;
  // Goes to all, because the master counts the placed players on this event in `CarMaterial`.
  Raise(OnlineTrafficDrivingType::ChangedMaterial, {}, {.target = realtime::Target::All});
}

void OnlineTrafficDrivingSpawnPoint::CarMaterial() {
  const bool master = RelayClient::IsMasterClient();
  if (master) {
    // A master that took over starts with an empty list; writing without this read would drop the
    // players registered before.
    if (playersInGame.empty()) ReadPlayersFromRoom();
    for (const std::string& entry : tempPlayersInGame) {
      const size_t plus = entry.find('+');
      const std::optional<int> actor = plus == std::string::npos ? std::nullopt : Number(entry.substr(0, plus));
      // "7+A+B" registers actor 7 as "A+B". Entries without a plus or with a bad number are passed
      // over, and a player already listed keeps the name.
      if (actor && !playersInGame.contains(*actor)) playersInGame[*actor] = entry.substr(plus + 1);
    }
    WritePlayers();
  }
  tempPlayersInGame.clear();
  if (master) StartWhenAllPlaced();
}

void OnlineTrafficDrivingSpawnPoint::StartWhenAllPlaced() {
  if (noMatch || matchStarted) return;
  const size_t inRoom = Client().Players().size();
  // The master counts itself: with three in the room, two registered players wait and three start.
  // One player alone would match too, so a room of one is ruled out separately.
  if (playersInGame.size() != inRoom || inRoom <= 1) return;
  AnnounceOwnCar();
  Raise(OnlineTrafficDrivingType::ChangedMaterial, {}, {.target = realtime::Target::Others});
  // The message says that all players are in the game and that it is being started.
  Log::Info("Oyuncuların Hepsi Oyunda. Oyun Başlatılıyor.");
  MatchIsStarting();
  Client().SetRoomFlags(false, false, Client().RoomMaxPlayers());
}

void OnlineTrafficDrivingSpawnPoint::MatchIsStarting() {
  if (!RelayClient::IsMasterClient()) return;
  StopStartTimer();
  // Set at once and not when the own event comes back, so that no second start or no-match can
  // slip in between. The event goes to all, so the master passes through `MatchIsReady` like the
  // guests.
  matchStarted = true;
  Raise(OnlineTrafficDrivingType::MatchIsReady, {}, {.target = realtime::Target::All});
}

void OnlineTrafficDrivingSpawnPoint::Test_StartMatch() { MatchIsStarting(); }

void OnlineTrafficDrivingSpawnPoint::MatchIsReady(int sender) {
  if (!FromMaster(sender)) return;
  Log::Info("Match Is Ready.");
  matchStarted = true;
  if (RelayClient::IsMasterClient()) StopStartTimer();
  // A client that was never given a slot does not know the level yet and takes it from the room.
  if (levelIndex < 0) {
    if (const Value* stored = RoomValue(kLevelIndex); stored && stored->Is<int32_t>()) {
      levelIndex = stored->As<int32_t>();
    }
  }
  if (levelsObject && levelIndex >= 0 && levelIndex < levelsObject->ChildCount()) {
    levelsObject->Child(levelIndex).SetActive(true);
  }
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) manager->MatchIsStarting();
}

void OnlineTrafficDrivingSpawnPoint::LoginMasterInGame(int sender) {
  if (RelayClient::IsMasterClient() || !FromMaster(sender)) return;
  // Ends the wait at the top of `StartRoutineOther`.
  loginMaster = true;
}

// ---- The start timer and the no-match end

void OnlineTrafficDrivingSpawnPoint::OnUpdate() {
  // Only the master's set-up and its take-over in `PlayerLeft` set this flag, so guests do nothing
  // here.
  if (!isStartTimer) return;
  // The start limit counts game time, while the calls to the menu count real time.
  timer += Clock::DeltaTime();
  summonTimer += Clock::RealDeltaTime();
  if (summonTimer >= kSummonSeconds && RelayClient::IsMasterClient() && RelayClient::InRoom()) {
    summonTimer = 0;
    // A player whose meeting could not take the first call is still in the menu.
    if (playersInGame.size() < Client().Players().size()) {
      Client().RaiseEvent(24, Value(), {.target = realtime::Target::Others});
    }
  }
  if (timer > kStartTimeout) {
    isStartTimer = false;
    // After 60 seconds the master and one guest are enough: with two of four registered the race
    // starts without the others. With the master alone it ends.
    if (playersInGame.size() > 1) {
      Log::Info("Game Starting...");
      AnnounceOwnCar();
      Raise(OnlineTrafficDrivingType::ChangedMaterial, {}, {.target = realtime::Target::Others});
      MatchIsStarting();
    } else {
      NoMatch();
    }
  }
  // Writes the timer once per whole second and not every frame: 7.98 to 8.02 writes, 8.02 to 8.04
  // does not.
  if (static_cast<int>(timer) != tempTimer && RelayClient::InRoom()) {
    tempTimer = static_cast<int>(timer);
    Client().SetRoomProperties({{kTimer, timer}});
    Client().FlushNow();
  }
}

void OnlineTrafficDrivingSpawnPoint::StartTimeControl() {
  if (playersInGame.size() > 1) return;
  NoMatch();
}

void OnlineTrafficDrivingSpawnPoint::NoMatch() {
  // A start and a no-match exclude each other, and the result screen is opened only once.
  if (noMatch || matchStarted) return;
  // The message says that time is up, that the game ended for lack of players and that no reward
  // will be given.
  Log::Info("Zaman Doldu. Yeterli Oyuncu Olmadığından Oyun Bitti. Ödül Verilmeyecek.");
  // Set before the manager is looked up, so that even without one no slot is given and no
  // full-room start follows.
  noMatch = true;
  isStartTimer = false;
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  if (!manager) return;
  manager->AddPlayerInfo();
  if (manager->otdUIManager) {
    Show(manager->otdUIManager->kvdCanvas, true);
    Show(manager->otdUIManager->resultPanel, true);
  }
  if (manager->otdResultManager) manager->otdResultManager->CreateAndShowResultScreen(false, true);
}

void OnlineTrafficDrivingSpawnPoint::PlayerLeft(int actor) {
  Log::Info("Player Disconnected");
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) manager->PlayerDisconnect(actor);
  RemovePlayerInfo(actor);
  // Every client forgets the car, but the shared tables are changed by the master alone; otherwise
  // several clients would write them at once.
  if (!RelayClient::IsMasterClient()) return;
  RemovePlayer(actor);
  RemoveSpawnIndex(actor);
  const Value* running = RoomValue(kIsStartTimer);
  const Value* stored = RoomValue(kTimer);
  // With no timer running here, the countdown continues from the room's value: a stored 42 leaves
  // 18 of the 60 seconds. That value can lag the real count by up to a second, as it is written
  // once per second.
  if (!isStartTimer && running && running->Is<bool>() && running->As<bool>() && stored && stored->Is<float>()) {
    timer = stored->As<float>();
    isStartTimer = true;
  }
}

}  // namespace zt
