#pragma once

#include "engine/scene/scene_object.h"

namespace zt {

/// Puts the rule zones on a city's signalled approaches and signs when it starts: a light rule and a zebra rule at
/// every traffic light, a stop zone at every stop sign and a speed zone at every speed-limit sign. Each rule judges
/// only the drivers that the light or sign faces.
class CityRuleZones : public Component {
 public:
  float lightTriggerAhead = 4.3f;  ///< Metres past the stop line: where the car enters the junction.
  float crossingAhead = 2.2f;      ///< Metres past the stop line to the middle of the zebra.
  float crossingDepth = 2.6f;
  float stopZoneDepth = 8;
  float stopZoneWidth = 7.5f;
  float speedZoneWidth = 14;

  /// How many zones of each kind were placed.
  int lights = 0, stops = 0, speedZones = 0;

  void Place();

 protected:
  void OnStart() override;

 private:
  bool placed_ = false;
};

}  // namespace zt
