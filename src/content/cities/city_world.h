#pragma once

namespace zt {

class Scene;
class TrafficSpawner;
class TrafficSystem;
class WeatherSystem;
struct CityContext;

/// The city's life and the components that follow the player's options: walkers, crowds, spawn points, parked cars,
/// tunnels, rain and the weather settings.
void AddCityLife(Scene& scene, CityContext& city, TrafficSystem& traffic, WeatherSystem& weather,
                 TrafficSpawner& spawner);

}  // namespace zt
