/*
 * Runs on each networked car of a ranked race, with most of the work done only on the client that
 * owns the car. OnStart settles ownership first, because registration, collider setup and the
 * later callbacks all branch on isMine. From then on the own car's late update moves the progress
 * records of both cars along the shared waypoints and passes the resulting order to the player
 * registry, while its trigger entries start the finish, water recovery and checkpoint handling.
 * The look travels the other way: the owner announces it by a remote call, and the opponent's copy
 * applies it from the owner's player properties.
 */
#include "game/online/ranked/online_ranked_race_car_controller.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// Sent by WaiterCarCustomization and matched in OnRemoteCall, so both clients must agree on this
// exact text or the look is never loaded.
constexpr const char* kLoadCustomization = "LoadCarCustomization";

// Null when there is no relay client or the owner can't be found in the room, so callers must test
// the result.
const realtime::Player* Owner(const realtime::NetworkView& view) {
  return RelayClient::Exists() ? RelayClient::Client().FindPlayer(view.Owner()) : nullptr;
}

// A missing player, a missing key and a value that isn't text all give the same empty string;
// LoadCarCustomization takes that as "no look to apply".
std::string TextProperty(const realtime::Player* player, std::string_view key) {
  if (!player) return {};
  for (const auto& [name, value] : player->properties) {
    if (name == key && value.Is<std::string>()) return value.As<std::string>();
  }
  return {};
}

Ref<OnlineRankedRacePlayerInfoController> Registry() { return OnlineRankedRacePlayerInfoController::Instance(); }

}  // namespace

void OnlineRankedRaceCarController::OnStart() {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  isMine = view && view->IsMine();
  if (isMine) {
    if (Registry()) Registry()->myCar = Ref<SceneObject>(&Object());
    Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
    if (system && !system->wrongWayPrefab.empty()) {
      if (Asset<Template> detector = Resources::Load<Template>(system->wrongWayPrefab)) {
        SceneObject& sensor = detector->Instantiate(Object());
        sensor.SetLocalPosition({});
        if (Ref<BoxCollider> box = sensor.Get<BoxCollider>()) box->SetEnabled(true);
      }
    }
  } else {
    if (Registry()) Registry()->otherCar = Ref<SceneObject>(&Object());
    if (Ref<KVD_CarControllerV3> controller = Get<KVD_CarControllerV3>()) controller->SetEnabled(true);
  }
  OnlineRankedRaceCarControl();
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) system->ColliderControl(isMine, Object());
  // Without this container UpdateProgress leaves the records unchanged, and RecoveryButton can
  // only stop the car instead of moving it.
  if (Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance()) {
    waypointContainer = refs->aiWaypointContainer;
  }
  StartRoutine(WaiterCarCustomization(Ref<OnlineRankedRaceCarController>(this)), "WaiterCarCustomization");
}

void OnlineRankedRaceCarController::OnlineRankedRaceCarControl() {
  Ref<OnlineRankedRacePlayerInfoController> registry = Registry();
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!registry || !view) return;
  const realtime::Player* owner = Owner(*view);
  if (!owner) {
    Log::Warning("[ranked] a car whose owner is not in the room was not registered");
    return;
  }
  registry->AddCarInfo(owner->nickname, view->ViewId(), Ref<SceneObject>(&Object()), TextProperty(owner, "Idnumber"),
                       TextProperty(owner, "Icon"));
  if (isMine) {
    if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) system->UpdateMyCarPosition();
  }
}

