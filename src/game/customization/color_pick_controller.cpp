/*
 * Turns slider moves into colours and sends them to the part being painted. A ColorPickSlider
 * writes its part into the market's currenttypes, adds a cart line and calls AssignColor; the
 * controller stores the channel, recomputes the colour and raises the event for that part. It then
 * raises onHSVChanged, which brings the sliders back in step, and their listen flag keeps that
 * echo from counting as a new edit. Since currenttypes is shared through the market, it must be
 * set before a channel is assigned. Neon has an extra routine that prepares its parts when the
 * panel opens.
 */
#include "game/customization/color_pick_controller.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_parts.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/finish_choosers.h"

namespace zt {

namespace {

// The array must keep the order of the enum. The bounds test matters because the type is cast from
// a plain int in the market; an unknown number gives "?".
const char* NameOf(CustomColorTypes type) {
  static const char* const names[] = {"none",   "CTbody",    "CTcaliber", "CTjant", "CTlight",  "CTNeon",
                                      "CTTire", "CTSpoiler", "CTWindow",  "CTRing", "CTExhaust"};
  const int i = static_cast<int>(type);
  return i >= 0 && i <= 10 ? names[i] : "?";
}

// A range test, so it relies on CTbody and CTExhaust being the first and last paintable
// enumerators.
bool Paints(CustomColorTypes type) { return type >= CustomColorTypes::CTbody && type <= CustomColorTypes::CTExhaust; }

}  // namespace

// Without a market the answer is none, which Paints rejects: the hue, saturation and value setters
// then store their channel but raise nothing.
CustomColorTypes ColorPickController::CurrentType() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  return market ? static_cast<CustomColorTypes>(market->currenttypes) : CustomColorTypes::none;
}

// Loads the channels from the shown car by writing the fields directly, so no colour event is
// raised and the car is not repainted by opening the panel.
void ColorPickController::OnEnable() {
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    _car = garage->currentCar->Get<CarCustomization>();
  }
  // Without a car or a body renderer the channels keep their previous values, and neither onEnable
  // nor the neon routine is started.
  if (!_car || !_car->carBodyColor) return;
  _finalColor = _car->carBodyColor->SharedMaterial(0)->GetColor("_Color");
  if (isNeon) {
    if (Ref<Renderer> glow = _car->carNeonObject ? _car->carNeonObject->Get<Renderer>() : nullptr) {
      _finalColor = glow->SharedMaterial(0)->GetColor("_TintColor");
    }
    if (_car->neon && !_car->neon->ActiveSelf()) {
      _car->neon->SetActive(true);
      Log::Info("Neon Aktif Edildi.");
    }
    StartRoutine(NeonWaiter(), "NeonWaiter");
  } else {
    onEnable.Raise();
  }
  if (CarCustomization* shown = _car.Get();
      shown && shown->carMaterial && shown->carMaterial->_windowColor.size() >= 4) {
    // The transparency slider opens on the glass the car has.
    _alpha = shown->carMaterial->_windowColor[3];
  }
  const HsvColor hsv = ColorPickUtil::ConvertRgbToHsv(_finalColor);
  hue = hsv.normalizedH();
  saturation = static_cast<float>(hsv.S);
  brightness = static_cast<float>(hsv.V);
  // For neon only the hue is taken from the car. A dark red tint of (0.5, 0, 0) has a value of
  // 0.5, yet the panel opens with saturation and value at 1.
  if (isNeon) saturation = brightness = 1;
}

namespace {

// Works on a copy with the main object placed first and nulls dropped, so the car's own list is
// untouched and callers can use each part without a test.
std::vector<Ref<SceneObject>> NeonParts(const CarCustomization& car) {
  std::vector<Ref<SceneObject>> parts = car.carNeonObjects;
  parts.insert(parts.begin(), car.carNeonObject);
  std::erase_if(parts, [](const Ref<SceneObject>& part) { return !part; });
  return parts;
}

// One part may carry several ColorPickMain components; those set to other car parts are skipped.
std::vector<Ref<ColorPickMain>> NeonAppliers(const CarCustomization& car) {
  std::vector<Ref<ColorPickMain>> appliers;
  for (const Ref<SceneObject>& part : NeonParts(car)) {
    for (const Ref<ColorPickMain>& main : part->GetAll<ColorPickMain>()) {
      if (main->parts == CarParts::Neon) appliers.push_back(main);
    }
  }
  return appliers;
}

}  // namespace

