// The round machinery that both variants share: the spawn, the start, the rounds on network time and the last zone.
#include "game/online/battleroyale/obr_car_info_manager.h"

#include <cmath>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/battleroyale/online_battle_royale_relay.h"
#include "game/online/battleroyale/online_battle_royale_sound_manager.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

using S = OBRGameStatus;
using E = OBRRaiseEventType;

constexpr const char* kLevel = "Level1";
constexpr const char* kRelayTemplate = "OnlineBattleRoyaleRelayController";
constexpr float kWarningShare = 0.25f;  ///< The zone clock's share left at which it warns.
constexpr float kStayAreaClearDelay = 5;

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// A zone order that the scene's zone list can serve: at least five entries, each an index of the list.
std::optional<std::vector<int>> ZoneOrder(const std::string& text, size_t zones) {
  // Unreadable text, a value that is not an array and a list shorter than kZones all end the same
  // way, in nullopt, so the caller has a single failure to handle.
  const std::optional<Json> parsed = Json::TryParse(text);
  if (!parsed || !parsed->IsArray() || parsed->Size() < static_cast<size_t>(OBRCarInfoManager::kZones))
    return std::nullopt;
  std::vector<int> order;
  for (const Json& entry : parsed->Items()) {
    // One bad entry refuses the whole order: with five zones, [2,0,1,4,3] passes and [2,0,1,4,5]
    // does not. The range is checked on the 64-bit value, before the cast to int could cut a large
    // number down to a valid index.
    if (!entry.IsInteger() || entry.AsInt64() < 0 || entry.AsInt64() >= static_cast<int64_t>(zones)) {
      return std::nullopt;
    }
    order.push_back(static_cast<int>(entry.AsInt64()));
  }
  return order;
}

}  // namespace

// ---- Scene start

void OBRCarInfoManager::OnWake() {
  if (running_ && running_.Get() != this) {
    // A second manager leaves before it subscribes to anything, and the flag keeps its OnDestroy
    // from clearing running_, which still belongs to the first one.
    duplicate_ = true;
    Object().Destroy();
    return;
  }
  running_ = Ref<OBRCarInfoManager>(this);
  ListenToEvents(true);
  newOBRInfo.Add(this, &OBRCarInfoManager::ADDNewOBRInfo);
  if (!RelayClient::Exists()) return;
  // The queue is released after the listeners above are in place, so that events held back in it
  // find their handlers.
  RelayClient::Client().SetQueuePaused(false);
  // The matched room stays out of the room browser: strangers have no place in a match.
  if (IsMaster()) RelayClient::Session().automaticallySyncScene = false;
}

void OBRCarInfoManager::OnDestroy() {
  ListenToEvents(false);
  newOBRInfo.Remove(this, &OBRCarInfoManager::ADDNewOBRInfo);
  if (!duplicate_ && running_.Get() == this) running_ = {};
}

void OBRCarInfoManager::OnStart() {
  // The master's Waiter ends by raising GameStart, so it must not begin with the scene.
  // StartGameByTimer begins it once the waiting window has closed.
  if (!IsMaster()) StartRoutine(Waiter(false), "Waiter");
  if (!SpawnOpensWindow()) StartRoutine(CreateRelayWaiter(), "CreateRelayWaiter");
}

Routine OBRCarInfoManager::CreateRelayWaiter() {
  co_await RealSeconds(2);
  // IsMaster is asked after the wait, so a client that became master during these two seconds
  // creates the controller, and one that lost the role does not.
  if (IsMaster()) CreateRelay();
}

void OBRCarInfoManager::CreateRelay() {
  if (OnlineBattleRoyaleRelay::instance) return;
  Log::Info("Battle royale relay controller null");
  SceneObject* relay = RelayClient::Session().Instantiate(kRelayTemplate, {}, {}, 0);
  if (relay) OnlineBattleRoyaleRelay::instance = relay->Get<OnlineBattleRoyaleRelay>();
}

