/*
 * Runs each networked car in a city room: it wakes, announces its owner's name and joins the
 * shared Players::allPlayers list until it is disabled. OnWake must load the events first, because
 * Bindings pairs those assets with handlers for OnStart to attach and OnDestroy to detach.
 * Arrivals reach OnPlayerArrived through the room callback or an R_PlayerLoaded event, and are
 * answered with a ghosting table and a spawn pose. The owner's delayed name call comes back
 * through OnRemoteCall to PlayerNameSerializeee, which registers the car, enables the controllers
 * and sets plate, markers and look. Names and dress come from the sender's player record in the
 * room, so those properties must be published before the name call arrives.
 */
#include "game/online/freeroam/nw_player_syncer.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/customization/car_customization.h"
#include "game/data/constants.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/freeroam/mainmap_syncer.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/world/spawn_points.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr Color kGameMasterYellow{1, 0.92f, 0.016f, 1};

// An unset "currentMode" reads as "offlineGameplay", so the answer is then false.
bool InTrafficDriving() { return OrvanePrefs::GetString("currentMode", "offlineGameplay") == "OTD"; }

/// The ghosting table as the arrival event carries it: user name to the user names blocked.
std::string PreventJson(const OrderedMap<std::string, std::vector<std::string>>& table) {
  // A table where ada blocks bo and cem becomes {"ada":["bo","cem"]}; a name that blocks nobody
  // keeps an empty array.
  Json::Object members;
  for (const auto& [name, blocked] : table) {
    Json::Array names;
    for (const std::string& each : blocked) names.emplace_back(each);
    members.emplace_back(name, Json(std::move(names)));
  }
  return Json(std::move(members)).Dump();
}

}  // namespace

Ref<realtime::NetworkView> NwPlayerSyncer::View() const { return Object().Get<realtime::NetworkView>(); }

// A car without a network view counts as the player's own, so the local setup still runs on it.
bool NwPlayerSyncer::IsMine() const {
  Ref<realtime::NetworkView> view = View();
  return !view || view->IsMine();
}

// Without a view the call is dropped silently.
void NwPlayerSyncer::CallOnView(std::string_view method, realtime::CallTarget target, realtime::ValueArray arguments) {
  if (Ref<realtime::NetworkView> view = View()) view->Call(method, target, std::move(arguments));
}

// The pairs are built anew from the asset fields on every call, so before OnWake has loaded them
// the events are empty. Attaching and detaching both read this one table, which keeps the two in
// step.
std::vector<std::pair<Asset<GameEvent>, void (NwPlayerSyncer::*)()>> NwPlayerSyncer::Bindings() const {
  return {{onShowQuizEmote, &NwPlayerSyncer::SendEmoteRpc},
          {onOpenCloseNameTexts, &NwPlayerSyncer::OpenCloseNamesTexts},
          {playNetworkHorn, &NwPlayerSyncer::SendHornPlayRpc},
          {stopNetworkHorn, &NwPlayerSyncer::SendHornStopRpc},
          {onClickMap, &NwPlayerSyncer::OnClickedToMiniMap}};
}

void NwPlayerSyncer::OnWake() {
  ListenToEvents(true);
  // The list is shared by all cars, so the first one to wake creates it and later ones must not
  // replace it.
  if (!Players::allPlayers) Players::allPlayers.emplace();
  onShowQuizEmote = Resources::Load<GameEvent>("Events/Quiz/onShowQuizEmote");
  onOpenCloseNameTexts = Resources::Load<GameEvent>("Events/Realtime/OpenCloseNameTexts");
  playNetworkHorn = Resources::Load<GameEvent>("Events/Realtime/Horn/playNetworkHorn");
  stopNetworkHorn = Resources::Load<GameEvent>("Events/Realtime/Horn/stopNetworkHorn");
  onClickMap = Resources::Load<GameEvent>("Events/Realtime/onClickMap");
  nameSyncer = Object().GetInChildren<NameSyncer>(Inactive::Include);
  emoteSyncer = Object().Get<EmoteSyncer>();
  minimapSyncer = Object().GetInChildren<MinimapSyncer>(Inactive::Include);
  mainmapSyncer = Object().GetInChildren<MainmapSyncer>(Inactive::Include);
  // This needs the name syncer found just above, and only the own car's title follows the saved
  // setting.
  if (IsMine() && nameSyncer) {
    nameSyncer->OpenCloseMyTitle(Database::Instance().ShowOnlineHolder());
    nameSyncer->DrawUnderOthers();
  }

  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  // The master doesn't announce itself; outside traffic driving it sets the room's flags instead,
  // passing the current player limit back unchanged.
  if (!client.IsMaster()) {
    // Every car that appears here tells the master that this client has a scene to be answered in.
    client.RaiseEvent(static_cast<uint8_t>(EEventType::R_PlayerLoaded), realtime::Value(client.ActorNumber()),
                      {.target = realtime::Target::Master});
  } else if (!InTrafficDriving()) {
    client.SetRoomFlags(true, true, client.RoomMaxPlayers());
  }
}

