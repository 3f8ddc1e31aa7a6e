/*
 * Binds a mission record's members to the JSON keys its saved progress uses.
 */
#include "game/progression/game_mission_save.h"

#include "engine/base/json_fields.h"

namespace zt {

void GameMissionSave::Fields(JsonFields& f) {
  f("missionKey", missionKey);
  f("missionCurrentValue", missionCurrentValue);
  f("missionIsCompleted", missionIsCompleted);
}

}  // namespace zt
