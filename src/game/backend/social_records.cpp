/*
 * Binds the members of the social records to their JSON keys, one call of f for each field. Except
 * for GameRequestInfo and ReplyInfo, each record names its own fields and then passes f to Request
 * or Response, so its own claim on a key comes before the base's. The strings are the wire format:
 * a member can be renamed without touching the protocol, a key cannot.
 */
#include "game/backend/social_records.h"

#include "engine/base/json_fields.h"

namespace zt {

void SearchPlayerRequest::Fields(JsonFields& f) {
  f("name", name);
  Request::Fields(f);
}

void SearchPlayerResponse::Fields(JsonFields& f) {
  f("searchDt", searchDt);
  Response::Fields(f);
}

void GetFriendsRequest::Fields(JsonFields& f) {
  f("idnumber", idnumber);  // Claimed first, so the identity's own id number is not sent.
  Request::Fields(f);
}

void GetFriendResponse::Fields(JsonFields& f) {
  f("friendInfos", friendInfos);
  Response::Fields(f);
}

void GetFriendRequestsResponse::Fields(JsonFields& f) {
  f("senderInfos", senderInfos);
  Response::Fields(f);
}

void CheckInvIdResponse::Fields(JsonFields& f) {
  f("inviteCode", inviteCode);
  Response::Fields(f);
}

void SendInvIdRequest::Fields(JsonFields& f) {
  // The key differs from the member: a typed code held in numberid travels as "invite_code".
  f("invite_code", numberid);
  Request::Fields(f);
}

void InviteStatsResponse::Fields(JsonFields& f) {
  f("inviteCompleteFriendCount", inviteCompleteFriendCount);
  Response::Fields(f);
}

void WhoIsThisPersonRequest::Fields(JsonFields& f) {
  f("idnumber", idnumber);  // Claimed first, so the identity's own id number is not sent.
  Request::Fields(f);
}

void WhoIsThisPersonResponse::Fields(JsonFields& f) {
  f("car_count", carCount);
  f("current_icon", currentIcon);
  f("total_xp", totalXP);
  f("most_used_car", mostUsedCar);
  f("username", username);
  // Several keys differ from their members, so search by key when tracing a value: "ranked_points"
  // fills rankScore and "total_game_count" fills totalMatches.
  f("ranked_points", rankScore);
  f("total_game_count", totalMatches);
  f("reputation_point", reputationPoint);
  f("multiplayer_stats", multiplayerStats);
  f("drag_race_win_count", dragRaceWinCount);
  f("has_clan", hasClan);
  f("clan_name", clanName);
  f("clan_icon", clanIcon);
  f("clan_color", clanColor);
  Response::Fields(f);
}

void OnlineFriendsSocketResponse::Fields(JsonFields& f) {
  // Values stay raw Json, so whoever reads the presence converts each entry itself.
  f("onlineFriends", onlineFriends);
  Response::Fields(f);
}

void GameRequestInfo::Fields(JsonFields& f) {
  // FriendReqInfo adds no fields, so the card's own mapping is called directly; room and region
  // then sit beside the card's keys in one flat object.
  OVFriendPlayerData::Fields(f);
  f("room", room);
  f("region", region);
}

void FriendshipScktResponse::Fields(JsonFields& f) {
  f("data", data);
  Response::Fields(f);
}

void ReplyFreScktResponse::Fields(JsonFields& f) {
  f("username", username);
  f("reply", reply);
  f("friend_list_full_id", friend_list_full_id);
  Response::Fields(f);
}

void RmoveFreScktResponse::Fields(JsonFields& f) {
  f("username", username);
  f("idnumber", Idnumber);  // Claimed first, so the base never reads it into the profile.
  Response::Fields(f);
}

void ReplyInfo::Fields(JsonFields& f) {
  // No base call: ReplyInfo is a plain part of another record, nested under "data" by
  // FreeRoomReplyScktResponse.
  f("username", username);
  f("reply", reply);
}

void FreeRoomScktResponse::Fields(JsonFields& f) {
  f("data", data);
  Response::Fields(f);
}

void FreeRoomReplyScktResponse::Fields(JsonFields& f) {
  f("data", data);
  Response::Fields(f);
}

void QuizDuelScktResponse::Fields(JsonFields& f) {
  // data is Json, so the card is kept as it came, without a fixed set of fields.
  f("data", data);
  Response::Fields(f);
}

void SendChatReportRequest::Fields(JsonFields& f) {
  f("reported_id", reportedId);
  f("reported_username", reportedUsername);
  f("reported_msg", reportedMsg);
  f("report_type", reportType);
  f("userNote", userNote);
  Request::Fields(f);
}

void SendChatReportResponse::Fields(JsonFields& f) {
  f("report_id", reportId);
  Response::Fields(f);
}

void GetSocialRewardsResponse::Fields(JsonFields& f) {
  f("social_rewards", socailRewards);
  Response::Fields(f);
}

void ChangeUsernameRequest::Fields(JsonFields& f) {
  f("new_username", newUsername);
  Request::Fields(f);
}

void ChangeUsernameResponse::Fields(JsonFields& f) {
  // The answer uses the request's key, "new_username", though the member here is username.
  f("new_username", username);
  Response::Fields(f);
}

void AnotherDeviceConnect::Fields(JsonFields& f) {
  f("cihaz_id", deviceId);
  Response::Fields(f);
}

}  // namespace zt
