/*
 * Keeps players, their archived profiles, friendships, requests, reports, redeem codes and counted
 * results in one SQL database. A player's row is read through `Find`, which compares it with the
 * hashes stored beside it; `Create` and `Put` compute those hashes and the look of the name
 * whenever they write. A change to a stored player reads the whole record, alters it and puts it
 * back, which `Save`, `Rename` and `SetState` do inside one transaction. Rows about a player's own
 * data are keyed by orvane id, but friendships, requests and reports by the public id number. The
 * constructor brings the tables up to date before it converts older rows, since the conversions
 * need the new columns and tables.
 */
#include "server/backend/player_store.h"

#include <sodium.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "platform/net/socket_io_server.h"
#include "server/backend/name_rule.h"

namespace zt::server {

namespace {

/// The columns of a player, in the order of their checks.
enum Column { kOrvaneId, kUserId, kIdNumber, kUsername, kSaveNumber, kGameData, kState, kColumns };
// Two digits stand for a byte, so each hash has 8 bytes and the seven columns together give a
// string of 112 digits.
constexpr size_t kCheckLength = 16;  ///< Hex digits of one column's check.

/// One short keyed-free hash per column, so that damage inside a row is found and its column named.
std::string Checks(const PlayerRecord& record, const std::string& state) {
  // The order has to follow `Column`, because `Intact` finds a hash by its position alone. The
  // state comes in as text, so that `Find` hashes exactly what was stored rather than what parsing
  // and dumping would make of it.
  const std::string columns[kColumns] = {
      record.orvaneId, record.userId, record.idNumber, record.username, std::to_string(record.saveNumber),
      record.gameData, state};
  std::string checks;
  for (const std::string& column : columns) {
    unsigned char hash[kCheckLength / 2];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(column.data()), column.size(), nullptr,
                       0);
    // One more than the digits, for the terminating zero that `sodium_bin2hex` writes and at which
    // the append below stops.
    char hex[kCheckLength + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    checks += hex;
  }
  return checks;
}

// Compares one column's slice of both strings: for `kUsername`, which is 3, the 16 digits from
// position 48. Both strings must have full length, as `compare` throws when the position lies past
// the end; `Find` checks that first.
bool Intact(const std::string& stored, const std::string& computed, Column column) {
  return stored.compare(column * kCheckLength, kCheckLength, computed, column * kCheckLength, kCheckLength) == 0;
}

}  // namespace

// A ban needs an integer "ban_type" other than -1; anything else there means that the player is
// not banned, whatever end date is stored.
bool BanHolds(const PlayerRecord& player, const DateTime& now) {
  const Json& type = player.state["ban_type"];
  if (!type.IsInteger() || type.AsInt() == -1) return false;
  const Json& end = player.state["ban_end_date"];
  // Without an end date the ban has no end.
  if (!end.IsString() || end.AsString().empty()) return true;
  // An end that cannot be read keeps the ban: it was meant to hold.
  const std::optional<DateTime> until = DateTime::Parse(end.AsString());
  // The end itself is no longer part of the ban: at exactly `until` the player is free again.
  return !until || now < *until;
}

// Runs at every opening, so each step must do no harm to a database that already has its result.
PlayerStore::PlayerStore(const std::string& path) : db_(path) {
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS players (orvane_id TEXT PRIMARY KEY, user_id TEXT UNIQUE NOT NULL, "
      "idnumber TEXT UNIQUE NOT NULL, username TEXT NOT NULL, save_number INTEGER NOT NULL, game_data TEXT NOT NULL, "
      "state TEXT NOT NULL, checks TEXT, name_look TEXT)");
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS archive (id INTEGER PRIMARY KEY AUTOINCREMENT, orvane_id TEXT NOT NULL, "
      "kind TEXT NOT NULL, save_number INTEGER NOT NULL, game_data TEXT NOT NULL, at INTEGER NOT NULL)");
  db_.Schema("CREATE INDEX IF NOT EXISTS archive_by_player ON archive (orvane_id)");
  // Names are unique in any mix of capitals, which every upload checks: without the index each check reads every
  // profile of the store.
  db_.Schema("CREATE INDEX IF NOT EXISTS players_by_lower_name ON players (lower(username))");
  db_.Schema("DROP INDEX IF EXISTS players_by_name");
  // The key over both columns lets a result stand once per player, which `CountResult` relies on
  // when it ignores conflicts.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS counted_results (orvane_id TEXT NOT NULL, result_id TEXT NOT NULL, "
      "PRIMARY KEY (orvane_id, result_id)) WITHOUT ROWID");
  db_.Schema("CREATE TABLE IF NOT EXISTS redeem_codes (code TEXT PRIMARY KEY, gift TEXT NOT NULL)");
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY AUTOINCREMENT, reporter TEXT NOT NULL, "
      "reported_id TEXT NOT NULL, reported_username TEXT NOT NULL, reported_msg TEXT NOT NULL, "
      "report_type TEXT NOT NULL, user_note TEXT NOT NULL, at TEXT NOT NULL)");
  // A friendship is one row with the lesser id number in `a`, so the key alone rules out the same
  // pair stored twice. The key serves searches by `a`; those by `b` need the index that follows.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS friends (a TEXT NOT NULL, b TEXT NOT NULL, since INTEGER NOT NULL, "
      "PRIMARY KEY (a, b))");
  db_.Schema("CREATE INDEX IF NOT EXISTS friends_by_b ON friends (b)");
  // The pair is unique in one direction only: two players who ask each other have two rows, and
  // `AddFriends` clears both.
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS friend_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, asker TEXT NOT NULL, "
      "target TEXT NOT NULL, UNIQUE (asker, target))");
  db_.Schema("CREATE INDEX IF NOT EXISTS friend_requests_by_target ON friend_requests (target)");
  if (!db_.Shared()) {
    // An SQLite file from before the checks gains their column; its rows are trusted until they are next written.
    SqlStatement hasChecks(db_, "SELECT count(*) FROM pragma_table_info('players') WHERE name = 'checks'");
    hasChecks.Step();
    if (hasChecks.Number(0) == 0) db_.Execute("ALTER TABLE players ADD COLUMN checks TEXT");
  }
  // A `players` table that already exists is left unchanged by the CREATE above, so the column has
  // to be added here before the index on it can be made.
  db_.AddColumn("players", "name_look", "TEXT");
  // A name is taken by any other of its look, which every upload and change of name asks for.
  db_.Schema("CREATE INDEX IF NOT EXISTS players_by_look ON players (name_look)");
  GiveNamesTheirLooks();
  MoveCodesOutOfPlayers();
}

