/*
 * Runs a drag race on each racer's own machine: request, answer, placing on the strip, countdown,
 * finish and result. Messages enter through `DragRaceRPCListener`, which keeps the race in
 * `currentInfo` and picks the step; the steps answer through the own `DragRaceCar`, whose messages
 * also come back here, so both racers walk the same path. `ChangePosition` locks the car and
 * controls, and `ResetCar` must undo whatever it locked. Timed calls end a race that does not
 * start or a finish that the other racer does not reach. The finish trigger and the leaving of a
 * player feed in from the small components at the end.
 */
#include "game/online/freeroam/drag_race_test.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "fmt/format.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_level.h"
#include "game/online/freeroam/drag_race_car.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/local_car.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"
#include "platform/realtime/realtime_client.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr const char* kPlayerQuit = "PlayerQuit";
constexpr const char* kFinishControl = "FinishControl";

// Outside a room the time is 0, which lies before any positive start stamp, so a countdown does
// not reach its start.
double NetworkTime() { return RelayClient::InRoom() ? RelayClient::Client().ServerTime() : 0; }

void Show(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void Show(const Ref<Text>& text, bool on) {
  if (text) text->Object().SetActive(on);
}

void Write(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

/// Whether the local player muted `player`: as his row of the room's player list shows it, or, while the list has no
/// row of him, as the chat keeps it under his id number.
bool RequesterMuted(const std::string& player) {
  if (Ref<IngamePlayerList> list = IngamePlayerList::Instance()) {
    if (Ref<IngamePlayerListInfo> row = list->RowOf(player)) return row->IsMute();
  }
  if (!RelayClient::InRoom()) return false;
  for (const realtime::Player& other : RelayClient::Client().Players()) {
    if (other.nickname == player) {
      return OVRealtimeChatManager::IsMuted(room_properties::TextOf(other.properties, player_keys::IdNumber));
    }
  }
  return false;
}

}  // namespace

// ---- DragRaceGhosting

std::vector<std::string> DragRaceGhosting::Begin(const std::vector<std::string>& others,
                                                 const std::vector<std::string>& alreadyGhosted) {
  std::vector<std::string> now;
  for (const std::string& other : others) {
    const bool before = std::find(alreadyGhosted.begin(), alreadyGhosted.end(), other) != alreadyGhosted.end();
    const bool mine = std::find(ghosted_.begin(), ghosted_.end(), other) != ghosted_.end();
    // Only names that are new to both lists are taken. With others B, C, D, with C already ghosted
    // elsewhere and D held from before, the result is B and the held list becomes D, B. `End`
    // later gives back D and B, and C stays ghosted as it was.
    if (before || mine) continue;
    ghosted_.push_back(other);
    now.push_back(other);
  }
  return now;
}

// The list is emptied as it is returned, so a second `End` has nothing to release.
std::vector<std::string> DragRaceGhosting::End() { return std::exchange(ghosted_, {}); }

// The three markers are used without a check, so the caller must have them. For lanes at x 0 and x
// 6 with z 0, and the finish at x 3, z 400, the middle start is x 3, the direction is straight
// along z and the half width is 3 + 2.5 = 5.5. Height is taken out of the direction so that the
// extensions at both ends run level.
TrafficClosure DragStripClosure(const DragRacePositionReference& strip) {
  const Vec3 first = strip.startFirstPosition->Position(), second = strip.startSecondPosition->Position();
  const Vec3 start = (first + second) / 2.0f;
  const Vec3 finish = strip.finishObject->Position();
  Vec3 along = finish - start;
  along.y = 0;
  along = Normalized(along);
  // Both lanes: the markers stand in their middles, a lane's width apart.
  const float halfWidth = Distance(first, second) / 2 + 2.5f;
  return {start - along * DragRaceTest::kStripBehind, finish + along * DragRaceTest::kStripRunOut, halfWidth};
}

// ---- DragRaceTest

void DragRaceTest::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate stops here, before it could close the strip a second time or listen to the player
  // list, which would send each challenge twice.
  if (IsDuplicate()) return;
  const auto found = ScenePositionReferences.find(Scenes::Active().Name());
  if (found != ScenePositionReferences.end()) {
    position1 = found->second.startFirstPosition;
    position2 = found->second.startSecondPosition;
    finishObject = found->second.finishObject;
    // The strip is a strip for as long as the room's city lies under it: town traffic never drives on it.
    stripTraffic_ = TrafficSystem::Instance();
    if (stripTraffic_ && position1 && position2 && finishObject) {
      stripClosure_ = stripTraffic_->Close(DragStripClosure(found->second));
    }
  }
  Show(finishObject, false);
  IngamePlayerList::OnDragRaceAsked.Add(this, &DragRaceTest::Challenge);
  // The room's master writes the first value only when the room has none; otherwise loading the
  // scene would overwrite the mark of a race already running.
  if (RelayClient::InRoom() && RelayClient::IsMasterClient() &&
      !room_properties::Find(RelayClient::Client().RoomProperties(), kRoomKey)) {
    SetRoomRace(false);
  }
}

