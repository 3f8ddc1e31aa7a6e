/*
 * Keeps the colour panel, the camera and the previews on the shown car in step with three indices:
 * category, wheel sub-part and light sub-part. A category step in `ChangeControllerButton` wraps
 * the index, turns the camera, swaps the slider groups, resets the high beams and ends in
 * `UpdateCategoryText`. Wheel steps pass through `ShowWheelPart`, which decides about the tyre
 * smoke. `OpenTireSmoke` reads the category and wheel indices, so they must be set before it is
 * called. The car is looked up afresh on each use, and without one the panel still moves while the
 * preview is skipped.
 */
#include "game/workshop/workshop_color_slider_controller.h"

#include "engine/base/log.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/finish_choosers.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

/// The car on the stand, whose lights and smoke the panel previews.
Ref<KVD_CarControllerV3> ShownController() {
  // The garage's car goes first; the scene manager's active vehicle is used only when there is no
  // garage, no current car, or no controller on it. The result can be null.
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    if (Ref<KVD_CarControllerV3> car = garage->currentCar->Get<KVD_CarControllerV3>()) return car;
  }
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  return manager ? manager->activePlayerVehicle : Ref<KVD_CarControllerV3>{};
}

// Unlike `ShownController` this has no fallback outside the garage. The pointer is borrowed, so
// callers test it and use it at once rather than store it.
CarCustomization* ShownCustomization() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return nullptr;
  return garage->currentCar->Get<CarCustomization>().Get();
}

// Any undershoot lands on the last index and any overshoot on 0, whatever its size. With a count
// of 5, 4 + 1 gives 0 and 0 - 1 gives 4, but 4 + 2 also gives 0, not 1. Callers rule out a count
// of 0, which would yield -1.
int Wrap(int value, int count) {
  if (value < 0) return count - 1;
  if (value > count - 1) return 0;
  return value;
}

// Hides before it shows, so an object listed under both the shown key and another ends up visible.
// A key with no group leaves every group hidden.
void ShowOnly(const std::map<int, std::vector<Ref<SceneObject>>>& groups, int shown) {
  for (const auto& [key, objects] : groups) {
    if (key == shown) continue;
    for (const Ref<SceneObject>& object : objects) {
      if (object) object->SetActive(false);
    }
  }
  if (const auto found = groups.find(shown); found != groups.end()) {
    for (const Ref<SceneObject>& object : found->second) {
      if (object) object->SetActive(true);
    }
  }
}

// The map holds language keys, not display text. A key missing from the map leaves the label as it
// was.
void SetText(const Ref<Text>& text, const std::map<int, std::string>& texts, int key) {
  if (!text) return;
  if (const auto found = texts.find(key); found != texts.end()) text->text = LanguageHandler::GetString(found->second);
}

}  // namespace

