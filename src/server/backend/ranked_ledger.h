#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/json.h"

namespace zt::server {

class PlayerStore;
struct PlayerRecord;

/// The ranked races' results and every player's rank points. The backend, not the game, decides the points: each
/// racer reports his own view of a game ("MATCH_RESULT"), and a game counts once per game id and player.
///
/// A report that concedes (the opponent won) settles the game for both racers at once. A report that claims a win
/// waits for the opponent's report: his concession settles it, his own claim of the win contradicts it and neither
/// claim counts, and his silence past `confirmSeconds` leaves the claim unconfirmed. A game against the bot (the
/// sentinel in place of the opponent's id number) is settled for the one racer at once.
///
/// A player is placed after `placementMatches` games (3 by default), from the wins among them; until then his points
/// are -1 on the wire and the reports answer -1. With none, a player starts placed at `kUnplaced`.
class RankedLedger {
 public:
  using Reply = std::function<void(Json answer)>;

  static constexpr const char* kBotSentinel = "WPJD_HTDHDYJM_XTSHJIYUY_NR_ALKJ_JRZ_QOATR_BSFUSBOP";
  static constexpr int kUnplaced = 1650;  ///< The rating of a player still in placement.
  static constexpr size_t kKeptMatches = 10;
  static constexpr size_t kKeptGameIds = 200;  ///< Counted game ids remembered per player.

  explicit RankedLedger(PlayerStore& store, double confirmSeconds = 20, int placementMatches = 3);

  /// "MATCH_RESULT" of `reporter` ("game_id", "opp_idnumber", "winner_id"); `reply` is called once, maybe later.
  void Report(const PlayerRecord& reporter, const Json& request, Reply reply);
  /// Answers the claims whose opponent stayed silent for too long.
  void Poll(double now);

  /// "GET_MY_LAST_10_MATCHES": the player's last matches, newest first.
  Json LastMatches(const PlayerRecord& player) const;
  /// "GET_CLOSE_PLAYERS": placed players whose points are nearest the player's, the player among them.
  Json ClosePlayers(const PlayerRecord& player) const;
  /// The profile's ranked keys: "ranked_points" (-1 until placed), "win_count" and "lose_count".
  static void AddToProfile(const Json& state, Json& answer);

  /// Points that a win against `loser` earns `winner`, and that the loser gives up.
  static int Stake(int winnerPoints, int loserPoints);
  /// The points that placement gives for the wins of the placement games.
  static int PlacementPoints(int wins);

 private:
  struct Claim {
    std::string reporterOrvaneId;
    std::string opponentIdNumber;
    Reply reply;
    double deadline = 0;
  };
  enum class Outcome { Won, Lost };

  /// Counts the game for both racers: `winner` gains what `loser` gives up. Either may be the bot (empty id).
  void Settle(const std::string& gameId, const std::string& winnerIdNumber, const std::string& loserIdNumber);
  /// Counts one racer's side of a game and answers his new points; false when it was already counted.
  bool Count(PlayerRecord& player, const std::string& gameId, Outcome outcome, int stake, const Json& match);
  Json Answer(const PlayerRecord& player) const;
  Json MatchEntry(const std::string& gameId, const std::string& winnerIdNumber, const std::string& first,
                  const std::string& second) const;
  int Rating(const std::string& idNumber) const;

  PlayerStore& store_;
  double confirmSeconds_;
  int placementMatches_;
  double now_ = 0;
  std::unordered_map<std::string, Claim> claims_;  ///< Game id -> the win claim waiting for its opponent.
};

}  // namespace zt::server