// Writes `name_look` directly rather than through `Put`: the look is not among the hashed columns,
// so the stored checks stay valid.
void PlayerStore::GiveNamesTheirLooks() {
  // Names stored before their looks were kept, or when the look was another: NULL asks for it again.
  std::vector<std::pair<std::string, std::string>> missing;
  {
    // The rows are collected first and the statement ends with this block, so that no read of the
    // table is still open while the loop below updates it.
    SqlStatement select(db_, "SELECT orvane_id, username FROM players WHERE name_look IS NULL");
    while (select.Step()) missing.emplace_back(select.Text(0), select.Text(1));
  }
  if (missing.empty()) return;
  SqlTransaction transaction(db_);
  for (const auto& [orvaneId, username] : missing) {
    SqlStatement update(db_, "UPDATE players SET name_look = ? WHERE orvane_id = ?");
    update.Bind(NameRule::Look(username)).Bind(orvaneId);
    update.Step();
  }
  transaction.Commit();
}

// Turns each member of that record's state, code to gift, into a row of `redeem_codes`. Once the
// record is deleted, later openings find nothing and return at once.
void PlayerStore::MoveCodesOutOfPlayers() {
  // That record's id was the byte 0x1C followed by "odes".
  const std::string holder = std::string(1, '\x1c') + "odes";
  const auto record = Find(holder);
  if (!record) return;
  SqlTransaction transaction(db_);
  for (const auto& [code, gift] : record->state.Members()) {
    // A code that the table already has keeps the gift it has there.
    SqlStatement insert(db_, "INSERT INTO redeem_codes (code, gift) VALUES (?, ?) ON CONFLICT DO NOTHING");
    insert.Bind(code).Bind(gift.Dump());
    insert.Step();
  }
  // Deleted in the same transaction as the inserts, so that the codes do not leave their old place
  // before they stand in the new one.
  SqlStatement remove(db_, "DELETE FROM players WHERE orvane_id = ?");
  remove.Bind(holder);
  remove.Step();
  transaction.Commit();
  Log::Info("[backend] moved {} redeem codes out of the players", record->state.Size());
}

