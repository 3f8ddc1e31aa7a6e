#include "game/customization/color_pick_parts.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

Routine Waiter(Ref<ColorPickMain> applier) {
  co_await NextFrame();
  if (applier) applier->HookUp();
}

}  // namespace

void ColorPickMain::OnEnable() {
  if (parts != CarParts::Neon) ColorPickController::onEnable.Add(this, &ColorPickMain::onPrefabExist);
}

void ColorPickMain::OnDisable() {
  if (picker) {
    picker->onValueChanged.Remove(this, &ColorPickMain::ChangedColor);
    picker->onCandyHSVChanged.Remove(this, &ColorPickMain::ChangedCandyColor);
  }
  if (parts != CarParts::Neon) ColorPickController::onEnable.Remove(this, &ColorPickMain::onPrefabExist);
}

void ColorPickMain::onPrefabExist() {
  try {
    StartRoutine(Waiter(this), "Waiter");
  } catch (const std::exception& failure) {
    Log::Error("Waiter error : {}", failure.what());
  }
}

void ColorPickMain::HookUp() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  picker = market ? market->colorPickController : Ref<ColorPickController>{};
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    carCustomizationMaterial = garage->currentCar->Get<CarCustomizationMaterial>();
  }
  if (!picker) {
    Log::Error("Picker object is NULL");
    return;
  }
  if ((renderer_ = Object().Get<Renderer>())) {
    const Asset<Material> material = renderer_->SharedMaterial(0);
    baseColor = material->GetColor("_Color");
    baseMetallic = material->GetFloat("_Metallic");
    baseSmoothness = material->GetFloat("_Glossiness");
  }
  // The paint page's picker paints the body; the other parts take their colours from the parts page's swatches.
  if (parts == CarParts::BusBody) {
    picker->onValueChanged.Remove(this, &ColorPickMain::ChangedColor);
    picker->onValueChanged.Add(this, &ColorPickMain::ChangedColor);
    picker->onCandyHSVChanged.Remove(this, &ColorPickMain::ChangedCandyColor);
    picker->onCandyHSVChanged.Add(this, &ColorPickMain::ChangedCandyColor);
  }
}

void ColorPickMain::ChangedColor(Color color) {
  tempColor = color;
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeColor(color);
}

void ColorPickMain::ChangedCandyColor(Color color) {
  tempCandyColor = color;
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeCandyColor(color);
}

}  // namespace zt
