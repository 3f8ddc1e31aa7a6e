/*
 * Carries tuning values both ways between the shown car and the sliders. GetSuspensionValue reads
 * them from the car's CarCustomizationPerformance and sets the sliders without notifying, so
 * loading is not taken for an edit. Once OnEnableCarPerformenceSlider has attached the handlers, a
 * moved slider goes through its handler into Edit, which changes the car, the cart and the
 * market's edit copy together. The car reference is refreshed when the garage raises carSpawned,
 * and again when the screen is enabled or loads its values.
 */
#include "game/customization/car_performance_ui.h"

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

// An exact, case-sensitive match on the whole id: "truck" matches "truck" but not "truck2".
bool IsAny(const std::string& id, std::initializer_list<const char*> ids) {
  for (const char* other : ids) {
    if (id == other) return true;
  }
  return false;
}

}  // namespace

// The event reports only later spawns, so the car already standing in the garage is fetched once
// by hand. started_ records that the subscription exists, and OnDestroy removes it only then.
void CarPerformanceUI::OnStart() {
  GarageManager::carSpawned.Add(this, &CarPerformanceUI::currentCar);
  started_ = true;
  currentCar();
}

void CarPerformanceUI::OnDestroy() {
  if (started_) GarageManager::carSpawned.Remove(this, &CarPerformanceUI::currentCar);
  OnDisableCarPerformenceSlider();
}

// Refreshes the car and the spacer ranges only. Slider values and handlers have their own calls,
// GetSuspensionValue and OnEnableCarPerformenceSlider.
void CarPerformanceUI::OnEnable() {
  currentCar();
  SetSpec();
}

// Without a garage the previous car is kept; a garage with no current car clears it.
void CarPerformanceUI::currentCar() {
  if (Ref<GarageManager> garage = GarageManager::Instance()) car = garage->currentCar;
}

// Entries may be null, since a screen need not have all six sliders, so callers test each one.
std::vector<Ref<Slider>> CarPerformanceUI::Sliders() const {
  return {carFrontSuspensionSlider, carRearSuspensionSlider, carCamberSlider,
          carJantSizeSlider,        carSpacerFrontSlider,    carSpacerRearSlider};
}

// Null without a car or without the component on it. The pointer is borrowed and the Ref that
// found it ends here, so use it at once and do not store it.
CarCustomizationPerformance* CarPerformanceUI::Performance() const {
  if (!car) return nullptr;
  Ref<CarCustomizationPerformance> performance = car->Get<CarCustomizationPerformance>();
  return performance.Get();
}

// The range follows the car id in the database, not the car reference. For example "van" gets
// -0.003 to 0.01 on both axles, while "truck" gets that in front and is fixed at 0 in the rear.
void CarPerformanceUI::SetSpec() {
  const std::string id = Database::Instance().CurrentCar();
  auto range = [](const Ref<Slider>& slider, float min, float max) {
    if (slider) slider->SetRange(min, max);
  };
  if (IsAny(id, {"van", "bus", "truck", "lambo", "ram", "newrmcar"})) {
    range(carSpacerFrontSlider, -0.003f, 0.01f);
    range(carSpacerRearSlider, -0.003f, 0.01f);
    // An empty range pins the rear spacer for these four ids. The value is set without notifying,
    // so pinning adds no cart line.
    if (IsAny(id, {"truck", "bus", "ram", "newrmcar"}) && carSpacerRearSlider) {
      carSpacerRearSlider->SetRange(0, 0);
      carSpacerRearSlider->SetValueWithoutNotify(0);
    }
  } else if (id == "s90s_hl") {
    range(carSpacerFrontSlider, -0.07f, 0.03f);
    range(carSpacerRearSlider, -0.07f, 0.03f);
  } else {
    range(carSpacerFrontSlider, -0.02f, 0.05f);
    range(carSpacerRearSlider, -0.02f, 0.05f);
  }
}

// Without a performance component it returns early, and the sliders and stored values stay as they
// were.
void CarPerformanceUI::GetSuspensionValue() {
  currentCar();
  CarCustomizationPerformance* performance = Performance();
  if (!performance) return;
  carFrontSuspensionValue = performance->carFrontSuspension;
  carRearSuspensionValue = performance->carRearSuspension;
  carCamberValue = performance->carCamber;
  carJantSizeValue = performance->carJantSize;
  info = performance->info;
  // Both axles share one pair of limits, derived from the front default. The pair is {maximum,
  // minimum} while SetRange takes the minimum first, hence index 1 before index 0 below.
  minmaxValue = CarCustomizationPerformance::SuspensionDownLimitCreate(info.carFrontSusDef);
  // Ranges first, so that a value outside the old range is not clamped on the way in; no handler runs here.
  for (const Ref<Slider>& slider : {carFrontSuspensionSlider, carRearSuspensionSlider}) {
    if (slider) slider->SetRange(minmaxValue[1], minmaxValue[0]);
  }
  if (carFrontSuspensionSlider) carFrontSuspensionSlider->SetValueWithoutNotify(carFrontSuspensionValue);
  if (carRearSuspensionSlider) carRearSuspensionSlider->SetValueWithoutNotify(carRearSuspensionValue);
  if (carCamberSlider) {
    carCamberSlider->SetRange(0, 8);
    carCamberSlider->SetValueWithoutNotify(carCamberValue);
  }
  if (carJantSizeSlider) {
    // These four ids stop at a scale of 1.01 instead of 1.09; the lower end is 0.92 for both
    // groups.
    const bool tall = IsAny(Database::Instance().CurrentCar(), {"raptor", "ranger", "mercedesx", "380sx"});
    carJantSizeSlider->SetRange(0.92f, tall ? 1.01f : 1.09f);
    carJantSizeSlider->SetValueWithoutNotify(carJantSizeValue);
  }
  // The spacers start from what the car carries, shown without an edit.
  SetSpec();
  if (carSpacerFrontSlider) carSpacerFrontSlider->SetValueWithoutNotify(performance->carSpacerFront);
  if (carSpacerRearSlider) carSpacerRearSlider->SetValueWithoutNotify(performance->carSpacerRear);
}