// Unlike the move above, this replaces the gift of a code that exists.
void PlayerStore::SetRedeemCode(std::string_view code, const Json& gift) {
  SqlStatement insert(db_,
                      "INSERT INTO redeem_codes (code, gift) VALUES (?, ?) ON CONFLICT (code) DO UPDATE SET gift = "
                      "excluded.gift");
  insert.Bind(code).Bind(gift.Dump());
  insert.Step();
}

// Gives nothing both for an unknown code and for a gift whose text does not parse. Reading a code
// does not use it up.
std::optional<Json> PlayerStore::RedeemCode(std::string_view code) {
  SqlStatement select(db_, "SELECT gift FROM redeem_codes WHERE code = ?");
  select.Bind(code);
  if (!select.Step()) return std::nullopt;
  return Json::TryParse(select.Text(0));
}

// How damage is handled depends on the column: a bad id, name or save number throws, a bad profile
// comes back empty, and a bad state comes back as an empty object. The row itself is not changed
// here, but the next `Put` of the returned record stores the emptied values with matching hashes.
std::optional<PlayerRecord> PlayerStore::Find(std::string_view orvaneId) {
  if (orvaneId.empty()) return std::nullopt;
  SqlStatement select(db_,
                      "SELECT orvane_id, user_id, idnumber, username, save_number, game_data, state, checks "
                      "FROM players WHERE orvane_id = ?");
  select.Bind(orvaneId);
  if (!select.Step()) return std::nullopt;
  // Filled by position, so the order of the selected columns and of the fields of `PlayerRecord`
  // must agree.
  PlayerRecord record{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Number(4), select.Text(5)};
  const std::string state = select.Text(6);
  // A row without checks is taken as it reads, until `Put` gives it some.
  if (!select.IsNull(7)) {
    const std::string stored = select.Text(7), computed = Checks(record, state);
    if (stored.size() != computed.size()) throw std::runtime_error("the checks of a player's record are damaged");
    for (const Column column : {kOrvaneId, kUserId, kIdNumber, kUsername, kSaveNumber}) {
      if (!Intact(stored, computed, column)) {
        Log::Error("[backend] the record of player {} is damaged in its ids, name or save number; it is not served",
                   record.idNumber);
        throw std::runtime_error("a player's record is damaged");
      }
    }
    // The game keeps its own copy of the profile and uploads it again when the cloud has none.
    if (!Intact(stored, computed, kGameData)) {
      Log::Error("[backend] the stored profile of player {} is damaged and is lost; the game's own copy replaces it",
                 record.idNumber);
      // Empty is also what `Create` stores for a player who has not uploaded a profile yet.
      record.gameData.clear();
    }
    if (!Intact(stored, computed, kState)) {
      Log::Error("[backend] the experience, quests and pass of player {} are damaged and are lost", record.idNumber);
      record.state = Json::Object{};
      // Returns before the parsing below, because damaged text may still be valid JSON with wrong
      // values.
      return record;
    }
  }
  // Text that does not parse, or that holds something other than an object, becomes an empty
  // object, so that callers can set members on it.
  record.state = Json::TryParse(state).value_or(Json::Object{});
  if (!record.state.IsObject()) record.state = Json::Object{};
  return record;
}

// Only updates: a player without a row is not created. The user id and id number are hashed but
// not written, so the record must carry those of its row, as one from `Find` does; with others the
// stored hashes would not fit and the next `Find` would throw.
void PlayerStore::Put(const PlayerRecord& record) {
  const std::string state = record.state.Dump();
  SqlStatement update(db_,
                      "UPDATE players SET username = ?, save_number = ?, game_data = ?, state = ?, checks = ?, "
                      "name_look = ? WHERE orvane_id = ?");
  update.Bind(record.username).Bind(record.saveNumber).Bind(record.gameData).Bind(state);
  update.Bind(Checks(record, state)).Bind(NameRule::Look(record.username)).Bind(record.orvaneId);
  update.Step();
}

