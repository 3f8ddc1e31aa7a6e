/*
 * Runs a two-player parking race on each player's side, from the wait for the opponent to scored
 * stops and lost lives. A routine waits until the opponent announces himself or the time runs out,
 * then spawns the own car and picks the stop sets. During the race one stop of the own set is open
 * at a time; parking there moves busStopIndex along levelMixs, raises the score on the board and
 * sends both to the other side. The opponent's events pass through Receive, which checks the
 * sender before it hands them to the same board.
 */
#include "game/online/parking/park_race_start_point_script.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/levels/start_point_script.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/park_race_bus_stop_script.h"
#include "game/online/parking/park_race_result_screen.h"
#include "game/online/parking/parkin_event_type.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/progression/achievement_manager.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "platform/realtime/network_views.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

using E = ParkinEventType;

// Fetched anew at each use, and it may be empty, so callers test it.
Ref<ParkinRaceGameDatas> Board() { return ParkinRaceGameDatas::activescript; }

void OpenArea(const Ref<SceneObject>& stop, bool open) {
  if (!stop) return;
  Ref<ParkRaceBusStopScript> script = stop->Get<ParkRaceBusStopScript>();
  if (!script) return;
  // The flag decides whether the stop passes a report on, so it is set even when the stop has no
  // area.
  script->enabled = open;
  if (!script->area) return;
  if (open) {
    script->area->Activate();
  } else {
    script->area->Deactivate();
  }
}

}  // namespace

// ---- Life cycle

void ParkRaceStartPointScript::OnWake() {
  activeScript = this;
  // Starts the collision gap at waking, so lastCollide holds a real time before the first hit.
  lastCollide = Clock::UtcNow();
  // A queue left paused would hold back the room's messages, the opponent's announcement among
  // them.
  if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
  ListenToEvents(true);
}

void ParkRaceStartPointScript::OnStart() { StartRoutine(StartDelayed(this), "StartDelayed"); }

void ParkRaceStartPointScript::OnDestroy() {
  ListenToEvents(false);
  // A newer race object may have taken the place already, and then it must stay.
  if (activeScript.Get() == this) activeScript = {};
}

// Puts a limit on the wait: it sets the same flag as ConnectScene, so the race is set up even if
// no opponent announces himself.
Routine ParkRaceStartPointScript::Waiter(Ref<ParkRaceStartPointScript> self) {
  co_await RealSeconds(kWaitForOpponent);
  if (self) self->isConnect = true;
}

Routine ParkRaceStartPointScript::StartDelayed(Ref<ParkRaceStartPointScript> self) {
  Log::Error("StartDelayed Start...");
  self->StartRoutine(Waiter(self), "Waiter");
  // The test for a destroyed component comes first, so that the wait ends instead of reading
  // through an empty reference.
  co_await Until([self] { return !self || self->isConnect; });
  if (self) self->SetUp();
}

