/*
 * Runs a street race from the taking of a start spot to the result panel. A local car that enters
 * a free spot is frozen there and registered by a room-wide call; at two racers the master draws a
 * track, and each racer's client waits out the window, opens the track, counts down and frees the
 * car. Calls arrive in OnRemoteCall, which outside a room is fed directly. Finishers go to the
 * standings panel and to the master's watch, which can end the race for the room by count or by
 * time. The end resets the counts and opens the spots again.
 */
#include "game/online/freeroam/racing_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "engine/widgets/button.h"
#include "game/core/interface_animations.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/online/freeroam/race_checkpoints.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr const char* kRegisterCall = "RegisterPlayer";
constexpr const char* kReserveCall = "ReserveSpot";
constexpr const char* kLast15Call = "Last15";
constexpr const char* kNotEnoughCall = "NotEnoughPlayers";
constexpr const char* kFinishCall = "FinishRace";
constexpr const char* kSpotsCall = "ActivateSpotsForAll";
constexpr const char* kStandingsCall = "AddToStandings";

bool IsMaster() { return RelayClient::InRoom() && RelayClient::IsMasterClient(); }

std::optional<MessageSender> SenderOf(const realtime::MessageInfo& info) {
  // Alone there is no room to ask, so the local player stands as sender and master, and his own
  // calls pass the checks in OnRemoteCall.
  if (!RelayClient::InRoom()) return MessageSender{info.sender, RelayClient::PlayerName(), true};
  return MessageSender::Of(RelayClient::Client(), info.sender);
}

}  // namespace

// ---- RacingSystem

void RacingSystem::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  const std::string& here = Scenes::Active().Name();
  for (const auto& [scene, city] : cities) {
    Show(city.root, scene == here);
    if (scene != here) continue;
    levels = city.levels;
    raceSpots = city.raceSpots;
  }
}

void RacingSystem::OnDestroy() {
  SingletonBehaviour::OnDestroy();
}

void RacingSystem::OnStart() {
  _relayView = Get<realtime::NetworkView>();
  playerCanTakeSpot = true;
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.masterSwitched.Add(this, &RacingSystem::MasterSwitched);
  // A client that joins during a race reads the flag here and hides the spots. A missing flag is
  // written as false; one that is not a bool is left as it is and counts as no race.
  if (const realtime::Value* active = room_properties::Find(client.RoomProperties(), kRaceActiveKey)) {
    if (active->Is<bool>() && active->As<bool>()) {
      Log::Info("[RACING] raceActive is true, closing all parkspots!");
      CloseRaceSpots();
    } else {
      Log::Info("[RACING] raceActive is NOT true, {}", active->Is<bool>() ? "false" : "not a flag");
    }
    return;
  }
  Log::Info("[RACING] raceActive is null, setting it!");
  client.SetRoomProperties({{kRaceActiveKey, false}});
  client.FlushNow();
}

void RacingSystem::Call(std::string_view method, realtime::ValueArray arguments) {
  if (_relayView && RelayClient::InRoom()) {
    _relayView->Call(method, realtime::CallTarget::All, std::move(arguments));
    return;
  }
  // Alone, every call is this client's own.
  OnRemoteCall(method, arguments, realtime::MessageInfo{});
}

void RacingSystem::SetRaceActive(bool active) {
  if (!IsMaster()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.SetRoomProperties({{kRaceActiveKey, active}});
  client.FlushNow();
}

void RacingSystem::FreezeLocalCar(bool frozen) {
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!car || !car->Rigid) return;
  if (frozen) car->Rigid->SetVelocity({});
  car->Rigid->continuous = !frozen;
  car->Rigid->SetKinematic(frozen);
}

// With the default rounding mode 14.5 gives 14 and 15.5 gives 16.
std::string RacingSystem::StartBannerText(float seconds) {
  // The nearest whole second, an exact half to the even neighbour.
  return ReplaceAll(LanguageHandler::GetString("Race will start in {0} seconds!"), "{0}",
                    std::to_string(static_cast<long>(std::nearbyint(seconds))));
}

