#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/social/clan.h"

namespace zt {

// The clan events' records. Presence of clan members travels as plain JSON.

struct CreateClanRequest : Request {
  std::string clanName;
  CreateClanRequest() = default;
  explicit CreateClanRequest(std::string name) : clanName(std::move(name)) {}
  void Fields(JsonFields& f) override {
    f("clan_name", clanName);
    Request::Fields(f);
  }
};

struct CreateClanResponse : Response {
  Clan clan;
  void Fields(JsonFields& f) {
    f("clan", clan);
    Response::Fields(f);
  }
};

/// A list of clans under a key of the event's own: "clans", "search_result" or "invites".
template <const char* Key>
struct ClanListResponse : Response {
  std::vector<Clan> clans;
  void Fields(JsonFields& f) {
    f(Key, clans);
    Response::Fields(f);
  }
};
inline constexpr char kClansKey[] = "clans";
inline constexpr char kSearchResultKey[] = "search_result";
inline constexpr char kInvitesKey[] = "invites";
using GetRandomClansResponse = ClanListResponse<kClansKey>;
using GetFindClansResponse = ClanListResponse<kSearchResultKey>;
using GetMyClanInvitesResponse = ClanListResponse<kInvitesKey>;
using GetClanLeaderboardResponse = ClanListResponse<kClansKey>;

struct GetFindClanRequest : Request {
  std::string clanName;
  void Fields(JsonFields& f) override {
    f("clan_name", clanName);
    Request::Fields(f);
  }
};

/// Applies to join a clan.
struct ApplyToJoinClan : Request {
  std::string clanId;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    Request::Fields(f);
  }
};

struct ReplyClanInviteRequest : Request {
  std::string clanId;
  bool reply = false;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("reply", reply);
    Request::Fields(f);
  }
};

struct GetClanInfoRequest : Request {
  std::string clanId;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    Request::Fields(f);
  }
};

struct GetClanInfoResponse : Response {
  Clan clan;
  int myClanRank = 0;
  int applicantCount = 0;
  void Fields(JsonFields& f) {
    f("clan", clan);
    f("user_rank", myClanRank);
    f("applicant_count", applicantCount);
    Response::Fields(f);
  }
};

struct GetClanRequestsResponse : Response {
  std::vector<PlayerOfClan> players;
  void Fields(JsonFields& f) {
    f("applicants", players);
    Response::Fields(f);
  }
};

struct ReplyClanRequest : Request {
  std::string idnumber;  ///< The applicant.
  std::string clanId;
  bool reply = false;
  void Fields(JsonFields& f) override {
    f("applicant_id", idnumber);
    f("clan_id", clanId);
    f("reply", reply);
    Request::Fields(f);
  }
};

struct OnlineMembersOfClanSocketRequest : Request {
  std::vector<std::string> idnumbers;
  void Fields(JsonFields& f) override {
    f("idnumbers", idnumbers);
    Request::Fields(f);
  }
};

struct OnlinePlayersOfClanSocketResponse : Response {
  OrderedMap<std::string, Json> onlineClanPLayers;
  void Fields(JsonFields& f) {
    f("onlineClanPLayers", onlineClanPLayers);
    Response::Fields(f);
  }
};

struct GetClanMessagesResponse : Response {
  std::vector<ClanMessage> clanMessages;
  std::optional<ClanMessage> pinMessage;
  void Fields(JsonFields& f) {
    f("clan_messages", clanMessages);
    f("pinned_message", pinMessage);
    Response::Fields(f);
  }
};

struct SendClanMessageRequest : Request {
  std::string message;
  std::string messageId;
  void Fields(JsonFields& f) override {
    f("message", message);
    f("message_id", messageId);
    Request::Fields(f);
  }
};

struct PinMessageRequest : Request {
  ClanMessage message;
  void Fields(JsonFields& f) override {
    f("pinned_message", message);
    Request::Fields(f);
  }
};

struct ChangeClanProfileIcon : Request {
  std::string clanId;
  int clanIcon = 0;
  std::vector<float> color;  ///< Red, green, blue in 0..1.
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("icon", clanIcon);
    f("color", color);
    Request::Fields(f);
  }
};

struct ChangeClanName : Request {
  std::string clanId;
  std::string clanName;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("clan_name", clanName);
    Request::Fields(f);
  }
};

struct KickOutMemberRequest : Request {
  std::string clanId;
  std::string userId;  ///< The member's id number.
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("kick_idnumber", userId);
    Request::Fields(f);
  }
};

struct ChangeMemberRankRequest : Request {
  std::string clanId;
  std::string userId;  ///< The member's id number.
  int rank = 0;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("member_id", userId);
    f("new_rank", rank);
    Request::Fields(f);
  }
};

struct InviteClanRequest : Request {
  std::string clanId;     ///< The inviting player's clan.
  std::string invitedId;  ///< The invited player's public id number.
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("invited_id", invitedId);
    Request::Fields(f);
  }
};

struct GetCountryBasedClanLeaderboard : Request {
  std::string country;
  void Fields(JsonFields& f) override {
    f("country", country);
    Request::Fields(f);
  }
};

struct ChangeClanProperty : Request {
  std::string clanId;
  std::string clanDescription;
  std::string clanLocation;
  bool clanVisibility = true;
  bool clanHasprivate = false;
  void Fields(JsonFields& f) override {
    f("clan_id", clanId);
    f("clan_description", clanDescription);
    f("clan_location", clanLocation);
    f("clan_visibility", clanVisibility);
    f("clan_hasprivate", clanHasprivate);
    Request::Fields(f);
  }
};

struct BoostClanRequest : Request {
  int level = 0;
  void Fields(JsonFields& f) override {
    f("boost_level", level);
    Request::Fields(f);
  }
};

/// Owns "idnumber": a chat push never writes the profile's id number.
struct NewClanMessageResponse : Response {
  ClanMessage line;
  void Fields(JsonFields& f) {
    line.Fields(f);
    Response::Fields(f);
  }
};

struct OnKickOutClanResponse : Response {
  std::string clanId;
  std::string memberId;
  void Fields(JsonFields& f) {
    f("clan_id", clanId);
    f("member_id", memberId);
    Response::Fields(f);
  }
};

struct OnClanIconModifiedResponse : Response {
  int icon = 0;
  std::vector<float> color;
  void Fields(JsonFields& f) {
    f("new_icon", icon);
    f("new_color", color);
    Response::Fields(f);
  }
};

struct OnClanNameModifiedResponse : Response {
  std::string clanName;
  void Fields(JsonFields& f) {
    f("clan_name", clanName);
    Response::Fields(f);
  }
};

struct OnReplyClanApplicationResponse : Response {
  std::string clanId;
  void Fields(JsonFields& f) {
    f("clan_id", clanId);
    Response::Fields(f);
  }
};

struct OnChangeMyClanRankRespnse : Response {
  int rank = 0;
  void Fields(JsonFields& f) {
    f("new_rank", rank);
    Response::Fields(f);
  }
};

struct OnClanSettingsChanged : Response {
  std::string clanDescription;
  std::string clanLocation;
  void Fields(JsonFields& f) {
    f("clan_description", clanDescription);
    f("clan_location", clanLocation);
    Response::Fields(f);
  }
};

}  // namespace zt
