#include "game/workshop/workshop_paint_ui_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/car_customization_market_manager.h"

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

/// The player's car, whose record keeps the toggles; in the workshop it is the car on the stand.
CarCustomization* ActiveCar() {
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance(); manager && manager->activePlayerVehicle) {
    if (Ref<CarCustomization> car = manager->activePlayerVehicle->Get<CarCustomization>()) return car.Get();
  }
  return ShownCar();
}

void ShowObject(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// Shows a toggle's first face while it is on, its second while it is off.
void ShowFaces(const Ref<Button>& on, const Ref<Button>& off, bool isOn) {
  Show(on, isOn);
  Show(off, !isOn);
}

bool IsOn(const CarCustomization& car) { return car.currentCarProperty.currentLunarIndex == 1; }

/// Flips the shared index on the active car and stores it at once, with no cart line. The paint is put on again
/// rather than loaded anew, so that an unbought finish or colour is still shown and still priced.
int FlipAndStore(CarCustomization& active) {
  const int index = IsOn(active) ? 0 : 1;
  active.currentCarProperty.currentLunarIndex = index;
  if (active.carMaterial) {
    active.carMaterial->SetLunar(index);
    active.carMaterial->UpdateMaterialProperty(false);
  }
  return index;
}

}  // namespace

void WorkShopPaintUIController::SpecifictionController() {
  CarCustomization* shown = ShownCar();
  if (shown && shown->carMaterial) matIndex = shown->carMaterial->matIndex;
  NameFinish(currentText, matIndex);
  LobjectController();
  SobjectController();
  SecobjectController();
  JantSpecifictionController();
}

void WorkShopPaintUIController::JantSpecifictionController() {
  CarCustomization* shown = ShownCar();
  if (shown && shown->carMaterial) JantmatIndex = shown->carMaterial->jantMatIndex;
  NameFinish(JantcurrentText, JantmatIndex);
  SpoilerSpecifictionController();
}

void WorkShopPaintUIController::SpoilerSpecifictionController() {
  CarCustomization* shown = ShownCar();
  if (shown && shown->carMaterial) SpoilermatIndex = shown->carMaterial->spoMatIndex;
  NameFinish(SpoilercurrentText, SpoilermatIndex);
}

void WorkShopPaintUIController::NameFinish(const Ref<Text>& label, int finish) const {
  if (!label) return;
  // An unknown finish keeps the name of the first.
  if (const auto first = matTextDict.find(0); first != matTextDict.end()) label->text = first->second;
  if (const auto named = matTextDict.find(finish); named != matTextDict.end()) label->text = named->second;
  if (const Ref<LangText> translation = label->Object().Get<LangText>()) translation->Translate();
}

void WorkShopPaintUIController::LobjectController() {
  if (!lObject) return;
  CarCustomization* active = ActiveCar();
  if (!active || active->currentCarName != "null") {
    lObject->SetActive(false);
    return;
  }
  if (matIndex != static_cast<int>(Spesifications::Normal)) return;
  lObject->SetActive(true);
  ShowFaces(loBu, loBu2, IsOn(*active));
}

void WorkShopPaintUIController::LobjectButton() {
  CarCustomization* active = ActiveCar();
  if (!active) return;
  ShowFaces(loBu, loBu2, FlipAndStore(*active) == 1);
}

void WorkShopPaintUIController::SobjectController() {
  // The special paints, and the seasonal editions whose captions are the second of each pair.
  static const std::string kFirstCaption[] = {"van", "newoldmustang", "supraff", "lancerff", "sky_tunff", "350z_rbff"};
  static const std::string kSecondCaption[] = {"911new_hw", "taycan_hw", "supranew_hw", "velar_hlwn", "s90s_hl"};
  if (!sObject) return;
  const std::string car = Database::Instance().CurrentCar();
  const bool first = std::find(std::begin(kFirstCaption), std::end(kFirstCaption), car) != std::end(kFirstCaption);
  const bool second = std::find(std::begin(kSecondCaption), std::end(kSecondCaption), car) != std::end(kSecondCaption);
  if (!first && !second) {
    sObject->SetActive(false);
    return;
  }
  // The special paint goes with the Normal finish only; under the others the toggle keeps what it showed.
  if (matIndex != static_cast<int>(Spesifications::Normal)) return;
  sObject->SetActive(true);
  CarCustomization* active = ActiveCar();
  const bool on = active && IsOn(*active);
  ShowFaces(soBu, soBu2, on);
  ShowObject(sOT, on && first);
  ShowObject(hOT, on && second);
  ShowObject(sOT2, !on && first);
  ShowObject(hOT2, !on && second);
}

void WorkShopPaintUIController::SobjectButton() {
  CarCustomization* active = ActiveCar();
  if (!active) return;
  ShowFaces(soBu, soBu2, FlipAndStore(*active) == 1);
  SobjectController();
}

void WorkShopPaintUIController::SecobjectController() {
  if (!secObject) return;
  CarCustomization* active = ActiveCar();
  const bool twoTone = active && active->carMaterial && (active->carMaterial->twoColor || active->carMaterial->twoKaputColor);
  secObject->SetActive(twoTone);
  // It opens on the first colour, whatever the record says.
  if (twoTone) ShowFaces(seBu, seBu2, false);
}

void WorkShopPaintUIController::SecobjectButton() {
  CarCustomization* active = ActiveCar();
  if (!active) return;
  const bool second = !IsOn(*active);
  ShowFaces(seBu, seBu2, second);
  // Each colour keeps its own array and its own committed value, so nothing needs taking over; nothing is stored.
  active->currentCarProperty.currentLunarIndex = second ? 1 : 0;
  // The sliders show the colour they now paint.
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  if (market && market->colorPickController && active->carMaterial) {
    const CarCustomizationMaterial& paint = *active->carMaterial;
    const std::vector<float>& shown = second ? paint.color2 : paint.color;
    ColorPickController& picker = *market->colorPickController;
    if (shown.size() >= 4) picker.ShowColor(Color(shown[0], shown[1], shown[2], picker._alpha));
  }
}

void WorkShopPaintUIController::OpenWliders() {
  for (const Ref<SceneObject>& slider : wSliders) ShowObject(slider, true);
}

void WorkShopPaintUIController::CloseWliders() {
  for (const Ref<SceneObject>& slider : wSliders) ShowObject(slider, false);
}

void WorkShopPaintUIController::OnEnable() {
  LobjectController();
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
