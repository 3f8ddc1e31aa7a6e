#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace zt {

struct CityContext;
class Scene;
class Template;
class TrafficSystem;
class WeatherSystem;

/// The city's life and the components that follow the player's options: walkers, crowds, spawn points, parked cars,
/// tunnels, rain and the weather settings.
void AddCityLife(Scene& scene, CityContext& city, TrafficSystem& traffic, WeatherSystem& weather,
                 const std::vector<Asset<Template>>& trafficCars);

}  // namespace zt
