#pragma once

#include <string>
#include <vector>

#include "game/online/ranked/online_ranked_race_map_info.h"

namespace zt {

class SceneObject;

/// Registers the ranked map scenes (see `RankedMapNames`) and the bot race's templates. Each map is the land, road and
/// roadside of one course; in the mode "RankedRacing" it adds the race scene "OnlineRankedRace" over itself.
void AddRankedTracks();

/// One map's race objects, as `AddRankedTrackObjects` made them.
struct RankedTrackObjects {
  std::string map;
  OnlineRankedRaceMapInfo info;
};

/// Builds every ranked map's race objects under `parent`, for the race scene: each map's start grid, finish arch,
/// checkpoint gates, waypoint route and its intro flight. Each map's `mapParentObject` starts inactive, and both
/// finishes inside it too.
///
/// Triggers carry these tags: "OnlineRankedRacingCheckpoint" (named "Checkpoint1", "Checkpoint2", …),
/// "OnlineRankedRacingEndObject" (the player's finish) and "OnlineRankedRacingBotEndObject" (the bot's).
std::vector<RankedTrackObjects> AddRankedTrackObjects(SceneObject& parent);

/// The race intro: a camera that flies over the active map's course and settles behind the grid. It starts inactive;
/// once shown, its flight ends in `KVD_FOVForCinematicCamera::EndAnimatonForOnlineRankedRace`.
SceneObject& AddRankedIntroCamera(SceneObject& parent);

}  // namespace zt
