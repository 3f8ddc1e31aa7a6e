/*
 * Answers the game's clan requests out of SQL tables for clans, members, asks, chat lines and
 * gifts. A request that acts inside a clan looks up the caller's clan and rank with MembershipOf,
 * refuses with a Status answer, and writes and pushes events to players only after its checks have
 * passed. Where something costs gold, charge_ is the last check, so a refused request takes no
 * payment. Join and Remove are the two ways in and out of a clan, and they clear the rows that
 * depend on membership. Points gather in weekly_xp until the BoardWeek member calls CloseWeek,
 * which turns them into standings and gifts.
 */
#include "server/backend/clan_service.h"

#include <algorithm>
#include <sodium.h>

#include <cmath>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "server/backend/friends_service.h"
#include "server/backend/name_rule.h"
#include "server/backend/player_store.h"
#include "server/backend/week.h"
#include "server/sql.h"

namespace zt::server {

namespace {

// Ranks are compared by size, as in `rank < kCoLeader`, so a higher right needs a higher number.
// The numbers are also stored in clan_members and clan_messages and sent to the game, so changing
// one changes what the rows already kept mean.
constexpr int kLeader = 2;
constexpr int kCoLeader = 1;
constexpr int kMember = 0;
constexpr size_t kLongestDescription = 300;  ///< Bytes of a clan's description.
constexpr size_t kLongestLocation = 64;      ///< Bytes of a country name.
constexpr int kMostIcon = 99;                ///< The highest emblem number the game may draw.

// An empty description leaves its key out of the answer altogether: `Status(1)` gives status 1 and
// code 0 and nothing else.
Json Status(int status, int code = 0, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}, {"code", code}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

// A value that is no string reads as empty, so callers test for emptiness and not for type. Longer
// text is cut to `longest` bytes, not refused.
std::string Text(const Json& request, std::string_view key, size_t longest = 256) {
  const Json& value = request[key];
  return value.IsString() ? value.AsString().substr(0, longest) : std::string();
}

// Fractions are cut toward zero, so 2.9 gives 2. Text, null, booleans and numbers that are not
// finite give the fallback, which callers choose so that their own range check then refuses it.
int64_t Whole(const Json& value, int64_t fallback = 0) {
  if (value.IsInteger()) return value.AsInt64();
  if (value.IsNumber() && std::isfinite(value.AsDouble())) return static_cast<int64_t>(value.AsDouble());
  return fallback;
}

/// Always three channels in 0..1: what is missing is white, what is no number is 1.
Json ThreeChannels(const Json& color) {
  Json channels = Json::Array{};
  for (size_t i = 0; i < 3; ++i) {
    double value = 1;
    if (color.IsArray() && i < color.Size() && color.Items()[i].IsNumber()) value = color.Items()[i].AsDouble();
    // This has to come before the clamp, which would hand a NaN back unchanged. A color of [0.5,
    // 7, "x"] ends as [0.5, 1, 1].
    if (!std::isfinite(value)) value = 1;
    channels.Append(std::clamp(value, 0.0, 1.0));
  }
  return channels;
}

/// 32 random lower-case hexadecimal digits.
std::string HexId() {
  // sodium_init may be called again and again: it returns 1 when the library is ready already, so
  // only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  // 16 bytes make 32 digits, and sodium_bin2hex also writes a closing zero byte, hence 33.
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

int64_t Seconds(const DateTime& now) { return static_cast<int64_t>(now.UnixSeconds()); }

}  // namespace

// Members are initialized in the order in which the class declares them, not the order written
// here. week_ is built from db_ and now_, so it has to be declared after both. The closing it gets
// captures `this`, which ties it to this very object.
ClanService::ClanService(PlayerStore& store, Push push, std::function<DateTime()> now, Charge charge)
    : store_(store),
      db_(store.Sql()),
      push_(std::move(push)),
      now_(std::move(now)),
      charge_(std::move(charge)),
      week_(db_, {"clan_weeks", "clans-week", "clans", [this] { return CloseWeek(); }}, now_) {
  // The columns hold what queries filter, sort or add to; the other settings of a clan lie
  // together in `record` as JSON text. `name_key` is the name in lower case, and `pin` is a copy
  // of a chat line, or NULL when nothing is pinned.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS clans (id TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT UNIQUE NOT NULL, "
      "record TEXT NOT NULL, weekly_xp INTEGER NOT NULL DEFAULT 0, pin TEXT, created INTEGER NOT NULL, name_look TEXT)");
  // CREATE TABLE IF NOT EXISTS leaves a table that exists as it is, so a store made without this
  // column gets it here. The index and the filling of looks below both need the column.
  db_.AddColumn("clans", "name_look", "TEXT");
  // A clan's name is taken by any other of its look (`NameRule::Look`); names kept before their looks get theirs.
  db_.Schema("CREATE INDEX IF NOT EXISTS clans_by_look ON clans (name_look)");
  {
    // The rows are gathered first and updated after the select has ended, because the updates
    // change the very column that the select filters on. A row that has its look is no longer
    // NULL, so later starts pass over it.
    std::vector<std::pair<std::string, std::string>> missing;
    {
      SqlStatement select(db_, "SELECT id, name FROM clans WHERE name_look IS NULL");
      while (select.Step()) missing.emplace_back(select.Text(0), select.Text(1));
    }
    for (const auto& [id, name] : missing) {
      SqlStatement update(db_, "UPDATE clans SET name_look = ? WHERE id = ?");
      update.Bind(NameRule::Look(name)).Bind(id);
      update.Step();
    }
  }
  // With `idnumber` as the primary key a player has at most one row, and so at most one clan.
  // MembershipOf relies on this, and so do the updates that change a rank by `idnumber` alone.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS clan_members (idnumber TEXT PRIMARY KEY, clan TEXT NOT NULL, rank INTEGER NOT NULL, "
      "joined INTEGER NOT NULL)");
  db_.Schema("CREATE INDEX IF NOT EXISTS clan_members_by_clan ON clan_members (clan)");
  // Applications ("apply") and invitations ("invite") that wait for an answer.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS clan_asks (id INTEGER PRIMARY KEY AUTOINCREMENT, clan TEXT NOT NULL, "
      "idnumber TEXT NOT NULL, kind TEXT NOT NULL, UNIQUE (clan, idnumber, kind))");
  // `id` gives the order of the lines, while `message_id` is the name the game knows a line by.
  // The table does not make `message_id` unique, so a lookup by it must choose among several rows.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS clan_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, clan TEXT NOT NULL, "
      "message_id TEXT NOT NULL, idnumber TEXT NOT NULL, username TEXT NOT NULL, rank INTEGER NOT NULL, "
      "message TEXT NOT NULL)");
  db_.Schema("CREATE INDEX IF NOT EXISTS clan_messages_by_clan ON clan_messages (clan)");
  // One gift per player: a prize that is still unclaimed when the next one comes is replaced by it
  // in CloseWeek.
  db_.Schema("CREATE TABLE IF NOT EXISTS clan_gifts (idnumber TEXT PRIMARY KEY, gift TEXT NOT NULL)");
}