void DragRaceTest::Challenge(const std::string& playerName, const std::string& playerIdnumber) {
  DragRaceCar::Challenge(playerName, playerIdnumber);
}

void DragRaceTest::OnDestroy() {
  IngamePlayerList::OnDragRaceAsked.RemoveAll(this);
  // A closure number of 0 means that nothing was closed.
  if (stripTraffic_ && stripClosure_ != 0) stripTraffic_->Reopen(stripClosure_);
  // Leaving the scene mid-race leaves no race running in the room.
  if (isPlaying && isOwner && RelayClient::InRoom()) SetRoomRace(false);
  SingletonBehaviour::OnDestroy();
}

bool DragRaceTest::IsReady() {
  Ref<PlayerManagerInGame> state = PlayerManagerInGame::Instance();
  return state && state->IsReadyForDragRace();
}

// A player on foot or in the mods screen is not available. A missing car does not count against
// him, and the speed must be under the limit: at 79 km/h he may race, at 80 not.
bool DragRaceTest::IsAvailable() const {
  if (Ref<PlayerManagerInGame> state = PlayerManagerInGame::Instance();
      state && (state->isCharacter || state->isMods)) {
    return false;
  }
  Ref<KVD_CarControllerV3> controller = local_car::Controller();
  return !controller || controller->speed < DragRaceCar::kMostSpeed;
}

bool DragRaceTest::IsRequester() const {
  return currentInfo && currentInfo->sendRequestPlayerID == RelayClient::PlayerName();
}

Ref<SceneObject> DragRaceTest::OwnCar() {
  if (!car) car = local_car::Object();
  return car;
}

// Uses `isOwner`, which `ChangePosition` sets, so the answer is that of the race last placed. The
// requester stands on the first marker and the challenged player on the second.
Ref<SceneObject> DragRaceTest::Marker() const { return isOwner ? position1 : position2; }

void DragRaceTest::SetRoomRace(bool running) {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.SetRoomProperties({{kRoomKey, realtime::Value(running)}});
  client.FlushNow();
}

void DragRaceTest::Play(const Asset<AudioClip>& clip) {
  if (sound && clip) sound->PlayOneShot(clip);
}

