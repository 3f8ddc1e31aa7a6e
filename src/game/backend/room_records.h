#pragma once

#include <string>
#include <vector>

#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/backend/social_records.h"
#include "game/online/net/room_properties.h"

namespace zt {

class JsonFields;

/// Asks for the admission ticket of the world that the player is about to enter, which lives on one relay.
struct RelayTicketRequest : Request {
  std::string version;
  std::string region;
  int room = -1;  ///< A matched room that the queue may have placed on a relay of its own; -1 for the world's.
  void Fields(JsonFields& f) override;
};

/// The answer of "RELAY_TICKET": the admission ticket that lets the player onto the relay, under the username that
/// the backend holds for them, and the relay that holds the player's world, which the ticket admits to alone. A
/// banned player gets none.
struct RelayTicketResponse : Response {
  std::string ticket;
  std::string username;
  std::string relayHost;  ///< Empty: the host of the backend's address.
  int relayPort = 0;      ///< 0: the relay of the backend's address.
  std::string relay;      ///< The relay's name in the world's list; empty for the backend's own alone.
  void Fields(JsonFields& f);
};

/// The matchmaking queue's request: "FIND_ROOM", "HEARTBEAT", "LEAVE_ROOM", "JOIN_TO_FRIENDS_ROOM", "UNLOCK_ROOM".
struct GenericRoomRequest : Request {
  int roomName = -1;  ///< -1 while no room is known.
  std::string region;
  std::string roomType;  ///< "QUIZ", "OBR_2V2" or a mode's name.
  std::string relayID;
  std::string relayVersion;
  std::string icon;
  bool willStartSingle = false;

  GenericRoomRequest() = default;
  /// Region, relay id and version and the icon come from the profile and the realtime connection.
  GenericRoomRequest(std::string type, int name, bool startSingle);

  void Fields(JsonFields& f) override;
};

/// The answer to a battle royale party invitation.
struct ReplyOnlineBattleRoyaleInviteRequest : GenericRoomRequest {
  bool reply = false;
  std::string friendId;
  std::string reason;  ///< Why it was refused, such as "notInMenu".

  ReplyOnlineBattleRoyaleInviteRequest() = default;
  ReplyOnlineBattleRoyaleInviteRequest(bool accepted, std::string inviter, std::string why)
      : GenericRoomRequest("OBR_2V2", -1, false),
        reply(accepted),
        friendId(std::move(inviter)),
        reason(std::move(why)) {}

  void Fields(JsonFields& f) override;
};

/// Invites a friend into the player's two-player battle royale party.
struct InviteToObrRequest : Request {
  std::string friendId;  ///< The friend's id number.
  void Fields(JsonFields& f) override;
};

/// "OBR_SEND_MESSAGE": a chat line to the players of the sender's battle royale queue room.
struct SendRoomMsgRequest : Request {
  int roomName = -1;      ///< The queue room's backend number; -1 before the backend named one.
  std::string message;    ///< Trimmed.
  std::string messageId;  ///< 32 hexadecimal digits.
  void Fields(JsonFields& f) override;
};

/// The push "ROOM_MSG": one chat line of the queue room, to every member, the sender too.
struct OnRoomMsg : Response {
  std::string senderId;  ///< The sender's id number.
  std::string senderUsername;
  std::string message;
  std::string messageId;
  void Fields(JsonFields& f);
};

struct GenericRoomResponse : Response {
  struct Room {
    struct PlayerInfoInRoom {
      std::string relayId;
      std::string idnumber;
      std::string username;
      std::string icon;
      bool isMaster = false;
      int team = 0;
      void Fields(JsonFields& f);
    };
    int name = -1;
    std::string region;
    std::string type;
    std::vector<PlayerInfoInRoom> players;
    bool locked = false;  ///< A party's room whose leader has not started the search yet.
    /// The relay that the queue placed a starting room on, when the world has several; empty for the world's own.
    std::string relay;
    void Fields(JsonFields& f);
  };
  Room room;
  void Fields(JsonFields& f);
};

/// The push "INVITATION_TO_OBR": who invites, from which realtime region.
struct OnlineBattleRoyaleInviteResponse : Response {
  FriendReqInfo sender;
  std::string region;
  void Fields(JsonFields& f);
};

/// The push "REPLY_INVITATION_FOR_OBR" to the inviter: the friend's answer, and the party room when he accepted.
struct OnlineBattleRoyaleInviteReplyResponse : Response {
  bool reply = false;
  std::string friendUsername;
  std::string friendId;
  std::string reason;  ///< Empty when the friend declined by hand.
  GenericRoomResponse::Room room;
  void Fields(JsonFields& f);
};

/// Tells friends about the room the player is in; the presence carries the same card, and nothing sends this one.
struct RoomInfoUpdateRequest : Request {
  std::optional<RoomInfoForFriends> roomInfo;
  void Fields(JsonFields& f) override;
};

/// One racer's report of a ranked match: both racers of a two-player race send their own under the same match id.
struct MatchResultRequest : Request {
  std::string gameId;       ///< A random GUID in its 36-character text form.
  std::string oppIdnumber;  ///< The opponent's public id number, or the bot's sentinel.
  std::string winnerId;     ///< The reporter's own id number on a win, else `oppIdnumber`.
  MatchResultRequest() = default;
  MatchResultRequest(std::string game, std::string opponent, std::string winner)
      : gameId(std::move(game)), oppIdnumber(std::move(opponent)), winnerId(std::move(winner)) {}
  void Fields(JsonFields& f) override;
};

struct MatchResultResponse : Response {
  int rankedPoints = -1;  ///< The total after the match; -1 leaves the stored points as they are.
  void Fields(JsonFields& f);
};

}  // namespace zt
