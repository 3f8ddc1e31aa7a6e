#pragma once

#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"

namespace zt {

struct GetLeaderboardResponse : Response {
  struct LeaderBoardItemModel {
    std::string userid;
    std::string puan;  ///< Points.
    std::string username;
    std::string icon;
    bool issub = false;
    LeaderBoardItemModel() = default;
    LeaderBoardItemModel(std::string id, std::string iconId, std::string points, bool sub)
        : userid(std::move(id)), puan(std::move(points)), icon(std::move(iconId)), issub(sub) {}
    void Fields(JsonFields& f) {
      f("userid", userid);
      f("puan", puan);
      f("username", username);
      f("icon", icon);
      f("issub", issub);
    }
  };
  struct WeeklyGift {
    std::string type;
    std::string value;
    void Fields(JsonFields& f) {
      f("type", type);
      f("value", value);
    }
  };
  struct LastWeekWinnerModel {
    std::string username;
    std::string icon;
    WeeklyGift prize;
    void Fields(JsonFields& f) {
      f("username", username);
      f("icon", icon);
      f("prize", prize);
    }
  };
  std::vector<LeaderBoardItemModel> leaderboard;
  std::vector<LastWeekWinnerModel> last_week;
  void Fields(JsonFields& f) {
    f("leaderboard", leaderboard);
    f("last_week", last_week);
    Response::Fields(f);
  }
};

struct GetMyPositionResponse : Response {
  int pos = 0;
  int points = 0;
  void Fields(JsonFields& f) {
    f("pos", pos);
    f("points", points);
    Response::Fields(f);
  }
};

/// A player near the asker's rank points, as the ranked profile lists him.
struct RankLeaugeOtherPlayer {
  std::string playerId;
  std::string username;
  std::string profileIcon;
  std::string clanName = "NO CLAN";
  int clanIcon = 0;
  std::vector<float> clanColor{255, 255, 255};
  int rankedScore = 0;
  int winCount = 0;
  int loseCount = 0;
  void Fields(JsonFields& f) {
    f("idnumber", playerId);
    f("username", username);
    f("icon", profileIcon);
    f("clan_name", clanName);
    f("clan_icon", clanIcon);
    f("clan_color", clanColor);
    f("ranked_points", rankedScore);
    f("win_count", winCount);
    f("lose_count", loseCount);
  }
};

struct InMatchPlayerData {
  std::string username;
  std::string icon;
  void Fields(JsonFields& f) {
    f("username", username);
    f("icon", icon);
  }
};

/// One past ranked match.
struct LastMatches {
  std::string gameId;
  std::string WinnerId;  ///< The winner's id number.
  OrderedMap<std::string, InMatchPlayerData> players;
  void Fields(JsonFields& f) {
    f("game_id", gameId);
    f("winner_id", WinnerId);
    f("players", players);
  }
};

struct GetLeaugePlayersResponse : Response {
  std::vector<RankLeaugeOtherPlayer> players;
  void Fields(JsonFields& f) {
    f("players_close_to_me", players);
    Response::Fields(f);
  }
};

struct GetLastMatchesResponse : Response {
  std::vector<LastMatches> oldMatches;
  void Fields(JsonFields& f) {
    f("last_10_matches", oldMatches);
    Response::Fields(f);
  }
};

/// Seconds until the daily quests refresh.
struct GetDQRefreshResponse : Response {
  float dailyQuestCounter = 0;
  void Fields(JsonFields& f) {
    f("daily_mission_finish", dailyQuestCounter);
    Response::Fields(f);
  }
};

struct GetPassInfoResponse : Response {
  Json ztPassInfos;
  void Fields(JsonFields& f) {
    f("zt_pass_infos", ztPassInfos);
    Response::Fields(f);
  }
};

struct RedeemCodeRequest : Request {
  std::string code;
  RedeemCodeRequest() = default;
  explicit RedeemCodeRequest(std::string typed) : code(std::move(typed)) {}
  void Fields(JsonFields& f) override {
    f("code", code);
    Request::Fields(f);
  }
};

struct RedeemPassGiftRequest : Request {
  std::string giftKey;
  bool isGold = false;
  void Fields(JsonFields& f) override {
    f("gift_key", giftKey);
    f("is_gold", isGold);
    Request::Fields(f);
  }
};

/// Adds pass points on the backend ("PASS_COMPLETE_MISSION").
struct PassCompleteMissionRequest : Request {
  int32_t missionTypeKey = 0;  ///< The points to add.
  explicit PassCompleteMissionRequest(int32_t points = 0) : missionTypeKey(points) {}
  void Fields(JsonFields& f) override {
    f("mission_passpoint", missionTypeKey);
    Request::Fields(f);
  }
};

struct RedeemedUpdateRewardsRequest : Request {
  std::vector<std::string> _redeemedVersions;
  void Fields(JsonFields& f) override {
    f("redeemed_versions", _redeemedVersions);
    Request::Fields(f);
  }
};

/// The claimed days of a broken streak, sent before the list is cleared.
struct DailyRewardResetBackupRequest : Request {
  std::vector<int> claimedDays;
  int todayNumber = 0;
  DailyRewardResetBackupRequest() = default;
  DailyRewardResetBackupRequest(std::vector<int> days, int today) : claimedDays(std::move(days)), todayNumber(today) {}
  void Fields(JsonFields& f) override {
    f("completed_daily_reward_days", claimedDays);
    f("today_number", todayNumber);
    Request::Fields(f);
  }
};

struct CarSalePointRequest : Request {
  std::string carName;
  CarSalePointRequest() = default;
  explicit CarSalePointRequest(std::string car) : carName(std::move(car)) {}
  void Fields(JsonFields& f) override {
    f("car_name", carName);
    Request::Fields(f);
  }
};

/// The keys of the game missions the player has completed.
struct UpdateMissionCompleteStatusRequest : Request {
  std::vector<std::string> completedMissionKeys;
  void Fields(JsonFields& f) override {
    f("completed_mission_keys", completedMissionKeys);
    Request::Fields(f);
  }
};

/// A played city level, for its play count.
struct SendCNPlayCount : Request {
  std::string PlayedLevel;
  SendCNPlayCount() = default;
  explicit SendCNPlayCount(std::string CNLevelName) : PlayedLevel(std::move(CNLevelName)) {}
  void Fields(JsonFields& f) override {
    f("PlayedLevel", PlayedLevel);
    Request::Fields(f);
  }
};

struct CNPlayResponse : Response {
  OrderedMap<std::string, int> levels;
  void Fields(JsonFields& f) {
    f("levels", levels);
    Response::Fields(f);
  }
};

}  // namespace zt
