#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "platform/net/pollable.h"
#include "server/backend/event_rules.h"
#include "server/backend/player_store.h"
#include "server/rate_limiter.h"

namespace zt::net {
class SocketIoServer;
}

namespace zt::server {

class ClanService;
class FriendsService;
class InviteService;
class LeaderboardService;
class MatchmakingQueue;
class PresenceAway;
class PresenceStore;
class RankedLedger;

/// The game's backend: socket.io events answered from the player store.
///
/// A connection is challenged with a signed token ("TEST") and may do nothing but prove itself ("VERIFICATION") until
/// it has. Requests name their player by "orvane_id" alone, the sign-in service's unguessable id; public ids never
/// find a save. Every event that the backend answers is a row of one table (`Events`, in backend_events.cpp): who
/// may send it and how often, and its handler, beside the service that it belongs to. Any other event is answered
/// with a failure status.
class BackendServer : public net::Pollable {
 public:
  struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 1111;     ///< 0 picks a free one.
    std::string storePath;    ///< The SQLite file; empty keeps the players in memory.
    /// Where presence, the queue and the pushes live: empty for this process's memory, or a "redis://host:port"
    /// server that several backends share (`PresenceStore`).
    std::string presence;
    std::string secret;       ///< Signs the handshake; 16 digits.
    std::string shortIdSalt;  ///< Of the short ids in results.
    std::string appVersion = "1.0.0";
    std::function<DateTime()> now;  ///< The server's clock; the machine's by default.
    std::function<double()> steady;  ///< Seconds of the rates and the ranked ledger; the machine's steady clock by default.
    double pingInterval = 25;       ///< Seconds.
    double pingTimeout = 20;        ///< Seconds.
    std::string ticketKey;          ///< Signs the relay's admission tickets ("RELAY_TICKET"); empty gives none.
    /// The relays of the world that share `ticketKey`, by the address that players reach each at ("host:port"). Each
    /// world (a version and a region) is placed on one of them, the same one on every backend that lists the same
    /// relays, and its tickets name it. Empty names none, for a relay without a name.
    std::vector<std::string> relays;
    double verifyTimeout = 15;      ///< Seconds a connection may stay unproven before it is closed.
    int maxPerAddress = 32;         ///< Connections from one IP address.
    size_t maxQueued = 16'000'000;  ///< Bytes of answers waiting for one connection; beyond it, it is dropped.
    double rankedConfirmSeconds = 20;  ///< How long a ranked win waits for the opponent's own report.
    int rankedPlacementMatches = 3;    ///< Ranked games before a player is placed.
    /// City scene -> the passive-income shops taken out of service, which earn nothing anywhere and cannot be
    /// bought in that city ("earning_money_system").
    std::vector<std::pair<std::string, std::vector<std::string>>> shopsOutOfService = {{"ocean_city_dusk", {}},
                                                                                       {"BigCityMeshCombine", {}}};
    /// City missions that the game never offers, by mission id ("online_missions_list").
    std::vector<int> closedMissions;
  };

  /// Throws `std::runtime_error` when it cannot listen or open its store.
  explicit BackendServer(Settings settings);
  ~BackendServer();

  uint16_t Port() const;
  void Poll() override;
  /// Blocks until a message arrives or `seconds` have passed.
  void Wait(double seconds);
  void Wake();

  PlayerStore& Store() { return *store_; }
  /// Replaces `Settings::relays`, before the server is polled: for relays that start after the backend.
  void PlaceWorlds(std::vector<std::string> relays) { settings_.relays = std::move(relays); }
  /// The relay beside this backend, as the world's list names it, and its count of players, which any thread may
  /// read: the backend reports it to the presence store every `kLoadSeconds`, so that the backends place the matched
  /// rooms on the least loaded relay.
  void ReportRelayLoad(std::string relay, std::function<int()> players) {
    loadRelay_ = std::move(relay);
    loadOf_ = std::move(players);
  }
  static constexpr double kLoadSeconds = 2;
  /// The relay of `relays` that holds the world of this version and region: the same on every backend with the
  /// same list, since it rests on the names alone. Empty for an empty list.
  static std::string RelayOfWorld(const std::vector<std::string>& relays, std::string_view version,
                                  std::string_view region);
  /// Orders a restore of cars and currencies for a player, delivered with the next profile load.
  void OrderRestore(const std::string& orvaneId, const Json& dataToRestore);
  /// Adds a gift code that every player may redeem once.
  void AddRedeemCode(const std::string& code, const Json& gift);

