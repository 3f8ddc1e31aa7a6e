#pragma once

#include <cstdint>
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
/// claim counts. His silence past `confirmSeconds` leaves the claim unconfirmed, unless the relay saw him quit: he left
/// a ranked room of two that he shared with the claimant, at least `kLeastRaceSeconds` after they met there, while
/// the claimant stayed. Then the claim counts for both racers, so a quitter cannot deny a win by keeping silent. Each
/// meeting of two settles one game at most, so that a claim cannot borrow an old meeting, and a concession settles
/// only a game of such a meeting, at least `kLeastRaceSeconds` after it: nobody is ranked for a game that the relay
/// never saw the two race, as a second account of the same player would concede. A game against the bot (the
/// sentinel in place of the opponent's id number) is settled for the one racer at once: a loss always, a win only
/// after a wait that the relay saw, the player alone in a ranked room for `kLeastRaceSeconds` (the game looks for an
/// opponent longer than that before it brings the bot), and one win a wait.
///
/// Backends that share one presence store share the waiting claims, the meetings and the waits too: the backend
/// `Load`s them before it acts and `Save`s them after, under the record's lock, so that a claim made on one backend is
/// settled by a concession on another, against a meeting that a third one's relay saw. Each claim is answered by the
/// backend that took it: one that another backend settles is handed back to it through the shared record.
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
  static constexpr const char* kRankedLobby = "customSqlLobby";  ///< The relay lobby of the ranked rooms.
  /// A racer who leaves earlier than this after the room filled wins his opponent nothing (the game's own rule).
  static constexpr double kLeastRaceSeconds = 15;
  static constexpr double kMeetingSeconds = 900;  ///< How long a meeting can still settle a claim.
  /// The time alone in ranked rooms that brings one race against the bot. The game brings the bot 20 to 29 s after
  /// its search began, over the three rooms of its widening search, with 2 s between two rooms.
  static constexpr double kLeastBotWaitSeconds = 12;

  explicit RankedLedger(PlayerStore& store, double confirmSeconds = 20, int placementMatches = 3);

  /// "MATCH_RESULT" of `reporter` ("game_id", "opp_idnumber", "winner_id") at `now`; `reply` is called once, maybe
  /// later. A claim's wait for the opponent's word counts from `now`.
  void Report(const PlayerRecord& reporter, const Json& request, double now, Reply reply);
  /// Answers the claims whose opponent stayed silent for too long.
  void Poll(double now);
  /// The relay saw two players (by id number) fill a ranked room of two.
  void NoteMeeting(const std::string& first, const std::string& second, double now);
  /// The relay saw `leaver` leave such a room, or drop out of it, while `stayer` stayed.
  void NoteDeparture(const std::string& leaver, const std::string& stayer, double now);
  /// The relay saw the player leave a ranked room of two that nobody else entered, after `seconds` in it. The
  /// player's waits add up: his search leaves one room and opens the next as it widens.
  void NoteWait(const std::string& idNumber, double seconds, double now);

  /// Names this backend among those that share the ledger, so that the claims that it took come back to it.
  void NameNode(std::string node) { node_ = std::move(node); }
  /// Takes the shared claims, meetings and waits from `record` (null when there are none yet).
  void Load(const Json& record);
  /// What `Load` takes, as it stands now.
  Json Save() const;
  /// Takes back, into the ledger as it stands, what of `saved` (a record that this backend saved before) it alone
  /// can know, as when the shared record came back empty: the claims that it took and that still wait for their
  /// answer, the answers left for them, and the meetings and waits of the players for whom `ours` is true. What the
  /// ledger holds already stays as it is.
  void Restore(const Json& saved, const std::function<bool(const std::string& idNumber)>& ours);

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
    std::string reporterIdNumber;
    std::string opponentIdNumber;
    std::string token;  ///< Names the reply that waits on the backend that took the claim.
    double deadline = 0;
  };
  /// The answer to a claim that another backend took, until that backend hands it over.
  struct Answered {
    std::string token;
    Json answer;
    double at = 0;
  };
  enum class Outcome { Won, Lost };
  /// Two racers in one ranked room, as the relay saw them.
  struct Meeting {
    std::string first, second;
    double metAt = 0;
    std::string leaver;  ///< Who left first, while the other stayed; empty while both are in.
    double leftAt = 0;
    bool used = false;  ///< A game of the two has been settled against it.
  };
  /// The latest meeting of the two that settled no game yet, or none.
  Meeting* OpenMeeting(const std::string& a, const std::string& b);
  /// A player's wait alone in a ranked room, which may bring one race against the bot.
  struct Wait {
    std::string idNumber;
    double at = 0;
    bool used = false;
    double seconds = kLeastBotWaitSeconds;  ///< Alone in the room; a wait of an older record counts whole.
  };
  /// Takes the player's waits that brought no race yet, once they add up to `kLeastBotWaitSeconds`; false before.
  bool TakeWait(const std::string& idNumber);
  /// What a record holds, as `Load` takes it.
  struct Shared {
    std::unordered_map<std::string, Claim> claims;
    std::vector<Meeting> meetings;
    std::vector<Wait> waits;
    std::vector<Answered> answered;
  };
  static Shared Parse(const Json& record);
  /// Answers the claim: at once when this backend took it, else through the shared record.
  void Resolve(const Claim& claim, Json answer);
  /// Hands over the answers that other backends left for the claims that this one took.
  void HandOver();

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
  std::string node_;
  uint64_t claimed_ = 0;                               ///< Claims taken here, for their tokens.
  std::unordered_map<std::string, Reply> replies_;     ///< Token -> the reply of a claim taken here.
  std::vector<Answered> answered_;                     ///< Oldest first.
  std::unordered_map<std::string, Claim> claims_;  ///< Game id -> the win claim waiting for its opponent.
  std::vector<Meeting> meetings_;                  ///< Oldest first, kept for `kMeetingSeconds`.
  std::vector<Wait> waits_;                        ///< Likewise.
};

}  // namespace zt::server