// The car can be gone after the wait, hence the test of self before any use. Both cars get the
// collider layer, but only the own car goes on to announce its look.
Routine OnlineRankedRaceCarController::WaiterCarCustomization(Ref<OnlineRankedRaceCarController> self) {
  co_await RealSeconds(0.5);
  if (!self) co_return;
  self->ColliderLayerControl();
  if (!self->isMine) co_return;
  if (Ref<realtime::NetworkView> view = self->Get<realtime::NetworkView>()) {
    view->Call(kLoadCustomization, realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
  }
}

void OnlineRankedRaceCarController::ColliderLayerControl() { PutOnRaceCarLayer(Object()); }

// Returns true for the matching name even when LoadCarCustomization then ignores the call; false
// means the method belongs to someone else.
bool OnlineRankedRaceCarController::OnRemoteCall(std::string_view method, const realtime::ValueArray&,
                                                 const realtime::MessageInfo& info) {
  if (method != kLoadCustomization) return false;
  LoadCarCustomization(info);
  return true;
}

void OnlineRankedRaceCarController::LoadCarCustomization(const realtime::MessageInfo& info) {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // The owner's own copy needs no update from the network, so only the opponent's copy goes on.
  if (!view || view->IsMine()) return;
  // The look is the car owner's own property, whoever asks; the call's name argument says nothing.
  if (info.sender != view->Owner()) return;
  const std::string text = TextProperty(Owner(*view), "Customization");
  if (text.empty()) return;
  const std::optional<CarProperty> record = TryFromJsonText<CarProperty>(text);
  if (!record) {
    Log::Warning("[ranked] the opponent's car look does not read");
    return;
  }
  if (Ref<CarCustomization> look = Get<CarCustomization>()) look->LoadOnline(*record);
}

Vec3 OnlineRankedRaceCarController::GetRecoveryPosition() const { return SafeRecoveryPosition(Object(), forwardPos); }

void OnlineRankedRaceCarController::UpdateProgress(WaypointProgress& record, const SceneObject* car) const {
  if (!car || !waypointContainer || waypointContainer->waypoints.empty()) return;
  UpdateNearestWaypoint(record, *car, *waypointContainer, nextWaypointPassRadius, RouteEnd::HoldLast);
}

void OnlineRankedRaceCarController::OnLateUpdate() {
  if (!isMine) return;
  // A zero vector means a ground probe missed, so the index is frozen while the car is off the
  // road. If it left the ground heading for waypoint 12, recovery still uses 12 even if progress
  // moves on in the air.
  if (GetRecoveryPosition() != Vec3{}) tempCurrentIndex = static_cast<int>(myCurrentInfo[0]);
  if (!isWaypointControl) return;
  GetNearestWawpointIndex(&Object());
  Ref<OnlineRankedRacePlayerInfoController> registry = Registry();
  if (registry && registry->otherCar) GetNearestWawpointIndexOther(registry->otherCar.Get());
  // The higher waypoint index leads; on equal indices the shorter distance does. [8, 40] beats [7,
  // 1], and [7, 12] beats [7, 15]. A full tie puts the own car second.
  const bool leads = myCurrentInfo[0] > otherCurrentInfo[0] ||
                     (myCurrentInfo[0] == otherCurrentInfo[0] && myCurrentInfo[1] < otherCurrentInfo[1]);
  if (registry) registry->UpdatePlayerOrder(leads ? 1 : 2, leads ? 2 : 1);
}

void OnlineRankedRaceCarController::OnTriggerEnter(Collider& other) {
  // Triggers hit by the opponent's copy are ignored here, since that car's owner handles them on
  // its own client.
  if (!isMine) return;
  const SceneObject& trigger = other.Object();
  if (trigger.HasTag("OnlineRankedRacingEndObject")) {
    // Entering the finish trigger again must not send a second Finish event or start another stop
    // routine.
    if (isFinish) return;
    isFinish = true;
    if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
      relay->SendUpdatePlayerInfoEvent(RelayClient::PlayerName(), OnlineRankedRacePlayerState::Finish);
    }
    StartRoutine(WaiterKinematic(Ref<OnlineRankedRaceCarController>(this)), "WaiterKinematic");
  } else if (trigger.HasTag("OnlineRankedRacingWater")) {
    if (isOutOfRoad) return;
    isOutOfRoad = true;
    StartRoutine(RecoveryCarWaiter(Ref<OnlineRankedRaceCarController>(this)), "RecoveryCarWaiter");
  } else if (trigger.HasTag("OnlineRankedRacingCheckpoint")) {
    if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) {
      system->CheckpointListControl(trigger.Name());
    }
  }
}

// Lets the car roll on for a second past the finish, then takes it out of the physics simulation.
// It reaches the car through the registry, so it doesn't use self.
Routine OnlineRankedRaceCarController::WaiterKinematic(Ref<OnlineRankedRaceCarController> self) {
  co_await RealSeconds(1);
  if (Ref<OnlineRankedRacePlayerInfoController> registry = Registry(); registry && registry->myCar) {
    if (Ref<Rigidbody> body = registry->myCar->Get<Rigidbody>()) body->SetKinematic(true);
  }
}

Routine OnlineRankedRaceCarController::RecoveryCarWaiter(Ref<OnlineRankedRaceCarController> self) {
  co_await RealSeconds(3);
  if (self) self->RecoveryButton();
}

void OnlineRankedRaceCarController::RecoveryButton() {
  if (waypointContainer && !waypointContainer->waypoints.empty()) {
    const int count = static_cast<int>(waypointContainer->waypoints.size());
    // One waypoint back, kept within the route: with 10 waypoints, 5 gives 4, 0 stays 0 and 12
    // gives 9.
    index_ = tempCurrentIndex < count ? std::max(tempCurrentIndex - 1, 0) : count - 1;
    RecoverToRoute(Object(), *waypointContainer, tempCurrentIndex);
  } else if (Ref<Rigidbody> body = Get<Rigidbody>()) {
    body->SetVelocity({});
  }
  // Cleared on both paths, because while it is set OnTriggerEnter ignores water and no new
  // recovery could start.
  isOutOfRoad = false;
}

}  // namespace zt
