#pragma once

namespace zt {

/// Registers the two city scenes, "BigCityMeshCombine" and "ocean_city_dusk", and the templates they use.
void AddCities();

}  // namespace zt
