/*
 * Runs a battle royale match on a client, from spawning the car to the last zone, while the solo
 * and team variants decide when it is over. Clients agree through raised events: the master sends
 * the start and its time stamp, players send reports and distances, and Receive checks them before
 * state changes. The usual path is registration, Waiter, StartGame, the countdown in StartWaiter,
 * StartGameTime, then NextRound driven by OnUpdate. carInfoList is the shared registry of player
 * states; UpdateFinishPlayerInfo applies reports to it and calls the variant's Decide. Waiter must
 * have filled currentLevelInfo before StartGame can go on.
 */
#include "game/online/battleroyale/obr_match.h"

#include <cmath>

#include "engine/base/json.h"
#include "engine/base/log.h"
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
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/battleroyale/online_battle_royale_sound_manager.h"
#include "game/online/net/message_sender.h"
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

bool StillIn(S status) { return status == S::Playing || status == S::Ready || status == S::Waiting; }

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// A zone order that the scene's zone list can serve: at least five entries, each an index of the list.
std::optional<std::vector<int>> ZoneOrder(const std::string& text, size_t zones) {
  // With five zones, [3,1,0,2,4] passes while [0,1,2,3,5] fails, as 5 is no index. The bounds are
  // compared in 64 bits, before the narrowing to int, so a huge number cannot wrap into a valid
  // index.
  const std::optional<Json> parsed = Json::TryParse(text);
  if (!parsed || !parsed->IsArray() || parsed->Size() < static_cast<size_t>(OBRMatch::kZones)) return std::nullopt;
  std::vector<int> order;
  for (const Json& entry : parsed->Items()) {
    if (!entry.IsInteger() || entry.AsInt64() < 0 || entry.AsInt64() >= static_cast<int64_t>(zones)) {
      return std::nullopt;
    }
    order.push_back(static_cast<int>(entry.AsInt64()));
  }
  return order;
}

}  // namespace

// ---- Finding the controller

Ref<OBRMatch> OBRMatch::Running() { return running_; }

std::string OBRMatch::LogPrefix() const {
  return TeamMatch() ? "<color=red>[OBRTeamMatch]</color>" : "<color=red>[OBRSystem]</color>";
}

float OBRMatch::NetworkTime() {
  return RelayClient::Exists() ? static_cast<float>(RelayClient::Client().ServerTime()) : 0.0f;
}

bool OBRMatch::IsMaster() { return RelayClient::Exists() && RelayClient::Client().IsMaster(); }

const OBRPlayerInfo* OBRMatch::MyPlayerInfo() const {
  const std::string own = RelayClient::PlayerName();
  for (const OBRPlayerInfo& info : carInfoList) {
    if (info.playerName == own) return &info;
  }
  return nullptr;
}

OBRPlayerInfo* OBRMatch::Find(const std::string& playerName) {
  for (OBRPlayerInfo& info : carInfoList) {
    if (info.playerName == playerName) return &info;
  }
  return nullptr;
}

// ---- Scene start

void OBRMatch::OnWake() {
  if (running_ && running_.Get() != this) {
    // Marks this copy so that its OnDestroy leaves running_ to the controller that holds it.
    duplicate_ = true;
    Object().Destroy();
    return;
  }
  running_ = Ref<OBRMatch>(this);
  // The listeners are attached before the queue is resumed below, so that events held back until
  // then find a receiver.
  ListenToEvents(true);
  newOBRInfo.Add(this, &OBRMatch::ADDNewOBRInfo);
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetQueuePaused(false);
  // The matched room stays out of the room browser: strangers have no place in a match.
  if (IsMaster()) RelayClient::Session().automaticallySyncScene = false;
}

void OBRMatch::OnDestroy() {
  ListenToEvents(false);
  newOBRInfo.Remove(this, &OBRMatch::ADDNewOBRInfo);
  if (!duplicate_ && running_.Get() == this) running_ = {};
}

void OBRMatch::OnStart() {
  // The master does not wait here: its Waiter starts from ADDNewOBRInfo or, when the waiting
  // window ends, from StartGameByTimer.
  if (!IsMaster()) StartRoutine(Waiter(false), "Waiter");
  if (!SpawnOpensWindow()) StartRoutine(CreateRelayWaiter(), "CreateRelayWaiter");
}