// Every car of the room hands its messages here, so records that do not name the local player are
// dropped first. The tests must come before `currentInfo` is replaced, because they compare the
// new record with the race in hand.
void DragRaceTest::DragRaceRPCListener(DragRaceRPCInfo info) {
  const std::string me = RelayClient::PlayerName();
  if (!info.Names(me)) return;
  if (info.rpcType == DragRaceRPCType::RaceRequest && isPlaying) {
    Log::Info("A drag race request from {} came during a race; dropped", info.sendRequestPlayerID);
    return;
  }
  // The messages of a race in hand come from its own two racers.
  if (currentInfo && info.rpcType != DragRaceRPCType::RaceRequest && !info.SameRacers(*currentInfo)) {
    Log::Warning("A drag race {} of {} against {} is not of the race in hand; dropped",
                 DragRaceRPCTypeName(info.rpcType), info.sendRequestPlayerID, info.receivePlayerID);
    return;
  }
  Log::Info("Drag race {}: {} against {}", DragRaceRPCTypeName(info.rpcType), info.sendRequestPlayerID,
            info.receivePlayerID);
  // A finish does not replace `currentInfo` directly: the record may lack the own finish, which
  // `FinishTimeControl` first puts back. Once the result is up, a late finish changes nothing.
  if (info.rpcType == DragRaceRPCType::FinishTime) {
    if (!isResultShow) FinishTimeControl(std::move(info));
    return;
  }
  currentInfo = std::move(info);
  switch (currentInfo->rpcType) {
    case DragRaceRPCType::RaceRequest:
      RequestReceived();
      break;
    case DragRaceRPCType::RaceRequestAnswer:
      AnswerReceived();
      break;
    case DragRaceRPCType::RaceStart:
      StartReceived();
      break;
    case DragRaceRPCType::RaceQuit:
      QuitReceived();
      break;
    default:
      break;
  }
}

// Runs for both racers, since the requester gets his own request back. He sees the waiting sign
// and the mark in the player list, the challenged player sees the panel with the question.
void DragRaceTest::RequestReceived() {
  const bool requester = IsRequester();
  if (!requester) {
    Ref<KVD_CarControllerV3> controller = local_car::Controller();
    if (RequesterMuted(currentInfo->sendRequestPlayerID) ||
        (controller && controller->speed >= DragRaceCar::kMostSpeed)) {
      Log::Info("The drag race request of {} was declined at once", currentInfo->sendRequestPlayerID);
      // The automatic no goes out before any panel is shown, so a muted player's request stays
      // unseen. `currentInfo` is not cleared here: the answer comes back to this machine too, and
      // `AnswerReceived` clears it.
      if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->SendRaceRequestAnswer(*currentInfo, false);
      return;
    }
  }
  if (requester) DragRacePlayerListShowHide(currentInfo->receivePlayerID, true);
  Show(waitingAnswer, requester);
  LoadUIInfo(*currentInfo);
  Write(status, std::string(DragRaceRPCTypeName(DragRaceRPCType::RaceRequest)));
  Show(requestPanel, false);
  Show(winObject, false);
  Show(dragRaceDistanceObject, true);
  if (!requester) Show(requestPanel, true);
}

void DragRaceTest::DragRaceRequest(bool answer) {
  if (!currentInfo || IsRequester()) return;
  // Readiness is asked again at the tap, because it may have changed while the panel was open; a
  // yes then goes out as a no.
  if (!IsReady()) answer = false;
  if (answer && acceptIcon) acceptIcon->color = acceptedColor;
  StartRoutine(SendAnswer(this, answer));
}

Routine DragRaceTest::SendAnswer(Ref<DragRaceTest> self, bool answer) {
  if (answer) {
    co_await RealSeconds(kAcceptDelay);
  } else {
    co_await EndOfFrame();
  }
  Show(self->requestPanel, false);
  if (self->acceptIcon) self->acceptIcon->color = self->acceptDefaultColor;
  // The race can have ended during the wait, for example when the requester left the room. There
  // is then no record to answer with, but the panel and the icon's colour have already been put
  // back.
  if (!self->currentInfo) co_return;
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->SendRaceRequestAnswer(*self->currentInfo, answer);
}

// Both racers get the answer and check themselves again, as either may have sped up or left the
// car since the request. One who is not available calls the race off for both.
void DragRaceTest::AnswerReceived() {
  const bool requester = IsRequester();
  Show(waitingAnswer, false);
  if (!IsAvailable()) {
    RaceCanceled();
    return;
  }
  if (currentInfo->requestAnswer) {
    ChangePosition();
    if (requester) {
      // Only the requester sends the start, so there is one start time and not two. He does it
      // after his own placing, and the stamp lands in `currentInfo` too.
      if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->SendRaceStart(*currentInfo);
    }
    return;
  }
  Log::Info("The drag race of {} against {} was declined", currentInfo->sendRequestPlayerID,
            currentInfo->receivePlayerID);
  Show(requestPanel, false);
  // After a no, forgetting the race is enough: nobody has been placed yet, so `ResetCar` has
  // nothing to undo.
  Clear();
  if (requester) DragRacePlayerListShowHide("", false);
}

