/*
 * Carries a drag race's messages between the racers' cars. The own car packs a record as JSON and
 * calls a named method on its network view for the whole room; on arrival `OnRemoteCall` finds the
 * receiver by that name, and all receivers lead to `Receive`. There the record is parsed, its
 * sender checked against the racers it names, and the result handed to `DragRaceTest`, which holds
 * the race's state. `isRequestPlayer` blocks a second request until the race code clears it.
 */
#include "game/online/freeroam/drag_race_car.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/player_level.h"
#include "game/online/freeroam/drag_race_rpc_info.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/progression/reputation.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// These names are used both to send and to look up the receiver in `kReceivers`, so every player's
// program must agree on them.
constexpr const char* kRequest = "RPCSendRaceRequest";
constexpr const char* kAnswer = "RPCSendRaceRequestAnswer";
constexpr const char* kStart = "RPCSendRaceStart";
constexpr const char* kFinish = "RPCSendRaceFinish";
constexpr const char* kQuit = "RPCSendRaceQuit";

int OwnRank() {
  return static_cast<int>(ZTReputationInfo::GetReputationInfo(Database::Instance().ReputationPoint()).reputationType);
}

std::string OwnLevel() {
  return std::to_string(PlayerLevel::LevelOf(PlayerLevelThresholds(), Database::Instance().Xp()));
}

// Without an own car the speed is 0, so the speed limit does not stop a request.
float OwnSpeed() {
  Ref<KVD_CarControllerV3> controller = local_car::Controller();
  return controller ? controller->speed : 0;
}

}  // namespace

const std::vector<std::string>& DragRaceCar::DragRaceScenes() {
  static const std::vector<std::string> scenes{"BigCityMeshCombine", "ocean_city_dusk"};
  return scenes;
}

Ref<DragRaceCar> DragRaceCar::Own() {
  Ref<SceneObject> own = local_car::Object();
  return own ? own->Get<DragRaceCar>() : Ref<DragRaceCar>();
}

bool DragRaceCar::Challenge(const std::string& playerName, const std::string& playerIdnumber) {
  Ref<DragRaceCar> own = Own();
  if (!own || !DragRaceTest::IsReady() || own->isRequestPlayer) return false;
  own->SendRaceRequest(playerName, playerIdnumber);
  // The flag was false on entry, so finding it true here means that `SendRaceRequest` passed its
  // own checks and sent. An empty name or the player's own name, for example, leaves it false.
  return own->isRequestPlayer;
}

bool DragRaceCar::IsMine() const {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  return view && view->IsMine();
}

// The call goes to everyone including the sender, and the sender's own screen and race state
// change only when his message comes back. A car without a network view sends nothing.
void DragRaceCar::Send(std::string_view method, const DragRaceRPCInfo& info) {
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>()) {
    view->Call(method, realtime::CallTarget::All, {info.ToJsonText()});
  }
}

void DragRaceCar::SendRaceRequest(const std::string& requestPlayerName, const std::string& requestPlayerID) {
  Ref<DragRaceTest> race = DragRaceTest::Instance();
  if (!IsMine() || isRequestPlayer || (race && race->isPlaying) || OwnSpeed() >= kMostSpeed) return;
  if (requestPlayerName.empty() || requestPlayerName == RelayClient::PlayerName()) return;
  Log::Info("Drag race request to {} ({})", requestPlayerName, requestPlayerID);
  const DragRaceRPCInfo info(RelayClient::PlayerName(), requestPlayerName, OwnRank(), 0, OwnLevel(), "",
                             DragRaceRPCType::RaceRequest, false, 0, 0, 0, false, false);
  // Raised before the send, so that a change the returning message makes to the flag is not
  // overwritten afterwards.
  isRequestPlayer = true;
  Send(kRequest, info);
}

void DragRaceCar::SendRaceRequestAnswer(const DragRaceRPCInfo& info, bool answer) {
  if (!IsMine()) return;
  // The roles stay as in the request even though the other side is now sending: the requester's
  // name, rank and level are copied, and the own rank and level fill the challenged player's
  // places. Finish times are not passed, so they start as not finished.
  DragRaceRPCInfo reply(info.sendRequestPlayerID, info.receivePlayerID, info.sendRequestPlayerTitle, OwnRank(),
                        info.sendRequestPlayerLevel, OwnLevel(), DragRaceRPCType::RaceRequestAnswer, answer, 0, 0, 0,
                        false, false);
  Send(kAnswer, reply);
}