void ParkRaceStartPointScript::SetUp() {
  // An order that the master sent before this point stands; otherwise the own one holds until the master's comes.
  if (!mastersOrder_) levelMixs = ShuffledOrder(LevelA.size());
  const bool inRoom = RelayClient::Exists() && RelayClient::Client().InRoom();
  // Without a room the player counts as master, and with level number 0 he gets set A.
  const bool master = !inRoom || RelayClient::Client().IsMaster();
  if (SpawnBus) {
    if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
    const int levelNo = MastersLevelNo();
    if (master) Log::Info("LEVEL NO --> {}", levelNo);
    if (master && inRoom) {
      RelayClient::Client().RaiseEvent(kParkStartGame, realtime::Value(),
                                       {.target = realtime::Target::Others, .reliable = true});
      // The opponent sets off for the race only now: his time to come counts from here, not from the wait before.
      if (ParkingRaceGameDatas) ParkingRaceGameDatas->startLevelTime = Clock::UtcNow();
    }
    // Both sides read the same number, so the comparison comes out opposite for them. With 1 the
    // master gets false and takes the second intro place, and the other player gets true and takes
    // the first.
    const bool levelA = (levelNo == 0) == master;
    const Ref<SceneObject>& intro = levelA ? anim_spawn1 : anim_spawn2;
    const Vec3 at = intro ? intro->Position() : Object().Position();
    const Quat facing = intro ? intro->Rotation() : Quat();
    // The car has to exist before the sends below, because Send goes through its network view.
    if (SceneObject* car = inRoom ? SpawnOwnRoomCar(at, facing) : nullptr) bus = Ref<SceneObject>(car);
    ChooseStopSets(master, levelNo);
    if (!master) Log::Info("StartPoint");
    realtime::ValueArray order;
    for (const int index : levelMixs) order.emplace_back(index);
    Send("StartTimer", {Database::Instance().Username(), realtime::Value(std::move(order))});
  }
  // The receiver needs this actor number as its opponentActor_; until it has one, Receive drops
  // the race events that need an opponent.
  Send("ConnectScene", {inRoom ? RelayClient::Client().ActorNumber() : 0});
  Send("SyncNameIcon", {Database::Instance().CurrentIcon(), Database::Instance().Username()});
  if (input && bus) input->NeedleKur(*bus);
  if (lifesystem && life != 0 && bus) {
    Ref<LifeScript> lives = bus->Get<LifeScript>();
    (lives ? *lives : bus->Add<LifeScript>()).psp = this;
    // Keeps the starting count, from which UpdateLifes works out the lives lost.
    lifemax = life;
  }
  UpdateLifes();
  if (Ref<MeshRenderer> mesh = Object().Get<MeshRenderer>()) mesh->SetEnabled(false);
  for (const Ref<SceneObject>& stop : busStops) {
    if (!stop) continue;
    // A stop without its start point drops reports. The stops stay hidden until
    // ActivateFirstBusStop opens the first of the order.
    if (Ref<ParkRaceBusStopScript> script = stop->Get<ParkRaceBusStopScript>()) script->startPoint = Ref(&Object());
    stop->SetActive(false);
  }
  for (const Ref<SceneObject>& stop : otherBusStops) Show(stop, false);
  // Lets OnUpdate turn the arrow only after the stops are prepared.
  isUpdate = true;
}

void ParkRaceStartPointScript::ChooseStopSets(bool master, int levelNo) {
  // The master drives level A on 0 and the other player level B, and the other way round on 1.
  const bool levelA = (levelNo == 0) == master;
  busStops = levelA ? LevelA : LevelB;
  otherBusStops = levelA ? LevelB : LevelA;
}

// Anything but the number 1, including a missing master or property, counts as 0. Both sides fall
// back alike and so still take opposite sets.
int ParkRaceStartPointScript::MastersLevelNo() {
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return 0;
  const realtime::RealtimeClient& client = RelayClient::Client();
  const realtime::Player* master = client.FindPlayer(client.MasterActor());
  if (!master) return 0;
  for (const auto& [key, value] : master->properties) {
    if (key != "levelNo") continue;
    const std::optional<double> number = value.Number();
    return number && *number == 1 ? 1 : 0;
  }
  return 0;
}

std::vector<int> ParkRaceStartPointScript::ShuffledOrder(size_t n) {
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  // Goes from the last place down and swaps it with one of the first m. With four stops, index 3
  // swaps with one of 0 to 3, then index 2 with one of 0 to 2. Range must leave out its upper end,
  // or the first swap could reach past the list.
  for (size_t m = n; m >= 2; --m) std::swap(order[m - 1], order[Rng().Range(0, static_cast<int>(m))]);
  return order;
}

// The right length, indexes in range and no repeats together make a permutation: for three stops
// {2, 0, 1} passes and {0, 0, 2} fails at the second 0. An empty order passes for zero stops, so a
// caller that indexes must rule that out itself.
bool ParkRaceStartPointScript::IsStopOrder(const std::vector<int>& order, size_t count) {
  if (order.size() != count) return false;
  std::vector<bool> seen(count, false);
  for (const int index : order) {
    if (index < 0 || static_cast<size_t>(index) >= count || seen[index]) return false;
    seen[index] = true;
  }
  return true;
}

