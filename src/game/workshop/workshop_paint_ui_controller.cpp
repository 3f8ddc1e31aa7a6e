#include "game/workshop/workshop_paint_ui_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/widgets/button.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/atolye_cam_animations.h"

namespace zt {

namespace {

void Show(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

}  // namespace

void WorkShopPaintUIController::Mark(PaintUI& ui, bool open) {
  Show(ui.onButton, !open);
  Show(ui.offButton, open);
  ui.isActive = open;
}

bool WorkShopPaintUIController::FindOpenPanel() {
  for (const auto& [key, ui] : paintUIMode) {
    if (!ui.isActive) continue;
    currentUI = key;
    return true;
  }
  return false;
}

void WorkShopPaintUIController::OpenPaintPanel(std::string key) {
  StartRoutine(OpenPaintPanelDelayed(std::move(key)), "OpenPaintPanelDelayed");
}

void WorkShopPaintUIController::ClosePaintPanel(std::string key) {
  StartRoutine(ClosePaintPanelDelayed(std::move(key)), "ClosePaintPanelDelayed");
  if (workShopCam) workShopCam->ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Paint));
}

Routine WorkShopPaintUIController::ClosePanelAnimation(Ref<SceneObject> panel, Vec3 startLocalScale,
                                                       Vec3 endLocalScale) {
  if (!panel) co_return;
  // Unfolding shows the panel first; folding hides it at the end, so that nothing folded can be tapped.
  if (endLocalScale.y > 0) panel->SetActive(true);
  const double start = Clock::Time();
  float elapsed = 0;
  while (elapsed < speed) {
    elapsed = static_cast<float>(Clock::Time() - start);
    const float t = speed > 0 ? Clamp01(elapsed / speed) : 1;
    if (panel) panel->SetLocalScale(startLocalScale + (endLocalScale - startLocalScale) * t);
    co_await NextFrame();
  }
  if (panel && endLocalScale.y <= 0) panel->SetActive(false);
}

Routine WorkShopPaintUIController::OpenPaintPanelDelayed(std::string key) {
  if (FindOpenPanel()) {
    PaintUI& open = paintUIMode.at(currentUI);
    if (open.panel) {
      const Vec3 from = open.panel->LocalScale();
      co_await StartRoutine(ClosePanelAnimation(open.panel, from, {from.x, 0, from.z}));
    }
    Mark(paintUIMode.at(currentUI), false);
  }
  const auto found = paintUIMode.find(key);
  if (found == paintUIMode.end()) co_return;
  currentUI = key;
  if (Ref<SceneObject> panel = found->second.panel) {
    const Vec3 from = panel->LocalScale();
    co_await StartRoutine(ClosePanelAnimation(panel, from, {from.x, 1, from.z}));
  }
  Mark(paintUIMode.at(key), true);
  if (workShopCam) {
    const WorkShopCameraType view = key == kWindowTint ? WorkShopCameraType::WindowTint : WorkShopCameraType::Paint;
    workShopCam->ChangeCameraTransform(static_cast<int>(view));
  }
}

Routine WorkShopPaintUIController::ClosePaintPanelDelayed(std::string key) {
  const auto found = paintUIMode.find(key);
  if (found == paintUIMode.end()) co_return;
  currentUI = key;
  if (Ref<SceneObject> panel = found->second.panel) {
    const Vec3 from = panel->LocalScale();
    co_await StartRoutine(ClosePanelAnimation(panel, from, {from.x, 0, from.z}));
  }
  Mark(paintUIMode.at(key), false);
}

namespace {

CarCustomization* ShownCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->currentCar ? garage->currentCar->Get<CarCustomization>().Get() : nullptr;
}

}  // namespace

void WorkShopPaintUIController::SobjectController() {
  static const std::string kListed[] = {"van",     "911new_hw", "taycan_hw", "supranew_hw", "velar_hlwn", "s90s_hl",
                                        "newoldmustang", "supraff", "lancerff", "sky_tunff", "350z_rbff"};
  if (!sObject) return;
  // The car on the stand, which is the current car whenever it can be changed.
  CarCustomization* shown = ShownCar();
  const std::string car = shown ? shown->currentCarName : std::string();
  if (std::find(std::begin(kListed), std::end(kListed), car) == std::end(kListed)) {
    sObject->SetActive(false);
    return;
  }
  // The special paint goes with the Normal finish only; under the others the toggle keeps what it showed.
  if (!shown || !shown->carMaterial || shown->carMaterial->matIndex != static_cast<int>(Spesifications::Normal)) return;
  Log::Error("CCN:{}", car);
  sObject->SetActive(true);
  const bool on = shown->currentCarProperty.currentLunarIndex == 1;
  Show(soBu, on);
  Show(soBu2, !on);
}

void WorkShopPaintUIController::SobjectButton() {
  CarCustomization* shown = ShownCar();
  if (!shown || !shown->carMaterial) return;
  const int index = shown->currentCarProperty.currentLunarIndex == 1 ? 0 : 1;
  Show(soBu, index == 1);
  Show(soBu2, index == 0);
  // Stored at once, with no cart line; the paint shown keeps its unbought colour.
  shown->carMaterial->SetLunar(index);
  shown->carMaterial->UpdateMaterialProperty(false);
  SobjectController();
}

void WorkShopPaintUIController::OnEnable() {
  SobjectController();
  // Leaving the page folds what was open; coming back finds the first sub-panel open again, not an empty page.
  if (!FindOpenPanel() && !paintUIMode.empty()) {
    PaintUI& first = paintUIMode.begin().value();
    Mark(first, true);
    if (first.panel) {
      const Vec3 scale = first.panel->LocalScale();
      first.panel->SetLocalScale({scale.x, 1, scale.z});
      first.panel->SetActive(true);
    }
  }
  if (windowTintButton) {
    const std::string car = Database::Instance().CurrentCar();
    windowTintButton->interactable = std::find(specialCars.begin(), specialCars.end(), car) == specialCars.end();
  }
}

void WorkShopPaintUIController::OnDisable() {
  StopRoutine("OpenPaintPanelDelayed");
  StopRoutine("ClosePaintPanelDelayed");
  // Folded at once, also one that an interrupted animation left half open.
  for (auto it = paintUIMode.begin(); it != paintUIMode.end(); ++it) {
    PaintUI& ui = it.value();
    if (!ui.isActive && !(ui.panel && ui.panel->ActiveSelf())) continue;
    Mark(ui, false);
    if (ui.panel) {
      const Vec3 scale = ui.panel->LocalScale();
      ui.panel->SetLocalScale({scale.x, 0, scale.z});
      ui.panel->SetActive(false);
    }
  }
}

void WorkshopPaintSoundController::SliderOnValueChanged() { sliderOnValueChange = true; }

void WorkshopPaintSoundController::SliderDragEnd() {
  Log::Info("Drag Ended");
  if (!sliderOnValueChange) return;
  sliderOnValueChange = false;
  if (audioS) audioS->Play();
}

}  // namespace zt
