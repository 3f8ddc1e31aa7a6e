/*
 * Settles ranked games between two players, or a player and a bot, from what the racers themselves
 * report, and keeps points, win counts and recent matches in each player's stored state. A loss
 * counts at once if the two were seen to race long enough, while a claimed win waits with its
 * reply held back until the opponent concedes, contradicts it or the deadline passes in Poll.
 * Meetings, departures and waits noted beforehand are the evidence these decisions rest on. Claims
 * and evidence travel between backends as one JSON record through Save, Load and Restore, but the
 * reply callbacks stay in the process that took the request, tied to their claims by a token.
 */
#include "server/backend/ranked_ledger.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "server/backend/player_store.h"

namespace zt::server {

namespace {

// The description is left out when empty, so Status(1) gives an object with the status alone.
Json Status(int status, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

// Anything but a string reads as empty text, so a caller needs only one check for a field that is
// missing or of the wrong type.
std::string Text(const Json& object, std::string_view key) {
  const Json& value = object[key];
  return value.IsString() ? value.AsString() : std::string();
}

// The fallback lets a caller tell a missing number from a stored zero: PointsOf passes -1, since 0
// points is a real score.
int Int(const Json& object, std::string_view key, int fallback = 0) {
  const Json& value = object[key];
  return value.IsInteger() ? value.AsInt() : fallback;
}

/// A match id in the standard 36-character form of a GUID: hexadecimal digits in groups of 8, 4, 4, 4 and 12.
bool IsGameId(const std::string& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    // Dashes fall after 8, 4, 4 and 4 digits: index 8, then 8+5=13, 18 and 23, which leaves
    // indexes 24 to 35 for the last 12 digits.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Refuses both a missing dash at one of these places and a dash anywhere else.
    if (dash != (id[i] == '-')) return false;
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

/// The ranked record of a player's state, made empty when missing.
Json& Ranked(Json& state) {
  if (!state.IsObject()) state = Json::Object{};
  if (!state["ranked"].IsObject()) state.Set("ranked", Json::Object{});
  // The reference points into the given state, so changes made through it are part of that state
  // when SetState stores it. It must not be used after the state is replaced or destroyed.
  return const_cast<Json&>(*state.Find("ranked"));
}

// The reading counterpart of Ranked: it adds nothing to the state, and a missing record reads as a
// shared empty object. The result refers into the given state, which must outlive it.
const Json& RankedOf(const Json& state) {
  static const Json kEmpty = Json::Object{};
  return state.IsObject() && state["ranked"].IsObject() ? state["ranked"] : kEmpty;
}

/// The points of a placed player, or -1.
int PointsOf(const Json& state) { return Int(RankedOf(state), "points", -1); }

/// A text of the profile as the player last uploaded it.
std::string ProfileText(const PlayerRecord& player, std::string_view key, std::string fallback) {
  // The profile is parsed anew on each call; text that does not parse, or a key that holds no
  // string, gives the fallback.
  const auto profile = Json::TryParse(player.gameData);
  if (!profile || !profile->IsObject() || !(*profile)[key].IsString()) return fallback;
  return (*profile)[key].AsString();
}

// This check is what keeps a game from being counted twice for a player. It sees the ids that Keep
// has retained, which are the newest kKeptGameIds.
bool Counted(const Json& state, const std::string& gameId) {
  const Json& games = RankedOf(state)["games"];
  if (!games.IsArray()) return false;
  for (const Json& id : games.Items()) {
    if (id.IsString() && id.AsString() == gameId) return true;
  }
  return false;
}

/// Appends to a list of the record, keeping its newest `most` entries; `front` puts the new entry first.
void Keep(Json& record, std::string_view key, Json entry, size_t most, bool front) {
  // Works on a copy of the list that is set back at the end; a value that is no array is replaced
  // by a new list.
  Json::Array items = record[key].IsArray() ? record[key].Items() : Json::Array{};
  if (front) {
    items.insert(items.begin(), std::move(entry));
    // With the newest entry first, cutting the tail drops the oldest.
    if (items.size() > most) items.resize(most);
  } else {
    items.push_back(std::move(entry));
    // With the newest entry last, the oldest go from the front: 4 items with a limit of 3 erase up
    // to end-3, which is the first item alone.
    if (items.size() > most) items.erase(items.begin(), items.end() - static_cast<ptrdiff_t>(most));
  }
  record.Set(key, std::move(items));
}

}  // namespace

// The store is used for as long as the ledger exists and must outlive it.
RankedLedger::RankedLedger(PlayerStore& store, double confirmSeconds, int placementMatches)
    : store_(store), confirmSeconds_(confirmSeconds), placementMatches_(placementMatches) {}

// Equal ratings stake 50 points, and each full 20 points of difference moves the stake by 1. A
// 2000 player beating an 1800 player gains 50-10=40, the reverse gains 60, and from a difference
// of 600 on the bounds of 20 and 80 hold.
int RankedLedger::Stake(int winnerPoints, int loserPoints) {
  // An upset pays more than the expected win, within bounds.
  return std::clamp(50 + (loserPoints - winnerPoints) / 20, 20, 80);
}

// The wins are clamped to the table's indexes, so 4 or more wins place a player at 2150 like 3 do.
int RankedLedger::PlacementPoints(int wins) {
  static constexpr int kByWins[] = {1650, 1800, 2000, 2150};
  return kByWins[std::clamp(wins, 0, 3)];
}

// An unknown player and one still in placement both rate as kUnplaced, so that a stake can be
// worked out for them. A stored 0 stays 0, which is why the test is for below zero.
int RankedLedger::Rating(const std::string& idNumber) const {
  const auto player = store_.FindByIdNumber(idNumber);
  if (!player) return kUnplaced;
  const int points = PointsOf(player->state);
  return points < 0 ? kUnplaced : points;
}

// The reply is either called before this returns or, for a win that must wait, moved into replies_
// and called later by Resolve or HandOver.
void RankedLedger::Report(const PlayerRecord& reporter, const Json& request, double now, Reply reply) {
  // A request that carries an earlier time than the ledger has seen does not turn its clock back.
  now_ = std::max(now_, now);
  const std::string gameId = Text(request, "game_id");
  const std::string opponent = Text(request, "opp_idnumber");
  const std::string winner = Text(request, "winner_id");
  const std::string& me = reporter.idNumber;
  // A report is accepted only from one of the two racers about a game against someone else, so the
  // winner must be the reporter or the named opponent.
  if (!IsGameId(gameId) || opponent.empty() || opponent == me || (winner != me && winner != opponent)) {
    reply(Status(0, "missing_information"));
    return;
  }
  // The request read the reporter's record before the shared record's lock: another backend may have settled the
  // game since, on the opponent's concession, and the win is then answered as counted rather than left to wait for a
  // concession that came already.
  const auto current = store_.Find(reporter.orvaneId);
  if (Counted(current ? current->state : reporter.state, gameId)) {
    reply(Answer(current ? *current : reporter));
    return;
  }
  const bool won = winner == me;
  if (opponent == kBotSentinel) {
    // A loss costs the reporter alone; a win needs the wait that brings the bot.
    if (won && !TakeWait(me)) {
      Log::Warning("[backend] a win against the bot without a wait for it is not counted");
      reply(Status(0, "unconfirmed"));
      return;
    }
    // An empty id stands for the bot, which has no record to change: a win settles as (me, empty)
    // and a loss as (empty, me).
    Settle(gameId, won ? me : std::string(), won ? std::string() : me);
    // The player is read again because Settle writes to the store and leaves the reporter's record
    // passed in here as it was.
    reply(Answer(*store_.Find(reporter.orvaneId)));
    return;
  }
  if (!store_.FindByIdNumber(opponent)) {
    reply(Status(0, "no_user"));
    return;
  }
  const auto waiting = claims_.find(gameId);
  if (!won) {
    // A game is conceded only after a race that the relay saw the two begin; a waiting claim then keeps waiting.
    const Meeting* met = OpenMeeting(me, opponent);
    if (!met || now_ - met->metAt < kLeastRaceSeconds) {
      Log::Warning("[backend] a ranked game conceded without a race of the two is not counted");
      reply(Status(0, "unconfirmed"));
      return;
    }
    // Settling comes before the waiting claim is answered, so the claimant's record read below
    // already holds the new points.
    Settle(gameId, opponent, me);
    // A claim on this game id that names some other opponent is not confirmed by this concession
    // and stays.
    if (waiting != claims_.end() && waiting->second.opponentIdNumber == me) {
      // The opponent's claim of the win is confirmed.
      if (auto claimant = store_.Find(waiting->second.reporterOrvaneId)) {
        Resolve(waiting->second, Answer(*claimant));
      } else {
        Resolve(waiting->second, Status(0, "no_user"));
      }
      claims_.erase(waiting);
    }
    reply(Answer(*store_.Find(reporter.orvaneId)));
    return;
  }
  if (waiting != claims_.end()) {
    if (waiting->second.reporterOrvaneId != reporter.orvaneId) {
      // Both racers claim the win: neither claim counts, and the game is closed for both.
      Log::Warning("[backend] both racers of a ranked game claim the win; neither counts");
      // Closing the meeting means a later concession between the two finds no open race and
      // settles nothing, until they meet again.
      if (Meeting* meeting = OpenMeeting(me, opponent)) meeting->used = true;
      for (const std::string& id : {me, opponent}) {
        if (auto player = store_.FindByIdNumber(id)) {
          // The id is added to both players' counted games without touching points or wins, so a
          // further report of this game is answered as counted and changes nothing.
          Keep(Ranked(player->state), "games", gameId, kKeptGameIds, false);
          store_.SetState(player->orvaneId, player->state);
        }
      }
      Resolve(waiting->second, Status(0, "contradicted"));
      claims_.erase(waiting);
      reply(Status(0, "contradicted"));
      return;
    }
    // The same player claims the win again: the earlier request is answered as repeated, and the
    // new one takes its place with a full wait. With 20 seconds to confirm, a claim at 100
    // repeated at 110 runs until 130.
    Resolve(waiting->second, Status(0, "repeated"));
    claims_.erase(waiting);
  }
  // The counter makes the token unique within this ledger, and the node prefix keeps apart the
  // tokens of backends with different nodes: the third claim of node "a" is "a:3".
  const std::string token = node_ + ":" + std::to_string(++claimed_);
  // A callback cannot be written to the shared record, so it stays here and the claim carries just
  // the token that finds it.
  replies_[token] = std::move(reply);
  claims_[gameId] = Claim{reporter.orvaneId, me, opponent, token, now_ + confirmSeconds_};
}

// Answers a claim wherever its request is held. If the callback is in this process it is called at
// once; otherwise the answer is queued in answered_, which Save shares, for the HandOver of the
// backend that holds it.
void RankedLedger::Resolve(const Claim& claim, Json answer) {
  const auto reply = replies_.find(claim.token);
  if (reply == replies_.end()) {
    answered_.push_back(Answered{claim.token, std::move(answer), now_});
    return;
  }
  // The callback is taken out before it is called, so it runs once, and a call back into the
  // ledger does not find it again.
  const Reply waiting = std::move(reply->second);
  replies_.erase(reply);
  waiting(std::move(answer));
}

// Delivers queued answers whose callbacks are held here. The rest stay in the queue for other
// backends until Poll lets them lapse.
void RankedLedger::HandOver() {
  for (auto answered = answered_.begin(); answered != answered_.end();) {
    const auto reply = replies_.find(answered->token);
    if (reply == replies_.end()) {
      ++answered;
      continue;
    }
    const Reply waiting = std::move(reply->second);
    replies_.erase(reply);
    // Both the answer and the callback are moved out first, because the erase destroys the entry
    // and the callback must run with the queue already in order.
    Json answer = std::move(answered->answer);
    answered = answered_.erase(answered);
    waiting(std::move(answer));
  }
}

// Reads the record that Save writes, so the keys of the two must match. Fields that are missing or
// of the wrong type read as empty text, 0 or false rather than failing.
RankedLedger::Shared RankedLedger::Parse(const Json& record) {
  Shared shared;
  if (!record.IsObject()) return shared;
  const auto number = [](const Json& object, std::string_view key) {
    return object[key].IsNumber() ? object[key].AsDouble() : 0.0;
  };
  if (record["claims"].IsObject()) {
    for (const auto& [gameId, saved] : record["claims"].Members()) {
      shared.claims[gameId] = Claim{Text(saved, "orvane_id"), Text(saved, "idnumber"), Text(saved, "opponent"),
                                    Text(saved, "token"), number(saved, "deadline")};
    }
  }
  if (record["meetings"].IsArray()) {
    for (const Json& saved : record["meetings"].Items()) {
      shared.meetings.push_back(Meeting{Text(saved, "first"), Text(saved, "second"), number(saved, "met"),
                                        Text(saved, "leaver"), number(saved, "left"),
                                        saved["used"].IsBool() && saved["used"].AsBool()});
    }
  }
  if (record["waits"].IsArray()) {
    for (const Json& saved : record["waits"].Items()) {
      // A wait without a length gets kLeastBotWaitSeconds, which is enough by itself for TakeWait
      // to grant a win against the bot.
      shared.waits.push_back(Wait{Text(saved, "idnumber"), number(saved, "at"),
                                  saved["used"].IsBool() && saved["used"].AsBool(),
                                  saved["seconds"].IsNumber() ? saved["seconds"].AsDouble() : kLeastBotWaitSeconds});
    }
  }
  if (record["answered"].IsArray()) {
    for (const Json& saved : record["answered"].Items()) {
      shared.answered.push_back(Answered{Text(saved, "token"), saved["answer"], number(saved, "at")});
    }
  }
  return shared;
}

// Replaces the shared lists as a whole, so changes not saved before are lost from them. The
// callbacks and the token counter are this process's own and stay, which lets HandOver then
// deliver answers that another backend left.
void RankedLedger::Load(const Json& record) {
  Shared shared = Parse(record);
  claims_ = std::move(shared.claims);
  meetings_ = std::move(shared.meetings);
  waits_ = std::move(shared.waits);
  answered_ = std::move(shared.answered);
  HandOver();
}

// Merges an earlier record into the present one, taking back only what concerns this backend:
// claims and answers whose callbacks wait here, and meetings and waits of players that `ours`
// accepts. Where both hold the same entry, the present one stays.
void RankedLedger::Restore(const Json& saved, const std::function<bool(const std::string& idNumber)>& ours) {
  Shared before = Parse(saved);
  for (auto& [gameId, claim] : before.claims) {
    // A claim already standing for the game is kept, as try_emplace does nothing when the key
    // exists.
    if (replies_.contains(claim.token)) claims_.try_emplace(gameId, std::move(claim));
  }
  for (Answered& entry : before.answered) {
    const bool kept = std::ranges::any_of(answered_, [&](const Answered& a) { return a.token == entry.token; });
    if (replies_.contains(entry.token) && !kept) answered_.push_back(std::move(entry));
  }
  for (Meeting& meeting : before.meetings) {
    // The pair and the time identify a meeting; its departure and used mark are not compared, so
    // the present entry keeps its own.
    const bool kept = std::ranges::any_of(meetings_, [&](const Meeting& m) {
      return m.first == meeting.first && m.second == meeting.second && m.metAt == meeting.metAt;
    });
    if ((ours(meeting.first) || ours(meeting.second)) && !kept) meetings_.push_back(std::move(meeting));
  }
  for (Wait& wait : before.waits) {
    const bool kept =
        std::ranges::any_of(waits_, [&](const Wait& w) { return w.idNumber == wait.idNumber && w.at == wait.at; });
    if (ours(wait.idNumber) && !kept) waits_.push_back(std::move(wait));
  }
  const auto older = [](const auto& a, const auto& b) { return a < b; };
  // OpenMeeting takes the last entry of a pair as the newest, so the meetings appended above must
  // be put back in order of time.
  std::ranges::stable_sort(meetings_, older, &Meeting::metAt);
  std::ranges::stable_sort(waits_, older, &Wait::at);
  HandOver();
}

// Writes everything that backends share, under the keys that Parse reads. The callbacks are not
// part of it; their tokens are.
Json RankedLedger::Save() const {
  Json claims = Json::Object{}, meetings = Json::Array{}, waits = Json::Array{}, answered = Json::Array{};
  for (const auto& [gameId, claim] : claims_) {
    claims.Set(gameId, Json::Object{{"orvane_id", claim.reporterOrvaneId},
                                    {"idnumber", claim.reporterIdNumber},
                                    {"opponent", claim.opponentIdNumber},
                                    {"token", claim.token},
                                    {"deadline", claim.deadline}});
  }
  for (const Meeting& meeting : meetings_) {
    meetings.Append(Json::Object{{"first", meeting.first},
                                 {"second", meeting.second},
                                 {"met", meeting.metAt},
                                 {"leaver", meeting.leaver},
                                 {"left", meeting.leftAt},
                                 {"used", meeting.used}});
  }
  for (const Wait& wait : waits_) {
    waits.Append(
        Json::Object{{"idnumber", wait.idNumber}, {"at", wait.at}, {"used", wait.used}, {"seconds", wait.seconds}});
  }
  for (const Answered& entry : answered_) {
    answered.Append(Json::Object{{"token", entry.token}, {"answer", entry.answer}, {"at", entry.at}});
  }
  return Json::Object{{"claims", std::move(claims)},
                      {"meetings", std::move(meetings)},
                      {"waits", std::move(waits)},
                      {"answered", std::move(answered)}};
}

void RankedLedger::Poll(double now) {
  // The clock is set first because Resolve stamps queued answers with it, and their lapse is
  // counted from that stamp.
  now_ = now;
  HandOver();
  for (auto claim = claims_.begin(); claim != claims_.end();) {
    // A claim is due at its deadline exactly, not just after it.
    if (claim->second.deadline > now) {
      ++claim;
      continue;
    }
    // This refers into the claims, so the entry is erased only at the end of the pass, when
    // nothing reads it any more.
    const Claim& waiting = claim->second;
    const Meeting* met = OpenMeeting(waiting.reporterIdNumber, waiting.opponentIdNumber);
    // The first to leave must be the silent opponent, and only after at least kLeastRaceSeconds
    // together. If the claimant left first, the departure on record is theirs and the win does not
    // stand by this rule.
    if (met && met->leaver == waiting.opponentIdNumber && met->leftAt - met->metAt >= kLeastRaceSeconds) {
      // The silent opponent quit the race that the claimant stayed in: the win stands, and the quitter's loss too.
      Log::Info("[backend] {} quit the ranked game {} without a word; {}'s win counts", waiting.opponentIdNumber,
                claim->first, waiting.reporterIdNumber);
      Settle(claim->first, waiting.reporterIdNumber, waiting.opponentIdNumber);
      if (auto claimant = store_.Find(waiting.reporterOrvaneId)) {
        Resolve(waiting, Answer(*claimant));
      } else {
        Resolve(waiting, Status(0, "no_user"));
      }
    } else if (const auto claimant = store_.Find(waiting.reporterOrvaneId);
               claimant && Counted(claimant->state, claim->first)) {
      // The concession came meanwhile but did not see the claim, as on another backend whose request read the shared
      // record just before the claim was kept there: the game is settled, and the win counted.
      Resolve(waiting, Answer(*claimant));
    } else {
      // A win that the opponent never confirmed is not counted; a concession that comes later still settles it.
      Resolve(waiting, Status(0, "unconfirmed"));
    }
    claim = claims_.erase(claim);
  }
  // Old meetings are dropped after the claims are judged, so a claim due in this same call can
  // still use its meeting.
  std::erase_if(meetings_, [now](const Meeting& meeting) { return now - meeting.metAt > kMeetingSeconds; });
  std::erase_if(waits_, [now](const Wait& wait) { return now - wait.at > kMeetingSeconds; });
  // An answer whose backend went away lapses.
  std::erase_if(answered_, [now](const Answered& entry) { return now - entry.at > kMeetingSeconds; });
}

void RankedLedger::NoteWait(const std::string& idNumber, double seconds, double now) {
  // Written as a negated comparison so that a length that is not a number is refused along with
  // zero and negative ones.
  if (idNumber.empty() || !(seconds > 0)) return;
  Log::Info("[backend] {} waited {:.0f} s alone in a ranked room", idNumber, seconds);
  waits_.push_back(Wait{idNumber, now, false, seconds});
}

// Adds up the player's unused recent waits. When they reach kLeastBotWaitSeconds all of them are
// spent together, so the same search cannot back a second win; when they fall short none is spent,
// and later waits can still add to them.
bool RankedLedger::TakeWait(const std::string& idNumber) {
  // Only the whole search brings the bot: in its last room alone the player waits 6 to 15 s.
  const auto open = [&](const Wait& wait) {
    return wait.idNumber == idNumber && !wait.used && now_ - wait.at <= kMeetingSeconds;
  };
  double alone = 0;
  for (const Wait& wait : waits_) {
    if (open(wait)) alone += wait.seconds;
  }
  if (alone < kLeastBotWaitSeconds) return false;
  for (Wait& wait : waits_) {
    if (open(wait)) wait.used = true;
  }
  return true;
}

// Finds the newest meeting of the two, in either order of names. The pointer is into meetings_ and
// must be used before that list changes.
RankedLedger::Meeting* RankedLedger::OpenMeeting(const std::string& a, const std::string& b) {
  for (auto meeting = meetings_.rbegin(); meeting != meetings_.rend(); ++meeting) {
    const bool pair = (meeting->first == a && meeting->second == b) || (meeting->first == b && meeting->second == a);
    // The newest meeting alone decides: once it is used the search ends with nothing, rather than
    // falling back to an older one that was left open.
    if (pair) return meeting->used ? nullptr : &*meeting;
  }
  return nullptr;
}

// Each room adds an entry of its own, so a rematch is open again even though the pair's earlier
// meeting is used.
void RankedLedger::NoteMeeting(const std::string& first, const std::string& second, double now) {
  if (first.empty() || second.empty() || first == second) return;
  Log::Info("[backend] ranked room of {} and {}", first, second);
  meetings_.push_back(Meeting{first, second, now});
}

void RankedLedger::NoteDeparture(const std::string& leaver, const std::string& stayer, double now) {
  Meeting* meeting = OpenMeeting(leaver, stayer);
  // Only the first departure is kept. When the other player leaves the emptied room afterwards,
  // this changes nothing, so the one who quit first stays on record.
  if (!meeting || !meeting->leaver.empty()) return;
  Log::Info("[backend] {} left the ranked room of {} after {:.0f} s", leaver, stayer, now - meeting->metAt);
  meeting->leaver = leaver;
  meeting->leftAt = now;
}

// Counts one game for both sides; an empty id is the bot's side. Both ratings are read before
// either record changes, so winner and loser move by the same stake. The bot takes the player's
// own rating, which makes the difference 0 and the stake 50.
void RankedLedger::Settle(const std::string& gameId, const std::string& winnerIdNumber,
                          const std::string& loserIdNumber) {
  const int winnerRating = winnerIdNumber.empty() ? Rating(loserIdNumber) : Rating(winnerIdNumber);
  const int loserRating = loserIdNumber.empty() ? winnerRating : Rating(loserIdNumber);
  const int stake = Stake(winnerRating, loserRating);
  // Built once, so both players keep the same entry; the bot's win is recorded under kBotSentinel.
  const Json match = MatchEntry(gameId, winnerIdNumber.empty() ? kBotSentinel : winnerIdNumber, winnerIdNumber,
                                loserIdNumber);
  // The meeting that this game was raced in settles nothing more.
  if (!winnerIdNumber.empty() && !loserIdNumber.empty()) {
    if (Meeting* meeting = OpenMeeting(winnerIdNumber, loserIdNumber)) meeting->used = true;
  }
  // An id with no player behind it is skipped, and Count leaves out a player who already has the
  // game, so settling it again does not move points twice.
  for (const auto& [id, outcome] : {std::pair{winnerIdNumber, Outcome::Won}, std::pair{loserIdNumber, Outcome::Lost}}) {
    if (id.empty()) continue;
    if (auto player = store_.FindByIdNumber(id)) Count(*player, gameId, outcome, stake, match);
  }
}

// Changes the player's state in memory and stores it in one write at the end. False means the game
// was counted before and nothing was written.
bool RankedLedger::Count(PlayerRecord& player, const std::string& gameId, Outcome outcome, int stake,
                         const Json& match) {
  if (Counted(player.state, gameId)) return false;
  Json& ranked = Ranked(player.state);
  Keep(ranked, "games", gameId, kKeptGameIds, false);
  const bool won = outcome == Outcome::Won;
  // Wins and losses are counted during placement too, since the placement points are read from the
  // wins.
  ranked.Set(won ? "wins" : "losses", Int(ranked, won ? "wins" : "losses") + 1);
  const int played = Int(ranked, "played") + 1;
  ranked.Set("played", played);
  // Without placement matches a player starts from kUnplaced, and the first game already moves the
  // points by its stake below.
  if (!ranked.Has("points") && placementMatches_ == 0) ranked.Set("points", kUnplaced);
  if (ranked.Has("points")) {
    // Points do not fall below zero: a player with 30 who loses a stake of 50 ends at 0.
    ranked.Set("points", std::max(0, Int(ranked, "points") + (won ? stake : -stake)));
  } else if (played >= placementMatches_) {
    ranked.Set("points", PlacementPoints(Int(ranked, "wins")));
  }
  Keep(ranked, "last", match, kKeptMatches, true);
  store_.SetState(player.orvaneId, player.state);
  return true;
}

// The points are those of the record given, so it must be read after the game was settled. They
// are -1 while the player is in placement.
Json RankedLedger::Answer(const PlayerRecord& player) const {
  Json answer = Status(1);
  answer.Set("ranked_points", PointsOf(player.state));
  return answer;
}

Json RankedLedger::MatchEntry(const std::string& gameId, const std::string& winnerIdNumber, const std::string& first,
                              const std::string& second) const {
  Json players = Json::Object{};
  for (const std::string& id : {first, second}) {
    if (id.empty()) continue;
    if (auto player = store_.FindByIdNumber(id)) {
      // The name and icon are copied as they are at the time of the game, so a later change of
      // either does not alter the entries kept.
      players.Set(id, Json::Object{{"username", player->username}, {"icon", ProfileText(*player, "CurrentIcon", "0")}});
    }
  }
  return Json::Object{{"game_id", gameId}, {"winner_id", winnerIdNumber}, {"players", std::move(players)}};
}

Json RankedLedger::LastMatches(const PlayerRecord& player) const {
  const Json& last = RankedOf(player.state)["last"];
  Json answer = Status(1);
  // The list is handed out as stored, newest first; its length was already limited when Count
  // added to it.
  answer.Set("last_10_matches", last.IsArray() ? last : Json(Json::Array{}));
  return answer;
}

// Reads every player from the store and parses the profile of each placed one, so the cost grows
// with the number of players. Those in placement are left out, while a placed asker is among the
// candidates at distance 0.
Json RankedLedger::ClosePlayers(const PlayerRecord& player) const {
  constexpr size_t kListed = 10;
  // An asker still in placement is compared as if they had kUnplaced points.
  const int own = PointsOf(player.state) < 0 ? kUnplaced : PointsOf(player.state);
  struct Near {
    int distance;
    int points;
    Json row;
  };
  std::vector<Near> near;
  for (const std::string& orvaneId : store_.OrvaneIds()) {
    const auto other = store_.Find(orvaneId);
    if (!other) continue;
    const int points = PointsOf(other->state);
    if (points < 0) continue;
    const Json& ranked = RankedOf(other->state);
    near.push_back({std::abs(points - own), points,
                    Json::Object{{"idnumber", other->idNumber},
                                 {"username", other->username},
                                 {"icon", ProfileText(*other, "CurrentIcon", "0")},
                                 {"ranked_points", points},
                                 {"win_count", Int(ranked, "wins")},
                                 {"lose_count", Int(ranked, "losses")}}});
  }
  // The first sort picks the nearest and the second orders them for showing. From 2000, with room
  // for two, 1990, 2300 and 2050 are 10, 300 and 50 away, so 1990 and 2050 remain and are listed
  // as 2050, 1990. Being stable, the sorts keep equal entries in their earlier order.
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
  if (near.size() > kListed) near.resize(kListed);
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.points > b.points; });
  Json::Array rows;
  for (Near& entry : near) rows.push_back(std::move(entry.row));
  Json answer = Status(1);
  answer.Set("players_close_to_me", std::move(rows));
  return answer;
}

// Adds the ranked figures to an answer built elsewhere. A state without a ranked record gives -1
// points and zero wins and losses.
void RankedLedger::AddToProfile(const Json& state, Json& answer) {
  const Json& ranked = RankedOf(state);
  answer.Set("ranked_points", PointsOf(state));
  answer.Set("win_count", Int(ranked, "wins"));
  answer.Set("lose_count", Int(ranked, "losses"));
}

}  // namespace zt::server
