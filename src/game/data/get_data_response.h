#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/backend/response.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

/// The backend's answer to "GET_USER": the cloud copy of the profile and the server's own state of the player.
struct GetDataResponse : Response {
  int code = 0;  ///< 2 with "banned", 9 with "RESET USER".
  std::string user_id;
  std::string idnumber;
  int save_number = 0;                   ///< 0 when the server holds no copy.
  std::optional<std::string> game_data;  ///< The profile JSON.
  OrderedMap<std::string, std::string> infos;
  std::string this_weeks_car;
  std::optional<Json> gift;
  std::optional<Json> clan_gift;
  std::optional<Json> data_to_restore;
  std::optional<std::vector<std::string>> update_reward_redeemed_versions;
  std::vector<OVFriendPlayerData> friend_infos;
  std::string username;
  int success_count = 0;
  std::optional<std::string> time;  ///< Server time.
  std::string clan_id;
  int ban_type = -1;
  bool invite_redeemed = false;
  std::optional<std::string> ban_end_date;  ///< UTC.
  bool can_receive_sonata = false;
  bool can_receive_xtrail = false;
  std::optional<std::vector<std::string>> completed_mission_keys;
  int win_count = 0;
  int lose_count = 0;
  int ranked_points = -1;  ///< -1 while placement is not done.
  std::vector<std::string> social_rewards;
  bool is_daily_mission_refreshed = false;
  float daily_mission_finish = 14400;  ///< Seconds.
  std::vector<int> daily_reward_counter;
  std::optional<Json> zt_pass_infos;  ///< The season pass record, read by the pass.

  bool Banned() const { return code == 2 && description == "banned"; }
  bool ResetOrdered() const { return code == 9 && description == "RESET USER"; }

  void Fields(JsonFields& f) {
    f("code", code);
    f("user_id", user_id);
    f("idnumber", idnumber);
    f("save_number", save_number);
    f("game_data", game_data);
    f("infos", infos);
    f("this_weeks_car", this_weeks_car);
    f("gift", gift);
    f("clan_gift", clan_gift);
    f("data_to_restore", data_to_restore);
    f("update_reward_redeemed_versions", update_reward_redeemed_versions);
    f("friend_infos", friend_infos);
    f("username", username);
    f("success_count", success_count);
    f("time", time);
    f("clan_id", clan_id);
    f("ban_type", ban_type);
    f("invite_redeemed", invite_redeemed);
    f("ban_end_date", ban_end_date);
    f("can_receive_sonata", can_receive_sonata);
    f("can_receive_xtrail", can_receive_xtrail);
    f("completed_mission_keys", completed_mission_keys);
    f("win_count", win_count);
    f("lose_count", lose_count);
    f("ranked_points", ranked_points);
    f("social_rewards", social_rewards);
    f("is_daily_mission_refreshed", is_daily_mission_refreshed);
    f("daily_mission_finish", daily_mission_finish);
    f("daily_reward_counter", daily_reward_counter);
    f("zt_pass_infos", zt_pass_infos);
    Response::Fields(f);
  }
};

}  // namespace zt
