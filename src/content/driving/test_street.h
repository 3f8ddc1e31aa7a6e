#pragma once

namespace zt {

/// Registers the developer scene "TestStreet": a long straight street with a loop of road round a block, to try
/// the cars on without a city.
void AddTestStreetScene();

}  // namespace zt
