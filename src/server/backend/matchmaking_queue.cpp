/*
 * Seats waiting players in rooms of one game type, region and version, and starts a room once it
 * is complete. Find and accepted invitations create rooms, Unlock may merge a party into another
 * one, heartbeats keep seats alive, and Tick drops silent seats, then starts and removes the
 * complete rooms. A player is meant to hold one seat at a time, so the calls that seat him take
 * him out of his old room first. The caller passes in the time, and the rooms, invitations and
 * next number can be saved as JSON and restored.
 */
#include "server/backend/matchmaking_queue.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace zt::server {

namespace {

constexpr size_t kLongestText = 64;  ///< Bytes of a region, version or reason that a request may name.

// The code is left out of the answer when it is 0.
Json Refused(int status, std::string_view description, int code = 0) {
  Json answer = Json::Object{{"status", status}, {"description", description}};
  if (code != 0) answer.Set("code", code);
  return answer;
}

std::string Text(const Json& request, std::string_view key) {
  const Json& value = request[key];
  if (!value.IsString()) return {};
  // Longer text is cut rather than refused; a missing value or one of another type reads as empty.
  return value.AsString().substr(0, kLongestText);
}

std::optional<int> Number(const Json& request, std::string_view key) {
  const Json& value = request[key];
  if (!value.IsInteger()) return std::nullopt;
  const int64_t number = value.AsInt64();
  // Checked before the cast: 3,000,000,000 gives nothing instead of wrapping to a negative number.
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<int>(number);
}

bool Flag(const Json& request, std::string_view key) {
  const Json& value = request[key];
  // Only a JSON true counts; the text "true" or the number 1 reads as false.
  return value.IsBool() && value.AsBool();
}

bool IsTeamGame(const std::string& type) { return type == "OBR_2V2"; }

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  // The base of the reverse iterator lies one past the last character that is not blank. In a
  // blank text `first` is the end and `last` the beginning, so the comparison below gives an empty
  // string.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

std::optional<MatchmakingQueue::Size> MatchmakingQueue::SizeOf(const std::string& type) {
  // The parking race and the quiz duel are one against one; the traffic race and the solo battle royale start with
  // two once nobody else comes; the team game needs both teams full; the group test takes up to four.
  static const std::map<std::string, Size, std::less<>> sizes = {{"ParkingRace", {2, 2}}, {"QUIZ", {2, 2}},
                                                                  {"OTD", {4, 2}},         {"OBR", {4, 2}},
                                                                  {"OBR_2V2", {4, 4}},     {"GroupTest", {4, 2}}};
  // An unknown type has no size: Find refuses it and Complete never lets such a room start.
  const auto found = sizes.find(type);
  if (found == sizes.end()) return std::nullopt;
  return found->second;
}

// Walks the seats of the rooms until it meets the player. The pointer dies with the room, so it
// must not be used after an Unseat that may have emptied it.
MatchmakingQueue::Room* MatchmakingQueue::RoomOf(const std::string& idNumber) {
  for (auto& [number, room] : rooms_) {
    for (const Seat& seat : room.seats) {
      if (seat.player.idNumber == idNumber) return &room;
    }
  }
  return nullptr;
}

std::optional<int> MatchmakingQueue::SeatOf(const std::string& idNumber) const {
  const Room* room = const_cast<MatchmakingQueue*>(this)->RoomOf(idNumber);
  if (!room) return std::nullopt;
  return room->number;
}

MatchmakingQueue::Room& MatchmakingQueue::NewRoom(const std::string& type, const std::string& region,
                                                  const std::string& version, double now) {
  // Numbers only go up while the queue runs, so a client that still names a finished room cannot
  // hit a newer one.
  const int number = nextNumber_++;
  Room& room = rooms_[number];
  room.number = number;
  room.type = type;
  room.region = region;
  room.version = version;
  room.changedAt = now;
  return room;
}

void MatchmakingQueue::Unseat(const std::string& idNumber) {
  Room* room = RoomOf(idNumber);
  if (!room) return;
  // The order of the others stays, so when the leader goes, the next seat becomes the first and
  // takes his role.
  std::erase_if(room->seats, [&](const Seat& seat) { return seat.player.idNumber == idNumber; });
  // The rest of a party is on its own now, free to be matched.
  room->locked = false;
  // No empty room stays behind, which Unlock relies on when it reads the first seat. A reference
  // to the room is invalid from here on.
  if (room->seats.empty()) rooms_.erase(room->number);
}

void MatchmakingQueue::Sit(Room& room, const Player& player, int team, double now) {
  room.seats.push_back(Seat{.player = player, .team = team, .heardAt = now});
  // Each new player restarts the wait for more that Complete measures.
  room.changedAt = now;
}

int MatchmakingQueue::TeamWithRoom(const Room& room, int count) {
  // Index 0 takes seats without a team, and the clamp keeps a restored team number inside the
  // array. With one player in team 1, a party of two does not fit there (1 + 2 > 2) and gets team
  // 2; 0 means that neither has space.
  int members[3] = {0, 0, 0};
  for (const Seat& seat : room.seats) members[std::clamp(seat.team, 0, 2)] += 1;
  // The first team fills first, so that a party of two always finds the other team free beside two players alone.
  if (members[1] + count <= 2) return 1;
  if (members[2] + count <= 2) return 2;
  return 0;
}

Json MatchmakingQueue::Record(const Room& room) {
  Json players = Json::Array{};
  for (size_t i = 0; i < room.seats.size(); ++i) {
    // The first seat is the master, the same one that Unlock accepts as leader.
    const Seat& seat = room.seats[i];
    players.Append(Json::Object{{"relayId", seat.player.username},
                                {"idnumber", seat.player.idNumber},
                                {"username", seat.player.username},
                                {"isMaster", i == 0},
                                {"icon", seat.player.icon},
                                {"team", IsTeamGame(room.type) ? seat.team : 0}});
  }
  // A party's room is locked until its leader starts the search: its members are told so, and wait for him.
  return Json::Object{{"name", room.number}, {"region", room.region}, {"type", room.type}, {"players", players},
                      {"locked", room.locked}};
}

Json MatchmakingQueue::Answer(const Room& room) const {
  return Json::Object{{"status", 1}, {"room", Record(room)}};
}

Json MatchmakingQueue::Find(const Player& player, const Json& request, double now) {
  const std::string type = Text(request, "room_type");
  const std::optional<Size> size = SizeOf(type);
  // Refused before the player is unseated, so a bad request does not cost him the seat he has.
  if (!size) return Refused(0, "unknown_room_type");
  const std::string region = Text(request, "region"), version = Text(request, "relay_version");
  // A repeated search gives up the old seat first, even one in a party, so he is never seated
  // twice.
  Unseat(player.idNumber);
  if (type == "OBR" && Flag(request, "will_start_single")) {
    Room& room = NewRoom(type, region, version, now);
    // Keeps others out of the room and makes it complete at the next tick, with its single player.
    room.alone = true;
    Sit(room, player, 0, now);
    return Answer(room);
  }
  Room* open = nullptr;
  for (auto& [number, room] : rooms_) {
    if (room.locked || room.alone || room.type != type || room.region != region || room.version != version) continue;
    if (static_cast<int>(room.seats.size()) >= size->capacity) continue;
    // A team room also needs a free place in one team; with two in team 1 and one in team 2, the
    // newcomer gets team 2.
    if (IsTeamGame(type) && TeamWithRoom(room, 1) == 0) continue;
    open = &room;
    break;
  }
  // The new room is made only when no waiting one fits.
  Room& room = open ? *open : NewRoom(type, region, version, now);
  Sit(room, player, IsTeamGame(type) ? TeamWithRoom(room, 1) : 0, now);
  return Answer(room);
}

Json MatchmakingQueue::Heartbeat(const Player& player, const Json& request, double now) {
  // A party that was seated with another keeps its players' seats under the other room's number, which the answer
  // hands them.
  static_cast<void>(request);
  Room* room = RoomOf(player.idNumber);
  // Status 2 with a code sets a lost seat apart from the other refusals, which have status 0.
  if (!room) return Refused(2, "no_seat", 1);
  for (Seat& seat : room->seats) {
    if (seat.player.idNumber == player.idNumber) {
      seat.heardAt = now;
      // After a reconnect the seat follows the new connection, so a late end of the old one no
      // longer matches it in Disconnected.
      seat.player.node = player.node;
      seat.player.connection = player.connection;
    }
  }
  return Answer(*room);
}

Json MatchmakingQueue::Leave(const Player& player) {
  // Leaving without a seat succeeds too.
  Unseat(player.idNumber);
  return Json::Object{{"status", 1}};
}

Json MatchmakingQueue::RoomMessage(const Player& sender, const Json& request) {
  const Room* room = RoomOf(sender.idNumber);
  // A missing or unreadable room number compares unequal to the room's, so it is refused as well.
  if (!room || Number(request, "room_name") != room->number) return Refused(0, "not_in_room");
  const Json& text = request["message"];
  if (!text.IsString()) return Refused(0, "missing_information");
  const std::string message = Trimmed(text.AsString());
  // Measured in bytes after trimming; a message that is too long is refused, not cut.
  if (message.empty() || message.size() > kLongestMessage) return Refused(0, "missing_information");
  std::string id = Text(request, "message_id");
  const bool hexadecimal = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  // An id that is not 32 hexadecimal digits is emptied, but the message still goes out.
  if (!hexadecimal) id.clear();
  const Json line = Json::Object{{"status", 1},
                                 {"sender_id", sender.idNumber},
                                 {"sender_username", sender.username},
                                 {"message", message},
                                 {"message_id", id}};
  // The sender gets his own line back along with the others. The name and id in it come from his
  // connection's player, not from the request.
  for (const Seat& seat : room->seats) push_(seat.player, "ROOM_MSG", line);
  return Json::Object{{"status", 1}};
}

Json MatchmakingQueue::Invite(const Player& inviter, const Json& request, const Json& senderInfo) {
  const std::string friendId = Text(request, "friend_id");
  if (friendId.empty() || friendId == inviter.idNumber) return Refused(0, "missing_information");
  if (!reachable_(friendId)) return Refused(0, "not_online");
  // Keyed by inviter and friend, so asking the same friend again replaces the waiting invitation.
  // The inviter is kept whole, as the reply is pushed to him and Disconnected compares his
  // connection.
  invitations_[{inviter.idNumber, friendId}] = inviter;
  const Json payload = Json::Object{{"status", 1}, {"sender", senderInfo}, {"region", Text(request, "region")}};
  push_(Player{.idNumber = friendId}, "INVITATION_TO_OBR", payload);
  return Json::Object{{"status", 1}};
}

Json MatchmakingQueue::ReplyInvite(const Player& invitee, const Json& request, double now) {
  const std::string inviterId = Text(request, "friend_id");
  // Only an invitation that was really sent to this player can be answered, so that nobody is put in a party that
  // he did not ask for.
  const auto invitation = invitations_.find({inviterId, invitee.idNumber});
  if (invitation == invitations_.end()) return Refused(0, "no_invitation");
  // Copied, because the entry it comes from is erased on the next line.
  const Player inviter = invitation->second;
  // An invitation can be answered once: it is used up by a refusal, and also when the inviter
  // turns out to be unreachable below.
  invitations_.erase(invitation);
  Json reply = Json::Object{{"status", 1},
                            {"reply", Flag(request, "reply")},
                            {"friend_username", invitee.username},
                            {"friend_idnumber", invitee.idNumber},
                            {"reason", Text(request, "reason")}};
  if (!Flag(request, "reply")) {
    push_(inviter, "REPLY_INVITATION_FOR_OBR", reply);
    return Json::Object{{"status", 1}};
  }
  if (!reachable_(inviter.idNumber)) return Refused(0, "not_online");
  // Both leave their old rooms before the new one is made, which keeps each to a single seat.
  Unseat(inviter.idNumber);
  Unseat(invitee.idNumber);
  Room& room = NewRoom("OBR_2V2", Text(request, "region"), Text(request, "relay_version"), now);
  // While locked, the party is passed over by Find and by the merging in Unlock, and its two
  // players are too few for Complete.
  room.locked = true;
  // The inviter sits down first, which makes him the leader; both are in team 1.
  Sit(room, inviter, 1, now);
  Sit(room, invitee, 1, now);
  reply.Set("room", Record(room));
  push_(inviter, "REPLY_INVITATION_FOR_OBR", reply);
  return Answer(room);
}

Json MatchmakingQueue::JoinFriendsRoom(const Player& player, const Json& request, double now) {
  const std::optional<int> number = Number(request, "room_name");
  Room* room = RoomOf(player.idNumber);
  if (!number || !room || room->number != *number) return Refused(0, "no_room");
  // ReplyInvite has already seated both players, so joining only confirms the seat and counts as a
  // sign of life.
  return Heartbeat(player, request, now);
}

Json MatchmakingQueue::Unlock(const Player& player, const Json& request, double now) {
  const std::optional<int> number = Number(request, "room_name");
  Room* party = RoomOf(player.idNumber);
  if (!number || !party || party->number != *number) return Refused(0, "no_room");
  if (party->seats.front().player.idNumber != player.idNumber) return Refused(0, "not_leader");
  // Opened before the search below, so that if no room takes the party in, other players can still
  // join it through Find.
  party->locked = false;
  party->changedAt = now;
  // Another open room with seats for the whole party on one team takes it in.
  const int partySize = static_cast<int>(party->seats.size());
  for (auto& [other, room] : rooms_) {
    if (&room == party || room.locked || room.alone || room.type != party->type || room.region != party->region ||
        room.version != party->version || static_cast<int>(room.seats.size()) + partySize > 4) {
      continue;
    }
    // The whole party has to fit in one team. Two players who came alone both sit in team 1, so a
    // party of two gets team 2 and the room is full.
    const int team = TeamWithRoom(room, partySize);
    if (team == 0) continue;
    // The seats are copied with the new team, and the party's own room is erased only afterwards.
    for (Seat seat : party->seats) {
      seat.team = team;
      room.seats.push_back(std::move(seat));
    }
    room.changedAt = now;
    rooms_.erase(party->number);
    // The leader learns the new room number here, the other members with their next heartbeat.
    return Answer(room);
  }
  return Answer(*party);
}

void MatchmakingQueue::Disconnected(const std::string& node, uint64_t connection) {
  // Node and connection must both match, so the same connection number on another node is left
  // alone.
  const auto held = [&](const Player& player) { return player.node == node && player.connection == connection; };
  // Collected first, because Unseat may erase the room that the loop is walking through.
  std::vector<std::string> gone;
  for (const auto& [number, room] : rooms_) {
    for (const Seat& seat : room.seats) {
      if (held(seat.player)) gone.push_back(seat.player.idNumber);
    }
  }
  for (const std::string& idNumber : gone) Unseat(idNumber);
  // Invitations sent over this connection end with it; those sent to the player stay.
  std::erase_if(invitations_, [&](const auto& entry) { return held(entry.second); });
}

bool MatchmakingQueue::Complete(const Room& room, double now) const {
  const std::optional<Size> size = SizeOf(room.type);
  if (!size || room.seats.empty()) return false;
  const int count = static_cast<int>(room.seats.size());
  // A full room is complete at once, without the wait.
  if (room.alone || count >= size->capacity) return true;
  // Otherwise the room needs its minimum and nobody new for kFillWait. An "OTD" room of two starts
  // after that wait, while "OBR_2V2" has a minimum of four and so starts only when full.
  return !room.locked && count >= size->minimum && now - room.changedAt >= kFillWait;
}

void MatchmakingQueue::Start(Room& room) {
  Log::Info("[backend] queue room {} of {} starts with {} players", room.number, room.type, room.seats.size());
  Json payload = Answer(room);
  // Without a placing callback, or when it gives an empty text, the game starts with no relay
  // named in the room.
  const std::string relay = place_ ? place_(room.type) : std::string();
  if (!relay.empty()) {
    // The room record is copied out, given the relay and put back into the payload.
    Json record = payload["room"];
    record.Set("relay", relay);
    payload.Set("room", std::move(record));
  }
  // The players are told before the callback hears of the start.
  for (const Seat& seat : room.seats) push_(seat.player, "INITIATE_GAME", payload);
  if (!started_) return;
  std::vector<std::string> players;
  for (const Seat& seat : room.seats) players.push_back(seat.player.idNumber);
  started_(room.number, room.type, players, relay);
}

void MatchmakingQueue::Tick(double now) {
  // Silent seats go before the rooms are looked at, so no room starts with a player who is gone or
  // counts him towards its minimum.
  std::vector<std::string> silent;
  for (const auto& [number, room] : rooms_) {
    for (const Seat& seat : room.seats) {
      if (now - seat.heardAt > kSeatLifetime) silent.push_back(seat.player.idNumber);
    }
  }
  for (const std::string& idNumber : silent) Unseat(idNumber);
  // Numbers are collected because erasing a room inside the loop would break the walk.
  std::vector<int> started;
  for (auto& [number, room] : rooms_) {
    if (!Complete(room, now)) continue;
    Start(room);
    started.push_back(number);
  }
  // A started room leaves the queue, so a heartbeat from its players is answered with "no_seat"
  // from then on.
  for (const int number : started) rooms_.erase(number);
}

namespace {

// The connection is written as text, since a 64-bit number can exceed what a JSON number holds
// exactly; PlayerFrom turns it back.
Json PlayerRecordOf(const MatchmakingQueue::Player& player) {
  return Json::Object{{"node", player.node},
                      {"connection", std::to_string(player.connection)},
                      {"idnumber", player.idNumber},
                      {"username", player.username},
                      {"icon", player.icon}};
}

MatchmakingQueue::Player PlayerFrom(const Json& record) {
  const auto text = [&](std::string_view key) { return record[key].IsString() ? record[key].AsString() : std::string(); };
  return MatchmakingQueue::Player{.node = text("node"),
                                  .connection = std::strtoull(text("connection").c_str(), nullptr, 10),
                                  .idNumber = text("idnumber"),
                                  .username = text("username"),
                                  .icon = text("icon")};
}

// A missing time reads as 0 instead of failing the load.
double Seconds(const Json& value) { return value.IsNumber() ? value.AsDouble() : 0; }

}  // namespace

Json MatchmakingQueue::Save() const {
  Json rooms = Json::Array{};
  for (const auto& [number, room] : rooms_) {
    Json seats = Json::Array{};
    for (const Seat& seat : room.seats) {
      seats.Append(Json::Object{{"player", PlayerRecordOf(seat.player)}, {"team", seat.team}, {"heard", seat.heardAt}});
    }
    rooms.Append(Json::Object{{"number", room.number},
                              {"type", room.type},
                              {"region", room.region},
                              {"version", room.version},
                              {"seats", seats},
                              {"locked", room.locked},
                              {"alone", room.alone},
                              {"changed", room.changedAt}});
  }
  Json invitations = Json::Array{};
  for (const auto& [key, inviter] : invitations_) {
    // The inviter's id is not written apart, as Load rebuilds the key from his record.
    invitations.Append(Json::Object{{"invited", key.second}, {"inviter", PlayerRecordOf(inviter)}});
  }
  return Json::Object{{"next", nextNumber_}, {"rooms", rooms}, {"invitations", invitations}};
}

// Replaces all that the queue holds. Values that are missing or of the wrong type get defaults, so
// a damaged record loads as far as it can be read.
void MatchmakingQueue::Load(const Json& record) {
  rooms_.clear();
  invitations_.clear();
  nextNumber_ = record["next"].IsInteger() ? record["next"].AsInt() : 1;
  if (record["rooms"].IsArray()) {
    for (const Json& saved : record["rooms"].Items()) {
      Room room;
      room.number = saved["number"].IsInteger() ? saved["number"].AsInt() : 0;
      room.type = saved["type"].IsString() ? saved["type"].AsString() : std::string();
      room.region = saved["region"].IsString() ? saved["region"].AsString() : std::string();
      room.version = saved["version"].IsString() ? saved["version"].AsString() : std::string();
      room.locked = saved["locked"].IsBool() && saved["locked"].AsBool();
      room.alone = saved["alone"].IsBool() && saved["alone"].AsBool();
      room.changedAt = Seconds(saved["changed"]);
      if (saved["seats"].IsArray()) {
        for (const Json& seat : saved["seats"].Items()) {
          room.seats.push_back(Seat{.player = PlayerFrom(seat["player"]),
                                    .team = seat["team"].IsInteger() ? seat["team"].AsInt() : 0,
                                    .heardAt = Seconds(seat["heard"])});
        }
      }
      // Rooms without a valid number or without seats are dropped, which keeps the rule that a
      // room has at least one seat.
      if (room.number > 0 && !room.seats.empty()) rooms_[room.number] = std::move(room);
    }
  }
  if (record["invitations"].IsArray()) {
    for (const Json& invitation : record["invitations"].Items()) {
      const Player inviter = PlayerFrom(invitation["inviter"]);
      if (invitation["invited"].IsString()) invitations_[{inviter.idNumber, invitation["invited"].AsString()}] = inviter;
    }
  }
}

// Brings back from a saved state the seats and invitations of players whose connections this node
// still holds, and adds them to what the queue has now. Nodes can each call it for their own
// players.
void MatchmakingQueue::Restore(const Json& saved, const std::string& node,
                               const std::function<bool(uint64_t connection)>& held, double now) {
  // The saved state is loaded into a queue of its own, so the rooms that stand now are not
  // cleared.
  MatchmakingQueue before(push_, reachable_);
  before.Load(saved);
  // Takes the higher of the two, so that numbers handed out before the save are not given to new
  // rooms.
  nextNumber_ = std::max(nextNumber_, before.nextNumber_);
  const auto ours = [&](const Player& player) { return player.node == node && held(player.connection); };
  for (auto& [number, room] : before.rooms_) {
    std::vector<Seat> seats;
    for (Seat seat : room.seats) {
      // A player who has found a seat again meanwhile keeps that one, and his saved seat is
      // dropped.
      if (!ours(seat.player) || RoomOf(seat.player.idNumber)) continue;
      // Counted as heard now, so that the time that passed since the save does not make the next
      // tick drop him.
      seat.heardAt = now;
      seats.push_back(std::move(seat));
    }
    if (seats.empty()) continue;
    const auto size = SizeOf(room.type);
    const auto found = rooms_.find(number);
    if (found == rooms_.end()) {
      Room& kept = rooms_[number];
      // The number is free, so the room returns with its type, lock and time, but only with the
      // seats chosen above.
      kept = room;
      kept.seats = std::move(seats);
      continue;
    }
    Room& standing = found->second;
    // The same room may already be back with other players, as when another node restored its
    // share: two seats standing and two more here make four again. It must match in all these
    // values and have space for the seats.
    if (standing.type == room.type && standing.region == room.region && standing.version == room.version &&
        standing.locked == room.locked && size && standing.seats.size() + seats.size() <= static_cast<size_t>(size->capacity)) {
      for (Seat& seat : seats) standing.seats.push_back(std::move(seat));
      continue;
    }
    // Another room took the number meanwhile: the seats wait together in a room of their own.
    Room& fresh = NewRoom(room.type, room.region, room.version, now);
    fresh.locked = room.locked;
    fresh.alone = room.alone;
    fresh.seats = std::move(seats);
  }
  for (const auto& [key, inviter] : before.invitations_) {
    // An invitation that was sent again since the save wins over the saved one.
    if (ours(inviter) && !invitations_.contains(key)) invitations_[key] = inviter;
  }
}

}  // namespace zt::server
