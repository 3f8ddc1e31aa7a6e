/*
 * Lets the player shift the cockpit eye point and the steering wheel with sliders, previewing each
 * move on the car. On enable, each screen finds the player's car body, sets its sliders up from
 * the car's values and then listens to them. A slider change writes the current value (CVal) and
 * raises the car's OnUpdateCam flag; save copies current into saved (BVal) and into the car's
 * record. Save, reset and close lower the flag again.
 */
#include "game/vehicle/position_screens.h"

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

// Gives an empty reference when there is no scene manager or no active vehicle, which the screens
// take as nothing to adjust.
Ref<CarBodyController> PlayerBody() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return {};
  return registry->activePlayerVehicle->Get<CarBodyController>();
}

std::string CarIdOf(const Ref<CarBodyController>& car) {
  Ref<CarCustomization> customization = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  return customization ? customization->currentCarName : std::string();
}

// Accepts the two limits in either order. The value is set without notifying, so that filling in a
// slider does not count as a move by the player.
void SetUp(const Ref<Slider>& slider, float low, float high, float value) {
  if (!slider) return;
  slider->SetRange(std::min(low, high), std::max(low, high));
  slider->SetValueWithoutNotify(value);
}

/// Shows an entry button as usable or not.
void Offer(const Ref<Button>& button, bool usable, const Ref<Widget>& icon, const Ref<Widget>& label, Color on,
           Color off) {
  if (button) button->interactable = usable;
  if (icon) icon->color = usable ? on : off;
  if (label) label->color = usable ? on : off;
}

// No driver model sits in the cockpit while driving, so the eye point is always the car's own.
bool InCockpit() { return Database::Instance().CurrentCamera() == 2; }

}  // namespace

// ---- HoodPositionController

float HoodPositionController::SliderValue(const Ref<Slider>& slider) { return slider->Value(); }

// Sets both entry buttons, but the icon and label follow only the eye point's own button. The
// wheel button is also refused for the car "avtr".
void HoodPositionController::ButtonCont() {
  Offer(HPB, InCockpit(), icon, label, activeColor, disabledColor);
  const bool wheel = InCockpit() && Database::Instance().CurrentCar() != "avtr";
  if (SWB) SWB->interactable = wheel;
}

void HoodPositionController::OnEnable() {
  // Comes before the listeners are added, so setting up the ranges cannot reach the change
  // handlers.
  GetHoodValues();
  if (hSlider) hSlider->onValueChanged.Add(this, &HoodPositionController::HeightHoodSliderChanged);
  if (wSlider) wSlider->onValueChanged.Add(this, &HoodPositionController::WeightHoodSliderChanged);
  if (xSlider) xSlider->onValueChanged.Add(this, &HoodPositionController::XeightHoodSliderChanged);
}

void HoodPositionController::OnDisable() {
  for (const Ref<Slider>& slider : {hSlider, wSlider, xSlider}) {
    // Drops every listener of the slider, so opening the screen again does not leave two calls for
    // one move.
    if (slider) slider->onValueChanged.Clear();
  }
}

void HoodPositionController::GetHoodValues() {
  car = PlayerBody();
  if (!car) return;
  const std::string id = CarIdOf(car);
  // The sliders are built once per car: reopening the screen with the same id keeps the values in
  // place, and another id forces a new setup.
  if (id != cName) createHoodD = false;
  cName = id;
  if (createHoodD) return;
  const Vec3 base = car->BaseHood;
  hBVal = hCVal = base.y;
  wBVal = wCVal = base.z;
  xBVal = xCVal = base.x;
  SetUp(hSlider, car->yMin, car->yMax, base.y);
  SetUp(wSlider, car->zMax, car->zMin, base.z);
  // Sideways the range is uneven: a base of -0.35 m gives -0.41 to -0.26.
  SetUp(xSlider, base.x - 0.06f, base.x + 0.09f, base.x);
  createHoodD = true;
}

// Writes all three current values at once, so moving one slider keeps what the other two have set.
void HoodPositionController::Place() {
  if (!car || !car->hoodCam) return;
  car->OnUpdateCam = true;
  car->hoodCam->SetLocalPosition({xCVal, hCVal, wCVal});
}

void HoodPositionController::UpdateHoodY(float value) {
  hCVal = value;
  Place();
}

void HoodPositionController::UpdateHoodZ(float value) {
  wCVal = value;
  Place();
}

