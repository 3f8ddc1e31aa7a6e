/*
 * Runs one client's side of the traffic race from its start to the stopping of the own car. The
 * own score and finish are only sent out as events here; the score table changes when ExpChange or
 * PlayerGameFinished receives such an event, checks it against its sender and hands it to the
 * player manager or the race screen. Score changes and departures end in Refresh, which redraws
 * the list and lets the screen apply its end rules. MatchIsStarting has to run before a score can
 * be sent, since it sets matchIsStarted and fills the table that OwnScoreCounts reads.
 */
#include "game/online/meeting/otd_game_manager.h"

#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/player_manager.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/online/meeting/otd_game_ui_manager.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

void Raise(OnlineTrafficDrivingType code, realtime::ValueArray content) {
  // Outside a room the message is dropped; it is not kept for a later try.
  if (!RelayClient::InRoom()) return;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)),
                                   {.target = realtime::Target::All});
}

}  // namespace

// The level enabled last wins. If there is no manager at that moment nothing is stored, and only
// another enabling tries again.
void OTDLevelInfo::OnEnable() {
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) manager->levelInfo = level;
}

void OTDGameManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A second manager has to stop here, or it would switch the traffic off again during a race.
  if (IsDuplicate()) return;
  // The city's own traffic waits for the start, and stops again at the end.
  if (!trafficSystem) trafficSystem = FindObject("TrafficLimit");
  if (trafficSystem) {
    trafficSystem->SetActive(false);
    // A list that already has entries is left as it is; the object found above only fills an empty
    // one.
    if (otdTrafficSystem && otdTrafficSystem->trafficSystemStopped.empty()) {
      otdTrafficSystem->trafficSystemStopped.push_back(trafficSystem);
    }
  }
  if (RelayClient::IsMasterClient()) {
    realtime::RealtimeClient& client = RelayClient::Client();
    client.SetRoomFlags(false, false, client.RoomMaxPlayers());
  }
}

// ExpChange asks for index 1 of 2 values, so [40, 3] gives 3 when player 3 sent it and nothing
// when player 4 did. The size is compared before the value is read, which keeps a short array from
// being indexed past its end.
std::optional<int> OTDGameManager::OwnActor(const realtime::Value& content, size_t index, size_t size, int sender) {
  if (!content.Is<realtime::ValueArray>()) return std::nullopt;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  if (values.size() != size || !values[index].Is<int32_t>()) return std::nullopt;
  const int actor = values[index].As<int32_t>();
  if (actor != sender) {
    Log::Warning("A race message about player {} from player {} is ignored", actor, sender);
    return std::nullopt;
  }
  return actor;
}

bool OTDGameManager::OwnScoreCounts() const {
  // The result is checked apart from isFinishedGame, because a race ended by the clock shows its
  // result without marking the player as finished.
  if (!matchIsStarted || (otdResultManager && otdResultManager->isResult) || !RelayClient::InRoom()) return false;
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  const OTD_PlayerInGameInfo* own =
      players ? players->InGame_GetPlayerInfoByID(RelayClient::Client().ActorNumber()) : nullptr;
  return own && own->isInGame && !own->isFinishedGame;
}

void OTDGameManager::ExpEvent(int amount) {
  if (!OwnScoreCounts()) return;
  Raise(OnlineTrafficDrivingType::ExpChanged, {amount, RelayClient::Client().ActorNumber()});
}

void OTDGameManager::GameIsFinishedEvent() {
  // Raise tests the room as well, but the actor number in its argument is read before Raise is
  // entered.
  if (!RelayClient::InRoom()) return;
  Raise(OnlineTrafficDrivingType::FinishedGame, {RelayClient::Client().ActorNumber()});
}

void OTDGameManager::ExpChange(const realtime::Value& content, int sender) {
  const std::optional<int> actor = OwnActor(content, 1, 2, sender);
  if (!actor || !content.As<realtime::ValueArray>()[0].Is<int32_t>()) return;
  // A negative score becomes 0, and CalculatorForExp takes 0 as being out of the race: -20 puts
  // the player out just as 0 does.
  const int exp = std::max(0, content.As<realtime::ValueArray>()[0].As<int32_t>());
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  // A score is final once its player has finished or dropped out; the result may already show it.
  const OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInfoByID(*actor);
  if (!record || record->isFinishedGame || !record->isInGame) {
    Log::Info("The final score of player {} stays; {} comes too late", *actor, exp);
    return;
  }
  players->CalculatorForExp(exp, *actor);
  Refresh();
}

