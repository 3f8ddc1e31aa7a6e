#include "content/cities/city_world.h"

#include "content/cities/city_parts.h"

namespace zt {

void AddCityLife(Scene& /*scene*/, CityContext& /*city*/, TrafficSystem& /*traffic*/, WeatherSystem& /*weather*/,
                 TrafficSpawner& /*spawner*/) {}

}  // namespace zt