// Takes the first point of tempPositions that has no networked car within radius; other colliders,
// such as the ground, do not count because their root has no NetworkView. The choice is also kept
// in posTransform. When every point is taken, the result is a default pose and posTransform keeps
// its earlier value.
Pose OBRCarInfoManager::FreeParkingPoint() {
  for (const Pose& point : tempPositions) {
    bool taken = false;
    for (const Ref<Collider>& collider : Physics::OverlapSphere(point.position, radius)) {
      if (collider && collider->Object().Root().Get<realtime::NetworkView>()) {
        taken = true;
        break;
      }
    }
    if (!taken) {
      posTransform = point;
      return point;
    }
  }
  return {};
}

Routine OBRCarInfoManager::Waiter(bool) {
  const Pose point = FreeParkingPoint();
  co_await RealSeconds(2);
  // The flag falls after a successful spawn, so a failed one can be tried by a later run. A client
  // that becomes master and runs this routine again finds it cleared and gets no second car.
  if (isWaiterCar) {
    if (SceneObject* car = SpawnOwnRoomCar(point.position, posTransform ? posTransform->rotation : Quat{})) {
      myCar = Ref<SceneObject>(car);
      if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
        body->continuous = false;
        // The parked car is held still here; the DelayedStart of its OBRCarRelay later moves it to
        // its start and lets the body go.
        body->SetKinematic(true);
      }
      isWaiterCar = false;
    }
  }
  GetOrder();
  // Emptied before the search, so that an arena without kLevel leaves levelObject empty and
  // StartGame refuses the match.
  currentLevelInfo = {};
  for (const OBRLevelInfo& level : levelInfo) {
    if (level.levelID != kLevel) continue;
    currentLevelInfo = level;
    currentLevelInfo.levelObject.clear();
    // Puts the zones into playing order, so that roundCount can index them directly from here on.
    // With an order that begins 3, 0, the first round gets the level's zone 3 and the second its
    // zone 0. GetOrder has to run before this.
    for (int k = 0; k < kZones; ++k)
      currentLevelInfo.levelObject.push_back(level.levelObject.at(safeZoneAreaOrder.at(k)));
  }
  if (currentLevelInfo.levelObject.empty()) Log::Error("{} the arena has no {}", LogPrefix(), kLevel);
  if (!IsMaster()) co_return;
  if (SpawnOpensWindow()) StartRoutine(CreateRelayWaiter(), "CreateRelayWaiter");
  Raise(E::GameStart, {}, realtime::Target::All);
}

// Replaces safeZoneAreaOrder by the order stored in the room, which gives every client the same
// sequence of zones. A missing or unusable property leaves the present order untouched.
void OBRCarInfoManager::GetOrder() {
  if (!RelayClient::Exists()) return;
  const realtime::Value* stored = nullptr;
  for (const auto& [key, value] : RelayClient::Client().RoomProperties()) {
    if (key == "OBRLevelOrder") stored = &value;
  }
  if (!stored) return;
  size_t zones = 0;
  for (const OBRLevelInfo& level : levelInfo) {
    if (level.levelID == kLevel) zones = level.levelObject.size();
  }
  const std::optional<std::vector<int>> order =
      stored->Is<std::string>() ? ZoneOrder(stored->As<std::string>(), zones) : std::nullopt;
  if (!order) {
    Log::Warning("{} the room's zone order does not fit the arena; the arena's own order is played", LogPrefix());
    return;
  }
  safeZoneAreaOrder = *order;
}

// ---- The start

void OBRCarInfoManager::StartGameEvent() {
  // Only the first start counts: a later one would bring eliminated players back.
  if (matchBegun_) return;
  // Ready is a passing state: StartWaiter turns it into Playing after the countdown for those who
  // are not out by then.
  for (OBRPlayerInfo& info : carInfoList) {
    if (info.playerGameStatus != S::Disconnect) info.playerGameStatus = S::Ready;
  }
  StartGame();
}

