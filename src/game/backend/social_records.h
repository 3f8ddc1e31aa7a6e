#pragma once

#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

// Friends, presence and invitations. The presence record is `PlayerStatus` (game/social/player_status.h).

struct SearchPlayerRequest : Request {
  std::string name;
  SearchPlayerRequest() = default;
  explicit SearchPlayerRequest(std::string searched) : name(std::move(searched)) {}
  void Fields(JsonFields& f) override {
    f("name", name);
    Request::Fields(f);
  }
};

struct SearchPlayerResponse : Response {
  std::vector<OVFriendPlayerData> searchDt;
  void Fields(JsonFields& f) {
    f("searchDt", searchDt);
    Response::Fields(f);
  }
};

/// Asks for the friends (or friend requests) of `idnumber`, which takes the place of the identity's own id number.
struct GetFriendsRequest : Request {
  std::string idnumber;
  GetFriendsRequest() = default;
  explicit GetFriendsRequest(std::string id) : idnumber(std::move(id)) {}
  GetFriendsRequest& Set(std::string id) {
    idnumber = std::move(id);
    return *this;
  }
  void Fields(JsonFields& f) override {
    f("idnumber", idnumber);  // Claimed first, so the identity's own id number is not sent.
    Request::Fields(f);
  }
};

struct GetFriendResponse : Response {
  std::vector<OVFriendPlayerData> friendInfos;
  void Fields(JsonFields& f) {
    f("friendInfos", friendInfos);
    Response::Fields(f);
  }
};

struct GetFriendRequestsResponse : Response {
  std::vector<OVFriendPlayerData> senderInfos;
  void Fields(JsonFields& f) {
    f("senderInfos", senderInfos);
    Response::Fields(f);
  }
};

struct CheckInvIdResponse : Response {
  std::string inviteCode;
  void Fields(JsonFields& f) {
    f("inviteCode", inviteCode);
    Response::Fields(f);
  }
};

/// Confirms a friend's invitation code.
struct SendInvIdRequest : Request {
  std::string numberid;  ///< The friend's code as typed.
  SendInvIdRequest() = default;
  explicit SendInvIdRequest(std::string code) : numberid(std::move(code)) {}
  void Fields(JsonFields& f) override {
    f("invite_code", numberid);
    Request::Fields(f);
  }
};

struct InviteStatsResponse : Response {
  int inviteCompleteFriendCount = 0;
  void Fields(JsonFields& f) {
    f("inviteCompleteFriendCount", inviteCompleteFriendCount);
    Response::Fields(f);
  }
};

/// Asks for another player's public profile: `idnumber` takes the place of the identity's own id number.
struct WhoIsThisPersonRequest : Request {
  std::string idnumber;
  WhoIsThisPersonRequest() = default;
  explicit WhoIsThisPersonRequest(std::string id) : idnumber(std::move(id)) {}
  void Fields(JsonFields& f) override {
    f("idnumber", idnumber);  // Claimed first, so the identity's own id number is not sent.
    Request::Fields(f);
  }
};

/// Another player's public profile.
struct WhoIsThisPersonResponse : Response {
  int carCount = 0;
  std::string currentIcon;
  int totalXP = 0;
  OrderedMap<std::string, int> mostUsedCar;
  std::string username;
  int rankScore = 0;
  int totalMatches = 0;
  int reputationPoint = 0;
  OrderedMap<std::string, int> multiplayerStats;
  int dragRaceWinCount = 0;
  bool hasClan = false;
  std::string clanName;
  std::string clanIcon;
  std::vector<float> clanColor;
  void Fields(JsonFields& f) {
    f("car_count", carCount);
    f("current_icon", currentIcon);
    f("total_xp", totalXP);
    f("most_used_car", mostUsedCar);
    f("username", username);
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
};

struct OnlineFriendsSocketResponse : Response {
  OrderedMap<std::string, Json> onlineFriends;  ///< Presence by id number.
  void Fields(JsonFields& f) {
    f("onlineFriends", onlineFriends);
    Response::Fields(f);
  }
};

/// A friend request as "FRE" carries it: who is asked ("idnumber" "-1" when only the name is known), with the
/// asker's own icon, experience and club flag. Pushed, it names the asker instead.
struct FriendReqInfo : OVFriendPlayerData {
  FriendReqInfo() = default;
  FriendReqInfo(std::string name, std::string id, std::string iconId, int xp, bool sub)
      : OVFriendPlayerData{std::move(name), std::move(id), std::move(iconId), xp, sub} {}
};

/// An invitation: a request card with the inviter's realtime room and region.
struct GameRequestInfo : FriendReqInfo {
  std::string room;
  std::string region;  ///< The preference "bestRegion"; empty when it was never set.

