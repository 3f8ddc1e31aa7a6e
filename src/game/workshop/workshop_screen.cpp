#include "game/workshop/workshop_screen.h"

#include "game/customization/color_pick_controller.h"

#include <algorithm>

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

CarCustomizationMaterial* WorkshopScreen::Paint() const {
  if (!market) return nullptr;
  CarCustomization* car = market->EditedCar();
  return car ? car->carMaterial.Get() : nullptr;
}

void WorkshopScreen::Open() {
  if (!market) return;
  market->LoadCarProperties();
  if (notOwned) notOwned->SetActive(market->carName.empty());
  ShowPaint();
  market->UpdatePrice();
  onOpened.Raise();
}

void WorkshopScreen::Close() {
  if (market) market->RemoveAllCart();
}

void WorkshopScreen::OnDisable() { Close(); }

namespace {

// The finish's English name goes in, and the label translates it.
void ShowFinish(const Ref<Text>& label, int finish) {
  if (!label) return;
  label->text = WorkshopScreen::kFinishNames[static_cast<size_t>(finish)];
  if (const Ref<LangText> translation = label->Object().Get<LangText>()) translation->Translate();
}

}  // namespace

void WorkshopScreen::ShowPaint() {
  CarCustomizationMaterial* paint = Paint();
  const int finish = paint ? paint->matIndex : 0;
  ShowFinish(finishText, finish);
  ShowFinish(jantFinishText, paint ? std::clamp(paint->jantMatIndex, 0, kFinishCount - 1) : 0);
  ShowFinish(spoilerFinishText, paint ? std::clamp(paint->spoMatIndex, 0, kFinishCount - 1) : 0);
  if (swatch) swatch->color = paint ? paint->CurrentColor() : colors::kWhite;
}

int WorkshopScreen::CurrentFinish() const {
  CarCustomizationMaterial* paint = Paint();
  return paint ? paint->matIndex : 0;
}

void WorkshopScreen::NextFinish() {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  paint->ChangeMaterialProp((paint->matIndex + 1) % kFinishCount);
  ShowPaint();
  onSpesificationChange.Raise(static_cast<float>(paint->matIndex));
}

void WorkshopScreen::PreviousFinish() {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  paint->ChangeMaterialProp((paint->matIndex + kFinishCount - 1) % kFinishCount);
  ShowPaint();
  onSpesificationChange.Raise(static_cast<float>(paint->matIndex));
}

void WorkshopScreen::StepFinish(void (CarCustomizationMaterial::*change)(int), int CarCustomizationMaterial::*finish,
                                int step, Event<float>& changed) {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  (paint->*change)(((paint->*finish) + step + kFinishCount) % kFinishCount);
  ShowPaint();
  changed.Raise(static_cast<float>(paint->*finish));
}

void WorkshopScreen::NextJantFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeJantMaterial, &CarCustomizationMaterial::jantMatIndex, 1,
             onJantSpesificationChange);
}

void WorkshopScreen::PreviousJantFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeJantMaterial, &CarCustomizationMaterial::jantMatIndex, -1,
             onJantSpesificationChange);
}

void WorkshopScreen::NextSpoilerFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeSpoilerMaterial, &CarCustomizationMaterial::spoMatIndex, 1,
             onSpoilerSpesificationChange);
}

void WorkshopScreen::PreviousSpoilerFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeSpoilerMaterial, &CarCustomizationMaterial::spoMatIndex, -1,
             onSpoilerSpesificationChange);
}

void WorkshopScreen::PickPreset(Color color) {
  // Through the picker, so that its sliders show the colour and the body's applier paints it.
  if (colorPickController && market) {
    market->currenttypes = static_cast<int>(CustomColorTypes::CTbody);
    colorPickController->SetCurrentColor(Color(color.r, color.g, color.b, colorPickController->_alpha));
  } else if (CarCustomizationMaterial* paint = Paint()) {
    paint->ChangeColor(color);
  }
  ShowPaint();
}

void WorkShopEngineUIController::OnEnable() {
  CarCustomizationMarketManager::upgradeLevel.Add(this, &WorkShopEngineUIController::GetUpgradeLevels);
  GetUpgradeLevels();
}

void WorkShopEngineUIController::OnDisable() {
  CarCustomizationMarketManager::upgradeLevel.RemoveAll(this);
  // Closing during a purchase must not leave the next purchase blocked.
  if (market) market->isUpgrade = false;
}

void WorkShopEngineUIController::GetUpgradeLevels() {
  if (!market) return;
  // An upgrade has no animation of its own here: it ends with this redraw.
  market->isUpgrade = false;
  market->CheckCarCategory();
  const std::string& car = market->carName;
  for (int k = 0; k < 4; ++k) {
    const auto kind = static_cast<UpgradeKind>(k);
    Row& row = rows[static_cast<size_t>(k)];
    const int level = car.empty() ? 0 : CarCustomizationMarketManager::StoredLevel(kind, car);
    const int cap = std::min(market->CapOf(kind), CarCustomizationMarketManager::MaxLevel(kind));
    if (row.level) row.level->text = std::to_string(level) + " / " + std::to_string(cap);
    for (size_t p = 0; p < row.pips.size(); ++p) {
      if (!row.pips[p]) continue;
      row.pips[p]->SetActive(static_cast<int>(p) < level);
      // Only the levels this car can reach have a slot, so that "0 / 3" shows three.
      if (Ref<SceneObject> slot = row.pips[p]->Parent()) slot->SetActive(static_cast<int>(p) < std::max(cap, level));
    }
    const bool open = !car.empty() && level < cap;
    // Each redraw sets the button from the car shown now, never from the last car's cap.
    if (row.button) row.button->interactable = open;
    const CustomizationInfos* next = CarCustomizationMarketManager::LevelPrice(kind, level + 1);
    const bool priced = open && next && next->Price > 0;
    const bool gold = priced && next->IsGold && kind != UpgradeKind::Nitro;
    if (row.price) row.price->text = priced ? FormatCartAmount(next->Price) : "";
    if (row.goldIcon) row.goldIcon->SetActive(priced && gold);
    if (row.cashIcon) row.cashIcon->SetActive(priced && !gold);
    if (row.particles) {
      row.particles->text = open && level + 1 >= 3 ? "+" + std::to_string(CarCustomizationInfos::ParticleCost()) : "";
    }
  }
}

void WorkShopEngineUIController::UpgradeButton(int kind) {
  if (!market || kind < 0 || kind > 3) return;
  const auto k = static_cast<UpgradeKind>(kind);
  market->UpgradeConfirmPanel(k, CarCustomizationMarketManager::StoredLevel(k, market->carName) + 1);
}

}  // namespace zt