bool ParkRaceStartPointScript::TakeMastersOrder(const std::vector<int>& order) {
  // The master's own order is the one that counts, so he takes none from others.
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) return false;
  if (!IsStopOrder(order, LevelA.size())) {
    Log::Warning("[parking] dropped a stop order that is no order of this race's {} stops", LevelA.size());
    return false;
  }
  levelMixs = order;
  // Keeps SetUp from shuffling over this order when it arrives first; after SetUp the order has
  // simply been replaced.
  mastersOrder_ = true;
  return true;
}

void ParkRaceStartPointScript::Send(std::string_view method, realtime::ValueArray arguments) {
  // Without a car there is no view to call through, and the message is dropped.
  if (!bus) return;
  if (Ref<realtime::NetworkView> view = bus->Get<realtime::NetworkView>()) {
    view->Call(method, realtime::CallTarget::OthersBuffered, std::move(arguments));
  }
}

// ---- The race

void ParkRaceStartPointScript::StartGame() {
  Show(LevelA_content, true);
  Show(LevelB_content, true);
  if (SpawnBus && bus) {
    // ChooseStopSets copied one of the two sets into busStops, so comparing the lists tells which
    // start belongs to this player.
    const Ref<SceneObject>& start = busStops == LevelA ? spawn1 : spawn2;
    if (start) {
      bus->SetPosition(start->Position());
      bus->SetEulerAngles(start->EulerAngles());
    }
    if (Ref<Rigidbody> body = bus->Get<Rigidbody>()) {
      // The physics body is moved along with the object, and its speeds are cleared, so that the
      // car starts at rest from the new place.
      if (start) body->MoveTo(Pose{start->Position(), start->Rotation()});
      body->SetVelocity(Vec3(0));
      body->SetAngularVelocity(Vec3(0));
    }
  }
  Ref<KVD_CarControllerV3> controller = bus ? bus->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  if (controller) {
    controller->SemiAutomaticGear = true;
    controller->SetEnabled(true);
  }
  if (camera) {
    if (Ref<KVD_Camera> view = camera->Get<KVD_Camera>()) {
      view->SetEnabled(true);
      // The bus has no cockpit of its own: its body shows in every view.
      view->isBus = true;
      if (controller) view->playerCar = controller;
    }
    arrow = camera->Find("arrow");
  }
  CallAfter("ActivateFirstBusStop", 1, [this] { ActivateFirstBusStop(); });
  CheckCarBody();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID53", 1);
}

void ParkRaceStartPointScript::StartEngine() {
  if (!bus) return;
  if (Ref<KVD_CarControllerV3> controller = bus->Get<KVD_CarControllerV3>()) controller->StartEngine();
}

void ParkRaceStartPointScript::CheckCarBody() {
  // A failure here is only logged, so that StartGame still reaches its quest event.
  try {
    for (const Ref<realtime::NetworkView>& view : FindComponents<realtime::NetworkView>()) {
      if (!view || !view->IsMine()) continue;
      Ref<NameSyncer> plate = view->Object().GetInChildren<NameSyncer>(Inactive::Include);
      if (plate && plate->nameTm) plate->nameTm->Object().SetActive(false);
    }
  } catch (const std::exception& error) {
    Log::Error("The own name plate was not hidden: {}", error.what());
  }
}

void ParkRaceStartPointScript::OpenStopAt(int index) {
  // The index is a place in the order, not in the set: with the order {2, 0, 1}, index 0 opens
  // busStops[2]. Since at() throws on a bad index, callers check the order with IsStopOrder first.
  const Ref<SceneObject>& stop = busStops.at(levelMixs.at(index));
  if (!stop) return;
  stop->SetActive(true);
  OpenArea(stop, true);
}

