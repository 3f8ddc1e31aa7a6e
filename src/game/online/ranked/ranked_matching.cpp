/*
 * Finds a ranked opponent near the player's rating, or falls back to a bot race once the drawn
 * wait has passed. A search first tries to join a room; if that fails it opens one, which is given
 * up and retried at the next stage while nobody comes. The opener draws the map and sends it
 * through the child view, and the joiner waits for it before loading. searching_ gates the room
 * callbacks, so late ones do nothing after a search has ended, and moving_ marks a switch to
 * another opener's room. The timer at the end shows the time spent searching.
 */
#include "game/online/ranked/ranked_matching.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/social/rank_leauge_infos.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

realtime::RealtimeClient& Client() { return RelayClient::Client(); }

/// The current car's look as JSON, or a default record when the profile keeps none for it.
std::string CustomizationText() {
  const Database& db = Database::Instance();
  const Database::CarProperties looks = db.CarCustomizationInfos();
  const auto found = looks.find(db.CurrentCar());
  return ToJson(found != looks.end() ? found->second : CarProperty{}).Dump();
}

}  // namespace

// The view sits on a child object, so the call is passed to the matching component on the parent.
// True means the method name was recognised, even if the call is then dropped.
bool RankedMatchingView::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                      const realtime::MessageInfo& info) {
  if (method != "SetLevel") return false;
  if (Ref<SceneObject> parent = Object().Parent()) {
    if (Ref<RankedMatching> matching = parent->Get<RankedMatching>()) matching->ReceiveSetLevel(arguments, info);
  }
  return true;
}

// Both bounds are exclusive. With a half width of 100, a rating of 2000 at stage 0 gives "C0 >
// 1900 AND C0 < 2100 AND C1=0", so players meet only at the same stage.
std::string RankedMatching::Filter(int rating, int stage) {
  const int half = kHalfWidths[std::clamp(stage, 0, 2)];
  // Only integers go into the text.
  return fmt::format("C0 > {} AND C0 < {} AND C1={}", rating - half, rating + half, stage);
}

// Win counts outside 0 to 3 keep the points already held.
int RankedMatching::PlacementPoints(int wins, int points) {
  switch (wins) {
    case 0: return 1650;
    case 1: return 1800;
    case 2: return 2000;
    case 3: return 2150;
    default: return points;
  }
}

// The limits are exclusive: a rating of 3000 waits 30 to 39 seconds and 3001 waits 35 to 44.
// Higher ratings give a human opponent longer to appear.
std::pair<int, int> RankedMatching::BotWait(int rating) {
  if (rating > 3000) return {35, 44};
  if (rating > 2500) return {30, 39};
  return {20, 29};
}

std::string RankedMatching::FoundPlayerText(std::string_view nickname) {
  return ReplaceAll(LanguageHandler::GetString("Found a player! Player is {0}"), "{0}", nickname);
}

std::string RankedMatching::FoundRoomText() { return LanguageHandler::GetString("Found a room!"); }

// A draw of 51 takes the first map, and 50 takes the second.
std::string RankedMatching::MapOfDraw(int draw) { return draw > 50 ? ranked::kDrawnMaps[0] : ranked::kDrawnMaps[1]; }

void RankedMatching::OnEnable() {
  RelayCallbacks::OnEnable();
  Settle();
}

void RankedMatching::OnDisable() {
  RelayCallbacks::OnDisable();
  searching_ = false;
}

// Runs on every enable, before a search can use the rating, stage or wait. It also clears the bot
// flag that an earlier fallback race may have left at 1.
void RankedMatching::Settle() {
  Database& db = Database::Instance();
  playerRating = db.RankPoint();
  playerRankedMatches = db.PlayerRankedMatches();
  wins = ExternalDatabase::Instance().winCount();
  OrvanePrefs::SetInt("RacingBotMode", 0);
  placementDone = db.PlayerPlacementDone() != 0;
  filterMode = 0;
  // Placement is granted once, guarded by the saved flag. A player with three matches and two wins
  // is stored at 2000 points here, while playerRating keeps the value read above.
  if (playerRankedMatches >= 3) {
    if (!placementDone) db.SetRankPoint(PlacementPoints(wins, db.RankPoint()));
    placementDone = true;
    db.SetPlayerPlacementDone(1);
  }
  // The search keeps the rating from before placement: the window, "C0" and the bot wait.
  const auto [least, most] = BotWait(playerRating);
  waitTime = Rng().Range(least, most + 1);
}

