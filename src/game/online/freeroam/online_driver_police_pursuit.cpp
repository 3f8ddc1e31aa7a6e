/*
 * Runs the speed-trap pursuit of an online room: a speeding local car calls out or joins a shared
 * interceptor, and room events keep the clients' target lists in step. A trap calls
 * PolicePursuitStart, which reuses a live interceptor or spawns one and then raises an add-target
 * event; the list changes when that event arrives, on the sender too. targetZoneKVD carries the
 * car from request or event to the add and delete steps. When the owner's list runs empty the
 * interceptor is destroyed, and the news of it starts a cool-down counted in OnUpdate while the
 * traps are hidden.
 */
#include "game/online/freeroam/online_driver_police_pursuit.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/data/database.h"
#include "game/online/freeroam/online_driver_ai_controller.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// Event contents come from other clients, so a missing entry or one of another type gives no value
// instead of being read.
std::optional<int> IntAt(const realtime::ValueArray& values, size_t at) {
  if (at >= values.size() || !values[at].Is<int32_t>()) return std::nullopt;
  return values[at].As<int32_t>();
}

}  // namespace

// ---- coordinator

void OnlineDriverPolicePursuit::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate must not touch the cities' objects, which the surviving coordinator controls.
  if (IsDuplicate()) return;
  const std::string& here = Scenes::Active().Name();
  // The active scene's traps and spawn point are kept for the rest of the session; the traps of
  // the other cities are switched off.
  for (const auto& [scene, city] : cities) {
    if (scene == here) {
      policeTriggerObject = city.traps;
      aiCarSpawnTransform = city.spawn;
    } else {
      Show(city.traps, false);
    }
  }
}

void OnlineDriverPolicePursuit::OnDestroy() {
  SingletonBehaviour::OnDestroy();
}

void OnlineDriverPolicePursuit::OnStart() {
  if (pursuitInfoSlider && pursuitInfoSlider->fillRect) {
    sliderColorObject = pursuitInfoSlider->fillRect->Object().Get<Image>();
  }
  // Without a room there is no client to listen to. RoomAllowsPolice is false then as well, so the
  // traps stay hidden below.
  if (RelayClient::Exists() && RelayClient::InRoom()) {
    realtime::RealtimeClient& client = RelayClient::Client();
    client.eventReceived.Add(this, &OnlineDriverPolicePursuit::RaiseEvent);
    client.playerEntered.Add(this, &OnlineDriverPolicePursuit::PlayerEntered);
  }
  KVD_AICarController::chaseTargetChanged.Add(this, &OnlineDriverPolicePursuit::PoliceIconOnOff);
  Show(policeTriggerObject, RoomAllowsPolice());
  Log::Info("[Police] The speed traps are {} in this room", RoomAllowsPolice() ? "on" : "off");
}

bool OnlineDriverPolicePursuit::RoomAllowsPolice() {
  if (!RelayClient::Exists() || !RelayClient::InRoom()) return false;
  return room_properties::BoolOf(RelayClient::Client().RoomProperties(), room_keys::IsPolice);
}

bool OnlineDriverPolicePursuit::TrapsOn() const { return policeTriggerObject && policeTriggerObject->ActiveSelf(); }

// Gives 0 when there is no local car or it has no network view. The target handlers test for 0,
// since an event with id 0 would otherwise pass for the own car on a client that has none.
int OnlineDriverPolicePursuit::LocalViewId() {
  const Ref<SceneObject> car = local_car::Object();
  if (!car) return 0;
  const Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>();
  return view ? view->ViewId() : 0;
}

// Empty for an unknown id, a player without a car object or a sender who is not the owner; the
// target handlers then return without touching the list.
Ref<KVD_CarControllerV3> OnlineDriverPolicePursuit::CarOf(int viewId, int sender) {
  const PlayerInfo* player = Players::FindById(viewId);
  if (!player || !player->playerObj) return {};
  // Only the car's own player says that it is chased or free.
  const Ref<realtime::NetworkView> view = player->playerObj->Get<realtime::NetworkView>();
  if (!view || view->Owner() != sender) {
    Log::Warning("[Police] Player {} spoke of the car {}, which is not his; ignored", sender, viewId);
    return {};
  }
  return player->playerObj->Get<KVD_CarControllerV3>();
}