// The event decides the key of the answer and whether a name is read from the request. An empty
// name makes Search pick clans at random, so a SEARCH_CLAN without a name gets a random list too,
// under "search_result".
Json ClanService::List(const PlayerRecord& player, const std::string& event, const Json& request) {
  Json answer = Status(1);
  answer.Set(event == "GET_RANDOM_CLANS" ? "clans" : "search_result",
             Search(player, event == "SEARCH_CLAN" ? Text(request, "clan_name", 64) : std::string()));
  return answer;
}

// ---- Reading

ClanService::Membership ClanService::MembershipOf(const std::string& idNumber) {
  // A player without a row gets a default Membership. Its empty clanId is the sign for "in no
  // clan" that the other methods test.
  SqlStatement find(db_, "SELECT clan, rank FROM clan_members WHERE idnumber = ?");
  find.Bind(idNumber);
  if (!find.Step()) return {};
  return {find.Text(0), static_cast<int>(find.Number(1))};
}

std::string ClanService::ClanOf(const std::string& idNumber) { return MembershipOf(idNumber).clanId; }

std::vector<std::string> ClanService::MembersOf(const std::string& clanId) {
  std::vector<std::string> members;
  // `joined` counts whole seconds, so rowid settles the order of members who joined within the
  // same second. Forget depends on this order: the first of the list inherits the clan.
  SqlStatement list(db_, "SELECT idnumber FROM clan_members WHERE clan = ? ORDER BY joined, rowid");
  list.Bind(clanId);
  while (list.Step()) members.push_back(list.Text(0));
  return members;
}

int ClanService::MemberCount(const std::string& clanId) {
  SqlStatement count(db_, "SELECT count(*) FROM clan_members WHERE clan = ?");
  count.Bind(clanId);
  // A count gives one row even when nothing matches, so the result of Step needs no test here.
  count.Step();
  return static_cast<int>(count.Number(0));
}

// A missing clan gives null, while a record that does not parse, or is no object, gives an empty
// object. In the second case readers fall back to their defaults field by field, and the clan
// stays usable.
Json ClanService::Record(const std::string& clanId) {
  SqlStatement find(db_, "SELECT record FROM clans WHERE id = ?");
  find.Bind(clanId);
  if (!find.Step()) return Json();
  std::optional<Json> record = Json::TryParse(find.Text(0));
  return record && record->IsObject() ? *record : Json(Json::Object{});
}

void ClanService::SetRecord(const std::string& clanId, const Json& record) {
  SqlStatement update(db_, "UPDATE clans SET record = ? WHERE id = ?");
  update.Bind(record.Dump()).Bind(clanId);
  update.Step();
}

// The limit lies in the record, where Boost raises it. A record without a number there counts as
// kFirstLimit, the same default that Card shows.
int ClanService::Limit(const std::string& clanId) {
  return static_cast<int>(Whole(Record(clanId)["maxplayer_count"], kFirstLimit));
}

// A player the store does not find still gets a card, with an empty name and no points, so a list
// of members has as many entries as the clan has rows.
Json ClanService::MemberCard(const std::string& idNumber, int rank) {
  std::optional<PlayerRecord> player = store_.FindByIdNumber(idNumber);
  Json card = player ? FriendsService::Summary(*player)
                     : Json(Json::Object{{"username", ""}, {"idnumber", idNumber}, {"icon", "0"}, {"Xp", 0}});
  card.Set("rank", rank);
  return card;
}

// Builds what the game sees of a clan from its columns, its record and a count of its members;
// nullopt means that there is no such clan. Without `withMembers` no player is looked up, which
// keeps the lists that Cards makes cheap.
std::optional<Json> ClanService::Card(const std::string& clanId, bool withMembers) {
  SqlStatement find(db_, "SELECT name, record, weekly_xp FROM clans WHERE id = ?");
  find.Bind(clanId);
  if (!find.Step()) return std::nullopt;
  std::optional<Json> record = Json::TryParse(find.Text(1));
  if (!record || !record->IsObject()) record = Json::Object{};
  const Json& kept = *record;
  // Every field gets a value of the right type, whatever the record holds, so callers may read
  // "clan_visibility" with AsBool at once. The two flags lean opposite ways: a clan is visible
  // unless the record says false, and has the private option only if the record says true.
  Json card = Json::Object{{"clan_id", clanId},
                           {"clan_name", find.Text(0)},
                           {"icon", Whole(kept["icon"])},
                           {"color", ThreeChannels(kept["color"])},
                           {"player_count", MemberCount(clanId)},
                           {"maxplayer_count", Whole(kept["maxplayer_count"], kFirstLimit)},
                           {"weekly_xp", find.Number(2)},
                           {"clan_status", Whole(kept["clan_status"])},
                           {"clan_description", kept["clan_description"].IsString() ? kept["clan_description"] : ""},
                           {"clan_location",
                            kept["clan_location"].IsString() ? kept["clan_location"] : Json("International")},
                           {"clan_visibility", !kept["clan_visibility"].IsBool() || kept["clan_visibility"].AsBool()},
                           {"clan_hasprivate", kept["clan_hasprivate"].IsBool() && kept["clan_hasprivate"].AsBool()}};
  if (withMembers) {
    Json members = Json::Array{};
    SqlStatement list(db_, "SELECT idnumber, rank FROM clan_members WHERE clan = ? ORDER BY joined, rowid");
    list.Bind(clanId);
    // The rows are read to the end before MemberCard starts its own lookup for each of them.
    std::vector<std::pair<std::string, int>> rows;
    while (list.Step()) rows.emplace_back(list.Text(0), static_cast<int>(list.Number(1)));
    for (const auto& [id, rank] : rows) members.Append(MemberCard(id, rank));
    card.Set("players_cache", members);
  }
  return card;
}

