#pragma once

#include "engine/scene/component.h"
#include "game/traffic/bus_stop_script.h"

namespace zt {

class ParkRaceBusStopAreaScript;

/// A stop of the parking race. The race controller opens the stops of the player's order one after another; the
/// stop's area reports the parked car here, and an open stop passes it on to the controller.
class ParkRaceBusStopScript : public Component {
 public:
  Ref<SceneObject> startPoint;  ///< Carries the `ParkRaceStartPointScript`; set by the controller.
  bool enabled = true;          ///< The stop is the open one and may report.
  Ref<ParkRaceBusStopAreaScript> area;

  void StopDetected(ParkRaceBusStopAreaScript& detectedBy);

 protected:
  void OnWake() override;
};

/// The trigger box of a parking race stop: the offline stops' area, reporting to the race's stop and leaving the
/// navigation's route alone. The car counts once it rests inside the tolerance box, lined up with the area's yaw + 90
/// degrees either way round.
class ParkRaceBusStopAreaScript : public BusStopAreaScript {
 public:
  ParkRaceBusStopAreaScript() { guidesRoute = false; }

  void StopDetected() override;
};

}  // namespace zt