  /// The information dictionary sent with the profile and with "GET_INFOS".
  Json Infos() const;

  /// What the relay saw of a ranked room of two (players by id number): that both were in it (`met`), or that
  /// `first` left it while `second` stayed. Safe from any thread; the ranked ledger takes it at the next poll.
  void NoteRankedRoom(bool met, const std::string& first, const std::string& second);
  /// What the relay saw of a ranked room of two that nobody joined: its player left it after `seconds`, the wait
  /// that brings a race against the bot. Safe from any thread.
  void NoteRankedWait(const std::string& idNumber, double seconds);

  /// Who the relay saw in the room so named once a player entered it, or once it lost the connection of `dropped`
  /// without his goodbye (id numbers). Safe from any thread; a room that the queue started, and that two of its
  /// players were seen in together, counts for the week (`WeeklyGame`), and a player who dropped out of it while
  /// another of them stayed is a leaver there (`LeftGame`).
  void NoteRoomPresence(const std::string& room, const std::vector<std::string>& present,
                        const std::string& dropped = {});

  /// Seconds that two matched players must have been seen together in their room before a result counts for the week.
  static constexpr double kLeastGameSeconds = 15;
  /// How long a matched room can still count a result for the week: longer than any game lasts.
  static constexpr double kMatchedRoomSeconds = 3600;
  /// How long after a player dropped out of a matched game a result of his is of that game: longer than his game
  /// takes to learn that its connection was lost (its time-out, up to 45 s) and to report what it then saw.
  static constexpr double kLeaverSeconds = 120;

 private:
  struct Connection {
    bool verified = false;
    double opened = 0;     ///< Steady seconds.
    Json challenge;        ///< The claims of the last token sent.
    std::string orvaneId;  ///< Bound by the profile load.
    std::string listened;  ///< The id number of the bound player, whose pushes come to this backend.
    std::string deviceId;
    /// The profile's news (`ProfileNews`) as the game last learnt them here: at its first load, then at each
    /// keep-alive; a connection that loaded none takes the news as they stand.
    std::optional<std::string> profileLoaded;
    /// Its player deleted his account on it: what the game still sends on it, as an upload already on its way, is
    /// refused, so that nothing brings the player back.
    bool deleted = false;
  };
  using Reply = std::function<void(Json answer)>;

  /// A request on its way to its handler.
  struct Call {
    uint64_t client;
    Connection& connection;
    const std::string& event;
    const Json& request;
    Reply reply;                         ///< For a handler that answers later; it returns null then.
    std::optional<PlayerRecord> player;  ///< The sender, for the events of a player.
  };
  using Handler = Json (*)(BackendServer& server, Call& call);
  /// A row of the table of events.
  struct Event {
    const char* name;
    Sender sender;
    Rate rate;
    Handler handler;
  };
  /// Every event that the backend answers, once.
  static const std::vector<Event>& Events();
  static const Event* FindEvent(const std::string& name);

  void Connected(uint64_t client);
  /// Closes the connections that did not prove themselves in time.
  void CloseUnverified();
  void Challenge(uint64_t client, const char* event);
  void Handle(uint64_t client, const std::string& event, const Json& request, const Reply& reply);
  /// The answer to a request, after its row's checks; null when the handler answers later through `reply`.
  Json Answer(uint64_t client, Connection& connection, const std::string& event, const Json& request,
              const Reply& reply);
  /// Whether the sender may send the event once more now; spends one of his sends when he may.
  bool WithinRate(const Event& rule, const Call& call);

  /// The clans, with the week rolled on when it ended.
  ClanService& Clans();
  /// The weekly board, likewise.
  LeaderboardService& Board();