// Sets the tint's alpha to the given state, 0 or 1 here, on at most the first four parts that
// exist. Red, green and blue are read and written back unchanged. The closing wait gives a caller
// that awaits it one frame.
Routine ColorPickController::NeonMatCloser(int state) {
  if (_car) {
    const std::vector<Ref<SceneObject>> parts = NeonParts(*_car);
    for (size_t i = 0; i < parts.size() && i < 4; ++i) {
      Ref<Renderer> glow = parts[i]->Get<Renderer>();
      if (!glow) continue;
      Asset<Material> own = glow->SharedMaterial(0);
      Color tint = own->GetColor("_TintColor");
      tint.a = static_cast<float>(state);
      own->SetColor("_TintColor", tint);
    }
  }
  co_await NextFrame();
}

// Makes the neon transparent, waits until its appliers are enabled, tells them the prefab exists,
// waits until they report neon, then makes it opaque again. After each wait the car and its neon
// are tested anew, because either may have gone meanwhile, and the neon is switched on again in
// case it was hidden.
Routine ColorPickController::NeonWaiter() {
  Ref<CarCustomization> car = _car;
  if (!car || !car->neon) co_return;
  car->neon->SetActive(true);
  co_await StartRoutine(NeonMatCloser(0));
  if (!car || !car->neon) co_return;
  car->neon->SetActive(true);
  const std::vector<Ref<ColorPickMain>> appliers = NeonAppliers(*car);
  // The list is captured by reference, which works because it lives in this routine for the whole
  // wait. Destroyed appliers count as ready, and an empty list passes at once.
  co_await Until([&appliers] {
    return std::ranges::all_of(appliers, [](const Ref<ColorPickMain>& main) { return !main || main->isNeonEnable; });
  });
  if (!car || !car->neon) co_return;
  car->neon->SetActive(true);
  for (const Ref<ColorPickMain>& main : appliers) {
    if (main) main->onPrefabExist();
  }
  co_await Until([&appliers] {
    return std::ranges::all_of(appliers, [](const Ref<ColorPickMain>& main) { return !main || main->isNeon; });
  });
  if (!car || !car->neon) co_return;
  car->neon->SetActive(true);
  // Not awaited, so the final visibility below is set without waiting for the extra frame.
  StartRoutine(NeonMatCloser(1));
  // The neon stays as the car shows it, a preview included.
  car->neon->SetActive(car->carMaterial && car->carMaterial->currentNeonIndex == 1);
}

void ColorPickController::SetH(float value) {
  // An unchanged value ends here. This also stops the loop in which onHSVChanged moves a slider
  // and the slider reports the same hue back.
  if (value == hue) return;
  hue = value;
  // The channel is already stored at this point, so a hue chosen while no part is selected is
  // still used by the next recalculation.
  if (!Paints(CurrentType())) return;
  HSVChanged();
  SendChangedEvent();
}

void ColorPickController::SetS(float value) {
  if (value == saturation) return;
  saturation = value;
  const CustomColorTypes type = CurrentType();
  if (!Paints(type)) return;
  if (type != CustomColorTypes::CTbody) Log::Info("{} HSVVVV", NameOf(type));
  HSVChanged();
  SendChangedEvent();
}

void ColorPickController::SetV(float value) {
  if (value == brightness) return;
  brightness = value;
  const CustomColorTypes type = CurrentType();
  if (!Paints(type)) return;
  if (type != CustomColorTypes::CTbody) Log::Info("{} HSVVVV", NameOf(type));
  HSVChanged();
  SendChangedEvent();
}

