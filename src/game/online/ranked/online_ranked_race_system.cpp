#include "game/online/ranked/online_ranked_race_system.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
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
#include "game/vehicle/kvd_wheel_collider.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OnlineRankedRaceReferenceController::TestDistance() {
  if (!aiWaypointContainer) return;
  const auto& points = aiWaypointContainer->waypoints;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i] && points[i + 1]) distanceList.push_back(Distance(points[i]->Position(), points[i + 1]->Position()));
  }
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
  for (const Ref<SceneObject>& child : car.Children()) {
    if (child->Name() != "Colliders") continue;
    for (const Ref<SceneObject>& collider : child->Children()) collider->SetLayer(OnlineRankedRaceSystem::kRaceCarLayer);
  }
}

const OnlineRankedRaceMapInfo* OnlineRankedRaceSystem::ActiveMap() const { return active_; }

void OnlineRankedRaceSystem::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  const auto record = mapInfo.find(Scenes::Active().Name());
  if (record != mapInfo.end()) {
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
  } else {
    Log::Error("The ranked race has no record of the map {}", Scenes::Active().Name());
  }
  Log::Info("Oyun Modu {}", OrvanePrefs::GetString("currentMode", "offlineGameplay"));
  tempTimer = timer;
  if (ranked::IsBotMode()) finishTimerState = false;
}

void OnlineRankedRaceSystem::OnUpdate() {
  const float dt = Clock::DeltaTime();
  if (isRaceStart) {
    timer -= dt;
    if (timer < 0) {
      isRaceStart = false;
      if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
        relay->SendUpdatePlayerInfoEvent(OnlineRankedRacePlayerInfoController::LocalName(),
                                         OnlineRankedRacePlayerState::TimeOut);
      }
    }
    const float shown = std::max(timer, 0.0f);
    if (timerText) {
      timerText->text = fmt::format("{}:{}", static_cast<int>(shown / 60), static_cast<int>(std::fmod(shown, 60.0f)));
    }
    if (Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
        registry && registry->racingPlayerInfo.size() == 2) {
      registry->UpdateDebugText();
    }
  }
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
  for (const Ref<Collider>& mine : myCarCollider) {
    for (const Ref<Collider>& other : otherCarCollider) {
      if (mine && other) Physics::IgnoreCollision(*mine, *other);
    }
  }
}

void OnlineRankedRaceSystem::RaceStart() {
  if (isDatabase) {
    Database& db = Database::Instance();
    db.SetPlayerRankedMatches(db.PlayerRankedMatches() + 1);
    db.Save(true);
    isDatabase = false;
  }
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  try {
    IgnoreCarCollisions();
    if (registry && registry->myCar) PutOnRaceCarLayer(*registry->myCar);
    if (registry && registry->otherCar) PutOnRaceCarLayer(*registry->otherCar);
  } catch (const std::exception& error) {
    Log::Error("Araç colliderlarında sorun var! {}", error.what());
  }
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) {
    if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
      relay->SendGuidIDEvent();
    }
  }
  finishTimerState = false;
  isRaceStart = true;
  if (registry && registry->myCar) {
    if (Ref<OnlineRankedRaceCarController> car = registry->myCar->Get<OnlineRankedRaceCarController>()) {
      car->isWaypointControl = true;
    }
  }
  if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) screens->StartRace();
  if (registry) registry->PlayerInGameInfoPlayState();
}

void OnlineRankedRaceSystem::ColliderControl(bool mine, SceneObject& car) {
  std::vector<Ref<Collider>>& list = mine ? myCarCollider : otherCarCollider;
  for (const Ref<Collider>& collider : car.GetAllInChildren<Collider>(Inactive::Include)) list.push_back(collider);
}

void OnlineRankedRaceSystem::CheckpointListControl(const std::string& checkpointName) {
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
    for (const auto& [key, value] : RelayClient::Client().LocalProperties()) {
      if (key == "Masterclient" && value.Is<bool>()) first = value.As<bool>();
    }
  }
  SceneObject& car = *registry->myCar;
  car.SetPose(startPoint[first ? 0 : 1]);
  if (const Ref<Rigidbody> body = car.Get<Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  if (kvdDashboard) kvdDashboard->NeedleKur(car);
}

void OnlineRankedRaceSystem::RecoveryCar() {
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

void OnlineRankedRaceSystem::ChangeCamera(int index) {
  Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance();
  if (!refs || !refs->cam) return;
  refs->cam->cameraSwitchCount = index;
  refs->cam->ChangeCamera();
}

}  // namespace zt
