#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/backend/response.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

class JsonFields;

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

  void Fields(JsonFields& f);
};

}  // namespace zt
