#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace zt::server {

class PlayerStore;
class PresenceStore;
struct PlayerRecord;

/// Friends, friend requests, presence and invitations between friends.
///
/// The player behind every event is the one its connection belongs to: the events name only the other player, by id
/// number or, when that is "-1" or empty, by name. What is pushed about a player names that player by the record the
/// backend keeps, never by what the sender wrote. No answer carries another player's id at its top level, where the
/// game would take it for its own.
class FriendsService {
 public:
  /// Sends a push to every connection of the player with this public id number.
  using Push = std::function<void(const std::string& idNumber, const std::string& event, const Json& payload)>;

  static constexpr int kMostFriends = 100;
  static constexpr int kMostRequests = 100;  ///< Standing for one player; more are dropped.
  static constexpr int kMostFound = 20;      ///< Players a search gives.

  /// Presence and the invitations that wait for an answer live in `presence`, which other backends may share.
  FriendsService(PlayerStore& store, PresenceStore& presence, Push push, std::function<DateTime()> now);

  /// Keeps the player's presence for `seconds` from now. A player who was not online before tells his friends.
  void KeepPresence(const PlayerRecord& player, double seconds, const Json& status);
  bool Online(const std::string& idNumber) const;
  /// Drops a deleted player's presence and invitations.
  void Forget(const std::string& idNumber);

  /// A player's card as friend lists show it, from the player's last upload.
  static Json Summary(const PlayerRecord& player);
  /// The cards of the players asking `player` to be friends, oldest first.
  Json RequestsFor(const PlayerRecord& player);

  // The events, for the player the connection belongs to; the backend's table of events says who may send each.
  // Plain emits get an answer that nobody reads.
  /// "GET_FRIENDS", "GET_FRIEND_REQUESTS" and "ONLINE_FRIENDS".
  Json Friends(const PlayerRecord& player);
  Json Requests(const PlayerRecord& player);
  Json OnlineList(const PlayerRecord& player);
  void PushOnlineFriends(const PlayerRecord& player);
  void AskFriend(const PlayerRecord& asker, const Json& request);
  void ReplyFriend(const PlayerRecord& replier, const Json& request);
  void RemoveFriend(const PlayerRecord& player, const Json& request);
  /// "FREEROAM" and "QUIZ_DUEL": an invitation handed to a friend under the inviter's own name and id.
  void Invite(const PlayerRecord& inviter, const std::string& event, const Json& request);
  /// "FREEROAM_REPLY" and "REPLY_DUEL_ROOM": the answer goes back to the inviter under the same event.
  void ReplyInvitation(const PlayerRecord& invitee, const std::string& event, const Json& request);
  Json WhoIsThis(const Json& request);
  Json Search(const PlayerRecord& player, const Json& request);

  /// A push reaches a player of this backend: the answer to an invitation that he sent ends it here too.
  void Delivered(const std::string& idNumber, const std::string& event, const Json& payload);
  /// Writes again the invitations that the players for whom `ours` is true sent and that wait for their answer, as
  /// when the presence store came back empty.
  void RestoreInvitations(const std::function<bool(const std::string& idNumber)>& ours);

 private:
  /// The other player an event names: by "idnumber" unless it is "-1" or empty, else by `nameKey`.
  std::optional<PlayerRecord> Named(const Json& request, std::string_view idKey, std::string_view nameKey);
  Json OnlineFriends(const PlayerRecord& player);

  PlayerStore& store_;
  PresenceStore& presence_;  ///< By public id number; the invitations by event and invitee (`InvitationSet`).
  Push push_;
  std::function<DateTime()> now_;
  /// The invitations sent from this backend that wait for their answer, as far as it knows: by the invitee's set
  /// and the inviter's id number, with the invitee's name and when it was sent.
  struct Sent {
    std::string invitee;
    double at = 0;
  };
  std::map<std::pair<std::string, std::string>, Sent> sent_;
};

}  // namespace zt::server
