/*
 * Runs the ranked race inside a map scene. On waking it takes the starts, the finish and the route
 * from the active scene's record, and OnUpdate then counts two clocks down: one gives up on a race
 * that has not begun, the other reports the own time-out over the relay. RaceStart passes from the
 * first clock to the second and hands the visible start to the UI controller. The racers' cars
 * belong to the player info registry, which is looked up at each use and may be absent.
 * ColliderControl must have gathered both cars' colliders before RaceStart.
 */
#include "game/online/ranked/online_ranked_race_system.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_car_controller.h"
#include "game/online/ranked/online_ranked_race_car_with_bot.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/minimap.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OnlineRankedRaceReferenceController::TestDistance() {
  if (!aiWaypointContainer) return;
  const auto& points = aiWaypointContainer->waypoints;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. A null waypoint
  // costs the distances on both its sides, and since the list is not cleared first, a second call
  // appends the same distances again.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i] && points[i + 1]) distanceList.push_back(Distance(points[i]->Position(), points[i + 1]->Position()));
  }
}

void OnlineRankedRaceReferenceController::TestLayer() {
  layerMask = layer::Named("Road");
  layerMask1 = static_cast<int>(MaskOf(layer::Named("Road")));
}

float Vector3Extensions::GetAngle(const SceneObject& a, const SceneObject& b) {
  // With b two units straight above an upright a, the local vector is (0, -2, 0) and the angle -90
  // degrees; the z part has no influence.
  const Vec3 local = a.InverseTransformDirection(a.Position() - b.Position());
  return std::atan2(local.y, local.x) * kRadToDeg;
}

float Vector3Extensions::GetVector3Angle(const SceneObject& a, const SceneObject& b) {
  return Angle(a.Position() - b.Position(), b.Forward());
}

float Vector3Extensions::GetVector3Distance(const SceneObject& a, const SceneObject& b) {
  return Distance(a.Position(), b.Position());
}

Vec3 Vector3Extensions::GetInverseTransforPoint(const SceneObject& a, const SceneObject& b) {
  return a.InverseTransformPoint(b.Position());
}

float Vector3Extensions::GetDistanceMagnitude(const SceneObject& a, const SceneObject& b) {
  const Vec3 between = a.Position() - b.Position();
  // Left squared, without a root: an offset of (3, 0, 4) gives 25 here, where GetVector3Distance
  // gives 5.
  return Dot(between, between);
}

Vec3 Vector3Extensions::GetDistanceNormalized(const SceneObject& a, const SceneObject& b) {
  return Normalized(a.Position() - b.Position());
}

void PutOnRaceCarLayer(SceneObject& car) {
  if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) {
    for (const Ref<KVD_WheelCollider>& wheel : controller->allWheelColliders) {
      if (wheel) wheel->Object().SetLayer(OnlineRankedRaceSystem::kRaceCarLayer);
    }
    // The body's own colliders ride on the chassis, beside its meshes: only the parts that collide change layer.
    if (controller->chassis) {
      for (const Ref<SceneObject>& part : controller->chassis->Children()) {
        if (part->Get<Collider>()) part->SetLayer(OnlineRankedRaceSystem::kRaceCarLayer);
      }
    }
  }
  // This part does not depend on the controller: a car without one skips the wheels and the
  // chassis but still has these children moved to the layer.
  for (const Ref<SceneObject>& child : car.Children()) {
    if (child->Name() != "Colliders") continue;
    for (const Ref<SceneObject>& collider : child->Children()) collider->SetLayer(OnlineRankedRaceSystem::kRaceCarLayer);
  }
}

const OnlineRankedRaceMapInfo* OnlineRankedRaceSystem::ActiveMap() const { return active_; }

void OnlineRankedRaceSystem::LogCourse(const OnlineRankedRaceMapInfo& map) {
  if (!map.route) return;
  std::string points;
  for (const Ref<SceneObject>& point : map.route->waypoints) {
    if (!point) continue;
    const Vec3 at = point->Position();
    // Height is left out: points at (1, 5, 2) and (3, 5, 4) are logged as "1.0 2.0; 3.0 4.0".
    points += fmt::format("{}{:.1f} {:.1f}", points.empty() ? "" : "; ", at.x, at.z);
  }
  Log::Info("[track] course: {}", points);
}

