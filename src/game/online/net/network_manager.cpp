/*
 * Brings the local player's car into an online city and keeps the scene in step with the room. The
 * master spawns its car at start from a random spawn point, while other clients spawn theirs when
 * a pose arrives as an event; both ways end in the same room-wide instantiation. Waking must come
 * first, as it opens the gate for events and starts the timer that lets held messages flow. The
 * drag race check at the end reads the resulting car's speed together with the room's properties.
 */
#include "game/online/net/network_manager.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/joined_text.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/spawn_points.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr float kResumeDelay = 1.5f;   ///< Seconds of game time before the held messages flow again.
constexpr float kCleanUpDelay = 2.5f;  ///< Seconds of game time after an arrival or a departure.

// Event content comes from other clients, so its type is tested before it is read. An empty result
// means the event is to be dropped, and the warning has already been logged.
std::optional<std::string> TextContent(const realtime::Value& content, std::string_view what) {
  if (content.Is<std::string>()) return content.As<std::string>();
  Log::Warning("[realtime] dropped a {} whose content is not a text", what);
  return std::nullopt;
}

}  // namespace

Ref<SceneObject> NetworkManager::localCar() const {
  if (localCr_) return localCr_;
  if (const PlayerInfo* mine = Players::FindByName(RelayClient::PlayerName())) return mine->playerObj;
  return {};
}

void NetworkManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate must leave before the next lines, or it would wipe the player registry that the
  // first manager is using.
  if (IsDuplicate()) return;
  Players::allPlayers.reset();
  if (RelayClient::IsMasterClient()) {
    RelayClient::Client().SetRoomProperties({{room_keys::Status, static_cast<int32_t>(GameStatus::Ingame)}});
  }
  // The delay gives `OnEnable` time to add its handlers before the queue is released, so the held
  // events find a listener.
  StartRoutine(ResumeQueue(this), "ResumeQueue");
  listening_ = true;
}

