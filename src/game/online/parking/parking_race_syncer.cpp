/*
 * Ties a networked car to the parking race on both sides of the connection. On starting, the own
 * car announces itself, binds its emote and horn listeners and then sends its name, while a copy
 * is dressed from its owner's published data. Incoming calls go through one gate that compares the
 * sender with the car's owner, then are told apart by name and by the shape of their arguments
 * before reaching the race script or the data board. The name call enters the car in a shared
 * player list, and disabling a copy removes it.
 */
#include "game/online/parking/parking_race_syncer.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/customization/car_customization.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr double kNameDelay = 0.25;  ///< Seconds after the first frame that the own car announces its name.

// Guards the As calls that follow it: the count has to match exactly and each argument has to hold
// text. For a count of 2, ("a", "b") passes, while ("a", 3) and ("a") do not.
bool Texts(const realtime::ValueArray& arguments, size_t count) {
  if (arguments.size() != count) return false;
  for (const realtime::Value& value : arguments) {
    if (!value.Is<std::string>()) return false;
  }
  return true;
}

bool Ints(const realtime::ValueArray& arguments, size_t count) {
  if (arguments.size() != count) return false;
  for (const realtime::Value& value : arguments) {
    if (!value.Is<int32_t>()) return false;
  }
  return true;
}

// An unknown player, a missing "issub" and one that is not a boolean all count as no member.
bool IsClubMember(int actor) {
  const realtime::Player* player = RelayClient::Client().FindPlayer(actor);
  if (!player) return false;
  for (const auto& [key, value] : player->properties) {
    if (key == "issub" && value.Is<bool>()) return value.As<bool>();
  }
  return false;
}

}  // namespace

// All or nothing: [2, 0, 1] gives those three numbers, [2, "x"] gives no value, and an empty array
// gives an empty order, which is still a value.
std::optional<std::vector<int>> ParkingRaceSyncer::OrderOf(const realtime::Value& value) {
  if (!value.Is<realtime::ValueArray>()) return std::nullopt;
  std::vector<int> order;
  for (const realtime::Value& item : value.As<realtime::ValueArray>()) {
    if (!item.Is<int32_t>()) return std::nullopt;
    order.push_back(item.As<int32_t>());
  }
  return order;
}

void ParkingRaceSyncer::OnWake() {
  // Created once and shared by the cars: a second emplace would replace the list and lose those
  // already entered.
  if (!Players::allPlayers) Players::allPlayers.emplace();
  onShowQuizEmote = Resources::Load<GameEvent>(emote_assets::kShowEmote);
  playNetworkHorn = Resources::Load<GameEvent>("Events/Realtime/Horn/playNetworkHorn");
  stopNetworkHorn = Resources::Load<GameEvent>("Events/Realtime/Horn/stopNetworkHorn");
  nameSyncer = Object().GetInChildren<NameSyncer>(Inactive::Include);
  emoteSyncer = Get<EmoteSyncer>();
}

void ParkingRaceSyncer::InitializeListeners() {
  const std::pair<const Asset<GameEvent>&, void (ParkingRaceSyncer::*)()> bindings[] = {
      {onShowQuizEmote, &ParkingRaceSyncer::SendEmoteRpc},
      {playNetworkHorn, &ParkingRaceSyncer::SendHornPlayRpc},
      {stopNetworkHorn, &ParkingRaceSyncer::SendHornStopRpc}};
  for (const Ref<GameEventListener>& listener : listeners) {
    for (const auto& [event, handler] : bindings) {
      // The test of event keeps a listener without an event from matching an asset that did not
      // load, since both would compare equal as null.
      if (listener && event && listener->Event == event) listener->Response.Add(this, handler);
    }
  }
}


bool ParkingRaceSyncer::IsOwnCar() const {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  return view && view->IsMine();
}

void ParkingRaceSyncer::OnStart() {
  // Neither car can touch the other: a copy only follows its owner's stream.
  PutOnRaceCarLayer(Object());
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (view && view->IsMine()) {
    // With this single text the receiver just writes a log line; the form with a second argument
    // carries the stop order.
    view->Call("StartTimer", realtime::CallTarget::AllBuffered, {RelayClient::PlayerName()});
    // The list has to be filled before InitializeListeners, which binds what it finds there.
    if (Ref<SceneObject> holder = Object().Find("Serializer(Clone)/Listeners")) {
      listeners = holder->GetAllInChildren<GameEventListener>(Inactive::Include);
    }
    InitializeListeners();
    StartRoutine(DelayedStart(this), "DelayedStart");
  } else if (view) {
    DressOpponentCar(view->Owner());
  }
  Log::Info("MY USER ID = {}", RelayClient::PlayerName());
}

void ParkingRaceSyncer::DressOpponentCar(int owner) {
  const realtime::Player* rival = RelayClient::Exists() ? RelayClient::Client().FindPlayer(owner) : nullptr;
  Ref<CarCustomization> look = Get<CarCustomization>();
  if (!rival || !look) return;
  const std::optional<ZtPlayerData> summary =
      TryFromJsonText<ZtPlayerData>(room_properties::TextOf(rival->properties, player_keys::Data));
  // Without a readable summary the car keeps its factory look.
  if (summary) look->LoadOnline(summary->carProperty);
}

// The Ref is tested again after the wait, because the car may be gone by then.
Routine ParkingRaceSyncer::DelayedStart(Ref<ParkingRaceSyncer> self) {
  co_await Seconds(kNameDelay);
  if (!self) co_return;
  if (Ref<realtime::NetworkView> view = self->Get<realtime::NetworkView>(); view && view->IsMine()) {
    view->Call("ParkingPlayerNameSerializeee", realtime::CallTarget::AllBuffered, {RelayClient::PlayerName()});
  }
}

