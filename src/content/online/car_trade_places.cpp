#include "content/online/car_trade_places.h"

#include "content/cities/road_network.h"

namespace zt {

CarTradePlaces CarTradePlacesOf(const RoadNetwork& city) {
  // Straight streets away from the tunnels, which a car can stop at.
  std::vector<int> roads;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    const Road& road = city.roads[i];
    if (road.tunnel || road.kind != RoadKind::Street || road.centre.size() != 2) continue;
    roads.push_back(i);
  }
  if (roads.empty()) return {};
  const auto road = [&](int sixth) { return roads.at(roads.size() * sixth / 6); };
  return {KerbSpot(city, road(1), 0.5f), KerbSpot(city, road(2), 0.5f), KerbSpot(city, road(3), 0.35f),
          KerbSpot(city, road(3), 0.75f)};
}

}  // namespace zt
