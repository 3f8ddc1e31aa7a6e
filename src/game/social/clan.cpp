/*
 * Pairs the members of the clan records with their JSON keys, one `Fields` per struct; the keys
 * belong to the wire format and must stay as they are when a member is renamed.
 */
#include "game/social/clan.h"

#include "engine/base/json_fields.h"

namespace zt {

void PlayerOfClan::Fields(JsonFields& f) {
  f("idnumber", idnumber);
  f("username", username);
  f("icon", icon);
  f("Xp", xp);
  f("rank", rank);
}

void Clan::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("clan_name", clanName);
  f("icon", icon);
  f("color", color);
  f("player_count", playerCount);
  f("maxplayer_count", maxplayerCount);
  f("weekly_xp", weeklyXp);
  f("clan_status", clanStatus);
  f("clan_description", clanDescription);
  f("clan_location", clanLocation);
  f("clan_visibility", clanVisibility);
  f("clan_hasprivate", clanHasPrivate);
  f("players_cache", players);
}

void ClanMessage::Fields(JsonFields& f) {
  // The sender's id goes under `idnumber`, the same key as a clan member's id.
  f("idnumber", playerId);
  f("username", playerName);
  f("message", message);
  f("message_id", messageId);
  f("rank", rank);
}

}  // namespace zt