// `sql` must give the id as its first column and may take one parameter. An empty value is not
// bound, which suits queries without a parameter; in a query that has one, SQLite then reads NULL,
// and a comparison with `=` finds no row.
std::vector<std::string> ClanService::ClanIds(const char* sql, std::string_view value) {
  std::vector<std::string> ids;
  SqlStatement list(db_, sql);
  if (!value.empty()) list.Bind(value);
  while (list.Step()) ids.push_back(list.Text(0));
  return ids;
}

// The order of the ids is kept, and an id whose clan is gone is left out, so the result may be
// shorter than the list given.
Json ClanService::Cards(const std::vector<std::string>& ids) {
  Json cards = Json::Array{};
  for (const std::string& id : ids) {
    if (std::optional<Json> card = Card(id, false)) cards.Append(*card);
  }
  return cards;
}

bool ClanService::Asked(const std::string& clanId, const std::string& idNumber, const char* kind) {
  SqlStatement standing(db_, "SELECT 1 FROM clan_asks WHERE clan = ? AND idnumber = ? AND kind = ?");
  standing.Bind(clanId).Bind(idNumber).Bind(kind);
  return standing.Step();
}

// Reaches those who are members at the moment of the call. Kick and Leave therefore take the list
// before they remove a player, so that the one who goes hears of it too.
void ClanService::PushToClan(const std::string& clanId, const std::string& event, const Json& payload) {
  for (const std::string& member : MembersOf(clanId)) push_(member, event, payload);
}

// ---- Membership

void ClanService::Join(const std::string& clanId, const std::string& idNumber, int rank) {
  SqlTransaction transaction(db_);
  // Join itself tests neither the limit nor an earlier clan; its callers do both where they apply.
  // The primary key on `idnumber` does not allow a second row for a player who is in a clan.
  SqlStatement insert(db_, "INSERT INTO clan_members (idnumber, clan, rank, joined) VALUES (?, ?, ?, ?)");
  insert.Bind(idNumber).Bind(clanId).Bind(rank).Bind(Seconds(now_()));
  insert.Step();
  // A player in a clan has nothing more to wait for from the others.
  SqlStatement asks(db_, "DELETE FROM clan_asks WHERE idnumber = ?");
  // This takes the player's asks of both kinds and for all clans, the one just accepted included,
  // so the methods that answer an ask need not delete it after a Join.
  asks.Bind(idNumber);
  asks.Step();
  transaction.Commit();
}

// Takes a player out of a clan together with what they left in it: their chat lines and, if it was
// theirs, the pinned one. It does not look at ranks, so finding a new leader is up to the caller.
void ClanService::Remove(const std::string& clanId, const std::string& idNumber) {
  SqlTransaction transaction(db_);
  SqlStatement remove(db_, "DELETE FROM clan_members WHERE idnumber = ? AND clan = ?");
  remove.Bind(idNumber).Bind(clanId);
  remove.Step();
  SqlStatement lines(db_, "DELETE FROM clan_messages WHERE clan = ? AND idnumber = ?");
  lines.Bind(clanId).Bind(idNumber);
  lines.Step();
  SqlStatement pin(db_, "SELECT pin FROM clans WHERE id = ? AND pin IS NOT NULL");
  pin.Bind(clanId);
  // The pin is a copy in the clan's row, so deleting the chat lines above does not touch it. A pin
  // that does not parse reads as null, gives no author and stays.
  if (pin.Step() && Text(Json::TryParse(pin.Text(0)).value_or(Json()), "idnumber") == idNumber) {
    SqlStatement unpin(db_, "UPDATE clans SET pin = NULL WHERE id = ?");
    unpin.Bind(clanId);
    unpin.Step();
  }
  // The member's row is deleted already, so zero means that the last one has gone. The clan then
  // goes with its asks and its chat, and its name is free again.
  if (MemberCount(clanId) == 0) {
    for (const char* sql : {"DELETE FROM clans WHERE id = ?", "DELETE FROM clan_asks WHERE clan = ?",
                            "DELETE FROM clan_messages WHERE clan = ?"}) {
      SqlStatement gone(db_, sql);
      gone.Bind(clanId);
      gone.Step();
    }
  }
  transaction.Commit();
}

// Removes a player from the clans altogether, with no way to refuse. Leave makes a leader name a
// successor first; here the clan is handed on instead.
void ClanService::Forget(const std::string& idNumber) {
  const Membership membership = MembershipOf(idNumber);
  if (!membership.clanId.empty()) {
    Remove(membership.clanId, idNumber);
    // Read after Remove, so the first one is the longest-standing of those who stay. The list is
    // empty when the player was alone, and then the clan itself is gone and nobody is promoted or
    // told.
    const std::vector<std::string> members = MembersOf(membership.clanId);
    // A leader who goes hands the clan to the member who joined first.
    if (membership.rank == kLeader && !members.empty()) {
      SqlStatement promote(db_, "UPDATE clan_members SET rank = ? WHERE idnumber = ?");
      promote.Bind(kLeader).Bind(members.front());
      promote.Step();
    }
    PushToClan(membership.clanId, "ON_MEMBER_LEFT_CLAN",
               Json::Object{{"clan_id", membership.clanId}, {"member_id", idNumber}});
  }
  for (const char* sql : {"DELETE FROM clan_asks WHERE idnumber = ?", "DELETE FROM clan_gifts WHERE idnumber = ?"}) {
    SqlStatement gone(db_, sql);
    gone.Bind(idNumber);
    gone.Step();
  }
}