namespace {

// Both sides are compared as whole numbers, the float being cut towards zero, because the choosers
// report their finish as a float.
bool IsCandy(float iter) { return static_cast<int>(iter) == static_cast<int>(Spesifications::Candy); }

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void WorkShopColorSliderController::OnSpesificationChange(float iter) { ShowIf(candySlider, IsCandy(iter)); }
void WorkShopColorSliderController::OnJantSpesificationChange(float iter) { ShowIf(JantcandySlider, IsCandy(iter)); }
void WorkShopColorSliderController::OnSpoilerSpesificationChange(float iter) {
  ShowIf(SpoilercandySlider, IsCandy(iter));
}

// The candy sliders are set straight from the car's material indices, so they are right even where
// a chooser reference is null. Without a car or its material nothing changes.
void WorkShopColorSliderController::FollowTheCar() {
  CarCustomization* car = ShownCustomization();
  if (!car || !car->carMaterial) return;
  const CarCustomizationMaterial& paint = *car->carMaterial;
  OnSpesificationChange(static_cast<float>(paint.matIndex));
  OnJantSpesificationChange(static_cast<float>(paint.jantMatIndex));
  OnSpoilerSpesificationChange(static_cast<float>(paint.spoMatIndex));
  if (specification) specification->Follow(paint.matIndex);
  if (Jantspecification) Jantspecification->Follow(paint.jantMatIndex);
  if (Spoilerspecification) Spoilerspecification->Follow(paint.spoMatIndex);
}

void WorkShopColorSliderController::OnEnable() {
  if (CarCustomization* car = ShownCustomization()) curlightIndex = car->currentCarProperty.currentCarRearLightColor;
  FollowTheCar();
  // Walks forward to the body instead of assigning 0, so each step also does its camera, light and
  // smoke work: from 3 of 5 categories it goes 3, 4, 0. The bound ends the loop when `colorSlider`
  // is empty, as the step then returns without moving.
  for (int i = 0; i < 5 && currentIndex != 0; ++i) ChangeControllerButton(1);
  if (currentLightPartIndex == 1) ChangeControllerLightButton();
  if (currentIndex == 0) {
    ShowOnly(colorSlider, 0);
    UpdateCategoryText();
  }
  SetText(RearColorMainText, colorLightText, curlightIndex);
}

// The previews act on the car, not on the panel, so they would outlast it. Closing the smoke also
// gives the car's controller back the enabled state it had before.
void WorkShopColorSliderController::OnDisable() {
  HeadLightChanged(false);
  ParkLightChanged(false);
  OpenTireSmoke(false);
}

void WorkShopColorSliderController::Turn(const std::map<int, WorkShopCameraType>& views, int index) {
  if (!workShopCam) return;
  if (const auto view = views.find(index); view != views.end()) {
    workShopCam->ChangeCameraTransform(static_cast<int>(view->second));
  }
}

// `index` is a step added to the current category, not the category to open.
void WorkShopColorSliderController::ChangeControllerButton(int index) {
  const int count = static_cast<int>(colorSlider.size());
  if (count == 0) return;
  currentIndex = Wrap(currentIndex + index, count);
  // Wheel sub-parts have their own groups, which `ShowOnly` on `colorSlider` does not cover. All
  // are hidden here, and `ShowWheelPart` brings one back if the new category is the wheels.
  for (const auto& [key, objects] : colorWheelSlider) {
    for (const Ref<SceneObject>& object : objects) {
      if (object) object->SetActive(false);
    }
  }
  if (currentIndex == 3 && Database::Instance().CurrentCar() == "truck") {
    // The truck's trailer stands beside it on the stand, which the spoiler's view of the car's tail leaves out.
    if (workShopCam) workShopCam->ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Paint));
  } else {
    Turn(ColorCategoryCameraType, currentIndex);
  }
  ShowOnly(colorSlider, currentIndex);
  if (currentIndex == 3) SpoilerColorImageControl();
  // Switched off on every step and on again only for category 2, so leaving the lights in either
  // direction ends the preview.
  HeadLightChanged(false);
  ParkLightChanged(false);
  if (currentIndex == 2) {
    Log::Info("HeadLigts Açılıyor...");
    HeadLightChanged(true);
    ParkLightChanged(true);
    if (CarCustomization* car = ShownCustomization()) {
      SetText(RearColorMainText, colorLightText, car->currentCarProperty.currentCarRearLightColor);
    }
  } else if (currentIndex == 1) {
    // The wheels open on the caliper.
    currentWheelPartIndex = 1;
    // Does not turn the camera itself; the category's own view for 1 is already the caliper.
    ShowWheelPart();
  }
  UpdateCategoryText();
}

namespace {

void ShowEither(const std::vector<Ref<SceneObject>>& controls, const Ref<SceneObject>& note, bool controlsShown) {
  for (const Ref<SceneObject>& control : controls) {
    if (control) control->SetActive(controlsShown);
  }
  if (note) note->SetActive(!controlsShown);
}

}  // namespace

void WorkShopColorSliderController::CaliberImageCont() {
  const std::string car = Database::Instance().CurrentCar();
  ShowEither(cSpoiler, CO, car != "truck" && car != "van" && car != "bus");
}

// The candy slider is set after `ShowEither`, which would otherwise show it with the other rim
// controls. On a van the note replaces the controls and the slider stays hidden even under Candy;
// on other cars it follows the car's rim finish.
void WorkShopColorSliderController::JantImageCont() {
  const std::string car = Database::Instance().CurrentCar();
  const bool paintable = car != "truck" && car != "van" && car != "bus";
  ShowEither(jSpoiler, JO, paintable);
  CarCustomization* shown = ShownCustomization();
  const bool candy = shown && shown->carMaterial && shown->carMaterial->jantMatIndex == static_cast<int>(Spesifications::Candy);
  if (JantcandySlider) JantcandySlider->SetActive(paintable && candy);
}

// -1 means none fitted. A spoiler is read from the market manager's bought property, a trailer
// from the shown car's current property; if the source is missing, the note is shown.
void WorkShopColorSliderController::SpoilerColorImageControl() {
  bool fitted = cmm && cmm->buyedCarProperty.currentCarSpoiler != -1;
  // The truck's trailer stands for its spoiler.
  if (Database::Instance().CurrentCar() == "truck") {
    CarCustomization* car = ShownCustomization();
    fitted = car && car->currentCarProperty.currentTruckTrailer != -1;
  }
  ShowEither(sSpoiler, SO, fitted);
}

void WorkShopColorSliderController::UpdateCategoryText() {
  if (currentPartText) {
    const bool trailer = currentIndex == 3 && Database::Instance().CurrentCar() == "truck";
    if (trailer) {
      currentPartText->text = LanguageHandler::GetString(tPT);
    } else {
      SetText(currentPartText, colorPartText, currentIndex);
    }
  }
  // Closes the smoke for every state but wheels with sub-part 2, which also puts the price label
  // back to the colour's price.
  if (!(currentIndex == 1 && currentWheelPartIndex == 2)) OpenTireSmoke(false);
}

void WorkShopColorSliderController::ChangeControllerWheelButton(int index) {
  const int count = static_cast<int>(colorWheelSlider.size());
  if (count == 0) return;
  currentWheelPartIndex = Wrap(currentWheelPartIndex + index, count);
  Turn(ColorWheelCategoryCameraType, currentWheelPartIndex);
  ShowWheelPart();
}

