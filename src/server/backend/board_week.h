#pragma once

#include <functional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace zt::server {

class SqlDatabase;

/// The week of one of the backend's weekly boards, kept in a one-row table of the store: the start of the week that
/// runs, in days as `WeekStart` counts them, and the standings of the week before.
///
/// The first roll starts the first week; a roll after its Monday ends it: the board's own closing turns the week's
/// points into standings and prizes, and they become last week's, in one transaction. Several backends may share the
/// store: a week ends under a lock that they share, and is read again inside it.
class BoardWeek {
 public:
  /// Runs a named piece of work that one backend at a time may do; by default at once.
  using Lock = std::function<void(const std::string& name, const std::function<void()>& work)>;
  struct Board {
    std::string table;     ///< The week's table, made when there is none.
    std::string lockName;  ///< Of the lock that the backends share.
    std::string placed;    ///< What the standings place, for the log ("clans").
    /// Ends the week inside its transaction: gives its standings, an array, and starts the points anew.
    std::function<Json()> close;
  };

  BoardWeek(SqlDatabase& db, Board board, std::function<DateTime()> now);

  /// Starts the first week, or ends the week that is over.
  void Roll();
  void SetLock(Lock lock) { lock_ = std::move(lock); }
  /// The standings of the week before; empty before a week has ended.
  Json LastWeek();

 private:
  bool Ended();
  void End();

  SqlDatabase& db_;
  Board board_;
  std::function<DateTime()> now_;
  Lock lock_ = [](const std::string&, const std::function<void()>& work) { work(); };
};

}  // namespace zt::server