// Forgets the race but leaves the car and controls alone. Once a car has been placed, `ResetCar`
// has to follow.
void DragRaceTest::Clear() {
  currentInfo.reset();
  isPlaying = false;
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->isRequestPlayer = false;
}

// Tells the room that the own car and the others pass through each other, or that they collide
// again. Pairs already listed under the own name in `PreventDict` are left out at the start, so
// ending the race does not end a ghosting that was asked for elsewhere.
void DragRaceTest::GhostOthers(bool on) {
  Ref<DragRaceCar> own = DragRaceCar::Own();
  Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance();
  const std::string me = RelayClient::PlayerName();
  std::vector<std::string> change;
  if (on) {
    std::vector<std::string> others, before;
    if (Players::allPlayers) {
      for (const PlayerInfo& player : *Players::allPlayers) {
        if (player.playerName != me) others.push_back(player.playerName);
      }
    }
    if (system) {
      if (const auto found = system->PreventDict.find(me); found != system->PreventDict.end()) before = found->second;
    }
    change = ghosting_.Begin(others, before);
  } else {
    change = ghosting_.End();
  }
  if (!own) return;
  for (const std::string& other : change) CollisionPreventer::SendIgnore(own->Object(), me, other, on);
}

// Puts the own car on its marker and takes the controls away until the countdown gives them back.
// It runs on both machines when a yes arrives; whatever is switched off here needs its counterpart
// in `ResetCar` or `Countdown`.
void DragRaceTest::ChangePosition() {
  GhostOthers(true);
  if (burnOff) burnOff->DragRaceBurnOff();
  if (mobileButtons) {
    if (Asset<KVD_Settings> settings = KVD_Settings::Instance();
        settings && settings->mobileController == KVD_Settings::MobileController::Gyro) {
      mobileButtons->ChangeController(0);
    }
  }
  isPlaying = true;
  OwnCar();
  isOwner = IsRequester();
  if (Ref<SceneObject> marker = Marker(); car && marker) {
    if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
      // The speed is taken away before the move, otherwise the car would arrive on the marker
      // still rolling.
      body->Halt();
      body->SetConstraints(freeze::kRotation);
    }
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) controller->KillEngine();
    car->SetPosition(marker->Position());
    if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetConstraints(freeze::kAll);
    car->SetRotation(marker->Rotation());
  }
  for (const Ref<SceneObject>& object : closePhoneObjects) Show(object, false);
  Show(phonoMiniObject, true);
  if (car) {
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) {
      for (const Ref<SceneObject>& wheel : {controller->FrontLeftWheelTransform, controller->FrontRightWheelTransform,
                                            controller->RearLeftWheelTransform, controller->RearRightWheelTransform}) {
        if (!wheel) continue;
        // Only the steering angle is set to 0, so the front wheels point straight; the other two
        // angles stay as they are.
        const Vec3 angles = wheel->LocalEulerAngles();
        wheel->SetLocalEulerAngles({angles.x, 0, angles.z});
      }
    }
  }
  // From here `OnFixedUpdate` holds the car's direction, until `ResetCar` clears the flag.
  isRacing = true;
  Show(startEngine, false);
  Show(stopEngine, true);
  if (gearScroll) gearScroll->interactable = false;
  for (const Ref<Image>& image : raycastImages) {
    if (image) image->raycastTarget = false;
  }
  if (steeringWheel) steeringWheel->SetEnabled(false);
  isResultShow = false;
  Show(recoveryButton, false);
  for (const Ref<KVD_KeyButton>& button : interactableCloseButtons) {
    if (button) button->SetInteractable(false);
  }
  if (isOwner) SetRoomRace(true);
  // If no start message arrives in time, the race is called off, so a lost opponent cannot leave
  // the car frozen. `StartReceived` cancels this call by the same name.
  CallAfter(kPlayerQuit, kStartTimeout, [this] {
    Log::Info("The drag race did not start in time");
    RaceCanceled();
  });
  ++races_;
  Log::Info("Placed for drag race {} of {} against {}", races_, currentInfo->sendRequestPlayerID,
            currentInfo->receivePlayerID);
}