// Repeated searches come through here, so an existing child of that name is kept and a second view
// is never added.
void RankedMatching::MakeView() {
  if (Object().Find("RankedMatchingView")) return;
  RelayClient::Session();
  if (Asset<Template> view = Resources::Load<Template>(kViewTemplate)) {
    view->Instantiate(Object()).SetName("RankedMatchingView");
  } else {
    Log::Error("No template {} for the ranked panel's view", kViewTemplate);
  }
}

// This is the entry for a first search and for every retry: after connecting, after widening,
// after a failed move and after a missing map. Without a connection it changes nothing itself and
// is called again by ConnectAndSearch.
void RankedMatching::StartMatchmaking() {
  if (!RelayClient::IsConnected()) {
    StartRoutine(ConnectAndSearch(Ref<RankedMatching>(this)), "ConnectAndSearch");
    return;
  }
  MakeView();
  searching_ = true;
  if (searchingText) searchingText->SetActive(true);
  if (foundText) foundText->SetActive(false);
  Log::Info("Starting matchmaking!");
  StartRoutine(ActivateBotMode(Ref<RankedMatching>(this)), "ActivateBotMode");
  for (const Ref<SceneObject>& element : UIElements) {
    if (element) element->SetActive(true);
  }
  // These bounds must match the ones inside Filter, because Joins applies them locally to the
  // rooms in the lobby list.
  const int half = kHalfWidths[std::clamp(filterMode, 0, 2)];
  lowerRange = playerRating - half;
  upperRange = playerRating + half;
  lobbyFilter = Filter(playerRating, filterMode);
  Client().JoinRandomRoom(kLobby, lobbyFilter);
}

// A connection attempt already under way is not started twice; the routine just waits for it to
// become ready.
Routine RankedMatching::ConnectAndSearch(Ref<RankedMatching> self) {
  if (!RelayClient::IsConnected() && !Client().IsConnecting()) {
    Log::Info("[ranked] connecting to the ranked world {}", ranked::kVersion);
    RelayClient::Connect(ranked::kVersion);
  }
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  if (self) self->StartMatchmaking();
}

// The routines are stopped before the connection is dropped, since several of them wait for a
// ready connection and would otherwise resume the search on the next one.
void RankedMatching::Disconnect() {
  StopRoutine("ConnectAndSearch");
  StopRoutine("JoinOtherOpener");
  moving_ = false;
  StopRoutine("WidenSearchRange");
  StopRoutine("ActivateBotMode");
  StopRoutine("Waiter");
  searching_ = false;
  if (searchingText) searchingText->SetActive(false);
  if (RelayClient::Exists()) Client().Disconnect();
}

void RankedMatching::Test() {
  Log::Info("Connected {} ready {}", RelayClient::IsConnected(), RelayClient::IsConnectedAndReady());
}

void RankedMatching::OnJoinRandomFailed(int, const std::string&) {
  if (!searching_) return;
  OpenRoom();
}

// Reached when no room matched the filter. C0 and C1 are also listed as lobby properties, since
// other players' filters and Joins read them from outside the room. C0 carries playerRating, not
// the stored points.
void RankedMatching::OpenRoom() {
  realtime::RoomOptions options;
  options.maxPlayers = 2;
  options.properties = {{"C0", playerRating}, {"C1", filterMode}};
  options.lobbyProperties = {"C0", "C1"};
  options.lobby = kLobby;
  Client().CreateRoom("", options);
  Publish(true, false);
  StartRoutine(WidenSearchRange(Ref<RankedMatching>(this)), "WidenSearchRange");
}

// The list is rebuilt on each call, so RankPoint and League are present only when asked for.
// League is derived from the stored points, which may already include placement.
void RankedMatching::Publish(bool rankPoint, bool league) {
  const Database& db = Database::Instance();
  PlayerProperties = {{"ZTMember", db.Subscription()},
                      {"Icon", db.CurrentIcon()},
                      {"Customization", CustomizationText()},
                      {"Idnumber", db.IdNumber()},
                      {"Masterclient", Client().IsMaster()}};
  if (rankPoint) PlayerProperties.emplace_back("RankPoint", db.RankPoint());
  if (league) PlayerProperties.emplace_back("League", LeaugeName(GetLeauge(db.RankPoint())));
  Client().SetPlayerProperties(PlayerProperties);
  Client().FlushNow();
}