// The remembered object is asked first. The controller's own instance is the fallback: it is set
// in the copy's OnWake, before its OnStart reports to AICarComponent.
Ref<OnlineDriverAIController> OnlineDriverPolicePursuit::LiveInterceptor() const {
  if (aiCarObject) {
    if (Ref<OnlineDriverAIController> ai = aiCarObject->Get<OnlineDriverAIController>()) return ai;
  }
  return OnlineDriverAIController::Instance();
}

void OnlineDriverPolicePursuit::Raise(uint8_t code, const realtime::Value& content, bool toOthersOnly, int actor) {
  if (!RelayClient::Exists() || !RelayClient::InRoom()) return;
  realtime::EventOptions options;
  // A non-zero actor wins over toOthersOnly. With Target::All the sender gets its own event back,
  // which the local branch of TargetADDZoneEvent relies on.
  options.target = actor ? realtime::Target::Actors : toOthersOnly ? realtime::Target::Others : realtime::Target::All;
  if (actor) options.actors = {actor};
  options.reliable = true;
  RelayClient::Client().RaiseEvent(code, content, options);
}

// The chase

void OnlineDriverPolicePursuit::PolicePursuitStart(KVD_CarControllerV3& target) {
  SliderControl(0, false);
  Show(policeCompletedText, false);
  Show(policeFailedText, false);
  // Set before the request goes out, because the returning add-target event takes the local car
  // from here and not through CarOf.
  targetZoneKVD = &target;
  // An interceptor that any client sees on the road takes the car on, also one this client joined too late to hear
  // of; one whose owner has gone is no more.
  if (LiveInterceptor()) {
    TargetZoneADDRequest();
  } else {
    LoadAICar();
  }
}

void OnlineDriverPolicePursuit::LoadAICar() {
  if (!RelayClient::Exists() || !RelayClient::InRoom()) return;
  const Vec3 at = aiCarSpawnTransform ? aiCarSpawnTransform->Position() : Vec3{};
  SceneObject* car = RelayClient::Session().Instantiate(kInterceptor, at, Quat{}, 0);
  if (!car) {
    Log::Error("[Police] The interceptor could not be made");
    return;
  }
  // Object and owner are recorded before the event is raised, as IsPoliceActive drops the news
  // when its sender is not the known owner. The active event is also sent ahead of the add-target
  // request, so the interceptor is announced before its target.
  aiCarObject = car;
  interceptorOwner_ = RelayClient::Client().ActorNumber();
  Log::Info("[Police] The interceptor is on the road");
  Raise(kPoliceActiveEvent, realtime::ValueArray{true});
  TargetZoneADDRequest();
}

void OnlineDriverPolicePursuit::DestroyAICar() {
  if (aiCarObject) {
    Ref<realtime::NetworkView> view = aiCarObject->Get<realtime::NetworkView>();
    // interceptorOwner_ is left as it is: IsPoliceActive needs it to accept the closing event once
    // the object is gone.
    if (view && view->IsMine()) RelayClient::Session().Destroy(*view);
  }
  Log::Info("[Police] The interceptor is off the road");
  Raise(kPoliceActiveEvent, realtime::ValueArray{false});
}

// Nothing changes locally yet; the list is updated when the event comes back.
void OnlineDriverPolicePursuit::TargetZoneADDRequest() {
  Raise(kAddTargetEvent, realtime::ValueArray{LocalViewId()});
}

void OnlineDriverPolicePursuit::TargetZoneDeleteRequest() {
  Raise(kDeleteTargetEvent, realtime::ValueArray{LocalViewId()});
}

