/*
 * Scales the load on the device and frees memory on demand: traffic, showroom floor, colour
 * grading, car lights and occlusion culling are set here, and buttons and routines drop cars,
 * missions and unused assets. Settings mostly start from the quality level in `Database`, while
 * the player's car and camera come from `KVD_SceneManager`, which may not have them yet, so
 * lookups are tested before use. `OcclusionControl` feeds its triggers into
 * `OcclusionControlManager`, and `GCControl` and `OptimizationPanel` share one helper that removes
 * the online car before assets are unloaded.
 */
#include "game/world/optimisation.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/npc_walkers.h"
#include "game/world/world_utilities.h"
#include "platform/device/device.h"
#include "platform/traffic/traffic_spawner.h"

namespace zt {

// Traffic amount.

void TrafficLimit::OnWake() {
  std::string level = Prefs::GetString("loadingLevel", "st1");
  // A level whose name starts with "rl" gets no spawner, but this object stays in the scene,
  // unlike the listed levels below.
  if (level.starts_with("rl")) {
    active_ = false;
    return;
  }
  // The list is matched by the whole name, so "cn12" does not cover "cn1". `active_` is cleared
  // before the object is destroyed, so `OnStart` and `OnUpdate` return at once should they still
  // be called.
  if (std::find(levelsToCloseTrafficSpawner.begin(), levelsToCloseTrafficSpawner.end(), level) !=
      levelsToCloseTrafficSpawner.end()) {
    Log::Info("Levelid is {} so, I'm going to die.", level);
    active_ = false;
    Object().Destroy();
    return;
  }
  if (!spawnerTemplate) return;
  TrafficSpawner = &spawnerTemplate->Instantiate();
  // The script is searched among inactive objects too, because the template may carry it switched
  // off. It must be found here, since `OnStart` writes the amount into it.
  TrafficSpawnerScript = TrafficSpawner->GetInChildren<zt::TrafficSpawner>(Inactive::Include);
}

void TrafficLimit::OnStart() {
  if (!active_ || !TrafficSpawnerScript) return;
  // Levels without a case, such as 1 and 3, keep the amount that the template came with.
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
  // Exactly 80 still counts as slow. With the default fields, crossing it moves the offset from 30
  // to 60 and the distance from 120 to 220. Both are written again on every update with a vehicle,
  // so a value set on the spawner elsewhere does not last.
  bool fast = registry->activePlayerVehicle->speed > 80;
  TrafficSpawnerScript->offset = fast ? static_cast<float>(Offset) : 30;
  TrafficSpawnerScript->maxDistance = fast ? static_cast<float>(MaxDistance) : 120;
}

// Showroom floor.

Ref<PlanarReflection> PhysicsOpt::Planar() const {
  return Floor ? Floor->Get<PlanarReflection>() : Ref<PlanarReflection>();
}

Asset<Material> PhysicsOpt::PlanarMaterial() const {
  Ref<Renderer> renderer = Floor ? Floor->Get<Renderer>() : Ref<Renderer>();
  if (!renderer) throw std::runtime_error("Null Reference Material");
  return renderer->SharedMaterial();
}

void PhysicsOpt::OnEnable() { StartRoutine(SetUpFloor(this), "SetUpFloor"); }

Routine PhysicsOpt::SetUpFloor(Ref<PhysicsOpt> self) {
  // A grading component on this same object takes precedence over the assigned one. It has to be
  // picked before the settings are applied, because `Apply` switches whatever `colorGrading`
  // holds.
  if (Ref<CameraColorGrading> own = self->Get<CameraColorGrading>()) self->colorGrading = own;
  self->DefaultPlanarSettings();
  if (!self->material_low || !self->material_high) Log::Error("Resource' dan floor materyalleri yüklenemedi..");
  co_await EndOfFrame();
}

void PhysicsOpt::OnStart() {
  if (Device::SystemMemoryMegabytes() < kLowMemoryMegabytes) Apply(false, 0, false);
}

// Grading, mirror and floor are handled independently, so a missing one does not stop the others.
// The resolution is stored before the mirror is enabled, and size 0 leaves the old resolution in
// place. If the chosen material is not set, the floor keeps its present one.
void PhysicsOpt::Apply(bool grading, int reflectionSize, bool high) {
  if (colorGrading) colorGrading->SetEnabled(grading);
  if (Ref<PlanarReflection> planar = Planar()) {
    if (reflectionSize > 0) planar->m_TextureResolution = reflectionSize;
    planar->SetEnabled(reflectionSize > 0);
  }
  const Asset<Material>& floor = high ? material_high : material_low;
  if (floor && Floor) {
    if (Ref<Renderer> renderer = Floor->Get<Renderer>()) renderer->SetMaterial(floor);
  }
}

void PhysicsOpt::DefaultPlanarSettings() {
  // Levels 1 and 3 have no case and leave the floor, the mirror and the grading as they are.
  const int quality = Database::Instance().QualityLevel();
  switch (quality) {
    case 0:
    case 2:
      Log::Info("22222");
      Log::Info("Database res : {}", quality);
      Apply(false, 0, false);
      break;
    case 4:
      Log::Info("33333");
      Apply(false, 256, true);
      break;
    case 5:
      Log::Info("44444");
      Apply(true, 512, true);
      break;
    default:
      break;
  }
}

void PhysicsOpt::DefaultPlanarSettingsAllCars() {
  const int quality = Database::Instance().QualityLevel();
  // Touches the grading alone, not the floor. It goes on at level 5 and off at 0, 2 and 4, and any
  // other level leaves it unchanged.
  if (colorGrading && (quality == 0 || quality == 2 || quality == 4 || quality == 5)) {
    colorGrading->SetEnabled(quality == 5);
  }
}

namespace {

/// Half the quality level, rounded half away from zero.
int HalfStep(int quality) { return static_cast<int>(std::lround(quality * 0.5)); }

}  // namespace

void PhysicsOpt::GetGraphicsIncrease() {
  // Levels 0 to 5 give steps 1 to 4. Level 4 gives 2 + 1 = 3 and a 256 mirror; level 5 gives 2.5,
  // rounded to 3, + 1 = 4 and a 512 mirror with grading. The odd levels that
  // `DefaultPlanarSettings` passes over are covered here: 1 gives step 2 and 3 gives step 3.
  const int step = HalfStep(Database::Instance().QualityLevel()) + 1;
  Log::Info("{}", step);
  if (step == 1 || step == 2) Apply(false, 0, false);
  if (step == 3) Apply(false, 256, true);
  if (step == 4) Apply(true, 512, true);
}

void PhysicsOpt::GetGraphicsDecrease() {
  const int quality = Database::Instance().QualityLevel();
  const int step = HalfStep(quality);
  Log::Info("Dec {}", step);
  Log::Info("<color=green> Current Quality </color> {}", step);
  Log::Info("<color=red> Current Quality Database </color> {}", quality);
  if (step == 0 || step == 2) Apply(false, 0, false);
  if (step == 3) Apply(true, 512, true);
}

void PhysicsOpt::SetFogEnable() { Environment::Current().fog = true; }

void PhysicsOpt::SetFogDisable() { Environment::Current().fog = false; }

std::vector<Ref<SceneObject>> PhysicsOpt::CarObjects() {
  // The car is kept once found, but the list of parts is rebuilt on each call, so parts added or
  // removed since the last one are respected. Without a car the list is empty and the light
  // switches do nothing.
  if (!activeCar) {
    if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) activeCar = registry->activePlayerVehicle;
  }
  allChildren.clear();
  if (activeCar) activeCar->Object().Walk([this](SceneObject& part) { allChildren.push_back(&part); });
  return allChildren;
}

