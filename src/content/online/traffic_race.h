#pragma once

namespace zt {

/// The online traffic-driving race: the scene "OnlineTrafficDriving", added over the ocean city for the mode "OTD",
/// with its levels, race screens and rows.
void AddTrafficRace();

}  // namespace zt