void RacingSystem::OnUpdate() {
  if (racers >= 2 && !last15Started && !raceInProgress) {
    Log::Info("2 or more player found! Last 15 started!");
    // One client draws the track and sends its index, so that all racers open the same one.
    if (IsMaster() || !RelayClient::InRoom()) {
      randomLevelIndex = Rng().Range(0, 2);
      Call(kLast15Call, {randomLevelIndex});
    }
    // Set on each client that counts two racers, not just on the master, so the window also runs
    // down where a late racer may still join.
    last15Started = true;
  }
  if (last15Started) last15Timer -= Clock::DeltaTime();
}

// Taking a spot

void RacingSystem::RegisterToRace() {
  teleportUsed = true;
  // Must come before the calls: Last15 starts the level timer only where racer is already true.
  racer = true;
  Show(cancelRaceButton, true);
  FreezeLocalCar(true);
  StartRoutine(KinematicWaiter(this), "KinematicWaiter");
  // The handler of this call raises racers, not this method, so the clients that get it count the
  // new racer in the same way.
  Call(kRegisterCall);
  // Last15 has already gone out, so a late racer starts his own timer with what is left of the
  // window: with 6 seconds left he waits 6.
  if (last15Started) {
    Log::Info("Last 15 countdown already started, joining to that countdown...");
    StartRoutine(ActivateLevelTimer(this), "ActivateLevelTimer");
  }
}

Routine RacingSystem::KinematicWaiter(Ref<RacingSystem>) {
  // Lets the car go 0.1 seconds after RegisterToRace froze it, so that physics acts on it at the
  // spot for 0.2 seconds, then freezes it again until the countdown ends. The waits are in real
  // time, and the car is looked up after each because it may have gone meanwhile.
  co_await RealSeconds(0.1);
  if (const Ref<KVD_CarControllerV3> car = local_car::Controller(); car && car->Rigid) {
    car->Rigid->SetVelocity({});
    car->Rigid->SetKinematic(false);
    car->Rigid->continuous = true;
  }
  co_await RealSeconds(0.2);
  if (const Ref<KVD_CarControllerV3> car = local_car::Controller(); car && car->Rigid) {
    car->Rigid->SetVelocity({});
    car->Rigid->continuous = false;
    car->Rigid->SetKinematic(true);
  }
}

void RacingSystem::SpotTaken(int id) {
  Log::Info("Sending SPOTTAKEN");
  Call(kReserveCall, {id});
}

void RacingSystem::RegisterPlayer() { ++racers; }

void RacingSystem::ReserveSpot(int id) {
  Log::Info("Got the SPOTTAKEN");
  for (const Ref<SceneObject>& spot : raceSpots) {
    if (!spot) continue;
    if (Ref<RaceSpot> race = spot->Get<RaceSpot>(); race && race->spotID == id) race->spotTaken = true;
  }
}

// The window and the start

void RacingSystem::Last15(int levelIndex) {
  randomLevelIndex = levelIndex;
  Log::Info("Last 15 Function...");
  // A new race: its finishers start from an empty panel everywhere.
  ResetStandings();
  SetRaceActive(true);
  if (RelayClient::InRoom()) RelayClient::Client().FlushNow();
  // Only racers run the level timer, so raceInProgress becomes true on their clients alone;
  // elsewhere last15Started keeps OnUpdate from starting a second window.
  if (racer) StartRoutine(ActivateLevelTimer(this), "ActivateLevelTimer");
  if (IsMaster()) WatchRace();
}

Routine RacingSystem::ActivateLevelTimer(Ref<RacingSystem> self) {
  Log::Info("Waiting for {}", self->last15Timer);
  Show(self->Last15UI, true);
  self->StartRoutine(CloseGameObject(self, self->Last15UI), "CloseGameObject");
  if (self->Last15UI) {
    // The banner's text is its own, or its child "Text" beside an icon.
    Ref<Text> banner = self->Last15UI->Get<Text>();
    if (Ref<SceneObject> label = self->Last15UI->FindDescendant("Text"); label && !banner) banner = label->Get<Text>();
    Write(banner, StartBannerText(self->last15Timer));
  }
  if (self->last15Timer > 0) co_await Seconds(self->last15Timer);
  Log::Info("15 is over, activating level!");
  self->ActivateLevel();
}

