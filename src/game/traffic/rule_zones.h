#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Puts the rule zones on a city's roads when it starts: a light rule and a zebra rule at every traffic light, a stop
/// zone at every stop sign and a speed zone at every speed-limit sign, each judging only the drivers that the light or
/// sign faces; direction markers under every lane for the wrong-way check; lane triggers on every carriageway of two
/// or more lanes; overtaking zones on the oncoming lane of long straight streets; and an approach trigger on every
/// road at every junction, which knows the turn from each other approach.
class CityRuleZones : public Component {
 public:
  float lightTriggerAhead = 4.3f;  ///< Metres past the stop line: where the car enters the junction.
  float crossingAhead = 2.2f;      ///< Metres past the stop line to the middle of the zebra.
  float crossingDepth = 2.6f;
  float stopZoneDepth = 8;
  float stopZoneWidth = 7.5f;
  float speedZoneWidth = 14;
  float laneWidth = 3.5f;          ///< Metres.
  float markerLength = 8;          ///< Metres of lane under one direction marker.
  float markerRise = 0.015f;       ///< Rise over run of a marker along its lane's direction.
  float markerDepth = -30;         ///< Metres: the markers lie under the ground, where only the rays meet them.
  float overtakingMinLength = 90;  ///< Metres: the shortest straight street with an overtaking zone.
  float laneTrim = 8;              ///< Metres at each end of a lane without lane triggers.

  /// How many zones of each kind were placed.
  int lights = 0, stops = 0, speedZones = 0, markers = 0, laneStretches = 0, overtakingZones = 0, approaches = 0;

  void Place();

 protected:
  void OnStart() override;

 private:
  void PlaceLights(SceneObject& root);
  void PlaceSigns(SceneObject& root);
  void PlaceLanes(SceneObject& root);
  void PlaceApproaches(SceneObject& root);
  bool placed_ = false;
};

}  // namespace zt
