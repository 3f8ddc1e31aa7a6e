/*
 * Passes a parked car's report up from the trigger area to its stop and on to the race controller,
 * which decides whether it scores.
 */
#include "game/online/parking/park_race_bus_stop_script.h"

#include "engine/scene/scene_object.h"
#include "game/online/parking/park_race_start_point_script.h"

namespace zt {

void ParkRaceBusStopScript::OnWake() {
  if (!area) area = Object().GetInChildren<ParkRaceBusStopAreaScript>(Inactive::Include);
}

void ParkRaceBusStopScript::StopDetected(ParkRaceBusStopAreaScript& detectedBy) {
  // A closed stop, or one without its controller's object, drops the report.
  if (!enabled || !startPoint) return;
  if (Ref<ParkRaceStartPointScript> race = startPoint->Get<ParkRaceStartPointScript>()) {
    race->NextStop(*this, &detectedBy);
  }
}

void ParkRaceBusStopAreaScript::StopDetected() {
  if (Ref<ParkRaceBusStopScript> stop = Object().GetInParents<ParkRaceBusStopScript>()) stop->StopDetected(*this);
}

}  // namespace zt
