#include "server/backend/backend_server.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/hashids.h"
#include "platform/security/signed_token.h"
#include "server/backend/clan_service.h"
#include "server/backend/friends_service.h"
#include "server/backend/invite_service.h"
#include "server/backend/leaderboard_service.h"
#include "server/backend/matchmaking_queue.h"
#include "server/backend/name_rule.h"
#include "server/backend/player_store.h"
#include "server/backend/ranked_ledger.h"
#include "server/presence_store.h"
#include "server/relay/admission_ticket.h"
#include "server/sql.h"

namespace zt::server {

namespace {

constexpr size_t kMaxGameData = 900'000;
// What the economy's events can earn: the quiz pays a gold a right answer, at most 60 a day; a mission pays at most
// 12 pass points and a paid skip what the next level lacks, one more than a level's span at most (a game whose count
// lags the server's asks a little more than the server's count lacks); the gold pass costs 10,000 gold.
constexpr int64_t kQuizGoldPerDay = 60;
constexpr int64_t kGoldPassPrice = 10'000;
// Gold is the device's own: the backend never sees it earned, so it vouches for no more of an uploaded balance than
// the game can pay on the device since the player's first upload (chests, videos, daily rewards and quests, the modes'
// prizes: well under 1,500 a day), with what it granted itself, less what it took. The gold pass is bought with that.
constexpr double kDeviceGoldADay = 1'500;
constexpr int64_t PassLevelPoints(int level) { return level * 100; }  ///< Points that reach a level, from 1.
constexpr int64_t kMostPassPoints = PassLevelPoints(1) + 1;
constexpr int64_t kRenamePrice = 500;  ///< Gold of every username change after the first.
// A result names itself with an id of the game's making, so that one sent again, because its answer was lost with the
// connection, is paid once; every id that paid is kept for good, and a result without one pays nothing.
constexpr size_t kLongestResultId = 64;
/// The most experience that one result of a mode pays, by its event: a level's score with its bonuses, a traffic
/// race's score with its rank's extra, and the largest win that reports itself as "QUIZ_RESULT" (a battle royale's).
/// A result beyond its mode's most is forged, and pays nothing.
int64_t MostExperience(std::string_view event) {
  if (event == "TRAFFIC_RESULT" || event == "OTD_RESULT") return 5'000;
  if (event == "QUIZ_RESULT") return 1'500;
  return 0;
}
constexpr int kReportsADay = 10;  ///< Reports that one player may make in a day.

Json Status(int status, std::string_view description = {}) {
  Json answer = Json::Object{{"status", status}};
  if (!description.empty()) answer.Set("description", description);
  return answer;
}

std::string Text(const Json& request, std::string_view key) {
  const Json& value = request[key];
  return value.IsString() ? value.AsString() : std::string();
}

std::optional<int64_t> Number(const Json& request, std::string_view key) {
  const Json& value = request[key];
  if (!value.IsNumber() && !value.IsString()) return std::nullopt;
  try {
    return value.AsInt64();
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// A value of the profile as the player last uploaded it, or null.
Json ProfileValue(const PlayerRecord& player, std::string_view key) {
  const auto profile = Json::TryParse(player.gameData);
  if (!profile || !profile->IsObject()) return Json();
  return (*profile)[key];
}

/// A whole number of the profile as the player last uploaded it, or 0.
int64_t ProfileNumber(const PlayerRecord& player, std::string_view key) {
  const Json value = ProfileValue(player, key);
  return value.IsInteger() ? value.AsInt64() : 0;
}

/// Whether the player's state holds the result id among the ones that stores of earlier versions kept there.
bool CountedInState(const Json& state, const std::string& resultId) {
  if (!state["counted_results"].IsArray()) return false;
  for (const Json& counted : state["counted_results"].Items()) {
    if (counted.IsString() && counted.AsString() == resultId) return true;
  }
  return false;
}

/// Adds gold that the backend granted itself to what it vouches for; a player from before the vouching has none.
void VouchFor(Json& state, int64_t gold) {
  const Json& vouched = state["gold_vouched"];
  if (gold == 0 || !vouched.IsObject() || !vouched["gold"].IsNumber()) return;
  state.Set("gold_vouched", Json::Object{{"gold", vouched["gold"].AsDouble() + static_cast<double>(gold)},
                                         {"at", vouched["at"]}});
}

Json& Member(Json& state, std::string_view key, Json fallback) {
  if (!state.Has(key)) state.Set(key, std::move(fallback));
  return const_cast<Json&>(*state.Find(key));
}

/// A stable 32-digit hexadecimal id for a gift of the season.
std::string GiftId(const std::string& season, bool gold, int number) {
  const std::string seed = season + (gold ? "/gold/" : "/normal/") + std::to_string(number);
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(seed.data()), seed.size(), nullptr, 0);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

/// Claims are equal whatever the order of their members.
bool SameClaims(const Json& a, const Json& b) {
  if (!a.IsObject() || !b.IsObject() || a.Size() != b.Size()) return false;
  for (const auto& [key, value] : a.Members()) {
    const Json* other = b.Find(key);
    if (!other || !(*other == value)) return false;
  }
  return true;
}

/// "1.2.3" as 123.
std::string VersionNumber(const std::string& version) {
  std::string digits;
  for (const char c : version) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits.empty() ? "0" : digits;
}

}  // namespace

BackendServer::BackendServer(Settings settings) : settings_(std::move(settings)) {
  if (settings_.secret.empty()) throw std::runtime_error("the backend needs a secret");
  store_ = std::make_unique<PlayerStore>(settings_.storePath);
  presence_ = PresenceStore::Open(settings_.presence);
  node_ = net::RandomToken(12);
  ranked_ = std::make_unique<RankedLedger>(*store_, settings_.rankedConfirmSeconds, settings_.rankedPlacementMatches);
  ranked_->NameNode(node_);
  friends_ = std::make_unique<FriendsService>(
      *store_, *presence_, [this](const std::string& id, const std::string& event, const Json& payload) { PushTo(id, event, payload); },
      [this] { return Now(); });
  clans_ = std::make_unique<ClanService>(
      *store_, [this](const std::string& id, const std::string& event, const Json& payload) { PushTo(id, event, payload); },
      [this] { return Now(); }, [this](const PlayerRecord& player, int64_t gold) { return Charge(player, gold); });
  leaderboard_ = std::make_unique<LeaderboardService>(*store_, [this] { return Now(); });
  const auto weekLock = [this](const std::string& name, const std::function<void()>& work) {
    presence_->Exclusive(name, work);
  };
  clans_->SetWeekLock(weekLock);
  leaderboard_->SetWeekLock(weekLock);
  invites_ = std::make_unique<InviteService>(*store_);
  net::SocketIoServer::Handlers handlers;
  handlers.connected = [this](uint64_t client) { Connected(client); };
  handlers.disconnected = [this](uint64_t client, const std::string&) {
    if (const auto found = connections_.find(client); found != connections_.end()) Unbind(found->second);
    connections_.erase(client);
    try {
      WithQueue([&] { queue_->Disconnected(node_, client); });
    } catch (const std::exception& error) {
      // Its seats then lapse unheard.
      Log::Warning("[backend] the queue did not learn of a closed connection: {}", error.what());
    }
  };
  handlers.event = [this](uint64_t client, const std::string& event, const Json& argument,
                          net::SocketIoServer::Reply reply) { Handle(client, event, argument, reply); };
  socket_ =
      std::make_unique<net::SocketIoServer>(net::SocketIoServer::Settings{.address = settings_.address,
                                                                          .port = settings_.port,
                                                                          .pingInterval = settings_.pingInterval,
                                                                          .pingTimeout = settings_.pingTimeout,
                                                                          .maxQueued = settings_.maxQueued,
                                                                          .maxPerAddress = settings_.maxPerAddress},
                                            handlers);
  presence_->Deliver([this](const std::string& id, const std::string& event,
                            const Json& payload) { PushHere(id, event, payload); },
                     [this] { Wake(); });
  queue_ = std::make_unique<MatchmakingQueue>(
      [this](const MatchmakingQueue::Player& player, const std::string& event, const Json& payload) {
        // A seat's own connection, when this backend holds it; else every connection of the player, wherever.
        if (player.connection != 0 && player.node == node_) {
          socket_->Emit(player.connection, event, payload);
        } else {
          PushTo(player.idNumber, event, payload);
        }
      },
      [this](const std::string& idNumber) {
        return !ConnectionsOf(idNumber).empty() || (presence_->Shared() && friends_->Online(idNumber));
      });
  // The quiz duel's game keeps to its lobby on the world's relay, where it may bring the bot instead.
  queue_->PlaceRooms([this](const std::string& type) { return type == "QUIZ" ? std::string() : PlaceMatch(); });
  queue_->WatchStarts([this](int number, const std::string& type, const std::vector<std::string>& players,
                             const std::string& relay) {
    WithMatched([&] {
      const double now = MatchSeconds();
      std::erase_if(matched_, [now](const auto& entry) { return now - entry.second.startedAt > kMatchedRoomSeconds; });
      matched_[std::to_string(number)] =
          MatchedRoom{.type = type, .relay = relay, .players = players, .startedAt = now};
    });
  });
  AddRedeemCode("ZENTARO", Json::Object{{"type", "Gold"}, {"value", "100"}, {"ranking", 0}});
}

BackendServer::~BackendServer() = default;

uint16_t BackendServer::Port() const { return socket_->Port(); }
void BackendServer::Poll() {
  // What the relay saw comes first, so that a report that follows it finds it.
  std::vector<RoomNote> notes;
  std::vector<PresenceNote> presences;
  {
    const std::lock_guard<std::mutex> lock(roomNotesMutex_);
    notes.swap(roomNotes_);
    presences.swap(presenceNotes_);
  }
  if (!presences.empty()) {
    try {
      WithMatched([&] { NoteSeen(presences); });
    } catch (const std::exception& error) {
      Log::Warning("[backend] what the relay saw of the matched rooms was not kept: {}", error.what());
    }
  }
  if (!notes.empty()) {
    try {
      WithRanked([&] {
        for (const RoomNote& note : notes) {
          if (note.waited >= 0) {
            ranked_->NoteWait(note.first, note.waited, note.at);
          } else if (note.met) {
            ranked_->NoteMeeting(note.first, note.second, note.at);
          } else {
            ranked_->NoteDeparture(note.first, note.second, note.at);
          }
        }
      });
    } catch (const std::exception& error) {
      Log::Warning("[backend] what the relay saw of the ranked rooms was not kept: {}", error.what());
    }
  }
  socket_->Poll();
  presence_->Poll();
  CloseUnverified();
  if (loadOf_ && Steady() - loadReported_ >= kLoadSeconds) {
    loadReported_ = Steady();
    try {
      const double now = Now().UnixSeconds();
      presence_->KeepLoad(loadRelay_, loadOf_(), now, now + 3 * kLoadSeconds);
    } catch (const PresenceAway& error) {
      NoteAway(error);
    } catch (const std::exception& error) {
      Log::Warning("[backend] the relay's load was not reported: {}", error.what());
    }
  }
  // A shared queue is read whole under its lock, so it ticks a few times a second rather than at every poll.
  constexpr double kSharedTickSeconds = 0.2;
  if (!presence_->Shared() || Steady() - queueTicked_ >= kSharedTickSeconds) {
    queueTicked_ = Steady();
    bool reached = true;
    try {
      WithQueue([&] { queue_->Tick(Now().UnixSeconds()); });
    } catch (const PresenceAway& error) {
      NoteAway(error);
      reached = false;
    } catch (const std::exception& error) {
      Log::Warning("[backend] the queue did not tick: {}", error.what());
    }
    try {
      WithRanked([&] { ranked_->Poll(MatchSeconds()); });
    } catch (const PresenceAway& error) {
      NoteAway(error);
      reached = false;
    } catch (const std::exception& error) {
      Log::Warning("[backend] the ranked claims were not answered: {}", error.what());
    }
    if (presence_->Shared() && reached) {
      NoteReached();
      NoteEmptied();
      if (refillInvitations_) {
        try {
          friends_->RestoreInvitations([this](const std::string& id) { return !ConnectionsOf(id).empty(); });
          refillInvitations_ = false;
        } catch (const std::exception& error) {
          Log::Warning("[backend] the invitations were not written again: {}", error.what());
        }
      }
    }
  }
}

std::string BackendServer::PlaceMatch() {
  if (settings_.relays.size() < 2) return {};
  std::map<std::string, int> loads;
  try {
    loads = presence_->Loads(settings_.relays, Now().UnixSeconds());
  } catch (const std::exception&) {
    return {};
  }
  std::string least;
  for (const std::string& relay : settings_.relays) {
    const auto found = loads.find(relay);
    if (found != loads.end() && (least.empty() || found->second < loads[least])) least = relay;
  }
  return least;
}

void BackendServer::NoteAway(const PresenceAway& error) {
  if (awaySince_) return;
  awaySince_ = Steady();
  Log::Warning("[backend] Redis is away ({}): the queue and the ranked claims wait for it", error.what());
}

void BackendServer::NoteReached() {
  if (!awaySince_) return;
  Log::Info("[backend] Redis is back after {:.1f} s", Steady() - *awaySince_);
  awaySince_.reset();
}

void BackendServer::NoteEmptied() {
  if (!presence_->Emptied()) return;
  refillQueue_ = refillRanked_ = refillInvitations_ = true;
}

bool BackendServer::Holds(uint64_t client) const {
  const auto found = connections_.find(client);
  return found != connections_.end() && !found->second.listened.empty();
}

template <typename Change>
void BackendServer::WithRanked(Change change) {
  if (!presence_->Shared()) return change();
  bool refilled = false;
  presence_->Change("ranked", [&](Json& record) {
    ranked_->Load(record);
    NoteEmptied();
    if (refillRanked_) {
      ranked_->Restore(rankedWritten_, [this](const std::string& id) { return !ConnectionsOf(id).empty(); });
      refilled = true;
    }
    change();
    record = ranked_->Save();
  });
  rankedWritten_ = ranked_->Save();
  if (refilled) refillRanked_ = false;
}

template <typename Change>
auto BackendServer::WithQueue(Change change) -> decltype(change()) {
  if (!presence_->Shared()) return change();
  bool refilled = false;
  const auto load = [&](const Json& record) {
    queue_->Load(record);
    NoteEmptied();
    if (!refillQueue_) return;
    queue_->Restore(queueWritten_, node_, [this](uint64_t client) { return Holds(client); }, Now().UnixSeconds());
    refilled = true;
  };
  const auto written = [&] {
    queueWritten_ = queue_->Save();
    if (refilled) refillQueue_ = false;
  };
  if constexpr (std::is_void_v<decltype(change())>) {
    presence_->Change("queue", [&](Json& record) {
      load(record);
      change();
      record = queue_->Save();
    });
    written();
  } else {
    decltype(change()) result{};
    presence_->Change("queue", [&](Json& record) {
      load(record);
      result = change();
      record = queue_->Save();
    });
    written();
    return result;
  }
}

void BackendServer::NoteSeen(const std::vector<PresenceNote>& presences) {
  for (const PresenceNote& note : presences) {
    const auto room = matched_.find(note.room);
    if (room == matched_.end()) continue;
    MatchedRoom& match = room->second;
    const auto seat = [&](const std::string& idNumber) {
      return std::find(match.players.begin(), match.players.end(), idNumber) != match.players.end();
    };
    std::vector<std::string> seated;
    for (const std::string& idNumber : note.present) {
      if (seat(idNumber)) seated.push_back(idNumber);
    }
    if (!note.dropped.empty()) {
      // The last one out left nobody behind to see him go.
      if (seat(note.dropped) && !seated.empty()) match.dropped.try_emplace(note.dropped, MatchSeconds());
      continue;
    }
    // Back in the room, he plays on in it.
    for (const std::string& idNumber : seated) match.dropped.erase(idNumber);
    if (seated.size() < 2) continue;
    for (const std::string& idNumber : seated) match.together.try_emplace(idNumber, MatchSeconds());
  }
}

double BackendServer::MatchSeconds() const {
  // Backends that share the matched rooms share no steady clock: they count on the machines' own clocks, unless the
  // caller gave one.
  if (!presence_->Shared() || settings_.steady) return Steady();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

Json BackendServer::MatchedRecord(const std::map<std::string, MatchedRoom>& rooms) {
  Json record = Json::Object{};
  for (const auto& [name, room] : rooms) {
    Json players = Json::Array{}, together = Json::Object{}, counted = Json::Array{}, dropped = Json::Object{};
    for (const std::string& id : room.players) players.Append(id);
    for (const auto& [id, since] : room.together) together.Set(id, since);
    for (const auto& [id, at] : room.dropped) dropped.Set(id, at);
    for (const std::string& key : room.counted) counted.Append(key);
    record.Set(name, Json::Object{{"type", room.type},
                                  {"relay", room.relay},
                                  {"players", players},
                                  {"started", room.startedAt},
                                  {"together", together},
                                  {"counted", counted},
                                  {"dropped", dropped}});
  }
  return record;
}

std::map<std::string, BackendServer::MatchedRoom> BackendServer::MatchedFrom(const Json& record) {
  std::map<std::string, MatchedRoom> rooms;
  if (!record.IsObject()) return rooms;
  for (const auto& [name, saved] : record.Members()) {
    MatchedRoom room;
    room.type = saved["type"].IsString() ? saved["type"].AsString() : std::string();
    room.relay = saved["relay"].IsString() ? saved["relay"].AsString() : std::string();
    room.startedAt = saved["started"].IsNumber() ? saved["started"].AsDouble() : 0;
    if (saved["players"].IsArray()) {
      for (const Json& id : saved["players"].Items()) {
        if (id.IsString()) room.players.push_back(id.AsString());
      }
    }
    if (saved["together"].IsObject()) {
      for (const auto& [id, since] : saved["together"].Members()) {
        if (since.IsNumber()) room.together[id] = since.AsDouble();
      }
    }
    if (saved["dropped"].IsObject()) {
      for (const auto& [id, at] : saved["dropped"].Members()) {
        if (at.IsNumber()) room.dropped[id] = at.AsDouble();
      }
    }
    if (saved["counted"].IsArray()) {
      for (const Json& key : saved["counted"].Items()) {
        if (key.IsString()) room.counted.insert(key.AsString());
      }
    }
    rooms[name] = std::move(room);
  }
  return rooms;
}

template <typename Change>
void BackendServer::WithMatched(Change change) {
  if (!presence_->Shared()) return change();
  presence_->Change("matched", [&](Json& record) {
    matched_ = MatchedFrom(record);
    change();
    const double now = MatchSeconds();
    std::erase_if(matched_, [now](const auto& entry) { return now - entry.second.startedAt > kMatchedRoomSeconds; });
    record = MatchedRecord(matched_);
  });
}

void BackendServer::NoteRankedRoom(bool met, const std::string& first, const std::string& second) {
  {
    const std::lock_guard<std::mutex> lock(roomNotesMutex_);
    roomNotes_.push_back(RoomNote{met, first, second, MatchSeconds()});
  }
  Wake();
}

void BackendServer::NoteRoomPresence(const std::string& room, const std::vector<std::string>& present,
                                     const std::string& dropped) {
  {
    const std::lock_guard<std::mutex> lock(roomNotesMutex_);
    presenceNotes_.push_back(PresenceNote{room, present, dropped});
  }
  Wake();
}

namespace {

/// The matched room types whose games send each result event. The traffic race sends its place and its rules' count;
/// every other matched mode its win's experience.
const std::set<std::string>* MatchedTypesOf(const std::string& event) {
  static const std::map<std::string, std::set<std::string>, std::less<>> typesOf = {
      {"OTD_RESULT", {"OTD"}},
      {"TRAFFIC_RESULT", {"OTD"}},
      {"QUIZ_RESULT", {"QUIZ", "ParkingRace", "OBR", "OBR_2V2", "GroupTest"}},
  };
  const auto types = typesOf.find(event);
  return types == typesOf.end() ? nullptr : &types->second;
}

}  // namespace

BackendServer::MatchedRoom* BackendServer::WeeklyGame(const std::string& event, const std::string& idNumber) {
  const std::set<std::string>* types = MatchedTypesOf(event);
  if (!types) return nullptr;
  const double now = MatchSeconds();
  const std::string key = event + " " + idNumber;
  for (auto& [name, match] : matched_) {
    if (!types->contains(match.type) || now - match.startedAt > kMatchedRoomSeconds) continue;
    const auto seen = match.together.find(idNumber);
    if (seen == match.together.end() || now - seen->second < kLeastGameSeconds || match.counted.contains(key)) continue;
    // A leaver's game counts for nobody's week through him.
    if (match.dropped.contains(idNumber)) continue;
    return &match;
  }
  return nullptr;
}

bool BackendServer::LeftGame(const std::string& event, const std::string& idNumber) {
  const std::set<std::string>* types = MatchedTypesOf(event);
  if (!types) return false;
  const MatchedRoom* latest = nullptr;
  for (const auto& [name, match] : matched_) {
    if (!types->contains(match.type)) continue;
    if (std::find(match.players.begin(), match.players.end(), idNumber) == match.players.end()) continue;
    if (!latest || match.startedAt > latest->startedAt) latest = &match;
  }
  if (!latest) return false;
  const auto dropped = latest->dropped.find(idNumber);
  return dropped != latest->dropped.end() && MatchSeconds() - dropped->second <= kLeaverSeconds;
}

void BackendServer::NoteRankedWait(const std::string& idNumber, double seconds) {
  {
    const std::lock_guard<std::mutex> lock(roomNotesMutex_);
    roomNotes_.push_back(RoomNote{false, idNumber, std::string(), MatchSeconds(), seconds});
  }
  Wake();
}

void BackendServer::CloseUnverified() {
  const double now = net::SteadySeconds();
  std::vector<uint64_t> overdue;
  for (const auto& [client, connection] : connections_) {
    if (!connection.verified && now - connection.opened > settings_.verifyTimeout) overdue.push_back(client);
  }
  for (const uint64_t client : overdue) {
    Log::Warning("[backend] closed a connection that did not verify in {} s", settings_.verifyTimeout);
    socket_->Disconnect(client);
  }
}

void BackendServer::Wait(double seconds) { socket_->Wait(seconds); }
void BackendServer::Wake() { socket_->Wake(); }

double BackendServer::Steady() const { return settings_.steady ? settings_.steady() : net::SteadySeconds(); }

DateTime BackendServer::Now() const {
  if (settings_.now) return settings_.now();
  using namespace std::chrono;
  return DateTime::FromUnixSeconds(duration<double>(system_clock::now().time_since_epoch()).count());
}

void BackendServer::Connected(uint64_t client) {
  connections_[client] = Connection{.opened = net::SteadySeconds()};
  Challenge(client, "TEST");
}

void BackendServer::Challenge(uint64_t client, const char* event) {
  Connection& connection = connections_[client];
  connection.challenge = Json::Object{
      {"nonce", net::RandomToken(18)},
      {"iat", static_cast<int64_t>(Now().UnixSeconds())},
  };
  socket_->Emit(client, event, Json::Object{{"jwt", SignedToken::Sign(connection.challenge, settings_.secret)}});
}

void BackendServer::Handle(uint64_t client, const std::string& event, const Json& argument, const Reply& reply) {
  const auto found = connections_.find(client);
  if (found == connections_.end()) return;
  Json request = argument;
  if (request.IsString()) request = Json::TryParse(request.AsString()).value_or(Json());
  if (request.IsNull()) request = Json::Object{};
  if (!request.IsObject()) {
    Log::Warning("[backend] dropped {}: the argument is no object", event.substr(0, 64));
    if (reply) reply(Status(0, "missing_information"));
    return;
  }
  Json answer;
  try {
    answer = RetriedOnConflict([&] { return Answer(client, found->second, event, request, reply); });
  } catch (const std::exception& error) {
    Log::Error("[backend] {} failed: {}", event.substr(0, 64), error.what());
    answer = Status(0, "server_error");
  }
  if (reply && !answer.IsNull()) reply(std::move(answer));
}

Json BackendServer::Answer(uint64_t client, Connection& connection, const std::string& event, const Json& request,
                           const Reply& reply) {
  const Event* rule = FindEvent(event);
  // Nothing but the handshake is read or changed before the connection has proved itself.
  if ((!rule || rule->sender != Sender::Anyone) && !connection.verified) return Status(0, "not_verified");
  if ((!rule || rule->sender != Sender::Anyone) && connection.deleted) return Status(0, "no_user");
  // Events of online modes that are not built here.
  if (!rule) return Status(0, "not_available");
  Call call{.client = client, .connection = connection, .event = event, .request = request, .reply = reply};
  if (rule->sender >= Sender::Player) {
    call.player = PlayerOf(connection, request);
    if (!call.player) return Status(0, "no_user");
    if (rule->sender == Sender::Unbanned && BanHolds(*call.player, Now())) return Status(0, "banned");
  }
  if (!WithinRate(*rule, call)) return Status(0, "too_many");
  return rule->handler(*this, call);
}

bool BackendServer::WithinRate(const Event& rule, const Call& call) {
  if (rule.rate.burst <= 0) return true;
  auto limiter = rates_.try_emplace(rule.name, rule.rate.burst, rule.rate.interval).first;
  // A player is one sender over all his connections; before a connection belongs to one, it is its own.
  const std::string sender =
      call.player ? "player " + call.player->idNumber : "connection " + std::to_string(call.client);
  return limiter->second.Take(sender, Steady());
}

ClanService& BackendServer::Clans() {
  clans_->RollWeek();
  return *clans_;
}

LeaderboardService& BackendServer::Board() {
  leaderboard_->RollWeek();
  return *leaderboard_;
}

Json BackendServer::MatchResult(Call& call) {
  // The answer waits for the opponent's own report.
  WithRanked([&] {
    ranked_->Report(*call.player, call.request, MatchSeconds(), [reply = call.reply](Json answer) {
      if (reply) reply(std::move(answer));
    });
  });
  return Json();
}

Json BackendServer::KeepAlive(Call& call) {
  Json answer = Status(1);
  answer.Set("time", Now().ToString());
  answer.Set("code", 0);
  if (call.event != "REDIS_EXPIRE") return answer;
  const int64_t lifetime = std::clamp<int64_t>(Number(call.request, "time").value_or(10), 1, 60);
  if (auto player = PlayerOf(call.connection, call.request)) {
    friends_->KeepPresence(*player, static_cast<double>(lifetime), call.request["player_status"]);
    // A prize of a week that ended, or a friend who entered the player's code, has the game load its profile
    // again, which offers the prize and opens the tier.
    const std::string news = ProfileNews(*player);
    if (call.connection.profileLoaded && news != *call.connection.profileLoaded) answer.Set("code", 1);
    call.connection.profileLoaded = news;
  }
  return answer;
}

Json BackendServer::DeleteUser(Call& call) {
  const PlayerRecord& player = *call.player;
  store_->Delete(player.orvaneId);
  friends_->Forget(player.idNumber);
  clans_->Forget(player.idNumber);
  leaderboard_->Forget(player.idNumber);
  invites_->Forget(player.idNumber);
  call.connection.deleted = true;
  for (auto& [other, bound] : connections_) {
    if (bound.orvaneId != player.orvaneId) continue;
    Unbind(bound);
    bound.deleted = true;
  }
  return Status(1);
}

Json BackendServer::ArchiveProfile(Call& call) {
  // A reset comes with every logout: the profile is archived, never wiped.
  const bool backup = call.event == "DATA_BACKUP";
  const PlayerRecord& player = *call.player;
  const std::string data = backup ? Text(call.request, "game_data") : player.gameData;
  if (data.size() > kMaxGameData) return Status(0, "too_large");
  store_->Archive(player.orvaneId, backup ? "backup" : "reset", player.saveNumber, data);
  return Status(1);
}

Json BackendServer::PaidResult(Call& call) {
  PlayerRecord& player = *call.player;
  Json& state = player.state;
  const std::string& event = call.event;
  const std::string resultId = Text(call.request, "result_id");
  if (resultId.empty() || resultId.size() > kLongestResultId) return Status(0, "missing_information");
  if (store_->ResultCounted(player.orvaneId, resultId) || CountedInState(state, resultId)) {
    Log::Info("[backend] {} {} of {} was counted before", event, resultId, player.username);
    Json answer = Status(1);
    answer.Set("xp", std::max(state["xp"].IsInteger() ? state["xp"].AsInt64() : 0, ProfileNumber(player, "Xp")));
    answer.Set("gold", ProfileNumber(player, "Gold"));
    return answer;
  }
  Json answer;
  // The matched room that the result counts for is marked in the same turn, so that another backend's result of the
  // same player and game finds it counted.
  WithMatched([&] {
    // Whoever stayed in the room saw him leave and won; his own game ended on what it last heard, if anything.
    if (LeftGame(event, player.idNumber)) {
      Log::Info("[backend] {} {} of {} is refused: the relay lost him in his last matched game", event, resultId,
                player.username);
      answer = Status(0, "left_the_game");
      return;
    }
    // The payment, the week's points and the id are stored together or not at all.
    SqlTransaction whole(store_->Sql());
    // The device's result pays its experience; the week's boards count it only for a game that the servers saw.
    MatchedRoom* game = WeeklyGame(event, player.idNumber);
    answer = Result(event, call.request, player, game != nullptr);
    if (answer["status"].AsInt() != 1) return;
    store_->CountResult(player.orvaneId, resultId);
    store_->SetState(player.orvaneId, state);
    if (game) {
      game->counted.insert(event + " " + player.idNumber);
      Log::Info("[backend] {} of {} counts for the week, from a {} game", event, player.username, game->type);
    }
    if (event == "QUIZ_RESULT") KeepGrant(player, answer);
    whole.Commit();
  });
  return answer;
}

Json BackendServer::PassEvent(Call& call) {
  Json answer = Pass(call.event, call.request, *call.player);
  // Reading the season changes nothing worth a write.
  if (answer["status"].AsInt() == 1 && call.event != "GET_PASS_INFO") {
    store_->SetState(call.player->orvaneId, call.player->state);
  }
  return answer;
}

Json BackendServer::DailyRewardsReset(Call& call) {
  Json& state = call.player->state;
  Member(state, "daily_rewards_backup", Json::Array{})
      .Append(Json::Object{{"completed_daily_reward_days", call.request["completed_daily_reward_days"]},
                           {"today_number", call.request["today_number"]},
                           {"at", Now().ToString()}});
  state.Set("daily_reward_counter", Json::Array{});
  store_->SetState(call.player->orvaneId, state);
  return Status(1);
}

Json BackendServer::DataRestore(Call& call) {
  Json& state = call.player->state;
  if (!state.Has("data_to_restore")) return Status(0, "nothing_to_restore");
  Member(state, "restored", Json::Array{}).Append(state["data_to_restore"]);
  state.Erase("data_to_restore");
  store_->SetState(call.player->orvaneId, state);
  return Status(1);
}

Json BackendServer::RedeemCode(Call& call) {
  Json& state = call.player->state;
  const std::string code = Text(call.request, "code");
  Json answer = Status(1);
  const std::optional<Json> gift = code.empty() || code.size() > 64 ? std::nullopt : store_->RedeemCode(code);
  if (!gift) {
    answer.Set("code", -1);
    return answer;
  }
  Json& redeemed = Member(state, "redeemed_codes", Json::Array{});
  for (const Json& used : redeemed.Items()) {
    if (used.IsString() && used.AsString() == code) {
      answer.Set("code", 0);
      return answer;
    }
  }
  redeemed.Append(code);
  if ((*gift)["type"] == Json("Gold")) {
    const Json& value = (*gift)["value"];
    const int64_t gold = value.IsInteger() ? value.AsInt64() : value.IsString() ? std::atoll(value.AsString().c_str()) : 0;
    VouchFor(state, std::max<int64_t>(gold, 0));
  }
  store_->SetState(call.player->orvaneId, state);
  answer.Set("code", 1);
  answer.Set("gift", *gift);
  return answer;
}

Json BackendServer::SocialRewards(Call& call) {
  const Json& state = call.player->state;
  // The pages whose reward the account was paid: those its uploads list, on whichever device it claimed them.
  Json counted = state.Has("social_rewards") ? state["social_rewards"] : Json::Array{};
  const Json uploaded = ProfileValue(*call.player, "SocialRewards");
  if (uploaded.IsArray()) {
    for (const Json& type : uploaded.Items()) {
      if (!type.IsString()) continue;
      const Json::Array& items = counted.Items();
      if (std::find(items.begin(), items.end(), type) == items.end()) counted.Append(type);
    }
  }
  Json answer = Status(1);
  answer.Set("social_rewards", counted);
  return answer;
}

Json BackendServer::RedeemedRewards(Call& call) {
  const Json& versions = call.request["redeemed_versions"];
  if (!versions.IsArray()) return Status(0, "missing_information");
  call.player->state.Set("update_reward_redeemed_versions", versions);
  store_->SetState(call.player->orvaneId, call.player->state);
  return Status(1);
}

Json BackendServer::CarSale(Call& call) {
  // The starter car is never sold: every profile keeps it.
  const std::string car = Text(call.request, "car_name");
  if (car.empty() || car.size() > 64 || car == "m1") return Status(0, "not_for_sale");
  Json& sales = Member(call.player->state, "car_sales", Json::Array{});
  sales.Append(Json::Object{{"car_name", car}, {"at", Now().ToString()}});
  constexpr size_t kKeptSales = 100;
  if (sales.Items().size() > kKeptSales) {
    Json kept = Json::Array{};
    for (size_t i = sales.Items().size() - kKeptSales; i < sales.Items().size(); ++i) kept.Append(sales.Items()[i]);
    sales = kept;
  }
  store_->SetState(call.player->orvaneId, call.player->state);
  return Status(1);
}

Json BackendServer::Missions(Call& call) {
  const Json& keys = call.request["completed_mission_keys"];
  Json kept = Json::Array{};
  if (call.event == "UPDATE_MISSIONS" && keys.IsArray()) {
    for (const Json& key : keys.Items()) {
      if (key.IsString() && key.AsString().size() <= 64) kept.Append(key);
    }
  }
  call.player->state.Set("completed_mission_keys", kept);
  store_->SetState(call.player->orvaneId, call.player->state);
  return Status(1);
}

Json BackendServer::Verify(uint64_t client, Connection& connection, const Json& request) {
  std::string reason;
  const auto claims = SignedToken::Verify(Text(request, "encrypted"), settings_.secret, &reason);
  Json expected = connection.challenge;
  if (expected.IsObject()) expected.Set("success", 1);
  if (!claims || !SameClaims(*claims, expected)) {
    Log::Warning("[backend] a connection failed to verify: {}", claims ? "other claims" : reason);
    return Status(0, "verification_failed");
  }
  connection.verified = true;
  connection.challenge = Json();  // each challenge serves once
  (void)client;
  return Status(1);
}

void BackendServer::Bind(uint64_t client, Connection& connection, const std::string& orvaneId, const Json& request) {
  connection.deviceId = Text(request, "cihaz_id");
  if (connection.orvaneId == orvaneId) return;
  Unbind(connection);
  connection.orvaneId = orvaneId;
  if (const std::optional<PlayerRecord> player = store_->Find(orvaneId)) Listen(connection, player->idNumber);
  for (auto& [other, earlier] : connections_) {
    if (other == client || earlier.orvaneId != orvaneId) continue;
    socket_->Emit(other, "ANOTHER_DEVICE_CONNECT", Json::Object{{"cihaz_id", connection.deviceId}});
    Unbind(earlier);
  }
}

void BackendServer::Listen(Connection& connection, const std::string& idNumber) {
  connection.listened = idNumber;
  presence_->Listen(idNumber);
}

void BackendServer::Unbind(Connection& connection) {
  connection.orvaneId.clear();
  if (connection.listened.empty()) return;
  presence_->Unlisten(connection.listened);
  connection.listened.clear();
}

std::optional<PlayerRecord> BackendServer::PlayerOf(const Connection& connection, const Json& request) {
  const std::string named = Text(request, "orvane_id");
  return store_->Find(named.empty() ? connection.orvaneId : named);
}

std::vector<uint64_t> BackendServer::ConnectionsOf(const std::string& idNumber) const {
  std::vector<uint64_t> found;
  const std::optional<PlayerRecord> player = idNumber.empty() ? std::nullopt : store_->FindByIdNumber(idNumber);
  if (!player) return found;
  for (const auto& [client, connection] : connections_) {
    if (connection.verified && connection.orvaneId == player->orvaneId) found.push_back(client);
  }
  return found;
}

void BackendServer::PushTo(const std::string& idNumber, const std::string& event, const Json& payload) {
  presence_->Publish(idNumber, event, payload);
}

void BackendServer::PushHere(const std::string& idNumber, const std::string& event, const Json& payload) {
  friends_->Delivered(idNumber, event, payload);
  for (const uint64_t client : ConnectionsOf(idNumber)) socket_->Emit(client, event, payload);
}

Json BackendServer::Queue(uint64_t client, const std::string& event, const PlayerRecord& player, const Json& request) {
  // The seat is the bound player's: what the request says of its sender is not believed.
  const Json icon = ProfileValue(player, "CurrentIcon");
  const MatchmakingQueue::Player seated{.node = node_,
                                        .connection = client,
                                        .idNumber = player.idNumber,
                                        .username = player.username,
                                        .icon = icon.IsString() ? icon.AsString() : std::string("0")};
  const double now = Now().UnixSeconds();
  if (event == "FIND_ROOM") return WithQueue([&] { return queue_->Find(seated, request, now); });
  if (event == "HEARTBEAT") return WithQueue([&] { return queue_->Heartbeat(seated, request, now); });
  if (event == "LEAVE_ROOM") return WithQueue([&] { return queue_->Leave(seated); });
  if (event == "JOIN_TO_FRIENDS_ROOM") return WithQueue([&] { return queue_->JoinFriendsRoom(seated, request, now); });
  if (event == "UNLOCK_ROOM") return WithQueue([&] { return queue_->Unlock(seated, request, now); });
  if (event == "REPLY_OBR_INVITE") return WithQueue([&] { return queue_->ReplyInvite(seated, request, now); });
  if (event == "OBR_SEND_MESSAGE") return WithQueue([&] { return queue_->RoomMessage(seated, request); });
  if (event == "INVITE_TO_OBR") {
    const Json sender = Json::Object{{"username", player.username},
                                     {"idnumber", player.idNumber},
                                     {"icon", seated.icon},
                                     {"Xp", ProfileNumber(player, "Xp")},
                                     {"issub", ProfileValue(player, "Subscription") == Json(true)}};
    return WithQueue([&] { return queue_->Invite(seated, request, sender); });
  }
  return Status(0, "not_available");
}

Json BackendServer::GetUser(uint64_t client, Connection& connection, const Json& request) {
  const std::string orvaneId = Text(request, "orvane_id");
  if (orvaneId.empty()) return Status(0, "no_user");
  auto player = store_->Find(orvaneId);
  if (!player) return Status(0, "no_user");
  Bind(client, connection, orvaneId, request);
  // A new day renews the daily quests.
  const int64_t today = static_cast<int64_t>(std::floor(Now().UnixSeconds() / 86400));
  bool refreshed = false;
  if (!player->state["quest_day"].IsInteger() || player->state["quest_day"].AsInt64() != today) {
    player->state.Set("quest_day", today);
    store_->SetState(orvaneId, player->state);
    refreshed = true;
  }
  Json answer = Profile(*player);
  answer.Set("is_daily_mission_refreshed", refreshed);
  // Only the first load starts the record: the game also fetches its profile without reading the answer (after a
  // sign-in), and such a fetch must not count a prize as seen, or the keep-alive would never bring its popup.
  if (!connection.profileLoaded) connection.profileLoaded = ProfileNews(*player);
  return answer;
}

Json BackendServer::Profile(const PlayerRecord& player) {
  const Json& state = player.state;
  const auto list = [&](std::string_view key) { return state.Has(key) ? state[key] : Json(Json::Array{}); };
  Json answer = Status(1, "found");
  answer.Set("user_id", player.userId);
  answer.Set("idnumber", player.idNumber);
  answer.Set("username", player.username);
  answer.Set("save_number", player.saveNumber);
  answer.Set("game_data", player.gameData);
  answer.Set("time", Now().ToString());
  answer.Set("ban_type", state["ban_type"].IsInteger() ? state["ban_type"].AsInt() : -1);
  if (state["ban_end_date"].IsString() && !state["ban_end_date"].AsString().empty()) {
    answer.Set("ban_end_date", state["ban_end_date"]);
  }
  answer.Set("clan_id", clans_->ClanOf(player.idNumber));
  // The clan's prize of the week that ended, until it is claimed.
  if (std::optional<Json> gift = clans_->GiftOf(player.idNumber)) answer.Set("clan_gift", *gift);
  // The weekly board's prize likewise.
  if (std::optional<Json> gift = leaderboard_->GiftOf(player.idNumber)) answer.Set("gift", *gift);
  answer.Set("friend_infos", friends_->RequestsFor(player));
  answer.Set("success_count", invites_->CompletedCount(player.idNumber));
  answer.Set("invite_redeemed", invites_->Redeemed(player.idNumber));
  answer.Set("can_receive_sonata", false);
  answer.Set("can_receive_xtrail", false);
  answer.Set("completed_mission_keys", list("completed_mission_keys"));
  RankedLedger::AddToProfile(state, answer);
  answer.Set("zt_pass_infos", PassInfos(state));
  answer.Set("social_rewards", list("social_rewards"));
  answer.Set("daily_mission_finish", (Now().Date().AddDays(1) - Now()).TotalSeconds());
  answer.Set("daily_reward_counter", list("daily_reward_counter"));
  answer.Set("game_mission_infos", Json::Object{});
  answer.Set("update_reward_redeemed_versions", list("update_reward_redeemed_versions"));
  if (state.Has("data_to_restore")) answer.Set("data_to_restore", state["data_to_restore"]);
  // The weekly leaderboard's prize car, shown as the showroom's car of the week.
  answer.Set("this_weeks_car", LeaderboardService::PrizeOf(1)["value"]);
  answer.Set("code", 0);
  answer.Set("infos", Infos());
  return answer;
}

std::string BackendServer::ProfileNews(const PlayerRecord& player) {
  const std::optional<Json> mine = leaderboard_->GiftOf(player.idNumber);
  const std::optional<Json> clan = clans_->GiftOf(player.idNumber);
  return (mine ? mine->Dump() : "") + "|" + (clan ? clan->Dump() : "") + "|" +
         std::to_string(invites_->CompletedCount(player.idNumber));
}

Json BackendServer::SetUser(uint64_t client, Connection& connection, const Json& request) {
  const std::string orvaneId = Text(request, "orvane_id");
  if (orvaneId.size() < 16 || orvaneId.size() > 128) return Status(0, "missing_information");
  const Json& data = request["game_data"];
  if (!data.IsString()) return Status(0, "missing_information");
  if (data.AsString().size() > kMaxGameData) return Status(0, "too_large");
  const int64_t saveNumber = Number(request, "save_number").value_or(0);
  // The name of a new player's first upload, when it keeps the rule; otherwise he starts with a guest's name.
  const NameRule::Verdict named = kUsernameRule.Check(Text(request, "username"));
  const std::string username = named.Holds() ? named.name : std::string();
  auto player = store_->Find(orvaneId);
  if (player && BanHolds(*player, Now())) return Status(0, "banned");
  const bool created = !player;
  if (created) {
    player = store_->Create(orvaneId, username);
    // A new player's gold, as far as a day's play could have earned it, is where the backend's vouching starts.
    const auto uploaded = Json::TryParse(data.AsString());
    const int64_t gold = uploaded && uploaded->IsObject() && (*uploaded)["Gold"].IsInteger() ? (*uploaded)["Gold"].AsInt64() : 0;
    player->state.Set("gold_vouched", Json::Object{{"gold", std::clamp<double>(static_cast<double>(gold), 0, kDeviceGoldADay)},
                                                   {"at", Now().UnixSeconds()}});
    store_->SetState(orvaneId, player->state);
  }
  // Only a new player's first save names him: afterwards the name changes through "CHANGE_USERNAME" alone, which
  // checks its length and charges for it.
  switch (store_->Save(orvaneId, saveNumber, data.AsString(), created ? username : std::string())) {
    case PlayerStore::SaveResult::Older:
      return Status(0, "old_save_number");
    case PlayerStore::SaveResult::Missing:
      return Status(0, "no_user");
    case PlayerStore::SaveResult::Saved:
      break;
  }
  Bind(client, connection, orvaneId, request);
  Json answer = Status(1, created ? "new_user" : "saved");
  answer.Set("user_id", player->userId);
  answer.Set("idnumber", player->idNumber);
  if (created) {
    // The first upload's path never marks the connection as loaded on the client: a second challenge lets it verify
    // again, which loads the profile it just created.
    Challenge(client, "TEST");
  }
  return answer;
}

std::string BackendServer::RelayOfWorld(const std::vector<std::string>& relays, std::string_view version,
                                        std::string_view region) {
  if (relays.empty()) return {};
  // FNV-1a: a hash of the names alone, which every backend of any build computes alike.
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](std::string_view text) {
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  };
  mix(version);
  mix("\n");
  mix(region);
  return relays[hash % relays.size()];
}

Json BackendServer::RelayTicket(const PlayerRecord& player, const Json& request) {
  if (settings_.ticketKey.empty()) return Status(0, "not_available");
  const std::string version = Text(request, "version"), region = Text(request, "region");
  if (version.size() > 128 || region.size() > 128) return Status(0, "too_large");
  std::string relay = RelayOfWorld(settings_.relays, version, region);
  // A matched room that the queue placed on another relay admits its own players there.
  if (const Json& room = request["room"]; (room.IsString() || room.IsInteger()) && settings_.relays.size() > 1) {
    const std::string name = room.IsString() ? room.AsString() : std::to_string(room.AsInt64());
    WithMatched([&] {
      const auto found = matched_.find(name);
      if (found == matched_.end() || found->second.relay.empty()) return;
      const std::vector<std::string>& players = found->second.players;
      if (std::find(players.begin(), players.end(), player.idNumber) == players.end()) return;
      if (std::find(settings_.relays.begin(), settings_.relays.end(), found->second.relay) == settings_.relays.end()) {
        return;
      }
      relay = found->second.relay;
    });
  }
  const AdmissionTicket ticket{.idNumber = player.idNumber,
                               .username = player.username,
                               .expires = static_cast<int64_t>(Now().UnixSeconds() + AdmissionTicket::kLifetime),
                               .relay = relay};
  Json answer = Status(1);
  answer.Set("ticket", ticket.Sign(settings_.ticketKey));
  answer.Set("username", player.username);
  if (!ticket.relay.empty()) {
    // The game connects there. A relay that listens on every address is reached at the backend's own host.
    const size_t colon = ticket.relay.rfind(':');
    const std::string host = ticket.relay.substr(0, colon);
    if (host != "0.0.0.0" && host != "::" && host != "[::]") answer.Set("relay_host", host);
    answer.Set("relay_port", std::stoi(ticket.relay.substr(colon + 1)));
    answer.Set("relay", ticket.relay);
  }
  return answer;
}

Json BackendServer::ReportPlayer(const PlayerRecord& reporter, const Json& request) {
  constexpr size_t kLongest = 512;  ///< Bytes of any one text of a report.
  PlayerStore::Report report{.reporterIdNumber = reporter.idNumber,
                             .reportedId = Text(request, "reported_id"),
                             .reportedUsername = Text(request, "reported_username"),
                             .reportedMsg = Text(request, "reported_msg"),
                             .reportType = std::string(Trim(Text(request, "report_type"))),
                             .userNote = Text(request, "userNote")};
  for (const std::string* text : {&report.reportedId, &report.reportedUsername, &report.reportedMsg,
                                  &report.reportType, &report.userNote}) {
    if (text->size() > kLongest) return Status(0, "too_large");
  }
  if (report.reportedId.empty()) return Status(0, "missing_information");
  // Somebody reads every report: one player's keep to a day's few, beside the table's rate.
  if (store_->ReportsSince(reporter.idNumber, Now().AddDays(-1)) >= kReportsADay) return Status(0, "too_many");
  const int64_t number = store_->AddReport(report, Now());
  // The line and the note stay in the store; the log names only the report's number.
  Log::Info("[backend] report {} taken", number);
  Json answer = Status(1);
  answer.Set("report_id", std::to_string(number));
  return answer;
}

Json BackendServer::ChangeUsername(const PlayerRecord& player, const Json& request) {
  const NameRule::Verdict checked = kUsernameRule.Check(Text(request, "new_username"));
  const std::string& wanted = checked.name;
  const auto answer = [&](int status, int code, std::string_view description = {}) {
    Json reply = Status(status, description);
    reply.Set("code", code);
    reply.Set("new_username", wanted);
    return reply;
  };
  if (checked.fault == NameRule::Fault::TooLong) return answer(0, 1, "too_long");
  if (!checked.Holds()) return answer(0, 2, "malformed");
  const int64_t changes = player.state["username_changes"].IsInteger() ? player.state["username_changes"].AsInt64() : 0;
  // In any capitals, or another name of its look.
  if (store_->NameTaken(wanted, player.orvaneId)) return answer(1, 2, "taken");
  if (wanted == player.username) return answer(1, 0);  // nothing to change, nothing to pay
  if (changes > 0 && !Charge(player, kRenamePrice)) return answer(0, 3, "not_enough_gold");
  if (!store_->Rename(player.orvaneId, wanted)) return answer(1, 2, "taken");
  std::optional<PlayerRecord> renamed = store_->Find(player.orvaneId);
  if (renamed) {
    renamed->state.Set("username_changes", changes + 1);
    store_->SetState(player.orvaneId, renamed->state);
  }
  return answer(1, 0);
}

bool BackendServer::Charge(const PlayerRecord& player, int64_t gold) {
  if (gold <= 0) return true;
  const std::optional<PlayerRecord> stored = store_->Find(player.orvaneId);
  if (!stored) return false;
  std::optional<Json> profile = Json::TryParse(stored->gameData);
  if (!profile || !profile->IsObject()) return false;
  const int64_t balance = (*profile)["Gold"].IsInteger() ? (*profile)["Gold"].AsInt64() : 0;
  if (balance < gold) return false;
  profile->Set("Gold", balance - gold);
  store_->Save(stored->orvaneId, stored->saveNumber, profile->Dump(), stored->username);
  return true;
}

void BackendServer::AddWeeklyPoints(const std::string& idNumber, int64_t points) {
  clans_->AddPoints(idNumber, points);
  leaderboard_->AddPoints(idNumber, points);
}

Json BackendServer::Result(const std::string& event, const Json& request, PlayerRecord& player, bool weekly) {
  Json& state = player.state;
  int64_t xp = state["xp"].IsInteger() ? state["xp"].AsInt64() : 0;
  if (const auto profile = Json::TryParse(player.gameData); profile && profile->IsObject()) {
    if ((*profile)["Xp"].IsInteger()) xp = std::max(xp, (*profile)["Xp"].AsInt64());
  }
  int64_t gained = 0;
  if (event == "TRAFFIC_RESULT" || event == "QUIZ_RESULT" || event == "OTD_RESULT") {
    gained = Number(request, "xp").value_or(-1);
    if (gained < 0 || gained > MostExperience(event)) return Status(0, "missing_information");
  }
  if (event == "OTD_RESULT") {
    const std::optional<int64_t> ranking = Number(request, "ranking");
    if (!ranking || *ranking < 1 || *ranking > 4) return Status(0, "missing_information");
    Log::Info("OTD_RESULT of {}: rank {}, {} experience", player.username, *ranking, gained);
  }
  if (event == "TRAFFIC_RESULT" || event == "OTD_RESULT") {
    // The rule counts travel as short ids; a count that does not read back is forged or damaged.
    const Hashids ids(settings_.shortIdSalt);
    Json decoded = Json::Object{};
    for (const char* key : {"p", "f"}) {
      const Json& counts = request[key];
      Json& totals = decoded.Set(key, Json::Object{});
      if (counts.IsNull()) continue;
      if (!counts.IsObject()) return Status(0, "missing_information");
      for (const auto& [rule, hashed] : counts.Members()) {
        const auto numbers = hashed.IsString() ? ids.Decode(hashed.AsString()) : std::nullopt;
        if (!numbers || numbers->size() != 1 || (*numbers)[0] > 100'000) return Status(0, "bad_counts");
        totals.Set(rule, (*numbers)[0]);
      }
    }
    // The player's running totals per rule, as the decoded counts add up.
    Json rules = state["rules"].IsObject() ? state["rules"] : Json(Json::Object{});
    for (const char* key : {"p", "f"}) {
      Json kept = rules[key].IsObject() ? rules[key] : Json(Json::Object{});
      for (const auto& [rule, count] : decoded[key].Members()) {
        kept.Set(rule, (kept[rule].IsInteger() ? kept[rule].AsInt64() : 0) + count.AsInt64());
      }
      rules.Set(key, kept);
    }
    state.Set("rules", rules);
  }
  int64_t gold = 0;
  int64_t grantedGold = 0;
  if (event == "QUIZ_RESULT") {
    const std::optional<int64_t> asked = QuizGold(request, state);
    if (!asked) return Status(0, "missing_information");
    grantedGold = *asked;
    gold = ProfileNumber(player, "Gold") + grantedGold;
    VouchFor(state, grantedGold);
  }
  xp += gained;
  state.Set("xp", xp);
  // The week's boards, the player's and his clan's, count the experience that the week's checked games earned; gold
  // is no experience and counts nowhere.
  if (weekly) AddWeeklyPoints(player.idNumber, gained);
  Json answer = Status(1);
  answer.Set("xp", xp);
  answer.Set("gold", gold);
  return answer;
}

void BackendServer::KeepGrant(const PlayerRecord& player, const Json& totals) {
  // The totals go into the profile as it was last uploaded, so that a load before the next upload, and the next
  // grant, count this one.
  std::optional<Json> profile = Json::TryParse(player.gameData);
  if (!profile || !profile->IsObject()) return;
  profile->Set("Xp", totals["xp"]);
  profile->Set("Gold", totals["gold"]);
  store_->Save(player.orvaneId, player.saveNumber, profile->Dump(), player.username);
}

std::optional<int64_t> BackendServer::QuizGold(const Json& request, Json& state) const {
  const int64_t asked = Number(request, "gold").value_or(0);
  if (asked < 0 || asked > kQuizGoldPerDay) return std::nullopt;
  if (asked == 0) return 0;  // the other result screens report experience alone
  // A day's window starts with the first gold paid after the last window ran out, as the game counts it.
  const double now = Now().UnixSeconds();
  Json window = state["quiz_gold"].IsObject() ? state["quiz_gold"] : Json(Json::Object{});
  if (!window["since"].IsNumber() || now - window["since"].AsDouble() >= 86'400) {
    window = Json::Object{{"since", now}, {"paid", 0}};
  }
  const int64_t paid = window["paid"].IsInteger() ? window["paid"].AsInt64() : kQuizGoldPerDay;
  const int64_t granted = std::clamp<int64_t>(kQuizGoldPerDay - paid, 0, asked);
  window.Set("paid", paid + granted);
  state.Set("quiz_gold", window);
  return granted;
}

namespace {

/// One gift of the season: its kind (as the game numbers them), what it grants, its amount, title and picture.
struct SeasonGift {
  int kind;
  const char* name;
  int amount;
  const char* title;
  const char* picture;
};

constexpr int kCar = 0, kWheel = 3, kIcon = 4, kSpoiler = 5, kHorn = 6, kRim = 7, kGold = 8, kCash = 9, kParticle = 10,
              kRoof = 11, kWallpaper = 12, kWrap = 14, kBodyKit = 16, kRing = 17;

// Levels 1 to 30 of each track. Items are named as the workshop numbers its parts and as the catalogues list cars,
// icons and steering wheels.
constexpr SeasonGift kFreeTrack[30] = {
    {kCash, "cash", 1000, "Cash", "cash"},
    {kParticle, "power", 0, "Power", "particle"},
    {kGold, "gold", 15, "Gold", "gold"},
    {kRim, "4", 0, "Rims", "rim"},
    {kCash, "cash", 2000, "Cash", "cash"},
    {kIcon, "12", 0, "Profile Icon", "icon"},
    {kParticle, "grip", 0, "Grip", "particle"},
    {kGold, "gold", 25, "Gold", "gold"},
    {kSpoiler, "3", 0, "Spoiler", "spoiler"},
    {kCash, "cash", 3000, "Cash", "cash"},
    {kParticle, "break", 0, "Brake", "particle"},
    {kWheel, "5", 0, "Steering Wheel", "wheel"},
    {kGold, "gold", 35, "Gold", "gold"},
    {kRoof, "2", 0, "Roof", "roof"},
    {kCash, "cash", 5000, "Cash", "cash"},
    {kParticle, "all", 0, "All Particles", "particle"},
    {kHorn, "3", 0, "Horn", "horn"},
    {kGold, "gold", 50, "Gold", "gold"},
    {kRing, "2", 0, "Rim Ring", "ring"},
    {kCar, "truck", 0, "Truck", "car"},  // The truck is only ever given: it tows the garage's trailers.
    {kCash, "cash", 7500, "Cash", "cash"},
    {kWrap, "3", 0, "Wrap", "wrap"},
    {kGold, "gold", 75, "Gold", "gold"},
    {kParticle, "allx2", 0, "All Particles x2", "particle"},
    {kCash, "cash", 10000, "Cash", "cash"},
    {kWallpaper, "beton_12", 0, "Garage Wallpaper", "wallpaper"},
    {kGold, "gold", 100, "Gold", "gold"},
    {kRim, "6", 0, "Rims", "rim"},
    {kCash, "cash", 15000, "Cash", "cash"},
    {kGold, "gold", 150, "Gold", "gold"},
};
constexpr SeasonGift kGoldTrack[30] = {
    {kGold, "gold", 50, "Gold", "gold"},
    {kCash, "cash", 5000, "Cash", "cash"},
    {kParticle, "all", 0, "All Particles", "particle"},
    {kRim, "7", 0, "Rims", "rim"},
    {kGold, "gold", 75, "Gold", "gold"},
    {kWrap, "5", 0, "Wrap", "wrap"},
    {kCash, "cash", 10000, "Cash", "cash"},
    {kSpoiler, "5", 0, "Spoiler", "spoiler"},
    {kParticle, "allx2", 0, "All Particles x2", "particle"},
    {kCar, "camaro", 0, "Car", "car"},
    {kGold, "gold", 100, "Gold", "gold"},
    {kHorn, "5", 0, "Horn", "horn"},
    {kCash, "cash", 20000, "Cash", "cash"},
    {kRoof, "4", 0, "Roof", "roof"},
    {kWheel, "9", 0, "Steering Wheel", "wheel"},
    {kGold, "gold", 150, "Gold", "gold"},
    {kRing, "4", 0, "Rim Ring", "ring"},
    {kWallpaper, "beton_21", 0, "Garage Wallpaper", "wallpaper"},
    {kCash, "cash", 30000, "Cash", "cash"},
    {kBodyKit, "mustang", 0, "Body Kit", "bodykit"},
    {kParticle, "allx2", 0, "All Particles x2", "particle"},
    {kGold, "gold", 200, "Gold", "gold"},
    {kWrap, "8", 0, "Wrap", "wrap"},
    {kCash, "cash", 50000, "Cash", "cash"},
    {kRim, "8", 0, "Rims", "rim"},
    {kGold, "gold", 250, "Gold", "gold"},
    {kParticle, "allx2", 0, "All Particles x2", "particle"},
    {kCash, "cash", 75000, "Cash", "cash"},
    {kGold, "gold", 300, "Gold", "gold"},
    {kCar, "urus", 0, "Car", "car"},
};

constexpr int kPassGiftsFolder = 20;  ///< The game's resource folder of pass gift pictures.

/// The season of a moment: one a calendar month, named after it.
std::string SeasonName(const DateTime& now) {
  return "Season " + DateTime::FromDate(now.Year(), now.Month(), 1).Format("yyyy-MM");
}

}  // namespace

Json BackendServer::PassInfos(const Json& state) const {
  const DateTime now = Now();
  const DateTime end =
      now.Month() == 12 ? DateTime::FromDate(now.Year() + 1, 1, 1) : DateTime::FromDate(now.Year(), now.Month() + 1, 1);
  const std::string season = SeasonName(now);
  Json gold = Json::Array{}, normal = Json::Array{}, points = Json::Array{}, prices = Json::Array{};
  for (int no = 1; no <= 30; ++no) {
    for (const bool isGold : {false, true}) {
      const SeasonGift& row = (isGold ? kGoldTrack : kFreeTrack)[no - 1];
      (isGold ? gold : normal)
          .Append(Json::Object{
              {"no", no},
              {"giftId", GiftId(season, isGold, no)},
              {"title", row.title},
              {"imageSprite", row.picture},
              {"giftName", row.name},
              {"goldcashCount", row.amount},
              {"assetType", kPassGiftsFolder},
              {"GiftType", row.kind},
          });
    }
    points.Append(PassLevelPoints(no));
    prices.Append(40 + 10 * (no - 1) / 3);
  }
  // What the player did in an earlier season counts for nothing in this one.
  const Json& stored = state["pass"];
  const Json player = stored.IsObject() && stored["season"].IsString() && stored["season"].AsString() == season
                          ? stored
                          : Json(Json::Object{});
  const auto list = [&](std::string_view key) { return player.Has(key) ? player[key] : Json(Json::Array{}); };
  return Json::Object{
      {"end_date", end.ToString()},
      {"curr_season_name", season},
      {"gold_gifts", gold},
      {"normal_gifts", normal},
      {"pass_level_points", points},
      {"pass_skip_level_prices", prices},
      {"player_pass_infos",
       Json::Object{
           {"redeemed_normal_gifts", list("redeemed_normal_gifts")},
           {"redeemed_gold_gifts", list("redeemed_gold_gifts")},
           {"current_points", player["current_points"].IsInteger() ? player["current_points"].AsInt64() : 0},
           {"pass_exclusive", player["pass_exclusive"].IsBool() && player["pass_exclusive"].AsBool()},
       }},
  };
}

Json BackendServer::Pass(const std::string& event, const Json& request, PlayerRecord& player) {
  Json& pass = Member(player.state, "pass", Json::Object{});
  const std::string season = SeasonName(Now());
  // A new season starts the player's part afresh.
  if (!pass.IsObject() || !pass["season"].IsString() || pass["season"].AsString() != season) {
    pass = Json::Object{{"season", season}};
  }
  if (event == "GET_PASS_INFO") {
    Json answer = Status(1);
    answer.Set("zt_pass_infos", PassInfos(player.state));
    return answer;
  }
  if (event == "ACTIVATE_GOLD_PASS") {
    // The game takes the price once the server agrees, so a second success would charge twice.
    if (pass["pass_exclusive"].IsBool() && pass["pass_exclusive"].AsBool()) return Status(2, "already_active");
    const int64_t uploaded = ProfileNumber(player, "Gold");
    const Json& vouched = player.state["gold_vouched"];
    double balance = static_cast<double>(uploaded);  // a player from before the vouching: his balance as it stands
    if (vouched.IsObject() && vouched["gold"].IsNumber() && vouched["at"].IsNumber()) {
      const double days = std::max(0.0, Now().UnixSeconds() - vouched["at"].AsDouble()) / 86'400;
      balance = std::min(balance, vouched["gold"].AsDouble() + days * kDeviceGoldADay);
    }
    if (balance < static_cast<double>(kGoldPassPrice)) {
      Log::Info("[backend] the gold pass of {}: {} gold uploaded, {:.0f} vouched for", player.username, uploaded, balance);
      return Status(2, "not_enough_gold");
    }
    pass.Set("pass_exclusive", true);
    player.state.Set("gold_vouched",
                     Json::Object{{"gold", balance - static_cast<double>(kGoldPassPrice)}, {"at", Now().UnixSeconds()}});
    return Status(1);
  }
  if (event == "PASS_COMPLETE_MISSION") {
    const int64_t points = Number(request, "mission_passpoint").value_or(0);
    const int64_t current = pass["current_points"].IsInteger() ? pass["current_points"].AsInt64() : 0;
    if (points <= 0 || points > kMostPassPoints) return Status(0, "missing_information");
    pass.Set("current_points", current + points);
    return Status(1);
  }
  // A gift: it must exist, be reached, be on an open track, and not be taken yet.
  const std::string giftKey = Text(request, "gift_key");
  const bool isGold = request["is_gold"].IsBool() && request["is_gold"].AsBool();
  if (isGold && !(pass["pass_exclusive"].IsBool() && pass["pass_exclusive"].AsBool())) {
    return Status(0, "gold_pass_required");
  }
  const Json infos = PassInfos(player.state);
  const int64_t points = pass["current_points"].IsInteger() ? pass["current_points"].AsInt64() : 0;
  for (const Json& gift : infos[isGold ? "gold_gifts" : "normal_gifts"].Items()) {
    if (gift["giftId"].AsString() != giftKey) continue;
    if (points < infos["pass_level_points"].Items().at(gift["no"].AsInt() - 1).AsInt64()) {
      return Status(0, "level_not_reached");
    }
    Json& taken = Member(pass, isGold ? "redeemed_gold_gifts" : "redeemed_normal_gifts", Json::Array{});
    for (const Json& id : taken.Items()) {
      if (id.IsString() && id.AsString() == giftKey) return Status(0, "already_redeemed");
    }
    taken.Append(giftKey);
    if (gift["GiftType"].AsInt() == kGold) VouchFor(player.state, gift["goldcashCount"].AsInt64());
    return Status(1);
  }
  return Status(0, "no_such_gift");
}

void BackendServer::OrderRestore(const std::string& orvaneId, const Json& dataToRestore) {
  auto player = store_->Find(orvaneId);
  if (!player) return;
  player->state.Set("data_to_restore", dataToRestore);
  store_->SetState(orvaneId, player->state);
}

void BackendServer::AddRedeemCode(const std::string& code, const Json& gift) { store_->SetRedeemCode(code, gift); }

Json BackendServer::Infos() const {
  // Thirty daily gifts: cash on most days, gold every fifth, nitro every seventh.
  Json daily = Json::Array{};
  for (int day = 1; day <= 30; ++day) {
    Json gift = Json::Object{{"type", day % 5 == 0 ? 1 : 0},
                             {"Money", day % 5 == 0 ? 0 : 250 * (1 + day / 7)},
                             {"Gold", day % 5 == 0 ? 5 * (1 + day / 10) : 0}};
    if (day % 7 == 0) gift.Set("Nitro", 1 + day / 7);
    daily.Append(gift);
  }
  Json shops = Json::Object{};
  for (const auto& [scene, ids] : settings_.shopsOutOfService) {
    Json list = Json::Array{};
    for (const std::string& id : ids) list.Append(id);
    shops.Set(scene, list);
  }
  Json closedMissions = Json::Array{};
  for (const int id : settings_.closedMissions) closedMissions.Append(id);
  Json invite = Json::Array{};
  for (int tier = 1; tier <= 5; ++tier) invite.Append(Json::Object{{"type", 1}, {"Gold", 10 * tier}});
  return Json::Object{
      {"current_version", VersionNumber(settings_.appVersion)},
      {"daily_rewards_with_nitro", daily.Dump()},
      {"invite_rewards", invite.Dump()},
      {"invite_rewards_with_nitro", invite.Dump()},
      {"earning_money_system", shops.Dump()},
      {"event_status", "1"},
      {"event_time", Now().Date().AddDays(7 - Now().DayOfWeek()).ToString()},
      {"online_missions_list", closedMissions.Dump()},
      {"isOnlineShop", "1"},
      {"HalloweenStatus", "0"},
      {"ParkingRace", "1"},
      {"OTD", "1"},
      {"OBR", "1"},
      {"IsCarShopActive", "1"},
      {"NotSaleCars", "[]"},
      {"multi_menu_system_type", "0"},
      {"CurrentEmail", "support@zentaro.invalid"},
      {"FreshDeskLink", "https://zentaro.invalid/support"},
  };
}

}  // namespace zt::server