// `ShowOnly` comes first so that the rim and caliper checks have the last word on objects it has
// just switched on. Smoke opens for sub-part 2 and closes for the others.
void WorkShopColorSliderController::ShowWheelPart() {
  ShowOnly(colorWheelSlider, currentWheelPartIndex);
  if (currentWheelPartIndex == 0) JantImageCont();
  if (currentWheelPartIndex == 1) CaliberImageCont();
  SetText(currentWheelPartText, colorWheelPartText, currentWheelPartIndex);
  OpenTireSmoke(currentWheelPartIndex == 2);
}

// The side is read from whether the front object is active, not from `currentLightPartIndex`, so
// the two light objects decide what a press does. Without a front object the result is always the
// front, index 0.
void WorkShopColorSliderController::ChangeControllerLightButton() {
  const bool toRear = fLightObject && fLightObject->ActiveSelf();
  if (fLightObject) fLightObject->SetActive(!toRear);
  if (rLightObject) rLightObject->SetActive(toRear);
  currentLightPartIndex = toRear ? 1 : 0;
  // The camera map is keyed the other way round from the sub-part index: going to the rear sets
  // index 1 but looks up view 0, `RearLightColor`.
  Turn(ColorRearCameraType, toRear ? 0 : 1);
  SetText(currentLightPartText, colorLightPartText, currentLightPartIndex);
}

// Cycles within -1 to 3: forward from 3 gives -1, back from -1 gives 3. Any `fb` other than 1
// steps back.
void WorkShopColorSliderController::UpdateRearLightCurrentText(int fb) {
  if (fb == 1) {
    curlightIndex = curlightIndex + 1 > 3 ? -1 : curlightIndex + 1;
  } else {
    curlightIndex = curlightIndex - 1 < -1 ? 3 : curlightIndex - 1;
  }
  // Index 0 is no light of its own: the stock one stands for it.
  if (CarCustomization* car = ShownCustomization(); car && car->carMaterial) {
    car->carMaterial->ChangedRearLightColor(curlightIndex);
  }
  SetText(RearColorMainText, colorLightText, curlightIndex);
}

void WorkShopColorSliderController::Reset() {
  // Must be set before `UpdateCategoryText`, which reads it for the label and to close the smoke.
  currentIndex = 0;
  for (const auto& [key, objects] : colorWheelSlider) {
    for (const Ref<SceneObject>& object : objects) {
      if (object) object->SetActive(false);
    }
  }
  ShowOnly(colorSlider, 0);
  UpdateCategoryText();
  for (const Ref<SpecificationsTexts>& chooser : specTexts) {
    if (chooser) chooser->ResetSpecification();
  }
  for (const Ref<SpecMatUIChang>& chooser : specMats) {
    if (chooser) chooser->Reset();
  }
}

void WorkShopColorSliderController::SpoilerMaterialImageControl() {
  if (!SMO || !cmm) return;
  SMO->SetActive(cmm->buyedCarProperty.currentCarSpoiler == -1);
}

void WorkShopColorSliderController::HeadLightChanged(bool state) {
  if (Ref<KVD_CarControllerV3> car = ShownController()) car->highBeamHeadLightsOn = state;
}

void WorkShopColorSliderController::ParkLightChanged(bool state) {
  // Both switches work the high beams: the shown car needs no parking lights to show its colour.
  if (Ref<KVD_CarControllerV3> car = ShownController()) car->highBeamHeadLightsOn = state;
}

void WorkShopColorSliderController::OpenTireSmoke(bool open) {
  // Opening is refused unless the tyre smoke sub-part is current; closing is always let through.
  if (open && !(currentIndex == 1 && currentWheelPartIndex == 2)) return;
  Ref<KVD_CarControllerV3> car = ShownController();
  // Written before the car is checked, so the price is right even with no car shown.
  if (priceColor) priceColor->text = FormatPrice(open ? 25000 : 5000);
  if (!car) {
    smokeOpen_ = false;
    return;
  }
  // The controller would switch the smoke off again while the car stands still; closing gives it back the state it
  // had, which on the menu's stand is off.
  if (open && !smokeOpen_) {
    controllerWasEnabled_ = car->Enabled();
    car->SetEnabled(false);
  } else if (!open && smokeOpen_) {
    car->SetEnabled(controllerWasEnabled_);
  }
  smokeOpen_ = open;
  for (const Ref<KVD_WheelCollider>& wheel : {car->FrontLeftWheelCollider, car->FrontRightWheelCollider,
                                              car->RearLeftWheelCollider, car->RearRightWheelCollider}) {
    if (!wheel) continue;
    // Inactive children are searched too, so a smoke object that is switched off is still found.
    if (Ref<ParticleSystem> smoke = wheel->Object().GetInChildren<ParticleSystem>(Inactive::Include)) {
      smoke->emissionEnabled = open;
    }
  }
}

}  // namespace zt