void DragRaceTest::StartReceived() {
  if (!IsAvailable()) {
    RaceCanceled();
    return;
  }
  CancelCalls(kPlayerQuit);
  dragRaceCountDown = true;
  // No count shown is negative, so -1 makes the first number play its tune.
  lastCount_ = -1;
}

void DragRaceTest::OnUpdate() {
  if (isAutoControl) {
    if (Ref<KVD_CarControllerV3> controller = local_car::Controller()) controller->gasInput = 0.3f;
  }
  if (dragRaceCountDown && currentInfo) Countdown();
}

void DragRaceTest::SetPositionRotation() {
  Ref<SceneObject> marker = Marker();
  if (!car || !marker) return;
  car->SetPosition(marker->Position());
  car->SetRotation(marker->Rotation());
}

// Runs each frame from the start message until the start. Both racers compare the same stamp with
// the network's clock, so they start together without a further message. It first checks for the
// start, then waits silently while the start is far off, then shows the numbers.
void DragRaceTest::Countdown() {
  const double start = static_cast<double>(currentInfo->dragRaceStartTimer);
  const double now = NetworkTime();
  Ref<KVD_CarControllerV3> controller = car ? car->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
  Ref<Rigidbody> body = car ? car->Get<Rigidbody>() : Ref<Rigidbody>();
  if (now >= start) {
    Show(dragRaceCountDownText, false);
    Show(dragRaceCountDownOutlineText, false);
    if (controller) {
      controller->NGear = false;
      controller->StartRoutine(controller->ChangingGear(1), "ChangingGear");
    }
    if (body) body->SetKinematic(false);
    // The car is set on its marker once more, which takes back any roll during the countdown.
    // Turning stays frozen afterwards, but the car is free to drive.
    SetPositionRotation();
    if (body) body->SetConstraints(freeze::kRotation);
    if (gearScroll) gearScroll->interactable = true;
    dragRaceCountDown = false;
    Show(finishObject, true);
    Play(countdownTune);
    Log::Info("The drag race started at network time {:.3f}", now);
    return;
  }
  if (start - now > kCountdownFrom) return;
  // The fraction is cut off: with a start at 205 and the clock at 201.5 the text is 3, and during
  // the last second it is 0. The comparison with `lastCount_` lets the tune play once per number,
  // not once per frame.
  const int left = static_cast<int>(start - now);
  Write(dragRaceCountDownText, std::to_string(left));
  Write(dragRaceCountDownOutlineText, std::to_string(left));
  Show(dragRaceCountDownText, true);
  Show(dragRaceCountDownOutlineText, true);
  if (left != lastCount_) {
    lastCount_ = left;
    Play(countdownTune);
  }
  // Done once per race, on the first frame with a number: the engine starts in neutral, so the
  // driver can rev it before the start.
  if (!isCarControl) {
    isCarControl = true;
    if (controller) {
      controller->StartEngine();
      controller->NGear = true;
      controller->StartRoutine(controller->ChangingGear(0), "ChangingGear");
    }
    SetPositionRotation();
    if (body) body->SetConstraints(freeze::kRotation);
  }
}

// The marker's angles are written on every physics step for the whole race, so steering or a bump
// cannot turn the car off its lane.
void DragRaceTest::OnFixedUpdate() {
  if (!isRacing || !car) return;
  if (Ref<SceneObject> marker = Marker()) car->SetEulerAngles(marker->EulerAngles());
}

