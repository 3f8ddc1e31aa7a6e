/*
 * Fits the garage's scenery to the graphics quality and keeps some components in step with the
 * shown car. GarageAllCarsManager applies the stored quality at wake and again on QualityChanged,
 * while GarageMaterialManager copies the manager's state each time carSpawned is raised.
 * GarageNeonCont tidies the shown car's neon as it is disabled. Spawns is a separate stand that
 * steps through the catalogue's cars with the space key.
 */
#include "game/garage/garage_quality.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void GarageAllCarsManager::OnWake() {
  Quality();
  MenuOptionsGraphics::QualityChanged.Add(this, &GarageAllCarsManager::Quality);
}

void GarageAllCarsManager::OnDestroy() { MenuOptionsGraphics::QualityChanged.RemoveAll(this); }

void GarageAllCarsManager::Quality() {
  // The level is stored first because QualityPlaneMaterial reads the field. Below 1 the pictures
  // replace the video.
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
  // The low material is the starting choice and stays for levels outside 1 to 5: level 0 keeps it,
  // 3 takes the normal one and 5 the high one. If the chosen material is null, the plane keeps
  // what it has.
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
  // Without a car UI, carPlatform keeps its previous value.
  if (garage->carUIManager) carPlatform = garage->carUIManager->carType;
  // The start button shows only while the car on the stand is the player's current car. Ids are
  // compared rather than indices, because a shown car may be missing from the catalogue.
  if (garageStartClickButton)
    garageStartClickButton->SetActive(Database::Instance().CurrentCar() == garage->ShownCarId());
}

void GarageNeonCont::OnDisable() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  Ref<CarCustomization> customization = garage->currentCar->Get<CarCustomization>();
  Ref<CarCustomizationMaterial> material = garage->currentCar->Get<CarCustomizationMaterial>();
  if (!customization || !material || !customization->neon) return;
  // Neon that is on while baseNeonIndex is below 1 is switched off: index 0 turns it off, index 2
  // leaves it on.
  if (customization->neon->ActiveSelf() && material->baseNeonIndex < 1) customization->neon->SetActive(false);
}

namespace {

// Searches all levels below the parent, including the children of a part it has just hidden. The
// match depends on case: "plate" and "PLATE" count, "Plate" does not.
void HidePlates(SceneObject& parent) {
  for (const Ref<SceneObject>& part : parent.Children()) {
    if (!part) continue;
    const std::string& name = part->Name();
    if (name.find("plate") != std::string::npos || name.find("PLATE") != std::string::npos) part->SetActive(false);
    HidePlates(*part);
  }
}

}  // namespace

void Spawns::OnStart() {
  cars.clear();
  // Null entries are kept, so a position in cars equals the position in the catalogue.
  for (const std::string& id : GameConfigs::Cars) cars.push_back(Resources::Load<Template>("Cars/" + id));
}

void Spawns::OnUpdate() {
  if (Input::KeyDown(Key::Space)) Next();
}

// Presses alternate: one removes the shown car and returns, the next shows the following car.
void Spawns::Next() {
  if (shown) {
    shown->Destroy();
    shown = {};
    return;
  }
  if (cars.empty()) return;
  // The index wraps around: with three cars, 2 is followed by 0. It moves before the null check,
  // so an empty entry costs one press and does not block the cycle.
  index = (index + 1) % static_cast<int>(cars.size());
  const Asset<Template>& car = cars.at(index);
  if (!car) return;
  Log::Info("<color=green> index : </color>{}", index);
  Log::Info("<color=green> index name : </color>{}", car->Name());
  SceneObject& copy = car->Instantiate({.parent = Object(), .position = Object().Position(), .rotation = Quat{}},
                                       [](SceneObject& root) {
                                         // A kinematic body is not moved by gravity or forces, so
                                         // the copy stays where it was placed.
                                         if (Ref<Rigidbody> body = root.Get<Rigidbody>()) body->SetKinematic(true);
                                         if (Ref<KVD_CarControllerV3> controller = root.Get<KVD_CarControllerV3>())
                                           controller->SetEnabled(true);
                                       });
  shown = copy;
  if (Ref<KVD_CarControllerV3> controller = copy.Get<KVD_CarControllerV3>()) controller->highBeamHeadLightsOn = true;
  // The search starts at this object, the parent of the copy, so it reaches the new car's plates.
  HidePlates(Object());
}

}  // namespace zt