Routine RacingSystem::CloseGameObject(Ref<RacingSystem>, Ref<SceneObject> object) {
  co_await Seconds(kBannerSeconds);
  Show(object, false);
}

void RacingSystem::ActivateLevel() {
  Show(cancelRaceButton, false);
  SetRaceActive(true);
  raceInProgress = true;
  if (racer) {
    const Ref<SceneObject> track = randomLevelIndex >= 0 && randomLevelIndex < static_cast<int>(levels.size())
                                       ? levels[randomLevelIndex]
                                       : Ref<SceneObject>{};
    if (track) {
      Log::Info("[RACING] Track {} is open", track->Name());
      // Enabling the track runs LevelStartSetup, which sets its checkpoints and finish line back
      // for this race.
      track->SetActive(true);
    }
  }
  CloseRaceSpots();
  StartRoutine(Countdown(this), "Countdown");
}

Routine RacingSystem::Countdown(Ref<RacingSystem> self) {
  // The panel counts on its own animation, a second a figure, from the moment it shows.
  if (self->countdownPanel) {
    // Off and on again, so that a panel already showing is enabled anew and begins from its first
    // figure.
    self->countdownPanel->Object().SetActive(false);
    self->countdownPanel->Object().SetActive(true);
  }
  co_await Seconds(RaceCountdown::kFrom);
  // The car is freed while the panel still shows, and the panel stays a second longer for the GO.
  FreezeLocalCar(false);
  Log::Info("[RACING] GO!");
  co_await Seconds(1);
  if (self->countdownPanel) self->countdownPanel->Object().SetActive(false);
}

// The end

void RacingSystem::ResetRaceStatus() {
  // Also runs for a finisher while others still drive. It leaves racers and raceInProgress alone:
  // the latter keeps OnUpdate from opening a new window until FinishRace clears it.
  Log::Info("[RACING] Resetting race status");
  for (const Ref<SceneObject>& music : raceMusic) Show(music, false);
  last15Timer = kWindow;
  racer = false;
  playerCanTakeSpot = true;
  last15Started = false;
  OpenRaceSpots();
}

void RacingSystem::CancelRace() {
  Show(cancelRaceButton, false);
  teleportUsed = false;
  racer = false;
  playerCanTakeSpot = false;
  last15Timer = kWindow;
  FreezeLocalCar(false);
  --racers;
  if (racers < 2) {
    Call(kNotEnoughCall);
    StopAllRoutines();
    // The stopped CloseGameObject can no longer hide the banner, so it is hidden here.
    Show(Last15UI, false);
  }
  // Started after StopAllRoutines, which would otherwise end it and leave playerCanTakeSpot false.
  StartRoutine(SpotTimer(this), "SpotTimer");
}

Routine RacingSystem::SpotTimer(Ref<RacingSystem> self) {
  co_await Seconds(kSpotPause);
  self->playerCanTakeSpot = true;
}

void RacingSystem::NotEnoughPlayers() {
  FreezeLocalCar(false);
  teleportUsed = false;
  // Cleared before FinishRace, which would otherwise call ResetRaceStatus and let the player take
  // a spot before the pause is over.
  racer = false;
  playerCanTakeSpot = false;
  racers = 0;
  StopAllRoutines();
  Show(cancelRaceButton, false);
  Show(Last15UI, false);
  StartRoutine(SpotTimer(this), "SpotTimer");
  FinishRace();
  last15Started = false;
  last15Timer = kWindow;
}

void RacingSystem::FinishRaceRPC() { Call(kFinishCall); }

void RacingSystem::FinishRace() {
  Log::Info("[RACING] Finishing race...");
  teleportUsed = false;
  raceInProgress = false;
  // Also on a client that did not race: its count and window would otherwise start the next race alone.
  racers = 0;
  // Actors of the ended race must not pass Registered in the next one.
  registeredActors_.clear();
  last15Started = false;
  last15Timer = kWindow;
  watching_ = false;
  StopRoutine("RaceWatch");
  SetRaceActive(false);
  Call(kSpotsCall);
  ResetRaceSpots();
  // A track still open here (a finisher waiting for the others) closes with the race.
  for (const Ref<SceneObject>& track : levels) {
    if (track && track->ActiveSelf()) track->SetActive(false);
  }
  // A player who crossed the line earlier has racer cleared by then, and his car is left alone;
  // one still driving is freed and reset here.
  if (racer) {
    FreezeLocalCar(false);
    ResetRaceStatus();
  }
}

