/*
 * Pairs the members of the user reply with the JSON keys they travel under, then hands over to the
 * base reply for the members shared by other answers.
 */
#include "game/data/get_data_response.h"

#include "engine/base/json_fields.h"

namespace zt {

void GetDataResponse::Fields(JsonFields& f) {
  f("code", code);
  f("user_id", user_id);
  f("idnumber", idnumber);
  // Key and member names differ in places, as here. The string must match what the backend sends,
  // so renaming a member must leave its key alone.
  f("save_number", LastSaveNo);
  f("game_data", Data);
  f("infos", infos);
  f("this_weeks_car", this_weeks_car);
  f("gift", gift);
  f("clan_gift", clanGift);
  f("data_to_restore", dataToRestore);
  f("update_reward_redeemed_versions", updateRewardRedeemedVersions);
  f("friend_infos", friendInfos);
  f("username", username);
  f("success_count", inviteCompleteFriendCount);
  f("time", time);
  f("clan_id", clanId);
  f("ban_type", banType);
  f("invite_redeemed", inviteRedeemed);
  f("ban_end_date", banEndDate);
  f("can_receive_sonata", canReceiveSonata);
  f("can_receive_xtrail", canReceiveXtrail);
  f("completed_mission_keys", completedMissionKeys);
  f("win_count", rankWinCount);
  f("lose_count", rankLoseCount);
  f("ranked_points", rankedPoints);
  f("social_rewards", social_rewards);
  f("is_daily_mission_refreshed", isDailyMissionRefreshed);
  f("daily_mission_finish", dailyQuestCounter);
  f("daily_reward_counter", dailyRewardCounter);
  f("zt_pass_infos", ztPassInfos);
  f("game_mission_infos", gameMissionInfos);
  // `Banned()` and `ResetOrdered()` test `description`, which is not listed above, so the base
  // fields have to be visited too.
  Response::Fields(f);
}

}  // namespace zt
