#include "game/world/optimisation.h"

#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/npc_walkers.h"
#include "platform/traffic/traffic_spawner.h"

namespace zt {

// Traffic amount.

void TrafficLimit::OnWake() {
  std::string level = Prefs::GetString("loadingLevel", "st1");
  if (level.starts_with("rl")) {
    active_ = false;
    return;
  }
  if (std::find(levelsToCloseTrafficSpawner.begin(), levelsToCloseTrafficSpawner.end(), level) !=
      levelsToCloseTrafficSpawner.end()) {
    Log::Info("Levelid is {} so, I'm going to die.", level);
    active_ = false;
    Object().Destroy();
    return;
  }
  if (!spawnerTemplate) return;
  TrafficSpawner = &spawnerTemplate->Instantiate();
  TrafficSpawnerScript = TrafficSpawner->GetInChildren<zt::TrafficSpawner>(Inactive::Include);
}

void TrafficLimit::OnStart() {
  if (!active_ || !TrafficSpawnerScript) return;
  switch (Database::Instance().QualityLevel()) {
    case 0:
      TrafficSpawnerScript->amount = 5;
      break;
    case 2:
    case 4:
      TrafficSpawnerScript->amount = 8;
      break;
    case 5:
      TrafficSpawnerScript->amount = 12;
      break;
    default:
      break;
  }
}

void TrafficLimit::OnUpdate() {
  if (!active_ || !TrafficSpawnerScript) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return;
  bool fast = registry->activePlayerVehicle->speed > 80;
  TrafficSpawnerScript->offset = fast ? static_cast<float>(Offset) : 30;
  TrafficSpawnerScript->maxDistance = fast ? static_cast<float>(MaxDistance) : 120;
}

// Memory.

void GCControl::GC() {
  // TODO(online): destroy the local online car first.
  StartRoutine(Collect(this));
}

Routine GCControl::Collect(Ref<GCControl>) {
  co_await Seconds(1);
  Resources::UnloadUnused();
  co_await Seconds(1);
  Log::Info("System.GC.Collect Çalıştırıldı.");
}

void GCControl::GCResource(bool state) {
  if (state) {
    Log::Error("System.GC.Collect()");
  } else {
    Resources::UnloadUnused();
    Log::Info("Resources.UnloadUnusedAssets");
  }
}

void OptimizationPanel::DeleteCar() {
  // TODO(online): destroy the local online car.
  Resources::UnloadUnused();
}

void OptimizationPanel::DeleteMission() {
  for (const Ref<SceneObject>& mission : deleteMissionsList) DestroyIfAny(mission);
  Resources::UnloadUnused();
}

void OptimizationPanel::DeletePublic() {
  Database::Instance().SetIsOpenPublic(false);
  if (publicEvent) publicEvent->Raise();
  Resources::UnloadUnused();
}

void OptimizationPanel::DeleteAnimals() {
  if (Ref<NPCController> controller = NPCController::Instance()) controller->DeleteAnimals();
}

void OptimizationPanel::GCResources() { Resources::UnloadUnused(); }

void OptimizationPanel::Find() {
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) Traverse(*root);
}

void OptimizationPanel::Traverse(SceneObject& object) {
  Log::Info("{}", object.Name());
  if (Ref<Image> image = object.Get<Image>(); image && image->sprite && image->sprite->name == "cercevey") {
    Log::Error("{}", object.Name());
  }
  for (const Ref<SceneObject>& child : object.Children()) Traverse(*child);
}

// Frame time.

std::string FPS::Describe(float deltaTime) {
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, deltaTime > 0 ? 1 / deltaTime : 0.0f);
}

void FPS::OnUpdate() {
  deltaTime += (Clock::RealDeltaTime() - deltaTime) * 0.1f;
  if (fpsText) fpsText->text = Describe(deltaTime);
  if (currentFrameText) currentFrameText->text = std::to_string(Quality::TargetFrameRate());
  if (databaseFrameText) databaseFrameText->text = std::to_string(Database::Instance().FrameRate());
}

}  // namespace zt
