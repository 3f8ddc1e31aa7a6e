#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"

namespace zt {

class JsonFields;

struct GetLeaderboardResponse : Response {
  struct LeaderBoardItemModel {
    std::string userid;
    std::string idnumber;  ///< The public number, with which a row opens the player's profile.
    std::string puan;  ///< Points.
    std::string username;
    std::string icon;
    bool issub = false;
    LeaderBoardItemModel() = default;
    LeaderBoardItemModel(std::string id, std::string iconId, std::string points, bool sub)
        : userid(std::move(id)), puan(std::move(points)), icon(std::move(iconId)), issub(sub) {}
    void Fields(JsonFields& f);
  };
  struct WeeklyGift {
    std::string type;
    std::string value;
    void Fields(JsonFields& f);
  };
  struct LastWeekWinnerModel {
    std::string username;
    std::string icon;
    WeeklyGift prize;
    void Fields(JsonFields& f);
  };
  std::vector<LeaderBoardItemModel> leaderboard;
  std::vector<LastWeekWinnerModel> last_week;
  void Fields(JsonFields& f);
};

struct GetMyPositionResponse : Response {
  int pos = 0;
  int points = 0;
  void Fields(JsonFields& f);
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
  void Fields(JsonFields& f);
};

struct InMatchPlayerData {
  std::string username;
  std::string icon;
  void Fields(JsonFields& f);
};

/// One past ranked match.
struct LastMatches {
  std::string gameId;
  std::string WinnerId;  ///< The winner's id number.
  OrderedMap<std::string, InMatchPlayerData> players;
  void Fields(JsonFields& f);
};

struct GetLeaugePlayersResponse : Response {
  std::vector<RankLeaugeOtherPlayer> players;
  void Fields(JsonFields& f);
};

struct GetLastMatchesResponse : Response {
  std::vector<LastMatches> oldMatches;
  void Fields(JsonFields& f);
};

/// Seconds until the daily quests refresh.
struct GetDQRefreshResponse : Response {
  float dailyQuestCounter = 0;
  void Fields(JsonFields& f);
};

struct GetPassInfoResponse : Response {
  Json ztPassInfos;
  void Fields(JsonFields& f);
};

struct RedeemCodeRequest : Request {
  std::string code;
  RedeemCodeRequest() = default;
  explicit RedeemCodeRequest(std::string typed) : code(std::move(typed)) {}
  void Fields(JsonFields& f) override;
};

struct RedeemPassGiftRequest : Request {
  std::string giftKey;
  bool isGold = false;
  void Fields(JsonFields& f) override;
};

/// Adds pass points on the backend ("PASS_COMPLETE_MISSION").
struct PassCompleteMissionRequest : Request {
  int32_t missionTypeKey = 0;  ///< The points to add.
  explicit PassCompleteMissionRequest(int32_t points = 0) : missionTypeKey(points) {}
  void Fields(JsonFields& f) override;
};

struct RedeemedUpdateRewardsRequest : Request {
  std::vector<std::string> _redeemedVersions;
  void Fields(JsonFields& f) override;
};

/// The claimed days of a broken streak, sent before the list is cleared.
struct DailyRewardResetBackupRequest : Request {
  std::vector<int> claimedDays;
  int todayNumber = 0;
  DailyRewardResetBackupRequest() = default;
  DailyRewardResetBackupRequest(std::vector<int> days, int today) : claimedDays(std::move(days)), todayNumber(today) {}
  void Fields(JsonFields& f) override;
};

struct CarSalePointRequest : Request {
  std::string carName;
  CarSalePointRequest() = default;
  explicit CarSalePointRequest(std::string car) : carName(std::move(car)) {}
  void Fields(JsonFields& f) override;
};

/// The keys of the game missions the player has completed.
struct UpdateMissionCompleteStatusRequest : Request {
  std::vector<std::string> completedMissionKeys;
  void Fields(JsonFields& f) override;
};

/// A played city level, for its play count.
struct SendCNPlayCount : Request {
  std::string PlayedLevel;
  SendCNPlayCount() = default;
  explicit SendCNPlayCount(std::string CNLevelName) : PlayedLevel(std::move(CNLevelName)) {}
  void Fields(JsonFields& f) override;
};

struct CNPlayResponse : Response {
  OrderedMap<std::string, int> levels;
  void Fields(JsonFields& f);
};

}  // namespace zt
