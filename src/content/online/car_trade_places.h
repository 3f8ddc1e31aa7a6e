#pragma once

#include "content/online/mission_places.h"

namespace zt {

struct RoadNetwork;

/// Where a city's car valet, online garage and car sale point stand: each at a kerb of a road of its own, the garage's
/// exit further along its entrance's road, out of the entrance's zone.
struct CarTradePlaces {
  Spot salePoint;
  Spot valetZone;
  Spot garageEntrance;
  Spot garageExit;
};

CarTradePlaces CarTradePlacesOf(const RoadNetwork& city);

}  // namespace zt