void ParkRaceStartPointScript::ActivateFirstBusStop() {
  if (!busStops.empty() && IsStopOrder(levelMixs, busStops.size())) {
    OpenStopAt(busStopIndex);
    // Sends the stop's index in the set, already looked up in the order, with a score of 0.
    Send("SyncBusStops", {levelMixs.at(busStopIndex), 0});
    std::string order;
    for (const int index : levelMixs) order += (order.empty() ? "" : ",") + std::to_string(index);
    Log::Info("[parking] stop order {}", order);
  }
  if (Ref<AchievementManager> achievements = AchievementManager::Instance()) achievements->OnLevelStarted();
}

Ref<SceneObject> ParkRaceStartPointScript::OpenStop() const {
  if (busStops.empty() || !IsStopOrder(levelMixs, busStops.size())) return {};
  return busStops.at(levelMixs.at(busStopIndex));
}

void ParkRaceStartPointScript::NextStop(ParkRaceBusStopScript& stop, ParkRaceBusStopAreaScript* area) {
  if (!IsStopOrder(levelMixs, busStops.size())) return;
  // The last stop of the order scores nothing and stays open: the race goes on to another end.
  if (busStopIndex + 1 >= static_cast<int>(busStops.size())) return;
  // Advanced before anything is opened or sent, as the lookups below use the new place. With five
  // stops the index runs from 0 to 4, so four stops can score.
  ++busStopIndex;
  // The finished stop is closed before the next one opens, so a car still standing in it cannot
  // score twice.
  stop.enabled = false;
  if (area) area->Deactivate();
  const Ref<SceneObject>& next = busStops.at(levelMixs.at(busStopIndex));
  for (const Ref<SceneObject>& other : busStops) {
    if (other && other != next) other->SetActive(false);
  }
  OpenStopAt(busStopIndex);
  if (Ref<ParkinRaceGameDatas> board = Board()) {
    ++board->ownerscoreint;
    board->ChangeMyScore();
    Send("SyncBusStops", {levelMixs.at(busStopIndex), board->ownerscoreint});
    Log::Info("[parking] stop scored: {} of {}", board->ownerscoreint, busStops.size() - 1);
  }
}

void ParkRaceStartPointScript::ChangeOtherPlayerBusStops(int level, int score) {
  // The level is an index into the opponent's set, and the score can reach one less than its size:
  // with five stops 4 is taken and 5 is dropped. The check also guards the at() below.
  if (level < 0 || static_cast<size_t>(level) >= otherBusStops.size() || score < 0 ||
      static_cast<size_t>(score) >= otherBusStops.size()) {
    Log::Warning("[parking] dropped the opponent's stop {} with score {}", level, score);
    return;
  }
  for (const Ref<SceneObject>& stop : otherBusStops) Show(stop, false);
  Show(otherBusStops.at(level), true);
  if (Ref<ParkinRaceGameDatas> board = Board()) board->ChangeOtherScore(score);
}

void ParkRaceStartPointScript::ConnectScene(int id) {
  opponentActor_ = id;
  if (Ref<ParkinRaceGameDatas> board = Board()) board->other.Ingame = true;
  // Ends the wait in StartDelayed before its time limit.
  isConnect = true;
}

void ParkRaceStartPointScript::collide() {
  Ref<ParkinRaceGameDatas> board = Board();
  if (!board || !board->gameIsStart || board->Ended()) return;
  // The achievement fails on a hit even when lives are switched off or the hit falls within the
  // gap.
  if (Ref<AchTracker_CarpmadanBitir> tracker = AchTracker_CarpmadanBitir::Instance()) tracker->Failed();
  if (!lifesystem) return;
  const DateTime now = Clock::UtcNow();
  // One crash can bring several contacts; those within the gap after a counted hit cost no further
  // life.
  if ((now - lastCollide).TotalSeconds() < kCollisionGap) return;
  lastCollide = now;
  --life;
  UpdateLifes();
  board->UpdateLifes();
}

