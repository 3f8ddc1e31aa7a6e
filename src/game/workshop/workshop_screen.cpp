#include "game/workshop/workshop_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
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
  CarCustomizationMarketManager::upgradeLevel.Add(this, &WorkShopEngineUIController::UpgrageController);
  Database::ParticleChanged.Add(this, &WorkShopEngineUIController::ParticleChanged);
  GetUpgradeLevels();
}

void WorkShopEngineUIController::OnDisable() {
  CarCustomizationMarketManager::upgradeLevel.RemoveAll(this);
  Database::ParticleChanged.RemoveAll(this);
  // Closing during a purchase's animation must leave neither the buttons nor the next purchase blocked.
  upgradeCategory = -1;
  ResetUIDissolve();
  if (market) {
    market->isUpgrade = false;
    market->animEvent.Raise(true);
  }
}

void WorkShopEngineUIController::UpgrageController() {
  Log::Info("[WorkShopEngineUIController] UpgradeController Starting...");
  StartRoutine(UpgradeAnimationController(), "UpgradeAnimationController");
}

void WorkShopEngineUIController::UpgrageLevelSound() {
  if (audioSource && !sources.empty()) audioSource->PlayOneShot(Rng().Pick(sources));
  Log::Info("[WorkShopEngineUIController] UpgrageLevelSound Finished...");
}

Routine WorkShopEngineUIController::UpgradeAnimationController() {
  upgradeCategory = market ? market->upgradeCategory : -1;
  for (Row& row : rows) {
    if (row.button) row.button->interactable = false;
  }
  if (upgradeCategory >= 0 && upgradeCategory < 4) {
    Ref<Image> flash = rows[static_cast<size_t>(upgradeCategory)].dissolve;
    if (!flash) Log::Warning("uiDissolve is null");
    UpgrageLevelSound();
    // The row lights up and fades back, the new level showing through.
    for (float t = 0; t < dissolveSeconds; t += Clock::DeltaTime()) {
      if (flash) flash->color.a = 0.55f * std::sin(kPi * Clamp01(t / dissolveSeconds));
      co_await NextFrame();
    }
    if (flash) flash->color.a = 0;
  }
  co_await Seconds(0.5);
  upgradeCategory = -1;
  if (market) market->animEvent.Raise(true);
  Log::Info("[WorkShopEngineUIController] CarCustomizationMarketManager.Instance.animEvent.Invoke(true); Finished...");
  GetUpgradeLevels();
  if (market) market->isUpgrade = false;
}

void WorkShopEngineUIController::ResetUIDissolve() {
  for (Row& row : rows) {
    if (row.dissolve) row.dissolve->color.a = 0;
  }
}

void WorkShopEngineUIController::ParticleChanged() {
  const Database& db = Database::Instance();
  const int stocks[] = {db.CarPowerParticle(), db.CarGripParticle(), db.CarBrakeParticle(), db.CarNitroParticle()};
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].count) rows[k].count->text = std::to_string(stocks[k]);
  }
}

std::string WorkShopEngineUIController::RowValue(int kind, int level) const {
  const auto factor = [](const std::map<int, WorkShopEngineUIProperties>& table, int at) {
    const auto found = table.find(at);
    return found == table.end() ? 0.0f : found->second.nextWorkShopValue;
  };
  const auto figure = [this](const char* key) {
    Ref<GarageManager> garage = GarageManager::Instance();
    if (!garage || !garage->carInfoUIManager || !market) return 0.0f;
    return static_cast<float>(std::atof(garage->carInfoUIManager->GetCarBasicInfo(market->carName, key).c_str()));
  };
  switch (static_cast<UpgradeKind>(kind)) {
    case UpgradeKind::Power: {
      // Each level's share is of the catalogue figure: levels do not compound.
      const float power = figure("Power");
      return fmt::format("{:g} BHP", std::trunc(power) + power * factor(powerUIProperties, level));
    }
    case UpgradeKind::Brake: {
      float brake = figure("Brake");
      for (int k = 1; k <= level; ++k) brake = std::trunc(brake) + brake * factor(brakeUIProperties, k);
      return fmt::format("{:g}", brake);
    }
    case UpgradeKind::Grip:
      return fmt::format("{:g}", factor(gripUIPoperties, level));
    case UpgradeKind::Nitro:
      return fmt::format("{:g}", factor(nitroUIProperties, level));
  }
  return {};
}

void WorkShopEngineUIController::GetUpgradeLevels() {
  if (!market) return;
  market->CheckCarCategory();
  ParticleChanged();
  const std::string& car = market->carName;
  for (int k = 0; k < 4; ++k) {
    const auto kind = static_cast<UpgradeKind>(k);
    Row& row = rows[static_cast<size_t>(k)];
    const int level = car.empty() ? 0 : CarCustomizationMarketManager::StoredLevel(kind, car);
    const int cap = std::min(market->CapOf(kind), CarCustomizationMarketManager::MaxLevel(kind));
    if (row.level) row.level->text = std::to_string(level) + " / " + std::to_string(cap);
    if (row.current && !car.empty()) row.current->text = RowValue(k, level);
    for (size_t p = 0; p < row.pips.size(); ++p) {
      if (row.pips[p]) row.pips[p]->SetActive(static_cast<int>(p) < level);
      // The levels above this car's cap are shown under a lock.
      if (p < row.locks.size() && row.locks[p]) row.locks[p]->SetActive(static_cast<int>(p) >= cap);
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