void CarPerformanceUI::OnEnableCarPerformenceSlider() {
  // Clearing first makes a repeated call harmless; otherwise one slider move would run its handler
  // twice.
  OnDisableCarPerformenceSlider();
  if (carFrontSuspensionSlider)
    carFrontSuspensionSlider->onValueChanged.Add(this, &CarPerformanceUI::CarFrontSliderChanged);
  if (carRearSuspensionSlider)
    carRearSuspensionSlider->onValueChanged.Add(this, &CarPerformanceUI::CarRearSliderChanged);
  if (carCamberSlider) carCamberSlider->onValueChanged.Add(this, &CarPerformanceUI::CarCamberSliderChanged);
  if (carJantSizeSlider) carJantSizeSlider->onValueChanged.Add(this, &CarPerformanceUI::CarJantSizeSliderChanged);
  if (carSpacerFrontSlider)
    carSpacerFrontSlider->onValueChanged.Add(this, &CarPerformanceUI::CarSpacerFrontSliderChanged);
  if (carSpacerRearSlider) carSpacerRearSlider->onValueChanged.Add(this, &CarPerformanceUI::CarSpacerRearSliderChanged);
}

void CarPerformanceUI::OnDisableCarPerformenceSlider() {
  for (const Ref<Slider>& slider : Sliders()) {
    // This empties the slider's whole event, so a listener added by another object goes too and
    // would have to be added again.
    if (slider) slider->onValueChanged.Clear();
  }
}

// Reads the garage's current car directly rather than the stored reference. If a step is missing,
// the old levels remain.
void CarPerformanceUI::GetUpgradeLevels() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  Ref<CarCustomization> shown = garage->currentCar->Get<CarCustomization>();
  if (!shown) return;
  powerLevel = shown->currentCarProperty.carCurrentPowerLvl;
  gripLevel = shown->currentCarProperty.carCurrentGripLvl;
  brakeLevel = shown->currentCarProperty.carCurrentBrakeLvl;
}

// One path for all six sliders, with the target field and the change method passed as member
// pointers. A front slider at 0.1 calls ChangedFrontSuspension(0.1), adds "CarFrontSuspension" to
// the cart and sets buyedCarProperty.carFrontSuspension to 0.1.
void CarPerformanceUI::Edit(const char* key, float CarProperty::*field, float value,
                            void (CarCustomizationPerformance::*change)(float)) {
  CarCustomizationPerformance* performance = Performance();
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  // Only a car with an edit copy (one the player owns) can be tuned.
  if (!performance || !market || market->carName.empty()) return;
  (performance->*change)(value);
  market->AddCart(key);
  market->buyedCarProperty.*field = value;
}

void CarPerformanceUI::CarFrontSliderChanged(float value) {
  // Stored before Edit, so the screen remembers the slider's position even when Edit turns the
  // change down. The other handlers do the same.
  carFrontSuspensionValue = value;
  Edit("CarFrontSuspension", &CarProperty::carFrontSuspension, value,
       &CarCustomizationPerformance::ChangedFrontSuspension);
}
void CarPerformanceUI::CarRearSliderChanged(float value) {
  carRearSuspensionValue = value;
  Edit("CarRearSuspension", &CarProperty::carRearSuspension, value,
       &CarCustomizationPerformance::ChangedRearSuspension);
}
void CarPerformanceUI::CarCamberSliderChanged(float value) {
  carCamberValue = value;
  Edit("CarCamber", &CarProperty::carCamber, value, &CarCustomizationPerformance::ChangedCamber);
}
void CarPerformanceUI::CarJantSizeSliderChanged(float value) {
  carJantSizeValue = value;
  Edit("CarJantSize", &CarProperty::carJantSize, value, &CarCustomizationPerformance::ChangedJantSize);
}
void CarPerformanceUI::CarSpacerFrontSliderChanged(float value) {
  // The range is applied again for the current car id before the value is recorded.
  SetSpec();
  carSpacerFrontValue = value;
  Edit("CarSpacerFront", &CarProperty::carSpacerFront, value, &CarCustomizationPerformance::ChangedSpacerFront);
}
void CarPerformanceUI::CarSpacerRearSliderChanged(float value) {
  SetSpec();
  carSpacerRearValue = value;
  Edit("CarSpacerRear", &CarProperty::carSpacerRear, value, &CarCustomizationPerformance::ChangedSpacerRear);
}

}  // namespace zt
