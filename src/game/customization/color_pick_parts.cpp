/*
 * Brings the picker's colours, the windows' transparency and the finish choosers' indices to the
 * paint of the shown car. When a picker opens, a routine waits one frame and calls HookUp, which
 * looks up the picker, the chooser and the car's CarCustomizationMaterial, and then lets Hook
 * subscribe the handlers that match `parts`. From then on each handler passes its value straight
 * to that material, or drops it when there is none. HookUp also unhooks a part whose car is no
 * longer the shown one, and OnDisable unhooks in any case.
 */
#include "game/customization/color_pick_parts.h"

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/finish_choosers.h"

namespace zt {

namespace {

// The market keeps the painted part as a plain int, so the enum is cast for the comparison.
// Without a market the answer is false, and the candy handlers then ignore the colour.
bool Painting(CustomColorTypes part) {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  return market && market->currenttypes == static_cast<int>(part);
}

// The reference is tested after the wait rather than before it, because the part can go away
// during that frame.
Routine Waiter(Ref<ColorPickMain> applier) {
  co_await NextFrame();
  if (applier) applier->HookUp();
}

}  // namespace

// A neon part only notes that it has come on. The event is raised for pickers other than the
// neon's, so a neon part is bound by a direct call to HookUp instead.
void ColorPickMain::OnEnable() {
  if (parts == CarParts::Neon) {
    isNeonEnable = true;
    return;
  }
  ColorPickController::onEnable.Add(this, &ColorPickMain::onPrefabExist);
}

// Hook(false) works on the picker and chooser stored by the last HookUp, so those references must
// stay in place until this has run. A neon part never joined onEnable and has nothing to leave
// there.
void ColorPickMain::OnDisable() {
  Hook(false);
  if (parts != CarParts::Neon) ColorPickController::onEnable.Remove(this, &ColorPickMain::onPrefabExist);
}

void ColorPickMain::onPrefabExist() {
  try {
    StartRoutine(Waiter(this), "Waiter");
  } catch (const std::exception& failure) {
    Log::Error("Waiter error : {}", failure.what());
  }
}

// Everything is looked up afresh on each call, since the shown car may have changed since the last
// opening. The order matters: the picker and chooser must be known before Hook runs, because it
// subscribes to their events.
void ColorPickMain::HookUp() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  picker = !market                   ? Ref<ColorPickController>{}
           : parts == CarParts::Neon ? market->neonColorPickController
                                     : market->colorPickController;
  if (market) {
    switch (parts) {
      case CarParts::BusBody:
        spesifications = market->specificationController;
        break;
      case CarParts::Jant:
        spesifications = market->JantspecificationController;
        break;
      case CarParts::Spoiler:
        spesifications = market->SpoilerspecificationController;
        break;
      case CarParts::Exhaust:
        spesifications = market->ExhaustspecificationController;
        break;
      default:
        break;
    }
  }
  // Without a garage or a current car this stays empty. The parent walk below then matches
  // nothing, and the part counts as not being on the shown car.
  Ref<SceneObject> shown;
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    shown = garage->currentCar;
    carCustomizationMaterial = garage->currentCar->Get<CarCustomizationMaterial>();
  }
  // Only the shown car's parts take the picker's colours; the other cars on the stands keep theirs.
  bool onShownCar = false;
  // Climbs from this object to the root and stops at the first ancestor that is the shown car, so
  // a part may sit at any depth under it. The object itself is compared too.
  for (Ref<SceneObject> at = Object(); at && !onShownCar; at = at->Parent()) onShownCar = at == shown;
  // The part may still be hooked from the time when its car was the shown one, so leaving without
  // unhooking would let the picker go on painting that car.
  if (!onShownCar) {
    Hook(false);
    return;
  }
  if (!picker) {
    Log::Error("Picker object is NULL");
    return;
  }
  // The base values are read before the handlers are hooked, so no colour arriving through this
  // hook-up can be mistaken for the part's starting look.
  if ((renderer_ = Object().Get<Renderer>())) {
    const Asset<Material> material = renderer_->SharedMaterial(0);
    baseColor = material->GetColor("_Color");
    baseMetallic = material->GetFloat("_Metallic");
    baseSmoothness = material->GetFloat("_Glossiness");
  }
  Hook(true);
}