void PhysicsOpt::ToggleKVD_LightEmission(bool on) {
  for (const Ref<SceneObject>& part : CarObjects()) {
    // One part can carry several lamps, hence the inner loop.
    for (const Ref<KVD_LightEmission>& lamp : part->GetAll<KVD_LightEmission>()) lamp->SetEnabled(on);
  }
}

void PhysicsOpt::ToggleKVD_Light(bool on) {
  for (const Ref<SceneObject>& part : CarObjects()) {
    for (const Ref<KVD_Light>& lamp : part->GetAll<KVD_Light>()) lamp->SetEnabled(on);
  }
}

Routine PhysicsOpt::ToggleKVD_LightEmissionInStart(Ref<PhysicsOpt> self) {
  // The car is looked up after the wait, so one that registers during these two seconds is still
  // found.
  co_await Seconds(2);
  self->ToggleKVD_LightEmission(false);
}

Routine PhysicsOpt::ToggleKVD_LightInStart(Ref<PhysicsOpt> self) {
  co_await Seconds(2);
  self->ToggleKVD_Light(false);
}

// Memory.

namespace {

/// In a room the own car goes for everybody, with its buffered calls; offline nothing is destroyed.
void DestroyLocalOnlineCar() {
  if (!local_car::InRoom()) return;
  Ref<SceneObject> car = local_car::Object();
  if (!car) return;
  // The session needs the view to remove the car for the other players; a car without one exists
  // here alone and is destroyed directly.
  if (Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>()) {
    RelayClient::Session().Destroy(*view);
  } else {
    car->Destroy();
  }
}

}  // namespace

void GCControl::GC() {
  DestroyLocalOnlineCar();
  StartRoutine(Collect(this));
}