void NwPlayerSyncer::OnStart() {
  // Only the own car binds the overlay's listeners. If every copy did, one press of the horn would
  // run the handler once for each car in the scene.
  if (IsMine()) {
    if (Ref<SceneObject> holder = Object().Find("Serializer(Clone)/Listeners")) {
      listeners = holder->GetAllInChildren<GameEventListener>(Inactive::Include);
    }
    InitializeListeners();
  }
  StartRoutine(DelayedStart(this));
  Log::Info("MY USER ID = {}", RelayClient::PlayerName());
}

// The coroutine is static and takes the Ref by value, so its frame holds its own handle across the
// wait. It starts on every car, but on another player's copy it ends after the delay without a
// call.
Routine NwPlayerSyncer::DelayedStart(Ref<NwPlayerSyncer> self) {
  co_await Seconds(kAnnounceDelay);
  if (!self->IsMine()) co_return;
  // Buffered, so that players who come later hear it too; the sender hears it back like everyone else.
  self->CallOnView(kNameCall, realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
}

void NwPlayerSyncer::InitializeListeners() {
  for (const Ref<GameEventListener>& listener : listeners) {
    if (!listener) continue;
    for (const auto& [event, handler] : Bindings()) {
      // The test for an empty event keeps a failed load from matching a listener that has no event
      // either. The first match wins, so a listener gets at most one handler.
      if (event && listener->Event == event) {
        listener->Response.Add(this, handler);
        break;
      }
    }
  }
}

// Only the master client answers this event, and the payload's type is checked before As reads it
// as an actor number.
void NwPlayerSyncer::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(EEventType::R_PlayerLoaded)) return;
  if (!content.Is<int32_t>() || !RelayClient::IsMasterClient()) return;
  // Each player announces only their own arrival.
  const int actor = content.As<int32_t>();
  // With sender 3 and content 5 the event is dropped; with sender 3 and content 3 player 3 gets an
  // answer.
  if (actor != sender) {
    Log::Warning("Player {} announced the arrival of player {}; ignored", sender, actor);
    return;
  }
  OnPlayerArrived(actor);
}

void NwPlayerSyncer::OnPlayerEnteredRoom(const realtime::Player& player) { OnPlayerArrived(player.actor); }

void NwPlayerSyncer::OnPlayerArrived(int actor) {
  if (InTrafficDriving() || !RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  // The map comes from the room's property, else from the active scene's name, else it is Day.
  const Weather map = room_properties::MapOf(client.RoomProperties())
                          .value_or(Constants::WeatherOfScene(Scenes::Active().Name()).value_or(Weather::Day));
  Ref<SceneObject> point = SpawnablePoint::GetRandomTransform(map);
  const realtime::EventOptions toThem{.target = realtime::Target::Actors, .actors = {actor}};
  // The ghosting table goes out before the spawn point is checked, so the player gets it even on a
  // map without one. A failure here is caught and logged, so that the pose below is still sent.
  if (Ref<CollisionPreventionSystem> ghosting = CollisionPreventionSystem::Instance()) {
    try {
      client.RaiseEvent(static_cast<uint8_t>(EEventType::R_CollisionInfo),
                        realtime::Value(PreventJson(ghosting->PreventDict)), toThem);
    } catch (const std::exception& failure) {
      Log::Error("The ghosting table for player {} was not sent: {}", actor, failure.what());
    }
  }
  if (!point) {
    Log::Warning("The map {} has no spawn point for player {}", static_cast<int>(map), actor);
    return;
  }
  const Vec3 at = point->Position();
  const Quat turn = point->Rotation();
  // Seven numbers in a fixed order: position x, y, z, then the quaternion x, y, z, w.
  const SpawnPointTransforms pose(at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w);
  client.RaiseEvent(static_cast<uint8_t>(EEventType::R_Init), realtime::Value(ToJson(pose).Dump()), toThem);
}

bool NwPlayerSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray&,
                                  const realtime::MessageInfo& info) {
  // Only the name call is handled here; any other method gets false.
  if (method != kNameCall) return false;
  PlayerNameSerializeee(info);
  return true;
}