void OnlineRankedRaceSystem::OnWake() {
  SingletonBehaviour::OnWake();
  // A second instance leaves here, before it could switch on map objects or overwrite the route in
  // the shared reference holder.
  if (IsDuplicate()) return;
  const auto record = mapInfo.find(Scenes::Active().Name());
  if (record != mapInfo.end()) {
    // Points into mapInfo instead of copying, so the record has to stay in place for as long as
    // ActiveMap() is used.
    active_ = &record->second;
    const OnlineRankedRaceMapInfo& map = record->second;
    if (map.firstSpawnObject) startPoint[0] = map.firstSpawnObject->WorldPose();
    if (map.secondSpawnObject) startPoint[1] = map.secondSpawnObject->WorldPose();
    endObject = map.endObject;
    if (endObject) endPoint = endObject->Position();
    if (map.mapParentObject) map.mapParentObject->SetActive(true);
    if (Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance()) {
      refs->aiWaypointContainer = map.route;
    }
    if (KVD_RelayNetwork::trackEvery > 0) LogCourse(map);
  } else {
    Log::Error("The ranked race has no record of the map {}", Scenes::Active().Name());
  }
  Log::Info("Oyun Modu {}", OrvanePrefs::GetString("currentMode", "offlineGameplay"));
  // Must be taken before the first frame counts the timer down, because Elapsed() subtracts from
  // it: a length of 300 with 260 left gives 40 seconds.
  tempTimer = timer;
  // Otherwise the start time-out would count in the bot race as well and, unless RaceStart stopped
  // it, end in RaceFinishTimeOut.
  if (ranked::IsBotMode()) finishTimerState = false;
}

void OnlineRankedRaceSystem::OnUpdate() {
  const float dt = Clock::DeltaTime();
  if (isRaceStart) {
    timer -= dt;
    if (timer < 0) {
      // Cleared before the report goes out, so later frames do not send TimeOut again. The clock
      // then stands still at its last value, just below zero.
      isRaceStart = false;
      if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
        relay->SendUpdatePlayerInfoEvent(OnlineRankedRacePlayerInfoController::LocalName(),
                                         OnlineRankedRacePlayerState::TimeOut);
      }
    }
    // In the frame that ends the race the timer is already negative; the text shows zero instead.
    const float shown = std::max(timer, 0.0f);
    if (timerText) {
      timerText->text = fmt::format("{}:{}", static_cast<int>(shown / 60), static_cast<int>(std::fmod(shown, 60.0f)));
    }
    if (Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
        registry && registry->racingPlayerInfo.size() == 2) {
      // GetValues checks isRaceStart itself, so in the frame that timed out it returns at once and
      // the last measurements stay on display.
      GetValues();
      registry->UpdateDebugText();
    }
  }
  // This clock waits for the race to begin, not to end: RaceStart clears the flag. If that does
  // not happen in time, the flag is cleared here so that the registry is told just once.
  if (finishTimerState) {
    finishTimer -= dt;
    if (finishTimer < 0) {
      Log::Info("Zaman bitti. Oyun başlamadı. Ödül verilmeyecek!");
      finishTimerState = false;
      if (Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance()) {
        registry->RaceFinishTimeOut();
      }
    }
  }
}

void OnlineRankedRaceSystem::IgnoreCarCollisions() {
  // Pairs only what ColliderControl has gathered by now; a collider added to the lists later is
  // not covered. Lists of 6 and 5 colliders make 30 pairs, and null entries are skipped.
  for (const Ref<Collider>& mine : myCarCollider) {
    for (const Ref<Collider>& other : otherCarCollider) {
      if (mine && other) Physics::IgnoreCollision(*mine, *other);
    }
  }
}

