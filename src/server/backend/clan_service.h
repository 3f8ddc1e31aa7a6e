#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "server/backend/board_week.h"

namespace zt::server {

class PlayerStore;
class SqlDatabase;
struct PlayerRecord;

/// Clans: their records, members and ranks, applications and invitations, chat with its pin, and the weekly points
/// with the prizes of the week that ended.
///
/// The player behind every event is the one its connection belongs to, and what he may do is read from the rank the
/// backend keeps for him, never from the request: the leader (2) rules the clan and its co-leaders, a co-leader (1)
/// answers applications, invites, pins and removes members (0). Whatever changes a clan is pushed to all its members,
/// the actor too, whose screen follows the push like everybody else's.
class ClanService {
 public:
  using Push = std::function<void(const std::string& idNumber, const std::string& event, const Json& payload)>;
  /// Takes the gold of a purchase from the player's stored profile; false, and nothing taken, when it holds less.
  using Charge = std::function<bool(const PlayerRecord& player, int64_t gold)>;

  // Gold prices of what the clan screens sell, as the game shows them.
  static constexpr int64_t kCreatePrice = 3500;
  static constexpr int64_t kRenamePrice = 250;
  static constexpr int64_t kEmblemPrice = 300;
  static constexpr int64_t kPrivatePrice = 500;            ///< The option to hide the clan, once.
  static constexpr int64_t kBoostPrices[] = {500, 1000};  ///< Of the boosts to 40 and to 50 members.

  static constexpr int kFirstLimit = 30;      ///< Members of a new clan.
  static constexpr int kBoostedLimits[] = {40, 50};  ///< After the boosts of level 1 and 2.
  static constexpr int kLongestMessage = 200;  ///< Code points of a chat line.
  static constexpr int kKeptMessages = 100;   ///< Lines of history per clan; older ones go.
  static constexpr int kListed = 20;          ///< Clans of a search or a random list.
  static constexpr int kRanked = 50;          ///< Clans of the leaderboard.
  static constexpr int kMostApplications = 100;  ///< Standing for one clan; more are refused.

  ClanService(PlayerStore& store, Push push, std::function<DateTime()> now, Charge charge);


  /// The clan of the player with this public id number, or empty.
  std::string ClanOf(const std::string& idNumber);
  /// Adds to the weekly points of the player's clan, if he has one.
  void AddPoints(const std::string& idNumber, int64_t points);
  /// The prize of the week that ended for the player, until he claims it.
  std::optional<Json> GiftOf(const std::string& idNumber);
  /// Ends the running week when Monday 00:00 UTC has passed since it began: its standings become last week's, the
  /// members of the placed clans get their prizes, and the points start again from nothing.
  void RollWeek() { week_.Roll(); }
  using Lock = BoardWeek::Lock;
  void SetWeekLock(Lock lock) { week_.SetLock(std::move(lock)); }
  /// Takes a deleted player out of his clan, as leaving would.
  void Forget(const std::string& idNumber);

  /// The prize of a place (1 on), or null for a place that wins nothing.
  static Json PrizeOf(int place);

  // The events, for the player the connection belongs to; the backend's table of events says who may send each, and
  // rolls the week before each.
  Json Create(const PlayerRecord& player, const Json& request);
  Json GetClan(const PlayerRecord& player, const Json& request);
  Json Applications(const PlayerRecord& player, const Json& request);
  Json ReplyApplication(const PlayerRecord& player, const Json& request);
  Json Kick(const PlayerRecord& player, const Json& request);
  Json ChangeRank(const PlayerRecord& player, const Json& request);
  Json Leave(const PlayerRecord& player);
  Json Rename(const PlayerRecord& player, const Json& request);
  Json ChangeProperty(const PlayerRecord& player, const Json& request);
  Json Boost(const PlayerRecord& player, const Json& request);
  Json ModifyIcon(const PlayerRecord& player, const Json& request);
  Json Messages(const PlayerRecord& player);
  Json Send(const PlayerRecord& player, const Json& request);
  Json Pin(const PlayerRecord& player, const Json& request);
  /// "GET_RANDOM_CLANS" and "SHOW_OTHER_CLANS": clans at random; "SEARCH_CLAN": those whose names hold the text.
  Json List(const PlayerRecord& player, const std::string& event, const Json& request);
  Json Apply(const PlayerRecord& player, const Json& request);
  Json Invites(const PlayerRecord& player);
  Json ReplyInvite(const PlayerRecord& player, const Json& request);
  Json Invite(const PlayerRecord& player, const Json& request);
  Json Leaderboard();
  Json Claim(const PlayerRecord& player);

 private:
  /// Ends the week that is over: gives its standings, with the prizes of the placed clans' members, and the points
  /// start again.
  Json CloseWeek();
  /// Clans whose names hold `name`, closest first; for no name, clans at random but the player's own.
  Json Search(const PlayerRecord& player, const std::string& name);

  struct Membership {
    std::string clanId;
    int rank = -1;
  };

  Membership MembershipOf(const std::string& idNumber);
  std::vector<std::string> MembersOf(const std::string& clanId);
  /// Whether an application ("apply") or an invitation ("invite") of the player waits in the clan.
  bool Asked(const std::string& clanId, const std::string& idNumber, const char* kind);
  void PushToClan(const std::string& clanId, const std::string& event, const Json& payload);
  /// The clan as lists show it; with its members for the clan's own screen.
  std::optional<Json> Card(const std::string& clanId, bool withMembers);
  Json MemberCard(const std::string& idNumber, int rank);
  int Limit(const std::string& clanId);
  int MemberCount(const std::string& clanId);
  void Join(const std::string& clanId, const std::string& idNumber, int rank);
  /// Takes a member out with his chat lines and his pin; a clan left empty goes.
  void Remove(const std::string& clanId, const std::string& idNumber);
  void SetRecord(const std::string& clanId, const Json& record);
  Json Record(const std::string& clanId);
  std::vector<std::string> ClanIds(const char* sql, std::string_view value = {});
  Json Cards(const std::vector<std::string>& ids);

  PlayerStore& store_;
  SqlDatabase& db_;
  Push push_;
  std::function<DateTime()> now_;
  Charge charge_;
  BoardWeek week_;
};

}  // namespace zt::server