// Each stage gets five seconds alone in the room. From stage 0 the room is left at 5 seconds, and
// the search at stage 1 starts at least 2 seconds later; stage 2 is the last and keeps its room
// until someone joins or the bot wait ends.
Routine RankedMatching::WidenSearchRange(Ref<RankedMatching> self) {
  co_await Seconds(5);
  if (!self) co_return;
  Log::Info("Widening the search range...");
  if (self->filterMode >= 2) {
    Log::Info("Filter mode is 2! Staying in the room and waiting for another player");
    co_return;
  }
  // An opponent who joined meanwhile keeps the match.
  if (Client().InRoom() && Client().Players().size() > 1) co_return;
  Log::Info("Leaving room, filter mode is {}", self->filterMode);
  ++self->filterMode;
  Client().LeaveRoom();
  co_await Seconds(2);
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  // The bot fallback or a disconnect may have ended the search during the waits, and then no new
  // one may start.
  if (self && self->searching_) self->StartMatchmaking();
}

// This is the opener's side of a match. The map goes out to the joiner before the opener's own
// load begins, because the joiner cannot leave its Waiter without it.
void RankedMatching::OnPlayerEnteredRoom(const realtime::Player& player) {
  if (!searching_) return;
  if (searchingText) searchingText->SetActive(false);
  if (foundText) {
    foundText->SetActive(true);
    if (Ref<Text> text = foundText->GetInChildren<Text>()) text->text = FoundPlayerText(player.nickname);
  }
  if (Client().IsMaster()) Client().SetRoomFlags(false, true, 2);
  randomNumber = Rng().Range(0, 100);
  levelName = MapOfDraw(randomNumber);
  if (Ref<SceneObject> view = Object().Find("RankedMatchingView")) {
    if (Ref<realtime::NetworkView> network = view->Get<realtime::NetworkView>()) {
      network->Call("SetLevel", realtime::CallTarget::Others, {levelName});
    }
  }
  // The properties are published whole: the rival's card reads the points beside the league.
  Publish(true, true);
  OrvanePrefs::SetString("currentMode", ranked::kMode);
  Log::Info("Loading RankedRacing Scene");
  // Both routines must stop once a rival is here: the first would leave the room for a bot race,
  // the second would leave it to search again.
  StopRoutine("ActivateBotMode");
  StopRoutine("WidenSearchRange");
  searching_ = false;
  // The opener goes to the map it drew; the joiner's first race messages wait until the race scene takes them.
  LoadMap(levelName);
}

// Runs both for the player's own new room and for one opened by somebody else; two players present
// means the latter. From there the joiner waits for the map in Waiter, which does not depend on
// searching_.
void RankedMatching::OnJoinedRoom() {
  if (!searching_) return;
  Log::Info("Joined the room!");
  moving_ = false;
  if (Client().Players().size() != 2) {
    // Alone in the own new room: watch the lobby, since another opener may have opened his at the same moment.
    Client().JoinLobby(kLobby);
    return;
  }
  if (searchingText) searchingText->SetActive(false);
  if (foundText) {
    foundText->SetActive(true);
    if (Ref<Text> text = foundText->GetInChildren<Text>()) text->text = FoundRoomText();
  }
  Publish(true, false);
  StopRoutine("ActivateBotMode");
  StopRoutine("WidenSearchRange");
  searching_ = false;
  StartRoutine(Waiter(Ref<RankedMatching>(this)), "Waiter");
}

// The name comparison breaks the tie between two openers who see each other: with rooms "a" and
// "b", only the opener of "b" moves. Without it both could leave and miss each other again. A room
// lacking C1 reads as stage -1, which matches no search.
bool RankedMatching::Joins(const realtime::RoomInfo& room, const std::string& own) const {
  if (room.name.empty() || room.name == own || !room.open || room.hasPassword) return false;
  if (room.maxPlayers != 2 || room.playerCount != 1) return false;
  const int rating = room_properties::IntOf(room.properties, "C0", std::numeric_limits<int>::min());
  const int stage = room_properties::IntOf(room.properties, "C1", -1);
  return stage == filterMode && rating > lowerRange && rating < upperRange && room.name < own;
}

void RankedMatching::OnRoomListUpdate() {
  // Only a player still alone in the room may move, and moving_ keeps a further list update from
  // starting a second move.
  if (!searching_ || moving_ || !Client().InRoom() || Client().Players().size() != 1) return;
  const std::string own = Client().RoomName();
  for (const realtime::RoomInfo& room : Client().RoomList()) {
    if (!Joins(room, own)) continue;
    Log::Info("[ranked] another player opened a room at the same stage; joining {}", room.name);
    moving_ = true;
    StopRoutine("WidenSearchRange");
    StartRoutine(JoinOtherOpener(Ref<RankedMatching>(this), room.name), "JoinOtherOpener");
    return;
  }
}

// The room name is taken by value because the list it came from can change while the routine
// waits. Leaving has to finish before the join, and the search is tested again since it may have
// ended meanwhile.
Routine RankedMatching::JoinOtherOpener(Ref<RankedMatching> self, std::string room) {
  Client().LeaveRoom();
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  if (!self || !self->searching_) co_return;
  Client().JoinRoom(room);
}

