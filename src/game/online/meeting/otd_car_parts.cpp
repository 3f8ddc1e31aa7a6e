/*
 * Drives the traffic race's scene objects, from announcing cars to finishing. Each car's owner
 * sends one buffered call shortly after the car starts; every client's copy of that car receives
 * it, checks the sender and enters the car in the player manager's table. The countdown splits its
 * work between a routine that changes pictures and a frame update that keeps time, both tied to
 * `isStart`, and its end tells the game manager that the match is ready. The finish trigger
 * reports to the same manager. The remaining components place the wheels of remote cars, stop
 * traffic and reset the camera.
 */
#include "game/online/meeting/otd_car_parts.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/net/local_car.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/vehicle/minimap.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// A missing "currentMode" falls back to "offlineGameplay" and so counts as not in the race.
bool InRace() { return OrvanePrefs::GetString("currentMode", "offlineGameplay") == "OTD"; }

}  // namespace

// ---- OTDPlayerSyncer

void OTDPlayerSyncer::OnWake() { spawnPoint = FindComponent<OnlineTrafficDrivingSpawnPoint>(Inactive::Include); }

void OTDPlayerSyncer::OnStart() { StartRoutine(AnnounceLater(this), "AnnounceLater"); }

Routine OTDPlayerSyncer::AnnounceLater(Ref<OTDPlayerSyncer> self) {
  co_await Seconds(0.5);
  Ref<realtime::NetworkView> view = self->Get<realtime::NetworkView>();
  // Every client holds a copy of the car, but only the owner's copy gets past this, so a car is
  // announced once.
  if (!view || !view->IsMine() || !InRace()) co_return;
  // Buffered, so that a client joining later still receives it. The owner gets its own call back
  // too, which is how its own car passes through OTDSyncer like the others.
  view->Call("OTDSyncer", realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
}

void OTDPlayerSyncer::SendLoginMaster() {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!view || !RelayClient::IsMasterClient()) return;
  view->Call("LoginMasterInGame", realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
}

bool OTDPlayerSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray&,
                                   const realtime::MessageInfo& info) {
  if (method == "OTDSyncer") {
    OTDSyncer(info);
    return true;
  }
  if (method == "LoginMasterInGame") {
    // A copy made before the race scene stood found no controller when it woke.
    if (!spawnPoint) spawnPoint = FindComponent<OnlineTrafficDrivingSpawnPoint>(Inactive::Include);
    if (spawnPoint) spawnPoint->LoginMasterInGame(info.sender);
    return true;
  }
  return false;
}

void OTDPlayerSyncer::OTDSyncer(const realtime::MessageInfo& info) {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // Only the car's owner speaks for it.
  if (!view || info.sender != view->Owner()) {
    Log::Warning("Player {} announced a car that is not his; ignored", info.sender);
    return;
  }
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  // A null manager or an unknown sender stops everything below: no table entry, no local car, no
  // name plate and no layer change.
  const realtime::Player* owner = players ? players->GetRelay_PlayerInfoByID(info.sender) : nullptr;
  if (!owner) return;
  players->OTD_AddPlayerInfo(info.sender, owner->nickname, OTDPlayerManager::IconOf(*owner), false, 0, view->ViewId(),
                             &Object());
  // This runs on every client's copy of the car; only the owner's client may take it as its local
  // car.
  if (view->IsMine()) {
    if (Ref<NetworkManager> manager = NetworkManager::Instance()) manager->SetLocalCar(&Object());
  }
  ShowNamePlate(*owner, view->IsMine());
  CarColliderControl();
}

void OTDPlayerSyncer::ShowNamePlate(const realtime::Player& owner, bool mine) {
  Ref<NameSyncer> plate = Object().GetInChildren<NameSyncer>(Inactive::Include);
  if (!plate) return;
  // The own plate would stand over the road ahead; the others' carry their names.
  plate->OpenCloseMyTitle(!mine);
  if (mine) return;
  plate->ShowRacerName(owner.nickname, owner.actor);
}

void OTDPlayerSyncer::CarColliderControl() { PutOnRaceCarLayer(Object()); }

// ---- OTDMatchCountDown

void OTDMatchCountDown::OTDMatchControl() {
  isStart = true;
  // Taken from `timer` before OnUpdate lowers it. With the default 4 the count is 2, so pictures
  // 2, 1 and 0 appear at 0, 1 and 2 seconds, and OnUpdate ends the countdown at about 3.
  count = static_cast<int>(timer) - 2;
  if (countDownImage) countDownImage->Object().SetActive(true);
  StartRoutine(PictureSteps(this), "PictureSteps");
}

Routine OTDMatchCountDown::PictureSteps(Ref<OTDMatchCountDown> self) {
  while (self->PictureStep()) co_await Seconds(1);
}

bool OTDMatchCountDown::PictureStep() {
  if (!isStart) return false;
  if (count < 0) count = 0;
  if (count >= static_cast<int>(countDownSprites.size()) || !countDownSprites[count]) return true;
  if (countDownImage) countDownImage->sprite = countDownSprites[count];
  --count;
  // After picture 0 the count is -1 and the routine ends; that picture stays up until OnUpdate
  // hides it.
  return count >= 0;
}