// Registers and dresses the car in one pass, on the owner's client and on every other client. The
// order matters: the name must be in myInfo before the list takes it, and the markers must be set
// before NoteDress reads them.
void NwPlayerSyncer::PlayerNameSerializeee(const realtime::MessageInfo& info) {
  Ref<realtime::NetworkView> view = View();
  if (!view || !RelayClient::InRoom()) return;
  // The name is the sender's own room name, and only the car's owner names it: the call's argument is never
  // believed, so nobody registers a car under another player's name or game-master mark.
  const realtime::Player* sender = RelayClient::Client().FindPlayer(info.sender);
  // A sender who can't be found in the room has no record to take a name from, so that call is
  // dropped as well.
  if (!sender || info.sender != view->Owner()) {
    Log::Warning("Player {} named car {}, which is not theirs; ignored", info.sender, info.viewId);
    return;
  }
  const std::string& name = sender->nickname;
  myInfo = PlayerInfo(&Object(), {}, info.viewId);
  if (nameSyncer) {
    const bool gameMaster = Players::IsGameMaster(name);
    // Three cases: another player's game master gets the yellow prefixed plate and the icon, an
    // ordinary player gets the plain name, and a game master's plate on their own screen is left
    // as it was.
    if (gameMaster && name != RelayClient::PlayerName()) {
      if (nameSyncer->nameTm) {
        nameSyncer->nameTm->color = kGameMasterYellow;
        nameSyncer->nameTm->text = "[GameMaster] " + name;
      }
      nameSyncer->OpenGmIcon();
    } else if (!gameMaster && nameSyncer->nameTm) {
      nameSyncer->nameTm->text = name;
    }
    if (nameSyncer->mainmapNickname) nameSyncer->mainmapNickname->text = name;
    if (room_properties::BoolOf(sender->properties, player_keys::IsSub)) nameSyncer->OpenGclubIcon();
  }
  myInfo.playerName = name;
  if (!Players::allPlayers) Players::allPlayers.emplace();
  Players::allPlayers->push_back(myInfo);
  // Tells OnDisable that there is an entry to take out; a car whose name never arrived has none.
  registered_ = true;
  EnableRegisteredCars();
  Log::Info("{} drives car {} in the room, in colour {}", name, info.viewId,
            room_properties::TextOf(sender->properties, player_keys::ColorInfo));
  // The own car sets up both maps for the local player. A copy takes the look its owner published,
  // gets a main-map marker under its name and is watched until it moves.
  if (view->IsMine()) {
    if (nameSyncer) nameSyncer->SetNameHolders(info.sender);
    if (minimapSyncer) minimapSyncer->SetMinimap();
    if (mainmapSyncer) mainmapSyncer->SetMainMap();
  } else {
    DressRemoteCar(*sender);
    if (nameSyncer) nameSyncer->SetNameHolders(info.sender);
    if (mainmapSyncer) mainmapSyncer->SetMainmapForInLocal(name);
    StartRoutine(WatchDriving(this, Object().Position()));
  }
  NoteDress(name);
  if (Ref<IngamePlayerList> list = IngamePlayerList::Instance()) list->PlayerConnected(*sender);
}