// Called from the OnStart of each interceptor copy. An aiCarObject already set by LoadAICar is
// kept; otherwise the controller's object is taken. Filling aiCarController also lets a waiting
// AICarADDTargetZone go through.
void OnlineDriverPolicePursuit::AICarComponent(OnlineDriverAIController& ai) {
  if (!aiCarObject) aiCarObject = &ai.Object();
  SceneObject& car = *aiCarObject;
  aiCarController = car.Get<KVD_AICarController>();
  aiCarKVDController = car.Get<KVD_CarControllerV3>();
  if (Ref<realtime::NetworkView> view = car.Get<realtime::NetworkView>()) {
    interceptorOwner_ = view->Owner();
    Log::Info("[Police] Interceptor {} of player {} is on the road here", view->ViewId(), view->Owner());
  }
  if (aiCarKVDController) aiCarKVDController->SetEnabled(true);
  if (aiCarController) {
    aiCarController->DetectorControl();
    aiCarController->_AIType = KVD_AICarController::AIType::ChaseTarget;
    aiCarController->targetTag = "Player";
    // Only the owner's copy drives; the others follow its stream.
    aiCarController->SetEnabled(local_car::IsMine(car));
  }
  car.SetActive(true);
}

void OnlineDriverPolicePursuit::AICarADDTargetZone() {
  Log::Info("[OnlineDriverPolicePursuit]  AICarADDTargetZone Starting...");
  // An add-target event can come before the copy's OnStart has handed over its controller, so the
  // step is tried again every 0.5 s until it is there.
  if (!aiCarController) {
    CallAfter("AICarADDTargetZone", 0.5f, [this] { AICarADDTargetZone(); });
    return;
  }
  if (!targetZoneKVD) return;
  auto& targets = aiCarController->targetsInZone;
  // A car already in the list is not added twice; one delete event is then enough to empty its
  // place.
  if (std::find(targets.begin(), targets.end(), targetZoneKVD) == targets.end()) targets.push_back(targetZoneKVD);
}

void OnlineDriverPolicePursuit::AICarDeleteTargetZone() {
  if (!aiCarController) return;
  std::erase(aiCarController->targetsInZone, targetZoneKVD);
  // The interceptor stays while another car is chased: with two targets, the first delete leaves
  // one and returns here, the second empties the list. Each client erases the car from its own
  // list, but the owner alone then destroys the interceptor.
  if (!aiCarController->targetsInZone.empty() || !aiCarObject) return;
  Ref<realtime::NetworkView> view = aiCarObject->Get<realtime::NetworkView>();
  if (view && view->IsMine()) DestroyAICar();
}

// Events

void OnlineDriverPolicePursuit::RaiseEvent(uint8_t code, const realtime::Value& content, int senderId) {
  // A range test, so the police codes must lie between kPoliceActiveEvent and kCoolDownEvent.
  // Other codes, and contents that are not arrays, are dropped before the switch.
  if (code < kPoliceActiveEvent || code > kCoolDownEvent) return;
  if (!content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  switch (code) {
    case kPoliceActiveEvent:
      if (!values.empty() && values[0].Is<bool>()) IsPoliceActive(values[0].As<bool>(), senderId);
      break;
    case kAddTargetEvent:
      if (const std::optional<int> id = IntAt(values, 0)) TargetADDZoneEvent(*id, senderId);
      break;
    case kDeleteTargetEvent:
      if (const std::optional<int> id = IntAt(values, 0)) TargetDeleteZoneEvent(*id, senderId);
      break;
    case kCoolDownEvent: {
      // The master's count is the one the room follows: PlayerEntered and OnUpdate send it from
      // the master's client, and it is accepted from no one else.
      const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), senderId);
      if (!sender || !sender->isMaster) {
        Log::Warning("[Police] A cool-down from player {}, who is not the master; ignored", senderId);
        return;
      }
      if (values.size() < 2 || !values[0].Is<bool>() || !values[1].Is<float>()) return;
      NewPlayerPoliceTimer(values[0].As<bool>(), values[1].As<float>());
      break;
    }
    default:
      break;
  }
}

void OnlineDriverPolicePursuit::IsPoliceActive(bool active, int sender) {
  // Believed only from the interceptor's owner: its copy is here before the news of it, and gone before the news of
  // its going, so the owner it had is remembered.
  int owner = interceptorOwner_;
  if (const Ref<OnlineDriverAIController> ai = LiveInterceptor()) {
    // A copy that is still here names its current owner, which overrides the remembered one.
    if (Ref<realtime::NetworkView> view = ai->Object().Get<realtime::NetworkView>()) owner = view->Owner();
  }
  if (sender != owner) {
    Log::Warning("[Police] Player {} does not own the interceptor; event 100 ignored", sender);
    return;
  }
  isPoliceActive = active;
  interceptorOwner_ = active ? sender : 0;
  // An interceptor's arrival sets just the flag and the owner; the cool-down below begins when it
  // leaves.
  if (active) return;
  policeWaiter = true;
  policeTimer = 0;
  Show(policeTriggerObject, false);
  Log::Info("[Police] The traps sleep for {} s", kCoolDown);
}