void OTDMatchCountDown::OnUpdate() {
  if (!isStart) return;
  timer -= Clock::DeltaTime();
  if (timer >= 1) return;
  // Cleared before the closing steps, so that they run once and PictureStep ends its routine if it
  // is still waiting.
  isStart = false;
  if (countdownPanel) {
    if (Ref<Image> image = countdownPanel->Get<Image>()) image->raycastTarget = false;
  }
  if (countDownImage) countDownImage->Object().SetActive(false);
  StartRoutine(ShowGo(this), "ShowGo");
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) manager->MatchIsReady();
}

Routine OTDMatchCountDown::ShowGo(Ref<OTDMatchCountDown> self) {
  if (self->goImage) self->goImage->SetActive(true);
  co_await Seconds(1);
  if (self->goImage) self->goImage->SetActive(false);
}

// ---- OTDFinishCollider

void OTDFinishCollider::OnTriggerEnter(Collider& other) {
  if (!other.Object().HasTag("Player")) return;
  if (!local_car::IsLocalPlayer(other)) {
    Log::Info("{} oyuncusu oyunu bitirdi. ", other.Object().Root().Name());
    return;
  }
  Log::Info("Oyunu Bitirdim.");
  if (isFinish) return;
  // Set before the event, so that a second collider of the same car, or a second pass through the
  // finish, reports nothing more.
  isFinish = true;
  if (Ref<OTDGameManager> manager = OTDGameManager::Instance()) manager->GameIsFinishedEvent();
}

void OTDFinishCollider::Navigate(Ref<SceneObject> car) {
  if (Ref<MiniMapCamera> minimap = MiniMapCamera::Instance()) {
    Ref<SceneObject> target = car ? car : local_car::Object();
    if (target) minimap->CreateMinimapIcon(*target);
  }
  StartRoutine(NavigateControl(this), "NavigateControl");
}

// Polls twice a second until the minimap indicator exists, since Navigate may be called before it
// does.
Routine OTDFinishCollider::NavigateControl(Ref<OTDFinishCollider> self) {
  while (!MinimapIndicator::Instance()) co_await Seconds(0.5);
  MinimapIndicator::Instance()->targetPoint = &self->Object();
}

// ---- OTDTrafficSystem

void OTDTrafficSystem::OTDTrafficSystemStop() {
  for (const Ref<SceneObject>& traffic : trafficSystemStopped) {
    if (traffic) traffic->SetActive(false);
  }
}

// ---- OnlineTrafficDrivingCollider

void OnlineTrafficDrivingCollider::TestOnline() { StartRoutine(PlaceWheels(this), "PlaceWheels"); }

Routine OnlineTrafficDrivingCollider::PlaceWheels(Ref<OnlineTrafficDrivingCollider> self) {
  // The wait comes before the `isTest` check, so a flag set within the first two seconds still
  // counts.
  co_await Seconds(kWaitSeconds);
  const Ref<realtime::NetworkView> view = self->Get<realtime::NetworkView>();
  if (!self->isTest || !RelayClient::InRoom() || !view || view->IsMine()) co_return;
  const auto wheels = self->Wheels();
  const auto places = self->Places();
  for (size_t i = 0; i < wheels.size(); ++i) {
    // Positions are stored while the wheels still hang on their holder, because detached ones
    // would give world coordinates. Detaching is a loop of its own, so a missing wheel ends the
    // routine with none of them detached.
    if (!*wheels[i]) co_return;
    *places[i] = (*wheels[i])->LocalPosition();
  }
  for (Ref<SceneObject>* wheel : wheels) (*wheel)->SetParent(nullptr, Keep::World);
  self->isStartPos = true;
  co_await Seconds(kWaitSeconds);
  if (!self->wheelCollider) co_return;
  self->wheelCollider->SetLocalScale(Vec3(0));
  for (Ref<SceneObject>* wheel : wheels) {
    // Checked again, as a wheel may have gone during the second wait. Keep::Local carries over the
    // numbers the wheel had while detached, which is why ResetPos must follow.
    if (*wheel) (*wheel)->SetParent(self->wheelCollider, Keep::Local);
  }
  self->ResetPos();
}

void OnlineTrafficDrivingCollider::ResetPos() {
  const auto wheels = Wheels();
  const auto places = Places();
  // Wheels and places pair up by index, so Wheels() and Places() must list the four corners in the
  // same order.
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!*wheels[i]) continue;
    (*wheels[i])->SetLocalScale(Vec3(1));
    (*wheels[i])->SetLocalPosition(*places[i]);
  }
}

// ---- OTDCameraAnimation

void OTDCameraAnimation::ActivateCinematicCamera() {
  if (waitingIcon) waitingIcon->SetActive(false);
  if (waitingText) waitingText->Object().SetActive(false);
  Database::Instance().SetCurrentCamera(1);
  if (waitingIcon) waitingIcon->SetActive(true);
  if (waitingText) waitingText->Object().SetActive(true);
}

}  // namespace zt