// Candy applies to body, jant and spoiler only. For other types the number is remembered, but no
// colour is computed and no event raised.
void ColorPickController::SetC(float value) {
  if (value == _candy) return;
  _candy = value;
  const CustomColorTypes type = CurrentType();
  if (type != CustomColorTypes::CTbody && type != CustomColorTypes::CTjant && type != CustomColorTypes::CTSpoiler) {
    return;
  }
  HSVChangedCandy();
  SendChangedEventCandy();
}

// Unlike the other setters it does not look at the current type: a new alpha is sent on whatever
// part is selected.
void ColorPickController::SetW(float value) {
  if (value == _alpha) return;
  _alpha = value;
  TransperancyChanged();
  SendChangedEventWindow();
}

void ColorPickController::SetCurrentColor(Color color) {
  // The part's event goes out only when TakeRgb returns true.
  if (Model().TakeRgb(color)) SendChangedEvent();
}

// Raises onHSVChanged alone, so sliders and gradients follow the colour while no part event is
// sent and nothing is marked as edited here.
void ColorPickController::ShowColor(Color color) {
  Model().TakeRgb(color);
  onHSVChanged.Raise(hue, saturation, brightness, _candy);
}

void ColorPickController::AssignColor(ColorTypes type, float value) {
  Log::Info("ASSINGCOLOR:{}", NameOf(CurrentType()));
  switch (type) {
    case ColorTypes::Hue:
      SetH(value);
      break;
    case ColorTypes::Saturation:
      SetS(value);
      break;
    case ColorTypes::Value:
      SetV(value);
      break;
    case ColorTypes::Candy:
      SetC(value);
      break;
    case ColorTypes::Window:
      SetW(value);
      break;
    default:
      break;
  }
}

// Accepts the window channel only; other channel types are ignored, whereas AssignColor routes
// them.
void ColorPickController::AssignWindowT(ColorTypes type, float value) {
  if (type == ColorTypes::Window) SetW(value);
}

void ColorPickController::Cur() const { Log::Info("Color {} {} {} {}", _red, _green, _blue, _alpha); }

void ColorPickController::HSVChanged() { Model().RgbFromHsv(hue); }

// The candy number stands in for the hue, so the colour sent right after this call is the candy
// one. Call it just before SendChangedEventCandy.
void ColorPickController::HSVChangedCandy() { Model().RgbFromHsv(_candy); }

void ColorPickController::TransperancyChanged() {
  // Only the alpha changes; the colour stays what the channels made it.
}

// Picks exactly one part event by the current type and raises it before onHSVChanged. With CTRing
// selected, onRingChanged gets the colour first and the sliders are updated second. An unpaintable
// type raises neither.
void ColorPickController::SendChangedEvent() {
  const Color c = CurrentColor();
  const CustomColorTypes type = CurrentType();
  ColorPickEvent* target = nullptr;
  switch (type) {
    case CustomColorTypes::CTbody:
      target = &onValueChanged;
      break;
    case CustomColorTypes::CTcaliber:
      target = &onCaliberChanged;
      break;
    case CustomColorTypes::CTjant:
      target = &onJantChanged;
      break;
    case CustomColorTypes::CTlight:
      target = &onLightChanged;
      break;
    case CustomColorTypes::CTNeon:
      target = &onNeonChanged;
      break;
    case CustomColorTypes::CTTire:
      target = &onTireChanged;
      break;
    case CustomColorTypes::CTSpoiler:
      target = &onSpoilerChanged;
      break;
    case CustomColorTypes::CTWindow:
      target = &onWindowsChanged;
      break;
    case CustomColorTypes::CTRing:
      target = &onRingChanged;
      break;
    case CustomColorTypes::CTExhaust:
      target = &onExhaustChanged;
      break;
    default:
      return;
  }
  if (type >= CustomColorTypes::CTTire) Log::Info("{} colour", NameOf(type));
  target->Raise(c);
  onHSVChanged.Raise(hue, saturation, brightness, _candy);
}

