#pragma once

namespace zt {

class RaceCountdown;
class SceneObject;

/// The street race of a room's city: its coordinator on a scene view, each city's row of start spots and its two
/// tracks of checkpoints, and on `canvas` the start banner, the count, the cancel button and the standings.
void AddStreetRace(SceneObject& services, SceneObject& canvas);
/// The start's count panel on `canvas`, hidden: shown, its animation counts 3, 2, 1 and "GO!" a second apart.
RaceCountdown& AddStreetRaceCountdown(SceneObject& canvas);

}  // namespace zt
