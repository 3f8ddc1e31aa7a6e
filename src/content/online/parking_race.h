#pragma once

namespace zt {

/// Registers the parking race's scene "PARKINGRACE", which the ocean city at dusk adds over itself when a matched
/// room of two plays it: the harbour deck with its two courses of bays, the race's camera, controls and screens.
void AddParkingRace();

}  // namespace zt