void ColorPickController::SendChangedEventCandy() {
  const CustomColorTypes type = CurrentType();
  if (type != CustomColorTypes::CTbody && type != CustomColorTypes::CTjant && type != CustomColorTypes::CTSpoiler) {
    return;
  }
  // Body, jant and spoiler share this one event, which carries only the colour and not the part it
  // is meant for.
  onCandyHSVChanged.Raise(CurrentColor());
  onHSVChanged.Raise(hue, saturation, brightness, _candy);
}

void ColorPickController::SendChangedEventWindow() { onTransperantChanged.Raise(_alpha); }

// ---------------------------------------------------------------------------------------------------------------
// Sliders

bool ColorPickSlider::DullFinish() const { return specificationsTexts && specificationsTexts->Iter() <= 1; }

// The maximum is set before the picker's colour is shown, so that the value lands in the range it
// will be used with.
void ColorPickSlider::OnEnable() {
  if (!slider) slider = Object().Get<Slider>();
  if (hsvpicker) {
    hsvpicker->onTransperantChanged.Add(this, &ColorPickSlider::TransparencyChanged);
    hsvpicker->onHSVChanged.Add(this, &ColorPickSlider::HSVChanged);
  }
  if (slider) slider->onValueChanged.Add(this, &ColorPickSlider::SliderChanged);
  if (FollowsFinish()) {
    Follow(true);
    if (slider) slider->SetMaxValue(DullFinish() ? 0.5f : 1);
  }
  // The panel opens on the picker's colour, without writing it back.
  if (hsvpicker) HSVChanged(hsvpicker->hue, hsvpicker->saturation, hsvpicker->brightness, hsvpicker->_candy);
  // HSVChanged has just cleared the flag. If the slider already stood at the right value, nothing
  // would set it again, and the player's first move would be ignored.
  listen = true;
}

void ColorPickSlider::OnDisable() {
  if (hsvpicker) {
    hsvpicker->onTransperantChanged.Remove(this, &ColorPickSlider::TransparencyChanged);
    hsvpicker->onHSVChanged.Remove(this, &ColorPickSlider::HSVChanged);
  }
  if (slider) {
    slider->onValueChanged.Remove(this, &ColorPickSlider::SliderChanged);
    // Reset after the listener is removed, so the jump to 0 does not reach the picker as an edit.
    slider->SetValue(0);
  }
  if (FollowsFinish()) Follow(false);
}

// Removes before adding, so turning it on twice leaves one subscription per event. It dereferences
// specificationsTexts, which is why callers here ask FollowsFinish first.
void ColorPickSlider::Follow(bool on) {
  SpecificationsTexts& chooser = *specificationsTexts;
  for (Event<float>* changed :
       {&chooser.onSpesificationChange, &chooser.onJantSpesificationChange, &chooser.onSpoilerSpesificationChange}) {
    changed->Remove(this, &ColorPickSlider::SpecListener);
    if (on) changed->Add(this, &ColorPickSlider::SpecListener);
  }
}

// Drops the same subscriptions as OnDisable, without resetting the slider.
void ColorPickSlider::OnDestroy() {
  if (hsvpicker) {
    hsvpicker->onTransperantChanged.Remove(this, &ColorPickSlider::TransparencyChanged);
    hsvpicker->onHSVChanged.Remove(this, &ColorPickSlider::HSVChanged);
  }
  if (slider) slider->onValueChanged.Remove(this, &ColorPickSlider::SliderChanged);
  if (FollowsFinish()) Follow(false);
}

// Finishes 0 and 1 are the dull ones and halve the slider's maximum; this matches what OnEnable
// sets through DullFinish.
void ColorPickSlider::SpecListener(float iter) {
  if (slider) slider->SetMaxValue(iter == 0 || iter == 1 ? 0.5f : 1);
}

void ColorPickSlider::TransparencyChanged(float tra) {
  listen = false;
  if (type == ColorTypes::Window && slider) slider->SetNormalizedValue(tra);
}