// The column's name never enters the SQL; it picks one of two fixed statements, and anything but
// "user_id" means the id number.
bool PlayerStore::IdTaken(const char* column, const std::string& id) {
  SqlStatement select(db_, column == std::string_view("user_id") ? "SELECT 1 FROM players WHERE user_id = ?"
                                                                 : "SELECT 1 FROM players WHERE idnumber = ?");
  select.Bind(id);
  return select.Step();
}

// A name is taken by the same letters in other capitals or by an equal look: "P1ayer" and "Player"
// both look like "player". The player's own row is left out, so he may keep his name or change
// only its capitals.
bool PlayerStore::NameTaken(std::string_view username, std::string_view orvaneId) {
  SqlStatement select(db_,
                      "SELECT 1 FROM players WHERE (lower(username) = lower(CAST(? AS TEXT)) OR name_look = ?) AND "
                      "orvane_id != ?");
  select.Bind(username).Bind(NameRule::Look(username)).Bind(orvaneId);
  return select.Step();
}

// A wanted name that is empty or taken does not fail; the player gets a guest's name instead,
// which he can change by `Rename`.
PlayerRecord PlayerStore::Create(std::string_view orvaneId, std::string_view username) {
  PlayerRecord record;
  record.orvaneId = std::string(orvaneId);
  record.username = std::string(username);
  record.state = Json::Object{};
  // A guest's name as the game makes it, with more digits once the six-digit ones grow scarce.
  for (uint32_t tries = 0, range = 900'000; record.username.empty() || NameTaken(record.username, orvaneId); ++tries) {
    // The lowest number is a ninth of the range: 900,000 gives 100,000 to 999,999, and 900,000,000
    // gives 100,000,000 to 999,999,999, so the count of digits is fixed in both cases.
    if (tries == 20) range = 900'000'000;
    record.username = "Player" + std::to_string(range / 9 + randombytes_uniform(range));
  }
  do {
    record.userId = net::RandomToken(12);
  } while (IdTaken("user_id", record.userId));
  do {
    // Nine digits that do not start with 0.
    record.idNumber = std::to_string(100'000'000 + randombytes_uniform(900'000'000));
  } while (IdTaken("idnumber", record.idNumber));
  // Save number, profile and state are written as literals while their hashes come from `record`,
  // so the record's values must equal 0, an empty text and "{}", or `Find` would take the new row
  // for damaged.
  SqlStatement insert(
      db_,
      "INSERT INTO players (orvane_id, user_id, idnumber, username, save_number, game_data, state, checks, "
      "name_look) VALUES (?, ?, ?, ?, 0, '', '{}', ?, ?)");
  insert.Bind(record.orvaneId).Bind(record.userId).Bind(record.idNumber).Bind(record.username);
  insert.Bind(Checks(record, record.state.Dump())).Bind(NameRule::Look(record.username));
  insert.Step();
  return record;
}

// Only a lower save number is refused: with 7 stored, 6 is `Older`, while 7 again is saved over
// it. A name that is empty or taken does not stop the save; the player keeps his stored name. The
// transaction spans reading and writing, so the comparison and the update belong together.
PlayerStore::SaveResult PlayerStore::Save(std::string_view orvaneId, int64_t saveNumber, std::string_view gameData,
                                          std::string_view username) {
  SqlTransaction transaction(db_);
  std::optional<PlayerRecord> record = Find(orvaneId);
  if (!record) return SaveResult::Missing;
  if (record->saveNumber > saveNumber) return SaveResult::Older;
  record->saveNumber = saveNumber;
  record->gameData = std::string(gameData);
  // The name that the profile carries is kept only while nobody else has it.
  if (!username.empty() && !NameTaken(username, orvaneId)) record->username = std::string(username);
  Put(*record);
  transaction.Commit();
  return SaveResult::Saved;
}

// False for an empty name, a taken one or an unknown player. The stored profile and its save
// number stay as they are.
bool PlayerStore::Rename(std::string_view orvaneId, std::string_view username) {
  SqlTransaction transaction(db_);
  if (username.empty() || NameTaken(username, orvaneId)) return false;
  std::optional<PlayerRecord> record = Find(orvaneId);
  if (!record) return false;
  record->username = std::string(username);
  Put(*record);
  transaction.Commit();
  return true;
}