void OnlineRankedRaceSystem::RaceStart() {
  // A match counts as played from its start, whatever its result. The flag keeps a second
  // RaceStart in the same scene from counting it again.
  if (isDatabase) {
    Database& db = Database::Instance();
    db.SetPlayerRankedMatches(db.PlayerRankedMatches() + 1);
    db.Save(true);
    isDatabase = false;
  }
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  // A standard exception while the colliders are prepared is logged and goes no further, so the
  // clock and the countdown below still start.
  try {
    IgnoreCarCollisions();
    if (registry && registry->myCar) PutOnRaceCarLayer(*registry->myCar);
    if (registry && registry->otherCar) PutOnRaceCarLayer(*registry->otherCar);
  } catch (const std::exception& error) {
    Log::Error("Araç colliderlarında sorun var! {}", error.what());
  }
  // Only the master makes the match id, so that both sides report the same one; RewardControl
  // sends no report while it is empty.
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) {
    if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
      relay->SendGuidIDEvent();
    }
  }
  // The start time-out ends and the race clock begins here, before the UI has shown its countdown.
  // The car is released about 4 seconds later, so Elapsed() already reads about 4 when it can
  // drive.
  finishTimerState = false;
  isRaceStart = true;
  if (registry && registry->myCar) {
    if (Ref<OnlineRankedRaceCarController> car = registry->myCar->Get<OnlineRankedRaceCarController>()) {
      // Stays on until BeginResult of the UI controller clears it for the result screen.
      car->isWaypointControl = true;
    }
  }
  if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) screens->StartRace();
  if (registry) registry->PlayerInGameInfoPlayState();
}

void OnlineRankedRaceSystem::ColliderControl(bool mine, SceneObject& car) {
  std::vector<Ref<Collider>>& list = mine ? myCarCollider : otherCarCollider;
  // Colliders on inactive objects are gathered too, so IgnoreCarCollisions also covers parts that
  // are switched on later. Calls append: a repeated call for one car enters its colliders twice,
  // which merely repeats pairs.
  for (const Ref<Collider>& collider : car.GetAllInChildren<Collider>(Inactive::Include)) list.push_back(collider);
}

void OnlineRankedRaceSystem::CheckpointListControl(const std::string& checkpointName) {
  // Only different names count, in whatever order they are passed: "A", "A" leaves one entry and
  // the finish as it was, while "A", "B" makes two and activates it. RewardControl switches the
  // finish off again.
  if (std::find(checkpointNameList.begin(), checkpointNameList.end(), checkpointName) == checkpointNameList.end()) {
    checkpointNameList.push_back(checkpointName);
  }
  if (checkpointNameList.size() > 1 && endObject) endObject->SetActive(true);
}

