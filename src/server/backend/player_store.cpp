#include "server/backend/player_store.h"

#include <sodium.h>

#include <stdexcept>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "platform/net/socket_io_server.h"

namespace zt::server {

PlayerStore::PlayerStore(const std::string& path) : db_(path) {
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS players (orvane_id TEXT PRIMARY KEY, user_id TEXT UNIQUE NOT NULL, "
      "idnumber TEXT UNIQUE NOT NULL, username TEXT NOT NULL, save_number INTEGER NOT NULL, game_data TEXT NOT NULL, "
      "state TEXT NOT NULL)");
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS archive (id INTEGER PRIMARY KEY AUTOINCREMENT, orvane_id TEXT NOT NULL, "
      "kind TEXT NOT NULL, save_number INTEGER NOT NULL, game_data TEXT NOT NULL, at INTEGER NOT NULL)");
  db_.Execute("CREATE INDEX IF NOT EXISTS archive_by_player ON archive (orvane_id)");
}

std::optional<PlayerRecord> PlayerStore::Find(std::string_view orvaneId) {
  if (orvaneId.empty()) return std::nullopt;
  SqlStatement select(db_,
                      "SELECT orvane_id, user_id, idnumber, username, save_number, game_data, state FROM players "
                      "WHERE orvane_id = ?");
  select.Bind(orvaneId);
  if (!select.Step()) return std::nullopt;
  PlayerRecord record{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Number(4), select.Text(5)};
  record.state = Json::TryParse(select.Text(6)).value_or(Json::Object{});
  if (!record.state.IsObject()) record.state = Json::Object{};
  return record;
}

bool PlayerStore::IdTaken(const char* column, const std::string& id) {
  SqlStatement select(db_, column == std::string_view("user_id") ? "SELECT 1 FROM players WHERE user_id = ?"
                                                                 : "SELECT 1 FROM players WHERE idnumber = ?");
  select.Bind(id);
  return select.Step();
}

PlayerRecord PlayerStore::Create(std::string_view orvaneId, std::string_view username) {
  PlayerRecord record;
  record.orvaneId = std::string(orvaneId);
  record.username = std::string(username);
  record.state = Json::Object{};
  do {
    record.userId = net::RandomToken(12);
  } while (IdTaken("user_id", record.userId));
  do {
    // Nine digits that do not start with 0.
    record.idNumber = std::to_string(100'000'000 + randombytes_uniform(900'000'000));
  } while (IdTaken("idnumber", record.idNumber));
  SqlStatement insert(db_,
                      "INSERT INTO players (orvane_id, user_id, idnumber, username, save_number, game_data, state) "
                      "VALUES (?, ?, ?, ?, 0, '', '{}')");
  insert.Bind(record.orvaneId).Bind(record.userId).Bind(record.idNumber).Bind(record.username);
  insert.Step();
  return record;
}

PlayerStore::SaveResult PlayerStore::Save(std::string_view orvaneId, int64_t saveNumber, std::string_view gameData,
                                          std::string_view username) {
  SqlTransaction transaction(db_);
  SqlStatement select(db_, "SELECT save_number FROM players WHERE orvane_id = ?");
  select.Bind(orvaneId);
  if (!select.Step()) return SaveResult::Missing;
  if (select.Number(0) > saveNumber) return SaveResult::Older;
  SqlStatement update(db_, "UPDATE players SET save_number = ?, game_data = ?, username = ? WHERE orvane_id = ?");
  update.Bind(saveNumber).Bind(gameData).Bind(username).Bind(orvaneId);
  update.Step();
  transaction.Commit();
  return SaveResult::Saved;
}

void PlayerStore::SetState(std::string_view orvaneId, const Json& state) {
  SqlStatement update(db_, "UPDATE players SET state = ? WHERE orvane_id = ?");
  update.Bind(state.Dump()).Bind(orvaneId);
  update.Step();
}

void PlayerStore::Archive(std::string_view orvaneId, std::string_view kind, int64_t saveNumber,
                          std::string_view gameData) {
  SqlStatement insert(db_,
                      "INSERT INTO archive (orvane_id, kind, save_number, game_data, at) "
                      "VALUES (?, ?, ?, ?, strftime('%s','now'))");
  insert.Bind(orvaneId).Bind(kind).Bind(saveNumber).Bind(gameData);
  insert.Step();
}

int PlayerStore::ArchiveCount(std::string_view orvaneId) {
  SqlStatement select(db_, "SELECT count(*) FROM archive WHERE orvane_id = ?");
  select.Bind(orvaneId);
  select.Step();
  return static_cast<int>(select.Number(0));
}

bool PlayerStore::Delete(std::string_view orvaneId) {
  SqlTransaction transaction(db_);
  SqlStatement remove(db_, "DELETE FROM players WHERE orvane_id = ?");
  remove.Bind(orvaneId);
  remove.Step();
  const bool removed = db_.Changes() > 0;
  SqlStatement forget(db_, "DELETE FROM archive WHERE orvane_id = ?");
  forget.Bind(orvaneId);
  forget.Step();
  transaction.Commit();
  return removed;
}

int PlayerStore::PlayerCount() {
  SqlStatement select(db_, "SELECT count(*) FROM players");
  select.Step();
  return static_cast<int>(select.Number(0));
}

std::optional<std::string> PlayerStore::OrvaneIdOf(std::string_view idNumber) {
  SqlStatement select(db_, "SELECT orvane_id FROM players WHERE idnumber = ?");
  select.Bind(idNumber);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

bool PlayerStore::Ban(std::string_view idNumber, int banType, std::string_view endUtc) {
  const std::optional<std::string> orvaneId = OrvaneIdOf(idNumber);
  std::optional<PlayerRecord> player = orvaneId ? Find(*orvaneId) : std::nullopt;
  if (!player) return false;
  player->state.Set("ban_type", banType);
  player->state.Set("ban_end_date", std::string(endUtc));
  SetState(*orvaneId, player->state);
  return true;
}

bool PlayerStore::OrderRestore(std::string_view idNumber, const Json& dataToRestore) {
  const std::optional<std::string> orvaneId = OrvaneIdOf(idNumber);
  std::optional<PlayerRecord> player = orvaneId ? Find(*orvaneId) : std::nullopt;
  if (!player) return false;
  player->state.Set("data_to_restore", dataToRestore);
  SetState(*orvaneId, player->state);
  return true;
}

}  // namespace zt::server