void RankedMatching::OnJoinRoomFailed(int, const std::string&) {
  // Without moving_ the failure does not belong to a switch started by OnRoomListUpdate.
  if (!searching_ || !moving_) return;
  // The other room filled or went meanwhile: a fresh attempt at the same stage.
  moving_ = false;
  StartMatchmaking();
}

void RankedMatching::ReceiveSetLevel(const realtime::ValueArray& arguments, const realtime::MessageInfo& info) {
  if (arguments.size() != 1 || !arguments[0].Is<std::string>()) return;
  const std::string& level = arguments[0].As<std::string>();
  // Only the room's opener picks the map, and only among the ranked maps: a peer's text never names a scene.
  if (info.sender != Client().MasterActor() || std::find(rankedMaps.begin(), rankedMaps.end(), level) == rankedMaps.end()) {
    Log::Warning("[ranked] dropped a map choice that is not the opener's or not a ranked map");
    return;
  }
  SetLevel(level);
}

// Filling levelName is what releases Waiter.
void RankedMatching::SetLevel(const std::string& level) { levelName = level; }

Routine RankedMatching::Waiter(Ref<RankedMatching> self) {
  co_await RealSeconds(1);
  // The map comes with the opener's "SetLevel"; without one the room is left for a new search.
  constexpr double kLongestWait = 10;
  const double until = Clock::PreciseRealTime() + kLongestWait;
  // The wait ends when the component is gone, a map has arrived or ten real seconds have passed.
  // With the second above, the joiner waits about 11 seconds at most, and an empty name afterwards
  // means the time ran out.
  co_await Until([self, until] { return !self || !self->levelName.empty() || Clock::PreciseRealTime() > until; });
  if (!self) co_return;
  if (self->levelName.empty()) {
    Log::Warning("[ranked] the room's opener named no map; searching again");
    Client().LeaveRoom();
    co_await Until([] { return RelayClient::IsConnectedAndReady(); });
    if (self) self->StartMatchmaking();
    co_return;
  }
  OrvanePrefs::SetString("currentMode", ranked::kMode);
  Log::Info("Loading RankedRacing Scene");
  self->LoadMap(self->levelName);
}

// The queue is paused before the load starts, so that messages arriving during the scene change
// are held back.
void RankedMatching::LoadMap(const std::string& map) {
  Client().SetQueuePaused(true);
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, map, false, true);
  } else {
    Log::Error("[ranked] no scene loader to take the player to {}", map);
  }
}

// The fallback when nobody was found within waitTime. searching_ is cleared before the room is
// left, so callbacks caused by leaving cannot restart the search or report a match.
Routine RankedMatching::ActivateBotMode(Ref<RankedMatching> self) {
  co_await Seconds(self->waitTime);
  if (!self) co_return;
  self->StopRoutine("WidenSearchRange");
  self->searching_ = false;
  if (Client().InRoom()) Client().LeaveRoom();
  co_await Frames(1);
  OrvanePrefs::SetString("currentMode", ranked::kMode);
  OrvanePrefs::SetInt("RacingBotMode", 1);
  if (!self) co_return;
  // The bot race runs on a ranked map whose scene exists, drawn at random.
  std::vector<std::string> maps;
  for (const std::string& map : self->rankedMaps) {
    // Maps without a scene are skipped, and an empty list ends the routine before a draw is made
    // from it.
    if (Scenes::Exists(map)) maps.push_back(map);
  }
  if (maps.empty()) {
    Log::Error("[ranked] no ranked map to race the bot on");
    co_return;
  }
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, Rng().Pick(maps), false, true);
  }
}

void RankSearchTimer::OnEnable() {
  enabledAt = Clock::UtcNow();
  // The first update comes after half a second, then every 0.3 seconds, so the display never lags
  // a whole second behind for long.
  CallEvery("Tick", 0.5f, 0.3f, [this] { Tick(); });
}

void RankSearchTimer::OnDisable() {
  CancelCalls("Tick");
  if (timeText) timeText->text = "00:00";
}

// The time is measured from enabledAt, not counted in ticks, so delayed calls add no error. For
// example, 75.9 seconds becomes 75 and shows "01:15"; minutes wrap after an hour, so 3725 seconds
// shows "02:05".
void RankSearchTimer::Tick() {
  const double seconds = std::abs((Clock::UtcNow() - enabledAt).TotalSeconds());
  const int whole = static_cast<int>(seconds);
  if (timeText) timeText->text = fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

}  // namespace zt