void OBRCarInfoManager::StartGame() {
  if (isGameStart || countdownStarted_) return;
  // This check comes before the flags are set, so a refused start leaves matchBegun_ false and a
  // later start event can still succeed.
  if (currentLevelInfo.levelObject.size() < static_cast<size_t>(kZones)) {
    Log::Error("{} the match cannot start without its zones", LogPrefix());
    return;
  }
  matchBegun_ = true;
  // Covers the gap until StartGameTime sets isGameStart: during the countdown this flag alone
  // tells StartGame that a start is under way.
  countdownStarted_ = true;
  CancelCalls("StartGameByTimer");
  Log::Info("{} oyun başladı. ", LogPrefix());
  Show(currentLevelInfo.levelParent, true);
  ShowZone(roundCount);
  StartRoutine(StartWaiter(), "StartWaiter");
}

// Scales and shows the zone of a round, then hides the one before it; round 0 has none to hide.
// The index is a place in the playing order that Waiter built.
void OBRCarInfoManager::ShowZone(int round) {
  const Ref<SceneObject>& zone = currentLevelInfo.levelObject.at(round);
  if (zone) {
    zone->SetActive(true);
    zone->SetLocalScale(Vec3(static_cast<float>(levelScaleInfo.at(round))));
  }
  if (round > 0) Show(currentLevelInfo.levelObject.at(round - 1), false);
}

Routine OBRCarInfoManager::StartWaiter() {
  if (soundManager) soundManager->PlayCountDownSound();
  Log::Info("{} Oyun geri sayımı başlıyor...", LogPrefix());
  // The first picture comes at once and each further one a second later, replacing the one before.
  // Four pictures therefore bring the last one after three seconds, and the rest of the start
  // follows in that same moment.
  for (size_t i = 0; i < countDownImageList.size(); ++i) {
    if (i > 0) {
      co_await RealSeconds(1);
      Show(countDownImageList[i - 1], false);
    }
    Show(countDownImageList[i], true);
    if (i == 0) Show(waitingObject, false);
  }
  // The start's own picture goes a second after it came, out of the driver's way.
  if (!countDownImageList.empty()) {
    CallAfter("HideStartPicture", 1, [last = countDownImageList.back()] { Show(last, false); });
  }
  // The master's clock starts the rounds for everyone, so the other clients wait for its time
  // instead of taking their own.
  if (IsMaster()) SendGameTime();
  isWaiting = false;
  const std::string own = RelayClient::PlayerName();
  bool others = false;
  for (OBRPlayerInfo& info : carInfoList) {
    Log::Info("{} ****** {}", info.playerName, StatusName(info.playerGameStatus));
    if (!IsOut(info.playerGameStatus)) info.playerGameStatus = S::Playing;
    // A match needs somebody else in play. Players are told apart by name here, and the own record
    // does not count.
    if (info.playerGameStatus == S::Playing && info.playerName != own) others = true;
  }
  if (!others) {
    Log::Info("{} Oyun başlamadan oyuncular oyundan çıktı. Oyun bitti.", LogPrefix());
    ShowNoWinner();
  } else if (!isQuestComplete) {
    isQuestComplete = true;
    DQManager::DailyQuestSubEventInvoke("DQSub_ID59", 1);
  }
}

// Turns the start time into one absolute deadline per round on the network clock. A negative time
// means that none was given, and the clock's present value is taken.
void OBRCarInfoManager::StartGameTime(double time) {
  // One start time: a second would restart the rounds of a player who is out.
  if (!gameTimeList.empty()) return;
  Show(waitingCanvas, false);
  Show(kvdCanvas, true);
  const float start = time < 0 ? NetworkTime() : static_cast<float>(time);
  // The sum is cut to whole seconds: a start at 100.7 with an entry of 30 gives the deadline 130,
  // not 130.7.
  for (const int deadline : timeIncTemp) gameTimeList.push_back(static_cast<int>(start + static_cast<float>(deadline)));
  prevTimer = start;
  isGameStart = true;
  nextTime = static_cast<float>(gameTimeList.at(0));
  Log::Info("{} the rounds run from {:.1f}: deadlines {}, {}, {}, {}, {}", LogPrefix(), start, gameTimeList[0],
            gameTimeList[1], gameTimeList[2], gameTimeList[3], gameTimeList[4]);
  if (soundManager) soundManager->PlayAmbianceSound();
}

