#include "game/garage/garage_quality.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/ui/settings/menu_options_graphics.h"

namespace zt {

void GarageAllCarsManager::OnWake() {
  Quality();
  MenuOptionsGraphics::QualityChanged.Add(this, &GarageAllCarsManager::Quality);
}

void GarageAllCarsManager::OnDestroy() { MenuOptionsGraphics::QualityChanged.RemoveAll(this); }

void GarageAllCarsManager::Quality() {
  quality = Database::Instance().QualityLevel();
  QualityModeObject(quality < 1);
  QualityPlaneMaterial();
}

void GarageAllCarsManager::QualityModeObject(bool isLow) {
  Log::Info("IsLow {}", isLow);
  if (videoObject) videoObject->SetActive(!isLow);
  for (const Ref<SceneObject>& picture : spriteObject) {
    if (picture) picture->SetActive(isLow);
  }
}

void GarageAllCarsManager::QualityPlaneMaterial() {
  Asset<Material> material = Resources::Load<Material>(lowMaterialPath);
  if (quality >= 1 && quality <= 4) {
    material = Resources::Load<Material>(normalMaterialPath);
  } else if (quality == 5) {
    material = Resources::Load<Material>(highMaterialPath);
  }
  if (material && allCarsPlane) allCarsPlane->SetMaterial(material);
}

void GarageMaterialLoader::OnEnable() {
  if (Ref<Renderer> renderer = Get<MeshRenderer>()) {
    if (Asset<Material> material = Resources::Load<Material>("Materials/Garage/" + MaterialName))
      renderer->SetMaterial(material);
  }
}

void GarageMaterialManager::OnEnable() { GarageManager::carSpawned.Add(this, &GarageMaterialManager::CarSpawned); }

void GarageMaterialManager::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

void GarageMaterialManager::CarSpawned() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  car = garage->currentCar;
  carName = car ? car->Name() : "";
  currentIndex = garage->selectCarIndex;
  if (garage->carUIManager) carPlatform = garage->carUIManager->carType;
  if (garageStartClickButton)
    garageStartClickButton->SetActive(Database::Instance().CurrentCar() == garage->ShownCarId());
}

}  // namespace zt