Routine OBRMatch::CreateRelayWaiter() {
  co_await RealSeconds(2);
  // Mastership is read after the pause, so a client that has become master in those two seconds
  // creates the relay.
  if (IsMaster()) CreateRelay();
}

void OBRMatch::CreateRelay() {
  if (OnlineBattleRoyaleRelay::instance) return;
  Log::Info("Battle royale relay controller null");
  SceneObject* relay = RelayClient::Session().Instantiate(kRelayTemplate, {}, {}, 0);
  if (relay) OnlineBattleRoyaleRelay::instance = relay->Get<OnlineBattleRoyaleRelay>();
}

// Returns the first parking point with no networked object within the radius. A collider counts
// just when its root carries a NetworkView, so scenery does not block a point. posTransform keeps
// the chosen pose for Waiter's rotation; when every point is taken it is left unchanged and a
// default pose is returned.
Pose OBRMatch::FreeParkingPoint() {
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

// Spawns the own car, builds the list of zones for the match and, on the master, raises the start.
// It can run more than once on a client, for instance after a registration and again from
// StartGameByTimer.
Routine OBRMatch::Waiter(bool) {
  const Pose point = FreeParkingPoint();
  co_await RealSeconds(2);
  // isWaiterCar is cleared after a successful spawn, so a repeated run makes no second car, while
  // a failed spawn can be tried again.
  if (isWaiterCar) {
    if (SceneObject* car = SpawnOwnRoomCar(point.position, posTransform ? posTransform->rotation : Quat{})) {
      myCar = Ref<SceneObject>(car);
      if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
        body->continuous = false;
        body->SetKinematic(true);
      }
      isWaiterCar = false;
    }
  }
  GetOrder();
  currentLevelInfo = {};
  for (const OBRLevelInfo& level : levelInfo) {
    if (level.levelID != kLevel) continue;
    currentLevelInfo = level;
    currentLevelInfo.levelObject.clear();
    // Reorders the zones so that the index equals the round: with an order of 2, 0, 4, 1, 3, round
    // 0 gets the scene's entry 2. at() throws when the order or the scene's list is too short.
    for (int k = 0; k < kZones; ++k) currentLevelInfo.levelObject.push_back(level.levelObject.at(safeZoneAreaOrder.at(k)));
  }
  if (currentLevelInfo.levelObject.empty()) Log::Error("{} the arena has no {}", LogPrefix(), kLevel);
  if (!IsMaster()) co_return;
  if (SpawnOpensWindow()) StartRoutine(CreateRelayWaiter(), "CreateRelayWaiter");
  Raise(E::GameStart, {}, realtime::Target::All);
}