// Works for both directions: every handler is removed first and added back only when `on` is true.
// HookUp runs at each opening of the picker, and without the removal a part would collect one more
// subscription each time and apply every colour repeatedly. Without a picker neither the colour
// events nor the chooser's are touched.
void ColorPickMain::Hook(bool on) {
  if (!picker) return;
  auto hook = [&](ColorPickEvent& event, void (ColorPickMain::*handler)(Color)) {
    event.Remove(this, handler);
    if (on) event.Add(this, handler);
  };
  switch (parts) {
    case CarParts::BusBody:
      hook(picker->onValueChanged, &ColorPickMain::ChangedColor);
      hook(picker->onCandyHSVChanged, &ColorPickMain::ChangedCandyColor);
      break;
    case CarParts::Glass:
      hook(picker->onWindowsChanged, &ColorPickMain::ChangedWindowsColor);
      // This event carries a float instead of a Color, so the helper above does not fit and the
      // same remove-then-add is written out.
      picker->onTransperantChanged.Remove(this, &ColorPickMain::TransparentChange);
      if (on) picker->onTransperantChanged.Add(this, &ColorPickMain::TransparentChange);
      break;
    case CarParts::Caliber:
      hook(picker->onCaliberChanged, &ColorPickMain::ChangedCaliberColor);
      break;
    case CarParts::Jant:
      hook(picker->onJantChanged, &ColorPickMain::ChangedJantColor);
      hook(picker->onCandyHSVChanged, &ColorPickMain::ChangedJantCandyColor);
      break;
    case CarParts::Light:
      hook(picker->onLightChanged, &ColorPickMain::ChangedLightColor);
      break;
    case CarParts::Tire:
      hook(picker->onTireChanged, &ColorPickMain::ChangedTireColor);
      break;
    case CarParts::Spoiler:
      hook(picker->onSpoilerChanged, &ColorPickMain::ChangedSpoilerColor);
      hook(picker->onCandyHSVChanged, &ColorPickMain::ChangedSpoilerCandyColor);
      break;
    case CarParts::Ring:
      hook(picker->onRingChanged, &ColorPickMain::ChangedRingColor);
      break;
    case CarParts::Exhaust:
      hook(picker->onExhaustChanged, &ColorPickMain::ChangedExhaustColor);
      break;
    case CarParts::Neon:
      hook(picker->onNeonChanged, &ColorPickMain::ChangedNeonColor);
      isNeon = on;
      break;
  }
  // Parts for which HookUp picked no chooser end here, with their colour events already dealt
  // with.
  if (!spesifications) return;
  // The finished parts follow their chooser.
  auto follow = [&](Event<float>& event, void (ColorPickMain::*handler)(float)) {
    event.Remove(this, handler);
    if (on) event.Add(this, handler);
  };
  // One chooser type exposes a separate event for each kind of part, so the part must select its
  // own; listening to another would put the wrong finish on the car.
  if (parts == CarParts::BusBody) follow(spesifications->onSpesificationChange, &ColorPickMain::ChangeMaterial);
  if (parts == CarParts::Jant) follow(spesifications->onJantSpesificationChange, &ColorPickMain::ChangeJantMaterial);
  if (parts == CarParts::Spoiler) {
    follow(spesifications->onSpoilerSpesificationChange, &ColorPickMain::ChangeSpoilerMaterial);
  }
}

// The chooser's event carries the index as a float, and the cast turns it back into a whole
// number: 3.0 becomes finish 3.
void ColorPickMain::ChangeMaterial(float newSpec) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeMaterialProp(static_cast<int>(newSpec));
}

void ColorPickMain::ChangeJantMaterial(float newSpec) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeJantMaterial(static_cast<int>(newSpec));
}

void ColorPickMain::ChangeSpoilerMaterial(float newSpec) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeSpoilerMaterial(static_cast<int>(newSpec));
}

// tempColor is static, so it holds the last body colour received by any instance, and it is stored
// even when there is no material to paint.
void ColorPickMain::ChangedColor(Color color) {
  tempColor = color;
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeColor(color);
}

void ColorPickMain::ChangedCandyColor(Color color) {
  // The test comes before the store, so a candy tint meant for the rims or the spoiler cannot
  // overwrite the body's remembered one.
  if (!Painting(CustomColorTypes::CTbody)) return;
  tempCandyColor = color;
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeCandyColor(color);
}

// Receives the same candy event as the body and the spoiler, hence the test. It keeps no copy of
// the tint.
void ColorPickMain::ChangedJantCandyColor(Color color) {
  if (Painting(CustomColorTypes::CTjant) && carCustomizationMaterial) carCustomizationMaterial->ChangedJantCandyColor(color);
}

void ColorPickMain::ChangedSpoilerCandyColor(Color color) {
  if (Painting(CustomColorTypes::CTSpoiler) && carCustomizationMaterial) {
    carCustomizationMaterial->ChangedSpoilerCandyColor(color);
  }
}

}  // namespace zt

namespace zt {

// The plain colour handlers need no Painting test: Hook ties each of them to an event that belongs
// to one part alone, unlike the shared candy event.
void ColorPickMain::ChangedCaliberColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangedCaliberColor(color);
}

void ColorPickMain::ChangedTireColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangedTireColor(color);
}

void ColorPickMain::ChangedLightColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangedLightColor(color);
}

void ColorPickMain::ChangedWindowsColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->WindowsColorChanged(color);
}

// Arrives separately from the windows' colour, so moving the transparency passes on the alpha
// alone.
void ColorPickMain::TransparentChange(float alpha) {
  if (carCustomizationMaterial) carCustomizationMaterial->TransperancyChanged(alpha);
}

void ColorPickMain::ChangedJantColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeJantColor(color);
}

void ColorPickMain::ChangedSpoilerColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeSpoilerColor(color);
}

void ColorPickMain::ChangedRingColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeRingColor(color);
}

void ColorPickMain::ChangedExhaustColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangeExhaustColor(color);
}

void ColorPickMain::ChangedNeonColor(Color color) {
  if (carCustomizationMaterial) carCustomizationMaterial->ChangedNeonColor(color);
}

}  // namespace zt
