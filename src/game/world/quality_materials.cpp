/*
 * Swaps floor and road materials when the graphics quality changes, and scrolls textures. The
 * three quality components subscribe to a static event, read the level from `Database` when it
 * fires, and unsubscribe in `OnDestroy`, since the event outlives them. Two of them load materials
 * by path, so just the chosen ones are held, while `CountryCityRoadMaterialLoader` picks between
 * two assigned assets.
 */
#include "game/world/quality_materials.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/ui/settings/menu_options_graphics.h"

namespace zt {

void LODMaterial::OnWake() {
  if (Scenes::Active().Name() != "ocean_city_dusk") {
    Log::Info("Ocean city'de olmadığımız için LODMaterial Patlatılıyor.");
    Destroy();
  }
}

void LODMaterial::OnStart() { LevelLoader::qualityChangedButton.Add(this, &LODMaterial::MaterialControl); }
void LODMaterial::OnDestroy() { LevelLoader::qualityChangedButton.RemoveAll(this); }

void LODMaterial::MaterialControl() {
  // `OnEnable` can still call this after `OnWake` has asked for destruction, and then nothing
  // should be loaded.
  if (IsDoomed()) return;
  qualityLevel = Database::Instance().QualityLevel();
  // The old references go before the new materials are loaded. For a level outside 0 to 5 they
  // stay empty and the roads keep what they have.
  roadMat = planeMat = {};
  const std::string* road = nullptr;
  const std::string* plane = nullptr;
  switch (qualityLevel) {
    case 0:
      road = &lowRoadMaterial, plane = &lowOtherPlaneMaterial;
      break;
    case 1:
    case 2:
      road = &mediumRoadMaterial, plane = &lowOtherPlaneMaterial;
      break;
    case 3:
      road = &mediumRoadMaterial, plane = &highOtherPlaneMaterial;
      break;
    case 4:
      road = &highRoadMaterial, plane = &highOtherPlaneMaterial;
      break;
    case 5:
      road = &ultraRoadMaterial, plane = &highOtherPlaneMaterial;
      break;
    default:
      return;
  }
  roadMat = Resources::Load<Material>(*road);
  planeMat = Resources::Load<Material>(*plane);
  // When the load fails, the roads keep their current material.
  if (!roadMat) return;
  for (const Ref<SceneObject>& object : roads) {
    if (!object) continue;
    Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
    if (renderer && renderer->MaterialCount() > 0) renderer->SetMaterial(roadMat);
  }
}

void CountryCityRoadMaterialLoader::OnStart() {
  LevelLoader::qualityChangedButton.Add(this, &CountryCityRoadMaterialLoader::MaterialControl);
}
void CountryCityRoadMaterialLoader::OnDestroy() { LevelLoader::qualityChangedButton.RemoveAll(this); }

void CountryCityRoadMaterialLoader::MaterialControl() {
  const Asset<Material>& chosen = Database::Instance().QualityLevel() < 1 ? lowMaterial : mat;
  for (const Ref<MeshRenderer>& road : roads) {
    if (road) road->SetMaterial(chosen);
  }
}

void LODMaterialInMenu::OnWake() {
  mesh = Get<MeshRenderer>();
  MenuOptionsGraphics::QualityChanged.Add(this, &LODMaterialInMenu::QualityChanged);
}

void LODMaterialInMenu::LoadMaterial() {
  qualityLevel = Database::Instance().QualityLevel();
  if (qualityLevel == 0) {
    mat = Resources::Load<Material>(lowMaterialPath);
  } else if (qualityLevel >= 1 && qualityLevel <= 5) {
    mat = Resources::Load<Material>(highMaterialPath);
  } else {
    return;
  }
  if (mat && mesh) mesh->SetMaterial(mat);
}

void LODMaterialInMenu::OnDisable() {
  // Dropping the reference and emptying the slot stops a hidden floor from holding its material;
  // `OnEnable` loads it again.
  mat = {};
  if (mesh && mesh->MaterialCount() > 0) mesh->SetMaterial({});
}

void LODMaterialInMenu::OnDestroy() {
  MenuOptionsGraphics::QualityChanged.RemoveAll(this);
  if (mesh && mesh->MaterialCount() > 0) mesh->SetMaterial({});
}

void LODMaterialInMenu::QualityChanged() {
  // The subscription lasts from `OnWake` to `OnDestroy`, so the event also arrives while the
  // component is disabled. `OnDisable` has emptied `mat` by then, so the else branch runs and
  // nothing is loaded; the next `OnEnable` picks the new level.
  if (mesh && mesh->MaterialCount() > 0 && mesh->SharedMaterial(0) && mat) {
    Log::Info("Kalite değişti atölye zemini.");
    LoadMaterial();
  } else {
    if (mesh && mesh->MaterialCount() > 0) mesh->SetMaterial({});
    mat = {};
    Log::Info("Kalite değişti. atölye zemini siliniyor.");
  }
}

void PanMaterial::SetRenderer() {
  if (!renderer) renderer = Get<Renderer>();
}

void PanMaterial::OnLateUpdate() {
  uvOffset += Pan * Clock::DeltaTime();
  // Keeps the fraction, so 0.95 + 0.1 becomes 0.05, and the offset does not lose precision as it
  // grows. `fmod` keeps the sign, so a negative `Pan` stays between -1 and 0.
  uvOffset = {std::fmod(uvOffset.x, 1.0f), std::fmod(uvOffset.y, 1.0f)};
  if (renderer && renderer->MaterialCount() > 0) {
    if (Asset<Material> material = renderer->OwnMaterial(0)) material->SetTextureOffset("_MainTex", uvOffset);
  }
}

}  // namespace zt
