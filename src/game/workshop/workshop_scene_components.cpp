/*
 * Ties the workshop's looks to whether its objects are shown: materials are loaded and set on
 * enable and taken off the mesh on disable, and the colour grading gets its lookup texture on
 * enable. A separate follower casts a ray every frame and moves another object to the point it
 * hits.
 */
#include "game/workshop/workshop_scene_components.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/camera_color_grading.h"

namespace zt {

namespace {

// Gives null for a path that does not exist, so callers can leave a slot empty or try another
// material.
Asset<Material> LoadMaterial(const std::string& path) {
  return Resources::Exists<zt::Material>(path) ? Resources::Load<zt::Material>(path) : nullptr;
}

}  // namespace

void WorkShopMaterial::OnWake() { mesh = Get<MeshRenderer>(); }

void WorkShopMaterial::Material(bool state) {
  if (!mesh) mesh = Get<MeshRenderer>();
  // Resets to one empty slot per name. With state false these nulls go to the mesh, which also
  // drops this component's own references.
  materials.assign(materialName.size(), nullptr);
  if (state) {
    for (size_t i = 0; i < materialName.size(); ++i) materials[i] = LoadMaterial(materialPath + materialName[i]);
  }
  if (mesh) mesh->SetMaterials(materials);
}

void WorkShopPlaneMaterial::OnWake() {
  if (planeObject) mesh = planeObject->Get<MeshRenderer>();
}

void WorkShopPlaneMaterial::OnEnable() {
  qualityLevel = Database::Instance().QualityLevel();
  ChangeMaterial();
}

void WorkShopPlaneMaterial::OnDisable() {
  if (mesh) mesh->SetMaterial(nullptr, 0);
}

void WorkShopPlaneMaterial::ChangeMaterial() {
  std::string path;
  // Quality 0 takes the low path and 1 to 5 the high one. Any other level leaves the path empty
  // and ends at the default material, as does a chosen material that does not exist.
  if (qualityLevel == 0) path = lowMaterialPath;
  if (qualityLevel >= 1 && qualityLevel <= 5) path = highMaterialPath;
  Asset<zt::Material> material = path.empty() ? nullptr : LoadMaterial(path);
  if (!material) material = LoadMaterial(defaultPath);
  if (material && mesh) {
    mesh->SetMaterial(material, 0);
  } else {
    Log::Error("Mesh mat null");
  }
}

void RayCastFollower::OnStart() {
  if (Scenes::Active().Name() != "0-ASIL MENU") {
    Object().SetActive(false);
    return;
  }
  defaultRotation = Object().LocalEulerAngles();
  // Once detached, the followed object is no longer destroyed along with a parent, so OnDestroy
  // destroys it explicitly.
  if (isTrollCars && Following) Following->SetParent(nullptr, Keep::World);
}

void RayCastFollower::OnEnable() {
  if (Object().Name().size() >= 10) {
    rotationX = true;
    rotationZ = true;
  }
}

void RayCastFollower::OnUpdate() {
  if (!Following) return;
  // Only the direction of RayDirection counts, since it is normalized; its length sets no range.
  hit = Physics::Raycast(Object().Position() - Vec3(0, 0.5f, 0), glm::normalize(RayDirection));
  if (!hit) return;
  Following->SetPosition(hit->point + Offset);
  const Vec3 own = Object().EulerAngles();
  Following->SetEulerAngles({rotationX ? own.x : defaultRotation.x, rotationY ? own.y : defaultRotation.y,
                             rotationZ ? own.z : defaultRotation.z});
  // Shown only after a hit has placed it. On a miss it keeps its last position.
  if (!Following->ActiveSelf()) Following->SetActive(true);
}

void RayCastFollower::OnDestroy() {
  if (isTrollCars && Following) Following->Destroy();
}

void ColorGradingController::OnEnable() {
  m_ColorGrading = Object().Get<CameraColorGrading>();
  if (m_ColorGrading) m_ColorGrading->SetLookupTexture(LookUp_CityDay);
}

}  // namespace zt
