/*
 * Carries out dashboard clicks on the active car of KVD_SceneManager. OnClicked picks the action
 * by _buttonType, writes the new state straight into the car, updates the indicator arrows and
 * hazard lamp where they are concerned, and ends in Check, which repaints the button's face from
 * the car. The methods after Check change signals, beams, the seat belt prompt or the gear mode
 * without passing through OnClicked, and ChangeGear answers the gear slider that OnStart connects.
 */
#include "game/vehicle/kvd_ui_dashboard_button.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/quality.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/material_loader.h"

namespace zt {
namespace {

constexpr Color kDimmed{1, 1, 1, 0.382f};
constexpr Color kLit = Color::Hex(0xf2a516);

using Signals = KVD_CarControllerV3::IndicatorsOn;

void Paint(const Ref<Widget>& widget, Color color) {
  if (widget) widget->color = color;
}

}  // namespace

// Asked for anew on every call, so a button follows the registry when the active car changes.
Ref<KVD_CarControllerV3> KVD_UIDashboardButton::Car() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

void KVD_UIDashboardButton::OnStart() {
  if (_buttonType != ButtonType::Gear) return;
  // A slider that was not assigned is looked for among the children, inactive ones included.
  if (!gearSlider) gearSlider = Object().GetInChildren<Scrollbar>(Inactive::Include);
  if (gearSlider) gearSlider->onValueChanged.Add(this, &KVD_UIDashboardButton::ChangeGear);
}

void KVD_UIDashboardButton::OnEnable() { Check(); }

// Resets the display only; the car's indicatorsOn is left to the caller.
void KVD_UIDashboardButton::ClearArrows() {
  for (int i = 0; i < 2; ++i) {
    Show(SinyalOklariSetAcitve[i], false);
    Paint(SinyalOklari[i], kDimmed);
  }
}

void KVD_UIDashboardButton::ClearHazard() {
  Paint(HazardLightsList[0], kDimmed);
  if (HazardLightsList[1]) HazardLightsList[1]->Object().SetActive(false);
}

void KVD_UIDashboardButton::OnClicked() {
  Ref<KVD_CarControllerV3> car = Car();
  if (!car) return;
  switch (_buttonType) {
    case ButtonType::Start:
      car->KillOrStartEngine();
      // EmniyetAc sets this flag once it has shown its button, so later presses of Start skip it.
      if (!emniyetMi) EmniyetAc();
      break;
    case ButtonType::ABS:
      car->ABS = !car->ABS;
      break;
    case ButtonType::ESP:
      car->ESP = !car->ESP;
      break;
    case ButtonType::TCS:
      car->TCS = !car->TCS;
      break;
    case ButtonType::SH:
      car->steeringHelper = !car->steeringHelper;
      break;
    case ButtonType::Headlights:
      // Off, low, low and high, off.
      if (car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn) {
        car->highBeamHeadLightsOn = true;
        // LightOp gets true only in this step, when the high beam joins the low one; the other two
        // steps pass false.
        if (Ref<MaterialLoader> root = car->Get<MaterialLoader>()) root->LightOp(true);
      } else if (!car->lowBeamHeadLightsOn) {
        car->lowBeamHeadLightsOn = true;
        if (Ref<MaterialLoader> root = car->Get<MaterialLoader>()) root->LightOp(false);
      } else {
        car->lowBeamHeadLightsOn = false;
        car->highBeamHeadLightsOn = false;
        if (Ref<MaterialLoader> root = car->Get<MaterialLoader>()) root->LightOp(false);
      }
      break;
    case ButtonType::LeftIndicator:
    case ButtonType::RightIndicator: {
      const bool left = _buttonType == ButtonType::LeftIndicator;
      const Signals wanted = left ? Signals::Left : Signals::Right;
      ClearArrows();
      // Pressing the side that already signals cancels it. The arrows are dark by now, so only the
      // car's state is left to reset.
      if (car->indicatorsOn == wanted) {
        car->indicatorsOn = Signals::Off;
        break;
      }
      ClearHazard();
      // In both arrow lists index 0 is the right side and index 1 the left.
      Show(SinyalOklariSetAcitve[left ? 1 : 0], true);
      Paint(SinyalOklari[left ? 1 : 0], kLit);
      car->indicatorsOn = wanted;
      car->direkSignal = 1;
      Indicators("");
      break;
    }
    case ButtonType::Gear:
      break;
    case ButtonType::Low:
      Quality::SetLevel(1);
      break;
    case ButtonType::Med:
      Quality::SetLevel(3);
      break;
    case ButtonType::High:
      Quality::SetLevel(5);
      break;
    case ButtonType::GearUp:
      if (car->currentGear < car->totalGears - 1 && !car->changingGear) {
        // With six gears, gear 4 goes to 5, and 5 is the last. While the direction is -1 the step
        // leads to gear 0 instead of the next number.
        car->ChangingGearControl(car->direction == -1 ? 0 : car->currentGear + 1);
      }
      break;
    case ButtonType::GearDown:
      // Gear 0 is the lowest that this button asks for; -1 is requested through the slider in
      // ChangeGear.
      if (car->currentGear >= 1) car->ChangingGearControl(car->currentGear - 1);
      break;
    case ButtonType::HazardLights:
      if (car->indicatorsOn == Signals::All) {
        car->indicatorsOn = Signals::Off;
        ClearArrows();
        ClearHazard();
      } else {
        for (int i = 0; i < 2; ++i) {
          Show(SinyalOklariSetAcitve[i], true);
          Paint(SinyalOklari[i], kLit);
        }
        car->indicatorsOn = Signals::All;
        Indicators("");
        Paint(HazardLightsList[0], kLit);
        if (HazardLightsList[1]) HazardLightsList[1]->Object().SetActive(true);
      }
      break;
    case ButtonType::SlowMo:
      // The comparison is exact: any scale other than 0.2 is slowed to 0.2, and leaving slow
      // motion sets 1, not the scale that was in force before.
      Clock::SetTimeScale(Clock::TimeScale() == 0.2f ? 1.0f : 0.2f);
      break;
    case ButtonType::American:
      // aPark is worked out first, because the next line overwrites the state that it is derived
      // from.
      car->aPark = car->indicatorsOn != Signals::American;
      car->indicatorsOn = car->aPark ? Signals::American : Signals::Off;
      ClearArrows();
      ClearHazard();
      break;
  }
  Check();
}

void KVD_UIDashboardButton::Check() {
  Ref<KVD_CarControllerV3> car = Car();
  if (!face || !car) return;
  const auto flag = [&](bool on) { face->color = on ? colors::kWhite : Color(0.25f, 0.25f, 0.25f, 1); };
  switch (_buttonType) {
    case ButtonType::ABS:
      flag(car->ABS);
      break;
    case ButtonType::ESP:
      flag(car->ESP);
      break;
    case ButtonType::TCS:
      flag(car->TCS);
      break;
    case ButtonType::SH:
      flag(car->steeringHelper);
      break;
    case ButtonType::Headlights:
      // The high beam is tested first, so the face shows it even while the low beam is off, as
      // Selector can leave it.
      face->color = HeadLights[car->highBeamHeadLightsOn ? 2 : car->lowBeamHeadLightsOn ? 1 : 0];
      break;
    default:
      break;
  }
}

void KVD_UIDashboardButton::SteerSignal() {
  if (Ref<KVD_CarControllerV3> car = Car()) {
    car->indicatorsOn = Signals::Off;
    car->direkSignal = 0;
  }
  // The display is cleared even when there is no car to reset.
  ClearArrows();
  ClearHazard();
}

// The argument is not read. Every indicator lamp below the car is told, whichever side was chosen.
void KVD_UIDashboardButton::Indicators(const std::string&) {
  Ref<KVD_CarControllerV3> car = Car();
  if (!car) return;
  for (const Ref<KVD_Light>& lamp : car->Object().GetAllInChildren<KVD_Light>()) {
    if (lamp->lightType == KVD_Light::LightType::Indicator) lamp->KVD_Indicator();
  }
}

void KVD_UIDashboardButton::EmniyetAc() {
  // Without the button the flag stays false, so the next press of Start tries again. A missing
  // sound is only logged and does not hold the flag back.
  if (!EmniyetKemeriButon) return;
  EmniyetKemeriButon->SetActive(true);
  if (Ref<Selectable> press = EmniyetKemeriButon->Get<Selectable>()) press->interactable = true;
  if (EmniyetSes) {
    EmniyetSes->Play();
  } else {
    Log::Error("EMNIYET KEMERI SESI NULl");
  }
  emniyetMi = true;
}

void KVD_UIDashboardButton::StopAc() { Show(StopEngineButon, true); }

void KVD_UIDashboardButton::FarKapa() {
  if (Ref<KVD_CarControllerV3> car = Car()) {
    car->lowBeamHeadLightsOn = false;
    car->highBeamHeadLightsOn = false;
  }
}

void KVD_UIDashboardButton::Selector() {
  Ref<KVD_CarControllerV3> car = Car();
  // selectorMi marks a high beam lit here. One that was already on returns early without the mark,
  // so that SelectorOff does not put out a beam switched on by the headlight button.
  if (!car || car->highBeamHeadLightsOn) return;
  selectorMi = true;
  car->highBeamHeadLightsOn = true;
}

void KVD_UIDashboardButton::SelectorOff() {
  Ref<KVD_CarControllerV3> car = Car();
  if (!car || !car->highBeamHeadLightsOn || !selectorMi) return;
  selectorMi = false;
  car->highBeamHeadLightsOn = false;
}

void KVD_UIDashboardButton::OtoGear() {
  // This writes to the settings that all car controllers share, so the choice is not confined to
  // the current car.
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) settings->useAutomaticGear = true;
}

void KVD_UIDashboardButton::ManGear() {
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) settings->useAutomaticGear = false;
}

void KVD_UIDashboardButton::ChangeGear() {
  Ref<KVD_CarControllerV3> car = Car();
  if (!car || !gearSlider) return;
  // Splits the slider's travel into three positions: 0 gives 0, 0.3 gives ceil(0.6) = 1, 0.5 still
  // gives 1, and 0.6 gives ceil(1.2) = 2.
  const int position = Clamp(static_cast<int>(std::ceil(gearSlider->Value() * 2)), 0, 2);
  // Without this test, small slider moves within one position would request the same gear again
  // and again.
  if (position == gearDirection) return;
  gearDirection = position;
  car->SemiAutomaticGear = true;
  // Both outer positions clear NGear before they request a gear, -1 or 0; the middle one sets it
  // and requests none.
  if (position == 2) {
    car->NGear = false;
    car->ChangingGearControl(-1);
  } else if (position == 1) {
    car->NGear = true;
  } else {
    car->NGear = false;
    car->ChangingGearControl(0);
  }
}

}  // namespace zt