void OBRCarInfoManager::StartGameByTimer() {
  // Once the match has begun the window's end means nothing, even when a fall or the end has stopped the rounds.
  if (matchBegun_ || isGameStart) return;
  isTimerControl = true;
  if (!CanStartLate()) {
    ShowNoWinner();
    return;
  }
  // On the master this run of Waiter ends with the GameStart event, which brings the late start to
  // the room.
  StartRoutine(Waiter(true), "Waiter");
}

// ---- The rounds

void OBRCarInfoManager::OnUpdate() {
  if (isGameStart) {
    prevTimer = NetworkTime();
    // Comes first in the frame, so that the clock below already shows the new round's deadline and
    // length.
    if (nextTime <= prevTimer) NextRound();
    // NextRound may just have set roundCount to the value of RoundAfterLastZone, so the index is
    // clamped before it reads timeInc.
    const size_t round = static_cast<size_t>(std::clamp(roundCount, 0, kZones - 1));
    // The share of the round still left: 15 seconds of a 60-second round give 0.25, which is still
    // the normal colour, and anything less is the warning.
    const float fill = (nextTime - prevTimer) / static_cast<float>(timeInc.at(round));
    if (zoneSecondsText) {
      // Rounded up, so that 0.2 seconds left still reads 1 and 0 appears when the deadline is
      // reached.
      const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(nextTime - prevTimer, 0.0f))));
      if (zoneSecondsText->text != seconds) zoneSecondsText->text = seconds;
    }
    if (circleImage) {
      circleImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
      if (fill >= kWarningShare) {
        if (circleImage->color != circleTempColor) circleImage->color = circleTempColor;
      } else if (circleImage->color != circleColor) {
        circleImage->color = circleColor;
      }
    }
    if (fill < kWarningShare && isTiminingSoundFlag) {
      // Without this the sound would start again on every frame of the warning. NextRound sets the
      // flag again for the coming round.
      isTiminingSoundFlag = false;
      if (soundManager) soundManager->PlayTimingSound();
    }
  }
  if (isWaitingTimer) {
    const float left = isWaitingTimerValue - NetworkTime();
    if (left >= 0) {
      if (waitingCountText) {
        waitingCountText->Object().SetActive(true);
        waitingCountText->text = std::to_string(static_cast<int>(std::nearbyint(left)));
      }
    } else {
      if (waitingCountText) waitingCountText->Object().SetActive(false);
      // Each client closes its own window by the shared clock, but the start itself is left to the
      // master. Clearing the flag makes this branch run once.
      isWaitingTimer = false;
      Log::Info("{} the waiting window has ended", LogPrefix());
      if (IsMaster()) StartGameByTimer();
    }
  }
}

void OBRCarInfoManager::FreezeOwnCar() {
  if (!myCar) return;
  if (Ref<Rigidbody> body = myCar->Get<Rigidbody>()) {
    body->continuous = false;
    body->SetKinematic(true);
  }
}

// Judges the own car at a deadline. A car outside the zone is out, a car inside goes on to the
// next zone, and at the last deadline it reports its distance instead. With five zones roundCount
// goes from 0 to 4, and the fifth deadline takes the final branch.
void OBRCarInfoManager::NextRound() {
  if (!isGameStart) return;
  // The verdict rests on this copy, taken at the deadline itself.
  isTempArea = isStayArea;
  if (soundManager) soundManager->StopTiminingSound();
  isTiminingSoundFlag = true;
  if (!isTempArea) {
    OutOfTheZone();
    return;
  }
  if (roundCount + 1 >= kZones) {
    Log::Info("{} tur bitti. Oyuncuların anlık bilgileri ile oyun sonuçlanacak.", LogPrefix());
    isGameStart = false;
    ownRoundsOver_ = true;
    // The distance follows the end-of-rounds report, so that every client has the report before the distance.
    const float distance = OwnLastZoneDistance();
    roundCount = RoundAfterLastZone();
    UpdateFinishPlayerInfoSendRaiseEvent(true, S::None);
    SendMyDistanceEvent(distance);
    return;
  }
  ++roundCount;
  Log::Info("{} round {} of {}", LogPrefix(), roundCount + 1, kZones);
  ShowZone(roundCount);
  // Comes after ShowZone, because the tracking aims at the zone that roundCount now names.
  if (roundCount == kZones - 1) DistanceControl();
  nextTime = static_cast<float>(gameTimeList.at(roundCount));
  // The stay mark earned in the old zone is dropped after a grace of a few seconds. It has to be
  // set anew before the next deadline; otherwise an old mark would carry a car through a zone it
  // had not reached.
  CallAfter("NextStayAreaControl", kStayAreaClearDelay, [this] { NextStayAreaControl(); });
}