// Replaces the whole state, so the caller must pass on the members he wants kept, as `Ban` and
// `OrderRestore` do by altering the state they have read. An unknown player is ignored.
void PlayerStore::SetState(std::string_view orvaneId, const Json& state) {
  SqlTransaction transaction(db_);
  std::optional<PlayerRecord> record = Find(orvaneId);
  if (!record) return;
  record->state = state;
  Put(*record);
  transaction.Commit();
}

// Each call adds a row, even for the same kind and save number; nothing here replaces an earlier
// copy.
void PlayerStore::Archive(std::string_view orvaneId, std::string_view kind, int64_t saveNumber,
                          std::string_view gameData) {
  SqlStatement insert(db_,
                      "INSERT INTO archive (orvane_id, kind, save_number, game_data, at) "
                      "VALUES (?, ?, ?, ?, ?)");
  insert.Bind(orvaneId).Bind(kind).Bind(saveNumber).Bind(gameData).Bind(static_cast<int64_t>(std::time(nullptr)));
  insert.Step();
}

int PlayerStore::ArchiveCount(std::string_view orvaneId) {
  SqlStatement select(db_, "SELECT count(*) FROM archive WHERE orvane_id = ?");
  select.Bind(orvaneId);
  select.Step();
  return static_cast<int>(select.Number(0));
}

// The result tells whether the player had a row; archive and counted results go even when he had
// none. Reports are kept.
bool PlayerStore::Delete(std::string_view orvaneId) {
  SqlTransaction transaction(db_);
  std::optional<std::string> idNumber;
  {
    // Read before the row is deleted, since friendships and requests know the player only by this
    // number.
    SqlStatement select(db_, "SELECT idnumber FROM players WHERE orvane_id = ?");
    select.Bind(orvaneId);
    if (select.Step()) idNumber = select.Text(0);
  }
  SqlStatement remove(db_, "DELETE FROM players WHERE orvane_id = ?");
  remove.Bind(orvaneId);
  remove.Step();
  // Has to be asked before the next deletions, which change the count.
  const bool removed = db_.Changes() > 0;
  for (const char* sql : {"DELETE FROM archive WHERE orvane_id = ?", "DELETE FROM counted_results WHERE orvane_id = ?"}) {
    SqlStatement forget(db_, sql);
    forget.Bind(orvaneId);
    forget.Step();
  }
  if (removed && idNumber) {
    // `?1` appears twice but is one parameter, so a single `Bind` covers both sides of the pair.
    for (const char* sql : {"DELETE FROM friends WHERE a = ?1 OR b = ?1",
                            "DELETE FROM friend_requests WHERE asker = ?1 OR target = ?1"}) {
      SqlStatement unfriend(db_, sql);
      unfriend.Bind(*idNumber);
      unfriend.Step();
    }
  }
  transaction.Commit();
  return removed;
}

int PlayerStore::PlayerCount() {
  SqlStatement select(db_, "SELECT count(*) FROM players");
  select.Step();
  return static_cast<int>(select.Number(0));
}

std::vector<std::string> PlayerStore::OrvaneIds() {
  SqlStatement select(db_, "SELECT orvane_id FROM players ORDER BY rowid");
  std::vector<std::string> ids;
  while (select.Step()) ids.push_back(select.Text(0));
  return ids;
}