// Called when the own car crosses the line. `time` is a moment on the network's clock, not the
// length of the run. The finish is kept in the record and also in the own fields, since a record
// from the other racer may replace `currentInfo` before it knows of this finish.
void DragRaceTest::DragRaceFinishRequest(float time, float speed) {
  if (!currentInfo) return;
  currentInfo->SetFinish(IsRequester(), time, speed);
  myFinishedTime = time;
  myFinishedSpeed = speed;
  isMyRaceFinished = true;
  // A wait begun by the other racer's finish is dropped; the own message comes back through
  // `FinishTimeControl`, which decides anew whether to show the result or to wait.
  CancelCalls(kFinishControl);
  currentInfo->rpcType = DragRaceRPCType::FinishTime;
  Log::Info("Crossed the drag race's finish line at {:.2f} km/h", speed);
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->SendRaceFinish(*currentInfo);
}

void DragRaceTest::FinishTimeControl(DragRaceRPCInfo info) {
  const bool requester = info.sendRequestPlayerID == RelayClient::PlayerName();
  // The other racer's record may have left before the own finish reached it: the own side is always the own one.
  info.SetFinish(requester, myFinishedTime, myFinishedSpeed, isMyRaceFinished);
  currentInfo = std::move(info);
  // Say A crosses at 117.4 and B at 117.6, and A's record left without B's time. On B's machine
  // the own 117.6 is put back, both sides are finished and the result shows at once. On A's
  // machine the result waits for B's record, or for `kFinishWait` to pass.
  if (currentInfo->sendRequestFinished && currentInfo->receivePlayerFinished) {
    FinishControl();
    return;
  }
  CancelCalls(kFinishControl);
  CallAfter(kFinishControl, kFinishWait, [this] { FinishControl(); });
}

// Shows the result once and ends the race. It may come from both finishes, from the end of the
// wait or from a quit after the own finish. After `Clear` there is no `currentInfo`, so a later
// call returns at the first line.
void DragRaceTest::FinishControl() {
  if (isResultShow || !currentInfo) return;
  isResultShow = true;
  Show(finishObject, false);
  LoadUIInfo(*currentInfo);
  const DragRaceRPCInfo& info = *currentInfo;
  const std::string me = RelayClient::PlayerName();
  if (!info.Names(me)) {
    Clear();
    ResetCar();
    return;
  }
  // Finish and start are both moments on the network's clock: a winner at 117.35 after a start at
  // 105 gets 12.35.
  const std::string time = fmt::format("{:.2f}", static_cast<double>(info.WinnerTime()) - info.dragRaceStartTimer);
  const std::string speed = fmt::format("{:.2f}", info.WinnerSpeed());
  Write(winTimeText, time);
  Write(speedText, speed);
  const bool won = info.Winner() == me;
  // Each racer's machine counts only its own win, so a race adds one win in all and the loser's
  // saved data stays unchanged.
  if (won) {
    Database& db = Database::Instance();
    db.SetDragRaceWinCount(db.DragRaceWinCount() + 1);
    db.Save(true);
  }
  Show(winText, won);
  // Both see the winner's time; the loser sees his own beside it.
  Show(winTimeText, true);
  Show(winTimeObject, true);
  if (winTimeCaption) {
    winTimeCaption->text = won ? "TIME" : "WINNER'S TIME";
    if (Ref<LangText> lang = winTimeCaption->Object().Get<LangText>()) lang->Test();
  }
  const bool requester = info.sendRequestPlayerID == me;
  const float own = requester ? info.sendRequestPlayerFinishTime : info.receivePlayerFinishTime;
  // An unfinished side keeps a default time far past any race.
  const bool ownFinished = own < kNotFinishedTime / 2;
  Write(ownTimeText,
        ownFinished ? fmt::format("{:.2f}", static_cast<double>(own) - info.dragRaceStartTimer) : std::string("-"));
  Show(ownTimeObject, !won);
  Show(loseText, !won);
  Log::Info("Drag race result: {} won in {} s at {} km/h", info.Winner(), time, speed);
  Show(winObject, true);
  Show(dragRaceDistanceObject, false);
  Show(requestPanel, true);
  Play(resultTune);
  // `info` refers into `currentInfo`, so this must stay behind its last use.
  Clear();
  ResetCar();
}

