/*
 * Binds the pass structures to their JSON keys, with the player's part nested inside the season.
 */
#include "game/progression/pass/zt_pass_infos.h"

#include "engine/base/json_fields.h"

namespace zt {

// GiftType is stored as a number, so reordering the enumerators would change what existing gifts
// grant.
void PassGiftBaseInfo::Fields(JsonFields& f) {
  f("no", no);
  f("giftId", giftId);
  f("title", title);
  f("imageSprite", imageSprite);
  f("giftName", giftName);
  f("goldcashCount", goldcashCount);
  f("assetType", assetType);
  f("GiftType", GiftType);
}

void PlayerZTPassInfos::Fields(JsonFields& f) {
  f("redeemed_normal_gifts", redeemedNormalGifts);
  f("redeemed_gold_gifts", redeemedGoldGifts);
  f("current_points", currentPoints);
  f("pass_exclusive", isExclusive);
}

// Keys are independent of member names: renaming currSeasonName is harmless, while changing
// "curr_season_name" breaks the match with the backend.
void ZTPassInfos::Fields(JsonFields& f) {
  f("end_date", expireDate);
  f("curr_season_name", currSeasonName);
  f("gold_gifts", goldGifts);
  f("normal_gifts", normalGifts);
  f("pass_level_points", passLevelPoints);
  f("pass_skip_level_prices", passSkipLevelPrices);
  f("player_pass_infos", playerPassInfos);
}

}  // namespace zt