void ParkingRaceSyncer::OnDisable() {
  // The own car keeps its entry when disabled; a copy that was not registered has none to remove.
  if (IsOwnCar() || !myInfo || !Players::allPlayers) return;
  std::erase_if(*Players::allPlayers, [this](const PlayerInfo& entry) {
    return entry.id == myInfo->id && entry.playerName == myInfo->playerName;
  });
}

bool ParkingRaceSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                     const realtime::MessageInfo& info) {
  static constexpr std::string_view kMethods[] = {"StartTimer",   "ConnectScene", "SyncNameIcon",
                                                  "SyncBusStops", "RelayTestListen", "ParkingPlayerNameSerializeee"};
  // False tells the caller that the call is not one of these; a known call gives true even when it
  // is dropped for its sender or its arguments.
  if (std::find(std::begin(kMethods), std::end(kMethods), method) == std::end(kMethods)) return false;
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // A car speaks only for its owner: a call about it from anybody else changes nothing.
  if (!view || !RelayClient::Exists() || info.sender != view->Owner()) {
    Log::Warning("[parking] dropped the call {} on a car that is not the sender's", method);
    return true;
  }
  Ref<ParkRaceStartPointScript> race = ParkRaceStartPointScript::activeScript;
  Ref<ParkinRaceGameDatas> board = ParkinRaceGameDatas::activescript;
  // The one name covers two shapes, so the argument check is part of choosing the branch: text
  // alone is logged, text with an array of integers goes on to the board. A second argument that
  // OrderOf refuses ends the call without the warning below.
  if (method == "StartTimer" && Texts(arguments, 1)) {
    const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
    Log::Info("OwnerID {} infoID {}", RelayClient::PlayerName(), sender ? sender->name : std::string());
  } else if (method == "StartTimer" && arguments.size() == 2 && arguments[0].Is<std::string>()) {
    const std::optional<std::vector<int>> order = OrderOf(arguments[1]);
    if (!order) return true;
    std::string joined;
    for (const int index : *order) joined += (joined.empty() ? "" : ",") + std::to_string(index);
    Log::Error("[P] StartTimer() : name: {}   levels : {}", arguments[0].As<std::string>(), joined);
    // Only the master's order is shared.
    const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
    if (board && sender && sender->isMaster) board->OtherIngame(sender->name, *order);
  } else if (method == "ConnectScene" && Ints(arguments, 1)) {
    const int actor = arguments[0].As<int32_t>();
    Log::Error("[P] ConnectScene() : {}", actor);
    // The number in the call has to be the sender's own: from sender 2 the argument 2 connects,
    // while 3 is logged and goes no further.
    if (actor == info.sender && race) race->ConnectScene(actor);
  } else if (method == "SyncNameIcon" && Texts(arguments, 2)) {
    Log::Error("[P] SyncNameIcon() : icon: {}   usernmae : {}", arguments[0].As<std::string>(),
               arguments[1].As<std::string>());
    // The name shown is the sender's own, whatever the call says.
    const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
    if (board && sender) board->SyncPlayerDatas(arguments[0].As<std::string>(), sender->name);
  } else if (method == "SyncBusStops" && Ints(arguments, 2)) {
    Log::Error("[P] StartTimer() : level: {}   score : {}", arguments[0].As<int32_t>(), arguments[1].As<int32_t>());
    if (race) race->ChangeOtherPlayerBusStops(arguments[0].As<int32_t>(), arguments[1].As<int32_t>());
  } else if (method == "RelayTestListen" && Texts(arguments, 1)) {
    Log::Error("LAN BU t ne  : {}", arguments[0].As<std::string>());
  } else if (method == "ParkingPlayerNameSerializeee" && Texts(arguments, 1)) {
    ParkingPlayerNameSerializeee(arguments[0].As<std::string>(), info);
  } else {
    Log::Warning("[parking] dropped the call {} with arguments of another shape", method);
  }
  return true;
}

// The name in the arguments is ignored in favour of the one the client knows for the sender. The
// first call that finds a sender sets myInfo and later ones return early, which keeps the car from
// being entered twice.
void ParkingRaceSyncer::ParkingPlayerNameSerializeee(const std::string&, const realtime::MessageInfo& info) {
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
  if (!sender || myInfo) return;
  const std::string& name = sender->name;
  myInfo = PlayerInfo(Ref<SceneObject>(&Object()), name, info.viewId);
  if (nameSyncer && nameSyncer->nameTm) {
    nameSyncer->nameTm->text = name;
    nameSyncer->nameTm->Object().SetActive(true);
  }
  if (nameSyncer && IsClubMember(info.sender)) nameSyncer->OpenGclubIcon();
  if (!Players::allPlayers) Players::allPlayers.emplace();
  Players::allPlayers->push_back(*myInfo);
  // Goes over the whole list and not just the new entry: the own car is set to obey the player,
  // the others to outside control. Entries whose object is gone are skipped.
  for (const PlayerInfo& entry : *Players::allPlayers) {
    if (!entry.playerObj) continue;
    Ref<KVD_CarControllerV3> controller = entry.playerObj->Get<KVD_CarControllerV3>();
    if (!controller) continue;
    Ref<realtime::NetworkView> carView = entry.playerObj->Get<realtime::NetworkView>();
    const bool mine = carView && carView->IsMine();
    controller->externalController = !mine;
    controller->canControl = mine;
    controller->SetEnabled(true);
  }
  if (!IsOwnCar() && nameSyncer) nameSyncer->ShowRacerName(name, info.sender);
}

}  // namespace zt
