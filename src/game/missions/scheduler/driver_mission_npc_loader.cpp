/*
 * Loads a figure each time its slot is enabled and destroys it when the slot is disabled. Load
 * creates a hidden copy, waits a frame, places the loader and the figure, sets the animation flag
 * and shows the result; for second figures and for taxi and pursuit missions it also starts
 * ChangeRotate, which corrects the pose a little later. Both routines share figure with OnDisable
 * and test it after their wait. The animation helper at the end only changes the flag that a later
 * Load reads.
 */
#include "game/missions/scheduler/driver_mission_npc_loader.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/transform_ext.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"

namespace zt {

namespace {

constexpr Vec3 kOutOfSight{0, 1000, 0};

}  // namespace

void DriverMissionNPCLoader::OnEnable() { LoadNPC(); }

void DriverMissionNPCLoader::OnDisable() {
  if (figure) figure->Destroy();
  // Emptied so that a routine still waiting finds no figure and stops.
  figure = {};
}

void DriverMissionNPCLoader::LoadNPC() { StartRoutine(Load(this), "Load"); }

void DriverMissionNPCLoader::SetParent() {
  if (tempTransform) Object().SetParent(tempTransform, Keep::World);
}

void DriverMissionNPCLoader::LookAt(SceneObject& figureToTurn) {
  if (!lookAtTransform) return;
  const Vec3 along(0, lookAtTransform->Position().y - figureToTurn.Position().y, 0);
  figureToTurn.SetRotation(LookRotation(along));
}

void DriverMissionNPCLoader::StandOnDrawnPosition(const SceneObject* holder) {
  const Ref<DriverMission> mission = holder ? holder->Get<DriverMission>() : Ref<DriverMission>{};
  // Without a mission, a drawn position or a child under it, the loader keeps its pose.
  if (!mission || !mission->randomPositionObject || mission->randomPositionObject->ChildCount() == 0) return;
  const SceneObject& pose = mission->randomPositionObject->Child(0);
  Object().SetPosition(pose.Position());
  Object().SetRotation(pose.Rotation());
}

Routine DriverMissionNPCLoader::Load(Ref<DriverMissionNPCLoader> self) {
  const Asset<Template> recipe = Resources::Load<Template>("Prefabs/AIThings/" + self->loaderName);
  if (!recipe) {
    Log::Error("No figure \"{}\"", self->loaderName);
    co_return;
  }
  // LoadNPC can be called while a figure stands here; the old copy goes first, so the slot never
  // holds two.
  if (self->figure) self->figure->Destroy();
  // The copy starts hidden; the template itself stays as the walkers of the pavements need it.
  self->figure = &recipe->Instantiate({.position = kOutOfSight, .rotation = Quat{}},
                                      [](SceneObject& copy) { copy.SetActive(false); });
  co_await NextFrame();
  SceneObject& loader = self->Object();
  const Vec3 local = loader.LocalPosition();
  // Only the height is reset: (3, 1.5, 4) becomes (3, 0, 4).
  loader.SetLocalPosition({local.x, 0, local.z});
  const SceneObject* parent = loader.Parent().Get();
  const SceneObject* grandparent = parent ? parent->Parent().Get() : nullptr;
  if (self->missionType == DriverMissionType::Pursuit) self->StandOnDrawnPosition(grandparent);
  if (!self->figure) co_return;
  self->figure->SetParent(&loader, Keep::World);
  self->figure->SetLocalPosition({});
  const int children = loader.ChildCount();
  if (children >= 1) {
    // With one child that child is animated, with more the second one, so the order of the
    // loader's children matters.
    if (const Ref<Animator> animator = loader.Child(children >= 2 ? 1 : 0).Get<Animator>())
      animator->SetBool(self->anim, true);
  }
  if (self->isSecondNPC) {
    self->StartRoutine(ChangeRotate(self), "ChangeRotate");
  } else if (!self->movedUp_ && grandparent) {
    // Up from the start area to the mission's root, once: a second climb would leave the mission.
    loader.SetParent(Ref<SceneObject>(const_cast<SceneObject*>(grandparent)), Keep::World);
    self->movedUp_ = true;
  }
  if (self->missionType == DriverMissionType::Taxi) {
    // The parent is read afresh, since the climb above may have made the mission's root the
    // loader's parent.
    if (self->isTaxiMissionAndStartHuman) self->StandOnDrawnPosition(loader.Parent().Get());
    self->StartRoutine(ChangeRotate(self), "ChangeRotate");
  }
  if (self->missionType == DriverMissionType::Pursuit) self->StartRoutine(ChangeRotate(self), "ChangeRotate");
  self->figure->SetActive(true);
}

Routine DriverMissionNPCLoader::ChangeRotate(Ref<DriverMissionNPCLoader> self) {
  co_await RealSeconds(0.5);
  if (!self->figure || self->missionType == DriverMissionType::None) co_return;
  self->figure->SetLocalRotation(Quat{});
  if (self->missionType != DriverMissionType::Taxi) co_return;
  const Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->currentMission &&
      scheduler->currentMission->missionInfo.driverMissionType == DriverMissionType::Taxi) {
    // Lowers a taxi figure to the slot's height, but only while the scheduler's current mission is
    // a taxi one.
    const Vec3 local = self->figure->LocalPosition();
    self->figure->SetLocalPosition({local.x, 0, local.z});
  }
}

void DriverMissionNPCAnimations::GetLoaders() { npcLoaders = TransformExt::FindObjects<DriverMissionNPCLoader>(); }

void DriverMissionNPCAnimations::SetMaleAnimations() {
  // Works on the list that GetLoaders collected, so that must run first.
  for (const Ref<DriverMissionNPCLoader>& loader : npcLoaders) {
    if (loader && loader->loaderName.starts_with("man_")) loader->anim = selectedAnim;
  }
}

}  // namespace zt