// Replaces safeZoneAreaOrder by the order stored in the room's properties, so that clients of one
// room play the same zones. A missing or unusable value leaves the present order as it is.
void OBRMatch::GetOrder() {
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

void OBRMatch::StartGameEvent() {
  // Only the first start counts: a later one would bring eliminated players back.
  if (matchBegun_) return;
  for (OBRPlayerInfo& info : carInfoList) {
    if (info.playerGameStatus != S::Disconnect) info.playerGameStatus = S::Ready;
  }
  StartGame();
}

// Can be called again after a refusal for missing zones, because matchBegun_ and countdownStarted_
// are set after that check.
void OBRMatch::StartGame() {
  if (isGameStart || countdownStarted_) return;
  if (currentLevelInfo.levelObject.size() < static_cast<size_t>(kZones)) {
    Log::Error("{} the match cannot start without its zones", LogPrefix());
    return;
  }
  matchBegun_ = true;
  countdownStarted_ = true;
  CancelCalls("StartGameByTimer");
  Log::Info("{} oyun başladı. ", LogPrefix());
  Show(currentLevelInfo.levelParent, true);
  ShowZone(roundCount);
  StartRoutine(StartWaiter(), "StartWaiter");
}

void OBRMatch::ShowZone(int round) {
  const Ref<SceneObject>& zone = currentLevelInfo.levelObject.at(round);
  if (zone) {
    zone->SetActive(true);
    zone->SetLocalScale(Vec3(static_cast<float>(levelScaleInfo.at(round))));
  }
  if (round > 0) Show(currentLevelInfo.levelObject.at(round - 1), false);
}

// Shows the countdown pictures one second apart, then gives the start time and settles who is
// playing. With four pictures, the last appears after 3 seconds, the time stamp is raised at that
// moment, and the last picture goes at 4 seconds without the routine waiting for it.
Routine OBRMatch::StartWaiter() {
  if (soundManager) soundManager->PlayCountDownSound();
  Log::Info("{} Oyun geri sayımı başlıyor...", LogPrefix());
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
  // One stamp from the master gives the clients the same deadlines, whenever each receives it.
  if (IsMaster()) Raise(E::StartGameTime, {RelayClient::Client().ServerTime()}, realtime::Target::All);
  // While isWaiting holds, Decide does not end the match, so players who dropped out during the
  // countdown are taken into account by the loop below.
  isWaiting = false;
  const std::string own = RelayClient::PlayerName();
  bool others = false;
  for (OBRPlayerInfo& info : carInfoList) {
    Log::Info("{} ****** {}", info.playerName, StatusName(info.playerGameStatus));
    if (!IsOut(info.playerGameStatus)) info.playerGameStatus = S::Playing;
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

void OBRMatch::StartGameTime(double time) {
  // One start time: a second would restart the rounds of a player who is out.
  if (!gameTimeList.empty()) return;
  Show(waitingCanvas, false);
  Show(kvdCanvas, true);
  const float start = time < 0 ? NetworkTime() : static_cast<float>(time);
  // timeIncTemp holds offsets from the start, not round lengths, and needs five entries for the
  // code below. The sum is cut to whole seconds: a start of 12.7 with an offset of 60 gives 72.
  for (const int deadline : timeIncTemp) gameTimeList.push_back(static_cast<int>(start + static_cast<float>(deadline)));
  prevTimer = start;
  isGameStart = true;
  nextTime = static_cast<float>(gameTimeList.at(0));
  Log::Info("{} the rounds run from {:.1f}: deadlines {}, {}, {}, {}, {}", LogPrefix(), start, gameTimeList[0],
            gameTimeList[1], gameTimeList[2], gameTimeList[3], gameTimeList[4]);
  if (soundManager) soundManager->PlayAmbianceSound();
}

void OBRMatch::StartGameByTimer() {
  // Once the match has begun the window's end means nothing, even when a fall or the end has stopped the rounds.
  if (matchBegun_ || isGameStart) return;
  // Set first, so that later registrations no longer start a Waiter or ask the others for
  // readiness.
  isTimerControl = true;
  if (!CanStartLate()) {
    ShowNoWinner();
    return;
  }
  StartRoutine(Waiter(true), "Waiter");
}

// ---- The rounds

void OBRMatch::OnUpdate() {
  if (isGameStart) {
    prevTimer = NetworkTime();
    if (nextTime <= prevTimer) NextRound();
    const size_t round = static_cast<size_t>(std::clamp(roundCount, 0, kZones - 1));
    // Share of the round still left: with nextTime at 100, the clock at 85 and a round of 60
    // seconds it is 0.25, which keeps the normal colour; just below that the circle changes colour
    // and the sound plays.
    const float fill = (nextTime - prevTimer) / static_cast<float>(timeInc.at(round));
    if (circleImage) {
      circleImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
      if (fill >= kWarningShare) {
        if (circleImage->color != circleTempColor) circleImage->color = circleTempColor;
      } else if (circleImage->color != circleColor) {
        circleImage->color = circleColor;
      }
    }
    // The flag lets the sound play once per round; NextRound sets it again.
    if (fill < kWarningShare && isTiminingSoundFlag) {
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
      isWaitingTimer = false;
      if (IsMaster()) StartGameByTimer();
    }
  }
}

void OBRMatch::FreezeOwnCar() {
  if (!myCar) return;
  if (Ref<Rigidbody> body = myCar->Get<Rigidbody>()) {
    body->continuous = false;
    body->SetKinematic(true);
  }
}

// Runs at each deadline. A driver outside the zone is out with TimeOut; one inside goes on to the
// next zone or, after the last, reports having stayed. isGameStart goes false before either
// report, so OnUpdate does not call this again.
void OBRMatch::NextRound() {
  if (!isGameStart) return;
  isTempArea = isStayArea;
  if (soundManager) soundManager->StopTiminingSound();
  isTiminingSoundFlag = true;
  if (!isTempArea) {
    Log::Info("{} zaman doldu. Alanın dışında kaldım. Oyun benim için bitti. Durumum güncelleştirilecek", LogPrefix());
    isGameStart = false;
    FreezeOwnCar();
    UpdateFinishPlayerInfoSendRaiseEvent(false, S::TimeOut);
    return;
  }
  if (roundCount + 1 >= kZones) {
    Log::Info("{} tur bitti. Oyuncuların anlık bilgileri ile oyun sonuçlanacak.", LogPrefix());
    isGameStart = false;
    // Set before the report, because Decide passes on whether roundCount is the last round.
    roundCount = RoundAfterLastZone();
    UpdateFinishPlayerInfoSendRaiseEvent(true, S::None);
    return;
  }
  ++roundCount;
  Log::Info("{} round {} of {}", LogPrefix(), roundCount + 1, kZones);
  ShowZone(roundCount);
  if (roundCount == kZones - 1) DistanceControl();
  nextTime = static_cast<float>(gameTimeList.at(roundCount));
  // For the first five seconds of the round isStayArea still holds the answer for the previous
  // zone; then it is cleared and must be set again before the next deadline, or the driver times
  // out.
  CallAfter("NextStayAreaControl", kStayAreaClearDelay, [this] { NextStayAreaControl(); });
}

void OBRMatch::NextStayAreaControl() {
  isStayArea = false;
  isTempArea = false;
}

// Stops the own rounds, parks the car and reports Finish to everyone. Both velocities are cleared
// before the body turns kinematic, so the car arrives at the parking point at rest.
void OBRMatch::OutOfPlane() {
  isGameStart = false;
  const Pose point = FreeParkingPoint();
  if (myCar) {
    if (Ref<Rigidbody> body = myCar->Get<Rigidbody>()) {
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

// Starts measuring the distance to the last zone's centre mark for every car still playing.
// Without a zone or mark it stops after showing the slider, and distanceInfo gets no entries here.
void OBRMatch::DistanceControl() {
  Log::Info("{} Son tur olduğu için mesafe kontrolü başlatılıyor...", LogPrefix());
  if (slider) {
    slider->SetMaxValue(10);
    slider->SetValueWithoutNotify(0);
    slider->Object().SetActive(true);
  }
  const Ref<SceneObject>& zone = currentLevelInfo.levelObject.at(roundCount);
  if (!zone || zone->Children().empty()) return;
  SceneObject& centre = *zone->Children().front();
  // The list's last entry serves for rounds beyond it: with three entries, round 4 uses entry 2;
  // an empty list gives 10.
  const float max = safeAreaDistanceMaxVal.empty() ? 10.0f
                                                    : safeAreaDistanceMaxVal.at(std::min<size_t>(
                                                          static_cast<size_t>(roundCount), safeAreaDistanceMaxVal.size() - 1));
  for (const OBRPlayerInfo& info : carInfoList) {
    if (info.playerGameStatus != S::Playing || !info.playerCar) continue;
    // Gives SendMyDistanceEvent an entry to find even before the first measurement.
    distanceInfo[info.playerViewId] = 0;
    if (Ref<OBRCarRelay> car = info.playerCar->Get<OBRCarRelay>()) car->DistanceControl(centre, max);
  }
}

// The own slider runs backwards: with a maximum of 10, a distance of 3 shows 7, so it fills
// towards the centre.
void OBRMatch::SliderControl(int id, float val, bool isMine) {
  if (isMine && slider) slider->SetValueWithoutNotify(slider->MaxValue() - val);
  distanceInfo[id] = val;
}

// ---- The registry

void OBRMatch::ADDNewOBRInfo(const OBRPlayerInfo& newInfo) {
  if (Find(newInfo.playerName)) return;
  carInfoList.push_back(newInfo);
  if (IsMaster()) {
    const size_t players = RelayClient::Client().Players().size();
    // With four players in the room, the third record starts the master's Waiter and the fourth
    // makes the master ask the others for readiness. isTimerControl turns both off once the window
    // has ended.
    if (players == carInfoList.size() + 1) {
      Log::Info("{} Oyuncular bağlandı. Oyun başlayacak.Master oyunculara istek atıyor...", LogPrefix());
      if (!isTimerControl) StartRoutine(Waiter(true), "Waiter");
    } else if (players == carInfoList.size() && !isTimerControl) {
      Log::Info("{} master istek atıyor. Diğer oyuncu sayısı {}", LogPrefix(), players - 1);
      Raise(E::ReadyToOther, {}, realtime::Target::Others);
    }
  }
  OnRegistered(newInfo.playerName);
}

// Handles one answer to ReadyToOther. The master marks itself as well, since Receive ignores
// answers from the master. The start is raised when every record is Ready, and isStartGameEvent
// keeps this path from raising it again.
void OBRMatch::UpdateReadyPlayerInfoToMaster(const std::string& senderName) {
  const std::string own = RelayClient::PlayerName();
  bool allReady = true;
  for (OBRPlayerInfo& info : carInfoList) {
    if (info.playerName == senderName && info.playerGameStatus != S::Disconnect) info.playerGameStatus = S::Ready;
    if (info.playerName == own) {
      info.playerGameStatus = S::Ready;
      Log::Info("{} ready  {}", info.playerName, StatusName(info.playerGameStatus));
    }
    if (info.playerGameStatus != S::Ready) allReady = false;
  }
  if (!allReady || !isStartGameEvent) return;
  Log::Info("{} tüm oyuncular hazır oyun başlıyor...", LogPrefix());
  isStartGameEvent = false;
  Raise(E::GameStart, {}, realtime::Target::All);
}

void OBRMatch::UpdateFinishPlayerInfoSendRaiseEvent(bool stayArea, S state) {
  Raise(E::TimeOut, {RelayClient::PlayerName(), stayArea, static_cast<int>(state)}, realtime::Target::All);
}

// Applies a report to the registry and, in the same pass, counts who still plays for Decide. A
// player put out by this report is already missing from that count.
void OBRMatch::UpdateFinishPlayerInfo(const std::string& name, bool stayArea, S state) {
  // The solo screens hear of every report first; the team's are told after the team check.
  if (!TeamMatch()) OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise(name, state);
  const std::string own = RelayClient::PlayerName();
  StillPlaying playing;
  for (OBRPlayerInfo& info : carInfoList) {
    // Must come before the status change below, after which the own record would no longer be
    // Playing.
    if (info.playerGameStatus == S::Playing && info.playerName == own && own == name) {
      Log::Info("{} benim oyunum bitti.Sonuç ekranı gösterilecek", LogPrefix());
      isMyGameFinish = true;
    }
    // A state that is already out is kept: Finish followed by leaving the room stays Finish. With
    // stayArea true the player remains Playing.
    if (StillIn(info.playerGameStatus) && info.playerName == name && !stayArea) {
      info.playerGameStatus = state;
      Log::Info("{} oyuncunun durumu bitti olarak değiştiriliyor. Oyunu biten oyuncu {} {}", LogPrefix(), name,
                StatusName(state));
    }
    if (info.playerGameStatus != S::Playing) continue;
    if (info.playerName != own) playing.others = true;
    (info.teamID == 1 ? playing.team1 : playing.team2) = true;
  }
  Decide(name, state, playing);
}

void OBRMatch::SendMyDistanceEvent() {
  const OBRPlayerInfo* mine = MyPlayerInfo();
  if (!mine) return;
  const auto found = distanceInfo.find(mine->playerViewId);
  if (found == distanceInfo.end()) return;
  Raise(E::DistanceInfo, {found->second, mine->playerViewId}, realtime::Target::All);
}

void OBRMatch::SendFinishTeamMatchGame(const std::string& winner, int teamId) {
  Raise(E::FinishTeamMatchGame, {winner, teamId}, realtime::Target::All);
}

// ---- Raised events

void OBRMatch::Raise(E code, realtime::ValueArray content, realtime::Target target) {
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return;
  realtime::EventOptions options;
  options.target = target;
  options.reliable = true;
  const realtime::Value payload = content.empty() ? realtime::Value() : realtime::Value(std::move(content));
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), payload, options);
}

void OBRMatch::OnEvent(uint8_t code, const realtime::Value& content, int sender) { Receive(code, content, sender); }

// Gate for the match's incoming events: codes outside the range and senders that cannot be
// resolved are ignored, then the cases check the payload's shape and the sender's right to send it
// before state changes.
void OBRMatch::Receive(uint8_t code, const realtime::Value& content, int senderActor) {
  if (code < static_cast<uint8_t>(E::GameStart) || code > static_cast<uint8_t>(E::DistanceInfo)) return;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), senderActor);
  if (!sender) return;
  static const realtime::ValueArray kNone;
  const realtime::ValueArray& items = content.Is<realtime::ValueArray>() ? content.As<realtime::ValueArray>() : kNone;
  const auto text = [&](size_t i) { return i < items.size() && items[i].Is<std::string>(); };
  const auto drop = [&](std::string_view why) {
    Log::Warning("{} dropped event {} from {}: {}", LogPrefix(), code, sender->name, why);
  };
  switch (static_cast<E>(code)) {
    case E::GameStart:
      if (!sender->isMaster) return drop("only the master starts the match");
      StartGameEvent();
      return;
    case E::TimeOut: {
      if (items.size() != 3 || !text(0) || !items[1].Is<bool>()) return drop("not a report");
      const std::optional<S> state = ReportedStatusOf(items[2]);
      if (!state) return drop("no state a player reports");
      if (!sender->Is(items[0].As<std::string>())) return drop("a report about somebody else");
      UpdateFinishPlayerInfo(sender->name, items[1].As<bool>(), *state);
      return;
    }
    case E::ReadyToOther:
      if (!sender->isMaster || IsMaster()) return drop("only the master asks");
      Log::Info("{} oyuncular mastera istek atıyor. Toplam oyuncu sayısı {}", LogPrefix(),
                RelayClient::Client().Players().size());
      Raise(E::ReadyToMaster, {RelayClient::PlayerName()}, realtime::Target::Master);
      return;
    case E::ReadyToMaster:
      if (!IsMaster() || sender->isMaster) return;
      if (!text(0) || !sender->Is(items[0].As<std::string>())) return drop("a readiness of somebody else");
      UpdateReadyPlayerInfoToMaster(sender->name);
      return;
    case E::FinishTeamMatchGame: {
      if (!TeamMatch()) return;
      if (items.size() != 2 || !text(0) || !items[1].Is<int32_t>()) return drop("not a winner");
      if (!sender->Is(items[0].As<std::string>())) return drop("a win of somebody else");
      const OBRPlayerInfo* record = Find(sender->name);
      // The winner must be on the claimed team and still Playing in this client's registry.
      if (!record || record->teamID != items[1].As<int32_t>() || record->playerGameStatus != S::Playing) {
        return drop("a win of a team or player that cannot have won");
      }
      OnWinnerAnnounced(*sender, items[1].As<int32_t>());
      return;
    }
    case E::StartGameTime: {
      if (!sender->isMaster) return drop("only the master stamps the start");
      const std::optional<double> time = items.empty() ? std::nullopt : items[0].Number();
      // StartGameTime converts the time to int, which is undefined in C++ for NaN or infinity.
      if (!time || !std::isfinite(*time)) return drop("no time");
      StartGameTime(*time);
      return;
    }
    case E::DistanceInfo: {
      if (TeamMatch()) return;
      if (items.size() != 2 || !items[0].Is<float>() || !items[1].Is<int32_t>()) return drop("not a distance");
      const OBRPlayerInfo* record = Find(sender->name);
      if (!record || record->playerViewId != items[1].As<int32_t>()) return drop("a distance of another car");
      if (!std::isfinite(items[0].As<float>())) return drop("no distance");
      OnDistance(record->playerViewId, items[0].As<float>());
      return;
    }
  }
}

// Leaving counts as a report from outside the zone; the nickname has to equal the registered
// playerName for a record to match.
void OBRMatch::OnPlayerLeftRoom(const realtime::Player& player) {
  Log::Info("{} oyuncu oyundan ayrıldı.İsim : {}", LogPrefix(), player.nickname);
  UpdateFinishPlayerInfo(player.nickname, false, S::Disconnect);
}

}  // namespace zt
