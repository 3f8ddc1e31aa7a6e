/*
 * Collects the points of the week, ranks the players by them and turns the final ranking into
 * prizes and a list of winners. The week object calls CloseWeek through the callback it is given.
 * AddPoints and GiftOf roll the week themselves, while Board, Position and Claim work on the
 * tables as they stand, so the week must be rolled before them. Board, Position and CloseWeek
 * share one order, more points, then the earlier time, then the smaller id number, and must change
 * together.
 */
#include "server/backend/leaderboard_service.h"

#include <algorithm>

#include "engine/base/log.h"
#include "server/backend/player_store.h"
#include "server/backend/week.h"
#include "server/sql.h"

namespace zt::server {

namespace {

constexpr const char* kPrizeCar = "fenyr";  ///< The week's winner drives it home; the showroom shows it meanwhile.
// The most points a player can hold in a week; the statement in AddPoints repeats the number.
constexpr int64_t kMostPoints = 1'000'000'000'000;

Json Status(int status, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

/// A value of the profile as the player last uploaded it, or null.
Json ProfileValue(const PlayerRecord& player, std::string_view key) {
  const auto profile = Json::TryParse(player.gameData);
  // A profile that cannot be parsed counts as one without the value, so a board row falls back to
  // its defaults.
  if (!profile || !profile->IsObject()) return Json();
  return (*profile)[key];
}

}  // namespace

// The callback holds `this`, so the service must stay at its address while the week can call it.
// The week gets the member `now_`, as the parameter has been moved from by then.
LeaderboardService::LeaderboardService(PlayerStore& store, std::function<DateTime()> now)
    : store_(store),
      db_(store.Sql()),
      now_(std::move(now)),
      week_(db_, {"player_weeks", "players-week", "players", [this] { return CloseWeek(); }}, now_) {
  db_.Schema(
      "CREATE TABLE IF NOT EXISTS weekly_points (idnumber TEXT PRIMARY KEY, points INTEGER NOT NULL, "
      "since INTEGER NOT NULL)");
  db_.Schema("CREATE TABLE IF NOT EXISTS weekly_gifts (idnumber TEXT PRIMARY KEY, gift TEXT NOT NULL)");
}

std::optional<Json> LeaderboardService::Row(const std::string& idNumber) {
  const std::optional<PlayerRecord> player = store_.FindByIdNumber(idNumber);
  // No row for a player the store no longer knows; Board and CloseWeek skip him.
  if (!player) return std::nullopt;
  const Json icon = ProfileValue(*player, "CurrentIcon");
  const Json club = ProfileValue(*player, "Subscription");
  return Json::Object{{"userid", player->userId},
                      {"idnumber", player->idNumber},
                      {"username", player->username},
                      {"icon", icon.IsString() ? icon.AsString() : std::string("0")},
                      {"issub", club.IsBool() && club.AsBool()}};
}

Json LeaderboardService::Board() {
  Json rows = Json::Array{};
  // Equal points go to the one who reached them first.
  SqlStatement top(db_,
                   "SELECT idnumber, points FROM weekly_points WHERE points > 0 ORDER BY points DESC, since, "
                   "idnumber LIMIT 100");
  while (top.Step()) {
    std::optional<Json> row = Row(top.Text(0));
    if (!row) continue;
    // The board carries the points as text, while Position gives them as a number.
    row->Set("puan", std::to_string(top.Number(1)));
    rows.Append(*row);
  }
  Json answer = Status(1);
  answer.Set("leaderboard", rows);
  answer.Set("last_week", week_.LastWeek());
  return answer;
}

Json LeaderboardService::Position(const PlayerRecord& player) {
  int64_t points = 0, since = 0;
  {
    SqlStatement mine(db_, "SELECT points, since FROM weekly_points WHERE idnumber = ?");
    mine.Bind(player.idNumber);
    if (mine.Step()) {
      points = mine.Number(0);
      since = mine.Number(1);
    }
  }
  Json answer = Status(1);
  answer.Set("points", points);
  if (points <= 0) {
    answer.Set("pos", 0);  // not on the board this week
    return answer;
  }
  // Counts the players ahead in the board's order. With 500 points since 20 and id "7", the rows
  // 600, 500 since 10, and 500 since 20 with id "5" are ahead, which makes place 4.
  SqlStatement ahead(db_,
                     "SELECT count(*) FROM weekly_points WHERE points > ? OR (points = ? AND (since < ? OR "
                     "(since = ? AND idnumber < ?)))");
  ahead.Bind(points).Bind(points).Bind(since).Bind(since).Bind(player.idNumber);
  ahead.Step();
  answer.Set("pos", ahead.Number(0) + 1);
  return answer;
}

Json LeaderboardService::Claim(const PlayerRecord& player) {
  SqlStatement remove(db_, "DELETE FROM weekly_gifts WHERE idnumber = ?");
  remove.Bind(player.idNumber);
  remove.Step();
  // The delete is itself the check for a gift, so a second claim changes no row and is refused.
  return db_.Changes() == 1 ? Status(1) : Status(0, "no_gift");
}

Json LeaderboardService::PrizeOf(int place) {
  struct Prize {
    const char* type;
    const char* value;
  };
  static constexpr Prize kPrizes[] = {{"Car", kPrizeCar}, {"Gold", "150"},   {"Gold", "100"},   {"Gold", "50"},
                                      {"Money", "10000"}, {"Money", "8000"}, {"Money", "6000"}, {"Money", "4000"},
                                      {"Money", "3000"},  {"Money", "2000"}};
  // Places count from 1 and the table holds ten: place 2 reads entry 1, 150 gold, and place 11
  // gives null.
  if (place < 1 || place > static_cast<int>(std::size(kPrizes))) return Json();
  const Prize& prize = kPrizes[place - 1];
  return Json::Object{{"type", prize.type}, {"value", prize.value}, {"ranking", place}};
}

void LeaderboardService::AddPoints(const std::string& idNumber, int64_t points) {
  if (points <= 0 || idNumber.empty()) return;
  // Must come before the insert: points earned after the week's end would otherwise join the old
  // standings and be wiped when it closes.
  RollWeek();
  // The time moves with each addition, so it tells when the present total was reached, which is
  // what settles ties. A total of 999,999,999,990 plus 20 stops at the limit.
  SqlStatement add(db_,
                   "INSERT INTO weekly_points (idnumber, points, since) VALUES (?, ?, ?) ON CONFLICT (idnumber) DO UPDATE SET "
                   "points = CASE WHEN weekly_points.points + excluded.points > 1000000000000 THEN 1000000000000 "
                   "ELSE weekly_points.points + excluded.points END, "
                   "since = excluded.since");
  // Capping the addition as well keeps the sum in the statement at two limits at most, far inside
  // 64 bits.
  add.Bind(idNumber).Bind(std::min(points, kMostPoints)).Bind(static_cast<int64_t>(now_().UnixSeconds()));
  add.Step();
}

std::optional<Json> LeaderboardService::GiftOf(const std::string& idNumber) {
  // A week that has just ended hands out its gifts here, so the winner sees his at the first
  // question.
  RollWeek();
  SqlStatement find(db_, "SELECT gift FROM weekly_gifts WHERE idnumber = ?");
  find.Bind(idNumber);
  if (!find.Step()) return std::nullopt;
  return Json::TryParse(find.Text(0));
}

void LeaderboardService::Forget(const std::string& idNumber) {
  for (const char* sql :
       {"DELETE FROM weekly_points WHERE idnumber = ?", "DELETE FROM weekly_gifts WHERE idnumber = ?"}) {
    SqlStatement remove(db_, sql);
    remove.Bind(idNumber);
    remove.Step();
  }
}

Json LeaderboardService::CloseWeek() {
  Json winners = Json::Array{};
  // The ids are read out first, so that the query is finished before the gifts are written and the
  // points deleted.
  std::vector<std::string> placed;
  {
    SqlStatement order(db_,
                       "SELECT idnumber FROM weekly_points WHERE points > 0 ORDER BY points DESC, since, "
                       "idnumber LIMIT 100");
    while (order.Step()) placed.push_back(order.Text(0));
  }
  for (const std::string& idNumber : placed) {
    std::optional<Json> row = Row(idNumber);
    if (!row) continue;
    // Places count the rows kept so far, so a deleted player uses none up: if the second of three
    // is gone, the third gets place 2 and its prize.
    const int place = static_cast<int>(winners.Size()) + 1;
    const Json prize = PrizeOf(place);
    if (!prize.IsNull()) {
      // A gift still unclaimed from an earlier week is replaced by the new one.
      SqlStatement gift(db_,
                        "INSERT INTO weekly_gifts (idnumber, gift) VALUES (?, ?) ON CONFLICT (idnumber) DO UPDATE SET "
                        "gift = excluded.gift");
      gift.Bind(idNumber).Bind(prize.Dump());
      gift.Step();
    }
    // Players from place 11 on are listed with an empty type and value, so that the rows all have
    // the same fields.
    winners.Append(Json::Object{
        {"username", (*row)["username"]},
        {"icon", (*row)["icon"]},
        {"prize", prize.IsNull() ? Json(Json::Object{{"type", ""}, {"value", ""}})
                                 : Json(Json::Object{{"type", prize["type"]}, {"value", prize["value"]}})}});
  }
  // Clears the players beyond the hundred listed as well.
  db_.Execute("DELETE FROM weekly_points");
  return winners;
}

}  // namespace zt::server
