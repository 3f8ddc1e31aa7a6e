#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

class JsonFields;

// Friends, presence and invitations. The presence record is `PlayerStatus` (game/social/player_status.h).

struct SearchPlayerRequest : Request {
  std::string name;
  SearchPlayerRequest() = default;
  explicit SearchPlayerRequest(std::string searched) : name(std::move(searched)) {}
  void Fields(JsonFields& f) override;
};

struct SearchPlayerResponse : Response {
  std::vector<OVFriendPlayerData> searchDt;
  void Fields(JsonFields& f);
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
  void Fields(JsonFields& f) override;
};

struct GetFriendResponse : Response {
  std::vector<OVFriendPlayerData> friendInfos;
  void Fields(JsonFields& f);
};

struct GetFriendRequestsResponse : Response {
  std::vector<OVFriendPlayerData> senderInfos;
  void Fields(JsonFields& f);
};

struct CheckInvIdResponse : Response {
  std::string inviteCode;
  void Fields(JsonFields& f);
};

/// Confirms a friend's invitation code.
struct SendInvIdRequest : Request {
  std::string numberid;  ///< The friend's code as typed.
  SendInvIdRequest() = default;
  explicit SendInvIdRequest(std::string code) : numberid(std::move(code)) {}
  void Fields(JsonFields& f) override;
};

struct InviteStatsResponse : Response {
  int inviteCompleteFriendCount = 0;
  void Fields(JsonFields& f);
};

/// Asks for another player's public profile: `idnumber` takes the place of the identity's own id number.
struct WhoIsThisPersonRequest : Request {
  std::string idnumber;
  WhoIsThisPersonRequest() = default;
  explicit WhoIsThisPersonRequest(std::string id) : idnumber(std::move(id)) {}
  void Fields(JsonFields& f) override;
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
  void Fields(JsonFields& f);
};

struct OnlineFriendsSocketResponse : Response {
  OrderedMap<std::string, Json> onlineFriends;  ///< Presence by id number.
  void Fields(JsonFields& f);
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
  void Fields(JsonFields& f);
};

struct FriendshipScktResponse : Response {
  FriendReqInfo data;  ///< The asker.
  void Fields(JsonFields& f);
};

struct ReplyFreScktResponse : Response {
  std::string username;
  bool reply = false;
  std::string friend_list_full_id;
  void Fields(JsonFields& f);
};

/// Owns "idnumber": a push of it never writes the profile's id number.
struct RmoveFreScktResponse : Response {
  std::string username;
  std::string Idnumber;
  void Fields(JsonFields& f);
};

struct ReplyInfo {
  std::string username;
  bool reply = false;
  void Fields(JsonFields& f);
};

struct FreeRoomScktResponse : Response {
  GameRequestInfo data;  ///< The inviter's card and room.
  void Fields(JsonFields& f);
};

struct FreeRoomReplyScktResponse : Response {
  ReplyInfo data;
  void Fields(JsonFields& f);
};

struct QuizDuelScktResponse : Response {
  Json data;  ///< The duel invitation card.
  void Fields(JsonFields& f);
};

struct SendChatReportRequest : Request {
  std::string reportedId;        ///< The reported player's public id number.
  std::string reportedUsername;
  std::string reportedMsg;  ///< The reported chat line; empty from the player list.
  std::string reportType;   ///< "bad behavior", "cheating" or "game sabotage".
  std::string userNote;
  void Fields(JsonFields& f) override;
};

struct SendChatReportResponse : Response {
  std::string reportId;
  void Fields(JsonFields& f);
};

struct GetSocialRewardsResponse : Response {
  std::vector<std::string> socailRewards;
  void Fields(JsonFields& f);
};

struct ChangeUsernameRequest : Request {
  std::string newUsername;
  void Fields(JsonFields& f) override;
};

struct ChangeUsernameResponse : Response {
  std::string username;
  void Fields(JsonFields& f);
};

/// Pushed to the device that was connected first when the same account connects from another one.
struct AnotherDeviceConnect : Response {
  std::string deviceId;
  void Fields(JsonFields& f);
};

}  // namespace zt
