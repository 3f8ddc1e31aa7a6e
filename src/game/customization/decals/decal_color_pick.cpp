/*
 * Carries a colour from the panel's sliders to the sticker being edited. A slider writes its
 * channel into the picker model, whose onUIChanged reaches DecalColorPickMain; that makes the
 * colour opaque and hands it to DecalColorPickManager, which sets it on the projector's material
 * and tells the editor. The other way round, the model's onHSVChanged moves the sliders, and their
 * listen flag stops the echo. The manager opens the panel when a tintable sticker is spawned and
 * closes it otherwise.
 */
#include "game/customization/decals/decal_color_pick.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/decal_material.h"

namespace zt {

// ---------------------------------------------------------------------------------------------------------------
// Model

void DecalColorPickController::OnEnable() {
  if (mainPick) mainPick->Bind();
  // ConvertRgbToHsv gives the hue in degrees, while the model holds fractions: pure green, at 120,
  // becomes about 0.33. Only the hue is taken from finalColor; saturation and brightness start
  // full.
  _hue = static_cast<float>(ColorPickUtil::ConvertRgbToHsv(finalColor).H) / 360.0f;
  _saturation = 1;
  _brightness = 1;
}

void DecalColorPickController::HSVChangedCandy() {
  // Back from fraction to degrees: a candy value of 0.5 is hue 180, which is cyan at full
  // saturation and brightness.
  const Color c = ColorPickUtil::ConvertHsvToRgb(_candy * 360.0f, _saturation, _brightness, alpha);
  _red = c.r;
  _green = c.g;
  _blue = c.b;
  SendChangedEvent();
}

void DecalColorPickController::Cur() const { Log::Info("Color {} {} {} {}", _red, _green, _blue, alpha); }

// ---------------------------------------------------------------------------------------------------------------
// Panel

void DecalColorPickManager::OnWake() {
  CarDecalController::onSpawnDecal.Add(this, &DecalColorPickManager::OnSpawnDecal);
}

void DecalColorPickManager::OnDestroy() {
  CarDecalController::onSpawnDecal.Remove(this, &DecalColorPickManager::OnSpawnDecal);
}

void DecalColorPickManager::OnSpawnDecal(Ref<SceneObject> decal) {
  Ref<CarDecalPrefab> prefab = decal ? decal->Get<CarDecalPrefab>() : Ref<CarDecalPrefab>{};
  if (prefab && decal_material::IsTinted(prefab->decalTextureName)) {
    // Set before the panel opens, so that a colour sent during opening already finds its decal;
    // ChangedColor drops colours that have no target.
    currentDecal = decal;
    OpenColorPickPanel();
  } else {
    // Also reached with an empty reference or an object without a CarDecalPrefab. The old target
    // is forgotten, so later colours cannot land on the previous sticker.
    currentDecal = {};
    CloseColorPickPanel();
  }
}

void DecalColorPickManager::OpenColorPickPanel() {
  Log::Error("Siyah decal seçildi. Renk değiştirme sistemi aktif edilecek!");
  if (decalColorPickPanel) decalColorPickPanel->SetActive(true);
}

void DecalColorPickManager::CloseColorPickPanel() {
  if (decalColorPickPanel) decalColorPickPanel->SetActive(false);
  currentDecal = {};
  Log::Info("Siyah seçilmediği için renk değiştirme sistemi kapatılacak!");
}

void DecalColorPickManager::ChangedColor(Color color) {
  if (!currentDecal) {
    Log::Error("CurrentDecal null!");
    return;
  }
  Ref<CarDecalPrefab> prefab = currentDecal->Get<CarDecalPrefab>();
  Ref<Projector> projector = prefab ? prefab->DecalProjector() : Ref<Projector>{};
  // Recolours the projector at once, through the same "_Color" property that is used when stored
  // decals are drawn.
  if (projector && projector->material) projector->material->SetColor("_Color", color);
  if (Ref<CarDecalController> editor = CarDecalController::Instance()) editor->ChangeDecalColor(color);
}

// ---------------------------------------------------------------------------------------------------------------
// Binding

namespace {

Routine BindNextFrame(Ref<DecalColorPickMain> main) {
  co_await NextFrame();
  // The component may have been destroyed during the frame of waiting, so the reference is tested
  // again before use.
  if (!main) co_return;
  if (!main->picker) {
    Log::Error("Picker object is NULL");
    co_return;
  }
  // Bind runs from this component's OnEnable and from the picker's, so the handler may be attached
  // already. Removing it first leaves one subscription, and each colour arrives once.
  main->picker->onUIChanged.Remove(main, &DecalColorPickMain::ChangedColor);
  main->picker->onUIChanged.Add(main, &DecalColorPickMain::ChangedColor);
}

}  // namespace

void DecalColorPickMain::OnEnable() {
  DecalColorPickController::onEnable.Remove(this, &DecalColorPickMain::Bind);
  DecalColorPickController::onEnable.Add(this, &DecalColorPickMain::Bind);
  Bind();
  Log::Info("ColorPickMain {}", Object().Name());
}

void DecalColorPickMain::OnDisable() {
  DecalColorPickController::onEnable.Remove(this, &DecalColorPickMain::Bind);
  if (picker) picker->onUIChanged.Remove(this, &DecalColorPickMain::ChangedColor);
}

void DecalColorPickMain::Bind() {
  try {
    StartRoutine(BindNextFrame(this), "Waiter");
  } catch (const std::exception& failure) {
    Log::Error("Waiter error : {}", failure.what());
  }
}

void DecalColorPickMain::ChangedColor(Color color) {
  // Alpha is fixed at 1 whatever the model sends. tempColor is static, so the last colour picked
  // outlives the panel.
  tempColor = Color(color.r, color.g, color.b, 1);
  if (manager) manager->ChangedColor(tempColor);
}

// ---------------------------------------------------------------------------------------------------------------
// Sliders

void DecalColorPickSlider::OnEnable() {
  if (!slider) slider = Object().Get<Slider>();
  if (hsvpicker) hsvpicker->onHSVChanged.Add(this, &DecalColorPickSlider::HSVChanged);
  if (slider) slider->onValueChanged.Add(this, &DecalColorPickSlider::SliderChanged);
  // The panel opens on the model's colour.
  if (hsvpicker) HSVChanged(hsvpicker->_hue, hsvpicker->_saturation, hsvpicker->_brightness, hsvpicker->_candy);
  // HSVChanged has just cleared the flag. Setting it here makes the player's first move count,
  // whether or not placing the slider raised a change event.
  listen = true;
}

void DecalColorPickSlider::OnDisable() {
  if (hsvpicker) hsvpicker->onHSVChanged.Remove(this, &DecalColorPickSlider::HSVChanged);
  if (slider) {
    slider->onValueChanged.Remove(this, &DecalColorPickSlider::SliderChanged);
    // Comes after the unsubscribing, so the reset to 0 is not written into the model as a colour
    // choice.
    slider->SetValue(0);
  }
}

void DecalColorPickSlider::OnDestroy() {
  if (hsvpicker) hsvpicker->onHSVChanged.Remove(this, &DecalColorPickSlider::HSVChanged);
  if (slider) slider->onValueChanged.Remove(this, &DecalColorPickSlider::SliderChanged);
}

void DecalColorPickSlider::HSVChanged(float h, float s, float v, float c) {
  // Cleared before the slider moves: the change event raised by SetNormalizedValue then reaches
  // SliderChanged with listen off, which skips AssignColor and turns the flag on again. Without
  // this, the model and the slider would keep answering each other.
  listen = false;
  if (!slider) return;
  switch (type) {
    case ColorTypes::Hue:
      // A hue of -1 is not set yet and leaves the slider where it is; 0.25 puts it a quarter of
      // the way along.
      if (h != -1) slider->SetNormalizedValue(h);
      break;
    case ColorTypes::Saturation:
      if (s != -1) slider->SetNormalizedValue(s);
      break;
    case ColorTypes::Value:
      if (v != -1) {
        slider->SetNormalizedValue(v);
        Log::Info("Value Slider {}", v);
      }
      break;
    case ColorTypes::Candy:
      if (v != -1) slider->SetNormalizedValue(c);
      break;
    default:
      break;
  }
}

void DecalColorPickSlider::SliderChanged(float /*value*/) {
  // The raw value is ignored because the model's channels are fractions, whatever range the slider
  // has.
  if (listen && hsvpicker && slider) hsvpicker->AssignColor(type, slider->NormalizedValue());
  listen = true;
}

}  // namespace zt
