/*
 * Holds the records that the clan events send and receive as JSON: plain data with defaults,
 * filled in by the caller or by the JSON reader. Those derived from `Request` override its
 * `Fields`, so a request can be written through a reference to its base. Those derived from
 * `Response` declare `Fields` without `override`, so do not count on a call through the base
 * reaching them. Clans, players and messages are held by value, so a record owns what it carries.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/social/clan.h"

namespace zt {

class JsonFields;

// The clan events' records. Presence of clan members travels as plain JSON.

struct CreateClanRequest : Request {
  std::string clanName;
  // Declared because the constructor below would otherwise remove the implicit one, and with it
  // the way to make an empty request and fill it later.
  CreateClanRequest() = default;
  explicit CreateClanRequest(std::string name) : clanName(std::move(name)) {}
  void Fields(JsonFields& f) override;
};

struct CreateClanResponse : Response {
  Clan clan;
  void Fields(JsonFields& f);
};

/// A list of clans under a key of the event's own: "clans", "search_result" or "invites".
/// Its `Fields` is built for those three keys only.
template <const char* Key>
struct ClanListResponse : Response {
  std::vector<Clan> clans;
  void Fields(JsonFields& f);
};
// `inline` gives these arrays external linkage and one address in the whole program. The template
// argument is that address, so `ClanListResponse<kClansKey>` is the same type in each source file;
// a string literal could not be used as the argument. The aliases with the same key are two names
// for one type and cannot be told apart by overloads.
inline constexpr char kClansKey[] = "clans";
inline constexpr char kSearchResultKey[] = "search_result";
inline constexpr char kInvitesKey[] = "invites";
using GetRandomClansResponse = ClanListResponse<kClansKey>;
using GetFindClansResponse = ClanListResponse<kSearchResultKey>;
using GetMyClanInvitesResponse = ClanListResponse<kInvitesKey>;
using GetClanLeaderboardResponse = ClanListResponse<kClansKey>;

struct GetFindClanRequest : Request {
  std::string clanName;
  void Fields(JsonFields& f) override;
};

/// Applies to join a clan.
struct ApplyToJoinClan : Request {
  std::string clanId;
  void Fields(JsonFields& f) override;
};

struct ReplyClanInviteRequest : Request {
  std::string clanId;
  bool reply = false;
  void Fields(JsonFields& f) override;
};

struct GetClanInfoRequest : Request {
  std::string clanId;
  void Fields(JsonFields& f) override;
};

struct GetClanInfoResponse : Response {
  Clan clan;
  int myClanRank = 0;
  int applicantCount = 0;
  void Fields(JsonFields& f);
};

struct GetClanRequestsResponse : Response {
  std::vector<PlayerOfClan> players;
  void Fields(JsonFields& f);
};

struct ReplyClanRequest : Request {
  std::string idnumber;  ///< The applicant.
  std::string clanId;
  bool reply = false;
  void Fields(JsonFields& f) override;
};

struct OnlineMembersOfClanSocketRequest : Request {
  std::vector<std::string> idnumbers;
  void Fields(JsonFields& f) override;
};

struct OnlinePlayersOfClanSocketResponse : Response {
  OrderedMap<std::string, Json> onlineClanPLayers;
  void Fields(JsonFields& f);
};

struct GetClanMessagesResponse : Response {
  std::vector<ClanMessage> clanMessages;
  // Optional, so that having no pinned message differs from having a blank one.
  std::optional<ClanMessage> pinMessage;
  void Fields(JsonFields& f);
};

struct SendClanMessageRequest : Request {
  std::string message;
  std::string messageId;
  void Fields(JsonFields& f) override;
};

struct PinMessageRequest : Request {
  ClanMessage message;
  void Fields(JsonFields& f) override;
};

struct ChangeClanProfileIcon : Request {
  std::string clanId;
  int clanIcon = 0;
  std::vector<float> color;  ///< Red, green, blue in 0..1.
  void Fields(JsonFields& f) override;
};

struct ChangeClanName : Request {
  std::string clanId;
  std::string clanName;
  void Fields(JsonFields& f) override;
};

struct KickOutMemberRequest : Request {
  std::string clanId;
  std::string userId;  ///< The member's id number.
  void Fields(JsonFields& f) override;
};

struct ChangeMemberRankRequest : Request {
  std::string clanId;
  std::string userId;  ///< The member's id number.
  int rank = 0;
  void Fields(JsonFields& f) override;
};

struct InviteClanRequest : Request {
  std::string clanId;     ///< The inviting player's clan.
  std::string invitedId;  ///< The invited player's public id number.
  void Fields(JsonFields& f) override;
};

struct GetCountryBasedClanLeaderboard : Request {
  std::string country;
  void Fields(JsonFields& f) override;
};

// `Fields` names all five members without a condition, so a setting left at its default goes out
// like one that was chosen. A caller who fills in just the id and the description also sends an
// empty location, visibility true and private false.
struct ChangeClanProperty : Request {
  std::string clanId;
  std::string clanDescription;
  std::string clanLocation;
  bool clanVisibility = true;
  bool clanHasprivate = false;
  void Fields(JsonFields& f) override;
};

struct BoostClanRequest : Request {
  int level = 0;
  void Fields(JsonFields& f) override;
};

/// Owns "idnumber": a chat push never writes the profile's id number.
struct NewClanMessageResponse : Response {
  ClanMessage line;
  void Fields(JsonFields& f);
};

struct OnKickOutClanResponse : Response {
  std::string clanId;
  std::string memberId;
  void Fields(JsonFields& f);
};

// Holds the same values as `ChangeClanProfileIcon`, but under "new_icon" and "new_color", so
// neither record can read the other's JSON.
struct OnClanIconModifiedResponse : Response {
  int icon = 0;
  // The type does not fix the length, so check it before indexing.
  std::vector<float> color;
  void Fields(JsonFields& f);
};

struct OnClanNameModifiedResponse : Response {
  std::string clanName;
  void Fields(JsonFields& f);
};

struct OnReplyClanApplicationResponse : Response {
  std::string clanId;
  void Fields(JsonFields& f);
};

struct OnChangeMyClanRankRespnse : Response {
  int rank = 0;
  void Fields(JsonFields& f);
};

// Carries two of the four settings in `ChangeClanProperty`; visibility and the private flag are
// not part of it.
struct OnClanSettingsChanged : Response {
  std::string clanDescription;
  std::string clanLocation;
  void Fields(JsonFields& f);
};

}  // namespace zt
