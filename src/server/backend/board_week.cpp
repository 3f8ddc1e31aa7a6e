/*
 * Keeps a board's running week in a single row and moves that row on once a later week has begun.
 * Roll tests for this outside the lock, so a call in the middle of a week takes no lock, and End
 * tests again inside it, because another backend may have ended the week during the wait. LastWeek
 * reads the row without rolling it.
 */
#include "server/backend/board_week.h"

#include <fmt/format.h>

#include <optional>

#include "engine/base/log.h"
#include "server/backend/week.h"
#include "server/sql.h"

namespace zt::server {

BoardWeek::BoardWeek(SqlDatabase& db, Board board, std::function<DateTime()> now)
    : db_(db), board_(std::move(board)), now_(std::move(now)) {
  db_.Schema(fmt::format("CREATE TABLE IF NOT EXISTS {} (id INTEGER PRIMARY KEY CHECK (id = 1), week_start INTEGER "
                         "NOT NULL, last_week TEXT NOT NULL)",
                         board_.table)
                 .c_str());
}

void BoardWeek::Roll() {
  if (!Ended()) return;
  lock_(board_.lockName, [this] { End(); });
}

Json BoardWeek::LastWeek() {
  SqlStatement week(db_, fmt::format("SELECT last_week FROM {} WHERE id = 1", board_.table).c_str());
  std::optional<Json> last;
  if (week.Step()) last = Json::TryParse(week.Text(0));
  return last && last->IsArray() ? *last : Json(Json::Array{});
}

bool BoardWeek::Ended() {
  SqlStatement find(db_, fmt::format("SELECT week_start FROM {} WHERE id = 1", board_.table).c_str());
  return !find.Step() || find.Number(0) < WeekStart(now_());
}

void BoardWeek::End() {
  const int64_t week = WeekStart(now_());
  std::optional<int64_t> kept;
  {
    SqlStatement find(db_, fmt::format("SELECT week_start FROM {} WHERE id = 1", board_.table).c_str());
    if (find.Step()) kept = find.Number(0);
  }
  if (!kept) {
    SqlStatement first(
        db_, fmt::format("INSERT INTO {} (id, week_start, last_week) VALUES (1, ?, '[]')", board_.table).c_str());
    first.Bind(week);
    first.Step();
    return;
  }
  // Weeks that passed without a roll are closed as one: with 100 kept and 121 now, the points
  // gathered since day 100 make one set of standings, and the row goes straight to 121.
  if (*kept >= week) return;
  SqlTransaction transaction(db_);
  const Json standings = board_.close();
  SqlStatement update(
      db_, fmt::format("UPDATE {} SET week_start = ?, last_week = ? WHERE id = 1", board_.table).c_str());
  update.Bind(week).Bind(standings.Dump());
  update.Step();
  transaction.Commit();
  Log::Info("[backend] the {}' week ended: {} {} placed", board_.placed, standings.Size(), board_.placed);
}

}  // namespace zt::server
