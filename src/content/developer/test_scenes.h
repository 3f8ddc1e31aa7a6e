#pragma once

namespace zt {

/// Developer scenes: "PoolTest", an endless road of pooled tiles, and "MaxPlayerTest", a street that fills with cars
/// one button press at a time.
void AddTestScenes();

}  // namespace zt
