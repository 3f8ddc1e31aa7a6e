/*
 * Ties the members of the clan requests and responses to their JSON keys, with one `Fields`
 * function for each record. A function names the record's own keys first and then calls the base's
 * `Fields` for what the records have in common. The keys are the contract with the server and
 * often differ from the member names, so a member can be renamed freely while a key cannot. Values
 * are not checked here: what stands in the record is what `f` gets.
 */
#include "game/backend/clan_records.h"

#include "engine/base/json_fields.h"

namespace zt {

template <const char* Key>
void ClanListResponse<Key>::Fields(JsonFields& f) {
  f(Key, clans);
  Response::Fields(f);
}
// The body of `Fields` lives in this file, so other source files link against these three
// instantiations. A fourth key needs a line of its own here, or its users fail to link.
template struct ClanListResponse<kClansKey>;
template struct ClanListResponse<kSearchResultKey>;
template struct ClanListResponse<kInvitesKey>;

void CreateClanRequest::Fields(JsonFields& f) {
  f("clan_name", clanName);
  Request::Fields(f);
}

void CreateClanResponse::Fields(JsonFields& f) {
  f("clan", clan);
  Response::Fields(f);
}

void GetFindClanRequest::Fields(JsonFields& f) {
  f("clan_name", clanName);
  Request::Fields(f);
}

void ApplyToJoinClan::Fields(JsonFields& f) {
  f("clan_id", clanId);
  Request::Fields(f);
}

void ReplyClanInviteRequest::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("reply", reply);
  Request::Fields(f);
}

void GetClanInfoRequest::Fields(JsonFields& f) {
  f("clan_id", clanId);
  Request::Fields(f);
}

// Rank and applicant count lie beside "clan" in the JSON, not inside the clan object.
void GetClanInfoResponse::Fields(JsonFields& f) {
  f("clan", clan);
  f("user_rank", myClanRank);
  f("applicant_count", applicantCount);
  Response::Fields(f);
}

void GetClanRequestsResponse::Fields(JsonFields& f) {
  f("applicants", players);
  Response::Fields(f);
}

void ReplyClanRequest::Fields(JsonFields& f) {
  f("applicant_id", idnumber);
  f("clan_id", clanId);
  f("reply", reply);
  Request::Fields(f);
}

void OnlineMembersOfClanSocketRequest::Fields(JsonFields& f) {
  f("idnumbers", idnumbers);
  Request::Fields(f);
}

// The unusual capitals belong to the key, which has to match the other side letter by letter.
void OnlinePlayersOfClanSocketResponse::Fields(JsonFields& f) {
  f("onlineClanPLayers", onlineClanPLayers);
  Response::Fields(f);
}

void GetClanMessagesResponse::Fields(JsonFields& f) {
  f("clan_messages", clanMessages);
  f("pinned_message", pinMessage);
  Response::Fields(f);
}

void SendClanMessageRequest::Fields(JsonFields& f) {
  f("message", message);
  f("message_id", messageId);
  Request::Fields(f);
}

// Uses the key under which `GetClanMessagesResponse` reads the pinned message, so the two have to
// change together.
void PinMessageRequest::Fields(JsonFields& f) {
  f("pinned_message", message);
  Request::Fields(f);
}

void ChangeClanProfileIcon::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("icon", clanIcon);
  f("color", color);
  Request::Fields(f);
}

void ChangeClanName::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("clan_name", clanName);
  Request::Fields(f);
}

void KickOutMemberRequest::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("kick_idnumber", userId);
  Request::Fields(f);
}

void ChangeMemberRankRequest::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("member_id", userId);
  f("new_rank", rank);
  Request::Fields(f);
}

void InviteClanRequest::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("invited_id", invitedId);
  Request::Fields(f);
}

void GetCountryBasedClanLeaderboard::Fields(JsonFields& f) {
  f("country", country);
  Request::Fields(f);
}

void ChangeClanProperty::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("clan_description", clanDescription);
  f("clan_location", clanLocation);
  f("clan_visibility", clanVisibility);
  f("clan_hasprivate", clanHasprivate);
  Request::Fields(f);
}

void BoostClanRequest::Fields(JsonFields& f) {
  f("boost_level", level);
  Request::Fields(f);
}

// The line has no key of its own: its fields lie at the top level of the push, beside those of
// `Response`.
void NewClanMessageResponse::Fields(JsonFields& f) {
  line.Fields(f);
  Response::Fields(f);
}

void OnKickOutClanResponse::Fields(JsonFields& f) {
  f("clan_id", clanId);
  f("member_id", memberId);
  Response::Fields(f);
}

void OnClanIconModifiedResponse::Fields(JsonFields& f) {
  f("new_icon", icon);
  f("new_color", color);
  Response::Fields(f);
}

void OnClanNameModifiedResponse::Fields(JsonFields& f) {
  f("clan_name", clanName);
  Response::Fields(f);
}

void OnReplyClanApplicationResponse::Fields(JsonFields& f) {
  f("clan_id", clanId);
  Response::Fields(f);
}

void OnChangeMyClanRankRespnse::Fields(JsonFields& f) {
  f("new_rank", rank);
  Response::Fields(f);
}

void OnClanSettingsChanged::Fields(JsonFields& f) {
  f("clan_description", clanDescription);
  f("clan_location", clanLocation);
  Response::Fields(f);
}

}  // namespace zt
