/*
 * Ties a networked car to the running match through its owner's player properties, and feeds the
 * match the distances that decide the last zone. Registration goes out as soon as the component
 * starts, while the move to the start and the collider each follow half a second later. The remote
 * call for the look is a mere signal: SendInfo reads the record itself from the owner's
 * properties. DistanceControl arms a measurement that OnUpdate repeats each frame until
 * distanceControl is cleared from outside. The team variant's hooks all rest on the owner's slot,
 * so that property has to be there before the car starts.
 */
#include "game/online/battleroyale/obr_car_relay.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/material_loader.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr const char* kSendInfo = "SendInfo";
constexpr const char* kTeamSlot = "teamSpawnIndexInfo";

// Gives nullptr for a missing player as well as for a missing key, so callers can pass Owner()
// unchecked. The pointer leads into the player's own properties and must not outlive them.
const realtime::Value* Property(const realtime::Player* player, std::string_view key) {
  if (!player) return nullptr;
  for (const auto& [name, value] : player->properties) {
    if (name == key) return &value;
  }
  return nullptr;
}

}  // namespace

// ---- Both variants

std::string OBRCarRelay::ModelName(const SceneObject& car) {
  std::string name = car.Name();
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  // Drops a template path too: "Cars/m1(Clone)" first becomes "Cars/m1" and then "m1".
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  return name;
}

const realtime::Player* OBRCarRelay::Owner() const {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  return view && RelayClient::Exists() ? RelayClient::Client().FindPlayer(view->Owner()) : nullptr;
}

bool OBRCarRelay::IsMine() const {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  return view && view->IsMine();
}

void OBRCarRelay::OnStart() {
  // A failed registration is caught here so that ColldierWaiter still runs; that routine fits the
  // collider and enables the controller.
  try {
    if (IsMine()) StartRoutine(DelayedStart(), "DelayedStart");
    AddCarInfo();
  } catch (const std::exception& error) {
    Log::Warning("[OBR] the car {} was not registered: {}", Object().Name(), error.what());
  }
  StartRoutine(ColldierWaiter(), "ColldierWaiter");
}

void OBRCarRelay::AddCarInfo() {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  const realtime::Player* owner = Owner();
  if (!view || !owner) {
    Log::Warning("[OBR] a car whose owner is not in the room was not registered");
    return;
  }
  const std::optional<int> team = TeamId();
  if (!team) {
    Log::Warning("[OBR] the car of {} has no team and was not registered", owner->nickname);
    return;
  }
  const realtime::Value* icon = Property(owner, player_keys::IconName);
  // The manager subscribes to this event in OnWake. The record enters as Waiting, and the match's
  // start raises it to Ready and then to Playing.
  OBRCarInfoManager::newOBRInfo.Raise(OBRPlayerInfo(
      owner->nickname, view->ViewId(), icon && icon->Is<std::string>() ? icon->As<std::string>() : std::string(),
      Ref<SceneObject>(&Object()), OBRGameStatus::Waiting, *team));
}

std::optional<Pose> OBRCarRelay::StartPose() const {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !RelayClient::Exists()) return std::nullopt;
  // Actor numbers count from 1, so actor 1 takes positions[0]. A number below 1 turns into a huge
  // size_t and fails the range check like one that is too high.
  const size_t slot = static_cast<size_t>(RelayClient::Client().ActorNumber() - 1);
  if (slot >= match->positions.size()) return std::nullopt;
  return match->positions[slot];
}

Routine OBRCarRelay::DelayedStart() {
  // A refusal ends the routine before the body is released, so the car stays parked and the others
  // are not told of its look.
  if (!PrepareOwnCar()) co_return;
  co_await RealSeconds(0.5);
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>()) {
    view->Call(kSendInfo, realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
  }
  // An actor beyond the starts stays where it was made.
  if (const std::optional<Pose> start = StartPose()) Object().SetPose(*start);
  if (Ref<Rigidbody> body = Get<Rigidbody>()) {
    // The car is moved first and released last, with its speeds at zero, so that it starts from
    // rest at its new place.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetKinematic(false);
    body->continuous = true;
  }
}

bool OBRCarRelay::OnRemoteCall(std::string_view method, const realtime::ValueArray&,
                               const realtime::MessageInfo& info) {
  if (method != kSendInfo) return false;
  SendInfo(info);
  return true;
}

void OBRCarRelay::SendInfo(const realtime::MessageInfo& info) {
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!view || view->IsMine()) return;
  // A car's look is its owner's to give; the call's argument names nobody.
  if (info.sender != view->Owner()) return;
  // Read when the call arrives, so the owner's property has to be up to date before the call is
  // sent.
  const realtime::Value* data = Property(Owner(), player_keys::Data);
  if (!data || !data->Is<std::string>()) return;
  std::optional<ZtPlayerData> summary = TryFromJsonText<ZtPlayerData>(data->As<std::string>());
  if (!summary) {
    Log::Warning("[OBR] the look of another player's car does not read");
    return;
  }
  // Changes the freshly parsed record, and has to come before LoadOnline, which shows it.
  Dress(summary->carProperty);
  if (Ref<CarCustomization> look = Get<CarCustomization>()) look->LoadOnline(summary->carProperty);
}

