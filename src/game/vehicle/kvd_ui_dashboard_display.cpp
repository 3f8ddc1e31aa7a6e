/*
 * Keeps the dashboard's texts and lamp colours in step with the player's car by polling. OnWake
 * finds the gauge driver, enabling starts the Display routine, and that routine calls Refresh,
 * which reads both the gauge driver and the car controller reached through the scene manager.
 * Nothing here writes back to the car. A missing label or lamp is skipped, so a dashboard may
 * carry just some of them.
 */
#include "game/vehicle/kvd_ui_dashboard_display.h"

#include <fmt/format.h>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/core/language_handler.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kDark{0.1f, 0, 0, 1};

void Lamp(const Ref<Widget>& lamp, bool on, Color lit, Color unlit = colors::kWhite) {
  if (lamp) lamp->color = on ? lit : unlit;
}

}  // namespace

void KVD_UIDashboardDisplay::OnWake() {
  inputs = Get<KVD_DashboardInputs>();
  if (!inputs) SetEnabled(false);
}

void KVD_UIDashboardDisplay::OnEnable() {
  // Ends the loop left from an earlier enable, so two refresh loops never run side by side.
  StopAllRoutines();
  StartRoutine(Display(), "Display");
}

Routine KVD_UIDashboardDisplay::Display() {
  while (true) {
    Refresh();
    co_await Seconds(0.04);
  }
}

void KVD_UIDashboardDisplay::Refresh() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Without a player car the labels and lamps keep what they last showed.
  if (!inputs || !registry || !registry->activePlayerVehicle) return;
  const KVD_CarControllerV3& car = *registry->activePlayerVehicle;
  const KVD_DashboardInputs& d = *inputs;
  if (RPMLabel) RPMLabel->text = fmt::format("{:.0f}", d.RPM);
  const Asset<KVD_Settings> settings = KVD_Settings::Instance();
  const bool mph = settings && settings->units == KVD_Settings::Units::MPH;
  // The factor turns 100 km/h into 62 mph.
  if (KMHLabel) KMHLabel->text = fmt::format("{:.0f}{}", mph ? d.KMH * 0.62f : d.KMH, mph ? MPHString : KMHString);
  if (GearLabel) {
    // Gear counts from zero, so 0 shows as "1". During a change with NGear false neither branch
    // runs and the old text stays, as it also does when NGear is set and Gear is above 1.
    if (!d.NGear && !car.changingGear) {
      GearLabel->text = car.direction == 1 ? fmt::format("{}", d.Gear + 1) : "R";
    } else if (d.NGear && d.Gear <= 1) {
      GearLabel->text = "P";
    }
  }
  if (recordingLabel) {
    switch (registry->recordMode) {
      case KVD_SceneManager::RecordMode::Record:
        recordingLabel->Object().SetActive(true);
        recordingLabel->text = LanguageHandler::GetString("Recording");
        recordingLabel->color = kRed;
        break;
      case KVD_SceneManager::RecordMode::Play:
        recordingLabel->Object().SetActive(true);
        recordingLabel->text = LanguageHandler::GetString("Playing");
        recordingLabel->color = Color{0, 1, 0, 1};
        break;
      case KVD_SceneManager::RecordMode::Neutral:
        recordingLabel->Object().SetActive(false);
        recordingLabel->text.clear();
        break;
    }
  }
  Lamp(ABS, car.ABSAct, kRed);
  Lamp(ESP, car.ESPAct, kRed);
  Lamp(Park, car.handbrakeInput > 0.1f, kRed);
  Lamp(Headlights, car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn, Color{0, 1, 0, 1});
  Lamp(heatIndicator, car.engineHeat >= 100, kRed, kDark);
  // With a maximum of 7000 rpm the lamp lights from 6500.
  Lamp(rpmIndicator, car.engineRPM >= car.maxEngineRPM - 500, kRed, kDark);
  // The arrows are drawn as a pair or not at all; NoColor goes in as the lit colour and FullColor
  // as the unlit one.
  if (leftIndicator && rightIndicator) {
    using I = KVD_CarControllerV3::IndicatorsOn;
    switch (car.indicatorsOn) {
      case I::Off:
        Lamp(leftIndicator, false, NoColor, FullColor);
        Lamp(rightIndicator, false, NoColor, FullColor);
        break;
      case I::Right:
        Lamp(leftIndicator, false, NoColor, FullColor);
        Lamp(rightIndicator, true, NoColor, FullColor);
        break;
      case I::Left:
        Lamp(leftIndicator, true, NoColor, FullColor);
        Lamp(rightIndicator, false, NoColor, FullColor);
        break;
      case I::All:
        Lamp(leftIndicator, true, NoColor, FullColor);
        Lamp(rightIndicator, true, NoColor, FullColor);
        break;
      // Leaves both lamps in the colour they already had.
      case I::American:
        break;
    }
  }
}

}  // namespace zt