void RacingSystem::ActivateSpotsForAll() { OpenRaceSpots(); }

void RacingSystem::CloseRaceSpots() {
  for (const Ref<SceneObject>& spot : raceSpots) Show(spot, false);
}

void RacingSystem::OpenRaceSpots() {
  for (const Ref<SceneObject>& spot : raceSpots) Show(spot, true);
}

void RacingSystem::ResetRaceSpots() {
  for (const Ref<SceneObject>& spot : raceSpots) {
    if (!spot) continue;
    if (Ref<RaceSpot> race = spot->Get<RaceSpot>()) race->spotTaken = false;
  }
}

// The master's watch

void RacingSystem::WatchRace() {
  watchedFinishers_.clear();
  watching_ = true;
  // Stopping the old routine first keeps a single watch. With 10 seconds of the window left, the
  // new one waits 14 seconds plus kTimeLimit.
  StopRoutine("RaceWatch");
  StartRoutine(RaceWatch(this, last15Timer + 4 + kTimeLimit), "RaceWatch");
}

Routine RacingSystem::RaceWatch(Ref<RacingSystem> self, float limit) {
  co_await Seconds(limit);
  // The race may have ended, or the room may have a new master, during the wait.
  if (!self->watching_ || !IsMaster()) co_return;
  Log::Info("[RACING] The race's time is up for the room");
  self->FinishRaceRPC();
}

void RacingSystem::FinisherArrived(const std::string& nickname) {
  if (!watching_ || !IsMaster()) return;
  if (std::find(watchedFinishers_.begin(), watchedFinishers_.end(), nickname) != watchedFinishers_.end()) return;
  // Names are gathered even while the master races: crossing the line clears his racer flag, and
  // from then on this count can end the race too.
  watchedFinishers_.push_back(nickname);
  // The master's own finish line already ends a race that it drives.
  if (racer) return;
  // With three racers the third different name ends it; a repeated name was dropped above.
  if (static_cast<int>(watchedFinishers_.size()) >= racers) {
    Log::Info("[RACING] Every racer is in, the race ends for the room");
    FinishRaceRPC();
  }
}

void RacingSystem::MasterSwitched(int) {
  // A master who takes over during a race watches its time from now.
  if (!IsMaster() || watching_) return;
  const realtime::Value* active = room_properties::Find(RelayClient::Client().RoomProperties(), kRaceActiveKey);
  if (active && active->Is<bool>() && active->As<bool>()) {
    Log::Info("[RACING] Taking over the watch of a running race");
    // Finishers already on the panel are carried over: if two of three are in, the next one
    // completes the count.
    watchedFinishers_ = rStandings ? rStandings->Names() : std::vector<std::string>{};
    watching_ = true;
    StartRoutine(RaceWatch(this, kTimeLimit), "RaceWatch");
  }
}

// Standings

void RacingSystem::AddMeToStandings(const std::string& nickname) { Call(kStandingsCall, {nickname}); }

void RacingSystem::AddToStandings(const std::string& nickname) {
  if (rStandings) rStandings->AddToStandings(nickname);
  FinisherArrived(nickname);
}

bool RacingSystem::Registered(int actor) const {
  return std::find(registeredActors_.begin(), registeredActors_.end(), actor) != registeredActors_.end();
}

void RacingSystem::CountReportedFinish(int actor) {
  if (!RelayClient::InRoom() || actor == RelayClient::Client().ActorNumber()) return;
  // Only a racer of this race has a finish to report.
  if (!Registered(actor)) return;
  const realtime::Player* player = RelayClient::Client().FindPlayer(actor);
  if (!player) return;
  // Only an open track takes the report; the key is the user id, as in the crossings that the line
  // sees itself.
  for (const Ref<SceneObject>& track : levels) {
    if (!track || !track->ActiveSelf()) continue;
    const Ref<RaceCheckpointSystem> system = track->Get<RaceCheckpointSystem>();
    if (!system || system->raceCheckpoints.empty() || !system->raceCheckpoints.back()) continue;
    if (const Ref<RaceCheckpoint> line = system->raceCheckpoints.back()->Get<RaceCheckpoint>()) {
      line->ReportedFinish(player->userId);
    }
  }
}

