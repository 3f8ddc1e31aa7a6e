/*
 * Maps the presence record's members to the JSON keys they travel under.
 */
#include "game/social/player_status.h"

#include "engine/base/json_fields.h"

namespace zt {

void PlayerStatus::Fields(JsonFields& f) {
  f("state", playerState);
  f("room_info", roomInfo);
  f("levelName", levelName);
  f("username", username);
}

}  // namespace zt