void OBRCarInfoManager::OutOfTheZone() {
  // ownRoundsOver_ is shared with OutOfPlane and the last round. Whichever end comes first sets
  // it, so a player's match ends for one reason.
  if (ownRoundsOver_) return;
  Log::Info("{} zaman doldu. Alanın dışında kaldım. Oyun benim için bitti. Durumum güncelleştirilecek", LogPrefix());
  isGameStart = false;
  ownRoundsOver_ = true;
  FreezeOwnCar();
  UpdateFinishPlayerInfoSendRaiseEvent(false, S::TimeOut);
}

void OBRCarInfoManager::NextStayAreaControl() {
  isStayArea = false;
  isTempArea = false;
}

void OBRCarInfoManager::OutOfPlane() {
  // A car that is out, or has reached the end inside the zone, has no match left to fall out of.
  if (ownRoundsOver_) return;
  ownRoundsOver_ = true;
  isGameStart = false;
  const Pose point = FreeParkingPoint();
  if (myCar) {
    if (Ref<Rigidbody> body = myCar->Get<Rigidbody>()) {
      // Speed is taken away before the body turns kinematic, and the car is moved afterwards, so
      // that it does not go on falling or rolling at its parking place.
      body->SetVelocity({});
      body->SetAngularVelocity({});
      body->continuous = false;
      body->SetKinematic(true);
    }
    myCar->SetPose(point.position, Quat{});
  }
  UpdateFinishPlayerInfoSendRaiseEvent(false, S::Finish);
  if (myCar) {
    if (Ref<KVD_CarControllerV3> controller = myCar->Get<KVD_CarControllerV3>()) controller->SetEnabled(false);
  }
}

// Starts the tracking for the last zone: each car still in play measures its own distance to the
// zone's first child, which serves as the centre mark. A zone without children gets no tracking,
// and OwnLastZoneDistance then has no centre to measure to either.
void OBRCarInfoManager::DistanceControl() {
  Log::Info("{} Son tur olduğu için mesafe kontrolü başlatılıyor...", LogPrefix());
  if (slider) {
    slider->SetMaxValue(10);
    slider->SetValueWithoutNotify(0);
    slider->Object().SetActive(true);
  }
  const Ref<SceneObject>& zone = currentLevelInfo.levelObject.at(roundCount);
  if (!zone || zone->Children().empty()) return;
  SceneObject& centre = *zone->Children().front();
  // A list shorter than the rounds lends its last entry: with three values, round index 4 reads
  // index 2.
  const float max = safeAreaDistanceMaxVal.empty()
                        ? 10.0f
                        : safeAreaDistanceMaxVal.at(
                              std::min<size_t>(static_cast<size_t>(roundCount), safeAreaDistanceMaxVal.size() - 1));
  for (const OBRPlayerInfo& info : carInfoList) {
    if (info.playerGameStatus != S::Playing || !info.playerCar) continue;
    distanceInfo[info.playerViewId] = 0;
    if (Ref<OBRCarRelay> car = info.playerCar->Get<OBRCarRelay>()) car->DistanceControl(centre, max);
  }
}

void OBRCarInfoManager::SliderControl(int id, float val, bool isMine) {
  // The bar fills as the car comes closer: with a maximum of 10, a distance of 3 sets it to 7.
  if (isMine && slider) slider->SetValueWithoutNotify(slider->MaxValue() - val);
  // A car whose owner has reported its distance keeps the reported one.
  if (!lastZoneReports_.contains(id)) distanceInfo[id] = val;
}

