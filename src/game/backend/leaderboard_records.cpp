/*
 * Pairs the members of the leaderboard, ranked, pass, reward and mission records with their JSON
 * keys. Each `Fields` hands the `JsonFields` visitor a key and a reference to the member, and
 * records held inside others have a `Fields` of their own. Types built on `Response` or `Request`
 * end with the base call, without which the shared fields would be left out. A new member takes
 * part once it has a line here.
 */
#include "game/backend/leaderboard_records.h"

#include "engine/base/json_fields.h"

namespace zt {

void GetLeaderboardResponse::LeaderBoardItemModel::Fields(JsonFields& f) {
  f("userid", userid);
  f("idnumber", idnumber);
  f("puan", puan);
  f("username", username);
  f("icon", icon);
  f("issub", issub);
}

void GetLeaderboardResponse::WeeklyGift::Fields(JsonFields& f) {
  f("type", type);
  f("value", value);
}

void GetLeaderboardResponse::LastWeekWinnerModel::Fields(JsonFields& f) {
  f("username", username);
  f("icon", icon);
  f("prize", prize);
}

void GetLeaderboardResponse::Fields(JsonFields& f) {
  f("leaderboard", leaderboard);
  f("last_week", last_week);
  Response::Fields(f);
}

void GetMyPositionResponse::Fields(JsonFields& f) {
  f("pos", pos);
  f("points", points);
  Response::Fields(f);
}

// Some members differ in name from their keys: `rankedScore` goes with "ranked_points" and
// `playerId` with "idnumber". Renaming a member therefore leaves the JSON as it is, while changing
// a key breaks the match with the backend.
void RankLeaugeOtherPlayer::Fields(JsonFields& f) {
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

void InMatchPlayerData::Fields(JsonFields& f) {
  f("username", username);
  f("icon", icon);
}

void LastMatches::Fields(JsonFields& f) {
  f("game_id", gameId);
  f("winner_id", WinnerId);
  f("players", players);
}

void GetLeaugePlayersResponse::Fields(JsonFields& f) {
  f("players_close_to_me", players);
  Response::Fields(f);
}

void GetLastMatchesResponse::Fields(JsonFields& f) {
  f("last_10_matches", oldMatches);
  Response::Fields(f);
}

void GetDQRefreshResponse::Fields(JsonFields& f) {
  f("daily_mission_finish", dailyQuestCounter);
  Response::Fields(f);
}

void GetPassInfoResponse::Fields(JsonFields& f) {
  f("zt_pass_infos", ztPassInfos);
  Response::Fields(f);
}

void RedeemCodeRequest::Fields(JsonFields& f) {
  f("code", code);
  Request::Fields(f);
}

void RedeemPassGiftRequest::Fields(JsonFields& f) {
  f("gift_key", giftKey);
  f("is_gold", isGold);
  Request::Fields(f);
}

// Despite its name, `missionTypeKey` holds an amount: a request built with 50 carries 50 under
// "mission_passpoint".
void PassCompleteMissionRequest::Fields(JsonFields& f) {
  f("mission_passpoint", missionTypeKey);
  Request::Fields(f);
}

void RedeemedUpdateRewardsRequest::Fields(JsonFields& f) {
  f("redeemed_versions", _redeemedVersions);
  Request::Fields(f);
}

void DailyRewardResetBackupRequest::Fields(JsonFields& f) {
  f("completed_daily_reward_days", claimedDays);
  f("today_number", todayNumber);
  Request::Fields(f);
}

void CarSalePointRequest::Fields(JsonFields& f) {
  f("car_name", carName);
  Request::Fields(f);
}

void UpdateMissionCompleteStatusRequest::Fields(JsonFields& f) {
  f("completed_mission_keys", completedMissionKeys);
  Request::Fields(f);
}

// The key is in mixed case, unlike the snake case used around it.
void SendCNPlayCount::Fields(JsonFields& f) {
  f("PlayedLevel", PlayedLevel);
  Request::Fields(f);
}

void CNPlayResponse::Fields(JsonFields& f) {
  f("levels", levels);
  Response::Fields(f);
}

}  // namespace zt
