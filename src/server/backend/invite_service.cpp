/*
 * Gives each player one invite code and records, once per player, whose code he entered. One table
 * maps a player to his code, the other maps a player who entered a code to its owner. A code is
 * drawn when it is first asked for, and entering one looks up the owner and stores the pair that
 * the owner's count is taken from. The tables' keys keep both rules: an insert that conflicts does
 * nothing, and the number of changed rows tells whether it took effect.
 */
#include "server/backend/invite_service.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "server/backend/player_store.h"
#include "server/sql.h"

namespace zt::server {

namespace {

// Without the letters and digits that read alike (0 and O, 1 and I), so that a code copied by eye still works.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

Json Status(int status, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

std::string RandomCode() {
  // A library that is already initialised answers 1, so calling this for each code is fine; only a
  // negative result means failure.
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  std::string code;
  for (int i = 0; i < InviteService::kCodeLength; ++i) {
    // The draw is uniform over the 32 letters, so eight of them give 32^8, about 1.1 trillion
    // codes.
    code += kCodeLetters[randombytes_uniform(static_cast<uint32_t>(kCodeLetters.size()))];
  }
  return code;
}

/// A code as typed: without the spaces around it, in capitals.
std::string Normalized(std::string_view typed) {
  // Spaces go before the cut, so they do not use up the 32 bytes: "  abcd2345 " becomes
  // "ABCD2345".
  std::string code(Trim(typed).substr(0, 32));
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

}  // namespace

InviteService::InviteService(PlayerStore& store) : db_(store.Sql()) {
  db_.Schema("CREATE TABLE IF NOT EXISTS invite_codes (idnumber TEXT PRIMARY KEY, code TEXT UNIQUE NOT NULL)");
  // One row per player who entered a code: whose code it was.
  db_.Schema("CREATE TABLE IF NOT EXISTS invite_entries (idnumber TEXT PRIMARY KEY, inviter TEXT NOT NULL)");
  // The primary key is the player who entered the code, so counting by the code's owner needs an
  // index of its own.
  db_.Schema("CREATE INDEX IF NOT EXISTS invite_entries_by_inviter ON invite_entries (inviter)");
}

Json InviteService::Code(const PlayerRecord& player) {
  Json answer = Status(1);
  answer.Set("inviteCode", CodeOf(player.idNumber));
  return answer;
}

Json InviteService::Stat(const PlayerRecord& player) {
  Json answer = Status(1);
  answer.Set("inviteCompleteFriendCount", CompletedCount(player.idNumber));
  return answer;
}

std::string InviteService::CodeOf(const std::string& idNumber) {
  {
    SqlStatement find(db_, "SELECT code FROM invite_codes WHERE idnumber = ?");
    find.Bind(idNumber);
    if (find.Step()) return find.Text(0);
  }
  // A code that another player already holds makes the insert do nothing, so the next round draws
  // a new one; after 16 rounds it throws.
  for (int tries = 0; tries < 16; ++tries) {
    const std::string code = RandomCode();
    SqlStatement insert(db_, "INSERT INTO invite_codes (idnumber, code) VALUES (?, ?) ON CONFLICT DO NOTHING");
    insert.Bind(idNumber).Bind(code);
    insert.Step();
    if (db_.Changes() == 1) return code;
  }
  throw std::runtime_error("no free invite code");
}

Json InviteService::Confirm(const PlayerRecord& player, const Json& request) {
  const Json& typed = request["invite_code"];
  const std::string code = typed.IsString() ? Normalized(typed.AsString()) : std::string();
  if (code.size() <= 3) return Status(0, "wrong_code");
  // Asked before the code is looked up, so a player who has already entered one gets this answer
  // even for a wrong code.
  if (Redeemed(player.idNumber)) return Status(0, "already_redeemed");
  std::string inviter;
  {
    SqlStatement find(db_, "SELECT idnumber FROM invite_codes WHERE code = ?");
    find.Bind(code);
    if (find.Step()) inviter = find.Text(0);
  }
  // A player's own code gets the same answer as one that nobody holds.
  if (inviter.empty() || inviter == player.idNumber) return Status(0, "wrong_code");
  SqlStatement insert(db_, "INSERT INTO invite_entries (idnumber, inviter) VALUES (?, ?) ON CONFLICT DO NOTHING");
  insert.Bind(player.idNumber).Bind(inviter);
  insert.Step();
  // The key on the entering player decides here: if an entry of his was stored since the check
  // above, nothing changes and this one is refused.
  if (db_.Changes() != 1) return Status(0, "already_redeemed");
  Log::Info("[backend] an invite code was entered");
  return Status(1);
}

int64_t InviteService::CompletedCount(const std::string& idNumber) {
  SqlStatement count(db_, "SELECT count(*) FROM invite_entries WHERE inviter = ?");
  count.Bind(idNumber);
  // A count gives one row even when nothing matches, so the result of the step needs no check.
  count.Step();
  return count.Number(0);
}

bool InviteService::Redeemed(const std::string& idNumber) {
  SqlStatement find(db_, "SELECT 1 FROM invite_entries WHERE idnumber = ?");
  find.Bind(idNumber);
  return find.Step();
}

void InviteService::Forget(const std::string& idNumber) {
  // The entries the player made stay counted for his inviter; his own code goes.
  SqlStatement remove(db_, "DELETE FROM invite_codes WHERE idnumber = ?");
  // As his entry stays, Redeemed still holds for this id number, while CodeOf would draw it a new
  // code.
  remove.Bind(idNumber);
  remove.Step();
}

}  // namespace zt::server