bool OBRCarInfoManager::AtTheLastDeadline() const {
  // Every client runs the same deadlines on the shared clock; a few seconds allow for its skew.
  constexpr float kClockSkew = 5;
  // The size check also answers false before the rounds have begun, when there are no deadlines.
  // With a last deadline of 300, the answer turns true at 295.
  return gameTimeList.size() >= static_cast<size_t>(kZones) &&
         NetworkTime() + kClockSkew >= static_cast<float>(gameTimeList[kZones - 1]);
}

// Prefers the tracked distance, which is the value the player saw on the slider. kUnmeasured is
// the answer when there is neither a tracked value nor a car and a centre to measure between.
float OBRCarInfoManager::OwnLastZoneDistance() const {
  if (const OBRPlayerInfo* mine = MyPlayerInfo()) {
    if (const auto found = distanceInfo.find(mine->playerViewId); found != distanceInfo.end()) return found->second;
  }
  // Not tracked: measured now, on the ground, to the last zone's centre.
  const size_t last = static_cast<size_t>(kZones - 1);
  if (myCar && last < currentLevelInfo.levelObject.size() && currentLevelInfo.levelObject[last] &&
      !currentLevelInfo.levelObject[last]->Children().empty()) {
    const Vec3 centre = currentLevelInfo.levelObject[last]->Children().front()->Position();
    const Vec3 car = myCar->Position();
    return Distance(Vec3(car.x, 0, car.z), Vec3(centre.x, 0, centre.z));
  }
  return kUnmeasured;
}

void OBRCarInfoManager::SetDistanceOtherPlayers(const OBRPlayerInfo& record, float distance) {
  // One report per car, and none once the last zone is decided.
  if (lastZoneWinner_ || lastZoneReports_.contains(record.playerViewId)) return;
  lastZoneReports_[record.playerViewId] = distance;
  distanceInfo[record.playerViewId] = distance;
  if (record.playerCar) {
    // Stops the car's own measuring, since its distance is now settled.
    if (Ref<OBRCarRelay> car = record.playerCar->Get<OBRCarRelay>()) car->distanceControl = false;
  }
  TryDecideLastZone();
}

void OBRCarInfoManager::TryDecideLastZone() {
  if (lastZoneWinner_ || lastZoneReports_.empty()) return;
  // Every player still in play reports at his own deadline; until then the last zone is open. A player who has
  // reported stays in the decision whatever becomes of him afterwards, as he does on every other client.
  size_t awaited = lastZoneReports_.size();
  // Example: two cars have reported, one of them has left since, and a third is still playing.
  // Three are awaited and two are there, so the decision waits. Were the third out as well, two of
  // two would be enough.
  for (const OBRPlayerInfo& info : carInfoList) {
    if (info.playerGameStatus == S::Playing && !lastZoneReports_.contains(info.playerViewId)) ++awaited;
  }
  const size_t countDistance = lastZoneReports_.size();
  Log::Error("ActivePlayer {} Count {}", awaited, countDistance);
  if (countDistance < awaited) return;
  const OBRPlayerInfo* nearest = nullptr;
  float best = 0;
  for (const OBRPlayerInfo& info : carInfoList) {
    const auto found = lastZoneReports_.find(info.playerViewId);
    // A report whose player is no longer in carInfoList counts towards the total above but cannot
    // win.
    if (found == lastZoneReports_.end()) continue;
    // An exact tie goes to the first name, the same on every client.
    if (!nearest || found->second < best || (found->second == best && info.playerName < nearest->playerName)) {
      nearest = &info;
      best = found->second;
    }
  }
  if (!nearest) return;
  // Set before the outcome is handed on, so that a report arriving from then on changes nothing.
  lastZoneWinner_ = nearest->playerName;
  const OBRPlayerInfo* mine = MyPlayerInfo();
  const auto own = mine ? lastZoneReports_.find(mine->playerViewId) : lastZoneReports_.end();
  // On an exact tie this is true for each of the tied players on his own client, while nearest
  // names one of them.
  const bool ownNearest = own != lastZoneReports_.end() && own->second <= best;
  Log::Info("{} the last zone's reports put {} nearest its centre, {:.2f} m", LogPrefix(), nearest->playerName, best);
  OnLastZoneDecided(*nearest, ownNearest);
}

}  // namespace zt