void RacingSystem::ResetStandings() {
  if (rStandings) rStandings->ResetStandings();
}

// Scene bindings

void RacingSystem::TeleportToSpot() {
  if (teleportUsed) return;
  teleportUsed = true;
  // The walk goes on to the end, so the last free spot wins: with four spots and the second taken,
  // it is the fourth. A spot without a RaceSpot counts as free.
  for (const Ref<SceneObject>& spot : raceSpots) {
    if (!spot) continue;
    Ref<RaceSpot> race = spot->Get<RaceSpot>();
    if (race && race->spotTaken) continue;
    emptySpotObj = spot;
    emptySpot = spot->Position();
  }
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!emptySpotObj || !car) return;
  SceneObject& object = car->Object();
  const Vec3 angles = object.EulerAngles();
  object.SetPosition(emptySpot + Vec3(0, 0.2f, -2));
  object.SetEulerAngles({angles.x, emptySpotObj->EulerAngles().y, angles.z});
}

void RacingSystem::BanishPlayer() { playerCanTakeSpot = false; }

void RacingSystem::UnbanishPlayer() {
  // A registered racer stays barred, or he could take a second spot.
  if (!racer) playerCanTakeSpot = true;
}

// Returns true for each call name of this class, also when the call is refused, and false for a
// name it does not know. The start and the finish are taken only from the master, and a standings
// entry only from the player it names.
bool RacingSystem::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                const realtime::MessageInfo& info) {
  const auto intArgument = [&arguments]() -> std::optional<int> {
    if (arguments.empty() || !arguments.front().Is<int32_t>()) return std::nullopt;
    return arguments.front().As<int32_t>();
  };
  if (method == kRegisterCall) {
    // The number is kept so that Registered can tell racers from passers-by at the finish line.
    registeredActors_.push_back(info.sender);
    RegisterPlayer();
  } else if (method == kReserveCall) {
    if (const std::optional<int> id = intArgument()) ReserveSpot(*id);
  } else if (method == kLast15Call || method == kFinishCall) {
    const std::optional<MessageSender> sender = SenderOf(info);
    if (!sender || !sender->isMaster) {
      Log::Warning("[RACING] {} from player {}, who is not the master, ignored", method, info.sender);
      return true;
    }
    if (method == kFinishCall) {
      FinishRace();
      return true;
    }
    const std::optional<int> index = intArgument();
    // Only indices 0 and 1 pass, and only if the city has that track: with one track, 1 is
    // refused.
    if (!index || *index < 0 || *index >= static_cast<int>(levels.size()) || *index > 1) {
      Log::Warning("[RACING] Last15 names no track of the city; ignored");
      return true;
    }
    Last15(*index);
  } else if (method == kNotEnoughCall) {
    NotEnoughPlayers();
  } else if (method == kSpotsCall) {
    ActivateSpotsForAll();
  } else if (method == kStandingsCall) {
    const std::optional<MessageSender> sender = SenderOf(info);
    if (arguments.empty() || !arguments.front().Is<std::string>() || !sender ||
        !sender->Is(arguments.front().As<std::string>())) {
      Log::Warning("[RACING] A finish of somebody else from player {} ignored", info.sender);
      return true;
    }
    AddToStandings(arguments.front().As<std::string>());
    CountReportedFinish(info.sender);
  } else {
    return false;
  }
  return true;
}

// ---- RaceSpot