void OnlineDriverPolicePursuit::TargetADDZoneEvent(int viewId, int sender) {
  // The own car is handled apart: targetZoneKVD holds it since PolicePursuitStart, and this client
  // also starts the distance check and shows the icon. For another player's car the event does no
  // more than add it to the list.
  if (viewId == LocalViewId() && viewId != 0) {
    if (RelayClient::Client().ActorNumber() != sender) return;
    AICarADDTargetZone();
    if (Ref<OnlineDriverAIController> ai = LiveInterceptor()) ai->DistanceControlStart();
    PoliceIconOnOff(local_car::Object());
    return;
  }
  const Ref<KVD_CarControllerV3> car = CarOf(viewId, sender);
  if (!car) {
    Log::Info("Target Car's null");
    return;
  }
  targetZoneKVD = car;
  AICarADDTargetZone();
}

void OnlineDriverPolicePursuit::TargetDeleteZoneEvent(int viewId, int sender) {
  Ref<KVD_CarControllerV3> car;
  // The own car comes straight from local_car, while another player's must pass the ownership
  // check in CarOf. Either way it goes into targetZoneKVD, from which AICarDeleteTargetZone takes
  // the car to erase.
  if (viewId == LocalViewId() && viewId != 0 && RelayClient::Client().ActorNumber() == sender) {
    car = local_car::Controller();
  } else {
    car = CarOf(viewId, sender);
  }
  if (!car) return;
  targetZoneKVD = car;
  AICarDeleteTargetZone();
}

void OnlineDriverPolicePursuit::NewPlayerPoliceTimer(bool waiting, float seconds) {
  if (!waiting) {
    Show(policeTriggerObject, false);
    return;
  }
  policeWaiter = true;
  // This is the time already run, not the time left: 40 means 40 s have passed. A negative value
  // counts as 0, and a non-finite one becomes kCoolDown + 1, which ends the wait at the next
  // OnUpdate.
  policeTimer = std::isfinite(seconds) ? std::max(0.0f, seconds) : kCoolDown + 1;
  Log::Info("[Police] The master's cool-down has run {:.0f} s; the traps sleep", policeTimer);
  // The traps stay off while the cool-down runs, for a newcomer too.
  Show(policeTriggerObject, false);
}

void OnlineDriverPolicePursuit::PlayerEntered(const realtime::Player& player) {
  // Each waiting client runs its own timer, but the master alone informs the newcomer, who missed
  // the event that began it. If 40 s have run, he is sent 40 and counts on from there, so his
  // traps wake at about the same time.
  if (!policeWaiter || !RelayClient::IsMasterClient()) return;
  Raise(kCoolDownEvent, realtime::ValueArray{true, policeTimer}, false, player.actor);
}

void OnlineDriverPolicePursuit::OnUpdate() {
  if (!policeWaiter) return;
  policeTimer += Clock::DeltaTime();
  if (policeTimer <= kCoolDown) return;
  if (RelayClient::Exists() && RelayClient::IsMasterClient()) {
    // The time sent is already past kCoolDown, so a receiver takes it as its timer and wakes its
    // traps at its next update, even if its own count lagged behind. It goes to the others only,
    // or the master would put its own traps back to sleep.
    Raise(kCoolDownEvent, realtime::ValueArray{true, policeTimer}, true);
  }
  policeTimer = 0;
  policeWaiter = false;
  Show(policeTriggerObject, true);
  Log::Info("[Police] The traps are awake again");
}

// The bar

void OnlineDriverPolicePursuit::SliderControl(float val, bool isFailed) {
  if (!pursuitInfoSlider) return;
  // The bar is full at the referee's kStretch, so val is measured on a scale from 0 to that
  // length.
  pursuitInfoSlider->SetMaxValue(OnlineDriverAIController::kStretch);
  pursuitInfoSlider->SetValue(val);
  if (sliderColorObject) sliderColorObject->sprite = isFailed ? policeFailedImage : policeCompletedImage;
}

