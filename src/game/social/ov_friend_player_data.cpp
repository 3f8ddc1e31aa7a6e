/*
 * Names a friend's fields for JSON, with keys spelled exactly like the members.
 */
#include "game/social/ov_friend_player_data.h"

#include "engine/base/json_fields.h"

namespace zt {

void OVFriendPlayerData::Fields(JsonFields& f) {
  f("username", username);
  f("idnumber", idnumber);
  f("icon", icon);
  f("Xp", Xp);
  f("issub", issub);
}

}  // namespace zt
