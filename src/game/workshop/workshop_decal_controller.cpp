/*
 * Fills the decal view from the database record of the current car and moves car objects between
 * render layers. `CarDecalUI` copies the record and adds one row per stored decal; it does not
 * clear old rows, so `DestroyDecalUI` has to run before a rebuild. `BuyedEvent` keeps that order
 * after a purchase. `CarChangeLayer` works apart from the list: it applies its named layer on
 * waking, then lets `DecalLayerControl` override it.
 */
#include "game/workshop/workshop_decal_controller.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/triggers.h"
#include "game/customization/car_property.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/data/database.h"
#include "game/vehicle/material_loader.h"
#include "game/workshop/car_customization_market_manager.h"
#include "platform/realtime/network_views.h"

namespace zt {

void WorkShopDecalController::OnStart() {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->carCustomizationBuyedEvent.Add(this, &WorkShopDecalController::BuyedEvent);
    subscribed_ = true;
  }
}

void WorkShopDecalController::OnDestroy() {
  // Only a subscription that was made is removed. The market manager is looked up again because it
  // may be gone by now.
  if (!subscribed_) return;
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->carCustomizationBuyedEvent.Remove(this, &WorkShopDecalController::BuyedEvent);
  }
}

void WorkShopDecalController::BuyedEvent() {
  // The old rows go first, since whatever the trigger runs may append new ones.
  DestroyDecalUI();
  if (workshopTriggerOnEnable) workshopTriggerOnEnable->OnTriggered.Raise();
}

void WorkShopDecalController::DestroyDecalUI() {
  if (!decalGrid) return;
  for (const Ref<SceneObject>& child : decalGrid->Children()) {
    if (child) child->Destroy();
  }
}

void WorkShopDecalController::CarDecalUI() {
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  const auto found = records.find(Database::Instance().CurrentCar());
  // A car without a record gets a default `CarProperty`, not the one left from the previous car.
  currentProperty = found == records.end() ? CarProperty{} : found->second;
  if (!currentProperty.carCurrentSticker || currentProperty.carCurrentSticker->empty()) {
    Log::Info("Aracın Üstünde Kayıtlı Çıkartma Yok.");
    return;
  }
  currentDecal = *currentProperty.carCurrentSticker;
  // The record and decal list are already copied here, so a missing grid or template costs only
  // the rows.
  if (!decalGrid || !Resources::Exists<Template>("Prefabs/Workshop/DecalInfo")) return;
  for (int i = 0; i < static_cast<int>(currentDecal.size()); ++i) {
    SceneObject& row = Resources::Load<Template>("Prefabs/Workshop/DecalInfo")->Instantiate(*decalGrid);
    if (Ref<CarDecalUIInfo> info = row.Get<CarDecalUIInfo>()) {
      // The row is given its position in `currentDecal`, so the two must stay in the same order.
      info->CurrentDecal(i, currentDecal[static_cast<size_t>(i)].decalName);
    }
  }
}

void WorkShopDecalController::UnWrapCar() {
  if (!wrapPanel) return;
  // Car ids are matched exactly; any id not listed gets the panel.
  const std::string car = Database::Instance().CurrentCar();
  const bool noWraps = car == "newoldmustang" || car == "350z_rbff" || car == "sky_tunff" || car == "lancerff" ||
                       car == "supraff" || car == "ambulance_transit" || car == "bus" || car == "police_mustang";
  wrapPanel->SetActive(!noWraps);
}

void CarChangeLayer::OnWake() {
  layerMask = layer::Named(layerName);
  // A negative number means no such layer, and the object then keeps the one it has.
  if (layerMask >= 0) Object().SetLayer(layerMask);
  DecalLayerControl();
}

void CarChangeLayer::DecalLayerControl() {
  // The decal layer is the own car's: another player's car keeps its stickers on the ordinary layer.
  Ref<realtime::NetworkView> view = Object().Root().Get<realtime::NetworkView>();
  // Applies only to the "Decal" layer, and a car with no network view counts as the player's own.
  // The view is sought on the root because this component may sit on a child.
  if (layerName == "Decal" && view && !view->IsMine()) {
    layerMask = layer::kDefault;
    Object().SetLayer(layerMask);
  }
  // So does a bot car of the ranked race, whatever its layer.
  Ref<MaterialLoader> root = Object().Root().Get<MaterialLoader>();
  // This check comes second and ignores `layerName`, so a bot's object ends on the default layer
  // even when the first check let it pass.
  if (root && root->isRacingBotCar) {
    layerMask = layer::kDefault;
    Object().SetLayer(layerMask);
  }
}

}  // namespace zt
