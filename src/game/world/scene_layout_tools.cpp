/*
 * Rearranges the open scene: gathers a layer under one object, swaps models for copies of a
 * template, lifts objects out of their parents and sets objects down on what a ray hits. The steps
 * hand work on through public lists, so their order matters. ModelReplaceSystem narrows allModels
 * by materialsContains before replacing, and records the copies in newModels for the resize and
 * collider steps. ModelsOptimizer fills parents while lifting, before they are hidden or
 * destroyed.
 */
#include "game/world/scene_layout_tools.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace zt {

namespace {

void EveryObject(const std::function<void(SceneObject&)>& visit) {
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) root->Walk(visit);
}

std::vector<Asset<Material>> MaterialsOf(const SceneObject& model) {
  Ref<Renderer> renderer = model.Get<Renderer>();
  return renderer ? renderer->SharedMaterials() : std::vector<Asset<Material>>{};
}

}  // namespace

void roadfinder::MoveObjectUnderMe() {
  // Matches are collected first and moved afterwards, because changing parents would alter the
  // tree while Walk is still going through it.
  std::vector<Ref<SceneObject>> found;
  EveryObject([&](SceneObject& object) {
    if (static_cast<LayerMask>(object.Layer()) == Layer && &object != &Object()) found.emplace_back(&object);
  });
  for (const Ref<SceneObject>& object : found) {
    Log::Info("{}", object->Name());
    object->SetParent(&Object(), Keep::World);
  }
}

void ModelReplaceSystem::GetRequiredMaterialsFromExample() {
  if (!exampleModel) return;
  for (const Asset<Material>& material : MaterialsOf(*exampleModel)) materialsContains.push_back(material);
}

void ModelReplaceSystem::GetAllElements() {
  std::erase_if(allModels, [this](const Ref<SceneObject>& model) {
    if (!model) return true;
    const std::vector<Asset<Material>> materials = MaterialsOf(*model);
    // The order of the slots does not matter: with A and B wanted, a model with B, A stays and one
    // with A, B, C goes.
    if (materials.size() != materialsContains.size()) return true;
    for (const Asset<Material>& wanted : materialsContains) {
      if (std::find(materials.begin(), materials.end(), wanted) == materials.end()) return true;
    }
    return false;
  });
}

void ModelReplaceSystem::Place(SceneObject& copy) const {
  copy.SetLocalPosition(localPosition);
  copy.SetLocalScale(localScale);
  copy.SetLocalEulerAngles(rotation);
}

// The old model stays in the scene with its mesh renderer and mesh collider switched off, unlike
// in ChangeModels, which destroys it.
void ModelReplaceSystem::ReplaceModels() {
  if (!prefab) return;
  for (const Ref<SceneObject>& model : allModels) {
    if (!model) continue;
    SceneObject& copy = prefab->Instantiate(*model);
    if (!usePrefabPositions) Place(copy);
    newModels.emplace_back(&copy);
    if (Ref<MeshCollider> collider = model->Get<MeshCollider>()) collider->SetEnabled(false);
    if (Ref<MeshRenderer> renderer = model->Get<MeshRenderer>()) renderer->SetEnabled(false);
  }
}

void ModelReplaceSystem::ReSizeNewModels() {
  for (const Ref<SceneObject>& model : newModels) {
    if (model) Place(*model);
  }
}

void ModelReplaceSystem::AddMeshColliderAllChilds() {
  for (const Ref<SceneObject>& model : newModels) {
    if (!model) continue;
    for (const Ref<SceneObject>& child : model->Children()) {
      Ref<MeshRenderer> renderer = child->Get<MeshRenderer>();
      auto shape = MakeAsset<CollisionMesh>();
      if (renderer && renderer->mesh) {
        const MeshData& data = renderer->mesh->Data();
        for (const Vertex& vertex : data.vertices) shape->vertices.push_back(vertex.position);
        // The submeshes index the same vertex list, so their indices are joined without an offset.
        for (const auto& indices : data.submeshes) shape->indices.insert(shape->indices.end(), indices.begin(), indices.end());
      }
      child->Add<MeshCollider>(shape);
    }
  }
}

void ModelReplaceSystem::ChangeModels() {
  if (!prefab) return;
  for (const Ref<SceneObject>& model : allModels) {
    if (!model) continue;
    SceneObject& copy = prefab->Instantiate({.parent = model->Parent()});
    Place(copy);
    newModels.emplace_back(&copy);
    model->Destroy();
  }
}

void ModelsOptimizer::ChangeObjectPositions() {
  for (const Ref<SceneObject>& object : allObjects) {
    if (!object || !object->Parent()) continue;
    // Read before the move, which changes the object's parent. A parent is listed once per lifted
    // child, so three children leave it in the list three times.
    Ref<SceneObject> parent = object->Parent();
    parents.push_back(parent);
    object->SetParent(parent->Parent(), Keep::World);
  }
}

void ModelsOptimizer::CloseParents() {
  for (const Ref<SceneObject>& parent : parents) {
    if (parent) parent->SetActive(false);
  }
}

void ModelsOptimizer::DestroyParents() {
  for (const Ref<SceneObject>& parent : parents) {
    if (parent) parent->DestroyNow();
  }
}

void MoveToGround::SetPositionToGround() {
  SceneObject& object = Object();
  // Starts the ray a metre higher, so that ground slightly above the object is still found: an
  // upright object at y = 2 casts down from 3 and can land on 2.3. Direction is local, so a tilted
  // object casts a tilted ray.
  object.SetPosition(object.Position() + kUp);
  const Vec3 along = object.TransformDirection(Direction);
  if (auto hit = Physics::Raycast(object.Position(), along, kInfinity, QueryFilter::Solids(kDefaultRaycastLayers, &object))) {
    Log::Info("Did hit {}", hit->distance);
    object.SetPosition(hit->point + Ofset);
  }
}

void MoveToGround::SetPositionToGroundIfActive() {
  if (Object().ActiveInHierarchy()) SetPositionToGround();
}

void MoveToGroundRemover::MoveToGroundRemoverMethod() {
  // Inactive objects are searched too, so that no helper stays behind on a hidden one.
  for (const Ref<MoveToGround>& helper : Object().GetAllInChildren<MoveToGround>(Inactive::Include)) helper->DestroyNow();
}

}  // namespace zt