void OnlineRankedRaceSystem::UpdateMyCarPosition() {
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  if (!registry || !registry->myCar) return;
  bool first = RelayClient::Exists() && RelayClient::Client().IsMaster();
  if (RelayClient::Exists()) {
    // Being the room's master decides the start by default, but a boolean "Masterclient" among the
    // local player's properties overrides it; a value of another type is ignored.
    for (const auto& [key, value] : RelayClient::Client().LocalProperties()) {
      if (key == "Masterclient" && value.Is<bool>()) first = value.As<bool>();
    }
  }
  SceneObject& car = *registry->myCar;
  car.SetPose(startPoint[first ? 0 : 1]);
  // Setting the pose alone would let the car carry its former speed and spin into the new place.
  if (const Ref<Rigidbody> body = car.Get<Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  if (kvdDashboard) kvdDashboard->NeedleKur(car);
}

void OnlineRankedRaceSystem::RecoveryCar() {
  // The car of the race against a player is tried first; the bot race's car gets the call only
  // when the registry has no own car with its car controller.
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  if (registry && registry->myCar) {
    if (Ref<OnlineRankedRaceCarController> car = registry->myCar->Get<OnlineRankedRaceCarController>()) {
      car->RecoveryButton();
      return;
    }
  }
  Ref<OnlineRankedRaceBotModeController> bot = OnlineRankedRaceBotModeController::Instance();
  if (bot && bot->myCar) {
    if (Ref<OnlineRankedRaceCarWithBot> car = bot->myCar->Get<OnlineRankedRaceCarWithBot>()) car->RecoveryButton();
  }
}

void OnlineRankedRaceSystem::MinimapCamera() {
  Ref<OnlineRankedRaceBotModeController> bot = OnlineRankedRaceBotModeController::Instance();
  Ref<MiniMapCamera> minimap = MiniMapCamera::Instance();
  if (bot && bot->myCar && minimap) minimap->CreateMinimapIcon(*bot->myCar);
}

void OnlineRankedRaceSystem::InstantiateObject() {
  const Asset<Template> model = Resources::Load<Template>(Database::Instance().CurrentCar());
  if (!model) {
    Log::Warning("[ranked] no car model {} to copy", Database::Instance().CurrentCar());
    return;
  }
  const Pose at = targetInstant ? Pose{targetInstant->Position(), targetInstant->Rotation()} : Pose{};
  car = Ref<SceneObject>(&model->Instantiate(at.position, at.rotation));
}

namespace {
constexpr int kAiCarViewId = 5001;  ///< The AI fallback car's place in the registry; no real view has it.
}  // namespace

void OnlineRankedRaceSystem::StartAISystem() {
  const Asset<Template> model = Resources::Load<Template>("OnlineRankedRaceAICar");
  if (!model) return;
  // startPoint is filled in OnWake, so this must run after it. The second start is also where
  // UpdateMyCarPosition puts a player who is not first, so both there at once would overlap.
  aiCar = Ref<SceneObject>(&model->Instantiate(startPoint[1].position, startPoint[1].rotation));
  aiCarInfo = OnlineRankedRacePlayerInfo("BotName", kAiCarViewId, aiCar);
  if (Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance()) {
    registry->AddCarInfo(aiCarInfo);
  }
  if (Ref<KVD_AICarController> driver = aiCar->GetInChildren<KVD_AICarController>()) {
    driver->targetChase = endObject;
  }
}

void OnlineRankedRaceSystem::SetIsMessageQue(bool paused) {
  if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(paused);
}

void OnlineRankedRaceSystem::GetIsMessageQue() const {
  Log::Info("IsMessage {}", RelayClient::Exists() && RelayClient::Client().IsQueuePaused());
}

void OnlineRankedRaceSystem::GetRelayPlayer() const {
  const std::vector<realtime::Player> none;
  // The empty list stands in when there is no relay client, and the same lines then log a count of
  // 0.
  const auto& players = RelayClient::Exists() ? RelayClient::Client().Players() : none;
  Log::Info("GetRelayPlayerCount {}", players.size());
  for (const realtime::Player& player : players) Log::Info("Room player {}", player.nickname);
}

void OnlineRankedRaceSystem::GetValues() {
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  // Outside a running race, or while a car is missing, the former targets and measurements are
  // kept, not reset.
  if (!isRaceStart || !registry || !registry->myCar || !registry->otherCar) return;
  target1 = registry->myCar;
  target2 = registry->otherCar;
  const SceneObject& a = *target1;
  const SceneObject& b = *target2;
  angle = Vector3Extensions::GetAngle(a, b);
  angleVector3 = Vector3Extensions::GetVector3Angle(a, b);
  distance = Vector3Extensions::GetVector3Distance(a, b);
  inverseTransformPoint = Vector3Extensions::GetInverseTransforPoint(a, b);
  distanceMagnitude = Vector3Extensions::GetDistanceMagnitude(a, b);
  distanceNormalized = Vector3Extensions::GetDistanceNormalized(a, b);
  // Taken along the world's z axis, not a car's: with the own car offset by (3, 0, 4) from the
  // other, the unit vector is (0.6, 0, 0.8) and this is 0.8.
  distanceUpdate = distanceNormalized.z;
}

void OnlineRankedRaceSystem::ChangeCamera(int index) {
  Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance();
  if (!refs || !refs->cam) return;
  // ChangeCamera() of the camera takes no argument, so the index is handed over through the field
  // and has to be set first.
  refs->cam->cameraSwitchCount = index;
  refs->cam->ChangeCamera();
}

}  // namespace zt