  // Handlers of the events that the backend answers itself.
  Json Verify(uint64_t client, Connection& connection, const Json& request);
  /// "GET_SERVER_TIME", and "REDIS_EXPIRE", which also keeps the player's presence.
  Json KeepAlive(Call& call);
  Json DeleteUser(Call& call);
  /// "RESET_DATABASE" and "DATA_BACKUP".
  Json ArchiveProfile(Call& call);
  /// The results of the modes, each paid once.
  Json PaidResult(Call& call);
  /// The season pass's events, stored when they change something.
  Json PassEvent(Call& call);
  Json DailyRewardsReset(Call& call);
  Json DataRestore(Call& call);
  Json RedeemCode(Call& call);
  Json SocialRewards(Call& call);
  Json RedeemedRewards(Call& call);
  Json CarSale(Call& call);
  /// "UPDATE_MISSIONS" and "RESET_MISSIONS".
  Json Missions(Call& call);
  /// "MATCH_RESULT", answered once the opponent has reported his own.
  Json MatchResult(Call& call);
  Json GetUser(uint64_t client, Connection& connection, const Json& request);
  Json SetUser(uint64_t client, Connection& connection, const Json& request);
  /// The admission ticket that lets the player onto the relay under their username, once; refused to a banned player.
  Json RelayTicket(const PlayerRecord& player, const Json& request);
  Json ReportPlayer(const PlayerRecord& reporter, const Json& request);
  /// The first change is free, every later one costs `kRenamePrice` gold of the stored profile.
  Json ChangeUsername(const PlayerRecord& player, const Json& request);
  /// Takes gold from the player's stored profile, which his game uploaded before the purchase; false, and nothing
  /// taken, when it holds less.
  bool Charge(const PlayerRecord& player, int64_t gold);
  /// What a game granted counts for the week: the player's points and his clan's.
  void AddWeeklyPoints(const std::string& idNumber, int64_t points);
  /// The matchmaking queue's events, for the player bound to the connection.
  Json Queue(uint64_t client, const std::string& event, const PlayerRecord& player, const Json& request);
  /// The connections bound to the player of this public id.
  std::vector<uint64_t> ConnectionsOf(const std::string& idNumber) const;
  /// Pushes for the connection's player come here while it is bound to him.
  void Listen(Connection& connection, const std::string& idNumber);
  void Unbind(Connection& connection);
  /// Runs a change of the matchmaking queue: on the queue that several backends share, loaded, changed and saved
  /// under its lock.
  template <typename Change>
  auto WithQueue(Change change) -> decltype(change());
  /// Sends a push to every connection of the player with this public id number that this backend holds.
  void PushHere(const std::string& idNumber, const std::string& event, const Json& payload);
  Json Profile(const PlayerRecord& player);
  /// What the player's profile load tells that can change while he plays: the weekly prizes waiting for him, his
  /// and his clan's, and the count of friends who entered his invite code.
  std::string ProfileNews(const PlayerRecord& player);
  /// Pays a result; `weekly` also adds its experience to the week's boards, the player's and his clan's.
  Json Result(const std::string& event, const Json& request, PlayerRecord& player, bool weekly);
  /// A room that the queue started, as the relay saw its players in it.
  struct MatchedRoom {
    std::string type;
    std::string relay;  ///< Where the queue placed it; empty for the relay of its players' world.
    std::vector<std::string> players;  ///< Id numbers of its seats.
    double startedAt = 0;
    std::map<std::string, double> together;  ///< When the relay first saw each player there with another of them.
    std::set<std::string> counted;           ///< "event id number" of each result that counted for the week.
    /// When the relay lost each player's connection without his goodbye while another of them stayed in the room:
    /// whoever stayed saw him leave and ended his game so, while the leaver's own game could tell nothing of it.
    std::map<std::string, double> dropped;
  };
  /// What the relay saw of a room: who is in it, after an entry or after it lost `dropped`.
  struct PresenceNote {
    std::string room;
    std::vector<std::string> present;
    std::string dropped;
  };
  /// Runs a change of the matched rooms: on those that several backends share, loaded, changed and saved under
  /// their lock, since a room's relay may tell one backend what the result of another's player counts on.
  template <typename Change>
  void WithMatched(Change change);
  /// Runs `change` on the ranked ledger, loaded from the shared record and kept back into it when several backends
  /// share the presence store.
  template <typename Change>
  void WithRanked(Change change);
  /// Who the relay saw together in the matched rooms.
  void NoteSeen(const std::vector<PresenceNote>& presences);
  /// Seconds of the clock that the matched rooms keep: the steady one of one backend, the machine's of several.
  double MatchSeconds() const;
  /// The matched rooms as a record of the shared store, and back.
  static Json MatchedRecord(const std::map<std::string, MatchedRoom>& rooms);
  static std::map<std::string, MatchedRoom> MatchedFrom(const Json& record);
  /// The matched room whose game the result counts for on the week's boards: one of a type whose game sends the
  /// event, where the relay saw the player with another of its players at least `kLeastGameSeconds` ago, and which
  /// counted no such result of his yet; none when the servers saw no such game.
  MatchedRoom* WeeklyGame(const std::string& event, const std::string& idNumber);
  /// Whether the player's latest matched game of a type that sends the event is one that he dropped out of, within
  /// `kLeaverSeconds`: his result is then a leaver's, who is paid nothing, whatever his game made of the end.
  bool LeftGame(const std::string& event, const std::string& idNumber);
  /// The quiz gold to grant for a request, within the day's allowance that `state` counts; nothing for a request
  /// that no game sends.
  std::optional<int64_t> QuizGold(const Json& request, Json& state) const;
  /// Writes a grant's new experience and gold totals into the player's stored profile.
  void KeepGrant(const PlayerRecord& player, const Json& totals);
  Json Pass(const std::string& event, const Json& request, PlayerRecord& player);
  Json PassInfos(const Json& state) const;
  void Bind(uint64_t client, Connection& connection, const std::string& orvaneId, const Json& request);
  /// The player that the request names by his orvane id; for a request that names none, the one that the connection's
  /// profile load bound.
  std::optional<PlayerRecord> PlayerOf(const Connection& connection, const Json& request);
  /// Sends a push to every connection of the player with this public id number, on whichever backend holds it.
  void PushTo(const std::string& idNumber, const std::string& event, const Json& payload);
  DateTime Now() const;
  /// Seconds of the steady clock that the rates and the ranked ledger keep.
  double Steady() const;