Routine OBRCarRelay::ColldierWaiter() {
  co_await RealSeconds(0.5);
  const Ref<MaterialLoader> root = Object().Root().Get<MaterialLoader>();
  // A non-empty name from the root's MaterialLoader comes before the object's name. It must be set
  // before ColliderControl, which looks the car up by it.
  carName = root && !root->aracIsmi.empty() ? root->aracIsmi : ModelName(Object());
  ColliderControl();
}

// Fits the box from the match's table, or from the loaded resources when no match is running. An
// entry needs two vectors to be usable.
void OBRCarRelay::ColliderControl() {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  Asset<OBRColliderManager> table = match ? match->colliderSO : Resources::Load<OBRColliderManager>("OBRCarInfo");
  Asset<PhysicsMaterial> material =
      match ? match->physicMaterial : Resources::Load<PhysicsMaterial>("OBRPhysicMaterial");
  if (table) {
    auto found = table->carColliderInfos.find(carName);
    const bool known = found != table->carColliderInfos.end() && found->second.size() >= 2;
    // Outside a match a car the table lacks gets an entry to fit by hand.
    if (!known && !match) table->AddVar(carName, {Vec3(0), Vec3(1)});
    // Looked up again because AddVar may just have made the entry, and the earlier result would
    // still say that there is none.
    found = table->carColliderInfos.find(carName);
    // The search for the child by name keeps a repeated call from adding a second box.
    if (found != table->carColliderInfos.end() && found->second.size() >= 2 && !Object().Find(kColliderName)) {
      SceneObject& child = Object().AddChild(kColliderName);
      // The table holds the pair in the opposite order to the one BoxCollider takes, hence index 1
      // before index 0.
      BoxCollider& box = child.Add<BoxCollider>(found->second[1], found->second[0]);
      box.material = material;
      child.SetLayer(layer::kPuddles);
      if (!known) {
        OBRCarColliderEditor& editor = child.Add<OBRCarColliderEditor>();
        editor.box = Ref<BoxCollider>(&box);
        editor.carName = carName;
        editor.so = table.get();
      }
    }
  }
  // Stands outside the table's branch, so a car that got no box can be driven as well.
  if (Ref<KVD_CarControllerV3> controller = Get<KVD_CarControllerV3>()) controller->SetEnabled(true);
}

void OBRCarRelay::DistanceControl(SceneObject& centre, float max) {
  target = Ref<SceneObject>(&centre);
  targetPos = Vec3(centre.Position().x, Object().Position().y, centre.Position().z);
  distanceControl = true;
  maxVal = max;
}

void OBRCarRelay::OnUpdate() {
  if (!distanceControl) return;
  // Measured on every client for its own copy of the car. The target's height is fixed, so a
  // change in the car's height since the tracking began adds to the distance.
  currentDistance = Distance(Object().Position(), targetPos);
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running(); match && view)
    match->SliderControl(view->ViewId(), currentDistance, view->IsMine());
}

// ---- The team match

std::optional<int> OBRTeamMatchCarRelay::Slot() const {
  // A value of another type counts as no slot, just like a missing property.
  const realtime::Value* slot = Property(Owner(), kTeamSlot);
  if (!slot || !slot->Is<int32_t>()) return std::nullopt;
  return slot->As<int32_t>();
}

std::optional<int> OBRTeamMatchCarRelay::TeamId() const {
  const std::optional<int> slot = Slot();
  if (!slot) return std::nullopt;
  return TeamOfSlot(*slot);
}

std::optional<Pose> OBRTeamMatchCarRelay::StartPose() const {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  const std::optional<int> slot = Slot();
  // Slots count from 1: slot 4 takes positions[3]. The test for less than 1 comes before the cast,
  // which would turn a negative slot into a huge number.
  if (!match || !slot || *slot < 1 || static_cast<size_t>(*slot) > match->positions.size()) return std::nullopt;
  Log::Info("Team Match Order {}", *slot);
  return match->positions[static_cast<size_t>(*slot - 1)];
}

void OBRTeamMatchCarRelay::Dress(CarProperty& record) const {
  const std::optional<int> slot = Slot();
  if (!slot) return;
  record.carBodyColor = TeamOfSlot(*slot) == 1 ? team1Color : team2Color;
}

bool OBRTeamMatchCarRelay::PrepareOwnCar() {
  const std::optional<int> slot = Slot();
  // Without a slot there is no team either, so AddCarInfo leaves the car unregistered and this
  // answer keeps it from its start.
  if (!slot) return false;
  // Holds the team from here on, not the slot: slot 3 gives 2.
  posIndex = TeamOfSlot(*slot);
  Log::Info("AddCarInfo {}", Object().Name());
  // A copy of the stored record, so that the profile keeps its own colour; a car without a record gets the default.
  const Database& db = Database::Instance();
  const Database::CarProperties records = db.CarCustomizationInfos();
  const auto found = records.find(db.CurrentCar());
  CarProperty record = found != records.end() ? found->second : CarProperty{};
  Dress(record);
  if (Ref<CarCustomization> look = Get<CarCustomization>()) {
    look->currentCarProperty = record;
    look->LoadInfo();
  }
  return true;
}

}  // namespace zt
