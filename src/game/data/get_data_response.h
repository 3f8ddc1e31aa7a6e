#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/backend/response.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

/// The backend's answer to "GET_USER": the cloud copy of the profile and the server's own state of the player.
struct GetDataResponse : Response {
  int code = 0;  ///< 2 with "banned", 9 with "RESET USER".
  std::string user_id;
  std::string idnumber;
  int LastSaveNo = 0;               ///< 0 when the server holds no copy.
  std::optional<std::string> Data;  ///< The profile JSON.
  OrderedMap<std::string, std::string> infos;
  std::string this_weeks_car;
  std::optional<Json> gift;
  std::optional<Json> clanGift;
  std::optional<Json> dataToRestore;
  std::optional<std::vector<std::string>> updateRewardRedeemedVersions;
  std::vector<OVFriendPlayerData> friendInfos;
  std::string username;
  int inviteCompleteFriendCount = 0;
  std::optional<std::string> time;  ///< Server time.
  std::string clanId;
  int banType = -1;
  bool inviteRedeemed = false;
  std::optional<std::string> banEndDate;  ///< UTC.
  bool canReceiveSonata = false;
  bool canReceiveXtrail = false;
  std::optional<std::vector<std::string>> completedMissionKeys;
  int rankWinCount = 0;
  int rankLoseCount = 0;
  int rankedPoints = -1;  ///< -1 while placement is not done.
  std::vector<std::string> social_rewards;
  bool isDailyMissionRefreshed = false;
  float dailyQuestCounter = 14400;  ///< Seconds.
  std::vector<int> dailyRewardCounter;
  std::optional<Json> ztPassInfos;                 ///< The season pass record, read by the pass.
  OrderedMap<std::string, Json> gameMissionInfos;  ///< Game mission progress by mission key.

  bool Banned() const { return code == 2 && description == "banned"; }
  bool ResetOrdered() const { return code == 9 && description == "RESET USER"; }

  void Fields(JsonFields& f) {
    f("code", code);
    f("user_id", user_id);
    f("idnumber", idnumber);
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
    Response::Fields(f);
  }
};

}  // namespace zt