Json ClanService::Create(const PlayerRecord& player, const Json& request) {
  // 512 bytes leave far more room than 20 characters can fill, even at four bytes each. A name
  // that is too long thus reaches the rule as such and is refused, and is not cut to one that
  // would pass.
  const NameRule::Verdict checked = kClanNameRule.Check(Text(request, "clan_name", 512));
  const std::string& name = checked.name;
  if (checked.fault == NameRule::Fault::Empty || checked.fault == NameRule::Fault::TooLong) {
    return Status(0, 1, "The clan name must have 1 to 20 characters.");
  }
  if (!checked.Holds()) return Status(0, 2, "The clan name may hold letters, digits, spaces and plain punctuation.");
  const std::string key = ToLower(name);
  // Names equal in capitals are of one look too.
  if (!ClanIds("SELECT id FROM clans WHERE name_look = ?", NameRule::Look(name)).empty()) {
    return Status(1, 2, "The name is taken.");
  }
  if (!MembershipOf(player.idNumber).clanId.empty()) return Status(0, 2, "You are in a clan already.");
  // The price is taken here, after the name and the membership have been checked, because nothing
  // below refuses the request any more.
  if (!charge_(player, kCreatePrice)) return Status(0, 3, "not_enough_gold");
  std::string id;
  // 24 hexadecimal digits are 96 random bits, so a repeat is most unlikely; the loop draws again
  // if the id is taken all the same.
  do {
    id = HexId().substr(0, 24);
  } while (!ClanIds("SELECT id FROM clans WHERE id = ?", id).empty());
  const Json record = Json::Object{{"icon", 0},
                                   {"color", ThreeChannels(Json())},
                                   {"clan_description", ""},
                                   {"clan_location", "International"},
                                   {"clan_visibility", true},
                                   {"clan_hasprivate", false},
                                   {"maxplayer_count", kFirstLimit},
                                   {"clan_status", 0}};
  {
    SqlStatement insert(
        db_,
        "INSERT INTO clans (id, name, name_key, record, weekly_xp, created, name_look) VALUES (?, ?, ?, ?, 0, ?, ?)");
    insert.Bind(id).Bind(name).Bind(key).Bind(record.Dump()).Bind(Seconds(now_())).Bind(NameRule::Look(name));
    insert.Step();
  }
  Join(id, player.idNumber, kLeader);
  Json answer = Status(1);
  // Card is read without a test because the clan was inserted just above. It comes after Join, so
  // the answer lists the founder as a member and counts one player.
  answer.Set("clan", *Card(id, true));
  return answer;
}

Json ClanService::GetClan(const PlayerRecord& player, const Json& request) {
  const std::string clanId = Text(request, "clan_id");
  std::optional<Json> card = Card(clanId, true);
  if (!card) return Status(0, 0, "no_clan");
  const Membership membership = MembershipOf(player.idNumber);
  const bool own = membership.clanId == clanId;
  // A hidden clan shows itself to its own members only.
  if (!own && !(*card)["clan_visibility"].AsBool()) return Status(0, 0, "hidden");
  Json answer = Status(1);
  answer.Set("clan", *card);
  // -1 stands for "not a member", since 0 is the rank of a plain member.
  answer.Set("user_rank", own ? membership.rank : -1);
  int applicants = 0;
  // Plain members and outsiders get 0 here even if applications wait, because only a co-leader or
  // the leader may see and answer them.
  if (own && membership.rank >= kCoLeader) {
    SqlStatement count(db_, "SELECT count(*) FROM clan_asks WHERE clan = ? AND kind = 'apply'");
    count.Bind(clanId);
    count.Step();
    applicants = static_cast<int>(count.Number(0));
  }
  answer.Set("applicant_count", applicants);
  return answer;
}

Json ClanService::Applications(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  // The request has to name the caller's own clan. The test for an empty clanId matters: a player
  // in no clan who sends no "clan_id" would otherwise pass the comparison, as both texts are
  // empty. Other methods here start with the same test.
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id") || membership.rank < kCoLeader) {
    return Status(0, 0, "not_allowed");
  }
  Json applicants = Json::Array{};
  SqlStatement list(db_, "SELECT idnumber FROM clan_asks WHERE clan = ? AND kind = 'apply' ORDER BY id");
  list.Bind(membership.clanId);
  std::vector<std::string> ids;
  while (list.Step()) ids.push_back(list.Text(0));
  for (const std::string& id : ids) applicants.Append(MemberCard(id, kMember));
  Json answer = Status(1);
  answer.Set("applicants", applicants);
  return answer;
}

Json ClanService::ReplyApplication(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id") || membership.rank < kCoLeader) {
    return Status(0, 0, "not_allowed");
  }
  const std::string applicant = Text(request, "applicant_id");
  // Without a standing application a co-leader could add a player who never asked to join.
  if (!Asked(membership.clanId, applicant, "apply")) return Status(0, 0, "no_application");
  const auto drop = [&] {
    SqlStatement remove(db_, "DELETE FROM clan_asks WHERE clan = ? AND idnumber = ? AND kind = 'apply'");
    remove.Bind(membership.clanId).Bind(applicant);
    remove.Step();
  };
  // Nothing but a true boolean accepts: a missing reply, a number or a text counts as a refusal.
  // The application goes, and the applicant is not told.
  if (!request["reply"].IsBool() || !request["reply"].AsBool()) {
    drop();
    return Status(1, 0);
  }
  if (!MembershipOf(applicant).clanId.empty()) {
    drop();
    return Status(1, 1, "already_in_clan");
  }
  // A full clan keeps the application, so it can be accepted later, once a place is free or the
  // limit has been raised.
  if (MemberCount(membership.clanId) >= Limit(membership.clanId)) return Status(1, 2, "clan_full");
  // Taken before the Join so that it leaves out the newcomer, who gets "REPLY_APPLICATION" in
  // place of the members' event.
  const std::vector<std::string> before = MembersOf(membership.clanId);
  Join(membership.clanId, applicant, kMember);
  push_(applicant, "REPLY_APPLICATION", Json::Object{{"clan_id", membership.clanId}});
  for (const std::string& member : before) push_(member, "NEW_MEMBER_IN_CLAN", Json::Object{});
  return Status(1, 0);
}

