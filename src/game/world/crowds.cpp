/*
 * Keeps a pool of crowd models and fills standing groups from it as the local player's car comes
 * near. IdleNodeDetector switches a ModelGroupController on and off; the first switch-on
 * instantiates people spot by spot, later ones show them again. Spots on show are listed in
 * openModels of HumanModelsSpawnController, which UpdateAnims draws from, and OnDisable takes them
 * out. The models must be loaded before a group spawns, or its spots stay empty.
 */
#include "game/world/crowds.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/data/database.h"
#include "platform/realtime/network_views.h"

namespace zt {

void HumanModelsSpawnController::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  for (const auto& [name, count] : modelNames) {
    // The count is an exclusive bound and numbering starts at 1, so 7 for "man_" tries man_1 to
    // man_6. Names that fail to load are left out, which lets Spawn draw from the list without a
    // null check.
    for (int i = 1; i < count; ++i) {
      if (Asset<Template> model = Resources::Load<Template>("Prefabs/AIThings/" + name + std::to_string(i))) {
        models.push_back(model);
      }
    }
  }
  if (!Database::Instance().IsOpenPublic()) OpenClosePublicUpdater();
  CallEvery("UpdateAnims", 7, 10, [this] { UpdateAnims(); });
}

void HumanModelsSpawnController::OpenClosePublicUpdater() {
  bool open = Database::Instance().IsOpenPublic();
  for (const Ref<SceneObject>& group : Object().Children()) group->SetActive(open);
  // The refresh stops here and is not scheduled again when the option comes back on.
  CancelAllCalls();
}

void HumanModelsSpawnController::UpdateAnims() {
  if (openModels.empty()) return;
  for (int i = 0; i < 10; ++i) {
    // Ten draws with replacement, so one spot may change twice and others not at all. The integer
    // range excludes its upper bound, which keeps the index valid.
    Ref<TalkingAnimController> spot = openModels.at(Rng().Range(0, static_cast<int>(openModels.size())));
    if (spot) spot->UpdateAnimation(Rng().Range(0, 2) == 0 ? "Talking" : "Idle");
  }
}

void HumanModelsSpawnController::DestroyModels() { Object().Destroy(); }

void ModelGroupController::OnWake() {
  modelHolders = Object().GetAllInChildren<TalkingAnimController>(Inactive::Include);
}

void ModelGroupController::SpawnModels() { StartRoutine(SpawnSlowly(this), "SpawnSlowly"); }

void ModelGroupController::OnEnable() {
  // The flag makes spawning a one-time step. On that first run SpawnSlowly adds the spots to
  // openModels itself, so returning early keeps them from being listed twice.
  if (!alreadyCreated) {
    SpawnModels();
    alreadyCreated = true;
    return;
  }
  Ref<HumanModelsSpawnController> controller = HumanModelsSpawnController::Instance();
  for (const Ref<TalkingAnimController>& spot : modelHolders) {
    spot->Object().SetActive(true);
    if (controller) controller->openModels.push_back(spot);
  }
}

void ModelGroupController::OnDisable() {
  CancelAllCalls();
  Ref<HumanModelsSpawnController> controller = HumanModelsSpawnController::Instance();
  for (const Ref<TalkingAnimController>& spot : modelHolders) {
    // Drops every entry equal to this spot, so UpdateAnims stops drawing people who are hidden.
    if (controller) std::erase(controller->openModels, spot);
    spot->Object().SetActive(false);
  }
}

Routine ModelGroupController::SpawnSlowly(Ref<ModelGroupController> self) {
  // Groups of five spots or more are spread over time, a quarter second before each spot, so 8
  // spots take about 2 seconds; smaller groups fill without a wait.
  bool slowly = self->modelHolders.size() >= 5;
  for (size_t i = 0; i < self->modelHolders.size(); ++i) {
    if (slowly) co_await Seconds(0.25);
    Ref<TalkingAnimController> spot = self->modelHolders[i];
    if (!spot) continue;
    spot->Spawn();
    if (Ref<HumanModelsSpawnController> controller = HumanModelsSpawnController::Instance()) {
      controller->openModels.push_back(spot);
    }
  }
  self->UpdateAnimations();
}

void ModelGroupController::UpdateAnimations() {
  Ref<HumanModelsSpawnController> controller = HumanModelsSpawnController::Instance();
  if (!controller || controller->types.empty()) return;
  for (const Ref<TalkingAnimController>& spot : modelHolders) {
    if (spot) spot->UpdateAnimation(controller->random.Pick(controller->types));
  }
}

void TalkingAnimController::Spawn() {
  Ref<HumanModelsSpawnController> controller = HumanModelsSpawnController::Instance();
  // Without a controller or models the spot stays bare and animator stays unset, which
  // UpdateAnimation tolerates.
  if (!controller || controller->models.empty()) return;
  const Asset<Template>& recipe =
      controller->models.at(controller->random.Range(0, static_cast<int>(controller->models.size())));
  SceneObject& person =
      recipe->Instantiate({.parent = &Object(), .position = Object().Position(), .rotation = Object().Rotation()});
  model = &person;
  modelTransform = &person;
  animator = person.Get<Animator>();
}

void TalkingAnimController::DeleteModel() { DestroyIfAny(model); }

void TalkingAnimController::UpdateAnimation(const std::string& name) {
  if (animator) animator->SetTrigger(name);
  // The person is a child of the spot, so a zero local position puts it back on the spot if an
  // animation has moved it.
  if (modelTransform) modelTransform->SetLocalPosition({});
}

void IdleNodeDetector::OnWake() {
  if (Ref<realtime::NetworkView> view = Object().Root().Get<realtime::NetworkView>(); view && !view->IsMine()) {
    Destroy();
  }
}

void IdleNodeDetector::OnTriggerEnter(Collider& other) {
  Ref<ModelGroupController> group = other.Object().Get<ModelGroupController>();
  if (group && Database::Instance().IsOpenPublic()) group->SetEnabled(true);
}

void IdleNodeDetector::OnTriggerExit(Collider& other) {
  Ref<ModelGroupController> group = other.Object().Get<ModelGroupController>();
  if (group && group->Enabled()) group->SetEnabled(false);
}

void CharacterPositionResetIdleAnimation::FixPositionZero() {
  Object().SetLocalPosition({});
  Object().SetLocalRotation({});
}

void CharacterPositionResetIdleAnimation::FixPositionRotation() { FixPositionZero(); }

void CharacterPositionResetIdleAnimation::FixPossEvent() {
  CallAfter("FixPositionRotation", 1, [this] { FixPositionRotation(); });
}

}  // namespace zt