// Gives back the car, the controls and the room after a race, whether it was run, called off or
// broken by a player leaving. It can run before the start, so it does not rely on the countdown
// having happened.
void DragRaceTest::ResetCar() {
  OwnCar();
  if (car) {
    if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
      body->SetKinematic(false);
      body->SetConstraints(freeze::kNone);
    }
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) {
      if (!controller->engineRunning) controller->StartEngine();
      controller->NGear = false;
      controller->StartRoutine(controller->ChangingGear(1), "ChangingGear");
    }
  }
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) own->isRequestPlayer = false;
  for (const Ref<Image>& image : raycastImages) {
    if (image) image->raycastTarget = true;
  }
  // A race called off before its start would otherwise leave the lever locked.
  if (gearScroll) gearScroll->interactable = true;
  if (steeringWheel) steeringWheel->SetEnabled(true);
  Show(recoveryButton, true);
  for (const Ref<KVD_KeyButton>& button : interactableCloseButtons) {
    if (button) button->SetInteractable(true);
  }
  // Must come before `isRacing` is cleared below: the flag tells whether `ChangePosition` had
  // ghosted the others.
  if (isRacing) GhostOthers(false);
  SetRoomRace(false);
  isCarControl = isRacing = dragRaceCountDown = false;
  Show(dragRaceCountDownText, false);
  Show(dragRaceCountDownOutlineText, false);
  CancelCalls(kPlayerQuit);
  DragRacePlayerListShowHide("", false);
  Show(waitingAnswer, false);
  CancelCalls(kFinishControl);
  isResultShow = isMyRaceFinished = false;
  // Without this the next race would begin with the last one's finish, and `FinishTimeControl`
  // would write that into the new record.
  myFinishedTime = kNotFinishedTime;
  myFinishedSpeed = 0;
}

// Only sends the quit. The local clean-up happens in `QuitReceived` when the message comes back,
// so both racers end the race the same way.
void DragRaceTest::RaceCanceled() {
  if (!currentInfo) return;
  currentInfo->rpcType = DragRaceRPCType::RaceQuit;
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) {
    own->SendRaceQuit(*currentInfo);
    own->isRequestPlayer = false;
  }
}

void DragRaceTest::RaceQuit(const realtime::Player& player) {
  if (!currentInfo) return;
  const bool requester = IsRequester();
  const bool opponent =
      requester ? player.nickname == currentInfo->receivePlayerID : player.nickname == currentInfo->sendRequestPlayerID;
  // Any player's leaving arrives here; only that of the opponent in the current race ends it.
  if (!opponent || !currentInfo->Names(RelayClient::PlayerName())) return;
  Log::Info("{} left the room during the drag race", player.nickname);
  currentInfo->rpcType = DragRaceRPCType::RaceQuit;
  // The leaver's copy is gone, so the quit is handled here as the own message would be.
  if (Ref<DragRaceCar> own = DragRaceCar::Own()) {
    own->SendRaceQuit(*currentInfo);
  } else {
    QuitReceived();
  }
}

void DragRaceTest::QuitReceived() {
  Show(finishObject, false);
  Show(requestPanel, false);
  // A racer who has already crossed the line still gets his result when the other one quits. The
  // panel is hidden before this and not after, since `FinishControl` opens it again for the
  // result. An opponent without a finish has the default time and so loses.
  if (isMyRaceFinished) FinishControl();
  Log::Info("The drag race ended");
  ResetCar();
  currentInfo.reset();
  isPlaying = false;
}