Json ClanService::Kick(const PlayerRecord& player, const Json& request) {
  const Membership actor = MembershipOf(player.idNumber);
  const std::string target = Text(request, "kick_idnumber");
  const Membership kicked = MembershipOf(target);
  if (actor.clanId.empty() || actor.clanId != Text(request, "clan_id") || kicked.clanId != actor.clanId ||
      target == player.idNumber) {
    return Status(0, 0, "not_in_clan");
  }
  // A kick needs a rank above the target's: a co-leader (1) may remove a member (0) but not
  // another co-leader, and the leader (2) may remove both.
  if (actor.rank < kCoLeader || kicked.rank >= actor.rank) return Status(0, 0, "not_allowed");
  const std::vector<std::string> before = MembersOf(actor.clanId);
  Remove(actor.clanId, target);
  const Json left = Json::Object{{"clan_id", actor.clanId}, {"member_id", target}};
  for (const std::string& member : before) push_(member, "ON_MEMBER_LEFT_CLAN", left);
  return Status(1, 0);
}

Json ClanService::ChangeRank(const PlayerRecord& player, const Json& request) {
  const Membership actor = MembershipOf(player.idNumber);
  const std::string target = Text(request, "member_id");
  const Membership member = MembershipOf(target);
  // A rank that is missing or no number becomes -1, which the range check below refuses; with the
  // usual fallback of 0 it would demote the target to a plain member.
  const int64_t rank = Whole(request["new_rank"], -1);
  if (actor.clanId.empty() || actor.clanId != Text(request, "clan_id") || member.clanId != actor.clanId ||
      target == player.idNumber) {
    return Status(0, 0, "not_in_clan");
  }
  if (actor.rank != kLeader || rank < kMember || rank > kLeader) return Status(0, 0, "not_allowed");
  // Handing on the lead changes two rows, and the transaction keeps a clan from being stored with
  // two leaders. If A (2) gives B rank 2, B becomes 2 and A becomes 1, and both are told after the
  // commit.
  SqlTransaction transaction(db_);
  SqlStatement update(db_, "UPDATE clan_members SET rank = ? WHERE idnumber = ?");
  update.Bind(rank).Bind(target);
  update.Step();
  // A clan has one leader: handing it on makes the former leader a co-leader.
  if (rank == kLeader) {
    SqlStatement step(db_, "UPDATE clan_members SET rank = ? WHERE idnumber = ?");
    step.Bind(kCoLeader).Bind(player.idNumber);
    step.Step();
  }
  transaction.Commit();
  push_(target, "GOT_RANK_CHANGED", Json::Object{{"new_rank", rank}});
  if (rank == kLeader) push_(player.idNumber, "GOT_RANK_CHANGED", Json::Object{{"new_rank", kCoLeader}});
  return Status(1, 0);
}

Json ClanService::Leave(const PlayerRecord& player) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty()) return Status(0, 0, "not_in_clan");
  const std::vector<std::string> before = MembersOf(membership.clanId);
  // A leader who is alone may go, and Remove then deletes the clan. With others left the answer
  // has status 2, which sets this case apart from the plain refusals with 0.
  if (membership.rank == kLeader && before.size() > 1) {
    return Status(2, 0, "Make another member the leader before you leave the clan.");
  }
  Remove(membership.clanId, player.idNumber);
  const Json left = Json::Object{{"clan_id", membership.clanId}, {"member_id", player.idNumber}};
  for (const std::string& member : before) push_(member, "ON_MEMBER_LEFT_CLAN", left);
  return Status(1, 0, "You left the clan.");
}

// ---- The clan's own settings

Json ClanService::Rename(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id")) return Status(0, 0, "not_in_clan");
  if (membership.rank != kLeader) return Status(0, 0, "Only the leader can rename the clan.");
  const NameRule::Verdict checked = kClanNameRule.Check(Text(request, "clan_name", 512));
  const std::string& name = checked.name;
  if (checked.fault == NameRule::Fault::Empty || checked.fault == NameRule::Fault::TooLong) {
    return Status(0, 1, "Clan name can't exceed 20 characters.");
  }
  if (!checked.Holds()) return Status(0, 2, "The clan name may hold letters, digits, spaces and plain punctuation.");
  const std::string key = ToLower(name);
  // The clan itself may hold the look already, so a leader can change just the capitals of the
  // name. A clan with another id that holds it blocks the change.
  const std::vector<std::string> holders = ClanIds("SELECT id FROM clans WHERE name_look = ?", NameRule::Look(name));
  if (std::ranges::any_of(holders, [&](const std::string& id) { return id != membership.clanId; })) {
    return Status(0, 2, "The name you specified is already being used.");
  }
  if (!charge_(player, kRenamePrice)) return Status(0, 3, "not_enough_gold");
  // The three forms of the name change in one statement. Search reads `name_key` and the check for
  // taken names reads `name_look`, so a form left behind would keep the old name findable or
  // taken.
  SqlStatement update(db_, "UPDATE clans SET name = ?, name_key = ?, name_look = ? WHERE id = ?");
  update.Bind(name).Bind(key).Bind(NameRule::Look(name)).Bind(membership.clanId);
  update.Step();
  PushToClan(membership.clanId, "CLAN_NAME_MODIFICATION", Json::Object{{"clan_name", name}});
  return Status(1, 0);
}

