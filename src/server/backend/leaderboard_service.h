#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "server/backend/board_week.h"

namespace zt::server {

class PlayerStore;
class SqlDatabase;
struct PlayerRecord;

/// The players' weekly board: the points that every grant of the week earns, this week's standings and the own
/// place, last week's winners, and the prizes of the week that ended until each winner claims his.
///
/// A week runs from Monday 00:00 UTC; the first event after the next Monday ends it: its standings become last
/// week's, its placed players get their prizes, and the points start from nothing.
class LeaderboardService {
 public:
  static constexpr int kListed = 100;  ///< Rows of this week's and of last week's board.

  LeaderboardService(PlayerStore& store, std::function<DateTime()> now);

  /// Adds to the player's points of this week.
  void AddPoints(const std::string& idNumber, int64_t points);
  /// The prize of the week that ended for the player, until he claims it.
  std::optional<Json> GiftOf(const std::string& idNumber);
  void RollWeek() { week_.Roll(); }
  using Lock = BoardWeek::Lock;
  void SetWeekLock(Lock lock) { week_.SetLock(std::move(lock)); }
  void Forget(const std::string& idNumber);

  /// The prize of a place (1 on), or null for a place that wins nothing.
  static Json PrizeOf(int place);

  // The events ("LEADERBOARD", "GET_MY_POS", "CLAIM_REWARD"); the backend rolls the week before each.
  Json Board();
  Json Position(const PlayerRecord& player);
  Json Claim(const PlayerRecord& player);

 private:
  /// Ends the week that is over: gives its winners, with their prizes, and the points start again.
  Json CloseWeek();
  /// A row of a board: the player's public card as the rows show it.
  std::optional<Json> Row(const std::string& idNumber);

  PlayerStore& store_;
  SqlDatabase& db_;
  std::function<DateTime()> now_;
  BoardWeek week_;
};

}  // namespace zt::server