  Settings settings_;
  std::string node_;  ///< This backend among those that share the queue.
  std::unique_ptr<PresenceStore> presence_;
  double queueTicked_ = -1;  ///< When the shared queue last ticked, in steady seconds.
  std::string loadRelay_;
  std::function<int()> loadOf_;
  double loadReported_ = -1;  ///< Steady seconds.
  /// The relay for a matched room that starts: the least loaded of the world's relays that report their load, when
  /// there are several; empty when there is one, or none reports.
  std::string PlaceMatch();
  /// Since when the shared presence store cannot be reached, in steady seconds, while it cannot.
  std::optional<double> awaySince_;
  /// Tells the log once that the shared store went away, and once that it is back, from the ticks' outcomes.
  void NoteAway(const PresenceAway& error);
  void NoteReached();
  /// The queue's and the ranked ledger's records as this backend last wrote them, from which it writes again what its
  /// own players hold when the shared store comes back empty.
  Json queueWritten_, rankedWritten_;
  /// What waits to be written again after the shared store came back empty.
  bool refillQueue_ = false, refillRanked_ = false, refillInvitations_ = false;
  /// Takes the store's word that it came back empty.
  void NoteEmptied();
  /// Whether the connection is open here and bound to a player.
  bool Holds(uint64_t client) const;
  std::unique_ptr<PlayerStore> store_;
  std::unique_ptr<RankedLedger> ranked_;
  struct RoomNote {
    bool met;
    std::string first, second;
    double at;
    double waited = -1;  ///< Of a wait alone: its seconds, and `first` waited.
  };
  std::mutex roomNotesMutex_;
  std::vector<RoomNote> roomNotes_;  ///< From the relay's thread, for the next poll.
  std::unique_ptr<net::SocketIoServer> socket_;
  std::vector<PresenceNote> presenceNotes_;     ///< Likewise.
  std::map<std::string, MatchedRoom> matched_;  ///< By the relay room's name, the queue room's number in decimal.
  std::unique_ptr<MatchmakingQueue> queue_;
  std::unordered_map<uint64_t, Connection> connections_;
  std::unique_ptr<FriendsService> friends_;
  std::unique_ptr<ClanService> clans_;
  std::unique_ptr<LeaderboardService> leaderboard_;
  std::unique_ptr<InviteService> invites_;
  std::unordered_map<std::string, RateLimiter> rates_;  ///< By event, of the events with a rate.
};

}  // namespace zt::server
