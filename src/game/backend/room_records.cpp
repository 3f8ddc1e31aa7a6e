/*
 * Lists the JSON keys of the relay ticket, room, party and match records. Requests end in
 * `Request::Fields`, which adds the player's identity, and answers and pushes in
 * `Response::Fields`, which handles the status and may store ids in the profile. The nested room
 * and player records have no base and carry just their own keys.
 */
#include "game/backend/room_records.h"

#include "engine/base/json_fields.h"

namespace zt {

void RelayTicketRequest::Fields(JsonFields& f) {
  f("version", version);
  f("region", region);
  f("room", room);
  Request::Fields(f);
}

void RelayTicketResponse::Fields(JsonFields& f) {
  f("ticket", ticket);
  f("username", username);
  f("relay_host", relayHost);
  f("relay_port", relayPort);
  f("relay", relay);
  Response::Fields(f);
}

void GenericRoomRequest::Fields(JsonFields& f) {
  f("room_name", roomName);
  f("region", region);
  f("room_type", roomType);
  f("relay_id", relayID);
  f("relay_version", relayVersion);
  f("current_icon", icon);
  f("will_start_single", willStartSingle);
  Request::Fields(f);
}

// Passes through `GenericRoomRequest::Fields`, so a reply also carries the queue's keys: built
// with the three-argument constructor, it sends `room_name` -1 and `room_type` "OBR_2V2" unless
// they are changed.
void ReplyOnlineBattleRoyaleInviteRequest::Fields(JsonFields& f) {
  f("reply", reply);
  f("friend_id", friendId);
  f("reason", reason);
  GenericRoomRequest::Fields(f);
}

void InviteToObrRequest::Fields(JsonFields& f) {
  f("friend_id", friendId);
  Request::Fields(f);
}

void SendRoomMsgRequest::Fields(JsonFields& f) {
  f("room_name", roomName);
  f("message", message);
  f("message_id", messageId);
  Request::Fields(f);
}

void OnRoomMsg::Fields(JsonFields& f) {
  f("sender_id", senderId);
  f("sender_username", senderUsername);
  f("message", message);
  f("message_id", messageId);
  Response::Fields(f);
}

// Several of these keys are in camel case, unlike the snake case of the records around them.
void GenericRoomResponse::Room::PlayerInfoInRoom::Fields(JsonFields& f) {
  f("relayId", relayId);
  f("idnumber", idnumber);
  f("username", username);
  f("icon", icon);
  f("isMaster", isMaster);
  f("team", team);
}

void GenericRoomResponse::Room::Fields(JsonFields& f) {
  f("name", name);
  f("region", region);
  f("type", type);
  f("players", players);
  f("locked", locked);
  f("relay", relay);
}

void GenericRoomResponse::Fields(JsonFields& f) {
  f("room", room);
  Response::Fields(f);
}

void OnlineBattleRoyaleInviteResponse::Fields(JsonFields& f) {
  f("sender", sender);
  f("region", region);
  Response::Fields(f);
}

// The friend's id travels as "friend_idnumber" here but as "friend_id" in the invitation and reply
// requests.
void OnlineBattleRoyaleInviteReplyResponse::Fields(JsonFields& f) {
  f("reply", reply);
  f("friend_username", friendUsername);
  f("friend_idnumber", friendId);
  f("reason", reason);
  f("room", room);
  Response::Fields(f);
}

void RoomInfoUpdateRequest::Fields(JsonFields& f) {
  f("room_info", roomInfo);
  Request::Fields(f);
}

// The reporter is named by the "idnumber" that `Request::Fields` adds: on a win `winner_id` equals
// it, otherwise `winner_id` equals `opp_idnumber`.
void MatchResultRequest::Fields(JsonFields& f) {
  f("game_id", gameId);
  f("opp_idnumber", oppIdnumber);
  f("winner_id", winnerId);
  Request::Fields(f);
}

void MatchResultResponse::Fields(JsonFields& f) {
  f("ranked_points", rankedPoints);
  Response::Fields(f);
}

}  // namespace zt
