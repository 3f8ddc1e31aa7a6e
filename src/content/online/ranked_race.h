#pragma once

namespace zt {

/// Registers the ranked one-against-one race: the ranked panel that the online screen opens (search, car list, the
/// way to the ranked profile), the scene "OnlineRankedRace" that a ranked map adds over itself (the race's controller,
/// registry, handshake and screens), and their pictures.
void AddRankedRace();

}  // namespace zt
