/*
 * Runs the trip from one city to the other, from the question at the gate to the loading of the
 * new map. ChangeMap leaves the room and starts InitiateStuff, which waits for the connection,
 * enters the lobby and joins a fitting room or makes one. The map is loaded from HandleRoomJoined,
 * not from that routine. When joining or creating fails, the callbacks start the routine again for
 * the same `_newWeather`, which therefore has to stay unchanged during the trip.
 */
#include "game/online/freeroam/map_change_system.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"
#include "game/backend/api.h"
#include "game/online/freeroam/map_manager.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/local_car.h"
#include "game/online/net/map_scene.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }


}  // namespace

// ---- MapChangeSystem

Weather MapChangeSystem::GetWeather() {
  const Weather here = MapManager::SceneWeather();
  for (const auto& [map, scene] : Constants::weatherStringCouple) {
    // Takes the first map in the table that is not the loaded one; if there is no other, the
    // present map is returned.
    if (map != here) return map;
  }
  return here;
}

std::optional<realtime::RoomInfo> MapChangeSystem::GetSuitableRoom(Weather wt) {
  for (const realtime::RoomInfo& room : RelayClient::Client().RoomList()) {
    // A room with 4 players passes and one with 5 does not. In the six-place rooms made below,
    // that leaves two places, so one more arrival in the meantime does not fill the room.
    if (room.playerCount > kMostPlayersJoined || !room.open || room.hasPassword) continue;
    // A room without the map property reads as -1.
    if (room_properties::IntOf(room.properties, room_keys::Map, -1) != static_cast<int>(wt)) continue;
    if (!room_properties::TextOf(room.properties, room_keys::Password).empty()) continue;
    if (room_properties::IntOf(room.properties, room_keys::Status, 0) == static_cast<int>(GameStatus::Lobby)) continue;
    return room;
  }
  return std::nullopt;
}

void MapChangeSystem::TriggerCollider() {
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  // At exactly 50 the question is not shown, at 49 it is. It also stays away during the pause
  // after a no and while the transition is up.
  if (!car || car->speed >= kSlowEnough || !_ready || Shown(transition)) return;
  Show(questionDialog, true);
}

void MapChangeSystem::RefuseToChangeMap() {
  _ready = false;
  Show(questionDialog, false);
  // Without the pause, a car that touches the trigger again right after a no would be asked at
  // once.
  StartRoutine(Readify(this), "Readify");
}

Routine MapChangeSystem::Readify(Ref<MapChangeSystem> self) {
  co_await Seconds(kRefusalPause);
  self->_ready = true;
}

void MapChangeSystem::ChangeMap() {
  Show(questionDialog, false);
  LeaveRoom();
  // Kept in a member because the room callbacks need it after this method has returned.
  _newWeather = GetWeather();
  Log::Info("The gate takes the player to the map {}", static_cast<int>(_newWeather));
  StartRoutine(InitiateStuff(this, _newWeather), "InitiateStuff");
  Show(transition, true);
  for (const Ref<Selectable>& button : _buttons) {
    if (button) button->interactable = false;
  }
}

Routine MapChangeSystem::InitiateStuff(Ref<MapChangeSystem> self, Weather wt) {
  // Set first, since the room callbacks ignore events that arrive without it.
  self->_isComingFromMapChanger = true;
  co_await Seconds(1);
  // Leaving the old room takes a while, and the lobby can only be joined once the client is ready
  // again.
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  realtime::RealtimeClient& client = RelayClient::Client();
  while (!client.InLobby()) {
    client.JoinLobby();
    co_await Until([&client] { return client.InLobby(); });
  }
  // The lobby's room list comes after it is joined.
  co_await Seconds(1);
  const std::optional<realtime::RoomInfo> room = GetSuitableRoom(wt);
  API::CameFromMapChangerBoolean = true;
  if (room) {
    Log::Info("Found a valid room, joining it; {}", room->name);
    while (!client.JoinRoom(room->name)) co_await NextFrame();
    Log::Info("Joined the room; {}", room->name);
    // The routine ends here; the joined callback goes on with the map.
    co_return;
  }
  const std::string name = RealtimeLobbyView::GiveRoomName();
  // Made with the status Ingame, because GetSuitableRoom passes over rooms in the Lobby status and
  // later travellers could not find it otherwise.
  const realtime::RoomOptions options =
      GetRoomOptions(PlayMode::Realtime, kRoomPlayers, "", wt, GameStatus::Ingame, SceneType::CITY, name);
  Log::Info("Making the room {} of the map {}", name, static_cast<int>(wt));
  while (!client.CreateRoom(name, options)) co_await NextFrame();
  co_await Until([] { return RelayClient::InRoom(); });
  co_await Seconds(1);
}

void MapChangeSystem::HandleRoomJoined() {
  if (!_isComingFromMapChanger) {
    Log::Error("It's not coming from mapchanger... So goodbye!");
    return;
  }
  Log::Info("Closing the message queue");
  LoadMapScene(_newWeather);
}

void MapChangeSystem::HandleCreateRoomFailed() {
  if (!_isComingFromMapChanger) return;
  Log::Error("CreateRoomFailed, trying to initiate again.");
  // The old routine may still be waiting for a room. Stopped first, it can't run beside the new
  // one and send requests of its own.
  StopRoutine("InitiateStuff");
  StartRoutine(InitiateStuff(this, _newWeather), "InitiateStuff");
}

void MapChangeSystem::HandleJoinRoomFailed(int, const std::string&) {
  if (!_isComingFromMapChanger) return;
  Log::Error("OnRelayJoinRoomFailed, trying to initiate again.");
  // Starting over reads the room list again, so a room that has filled up meanwhile can be passed
  // over.
  StopRoutine("InitiateStuff");
  StartRoutine(InitiateStuff(this, _newWeather), "InitiateStuff");
}

// ---- MapChangeSystemCollider

void MapChangeSystemCollider::OnStart() {
  const auto map = Constants::weatherMapCouple.find(MapManager::SceneWeather());
  // A map missing from the table keeps the trigger; only a known and different city removes it.
  if (map != Constants::weatherMapCouple.end() && map->second != mapType) {
    Object().Destroy();
    return;
  }
  if (Ref<SceneObject> parent = Object().Parent()) _mapChangeSystem = parent->Get<MapChangeSystem>();
}

void MapChangeSystemCollider::OnTriggerEnter(Collider& other) {
  if (!other.Object().HasTag("Player") || !_mapChangeSystem) return;
  // Other players' cars can enter the trigger on this machine too, and they must not open the
  // question for the local player.
  if (!local_car::InRoom() || !local_car::IsMine(other.Object().Root())) return;
  _mapChangeSystem->TriggerCollider();
}

}  // namespace zt