void RaceSpot::OnTriggerEnter(Collider& other) {
  if (!rSystem) return;
  if (!rSystem->playerCanTakeSpot) {
    Log::Info("[RACING] You can't take more spots!");
    return;
  }
  if (spotTaken) {
    Log::Info("[RACING] Spot Taken!");
    return;
  }
  Ref<KVD_CarControllerV3> car = other.Object().GetInParents<KVD_CarControllerV3>();
  SceneObject& entering = car ? car->Object() : other.Object();
  if (!entering.HasTag("Player")) {
    Log::Info("NO PASS {}", entering.Name());
    return;
  }
  Log::Info("PASS {}", entering.Name());
  // Remote cars can enter the spot on this client too; only the owner's client registers, and the
  // others learn of it through ReserveSpot.
  if (!local_car::IsMine(entering)) return;
  const Vec3 spot = Object().Position();
  const Vec3 angles = entering.EulerAngles();
  // Moves the car to 2 units behind the spot along the world's z axis, at its own height, and then
  // turns it to the spot's heading. This comes before RegisterToRace, which freezes it where it
  // stands.
  entering.SetPosition({spot.x, entering.Position().y, spot.z - 2});
  entering.SetEulerAngles({angles.x, Object().EulerAngles().y, angles.z});
  rSystem->RegisterToRace();
  rSystem->SpotTaken(spotID);
  rSystem->playerCanTakeSpot = false;
  Log::Info("[RACING] Registered to the race...");
  spotTaken = true;
}

// ---- RaceStandings

void RaceStandings::AddToStandings(const std::string& nickname) {
  // Finishers past the last row are not shown.
  if (currentIndex >= 0 && currentIndex < static_cast<int>(standings.size()) && standings[currentIndex]) {
    SceneObject& row = *standings[currentIndex];
    row.SetActive(true);
    if (row.ChildCount() > 0) {
      if (Ref<Text> text = row.Child(0).Get<Text>()) text->text = nickname;
    }
  }
  // Grows also when no row is left: on a panel of eight the ninth finisher is counted but not
  // shown.
  ++currentIndex;
  std::string names;
  for (const std::string& name : Names()) names += (names.empty() ? "" : ", ") + name;
  Log::Info("[RACING] Standings: {}", names);
}

void RaceStandings::ResetStandings() {
  currentIndex = 0;
  for (const Ref<SceneObject>& row : standings) {
    if (!row) continue;
    if (row->ChildCount() > 0) {
      if (Ref<Text> text = row->Child(0).Get<Text>()) text->text.clear();
    }
    row->SetActive(false);
  }
}

std::vector<std::string> RaceStandings::Names() const {
  std::vector<std::string> names;
  for (int i = 0; i < currentIndex && i < static_cast<int>(standings.size()); ++i) {
    if (!standings[i] || standings[i]->ChildCount() == 0) continue;
    if (Ref<Text> text = standings[i]->Child(0).Get<Text>()) names.push_back(text->text);
  }
  return names;
}

}  // namespace zt

namespace zt {

// ---- RaceCountdown

void RaceCountdown::OnEnable() {
  // AnimEvent runs the count past zero, so each showing of the panel has to set it back.
  countdownAmount = kFrom;
  cam = 0;
  musicStarted = false;
}

void RaceCountdown::AnimEvent() {
  Database& profile = Database::Instance();
  // The far chase view hides the count's road: the count is watched from the near one.
  if (profile.CurrentCamera() == 2) {
    profile.SetCurrentCamera(1);
    // cam remembers that the change was made here, so that GO brings the far view back only then.
    cam = 1;
  }
  // With a kFrom of 3 the events write 3, 2, 1 and GO!, so the animation needs one event more than
  // kFrom.
  if (countdownAmount != 0) {
    Write(countdownText, std::to_string(countdownAmount));
  } else {
    Write(countdownText, "GO!");
    if (cam == 1) profile.SetCurrentCamera(2);
  }
  --countdownAmount;
  TextAnim();
}

void RaceCountdown::TextAnim() {
  if (!countdownTextAnimation) return;
  CustomExtensions::SetStartValues(*countdownTextAnimation);
  // Marked as closed before Open, so that the move plays again for each figure.
  countdownTextAnimation->SetOpenNow(false);
  countdownTextAnimation->Open();
}

void RaceCountdown::StartEngingInvoke() {
  if (startEngineButton) startEngineButton->Click();
}

void RaceCountdown::StartRacingMusic() {
  // Further events during the same showing do not draw again, so one showing cannot start both
  // pieces.
  if (musicStarted) return;
  musicStarted = true;
  randomMusic = Rng().Range(0, 3);
  if (randomMusic == 1) {
    Show(music1, true);
  } else {
    Show(music2, true);
  }
}

}  // namespace zt