std::optional<std::string> PlayerStore::OrvaneIdOf(std::string_view idNumber) {
  SqlStatement select(db_, "SELECT orvane_id FROM players WHERE idnumber = ?");
  select.Bind(idNumber);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

// Looks up the key first and then goes through `Find`, so that the checks are compared here too.
std::optional<PlayerRecord> PlayerStore::FindByIdNumber(std::string_view idNumber) {
  if (idNumber.empty()) return std::nullopt;
  const std::optional<std::string> orvaneId = OrvaneIdOf(idNumber);
  return orvaneId ? Find(*orvaneId) : std::nullopt;
}

// Ignores capitals but not looks: "PLAYER" finds "Player", while "P1ayer" does not, although
// `NameTaken` counts the two as one.
std::optional<PlayerRecord> PlayerStore::FindByUsername(std::string_view username) {
  if (username.empty()) return std::nullopt;
  SqlStatement select(db_, "SELECT orvane_id FROM players WHERE lower(username) = lower(CAST(? AS TEXT))");
  select.Bind(username);
  if (!select.Step()) return std::nullopt;
  return Find(select.Text(0));
}

// Lists the exact name first, then names that begin with the text, then the others, each group by
// alphabet: "ann" gives "Ann", "Anna", "Joanna". A limit of zero or less ends early, because
// SQLite reads a negative LIMIT as none.
std::vector<PlayerRecord> PlayerStore::SearchByName(std::string_view part, int most) {
  std::vector<PlayerRecord> found;
  if (part.empty() || most <= 0) return found;
  // The text is matched literally: LIKE's own wildcards in it are escaped.
  std::string pattern;
  // "50%" becomes "50\%". The backslash is escaped as well, being the escape character itself.
  for (const char c : part) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  SqlStatement select(db_,
                      "SELECT orvane_id FROM players WHERE lower(username) LIKE '%' || lower(CAST(?1 AS TEXT)) || '%' "
                      "ESCAPE '\\' ORDER BY (lower(username) = lower(CAST(?2 AS TEXT))) DESC, "
                      "(lower(username) LIKE lower(CAST(?1 AS TEXT)) || '%' ESCAPE '\\') DESC, lower(username) "
                      "LIMIT ?3");
  // `?1` is the escaped pattern for LIKE and `?2` the plain text, as the test for an equal name
  // would otherwise compare the added backslashes.
  select.Bind(pattern).Bind(part).Bind(static_cast<int64_t>(most));
  std::vector<std::string> ids;
  while (select.Step()) ids.push_back(select.Text(0));
  for (const std::string& id : ids) {
    if (std::optional<PlayerRecord> player = Find(id)) found.push_back(std::move(*player));
  }
  return found;
}

// The statement must take one parameter and give the wanted id in its first column.
std::vector<std::string> PlayerStore::Ids(const char* sql, std::string_view id) {
  SqlStatement select(db_, sql);
  select.Bind(id);
  std::vector<std::string> ids;
  while (select.Step()) ids.push_back(select.Text(0));
  return ids;
}

// The player may stand on either side of a row, so CASE picks the other one. Friendships made in
// the same second follow the order of their rows.
std::vector<std::string> PlayerStore::Friends(std::string_view idNumber) {
  return Ids("SELECT CASE WHEN a = ?1 THEN b ELSE a END FROM friends WHERE a = ?1 OR b = ?1 ORDER BY since, rowid",
             idNumber);
}

// Sorts the two ids as `AddFriends` does, so the order of the arguments does not matter.
bool PlayerStore::AreFriends(std::string_view a, std::string_view b) {
  SqlStatement select(db_, "SELECT 1 FROM friends WHERE a = ? AND b = ?");
  select.Bind(std::min(a, b)).Bind(std::max(a, b));
  return select.Step();
}

// Players who are friends already keep their first date. Requests in both directions go in the
// same transaction, so none stays open between friends.
void PlayerStore::AddFriends(std::string_view a, std::string_view b) {
  SqlTransaction transaction(db_);
  SqlStatement insert(db_, "INSERT INTO friends (a, b, since) VALUES (?, ?, ?) ON CONFLICT DO NOTHING");
  insert.Bind(std::min(a, b)).Bind(std::max(a, b)).Bind(static_cast<int64_t>(std::time(nullptr)));
  insert.Step();
  SqlStatement requests(db_,
                        "DELETE FROM friend_requests WHERE (asker = ?1 AND target = ?2) OR (asker = ?2 AND target = ?1)");
  requests.Bind(a).Bind(b);
  requests.Step();
  transaction.Commit();
}

bool PlayerStore::RemoveFriends(std::string_view a, std::string_view b) {
  SqlStatement remove(db_, "DELETE FROM friends WHERE a = ? AND b = ?");
  remove.Bind(std::min(a, b)).Bind(std::max(a, b));
  remove.Step();
  return db_.Changes() > 0;
}

// False when the same request already stands; one in the other direction does not count as the
// same.
bool PlayerStore::AddFriendRequest(std::string_view asker, std::string_view target) {
  SqlStatement insert(db_, "INSERT INTO friend_requests (asker, target) VALUES (?, ?) ON CONFLICT DO NOTHING");
  insert.Bind(asker).Bind(target);
  insert.Step();
  return db_.Changes() > 0;
}

bool PlayerStore::RemoveFriendRequest(std::string_view asker, std::string_view target) {
  SqlStatement remove(db_, "DELETE FROM friend_requests WHERE asker = ? AND target = ?");
  remove.Bind(asker).Bind(target);
  remove.Step();
  return db_.Changes() > 0;
}

std::vector<std::string> PlayerStore::FriendRequestsTo(std::string_view target) {
  return Ids("SELECT asker FROM friend_requests WHERE target = ? ORDER BY id", target);
}

// A new ban replaces the former one. As `BanHolds` reads the two members, an empty `endUtc` bans
// without end and a `banType` of -1 lifts the ban.
bool PlayerStore::Ban(std::string_view idNumber, int banType, std::string_view endUtc) {
  const std::optional<std::string> orvaneId = OrvaneIdOf(idNumber);
  std::optional<PlayerRecord> player = orvaneId ? Find(*orvaneId) : std::nullopt;
  if (!player) return false;
  player->state.Set("ban_type", banType);
  player->state.Set("ban_end_date", std::string(endUtc));
  SetState(*orvaneId, player->state);
  return true;
}

// The order is kept in the player's state under one name, so a second order replaces the first.
bool PlayerStore::OrderRestore(std::string_view idNumber, const Json& dataToRestore) {
  const std::optional<std::string> orvaneId = OrvaneIdOf(idNumber);
  std::optional<PlayerRecord> player = orvaneId ? Find(*orvaneId) : std::nullopt;
  if (!player) return false;
  player->state.Set("data_to_restore", dataToRestore);
  SetState(*orvaneId, player->state);
  return true;
}

int64_t PlayerStore::AddReport(const Report& report, const DateTime& at) {
  SqlStatement insert(db_,
                      "INSERT INTO reports (reporter, reported_id, reported_username, reported_msg, report_type, "
                      "user_note, at) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
  insert.Bind(report.reporterIdNumber)
      .Bind(report.reportedId)
      .Bind(report.reportedUsername)
      .Bind(report.reportedMsg)
      .Bind(report.reportType)
      .Bind(report.userNote)
      .Bind(at.ToString());
  // RETURNING makes the insert yield a row, so the new id is read like a selected column.
  insert.Step();
  return insert.Number(0);
}

// Times are compared as text, so the count relies on `ToString` writing them so that alphabetical
// order is order in time. A report at exactly `since` counts.
int PlayerStore::ReportsSince(std::string_view reporterIdNumber, const DateTime& since) {
  SqlStatement count(db_, "SELECT count(*) FROM reports WHERE reporter = ? AND at >= ?");
  count.Bind(reporterIdNumber).Bind(since.ToString());
  count.Step();
  return static_cast<int>(count.Number(0));
}

bool PlayerStore::ResultCounted(std::string_view orvaneId, std::string_view resultId) {
  SqlStatement find(db_, "SELECT 1 FROM counted_results WHERE orvane_id = ? AND result_id = ?");
  find.Bind(orvaneId).Bind(resultId);
  return find.Step();
}

// Counting a result a second time changes nothing; whether it was counted before has to be asked
// with `ResultCounted` beforehand, as nothing is returned here.
void PlayerStore::CountResult(std::string_view orvaneId, std::string_view resultId) {
  SqlStatement insert(db_, "INSERT INTO counted_results (orvane_id, result_id) VALUES (?, ?) ON CONFLICT DO NOTHING");
  insert.Bind(orvaneId).Bind(resultId);
  insert.Step();
}

std::vector<PlayerStore::Report> PlayerStore::Reports() {
  std::vector<Report> reports;
  SqlStatement select(db_,
                      "SELECT reporter, reported_id, reported_username, reported_msg, report_type, user_note FROM "
                      "reports ORDER BY id");
  while (select.Step()) {
    // Filled by position, so the SELECT must name its columns in the order of the fields of
    // `Report`.
    reports.push_back(Report{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                             select.Text(5)});
  }
  return reports;
}

}  // namespace zt::server
