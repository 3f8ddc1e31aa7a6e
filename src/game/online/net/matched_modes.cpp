/*
 * Keeps the queue's modes in one constant table and searches it row by row, by room type or by
 * running mode; the pointers it returns lead into that table and stay valid for the whole run.
 */
#include "game/online/net/matched_modes.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace zt::matched_modes {

namespace {

constexpr MatchedMode kModes[] = {
    {"ParkingRace", "ParkingRace", "ocean_city_dusk", "PARKINGRACE", "PARKING RACE"},
    {"OTD", "OTD", "ocean_city_dusk", "OnlineTrafficDriving", "TRAFFIC RACE"},
    {"OBR", "OBR", "OnlineBattleRoyale", "", "BATTLE ROYALE"},
    {"OBR_2V2", "OBR", "OnlineBattleRoyale", "", "BATTLE ROYALE 2V2"},
    {"GroupTest", "GroupTest", "GroupTest", "", "GROUP TEST"},
};

}  // namespace

std::span<const MatchedMode> All() { return kModes; }

const MatchedMode* OfRoomType(std::string_view roomType) {
  const auto found = std::ranges::find(kModes, roomType, &MatchedMode::roomType);
  return found == std::end(kModes) ? nullptr : found;
}

// Two rows share the mode "OBR" and the search stops at the first, so "OBR" gives the OBR row and
// not OBR_2V2.
const MatchedMode* OfCurrentMode(std::string_view currentMode) {
  const auto found = std::ranges::find(kModes, currentMode, &MatchedMode::currentMode);
  return found == std::end(kModes) ? nullptr : found;
}

bool Playable(const MatchedMode& mode) {
  return Scenes::Exists(mode.mapScene) && (mode.modeScene.empty() || Scenes::Exists(mode.modeScene));
}

}  // namespace zt::matched_modes
