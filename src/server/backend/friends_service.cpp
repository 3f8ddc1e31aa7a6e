/*
 * Serves what players do with friends: listing them, asking, answering and removing, showing who
 * is online, inviting to a shared session and looking others up. The acting player arrives as a
 * stored record, while the other side is looked up from the request by id or name. Friendships and
 * friend requests live in the player store; presence and waiting invitations live in the presence
 * store, with a local copy of invitations when that store is shared. Lists and lookups return an
 * answer with a status, while changes return nothing and reach players through pushes. A reply
 * takes effect only if the matching request or invitation was stored before it.
 */
#include "server/backend/friends_service.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "server/backend/player_store.h"
#include "server/presence_store.h"

namespace zt::server {

namespace {

// Counted in bytes. It is the default cut for names and ids alike.
constexpr size_t kLongestName = 64;
constexpr size_t kLongestInvitation = 4096;  ///< Bytes of one invitation's card.

// An empty description leaves the key out altogether instead of sending an empty one.
Json Status(int status, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

// A missing member and one of another type both read as empty text, and a longer one is cut, not
// refused.
std::string Text(const Json& value, size_t longest = kLongestName) {
  return value.IsString() ? value.AsString().substr(0, longest) : std::string();
}

/// The events that invite a friend, each answered once.
constexpr const char* kInvitationEvents[] = {"FREEROAM", "QUIZ_DUEL"};
/// How long an invitation may wait for its answer in a shared store (its set's life).
constexpr double kInvitationSeconds = 3600;

/// The set of the friends whose invitations of this event wait for the player's answer.
std::string InvitationSet(std::string_view event, const std::string& invitee) {
  // Event "QUIZ_DUEL" for player "42" gives "invitations:QUIZ_DUEL:42". The event comes before the
  // id, so Delivered can match a set by its event alone.
  return "invitations:" + std::string(event) + ":" + invitee;
}

// Fractions are cut toward zero, so 2.9 reads as 2; text, null and other types read as 0.
int64_t Whole(const Json& value) {
  if (value.IsInteger()) return value.AsInt64();
  if (value.IsNumber()) return static_cast<int64_t>(value.AsDouble());
  return 0;
}

/// The profile as the player last uploaded it: an object, or an empty one.
Json Upload(const PlayerRecord& player) {
  // Text that does not parse, or parses to something other than an object, ends as the empty
  // object, so callers can read members without checking first.
  std::optional<Json> profile = Json::TryParse(player.gameData);
  return profile && profile->IsObject() ? *profile : Json(Json::Object{});
}

/// A member of the upload that the game may keep as JSON text.
Json Nested(const Json& profile, std::string_view key, Json fallback) {
  // Text such as "[1,2]" is parsed into its array, and text that does not parse becomes null and
  // so the fallback. A value of an unexpected type comes back as it is, so callers must check the
  // type themselves.
  Json value = profile[key];
  if (value.IsString()) value = Json::TryParse(value.AsString()).value_or(Json());
  return value.IsNull() ? fallback : value;
}

// The larger of the kept and the uploaded value: 500 kept against 300 uploaded gives 500. With
// nothing kept the floor is 0, so a negative upload shows as 0.
int64_t Experience(const PlayerRecord& player, const Json& profile) {
  const int64_t kept = player.state["xp"].IsInteger() ? player.state["xp"].AsInt64() : 0;
  return std::max(kept, Whole(profile["Xp"]));
}

/// The presence as a friend may see it: the known members, the names as long as names go, and the player's own name.
Json CleanStatus(const Json& status, const std::string& username) {
  // Built up from nothing instead of copied, so members the code below does not name are dropped
  // before friends see them.
  Json clean = Json::Object{};
  const Json& state = status["state"];
  clean.Set("state", state.IsInteger() ? Json(state.AsInt64()) : Json());
  const Json& room = status["room_info"];
  if (room.IsObject()) {
    clean.Set("room_info", Json::Object{{"room_name", Text(room["room_name"])},
                                        {"region", Text(room["region"], 16)},
                                        {"num_of_people", Whole(room["num_of_people"])},
                                        {"num_of_max_people", Whole(room["num_of_max_people"])},
                                        {"map", Whole(room["map"])},
                                        {"game_version", Text(room["game_version"], 32)}});
  } else {
    // Set to null, not left out, so the key is there whether or not the player is in a room.
    clean.Set("room_info", Json());
  }
  clean.Set("levelName", status["levelName"].IsString() ? Json(Text(status["levelName"])) : Json());
  clean.Set("username", username);
  return clean;
}

}  // namespace

FriendsService::FriendsService(PlayerStore& store, PresenceStore& presence, Push push, std::function<DateTime()> now)
    : store_(store), presence_(presence), push_(std::move(push)), now_(std::move(now)) {}

// Name and id come from the record; icon, experience and subscription are read from the uploaded
// profile, with "0" for a missing icon and false for anything but a true boolean.
Json FriendsService::Summary(const PlayerRecord& player) {
  const Json profile = Upload(player);
  const std::string icon = Text(profile["CurrentIcon"], 16);
  return Json::Object{{"username", player.username},
                      {"idnumber", player.idNumber},
                      {"icon", icon.empty() ? "0" : icon},
                      {"Xp", Experience(player, profile)},
                      {"issub", profile["Subscription"].IsBool() && profile["Subscription"].AsBool()}};
}

// An asker whose record is no longer found is skipped, so there may be fewer cards than stored
// requests.
Json FriendsService::RequestsFor(const PlayerRecord& player) {
  Json cards = Json::Array{};
  for (const std::string& asker : store_.FriendRequestsTo(player.idNumber)) {
    if (std::optional<PlayerRecord> other = store_.FindByIdNumber(asker)) cards.Append(Summary(*other));
  }
  return cards;
}

Json FriendsService::Friends(const PlayerRecord& player) {
  Json cards = Json::Array{};
  for (const std::string& id : store_.Friends(player.idNumber)) {
    if (std::optional<PlayerRecord> other = store_.FindByIdNumber(id)) cards.Append(Summary(*other));
  }
  Json answer = Status(1);
  answer.Set("friendInfos", cards);
  return answer;
}

Json FriendsService::Requests(const PlayerRecord& player) {
  Json answer = Status(1);
  answer.Set("senderInfos", RequestsFor(player));
  return answer;
}

Json FriendsService::OnlineList(const PlayerRecord& player) {
  Json answer = Status(1);
  answer.Set("onlineFriends", OnlineFriends(player));
  return answer;
}

// A usable id decides alone: if it finds nobody, the name is not tried. The name counts when the
// id is missing, not text, empty or "-1".
std::optional<PlayerRecord> FriendsService::Named(const Json& request, std::string_view idKey,
                                                  std::string_view nameKey) {
  const std::string id = Text(request[idKey]);
  if (!id.empty() && id != "-1") return store_.FindByIdNumber(id);
  return store_.FindByUsername(Text(request[nameKey]));
}

// ---- Presence

void FriendsService::KeepPresence(const PlayerRecord& player, double seconds, const Json& status) {
  const double now = now_().UnixSeconds();
  // Keep tells whether the player was already present. It runs before the pushes below, because
  // the lists they send are read back from the presence store and must already hold him.
  const bool cameOnline = !presence_.Keep(player.idNumber, now, now + seconds, CleanStatus(status, player.username));
  // A refresh stores the new status quietly; friends see it the next time their list is built.
  if (!cameOnline) return;
  // Only friends who are present themselves are sent a new list.
  for (const auto& [id, shown] : presence_.Present(store_.Friends(player.idNumber), now)) {
    if (std::optional<PlayerRecord> other = store_.FindByIdNumber(id)) PushOnlineFriends(*other);
  }
}

bool FriendsService::Online(const std::string& idNumber) const {
  return presence_.Present({idNumber}, now_().UnixSeconds()).contains(idNumber);
}

void FriendsService::Forget(const std::string& idNumber) {
  presence_.Forget(idNumber);
  for (const char* event : kInvitationEvents) {
    presence_.Drop(InvitationSet(event, idNumber));
    // The keys of sent_ pair the invitation set with the inviter's id, so this drops the local
    // copies of what others sent to this player.
    std::erase_if(sent_, [set = InvitationSet(event, idNumber)](const auto& entry) { return entry.first.first == set; });
  }
}

// Ends the local copy of an invitation once its reply has reached the inviter, so
// RestoreInvitations does not bring an answered one back. It reads the payload ReplyInvitation
// pushes, which names the invitee by username and not by id; hence the match on inviter, username
// and the event's part of the set name.
void FriendsService::Delivered(const std::string& idNumber, const std::string& event, const Json& payload) {
  const char* invitation = event == "REPLY_DUEL_ROOM" ? "QUIZ_DUEL" : event == "FREEROAM_REPLY" ? "FREEROAM" : nullptr;
  if (!invitation || !payload["data"].IsObject() || !payload["data"]["username"].IsString()) return;
  const std::string invitee = payload["data"]["username"].AsString();
  const std::string start = InvitationSet(invitation, "");
  std::erase_if(sent_, [&](const auto& entry) {
    return entry.first.second == idNumber && entry.second.invitee == invitee && entry.first.first.starts_with(start);
  });
}

// Puts invitations still waiting back into the presence store from the local copies. Those too
// old, or whose inviter is not ours, are dropped first: one sent at second 1000 is still restored
// at 4600, but not at 4601.
void FriendsService::RestoreInvitations(const std::function<bool(const std::string& idNumber)>& ours) {
  const double now = now_().UnixSeconds();
  std::erase_if(sent_, [&](const auto& entry) {
    return now - entry.second.at > kInvitationSeconds || !ours(entry.first.second);
  });
  for (const auto& [key, sent] : sent_) presence_.Add(key.first, key.second);
}

// Presence is fetched for all friends in one call, and friends who are offline are left out of the
// result, which is keyed by id.
Json FriendsService::OnlineFriends(const PlayerRecord& player) {
  Json online = Json::Object{};
  const std::vector<std::string> friends = store_.Friends(player.idNumber);
  std::map<std::string, Json> present = presence_.Present(friends, now_().UnixSeconds());
  // In the order of the friendships, as the list shows them.
  for (const std::string& id : friends) {
    if (const auto found = present.find(id); found != present.end()) online.Set(id, found->second);
  }
  return online;
}

// Carries the same members as the answer of OnlineList, so the two must change together.
void FriendsService::PushOnlineFriends(const PlayerRecord& player) {
  Json push = Status(1);
  push.Set("onlineFriends", OnlineFriends(player));
  push_(player.idNumber, "ONLINE_FRIENDS", push);
}

// ---- Friends and requests

void FriendsService::AskFriend(const PlayerRecord& asker, const Json& request) {
  const std::optional<PlayerRecord> target = Named(request, "idnumber", "username");
  // Unknown players, the asker himself and existing friends end here; the asker is sent no answer.
  if (!target || target->idNumber == asker.idNumber || store_.AreFriends(asker.idNumber, target->idNumber)) {
    Log::Info("[backend] a friend request of {} names nobody it can ask", asker.idNumber);
    return;
  }
  // The limit is on requests waiting for the target, not on those the asker has sent.
  if (static_cast<int>(store_.FriendRequestsTo(target->idNumber).size()) >= kMostRequests) return;
  // Stored before the push, since ReplyFriend accepts an answer only to a stored request.
  store_.AddFriendRequest(asker.idNumber, target->idNumber);
  // The card is the asker's own: what he says of his icon and experience, under his true name and id.
  const std::string icon = Text(request["icon"], 16);
  push_(target->idNumber, "FRE",
        Json::Object{{"data", Json::Object{{"username", asker.username},
                                           {"idnumber", asker.idNumber},
                                           {"icon", icon.empty() ? "0" : icon},
                                           {"Xp", Whole(request["Xp"])},
                                           {"issub", request["issub"].IsBool() && request["issub"].AsBool()}}}});
}

void FriendsService::ReplyFriend(const PlayerRecord& replier, const Json& request) {
  // Here "senderer" holds the asker's id, with the name as the way out.
  const std::optional<PlayerRecord> asker = Named(request, "senderer", "username");
  // Only a request that stands can be answered: a reply names its asker, who must have asked this very player.
  if (!asker || !store_.RemoveFriendRequest(asker->idNumber, replier.idNumber)) return;
  // A missing reply, or one that is not a boolean, counts as a refusal.
  bool accepted = request["reply"].IsBool() && request["reply"].AsBool();
  std::string fullList;
  if (accepted) {
    for (const PlayerRecord* side : {&replier, &*asker}) {
      // Either full list stops the friendship. The asker is checked last, so when both are full it
      // is his id that is reported. The request is already used up by then, and he has to ask
      // again.
      if (static_cast<int>(store_.Friends(side->idNumber).size()) >= kMostFriends) fullList = side->idNumber;
    }
    accepted = fullList.empty();
  }
  if (accepted) store_.AddFriends(asker->idNumber, replier.idNumber);
  // The asker hears the outcome, not the replier's wish: a yes that met a full list arrives as
  // reply false with the id of the full side.
  push_(asker->idNumber, "REPLY_FRE",
        Json::Object{{"username", replier.username}, {"reply", accepted}, {"friend_list_full_id", fullList}});
  if (!accepted) return;
  // Must follow AddFriends, as both lists are built from the stored friendships.
  PushOnlineFriends(*asker);
  PushOnlineFriends(replier);
}

void FriendsService::RemoveFriend(const PlayerRecord& player, const Json& request) {
  const std::optional<PlayerRecord> other = Named(request, "idnumber", "username");
  // When the two were not friends, nothing is removed and neither side is told.
  if (!other || !store_.RemoveFriends(player.idNumber, other->idNumber)) return;
  // Each side is told of the other.
  push_(player.idNumber, "REMOVE_FRE", Json::Object{{"username", other->username}, {"idnumber", other->idNumber}});
  push_(other->idNumber, "REMOVE_FRE", Json::Object{{"username", player.username}, {"idnumber", player.idNumber}});
}

// ---- Invitations

void FriendsService::Invite(const PlayerRecord& inviter, const std::string& event, const Json& request) {
  // A free-ride card comes wrapped; a duel's is the request itself.
  const Json& card = request["data"].IsObject() || event != "QUIZ_DUEL" ? request["data"] : request;
  // Anything but a duel without its "data" object stops here too. The size is that of the card
  // written out as JSON text.
  if (!card.IsObject() || card.Dump().size() > kLongestInvitation) return;
  const std::optional<PlayerRecord> invitee = Named(card, "idnumber", "username");
  // Only friends invite each other.
  if (!invitee || !store_.AreFriends(inviter.idNumber, invitee->idNumber)) return;
  Json handed = card;
  // On arrival "username" and "idnumber" name the invitee; they are overwritten with the inviter's
  // stored ones, so the invitee sees who asks and can name him in the reply.
  handed.Set("username", inviter.username);
  handed.Set("idnumber", inviter.idNumber);
  // Stored before the push, so that even a quick reply finds its invitation.
  presence_.Add(InvitationSet(event, invitee->idNumber), inviter.idNumber);
  if (presence_.Shared()) {
    const double now = now_().UnixSeconds();
    // Sweeping on each new invitation keeps unanswered ones from piling up in memory.
    std::erase_if(sent_, [now](const auto& entry) { return now - entry.second.at > kInvitationSeconds; });
    // Inviting the same friend to the same event again replaces the entry and restarts its time.
    // The username is kept because Delivered matches by it.
    sent_[{InvitationSet(event, invitee->idNumber), inviter.idNumber}] = Sent{invitee->username, now};
  }
  push_(invitee->idNumber, event, Json::Object{{"data", handed}});
}

void FriendsService::ReplyInvitation(const PlayerRecord& invitee, const std::string& event, const Json& request) {
  const std::optional<PlayerRecord> inviter = Named(request, "idnumber", "sender");
  // Only an invitation really handed to this player is answered, and only once.
  const char* invitation = event == "REPLY_DUEL_ROOM" ? "QUIZ_DUEL" : "FREEROAM";
  // Take both checks and removes, so a second reply to the same invitation finds nothing and ends
  // here.
  if (!inviter || !presence_.Take(InvitationSet(invitation, invitee.idNumber), inviter->idNumber)) return;
  // Without this, RestoreInvitations could revive the answered invitation; erasing a key that is
  // not there does nothing.
  sent_.erase({InvitationSet(invitation, invitee.idNumber), inviter->idNumber});
  const bool accepted = request["reply"].IsBool() && request["reply"].AsBool();
  push_(inviter->idNumber, event,
        Json::Object{{"data", Json::Object{{"username", invitee.username}, {"reply", accepted}}}});
}

// ---- Looking players up

Json FriendsService::Search(const PlayerRecord& player, const Json& request) {
  Json found = Json::Array{};
  // The text is cut to length before it is trimmed, so leading spaces count toward the limit.
  const std::string name(Trim(Text(request["name"])));
  for (const PlayerRecord& other : store_.SearchByName(name, kMostFound)) found.Append(Summary(other));
  (void)player;
  Json answer = Status(1);
  answer.Set("searchDt", found);
  return answer;
}

Json FriendsService::WhoIsThis(const Json& request) {
  // The request's "idnumber" names the player looked up; the answer names him only by his public profile.
  const std::optional<PlayerRecord> target = store_.FindByIdNumber(Text(request["idnumber"]));
  if (!target) return Status(0, "no_user");
  const Json profile = Upload(*target);
  const Json cars = Nested(profile, "Cars", Json::Array{});
  Json answer = Status(1);
  // Cars that are neither a list nor the text of one count as 0.
  answer.Set("car_count", cars.IsArray() ? static_cast<int64_t>(cars.Size()) : 0);
  const std::string icon = Text(profile["CurrentIcon"], 16);
  answer.Set("current_icon", icon.empty() ? "0" : icon);
  answer.Set("total_xp", Experience(*target, profile));
  Json used = Nested(profile, "MostUsedCar", Json::Object{});
  // Nested may hand back another type, and Set below needs an object.
  if (!used.IsObject()) used = Json::Object{};
  // A player who has not driven yet is shown with the car he is about to drive, as in his own profile.
  const std::string current = Text(profile["CurrentCar"], 64);
  // With no car recorded and CurrentCar "A", the answer holds {"A": 0}.
  if (used.Size() == 0 && !current.empty()) used.Set(current, 0);
  answer.Set("most_used_car", used);
  answer.Set("username", target->username);
  answer.Set("ranked_points", Whole(profile["RankPoint"]));
  answer.Set("total_game_count", Whole(profile["PlayerRankedMatches"]));
  answer.Set("reputation_point", Whole(profile["ReputationPoint"]));
  const Json stats = Nested(profile, "MultiplayerStats", Json::Object{});
  // The same guard as for the most used car: anything but an object is sent as an empty one.
  answer.Set("multiplayer_stats", stats.IsObject() ? stats : Json(Json::Object{}));
  answer.Set("drag_race_win_count", Whole(profile["DragRaceWinCount"]));
  answer.Set("has_clan", false);
  answer.Set("clan_name", "");
  answer.Set("clan_icon", "");
  answer.Set("clan_color", Json::Array{});
  return answer;
}

}  // namespace zt::server