Json ClanService::ChangeProperty(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id")) return Status(0, 0, "not_in_clan");
  if (membership.rank < kCoLeader) return Status(0, 0, "not_allowed");
  // A description above 300 bytes is shortened, not refused. What is left after trimming must not
  // be empty, while an empty location falls back to "International" further down.
  const std::string description(Trim(Text(request, "clan_description", kLongestDescription)));
  const std::string location(Trim(Text(request, "clan_location", kLongestLocation)));
  if (description.empty()) return Status(0, 0, "Clan Description can't be empty!");
  // The whole record is read, changed and written back, so the settings that this request does not
  // carry, such as the icon and the player limit, stay as they were.
  Json record = Record(membership.clanId);
  const bool hadPrivate = record["clan_hasprivate"].IsBool() && record["clan_hasprivate"].AsBool();
  // The option, once bought, stays; a hidden clan needs it.
  const bool hasPrivate = hadPrivate || (request["clan_hasprivate"].IsBool() && request["clan_hasprivate"].AsBool());
  // A clan without the option is visible whatever the request says. With it, only an explicit
  // false hides the clan: a request that leaves "clan_visibility" out makes a hidden clan visible
  // again.
  const bool visible = !hasPrivate || !request["clan_visibility"].IsBool() || request["clan_visibility"].AsBool();
  // The order of the conditions matters: charge_ is reached only when the option is new, so later
  // changes of the text or the visibility cost nothing.
  if (hasPrivate && !hadPrivate && !charge_(player, kPrivatePrice)) return Status(0, 3, "not_enough_gold");
  record.Set("clan_description", description);
  record.Set("clan_location", location.empty() ? "International" : location);
  record.Set("clan_hasprivate", hasPrivate);
  record.Set("clan_visibility", visible);
  SetRecord(membership.clanId, record);
  PushToClan(membership.clanId, "CHANGED_CLAN_PROPERTY",
             Json::Object{{"clan_description", description}, {"clan_location", record["clan_location"]}});
  return Status(1, 0);
}

Json ClanService::Boost(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty()) return Status(0, 0, "not_in_clan");
  if (membership.rank != kLeader) return Status(0, 0, "not_allowed");
  const int64_t level = Whole(request["boost_level"]);
  if (level != 1 && level != 2) return Status(0, 0, "missing_information");
  // The check above leaves 1 and 2, so `level - 1` is 0 or 1, the index into both the limits and
  // the prices.
  const int limit = kBoostedLimits[level - 1];
  Json record = Record(membership.clanId);
  // A boost never lowers the limit that an earlier one bought.
  if (Whole(record["maxplayer_count"], kFirstLimit) >= limit) return Status(0, 0, "already_boosted");
  // Each level has its own full price; what was paid for an earlier boost is not taken off. Asking
  // for the same level twice never gets here, as the stored limit then equals the new one.
  if (!charge_(player, kBoostPrices[level - 1])) return Status(0, 3, "not_enough_gold");
  record.Set("maxplayer_count", limit);
  SetRecord(membership.clanId, record);
  return Status(1, 0);
}

Json ClanService::ModifyIcon(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id")) return Status(0, 0, "not_in_clan");
  if (membership.rank < kCoLeader) return Status(0, 0, "not_allowed");
  // A missing icon becomes -1 and is refused, because 0 is an emblem of its own, the one a new
  // clan starts with. A missing color is no fault: ThreeChannels makes it white.
  const int64_t icon = Whole(request["icon"], -1);
  if (icon < 0 || icon > kMostIcon) return Status(0, 0, "missing_information");
  if (!charge_(player, kEmblemPrice)) return Status(0, 3, "not_enough_gold");
  Json record = Record(membership.clanId);
  const Json color = ThreeChannels(request["color"]);
  record.Set("icon", icon);
  record.Set("color", color);
  SetRecord(membership.clanId, record);
  PushToClan(membership.clanId, "CLAN_ICON_MODIFICATION", Json::Object{{"new_icon", icon}, {"new_color", color}});
  return Status(1, 0);
}

// ---- Chat

Json ClanService::Messages(const PlayerRecord& player) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty()) return Status(0, 0, "not_in_clan");
  Json lines = Json::Array{};
  // Name and rank come from the line as it was stored, so old lines show what the sender was
  // called and ranked at the time. The oldest line comes first.
  SqlStatement list(db_,
                    "SELECT idnumber, username, message, message_id, rank FROM clan_messages WHERE clan = ? "
                    "ORDER BY id");
  list.Bind(membership.clanId);
  while (list.Step()) {
    lines.Append(Json::Object{{"idnumber", list.Text(0)},
                              {"username", list.Text(1)},
                              {"message", list.Text(2)},
                              {"message_id", list.Text(3)},
                              {"rank", list.Number(4)}});
  }
  Json answer = Status(1);
  answer.Set("clan_messages", lines);
  SqlStatement pin(db_, "SELECT pin FROM clans WHERE id = ?");
  pin.Bind(membership.clanId);
  // "pinned_message" is absent from the answer when nothing is pinned or the stored text does not
  // parse.
  if (pin.Step() && !pin.IsNull(0)) {
    if (std::optional<Json> pinned = Json::TryParse(pin.Text(0))) answer.Set("pinned_message", *pinned);
  }
  return answer;
}

Json ClanService::Send(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty()) return Status(0, 0, "not_in_clan");
  if (BanHolds(player, now_())) return Status(0, 0, "banned");
  std::string text(Trim(Text(request, "message", 4096)));
  if (text.empty()) return Status(0, 0, "empty");
  // Trimming comes before this cut, so spaces at the front do not use up the room of the message.
  // A text that is too long is shortened and still sent.
  text = Utf8Prefix(text, kLongestMessage);
  std::string id = Text(request, "message_id", 64);
  // The game may choose the id of its line if it has the shape that HexId gives: 32 digits, lower
  // case. Another id is replaced without an error, and the event pushed below carries the one that
  // was stored.
  const bool wellFormed = id.size() == 32 && std::ranges::all_of(id, [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                          });
  if (!wellFormed) id = HexId();
  const Json line = Json::Object{{"idnumber", player.idNumber},
                                 {"username", player.username},
                                 {"message", text},
                                 {"message_id", id},
                                 {"rank", membership.rank}};
  SqlTransaction transaction(db_);
  SqlStatement insert(db_,
                      "INSERT INTO clan_messages (clan, message_id, idnumber, username, rank, message) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
  insert.Bind(membership.clanId).Bind(id).Bind(player.idNumber).Bind(player.username).Bind(membership.rank).Bind(text);
  insert.Step();
  // Keeps the newest kKeptMessages lines of this clan. Were that number 3, a clan with the ids 5,
  // 7, 8 and 9 would lose 5. Insert and trim share a transaction, so the history is not stored
  // above its limit.
  SqlStatement trim(db_,
                    "DELETE FROM clan_messages WHERE clan = ?1 AND id NOT IN "
                    "(SELECT id FROM clan_messages WHERE clan = ?1 ORDER BY id DESC LIMIT ?2)");
  trim.Bind(membership.clanId).Bind(kKeptMessages);
  trim.Step();
  transaction.Commit();
  // Pushed after the commit, so a member who asks for the messages on hearing of it finds the
  // line. The sender is a member too and gets the event as well.
  PushToClan(membership.clanId, "NEW_CLAN_MESSAGE", line);
  return Status(1, 0);
}