Routine GCControl::Collect(Ref<GCControl>) {
  // The pause lets the car's destruction finish first, because assets it still holds would not
  // count as unused. The second pause merely delays the log line.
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

void TextureUnloader::DestroyThisCar() {
  // Goes through the direct children of this object; deeper descendants are not visited.
  // `Materials` is overwritten for each child with a renderer and emptied at the end, so that this
  // component keeps no reference to a material. `Car` goes last.
  for (const Ref<SceneObject>& child : Object().Children()) {
    Ref<MeshRenderer> renderer = child->Get<MeshRenderer>();
    if (!renderer) continue;
    Materials = renderer->SharedMaterials();
    for (const Asset<Material>& material : Materials) {
      if (!material) continue;
      Log::Info("Material is --> {}", material->name);
      Resources::Unload(material);
    }
  }
  Materials.clear();
  DestroyIfAny(Car);
}

// Occlusion.

Ref<Camera> OcclusionControlManager::RigCamera() {
  // The registry is asked again until a rig exists, and the rig is then kept. Its camera is read
  // afresh on every call, which is how a swapped camera gets picked up.
  if (!cam) {
    if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) cam = registry->activePlayerCamera;
  }
  return cam ? cam->cam : Ref<Camera>();
}

void OcclusionControlManager::OcclisionControl() {
  useOcc = !useOcc;
  if (Ref<Camera> camera = RigCamera()) camera->useOcclusionCulling = useOcc;
}

void OcclusionControlManager::OnLateUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Nothing is written until a player vehicle is registered. `OcclisionControl` has no such
  // condition and applies its flip at once.
  if (!registry || !registry->activePlayerVehicle) return;
  if (Ref<Camera> camera = RigCamera()) camera->useOcclusionCulling = useOcc;
}

void OcclusionControl::OnTriggerEnter(Collider& other) {
  // Each entry flips the choice and leaving does nothing. Starting from the default true, the
  // first entry turns culling off and the second turns it on again, so the result depends on how
  // many volumes the car has entered.
  if (manager && IsLocalCar(other)) manager->OcclisionControl();
}

void RendererControl::OnWake() {
  watched_ = Get<Renderer>();
  if (!watched_) return;
  watched_->SetWatched(true);
  // These callbacks belong to the renderer, not to this component's updates, so they can enable
  // the component again after it has been disabled.
  watched_->becameVisible.Add(this, [this] { SetEnabled(true); });
  watched_->becameInvisible.Add(this, [this] { SetEnabled(false); });
}

void RendererControl::OnDestroy() {
  if (watched_) watched_->SetWatched(false);
}

void LightMapData::GetInfo() {
  Ref<Renderer> renderer = Get<Renderer>();
  // Without a renderer the earlier values stay, at first index -1 and an unscaled offset. The
  // result is a snapshot: later changes on the renderer show up after another call.
  if (!renderer) return;
  m_RendererInfo.renderer = renderer;
  m_RendererInfo.lightmapIndex = renderer->lightmapIndex;
  m_RendererInfo.lightmapOffsetScale = renderer->lightmapScaleOffset;
}

void OptimizationPanel::DeleteCar() {
  DestroyLocalOnlineCar();
  Resources::UnloadUnused();
}

void OptimizationPanel::DeleteMission() {
  for (const Ref<SceneObject>& mission : deleteMissionsList) DestroyIfAny(mission);
  Resources::UnloadUnused();
}

void OptimizationPanel::DeletePublic() {
  // The option is stored before the event is raised, so listeners that read the database already
  // see it off. Unloading comes last to catch what they let go of.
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

// Visits the parent before its children and logs each name. Objects whose image shows the named
// sprite are logged a second time as errors, which makes them stand out in the long list.
void OptimizationPanel::Traverse(SceneObject& object) {
  Log::Info("{}", object.Name());
  if (Ref<Image> image = object.Get<Image>(); image && image->sprite && image->sprite->name == "cercevey") {
    Log::Error("{}", object.Name());
  }
  for (const Ref<SceneObject>& child : object.Children()) Traverse(*child);
}

// Frame time.

std::string FPS::Describe(float deltaTime) {
  // A zero frame time would divide by zero, so it is shown as "0.0 ms (0 fps)".
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, deltaTime > 0 ? 1 / deltaTime : 0.0f);
}

void FPS::OnUpdate() {
  // Moves a tenth of the way to the newest frame time, which steadies the number. It starts from
  // 0: with constant 20 ms frames it reads 2.0 ms, then 3.8 ms, and approaches 20 over some dozens
  // of frames.
  deltaTime += (Clock::RealDeltaTime() - deltaTime) * 0.1f;
  if (fpsText) fpsText->text = Describe(deltaTime);
  if (currentFrameText) currentFrameText->text = std::to_string(Quality::TargetFrameRate());
  if (databaseFrameText) databaseFrameText->text = std::to_string(Database::Instance().FrameRate());
}

}  // namespace zt