void DragRaceCar::SendRaceStart(DragRaceRPCInfo& info) {
  // The stamp is written into the caller's record as well. At server time 200 it becomes 205, and
  // both racers count down to that same moment however late the message reaches them.
  info.dragRaceStartTimer = static_cast<float>(RelayClient::Client().ServerTime() + kStartDelay);
  info.rpcType = DragRaceRPCType::RaceStart;
  if (IsMine()) Send(kStart, info);
}

void DragRaceCar::SendRaceFinish(const DragRaceRPCInfo& info) {
  if (IsMine()) Send(kFinish, info);
}

void DragRaceCar::SendRaceQuit(const DragRaceRPCInfo& info) {
  if (IsMine()) Send(kQuit, info);
}

namespace {

using Receiver = void (DragRaceCar::*)(const std::string&, const realtime::MessageInfo&);

// A new message needs a name above, a receiver and a row here; a name without a row is not taken
// by `OnRemoteCall`.
constexpr std::pair<std::string_view, Receiver> kReceivers[] = {
    {kRequest, &DragRaceCar::RPCSendRaceRequest}, {kAnswer, &DragRaceCar::RPCSendRaceRequestAnswer},
    {kStart, &DragRaceCar::RPCSendRaceStart},     {kFinish, &DragRaceCar::RPCSendRaceFinish},
    {kQuit, &DragRaceCar::RPCSendRaceQuit},
};

}  // namespace

bool DragRaceCar::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                               const realtime::MessageInfo& info) {
  const auto receiver = std::ranges::find(kReceivers, method, &std::pair<std::string_view, Receiver>::first);
  if (receiver == std::end(kReceivers)) return false;
  // A call with a known name but wrong arguments still returns true: it was meant for this
  // component and has been dealt with by dropping it. False is kept for names that are not in the
  // table.
  if (arguments.size() != 1 || !arguments[0].Is<std::string>()) {
    Log::Error("GetInfo null!!");
    return true;
  }
  (this->*receiver->second)(arguments[0].As<std::string>(), info);
  return true;
}

void DragRaceCar::RPCSendRaceRequest(const std::string& json, const realtime::MessageInfo& info) {
  Receive(json, info);
}
void DragRaceCar::RPCSendRaceRequestAnswer(const std::string& json, const realtime::MessageInfo& info) {
  Receive(json, info);
}
void DragRaceCar::RPCSendRaceStart(const std::string& json, const realtime::MessageInfo& info) { Receive(json, info); }
void DragRaceCar::RPCSendRaceFinish(const std::string& json, const realtime::MessageInfo& info) { Receive(json, info); }
void DragRaceCar::RPCSendRaceQuit(const std::string& json, const realtime::MessageInfo& info) { Receive(json, info); }

// What happens next depends on the record's `rpcType`, not on the name of the call. A finish, for
// instance, travels under `kFinish` with the type `FinishTime`; a record typed `RaceFinish` would
// be refused by `MaySend`.
void DragRaceCar::Receive(const std::string& json, const realtime::MessageInfo& message) {
  std::optional<DragRaceRPCInfo> info = DragRaceRPCInfo::Parse(json);
  if (!info) {
    Log::Error("GetInfo null!!");
    return;
  }
  // A race's message is believed only from the racer whose message it is, whatever names it carries.
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), message.sender);
  if (!sender || !info->MaySend(sender->name)) {
    Log::Warning("A drag race {} of {} against {} from player {} was refused", DragRaceRPCTypeName(info->rpcType),
                 info->sendRequestPlayerID, info->receivePlayerID, message.sender);
    return;
  }
  // Moved only here at the end, since the refusal's log line above still reads the record. In a
  // scene without a `DragRaceTest` the message is dropped.
  if (Ref<DragRaceTest> race = DragRaceTest::Instance()) race->DragRaceRPCListener(std::move(*info));
}

}  // namespace zt
