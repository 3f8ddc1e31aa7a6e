/*
 * Runs the layout, audit and car tools on the open scene and puts the outcome into one line of
 * text. A method first finds its object and answers with a message if that fails; otherwise it
 * sets up a tool component, calls its steps in order and reports from what they leave behind. The
 * model and tree tools stay on the panel's own object between runs, so their lists are cleared
 * before they are filled again.
 */
#include "game/world/scene_tools_panel.h"

#include "engine/base/math.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/character_animation.h"
#include "game/world/material_loaders.h"
#include "game/world/scene_audit_tools.h"
#include "game/world/scene_layout_tools.h"
#include "game/world/world_utilities.h"

namespace zt {

namespace {

constexpr const char* kNoTarget = "name an object first";

std::string Missing(const std::string& name) { return fmt::format("no object named \"{}\"", name); }

}  // namespace

// Empty both when no name is given and when the name finds nothing, so callers test target
// themselves to tell the two apart.
Ref<SceneObject> SceneToolsPanel::Target() const { return target.empty() ? Ref<SceneObject>() : FindObject(target); }

std::string SceneToolsPanel::GatherRoadLayer() {
  SceneObject& holder = Scenes::Active().Add("RoadFinder");
  roadfinder& finder = holder.Add<roadfinder>();
  // The plain layer number, not a bit from MaskOf, because MoveObjectUnderMe compares it with the
  // objects' layer numbers.
  finder.Layer = layer::kRoad;
  finder.MoveObjectUnderMe();
  return fmt::format("{} road objects gathered under RoadFinder", holder.Children().size());
}

std::string SceneToolsPanel::SetOnGround() {
  if (target.empty()) return kNoTarget;
  Ref<SceneObject> parent = Target();
  if (!parent) return Missing(target);
  int landed = 0, missed = 0;
  for (const Ref<SceneObject>& child : parent->Children()) {
    const Vec3 before = child->Position();
    child->GetOrAdd<MoveToGround>().SetPositionToGroundIfActive();
    // A miss leaves the object a metre up.
    (Distance(child->Position(), before + kUp) < 1e-4f ? missed : landed) += 1;
  }
  // The helpers are needed only for the drop. Those that were below the target before this run go
  // as well.
  parent->GetOrAdd<MoveToGroundRemover>().MoveToGroundRemoverMethod();
  return fmt::format("{} set on the ground, {} found nothing below", landed, missed);
}

std::string SceneToolsPanel::ReplaceModels() {
  if (target.empty()) return kNoTarget;
  Ref<SceneObject> example = Target();
  if (!example) return Missing(target);
  Asset<Template> prefab = Resources::Load<Template>(templatePath);
  if (!prefab) return fmt::format("no template \"{}\"", templatePath);
  ModelReplaceSystem& tool = Object().GetOrAdd<ModelReplaceSystem>();
  tool.exampleModel = example;
  tool.prefab = prefab;
  // GetRequiredMaterialsFromExample appends. Without clearing, an example with two materials would
  // leave four in the list on the second run, and GetAllElements, which compares counts, would
  // drop the models that have two.
  tool.materialsContains.clear();
  tool.allModels.clear();
  tool.newModels.clear();
  tool.GetRequiredMaterialsFromExample();
  for (const Ref<Renderer>& renderer : FindComponents<Renderer>()) tool.allModels.emplace_back(&renderer->Object());
  tool.GetAllElements();
  tool.ReplaceModels();
  return fmt::format("{} models drawn like {} got a {}", tool.newModels.size(), example->Name(), prefab->Name());
}

std::string SceneToolsPanel::LiftOutOfParent() {
  if (target.empty()) return kNoTarget;
  Ref<SceneObject> parent = Target();
  if (!parent) return Missing(target);
  // The children move up to the target's own parent, and a target at the top has none to give
  // them.
  if (!parent->Parent()) return fmt::format("{} stands at the top already", parent->Name());
  ModelsOptimizer& tool = Object().GetOrAdd<ModelsOptimizer>();
  // A copy of the child list, because lifting takes the children away from the parent while
  // ChangeObjectPositions is still looping over them.
  tool.allObjects = parent->Children();
  tool.parents.clear();
  tool.ChangeObjectPositions();
  tool.CloseParents();
  return fmt::format("{} objects lifted out of {}, which is hidden", tool.allObjects.size(), parent->Name());
}

std::string SceneToolsPanel::ChangePaperTrees() {
  if (target.empty()) return kNoTarget;
  Ref<SceneObject> parent = Target();
  if (!parent) return Missing(target);
  TreesChangeUtil& tool = Object().GetOrAdd<TreesChangeUtil>();
  tool.treesParent = parent;
  tool.tree = Resources::Load<Template>(templatePath);
  tool.trees.clear();
  tool.paperTrees.clear();
  tool.newTrees.clear();
  tool.GetAllTrees();
  tool.GetPaperTrees();
  // Checked after the counting, so a wrong path still tells how many trees there are and leaves
  // them unchanged.
  if (!tool.tree)
    return fmt::format("{} trees, {} flat; no template \"{}\"", tool.trees.size(), tool.paperTrees.size(),
                       templatePath);
  tool.CreateTrees();
  // Comes after GetPaperTrees, which needs the material to know a flat tree. On a later run the
  // stripped trees no longer match, so they get no second copy.
  tool.RemoveMatFromTrees();
  return fmt::format("{} trees, {} flat ones given a {}", tool.trees.size(), tool.newTrees.size(), tool.tree->Name());
}

std::string SceneToolsPanel::ShareSkeleton() {
  if (target.empty()) return kNoTarget;
  Ref<SceneObject> holder = Target();
  if (!holder) return Missing(target);
  std::vector<Ref<SkinnedMeshRenderer>> meshes = holder->GetAllInChildren<SkinnedMeshRenderer>(Inactive::Include);
  if (meshes.size() < 2) return fmt::format("{} holds {} skinned meshes; it takes two", holder->Name(), meshes.size());
  SkinnedMeshTransfer& tool = Object().GetOrAdd<SkinnedMeshTransfer>();
  // The search order decides the roles: the first mesh found gives the skeleton, the second
  // follows it, and further ones are ignored.
  tool.sourceMeshRenderer = meshes[0];
  tool.targetMeshRenderer = meshes[1];
  tool.Transfer();
  return fmt::format("{} follows the {} bones of {}", meshes[1]->Object().Name(), tool.bones.size(),
                     meshes[0]->Object().Name());
}

Ref<SceneObject> SceneToolsPanel::TargetCar() const {
  // A name that finds nothing gives an empty result, not the player's car, so a mistyped name does
  // not change the wrong car.
  if (!target.empty()) return Target();
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // The root is taken so that the searches for lamps and parts cover the whole car, wherever in it
  // the controller sits.
  if (registry && registry->activePlayerVehicle) return &registry->activePlayerVehicle->Object().Root();
  return {};
}

std::string SceneToolsPanel::CarSpotlights() {
  Ref<SceneObject> car = TargetCar();
  if (!target.empty() && !car) return Missing(target);
  if (!car) return "no car: name one, or drive one";
  int switched = 0;  // Lamps switched.
  bool lightingCars = false;
  for (const Ref<SpotlightToggle>& toggle : car->GetAllInChildren<SpotlightToggle>(Inactive::Include)) {
    toggle->Task();
    ++switched;
    // Read after Task has run. With several lamps, the last one that has a spotlight decides the
    // wording of the answer.
    if (toggle->m_Spotlight) lightingCars = toggle->m_Spotlight->cullingMask & MaskOf(layer::kTrafficCars);
  }
  if (switched == 0) return fmt::format("{} has no switchable lamps", car->Name());
  return fmt::format("the head lamps of {} {} other cars", car->Name(), lightingCars ? "now light" : "no longer light");
}

std::string SceneToolsPanel::CarMaterialSlots() {
  Ref<SceneObject> car = TargetCar();
  if (!target.empty() && !car) return Missing(target);
  if (!car) return "no car: name one, or drive one";
  MaterialAssetLoaderEditor& editor = car->GetOrAdd<MaterialAssetLoaderEditor>();
  if (!editor.CreateMaterialAssetLoaders())
    return fmt::format("{}: a material names no kind; see the log", car->Name());
  return fmt::format("{}: {} parts given loaders with {} slots, {} kept their own", car->Name(), editor.loadersMade,
                     editor.slotsMade, editor.partsKept);
}

std::string SceneToolsPanel::ToggleOutlines() {
  if (!outlines) return "no outlines";
  outlines->SetEnabled(!outlines->Enabled());
  if (!outlines->Enabled()) return "outlines off";
  // Count is asked only after enabling, because OnEnable is what finds the markers and probes.
  return fmt::format("outlines of {} markers", outlines->Count());
}

}  // namespace zt