void HoodPositionController::UpdateHoodX(float value) {
  xCVal = value;
  Place();
}

void HoodPositionController::CloseHoodConfig() {
  if (!car) return;
  car->OnUpdateCam = false;
  // Undoes the preview with the saved values. The current values and the sliders are left as they
  // were.
  if (car->hoodCam) car->hoodCam->SetLocalPosition({xBVal, hBVal, wBVal});
}

// Needs a car; both callers check for one first. In the record, height is y, weight is z and
// xeight is x.
void HoodPositionController::Store(Vec3 eye) {
  car->StoreRecord([eye](CarProperty& record) {
    record.carHoodHeight = eye.y;
    record.carHoodWeight = eye.z;
    record.carHoodXeight = eye.x;
  });
}

void HoodPositionController::SaveHoodConfig() {
  if (!car) return;
  car->OnUpdateCam = false;
  Store({xCVal, hCVal, wCVal});
  hBVal = hCVal;
  wBVal = wCVal;
  xBVal = xCVal;
  // BaseHood is what GetHoodValues reads at the next setup, so it has to follow the saved point.
  car->BaseHood = {xCVal, hCVal, wCVal};
}

void HoodPositionController::ResetHoodConfig() {
  if (!car) return;
  car->OnUpdateCam = false;
  const Vec3 factory = car->RealBaseHood;
  // Set directly rather than through Place, which would raise OnUpdateCam again.
  if (car->hoodCam) car->hoodCam->SetLocalPosition(factory);
  Store(factory);
  hBVal = hCVal = factory.y;
  wBVal = wCVal = factory.z;
  xBVal = xCVal = factory.x;
  car->BaseHood = factory;
  // Without notifying, since the change handlers would start a new preview right after the reset.
  for (const auto& [slider, value] : {std::pair{hSlider, factory.y}, {wSlider, factory.z}, {xSlider, factory.x}}) {
    if (slider) slider->SetValueWithoutNotify(value);
  }
}

// ---- SwheelPositionController

void SwheelPositionController::ButtonCont() {
  Offer(SWB, InCockpit() && Database::Instance().CurrentCar() != "avtr", icon, label, activeColor, disabledColor);
}

void SwheelPositionController::OnEnable() {
  GetSValues();
  // The tilt slider is hidden for "truck" and shown again for other cars, as the same object
  // serves them all.
  if (hSlider) hSlider->Object().SetActive(Database::Instance().CurrentCar() != "truck");
  if (jSlider) jSlider->onValueChanged.Add(this, &SwheelPositionController::JeightSWSliderChanged);
  if (hSlider) hSlider->onValueChanged.Add(this, &SwheelPositionController::HeightSWSliderChanged);
  if (wSlider) wSlider->onValueChanged.Add(this, &SwheelPositionController::WeightSWSliderChanged);
}

void SwheelPositionController::OnDisable() {
  for (const Ref<Slider>& slider : {jSlider, hSlider, wSlider}) {
    if (slider) slider->onValueChanged.Clear();
  }
}

void SwheelPositionController::GetSValues() {
  car = PlayerBody();
  if (!car) return;
  const std::string id = CarIdOf(car);
  if (id != cName) createSWD = false;
  cName = id;
  if (createSWD) return;
  // Kept for ResetHoodConfig, which returns to this pose. Height and depth come from the
  // position's y and z, the tilt from the rotation's x.
  tempPos = car->BaseSWPos;
  tempRot = car->BaseSWRot;
  jBVal = jCVal = tempPos.y;
  hBVal = hCVal = tempRot.x;
  wBVal = wCVal = tempPos.z;
  const float tilt = tempRot.x;
  // ReverSW picks which side of the present tilt gets more room. At a tilt of 20, case 0 allows 16
  // to 29 and case 1 allows 11 to 24; an unlisted value keeps the slider's existing range.
  switch (car->ReverSW) {
    case 0:
      SetUp(hSlider, tilt - 4, tilt + 9, tilt);
      break;
    case 1:
      SetUp(hSlider, tilt - 9, tilt + 4, tilt);
      break;
    case 2:
      SetUp(hSlider, tilt - 1, tilt + 2, tilt);
      break;
    default:
      if (hSlider) hSlider->SetValueWithoutNotify(tilt);
      break;
  }
  const float y = tempPos.y;
  const float z = tempPos.z;
  // Height spans the same distance both ways round y, while depth takes its two limits as given.
  const auto set = [&](float height, float low, float high) {
    SetUp(jSlider, y - height, y + height, y);
    SetUp(wSlider, low, high, z);
  };
  switch (car->SwScale) {
    // SwScale picks ranges to suit the scale of the wheel's local position. In case 2 a depth of
    // -0.5 may go from -0.56 to -0.5, so the starting depth is the upper end; case 0 has fixed
    // limits except for "macan".
    case 0:
      if (id == "macan") {
        set(7, z - 7, z);
      } else {
        set(7, -20, 0);
      }
      break;
    case 1:
      set(0.5f, -0.2f, 0);
      break;
    case 2:
      set(0.5f, z - 0.06f, z);
      break;
    case 3:
      set(0.5f, z - 1.2f, z);
      break;
    case 4:
      set(0.02f, z - 0.04f, z);
      break;
    case 5:
      set(7, z - 0.2f, z);
      break;
    default:
      if (jSlider) jSlider->SetValueWithoutNotify(y);
      if (wSlider) wSlider->SetValueWithoutNotify(z);
      break;
  }
  createSWD = true;
}