Json ClanService::Pin(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty()) return Status(0, 0, "not_in_clan");
  if (membership.rank < kCoLeader) return Status(0, 0, "not_allowed");
  // The line pinned is the one the clan's history holds, never what the request says it was.
  Json line;
  {
    // Senders may choose their ids, so one id can stand on several lines of a clan; the newest of
    // them is taken.
    SqlStatement find(db_,
                      "SELECT idnumber, username, message, message_id, rank FROM clan_messages "
                      "WHERE clan = ? AND message_id = ? ORDER BY id DESC");
    find.Bind(membership.clanId).Bind(Text(request["pinned_message"], "message_id", 64));
    if (!find.Step()) return Status(0, 0, "no_message");
    line = Json::Object{{"idnumber", find.Text(0)},
                        {"username", find.Text(1)},
                        {"message", find.Text(2)},
                        {"message_id", find.Text(3)},
                        {"rank", find.Number(4)}};
  }
  SqlStatement update(db_, "UPDATE clans SET pin = ? WHERE id = ?");
  // The pin is a full copy of the line and not a reference, so it outlives the trimming in Send. A
  // clan has one pin, and a new one replaces the old.
  update.Bind(line.Dump()).Bind(membership.clanId);
  update.Step();
  PushToClan(membership.clanId, "UPDATE_PINNED_MESSAGE", line);
  return Status(1, 0);
}

// ---- Finding a clan

Json ClanService::Search(const PlayerRecord& player, const std::string& name) {
  const std::string own = ClanOf(player.idNumber);
  std::vector<std::string> ids;
  // `name_key` is kept in lower case, so the part has to be as well for the equality in the
  // ordering below to hold.
  const std::string part = ToLower(Trim(name));
  if (!part.empty()) {
    // The name as typed, never a pattern: LIKE's own wildcards in it are escaped. The name itself comes first, then
    // the names that begin with it.
    std::string pattern;
    // Typing 50%_a gives the pattern 50\%\_a, which matches those very characters. The backslash
    // is escaped as well, as it is the escape sign itself.
    for (const char c : part) {
      if (c == '%' || c == '_' || c == '\\') pattern += '\\';
      pattern += c;
    }
    // The comparisons in ORDER BY give 1 or 0, and DESC puts the matches first: for "wolf" the
    // order is "wolf", "wolf pack", "red wolf". Equality is tested with the unescaped text (?2),
    // since an escaped one would not equal a name that holds a wildcard.
    SqlStatement found(db_,
                       "SELECT id FROM clans WHERE name_key LIKE '%' || CAST(?1 AS TEXT) || '%' ESCAPE '\\' "
                       "ORDER BY name_key = ?2 DESC, name_key LIKE CAST(?1 AS TEXT) || '%' ESCAPE '\\' DESC, name_key "
                       "LIMIT ?3");
    found.Bind(pattern).Bind(part).Bind(kListed);
    while (found.Step()) ids.push_back(found.Text(0));
  } else {
    SqlStatement random(db_, "SELECT id FROM clans WHERE id != ? ORDER BY random() LIMIT ?");
    random.Bind(own).Bind(kListed);
    while (random.Step()) ids.push_back(random.Text(0));
  }
  return Cards(ids);
}

Json ClanService::Apply(const PlayerRecord& player, const Json& request) {
  const std::string clanId = Text(request, "clan_id");
  if (!MembershipOf(player.idNumber).clanId.empty()) return Status(0, 1, "already_in_clan");
  // Card serves here as the test that the clan exists, so that no application is kept for an
  // unknown id.
  if (!Card(clanId, false)) return Status(0, 0, "no_clan");
  SqlStatement count(db_, "SELECT count(*) FROM clan_asks WHERE clan = ? AND kind = 'apply'");
  count.Bind(clanId);
  count.Step();
  // The limit is per clan and counts applications alone, not invitations. Whether the clan has a
  // free place is not asked here but in ReplyApplication, when someone accepts.
  if (count.Number(0) >= kMostApplications) return Status(0, 0, "too_many");
  // The table allows one row per clan, player and kind, so applying twice leaves the first
  // application in its place in the queue and still answers with success.
  SqlStatement insert(db_, "INSERT INTO clan_asks (clan, idnumber, kind) VALUES (?, ?, 'apply') ON CONFLICT DO NOTHING");
  insert.Bind(clanId).Bind(player.idNumber);
  insert.Step();
  return Status(1, 0);
}

Json ClanService::Invites(const PlayerRecord& player) {
  Json answer = Status(1);
  // The query gives the clan column, which ClanIds reads as ids; the oldest invitation comes
  // first.
  answer.Set("invites",
             Cards(ClanIds("SELECT clan FROM clan_asks WHERE idnumber = ? AND kind = 'invite' ORDER BY id",
                           player.idNumber)));
  return answer;
}

Json ClanService::ReplyInvite(const PlayerRecord& player, const Json& request) {
  const std::string clanId = Text(request, "clan_id");
  if (!Asked(clanId, player.idNumber, "invite")) return Status(0, 0, "no_invitation");
  const bool accepted = request["reply"].IsBool() && request["reply"].AsBool();
  // Both cases use the invitation up: declining it, and accepting it while in a clan. The second
  // still answers as a refusal, with code 1.
  if (!accepted || !MembershipOf(player.idNumber).clanId.empty()) {
    SqlStatement remove(db_, "DELETE FROM clan_asks WHERE clan = ? AND idnumber = ? AND kind = 'invite'");
    remove.Bind(clanId).Bind(player.idNumber);
    remove.Step();
    return accepted ? Status(0, 1, "You are in a clan already.") : Status(1, 0);
  }
  // The invitation stays when the clan is full, so the player can try again later.
  if (MemberCount(clanId) >= Limit(clanId)) return Status(0, 2, "The clan is full.");
  Join(clanId, player.idNumber, kMember);
  // Sent after the Join, so the newcomer is among those who get it; in ReplyApplication they are
  // not.
  PushToClan(clanId, "NEW_MEMBER_IN_CLAN", Json::Object{});
  return Status(1, 0);
}