// Moves the slider to match the picker. Clearing listen marks the resulting change as an echo, and
// a channel of -1 means leave this slider alone.
void ColorPickSlider::HSVChanged(float h, float s, float v, float c) {
  listen = false;
  if (!slider) return;
  switch (type) {
    case ColorTypes::Hue:
      if (h != -1) slider->SetNormalizedValue(h);
      break;
    case ColorTypes::Saturation:
      if (s != -1) slider->SetNormalizedValue(s);
      break;
    case ColorTypes::Value:
      if (v == -1 || (manuelAlphaColor && !specificationsTexts)) break;
      // Under a dull finish the slider ends at half its travel: it shows the value itself there.
      if (FollowsFinish() && DullFinish()) {
        // On a slider from 0 to 0.5, a value of 0.3 is shown at 0.3, where a normalized 0.3 would
        // land at 0.15. A value of 0.8 stops at the end, 0.5.
        slider->SetValue(std::min(v, 0.5f));
      } else {
        slider->SetNormalizedValue(v);
      }
      break;
    case ColorTypes::Candy:
      if (c != -1) slider->SetNormalizedValue(c);
      break;
    default:
      break;
  }
}

void ColorPickSlider::SliderChanged(float newValue) {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  // Written before the listen test, so a slider moved by code also makes its part the current one.
  if (market) market->currenttypes = static_cast<int>(currentColorTypes);
  if (listen && market && hsvpicker && slider) {
    float value = slider->NormalizedValue();
    // Brightness uses the slider's raw number unless a finish is followed and it is not dull. At
    // the top of a dull slider this gives 0.5, where the normalized value would give 1.
    if (type == ColorTypes::Value && !(FollowsFinish() && !DullFinish())) value = newValue;
    const bool hsv = type == ColorTypes::Hue || type == ColorTypes::Saturation || type == ColorTypes::Value;
    const bool candy = type == ColorTypes::Candy;
    struct Row {
      CustomColorTypes target;
      bool candyToo;
      const char* key;
    };
    // Maps each part to its cart key and tells whether the candy slider applies to it. CTWindow
    // has no row because it is handled below the loop.
    static const Row rows[] = {
        {CustomColorTypes::CTbody, true, "CarBodyColor"},       {CustomColorTypes::CTcaliber, false, "CarCaliberColor"},
        {CustomColorTypes::CTRing, false, "CarRingColor"},      {CustomColorTypes::CTExhaust, false, "CarExhaustColor"},
        {CustomColorTypes::CTlight, false, "CarLightColor"},    {CustomColorTypes::CTjant, true, "CarJantColor"},
        {CustomColorTypes::CTSpoiler, true, "CarSpoilerColor"}, {CustomColorTypes::CTTire, false, "CarTireColor"},
        {CustomColorTypes::CTNeon, false, "CarNeon"},
    };
    const CustomColorTypes target = static_cast<CustomColorTypes>(market->currenttypes);
    for (const Row& row : rows) {
      // A candy move on the caliber, for example, matches its row but is dropped because candyToo
      // is false there.
      if (row.target != target || !(hsv || (candy && row.candyToo))) continue;
      // The neon's own colour change prices the neon, and only for a car that does not have it yet.
      if (target != CustomColorTypes::CTNeon) market->AddCart(row.key);
      hsvpicker->AssignColor(type, value);
    }
    // Transparency goes straight to SetW for any target, while the glass colour below goes through
    // AssignColor. Both use the same cart key.
    if (type == ColorTypes::Window) {
      market->AddCart("CarWindowColor");
      hsvpicker->SetW(value);
    }
    if (target == CustomColorTypes::CTWindow && hsv) {
      market->AddCart("CarWindowColor");
      hsvpicker->AssignColor(type, value);
    }
  }
  // The flag suppresses one change only: after an echo has passed through, the next move counts as
  // the player's.
  listen = true;
}

}  // namespace zt