void DragRaceTest::LoadUIInfo(const DragRaceRPCInfo& info) {
  const std::string me = RelayClient::PlayerName();
  // The own level is read from the saved data, not from the record: in a request the challenged
  // player's level is still empty, yet he sees his own at once.
  const std::string ownLevel = std::to_string(PlayerLevel::LevelOf(PlayerLevelThresholds(), Database::Instance().Xp()));
  const auto title = [this](int rank) {
    const auto type = static_cast<ZTReputationType>(rank);
    // A text set up in the scene for the rank comes first; without one, the rank's description is
    // looked up in the current language.
    if (const auto found = reputationTexts.find(type); found != reputationTexts.end() && found->second) {
      return found->second->text;
    }
    return LanguageHandler::GetString(ReputationDescription(type));
  };
  Write(sendRequestPlayerName, info.sendRequestPlayerID);
  Write(requestPlayerName, info.receivePlayerID);
  Write(sendRequestPlayerLevelText, LanguageHandler::LevelText(info.sendRequestPlayerID == me ? ownLevel : info.sendRequestPlayerLevel));
  Write(requestPlayerLevelText, LanguageHandler::LevelText(info.receivePlayerID == me ? ownLevel : info.receivePlayerLevel));
  Write(sendRequestPlayerTitleText, title(info.sendRequestPlayerTitle));
  Write(requestPlayerTitleText, title(info.receivePlayerTitle));
}

// Puts the buttons right when the list is redrawn. Between sending a request and its coming back
// there may be no record yet; the buttons are then locked and no row is marked.
void DragRaceTest::DragRacePlayerListUpdate() {
  Ref<DragRaceCar> own = DragRaceCar::Own();
  const bool pending = own && own->isRequestPlayer;
  const std::string mark = currentInfo && IsRequester() ? currentInfo->receivePlayerID : std::string();
  DragRacePlayerListShowHide(pending ? mark : std::string(), pending);
}

void DragRaceTest::DragRacePlayerListShowHide(const std::string& receivePlayerName, bool state) {
  Ref<IngamePlayerList> list = IngamePlayerList::Instance();
  if (!list) return;
  for (const auto& [name, row] : list->players) {
    if (!row || !row->dragRaceButton) continue;
    SceneObject& button = *row->dragRaceButton;
    // While a request is out the buttons of all rows are locked, not only the challenged player's,
    // so no second request can be started from the list.
    if (Ref<Button> press = button.Get<Button>()) press->interactable = !state;
    // The button's first child is its pending mark.
    if (button.ChildCount() > 0) button.Child(0).SetActive(state && row->playerName == receivePlayerName);
  }
}

// ---- DragRaceFinishTrigger

void DragRaceFinishTrigger::OnTriggerEnter(Collider& other) {
  if (!isTrigger || !other.Object().HasTag("Player")) return;
  // The collider that touches the line may belong to a part of the car, so the network view is
  // looked for on the root. Other players' cars cross here too; their finish comes from their own
  // machines.
  SceneObject& root = other.Object().Root();
  Ref<realtime::NetworkView> view = root.Get<realtime::NetworkView>();
  if (!view || !view->IsMine()) return;
  Ref<DragRaceTest> race = DragRaceTest::Instance();
  if (!race || !race->currentInfo || !race->currentInfo->Names(RelayClient::PlayerName())) return;
  Ref<KVD_CarControllerV3> controller = root.Get<KVD_CarControllerV3>();
  race->DragRaceFinishRequest(static_cast<float>(RelayClient::Client().ServerTime()),
                              controller ? controller->speed : 0);
}

// ---- DragRaceRelayController

void DragRaceRelayController::OnPlayerLeftRoom(const realtime::Player& player) {
  // `RaceQuit` decides whether the leaver matters, so everyone who leaves is passed on.
  if (Ref<DragRaceTest> race = DragRaceTest::Instance()) race->RaceQuit(player);
}

void DragRaceRelayController::CalculateDistance() const {
  if (startPosition && finishPosition) {
    Log::Info("Drag strip: {:.1f} m", Distance(startPosition->Position(), finishPosition->Position()));
  }
}

// ---- DragRaceUIButton

void DragRaceUIButton::OnWake() {
  if (!btn) return;
  const std::string scene = Scenes::Active().Name();
  const bool listed = std::find(sceneLists.begin(), sceneLists.end(), scene) != sceneLists.end();
  // When no mode has been saved, the default differs from the online mode and the button stays
  // hidden.
  btn->SetActive(listed && OrvanePrefs::GetString("currentMode", "offlineGamePlay") == "onlineGameplay");
}

}  // namespace zt