void NetworkManager::OnEnable() {
  // The menu made the connection; a city driven without one has nothing to hear.
  if (!RelayClient::Exists()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.eventReceived.Add(this, &NetworkManager::Received);
  client.playerEntered.Add(this, [this](const realtime::Player& player) {
    Log::Info("{} has joined the game", player.nickname);
    if (joinedText) joinedText->FadeToZero(player.nickname);
    StartRoutine(CleanUpMemory(this));
  });
  client.playerLeft.Add(this, [this](const realtime::Player&) { StartRoutine(CleanUpMemory(this)); });
  client.disconnected.Add(this, [this](const std::string&) { Disconnected(); });
}

void NetworkManager::OnDisable() {
  listening_ = false;
  if (!RelayClient::Exists()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  // These are the same four events that `OnEnable` subscribes to; an event added there must be
  // listed here too, or its handler would stay attached after disabling.
  for (EventBase* event : std::initializer_list<EventBase*>{&client.eventReceived, &client.playerEntered,
                                                            &client.playerLeft, &client.disconnected}) {
    event->RemoveAll(Ref<const Tracked>(this));
  }
}

void NetworkManager::OnStart() {
  if (OrvanePrefs::GetString("currentMode", "offlineGameplay") == "OTD") return;
  // Clients that are not the master stop here and get their car through `R_Init` instead.
  if (!RelayClient::IsMasterClient() || !AuthenticationRelay::InOneOfTheRealtimeMaps()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.RaiseEvent(static_cast<uint8_t>(EEventType::R_StartGame), {}, {.target = realtime::Target::All});
  const Weather map = room_properties::MapOf(client.RoomProperties()).value_or(Weather::BigCity);
  Ref<SceneObject> point = SpawnablePoint::GetRandomTransform(map);
  // Without a spawn point the car starts one unit above the origin with no rotation; the
  // quaternion takes `w` first, so (1, 0, 0, 0) is the identity.
  const Vec3 position = point ? point->Position() : Vec3(0, 1, 0);
  const Quat rotation = point ? point->Rotation() : Quat(1, 0, 0, 0);
  Log::Info("The own car starts the room at ({:.1f}, {:.1f}, {:.1f})", position.x, position.y, position.z);
  if (SceneObject* car = SpawnOwnCar(position, rotation)) carHolder = Ref<SceneObject>(car);
}

SceneObject* NetworkManager::SpawnOwnCar(Vec3 position, Quat rotation) {
  SceneObject* car = SpawnOwnRoomCar(position, rotation);
  // On failure both the spawned flag and the remembered car stay as they were, so `HasSpawned`
  // reports only cars that were really made.
  if (!car) return nullptr;
  spawned_ = true;
  localCr_ = Ref<SceneObject>(car);
  return car;
}

SceneObject* SpawnOwnRoomCar(Vec3 position, Quat rotation) {
  return SpawnOwnRoomCar(position, rotation, Database::Instance().CurrentCar());
}

SceneObject* SpawnOwnRoomCar(Vec3 position, Quat rotation, std::string id) {
  // `id` is a copy, so the fallback to "m1" changes neither the caller's text nor the profile. The
  // customization further down then gets the name of the car actually made.
  if (!Resources::Exists<Template>("Cars/" + id)) id = "m1";
  SceneObject* car = RelayClient::Session().Instantiate("Cars/" + id, position, rotation, 0);
  if (!car) {
    Log::Error("The own car {} could not be made in the room", id);
    return nullptr;
  }
  // Exactly one of two things follows for a car with a controller: its customization is told of
  // the spawn, or, lacking one, the scene-wide event is raised from here. A car without a
  // controller is still returned.
  if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) {
    controller->SetEnabled(true);
    if (Ref<CarCustomization> customization = car->Get<CarCustomization>()) {
      customization->currentCarName = id;
      customization->CarSpawned();
    } else {
      KVD_SceneManager::carSpawned.Raise(*controller);
    }
  }
  return car;
}

void NetworkManager::Received(uint8_t code, const realtime::Value& content, int sender) {
  if (!listening_) return;
  switch (static_cast<EEventType>(code)) {
    case EEventType::R_Init: {
      const std::optional<std::string> text = TextContent(content, "spawn pose");
      if (!text) return;
      const std::optional<SpawnPointTransforms> pose = TryFromJsonText<SpawnPointTransforms>(*text);
      if (!pose) {
        Log::Warning("[realtime] dropped a spawn pose that does not read");
        return;
      }
      const Vec3 position(pose->posx, pose->posy, pose->posz);
      // The scalar part comes first in the constructor, though it is the last to be named in most
      // pose layouts. All seven numbers are checked before normalizing, because one NaN or
      // infinity would spread through the whole rotation.
      const Quat raw(pose->rotw, pose->rotx, pose->roty, pose->rotz);
      if (!IsFinite(position) || !IsFinite(Vec3(raw.x, raw.y, raw.z)) || !std::isfinite(raw.w)) {
        Log::Warning("[realtime] dropped a spawn pose that is not finite");
        return;
      }
      Log::Info("The room gave the own car its place at ({:.1f}, {:.1f}, {:.1f}), from player {}", position.x,
                position.y, position.z, sender);
      SpawnOwnCar(position, Normalized(raw));
      // Only the first pose counts.
      listening_ = false;
      return;
    }
    case EEventType::R_CollisionInfo: {
      const std::optional<std::string> text = TextContent(content, "ghosting table");
      if (!text) return;
      using Table = OrderedMap<std::string, std::vector<std::string>>;
      const std::optional<Table> table = TryFromJsonText<Table>(*text);
      if (!table) {
        Log::Warning("[realtime] dropped a ghosting table that does not read");
        return;
      }
      Log::Info("The room's ghosting table arrived from player {}, with {} players", sender, table->size());
      if (Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance()) {
        // The system's variables are refreshed before the table is handed over. It is also told
        // whether the sender is the master, and the delayed check starts only if it reports true.
        system->RefreshVariables();
        if (system->ReceiveTable(*table, sender == RelayClient::Client().MasterActor())) {
          StartRoutine(CollisionPreventionSystem::CheckWithDelay(system));
        }
      }
      return;
    }
    default:
      return;
  }
}

void NetworkManager::Disconnected() {
  Log::Info("The online city lost the relay");
  onDisconnectedFromRelayEvent.Raise();
}

Routine NetworkManager::ResumeQueue(Ref<NetworkManager>) {
  co_await Seconds(kResumeDelay);
  // The connection may have gone during the wait, so its existence is tested again.
  if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
}

Routine NetworkManager::CleanUpMemory(Ref<NetworkManager>) {
  // Each arrival or departure starts its own wait: two players joining one second apart lead to
  // unloads 2.5 and 3.5 seconds after the first joined.
  co_await Seconds(kCleanUpDelay);
  Resources::UnloadUnused();
}

// ---- PlayerManagerInGame

void PlayerManagerInGame::OnWake() {
  // The first one to wake stays; a later one destroys its whole scene object, not just this
  // component.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void PlayerManagerInGame::OnDestroy() {
  // A destroyed duplicate also passes here, and without the comparison it would clear the pointer
  // to the one still in use.
  if (instance_.Get() == this) instance_ = nullptr;
}

// A speed of 79 passes and 80 refuses, and with no car found the speed is not considered. Outside
// a room the answer is then yes. In a room a missing "DragRace" property also means yes, but one
// that is present must be a boolean false: true, or a value of another type, refuses.
bool PlayerManagerInGame::IsReadyForDragRace() const {
  if (isCharacter || isMods) return false;
  Ref<SceneObject> car;
  if (Ref<NetworkManager> manager = NetworkManager::Instance()) car = manager->localCar();
  if (car) {
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>(); controller && controller->speed >= 80) {
      return false;
    }
  }
  if (!RelayClient::InRoom()) return true;
  const realtime::Value* race = room_properties::Find(RelayClient::Client().RoomProperties(), "DragRace");
  if (!race) return true;
  return race->Is<bool>() && !race->As<bool>();
}

}  // namespace zt