Json ClanService::Invite(const PlayerRecord& player, const Json& request) {
  const Membership membership = MembershipOf(player.idNumber);
  if (membership.clanId.empty() || membership.clanId != Text(request, "clan_id")) return Status(0, 0, "not_in_clan");
  if (membership.rank < kCoLeader) return Status(0, 0, "not_allowed");
  const std::optional<PlayerRecord> invited = store_.FindByIdNumber(Text(request, "invited_id"));
  if (!invited) return Status(0, 0, "no_user");
  if (!MembershipOf(invited->idNumber).clanId.empty()) return Status(0, 1, "already_in_clan");
  // An invitation holds no place in the clan, so it may be given even when the clan is full;
  // ReplyInvite checks the limit. Inviting a player again keeps the one row and answers with
  // success.
  SqlStatement insert(db_, "INSERT INTO clan_asks (clan, idnumber, kind) VALUES (?, ?, 'invite') ON CONFLICT DO NOTHING");
  insert.Bind(membership.clanId).Bind(invited->idNumber);
  insert.Step();
  return Status(1, 0);
}

// ---- The week

Json ClanService::Leaderboard() {
  Json answer = Status(1);
  // Clans with equal points are ordered by age, the older first, and then by id, so the order
  // stays the same from call to call. Clans without points are listed too, while CloseWeek leaves
  // them out.
  answer.Set("clans", Cards(ClanIds("SELECT id FROM clans ORDER BY weekly_xp DESC, created, id LIMIT 50")));
  answer.Set("last_week", week_.LastWeek());
  return answer;
}

// Places count from 1, so place 1 reads index 0 (100 Gold) and place 4 reads index 3 (5000 Money).
// Places outside 1 to 10 give null, which CloseWeek takes as "no gift". The value goes out as
// text, not as a number.
Json ClanService::PrizeOf(int place) {
  struct Prize {
    const char* type;
    int value;
  };
  static constexpr Prize kPrizes[] = {{"Gold", 100}, {"Gold", 60}, {"Gold", 40}, {"Money", 5000}, {"Money", 4000},
                                      {"Money", 3000}, {"Money", 2500}, {"Money", 2000}, {"Money", 1500}, {"Money", 1000}};
  if (place < 1 || place > static_cast<int>(std::size(kPrizes))) return Json();
  const Prize& prize = kPrizes[place - 1];
  return Json::Object{{"type", prize.type}, {"value", std::to_string(prize.value)}, {"ranking", place}};
}

void ClanService::AddPoints(const std::string& idNumber, int64_t points) {
  if (points <= 0) return;
  // The roll comes before the points are added: those that arrive after a week has ended must
  // count for the new week and not slip into the standings of the old one.
  RollWeek();
  const std::string clanId = ClanOf(idNumber);
  if (clanId.empty()) return;
  // The sum stops at 1000000000000: 999999999990 and 20 more give that cap, not 1000000000010. One
  // statement reads and writes the value, so an addition made in between by another backend is not
  // lost.
  SqlStatement add(db_,
                   "UPDATE clans SET weekly_xp = CASE WHEN weekly_xp + ?1 > 1000000000000 THEN 1000000000000 "
                   "ELSE weekly_xp + ?1 END WHERE id = ?2");
  add.Bind(points).Bind(clanId);
  add.Step();
}

std::optional<Json> ClanService::GiftOf(const std::string& idNumber) {
  // A week may have ended with no points added since. Rolling here hands out its gifts before the
  // player's own is looked up.
  RollWeek();
  SqlStatement find(db_, "SELECT gift FROM clan_gifts WHERE idnumber = ?");
  find.Bind(idNumber);
  if (!find.Step()) return std::nullopt;
  return Json::TryParse(find.Text(0));
}

Json ClanService::Claim(const PlayerRecord& player) {
  // The delete is itself the test: of two claims for one gift, the first removes a row and the
  // second finds none and gets "no_gift". What the prize was has to be read with GiftOf
  // beforehand, as the row is gone afterwards.
  SqlStatement remove(db_, "DELETE FROM clan_gifts WHERE idnumber = ?");
  remove.Bind(player.idNumber);
  remove.Step();
  return db_.Changes() == 1 ? Status(1, 0) : Status(0, 0, "no_gift");
}

// BoardWeek runs this inside its transaction and under its lock, so it opens no transaction of its
// own. Gifts, reset points and stored standings are committed together, and a week is not paid out
// twice.
Json ClanService::CloseWeek() {
  Json standings = Json::Array{};
  const std::vector<std::string> placed =
      ClanIds("SELECT id FROM clans WHERE weekly_xp > 0 ORDER BY weekly_xp DESC, created, id");
  for (size_t i = 0; i < placed.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    std::optional<Json> card = Card(placed[i], false);
    if (!card) continue;
    const Json prize = PrizeOf(place);
    card->Set("place", place);
    card->Set("prize", prize);
    standings.Append(*card);
    // Clans beyond the tenth place stay in the standings with a null prize, and their members get
    // no gift.
    if (prize.IsNull()) continue;
    // The gift goes to those who are members when the week is closed, whatever they added to the
    // points and whenever they joined.
    for (const std::string& member : MembersOf(placed[i])) {
      SqlStatement gift(db_,
                        "INSERT INTO clan_gifts (idnumber, gift) VALUES (?, ?) ON CONFLICT (idnumber) DO UPDATE SET "
                        "gift = excluded.gift");
      gift.Bind(member).Bind(prize.Dump());
      gift.Step();
    }
  }
  // This must stay after the loop: Card reads weekly_xp from the table, so an earlier reset would
  // put zeros into last week's standings.
  db_.Execute("UPDATE clans SET weekly_xp = 0");
  return standings;
}

}  // namespace zt::server