void ParkRaceStartPointScript::UpdateLifes() {
  // Shows lives lost, not lives left: with three at the start and one hit the text is "1/3".
  if (lifetext) lifetext->text = std::to_string(lifemax - life) + "/" + std::to_string(lifemax);
}

void ParkRaceStartPointScript::OnUpdate() {
  if (!isUpdate || busStops.empty() || !arrow) return;
  const Ref<SceneObject> open = OpenStop();
  if (!open) return;
  Vec3 to = open->Position() - arrow->Position();
  // Height is left out, so that neither the distance nor the arrow's yaw depends on slopes.
  to.y = 0;
  const bool far = Length(to) > arrow_dist;
  arrow->SetActive(far);
  // Yaw is measured from the z axis, hence x before z: a stop straight along x gives 90 degrees,
  // one along z gives 0.
  if (far) arrow->SetRotation(Euler({0, std::atan2(to.x, to.z) * kRadToDeg, 0}));
}

// ---- The room

void ParkRaceStartPointScript::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  Receive(code, content, sender);
}

void ParkRaceStartPointScript::Receive(uint8_t code, const realtime::Value& content, int senderActor) {
  // Codes outside the race's range belong to others, and StartTimer is not handled as an event
  // here.
  if (code < static_cast<uint8_t>(E::SyncLifeCount) || code > static_cast<uint8_t>(E::ForceRestart) ||
      code == static_cast<uint8_t>(E::StartTimer)) {
    return;
  }
  Log::Info("OnRaiseEvent : {}", code);
  if (!RelayClient::Exists()) return;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), senderActor);
  // Every event of the race is the opponent's own news, from the player whose car announced itself; the forced
  // restart is the master's alone.
  if (!sender || sender->actor == RelayClient::Client().ActorNumber()) return;
  // Actor 0 means that no opponent has announced himself yet, so these events are dropped until
  // then.
  if (code != static_cast<uint8_t>(E::ForceRestart) && (opponentActor_ == 0 || sender->actor != opponentActor_)) {
    Log::Warning("[parking] dropped the event {} from {}, who is not the opponent", code, sender->name);
    return;
  }
  static const realtime::ValueArray kNone;
  // Content that is no array becomes an empty list; the list is static so that the reference stays
  // valid.
  const realtime::ValueArray& items = content.Is<realtime::ValueArray>() ? content.As<realtime::ValueArray>() : kNone;
  Ref<ParkinRaceGameDatas> board = Board();
  if (!board) return;
  switch (static_cast<E>(code)) {
    case E::SyncLifeCount:
      board->SyncLifes(items);
      return;
    case E::FinishGame:
      board->FinishGame(items);
      return;
    case E::ResetGame:
      board->ResetGame(items);
      return;
    case E::ResetGameRequest:
      board->ResetGameRequest();
      return;
    case E::CancelGameRequest:
      board->CancelGameRequest();
      return;
    case E::ForceRestart:
      // The forced restart skipped the opponent test above, so the master's role is checked here.
      if (!sender->isMaster) {
        Log::Warning("[parking] dropped a forced restart from {}, who is not the master", sender->name);
        return;
      }
      board->ForceRestart();
      return;
    default:
      return;
  }
}

void ParkRaceStartPointScript::OnPlayerLeftRoom(const realtime::Player& player) {
  Log::Info("[parking] {} left the race", player.nickname);
  // With the opponent gone, the remaining player gets the win.
  if (Ref<ParkinRaceGameDatas> board = Board()) board->ShowResult(park_result::kWin);
}

void ParkRaceStartPointScript::TestRelay() { Send("RelayTestListen", {"test"}); }

// ---- One race object

void ParkRaceSingleton::OnWake() {
  // The first object stays; a later one destroys itself and leaves Instance alone.
  if (Instance && Instance.Get() != this) {
    Object().Destroy();
    return;
  }
  Instance = this;
}

void ParkRaceSingleton::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the one that stays.
  if (Instance.Get() == this) Instance = {};
}

}  // namespace zt