void OTDGameManager::PlayerGameFinished(const realtime::Value& content, int sender) {
  const std::optional<int> actor = OwnActor(content, 0, 1, sender);
  if (!actor || !otdUIManager) return;
  otdUIManager->PlayerFinishChanged(*actor);
}

void OTDGameManager::PlayerDisconnect(int actor) {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  players->PlayerDisconnectUpdate(actor);
  Refresh();
}

void OTDGameManager::Refresh() {
  if (otdUIManager) otdUIManager->EXPUIUpdate();
}

void OTDGameManager::MatchIsStarting() {
  if (matchIsStarted) return;
  if (otdSpawnManager) otdSpawnManager->StopStartTimer();
  if (kvdDashobard) kvdDashobard->SetEnabled(true);
  // Set before the screen starts, because building the list already runs the end rules, and these
  // return at once while the flag is false.
  matchIsStarted = true;
  TrafficSystemStart();
  // The score table must be filled before the screen's MatchIsStarting, which makes its rows from
  // these records and would find none.
  AddPlayerInfo();
  if (otdUIManager) otdUIManager->MatchIsStarting();
  if (oTDMatchCountDown) oTDMatchCountDown->OTDMatchControl();
  CarCollider();
  // The level must have been enabled by now; without an end point this step is skipped.
  if (levelInfo.endPoint) {
    if (Ref<OTDFinishCollider> finish = levelInfo.endPoint->GetInChildren<OTDFinishCollider>(Inactive::Include)) {
      finish->Navigate({});
    }
  }
  DQManager::DailyQuestSubEventInvoke("DQSub_ID56", 1);
  // The backend adds the race's experience to the last profile it holds: it must hold this one's earnings.
  PlayerManager::SaveUserData();
}

void OTDGameManager::MatchIsReady() {
  Log::Info("The race clock runs");
  if (otdUIManager) otdUIManager->MatchIsReady();
}

void OTDGameManager::TrafficSystemStart() {
  isTrafficSystem = true;
  if (trafficSystem) trafficSystem->SetActive(true);
  if (Ref<TrafficRuleSystemGameManager> rules = TrafficRuleSystemGameManager::Instance()) {
    if (Ref<KVD_CarControllerV3> car = local_car::Controller()) rules->OnlineTrafficRuleInitVehicle(*car);
    rules->ActiveSeatBeltRule();
  }
  Log::Info("TrafficSystemStart");
}

void OTDGameManager::TrafficSystemStop() {
  if (otdTrafficSystem) otdTrafficSystem->OTDTrafficSystemStop();
}

void OTDGameManager::AddPlayerInfo() {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (players) players->InGame_AddAllPlayers();
}

// Walks otd_playerInfos, the table that holds the cars, and not the score table. A record without
// a car, or a car without a syncer, is passed over.
void OTDGameManager::CarCollider() {
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!players) return;
  for (const auto& [id, record] : players->otd_playerInfos) {
    if (!record.playerCar) continue;
    if (Ref<OTDPlayerSyncer> syncer = record.playerCar->Get<OTDPlayerSyncer>()) syncer->CarColliderControl();
  }
}

// May be called more than once in a race, as the end rules do while the player watches the others;
// each call starts another routine that sets the same values.
void OTDGameManager::MyCarControl() { StartRoutine(StopOwnCar(this), "StopOwnCar"); }

Routine OTDGameManager::StopOwnCar(Ref<OTDGameManager>) {
  co_await Seconds(1);
  // Looked up after the wait, so a car that is gone by then just ends the routine.
  Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!car) co_return;
  car->brakeInput = 1000;
  car->gasInput = 0;
  car->speed = 0;
  if (car->Rigid) {
    car->Rigid->SetVelocity({});
    car->Rigid->SetKinematic(true);
  }
  car->SetCanControl(false);
  car->SetEnabled(false);
}

}  // namespace zt