void NwPlayerSyncer::NoteDress(const std::string& name) const {
  // The colour that the marker shows, by its name in the room's colour table.
  std::string marker = "none";
  if (Ref<SceneObject> icon = Object().Find("Serializer(Clone)/MainMapIcon")) {
    if (Ref<SpriteRenderer> sprite = icon->Get<SpriteRenderer>()) {
      // "none" stays when the icon, its sprite or a matching colour is missing. The search runs to
      // the end, so if two names share a colour the last one is logged.
      for (const auto& [key, colour] : PlayerManager::pColors) {
        if (colour == sprite->color) marker = key;
      }
    }
  }
  const std::string plate = nameSyncer && nameSyncer->nameTm ? nameSyncer->nameTm->text : std::string();
  const std::string number = nameSyncer && nameSyncer->numberTm ? nameSyncer->numberTm->text : std::string();
  Log::Info("Plate of {}: \"{}\" number {}; main-map marker {}", name, plate, number, marker);
}

Routine NwPlayerSyncer::WatchDriving(Ref<NwPlayerSyncer> self, Vec3 from) {
  constexpr float kDriven = 15;  ///< Metres from where the name arrived.
  while (Distance(self->Object().Position(), from) < kDriven) co_await RealSeconds(0.5);
  Log::Info("{}'s car drives in the room", self->myInfo.playerName);
}

// Goes over every registered car, not just the newest, and sets the same state again on those
// already enabled. The list must exist, since it is dereferenced unchecked; PlayerNameSerializeee
// creates it first.
void NwPlayerSyncer::EnableRegisteredCars() {
  for (const PlayerInfo& entry : *Players::allPlayers) {
    if (!entry.playerObj) continue;
    Ref<KVD_CarControllerV3> controller = entry.playerObj->Get<KVD_CarControllerV3>();
    if (!controller) continue;
    Ref<realtime::NetworkView> view = entry.playerObj->Get<realtime::NetworkView>();
    const bool mine = !view || view->IsMine();
    // Exactly one of the two flags is true: the own car obeys the local controls, a copy is driven
    // from outside. The component is enabled in both cases.
    controller->externalController = !mine;
    controller->canControl = mine;
    controller->SetEnabled(true);
  }
}

void NwPlayerSyncer::DressRemoteCar(const realtime::Player& sender) {
  const std::string data = room_properties::TextOf(sender.properties, player_keys::Data);
  // Parsing gives no value on bad text instead of throwing, so a bad summary doesn't stop the
  // registration that called this.
  const std::optional<ZtPlayerData> summary = TryFromJsonText<ZtPlayerData>(data);
  Ref<CarCustomization> look = Object().Get<CarCustomization>();
  // A missing or unreadable summary keeps the car's own look.
  if (summary && look) look->LoadOnline(summary->carProperty);
}

void NwPlayerSyncer::OnDisable() {
  RelayCallbacks::OnDisable();
  ListenToEvents(false);
  if (!registered_ || !Players::allPlayers) return;
  registered_ = false;
  auto& all = *Players::allPlayers;
  // Both the id and the object must match, so another car's entry under the same id is left alone.
  const auto mine = std::find_if(all.begin(), all.end(), [&](const PlayerInfo& entry) {
    return entry.id == myInfo.id && entry.playerObj.Get() == &Object();
  });
  if (mine != all.end()) all.erase(mine);
}

void NwPlayerSyncer::OnDestroy() {
  // The name is filled only by a completed name call, so the player list hears of a departure only
  // for a car it was told about. It must outlast OnDisable, which removes the list entry but
  // leaves myInfo as it is.
  if (!IsMine() && !myInfo.playerName.empty()) {
    Log::Info("{}'s car left the room", myInfo.playerName);
    if (Ref<IngamePlayerList> list = IngamePlayerList::Instance()) list->PlayerDisconnected(myInfo.playerName);
  }
  for (const Ref<GameEventListener>& listener : listeners) {
    if (!listener) continue;
    // Which handler each listener got isn't recorded, so all the pairs are removed. The responses
    // were given this object's pointer and must lose it before the object goes.
    for (const auto& [event, handler] : Bindings()) listener->Response.Remove(this, handler);
  }
}

void NwPlayerSyncer::OpenCloseNamesTexts() {
  if (nameSyncer) nameSyncer->OpenCloseNames();
}

void NwPlayerSyncer::OnClickedToMiniMap() {
  if (minimapSyncer) minimapSyncer->OnClickToMap();
}

}  // namespace zt