void OnlineDriverPolicePursuit::SliderOnOff(bool isEscape, bool state) {
  // Opening the bar returns before the result part, so isEscape is not looked at: ShowBar passes
  // false and no fine is taken.
  if (state) {
    Show(pursuitSliderParent, true);
    if (pursuitInfoSlider) pursuitInfoSlider->Object().SetActive(true);
    Show(pursuitSliderPanel, true);
    Show(infoPanel, false);
    return;
  }
  if (!isEscape) {
    Database& db = Database::Instance();
    // The fine can't push the balance below zero: with a policeCash of 500, a player holding 300
    // ends at 0, not at -200.
    currentCash = std::max(0, db.Cash() - policeCash);
    db.SetCash(currentCash);
    db.Save(true);
    Log::Info("Güncel Cash : {}", currentCash);
  }
  Log::Info("[Police] The chase is over: {}", isEscape ? "escaped" : "caught");
  Show(policeIcon, false);
  if (pursuitInfoSlider) pursuitInfoSlider->Object().SetActive(false);
  Show(pursuitSliderPanel, false);
  Show(infoPanel, true);
  Show(policeCompletedText, isEscape);
  Show(policeFailedText, !isEscape);
  Show(failedParentPanel, !isEscape);
  // The result stays on screen until this routine hides the parent after kResultSeconds.
  StartRoutine(SliderOnOffDelay(this, false), "SliderOnOffDelay");
}

Routine OnlineDriverPolicePursuit::SliderOnOffDelay(Ref<OnlineDriverPolicePursuit> self, bool state) {
  co_await RealSeconds(kResultSeconds);
  Show(self->pursuitSliderParent, state);
  // Behind the hidden parent the children return to their chase layout, so the next opening does
  // not begin with the old result.
  Show(self->pursuitSliderPanel, true);
  Show(self->infoPanel, false);
}

void OnlineDriverPolicePursuit::PoliceIconOnOff(const Ref<SceneObject>& target) {
  // Serves both the chase-target signal hooked in OnStart and TargetADDZoneEvent; a null target or
  // another player's car hides the icon.
  Show(policeIcon, target && local_car::IsMine(*target));
}

void OnlineDriverPolicePursuit::MissionControl(bool missionActivated) {
  // The end of a mission must not wake the traps early: they return only if the room allows police
  // and no cool-down is running.
  Show(policeTriggerObject, !missionActivated && RoomAllowsPolice() && !policeWaiter);
}

void OnlineDriverPolicePursuit::AddCollider() {
  if (aiCarController) aiCarController->DetectorControl();
}

// ---- trap

void OnlineDriverPoliceSpeedTriggerController::OnTriggerEnter(Collider& other) {
  // The collider may belong to a part of the car, so the controller is looked for up the parents.
  Ref<KVD_CarControllerV3> car = other.Object().GetInParents<KVD_CarControllerV3>();
  if (!car || !car->Object().HasTag("Player")) return;
  kvdCar = car;
  // The limit itself is still allowed: with a maxSpeed of 90, a car at 90 passes and one at 91 is
  // chased. Other players' cars are skipped, so a chase is started by the speeding driver's own
  // client and not once per client.
  if (car->speed <= static_cast<float>(maxSpeed) || !local_car::IsMine(car->Object())) return;
  // The player's own setting decides here, apart from the room's: with it off, speeding has no
  // consequence.
  if (!Database::Instance().IsPolice()) {
    Log::Info("Hız sınırı aşıldı.Polis Kovalama Ayarı Kapalı Olduğundan Araç Kovalama Sistemi Başlatılmayacak! {}",
              car->Object().Name());
    return;
  }
  Log::Info("Hız sınırı aşıldı. {} aracı için kovalama başlatılacak. ", car->Object().Name());
  if (Ref<OnlineDriverPolicePursuit> pursuit = OnlineDriverPolicePursuit::Instance()) {
    pursuit->PolicePursuitStart(*car);
  }
}

}  // namespace zt
