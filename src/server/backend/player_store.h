#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "server/sql.h"

namespace zt {
struct DateTime;
}

namespace zt::server {

/// One player as the backend keeps them. Only `orvaneId` finds a player; the other ids are public.
struct PlayerRecord {
  std::string orvaneId;  ///< The sign-in service's player id: the only credential.
  std::string userId;    ///< The backend's id of the player.
  std::string idNumber;  ///< The public number that other players see.
  std::string username;
  int64_t saveNumber = 0;
  std::string gameData;  ///< The profile as the game sent it, kept verbatim.
  Json state;            ///< What the backend owns: experience, quests, pass, missions, restores, codes.
};

/// Whether the player is banned at `now`: a ban type other than -1 whose end, when it has one, is still to come.
bool BanHolds(const PlayerRecord& player, const DateTime& now);

/// The players, in SQLite. Every change is one transaction and is on disk when the call returns, so an answer that
/// follows it never acknowledges a change that a crash could lose. Each row carries a check of each of its columns:
/// a damaged profile or state is served as none (and logged), and damage to a player's ids fails the request.
class PlayerStore {
 public:
  /// Opens or creates the file; a file that is no database is set aside. Throws `std::runtime_error` when none can be
  /// had. An empty path keeps the players in memory.
  explicit PlayerStore(const std::string& path);
  PlayerStore(const PlayerStore&) = delete;

  std::optional<PlayerRecord> Find(std::string_view orvaneId);
  /// Every player's id, in the order of joining.
  std::vector<std::string> OrvaneIds();
  /// Makes a player with fresh public ids, under `username` unless another player has it (or it is empty): then
  /// under a fresh guest name.
  PlayerRecord Create(std::string_view orvaneId, std::string_view username);
  /// Gives the player a name that no other player has, in any mix of capitals; false when one has it.
  bool Rename(std::string_view orvaneId, std::string_view username);

  enum class SaveResult { Saved, Older, Missing };
  /// Replaces the profile unless the stored save number is higher. The name changes to `username` only when no
  /// other player has it.
  SaveResult Save(std::string_view orvaneId, int64_t saveNumber, std::string_view gameData, std::string_view username);
  void SetState(std::string_view orvaneId, const Json& state);
  /// Keeps a copy of a profile; nothing is ever removed from the archive but with its player.
  void Archive(std::string_view orvaneId, std::string_view kind, int64_t saveNumber, std::string_view gameData);
  int ArchiveCount(std::string_view orvaneId);
  bool Delete(std::string_view orvaneId);
  /// Bans the player with this public id number (type 1 is the timed ban the game shows; -1 lifts a ban). False when
  /// no player has the id.
  bool Ban(std::string_view idNumber, int banType, std::string_view endUtc);
  /// Orders a restore of cars and currencies for the player with this public id number, given with their next profile
  /// load and confirmed once. A second order before the first is confirmed replaces it. False when no player has
  /// the id.
  bool OrderRestore(std::string_view idNumber, const Json& dataToRestore);
  int PlayerCount();

  /// A player's report of another, as the reporter sent it.
  struct Report {
    std::string reporterIdNumber;
    std::string reportedId;
    std::string reportedUsername;
    std::string reportedMsg;  ///< The reported chat line; empty from the player list.
    std::string reportType;
    std::string userNote;
  };
  /// Keeps a report and gives its number.
  int64_t AddReport(const Report& report, const DateTime& at);
  /// How many reports the player with this public id number made since then.
  int ReportsSince(std::string_view reporterIdNumber, const DateTime& since);
  /// Whether a result of this id was counted for the player, ever.
  bool ResultCounted(std::string_view orvaneId, std::string_view resultId);
  /// Counts a result's id for the player, for good.
  void CountResult(std::string_view orvaneId, std::string_view resultId);
  /// The reports, oldest first.
  std::vector<Report> Reports();

  /// The player with this public id number, or nothing.
  std::optional<PlayerRecord> FindByIdNumber(std::string_view idNumber);
  /// The player of this name, in any mix of capitals, or nothing.
  std::optional<PlayerRecord> FindByUsername(std::string_view username);
  /// Whether a player other than `orvaneId` has the name, in any mix of capitals, or another name of its look.
  bool NameTaken(std::string_view username, std::string_view orvaneId);
  /// Players whose names hold `part`, in any mix of capitals, closest first: the name itself, then names that begin
  /// with it, then the rest, each alphabetically; at most `most`.
  std::vector<PlayerRecord> SearchByName(std::string_view part, int most);

  // Friendships are mutual and kept once per pair; a request stands from its asker to its target until answered.
  // Players are named by their public id numbers.
  std::vector<std::string> Friends(std::string_view idNumber);
  bool AreFriends(std::string_view a, std::string_view b);
  /// Makes two players friends and drops the requests between them, in one transaction.
  void AddFriends(std::string_view a, std::string_view b);
  /// False when they were no friends.
  bool RemoveFriends(std::string_view a, std::string_view b);
  /// False when the request stands already.
  bool AddFriendRequest(std::string_view asker, std::string_view target);
  /// False when there was no such request.
  bool RemoveFriendRequest(std::string_view asker, std::string_view target);
  /// The askers of the requests standing for `target`, oldest first.
  std::vector<std::string> FriendRequestsTo(std::string_view target);

  /// The file, for the services that keep tables of their own beside the players.
  SqlDatabase& Sql() { return db_; }

  /// Redeem codes, kept apart from the players: no player event reaches them.
  void SetRedeemCode(std::string_view code, const Json& gift);
  /// The gift of a code, or nothing for an unknown one.
  std::optional<Json> RedeemCode(std::string_view code);

 private:
  /// Writes the changeable columns of an existing player, with fresh checks.
  void Put(const PlayerRecord& record);
  /// Moves the codes of stores that kept them in a record among the players into their own table.
  void MoveCodesOutOfPlayers();
  /// Keeps the look of every name that lacks it, as those of a store from before looks were kept.
  void GiveNamesTheirLooks();
  bool IdTaken(const char* column, const std::string& id);
  std::optional<std::string> OrvaneIdOf(std::string_view idNumber);
  std::vector<std::string> Ids(const char* sql, std::string_view id);

  SqlDatabase db_;
};

}  // namespace zt::server