void SwheelPositionController::JeightSWSliderChanged() {
  if (jSlider) UpdateHoodJ(jSlider->Value());
}
void SwheelPositionController::HeightSWSliderChanged() {
  if (hSlider) UpdateHoodY(hSlider->Value());
}
void SwheelPositionController::WeightSWSliderChanged() {
  if (wSlider) UpdateHoodZ(wSlider->Value());
}

void SwheelPositionController::UpdateHoodJ(float value) {
  if (!car) return;
  car->OnUpdateCam = true;
  jCVal = value;
  Log::Error("45454");
  if (car->m_SwheelHIGH) {
    const Vec3 at = car->m_SwheelHIGH->LocalPosition();
    // Sideways the wheel stays where it is, and depth comes from wCVal so that an earlier depth
    // move survives.
    car->m_SwheelHIGH->SetLocalPosition({at.x, value, wCVal});
  }
}

void SwheelPositionController::UpdateHoodY(float value) {
  // The tilt is kept but does not turn the wheel.
  if (!car) return;
  car->OnUpdateCam = true;
  hCVal = value;
}

void SwheelPositionController::UpdateHoodZ(float value) {
  if (!car) return;
  car->OnUpdateCam = true;
  wCVal = value;
  if (car->m_SwheelHIGH) {
    const Vec3 at = car->m_SwheelHIGH->LocalPosition();
    car->m_SwheelHIGH->SetLocalPosition({at.x, jCVal, value});
  }
}

void SwheelPositionController::CloseHoodConfig() {
  if (car) car->OnUpdateCam = false;
}

// The record's names do not match the sliders' words: carSWHeight holds the tilt, carSWWeight the
// depth and carSWJeight the height.
void SwheelPositionController::Store(float tilt, float depth, float height) {
  car->StoreRecord([=](CarProperty& record) {
    record.carSWHeight = tilt;
    record.carSWWeight = depth;
    record.carSWJeight = height;
  });
}

void SwheelPositionController::SaveHoodConfig() {
  if (!car) return;
  car->OnUpdateCam = false;
  // The tilt is stored with the rest, although moving its slider shows no change on the wheel.
  Store(hCVal, wCVal, jCVal);
  jBVal = jCVal;
  hBVal = hCVal;
  wBVal = wCVal;
}

void SwheelPositionController::ResetHoodConfig() {
  if (!car) return;
  car->OnUpdateCam = false;
  // Puts the wheel back in one step, x included, then brings record, saved values and sliders to
  // the same pose.
  if (car->m_SwheelHIGH) car->m_SwheelHIGH->SetLocalPosition(tempPos);
  Store(tempRot.x, tempPos.z, tempPos.y);
  jBVal = jCVal = tempPos.y;
  hBVal = hCVal = tempRot.x;
  wBVal = wCVal = tempPos.z;
  for (const auto& [slider, value] : {std::pair{jSlider, tempPos.y}, {hSlider, tempRot.x}, {wSlider, tempPos.z}}) {
    if (slider) slider->SetValueWithoutNotify(value);
  }
}

// ---- WheelTransform

void WheelTransform::OnWake() {
  // Runs once on waking, so children added later keep the layer they came with.
  for (int i = 0; i < Object().ChildCount(); ++i) Object().Child(i).SetLayer(layer::kWheel);
}

}  // namespace zt