  GameRequestInfo() = default;
  GameRequestInfo(std::string roomName, std::string name, std::string id, std::string iconId, int xp, bool sub);
  void Fields(JsonFields& f) {
    OVFriendPlayerData::Fields(f);
    f("room", room);
    f("region", region);
  }
};

struct FriendshipScktResponse : Response {
  FriendReqInfo data;  ///< The asker.
  void Fields(JsonFields& f) {
    f("data", data);
    Response::Fields(f);
  }
};

struct ReplyFreScktResponse : Response {
  std::string username;
  bool reply = false;
  std::string friend_list_full_id;
  void Fields(JsonFields& f) {
    f("username", username);
    f("reply", reply);
    f("friend_list_full_id", friend_list_full_id);
    Response::Fields(f);
  }
};

/// Owns "idnumber": a push of it never writes the profile's id number.
struct RmoveFreScktResponse : Response {
  std::string username;
  std::string Idnumber;
  void Fields(JsonFields& f) {
    f("username", username);
    f("idnumber", Idnumber);  // Claimed first, so the base never reads it into the profile.
    Response::Fields(f);
  }
};

struct ReplyInfo {
  std::string username;
  bool reply = false;
  void Fields(JsonFields& f) {
    f("username", username);
    f("reply", reply);
  }
};

struct FreeRoomScktResponse : Response {
  GameRequestInfo data;  ///< The inviter's card and room.
  void Fields(JsonFields& f) {
    f("data", data);
    Response::Fields(f);
  }
};

struct FreeRoomReplyScktResponse : Response {
  ReplyInfo data;
  void Fields(JsonFields& f) {
    f("data", data);
    Response::Fields(f);
  }
};

struct QuizDuelScktResponse : Response {
  Json data;  ///< The duel invitation card.
  void Fields(JsonFields& f) {
    f("data", data);
    Response::Fields(f);
  }
};

struct SendChatReportRequest : Request {
  std::string reportedId;        ///< The reported player's public id number.
  std::string reportedUsername;
  std::string reportedMsg;  ///< The reported chat line; empty from the player list.
  std::string reportType;   ///< "bad behavior", "cheating" or "game sabotage".
  std::string userNote;
  void Fields(JsonFields& f) override {
    f("reported_id", reportedId);
    f("reported_username", reportedUsername);
    f("reported_msg", reportedMsg);
    f("report_type", reportType);
    f("userNote", userNote);
    Request::Fields(f);
  }
};

struct SendChatReportResponse : Response {
  std::string reportId;
  void Fields(JsonFields& f) {
    f("report_id", reportId);
    Response::Fields(f);
  }
};

struct GetSocialRewardsResponse : Response {
  std::vector<std::string> socailRewards;
  void Fields(JsonFields& f) {
    f("social_rewards", socailRewards);
    Response::Fields(f);
  }
};

struct ChangeUsernameRequest : Request {
  std::string newUsername;
  void Fields(JsonFields& f) override {
    f("new_username", newUsername);
    Request::Fields(f);
  }
};

struct ChangeUsernameResponse : Response {
  std::string username;
  void Fields(JsonFields& f) {
    f("new_username", username);
    Response::Fields(f);
  }
};

/// Pushed to the device that was connected first when the same account connects from another one.
struct AnotherDeviceConnect : Response {
  std::string deviceId;
  void Fields(JsonFields& f) {
    f("cihaz_id", deviceId);
    Response::Fields(f);
  }
};

}  // namespace zt
