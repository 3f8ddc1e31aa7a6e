/*
 * Runs an offline level from its start to its decision. OnStart places the car and sets up crash
 * reporting, stops and the time limit; a second later the first stop appears. From then on
 * NextStop moves the goal along, collide and TimeOut count against the player, and OnUpdate turns
 * the guide arrow. Win, Lose and LoseWithCrashExp end the level, and all of them stop its clocks
 * and rule checks through StopClocks. The flags won_, PlayerWon and PlayerLost keep it from being
 * decided twice, so the order in which they are set matters. ResetGame reopens a lost level.
 */
#include "game/levels/start_point_script.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "game/online/parking/park_race_start_point_script.h"

#include "game/traffic/traffic_rule_system.h"
#include "platform/traffic/traffic_system.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/analytics_manager.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/checkpoints.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_timers.h"
#include "game/levels/lose_screen.h"
#include "game/levels/offline_levels_reward_infos.h"
#include "game/levels/racing_level.h"
#include "game/levels/win_screen.h"
#include "game/progression/achievement_manager.h"
#include "game/progression/game_mission_trackers.h"
#include "game/traffic/bus_stop_script.h"
#include "game/ui/widgets/script_manager.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/minimap.h"
#include "game/vehicle/parking_sensor.h"
#include "game/vehicle/vibration_system.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

constexpr float kCameraRoomBehind = 5;  ///< Metres from the car's middle to the queue's stand-in.

// Goes through the scene manager's active vehicle and not through bus, so it also works in a level
// that spawns no car of its own. The result is empty without a manager or an active vehicle, so
// test it before use.
Ref<Rigidbody> PlayerBody() {
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  if (!manager || !manager->activePlayerVehicle) return {};
  return manager->activePlayerVehicle->Rigid;
}

// Sets both properties outright and toggles nothing, so OnUpdate can repeat the call on every
// frame. The two are kept opposite: a held body is kinematic and not continuous.
void HoldStill(bool hold) {
  if (Ref<Rigidbody> body = PlayerBody()) {
    body->continuous = !hold;
    body->SetKinematic(hold);
  }
}

// Names and values pair up by position: in LevelLost, "name" goes with the level id and "car" with
// the current car. Both lists need the same length and order.
void SendLevelEvent(const std::string& name, std::vector<std::string> names, std::vector<Json> values) {
  AnalyticsManager::Instance().Log(name, names, values);
}

}  // namespace

// The order matters: the reward must be known before the win screen gets it and the free map
// splits it, and the car must exist before the camera, the crash counter and the queue hold can
// refer to it.
void StartPointScript::OnStart() {
  Instance = *this;
  if (Ref<ScriptManager> registry = ScriptManager::Instance())
    registry->AddObject("StartPointScript", Ref<Tracked>(this));
  GameMissionOfflineTracker::StartForLevel();
  PlayerLost = false;

  const std::string levelId = OrvanePrefs::GetString("loadingLevel");
  const std::string parentName = Object().Parent() ? Object().Parent()->Name() : std::string();
  // A level without an entry in the reward table still runs and can be won; gain is then 0 and the
  // win adds no cash.
  if (std::optional<int> reward = OfflineLevelsRewardInfos::CashReward(levelId)) {
    gain = *reward;
    Log::Error("level name : {} current level obj : {} reward : {}", levelId, parentName, gain);
  } else {
    Log::Error("level name : {} current level obj : {} reward : bilgi bulanamadı bu level için", levelId, parentName);
    gain = 0;
  }
  // Handed over before the free-map step further down sets gain to 0, so the win screen keeps the
  // listed reward for its video offer.
  if (wScreen) wScreen->currentLevelReward = gain;
  if (loseScreen) loseSes = loseScreen->Get<AudioSource>();
  activeScript = *this;

  if (SpawnBus) {
    KVD_CarSpawner& spawner = Object().GetOrAdd<KVD_CarSpawner>();
    if (KVD_CarControllerV3* car = spawner.Spawn()) bus = car->Object();
  }
  camera = FindWithTag("CameraInScene");
  if (bus) {
    Ref<KVD_CarControllerV3> controller = bus->Get<KVD_CarControllerV3>();
    controller->SetEnabled(true);
    controller->SemiAutomaticGear = true;
    if (camera) {
      if (Ref<KVD_Camera> follow = camera->Get<KVD_Camera>()) {
        follow->SetEnabled(true);
        follow->playerCar = controller;
      }
      arrow = camera->FindDescendant("arrow");
    }
  }
  // With a life of 0 there is no crash limit: the car gets no LifeScript here and lifemax stays 0.
  // Otherwise lifemax keeps the starting value, from which UpdateLifes counts and to which
  // ResetGame returns.
  if (lifesystem && life != 0) {
    if (bus) bus->Add<LifeScript>().sp = *this;
    lifemax = life;
    UpdateLifes();
  }
  for (const Ref<Renderer>& mesh : Object().GetAll<Renderer>()) mesh->SetEnabled(false);

  // Two counts run side by side: the delayed call fixes when to look, and endingTime says how much
  // is really left. TimeOut compares them, so time can be added without moving the call.
  if (time != 0) {
    CallAfter("TimeOut", time, [this] { TimeOut(); });
    endingTime = time;
  }
  if (isTrafficDrivingMode && TimerObject) TimerObject->SetActive(true);
  // A traffic drive starts at a kerb among queueing town cars: keep them beyond the chase camera.
  if (isTrafficDrivingMode && bus) {
    if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) traffic->HoldQueueBehind(*bus, kCameraRoomBehind);
  }
  // A stop's id is its place in the vector, which NextStop compares with busStopIndex. Both fields
  // are filled before the object is switched on, so whatever runs on activation finds them set.
  // The stops then stay hidden until ShowStop.
  for (size_t i = 0; i < busStops.size(); ++i) {
    Ref<BusStopScript> stop = busStops[i]->Get<BusStopScript>();
    stop->startPoint = Object();
    stop->id = static_cast<int>(i);
    busStops[i]->SetActive(true);
    busStops[i]->SetActive(false);
  }
  CallAfter("ActivateFirstBusStop", 1, [this] { ActivateFirstBusStop(); });
  // In a free map the reward is paid per stop. With a listed reward of 200, firstGain becomes 200
  // and gain restarts at 0; after three stops gain reads 600.
  if (isFreeMap) {
    firstGain = gain;
    gain = 0;
  }
  SendLevelEvent("LevelStarted", {"name"}, {Json(OrvanePrefs::GetString(LevelLoader::loadingLevel))});
}

// The statics are cleared only if they still point here. If another start point has already taken
// them over, its registration survives this one's destruction.
void StartPointScript::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
  if (activeScript.Get() == this) activeScript = {};
}

// Needs an index within busStops, since at() throws otherwise. The stop is enabled again because
// NextStop disables it once served, and a free map can draw the same stop a second time.
void StartPointScript::ShowStop(int index) {
  SceneObject& stopObject = *busStops.at(index);
  stopObject.SetActive(true);
  Ref<BusStopScript> stop = stopObject.Get<BusStopScript>();
  stop->enabled = true;
  if (stop->area) stop->area->Activate();
  // The minimap's arrow points the way to the stop until its own marker is in view.
  if (Ref<MinimapIndicator> arrow = MinimapIndicator::Instance()) arrow->targetPoint = stopObject;
}

// Runs one second after OnStart. The level start is reported to the achievements even when the
// level has no stops.
void StartPointScript::ActivateFirstBusStop() {
  if (!busStops.empty()) ShowStop(busStopIndex);
  if (Ref<AchievementManager> achievements = AchievementManager::Existing()) achievements->OnLevelStarted();
}

// Shows crashes used against crashes allowed: with lifemax 3 and life 2 the text is "1/3".
void StartPointScript::UpdateLifes() {
  if (lifetext) lifetext->text = std::to_string(lifemax - life) + "/" + std::to_string(lifemax);
}

void StartPointScript::collide(const std::string& tag) {
  // A decided level counts nothing more: the counter keeps what decided it.
  if (IsTimeAttackLevel || IsRacingLevel || IsOver()) return;
  // Told before the checks below, so a bump counts here even in a level without a crash limit, in
  // the first two seconds or right after another crash.
  if (Ref<AchTracker_CarpmadanBitir> clean = AchTracker_CarpmadanBitir::Instance()) clean->Failed();
  // One accident can report several contacts, so crashes within two seconds of the last counted
  // one are dropped: after a crash at 10 s the next one counts from 12 s. lastCollide starts at
  // minus infinity, which lets the first one through.
  if (!lifesystem || Clock::TimeSinceSceneLoad() <= 2 || Clock::Time() < lastCollide + 2) return;
  lastCollide = Clock::Time();
  life -= 1;
  crashAction.Raise();
  std::string reason;
  // Hitting a traffic car uses up all remaining lives at once and goes straight on to the loss.
  // Any other obstacle costs one life, and the level goes on while some are left.
  if (tag == "TrafficCar") {
    if (CarCrashText) CarCrashText->text = "1/1";
    life = 0;
    reason = "You hit a car!";
  } else {
    UpdateLifes();
    if (life > 0) return;
    reason = "You've reached your crash limit.";
  }
  // In this scene the traffic rules' view takes over the loss, and the return keeps Lose from
  // running as well. Without a view the ordinary loss below applies.
  if (Scenes::Active().Name() == "ocean_city_dusk") {
    if (Ref<TrafficRulesView> view = TrafficRulesView::Instance()) {
      if (Ref<LoseScreen> screen = view->loseScreenWithCrash ? view->loseScreenWithCrash->Get<LoseScreen>() : nullptr) {
        screen->SetReason(reason);
      }
      view->LoseGame(Reason::collide);
      return;
    }
  }
  Lose(Reason::collide, reason);
}

// Loses the level only if endingTime has been used up. If time was added meanwhile, the check is
// put off: with 20 seconds left it runs again in 19, and endingTime is set to 18.
void StartPointScript::TimeOut() {
  const float remaining = endingTime;
  endingTime = remaining - 1;
  if (remaining > 0) {
    endingTime = remaining - 2;
    CallAfter("TimeOut", remaining - 1, [this] { TimeOut(); });
    return;
  }
  // LoseWithCrashExp opens no screen itself, so the traffic drive's own screen gets its text and
  // is shown first.
  if (isTrafficDrivingMode) {
    if (loseScreenExp) {
      if (Ref<LoseScreen> screen = loseScreenExp->Get<LoseScreen>()) screen->SetReason("Time's up!");
      loseScreenExp->SetActive(true);
    }
    LoseWithCrashExp(Reason::timesup);
  } else {
    Lose(Reason::timesup, "Time's up!");
  }
}

// The pending call is cancelled first; otherwise the old one would still fire and check the time
// at the wrong moment.
void StartPointScript::ResetTime() {
  endingTime = time;
  CancelCalls("TimeOut");
  CallAfter("TimeOut", time, [this] { TimeOut(); });
}

// A TimeOut that lost at 0 has left endingTime at -1, so it becomes 29 here, and the next check
// comes 30 seconds later.
void StartPointScript::GiveExtraTime() {
  Clock::SetTimeScale(1);
  if (loseScreen) loseScreen->SetActive(false);
  endingTime += 30;
  CallAfter("TimeOut", 30, [this] { TimeOut(); });
}

// Reading changes the count: with 60 left it returns 60 and leaves 59. It is meant to be called
// once a second; a further caller would make the level time run out faster.
float StartPointScript::getRemainingTime() {
  const float remaining = endingTime;
  endingTime -= 1;
  return remaining;
}

void StartPointScript::StartEngine() {
  if (bus) bus->Require<KVD_CarControllerV3>().StartEngine();
}

// Called when a stop has been served. Only the current goal is accepted, so a report from another
// stop, or a repeated one after the index has moved on, changes nothing.
void StartPointScript::NextStop(BusStopScript& stop, BusStopAreaScript* area) {
  if (stop.id != busStopIndex) {
    Log::Error("Stop.ID ile BusStopIndex eşit değil!");
    return;
  }
  const int count = static_cast<int>(busStops.size());
  if (isFreeMap) {
    // Draws until the index differs from the stop just served. With a single stop no other index
    // exists and the loop would never end, hence the check on count.
    if (count > 1) {
      do {
        busStopIndex = Rng().Range(0, count);
      } while (busStopIndex == stop.id);
    }
    // With 42 seconds left and a timeGain of 15, both values become 57. The pending TimeOut is not
    // moved; it finds time left and puts itself off. As time changes too, ResetTime later restarts
    // from 57.
    time = endingTime + timeGain;
    endingTime = time;
    gain += firstGain;
    Database::Instance().SetCash(Database::Instance().Cash() + firstGain);
  } else {
    busStopIndex = stop.id + 1;
    // After the last stop the index goes back to a valid one, because OnUpdate goes on reading
    // busStops at that index after the win. With four stops, serving stop 3 gives 4, which is set
    // back to 3 before Win.
    if (busStopIndex == count) {
      busStopIndex = stop.id;
      Win();
      return;
    }
  }
  stop.enabled = false;
  if (area) area->Deactivate();
  ShowStop(busStopIndex);
  // In ordered play the index has just gone up by one, so index - 1 is the stop just served. Index
  // 0 has no predecessor.
  if (busStopIndex != 0) busStops.at(busStopIndex - 1)->SetActive(false);
}

void StartPointScript::OnUpdate() {
  if (!busStops.empty()) {
    if (!arrow) return;
    const Vec3 target = busStops.at(busStopIndex)->Position();
    // Within arrow_dist the arrow is hidden and not turned, which also keeps LookRotation from
    // getting a zero direction when the arrow is right at the stop.
    const bool far = Distance(arrow->Position(), target) > arrow_dist;
    arrow->SetActive(far);
    if (far) arrow->SetRotation(LookRotation(target - arrow->Position()));
  }
  // Repeated per frame, so clearing PlayerLost, as ResetGame and SkipLevel do, is enough to let
  // the car go again.
  HoldStill(PlayerLost);
}

// Tests won_ and not IsOver(), because SkipLevel and SkipLevelWithRule set PlayerWon before they
// call this; with IsOver() a skipped level would never be paid.
void StartPointScript::Win() {
  if (PlayerLost || won_) return;
  // Set before StopClocks, which reads it to choose between the parking timer's win and loss
  // endings. Nothing in this class clears it again, so the cash is paid once per start point.
  won_ = true;
  if (IsTimeAttackLevel) {
    if (Ref<CheckpointController> checkpoints = CController) {
      checkpoints->PlayerWon = true;
    }
  }
  winAction.Raise();
  lifesystem = false;
  if (VibrationSystem::HasVibration()) VibrationSystem::Vibrate(500);
  CancelCalls("TimeOut");
  StopClocks();
  if (bus) {
    bus->Require<KVD_CarControllerV3>().SetCanControl(false);
    // The car stands at its goal: no more beeps.
    if (Ref<SceneObject> sensor = bus->Find("Sensor"); sensor && sensor->Get<SensorScript>())
      sensor->Get<SensorScript>()->mute = true;
    if (Ref<LifeScript> lives = bus->Get<LifeScript>()) lives->SetEnabled(false);
  }
  Database::Instance().SetCash(Database::Instance().Cash() + gain);
  if (canvas) canvas->SetActive(true);
  if (!isTrafficDrivingMode && winScreen) winScreen->SetActive(true);
  if (winScreenGainText) winScreenGainText->text = FormatPrice(gain);
  if (winScreenTotalGainText) winScreenTotalGainText->text = FormatPrice(gain);
  if (camera) camera->SetActive(true);
  if (Scenes::Active().Name() == "ocean_city_dusk") {
    if (Ref<TrafficRulesView> view = TrafficRulesView::Instance()) {
      view->WinScreenExpInformation(std::to_string(gain), static_cast<int>(busStops.size()));
      view->SetEnabled(false);
    }
  }
  // Saved after the cash has been added, so that the stored balance includes this win.
  Database::Instance().Save(true);
  GameMissionOfflineTracker::ReportLevelFinished();
  if (Ref<AchievementManager> achievements = AchievementManager::Existing()) achievements->OnLevelCompleted();
  SendLevelEvent("LevelCompleted", {"name"}, {Json(OrvanePrefs::GetString(LevelLoader::loadingLevel, "st1"))});
}

// The part shared by both kinds of loss. Callers must have checked IsOver() first: won_ is then
// false, and StopClocks ends the parking timer as a loss.
void StartPointScript::LoseSteps() {
  if (IsTimeAttackLevel) {
    if (Ref<CheckpointController> checkpoints = CController) {
      checkpoints->PlayerLost = true;
    }
  }
  loseAction.Raise();
  PlayerLost = true;
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance(); manager && manager->activePlayerVehicle) {
    manager->activePlayerVehicle->speed = 0;
  }
  HoldStill(true);
  StartRoutine(ResetCar(), "ResetCar");
  if (Ref<AchievementManager> achievements = AchievementManager::Existing()) achievements->OnLevelFailed();
  CancelCalls("TimeOut");
  StopClocks();
}

// A display belongs to this level if it refers to this start point or sits on TimerObject.
// Inactive ones are searched too, so a hidden display cannot be left counting.
std::vector<Ref<TimeIndicator>> StartPointScript::TimeDisplays() {
  std::vector<Ref<TimeIndicator>> displays;
  for (const Ref<TimeIndicator>& display : FindComponents<TimeIndicator>(Inactive::Include)) {
    const bool ours = display->sp.Get() == this || (TimerObject && &display->Object() == TimerObject.Get());
    if (ours) displays.push_back(display);
  }
  return displays;
}

void StartPointScript::StopClocks() {
  // A win or a loss ends every count of the level, so that nothing decides it a second time.
  for (const Ref<TimeIndicator>& display : TimeDisplays()) display->Cancel();
  if (Ref<OfflineLevelsTimer> parking = FindComponent<OfflineLevelsTimer>(Inactive::Include)) {
    if (won_) {
      parking->WinFinishTimer();
    } else {
      parking->LoseFinishTime();
    }
  }
  StopRuleChecks();
}

// Halts the car, fills in the reason before the lose screen is shown, and reports the loss. The
// gain is only displayed: a loss adds no cash, and what a free map earned was paid stop by stop in
// NextStop.
void StartPointScript::Lose(Reason reason, const std::string& text) {
  // A won level stays won: its rule checks may still report after the win.
  if (IsOver()) return;
  LoseSteps();
  if (Ref<Rigidbody> body = PlayerBody()) body->Halt();
  if (canvas) canvas->SetActive(true);
  if (loseScreen) {
    if (Ref<LoseScreen> screen = loseScreen->Get<LoseScreen>()) screen->SetReason(text);
    loseScreen->SetActive(true);
  }
  if (reason == Reason::collide) {
    if (Ref<LoseReason> reasons = FindComponent<LoseReason>(Inactive::Include)) reasons->ShowReason(reason);
  }
  if (loseScreenGainText) loseScreenGainText->text = FormatPrice(gain);
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->KeepPlayingSounds();
  if (loseSes) loseSes->Play();
  SendLevelEvent("LevelLost", {"name", "car"},
                 {Json(OrvanePrefs::GetString(LevelLoader::loadingLevel)), Json(Database::Instance().CurrentCar())});
}

// Like Lose, but without opening canvas or loseScreen: showing a screen is left to the caller, as
// TimeOut does.
void StartPointScript::LoseWithCrashExp(Reason reason) {
  if (IsOver()) return;
  LoseSteps();
  if (isTrafficDrivingMode && TimerObject) {
    if (Ref<TimeIndicator> indicator = TimerObject->Get<TimeIndicator>()) indicator->Cancel();
  }
  if (Ref<Rigidbody> body = PlayerBody()) body->Halt();
  if (reason == Reason::collide) {
    if (Ref<LoseReason> reasons = FindComponent<LoseReason>(Inactive::Include)) reasons->ShowReason(reason);
  }
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->KeepPlayingSounds();
  SendLevelEvent("LevelLost", {"name", "car"},
                 {Json(OrvanePrefs::GetString(LevelLoader::loadingLevel)), Json(Database::Instance().CurrentCar())});
}

Routine StartPointScript::ResetCar() {
  if (Ref<Rigidbody> body = PlayerBody()) body->Halt();
  co_await Seconds(1.5);
  // The body is fetched again because the active vehicle may have changed during the wait. If it
  // is no longer kinematic, something has already let the car go, and halting it now would stop a
  // car that is being driven.
  if (Ref<Rigidbody> body = PlayerBody(); body && body->IsKinematic()) {
    body->SetKinematic(false);
    body->continuous = true;
    body->Halt();
  }
}

// Turns a loss into a win. PlayerLost has to be cleared first, or Win would return at once without
// paying.
void StartPointScript::SkipLevel() {
  PlayerLost = false;
  PlayerWon = true;
  StopRuleChecks();
  if (loseScreen) loseScreen->SetActive(false);
  if (loseScreenExp) loseScreenExp->SetActive(false);
  Win();
  StopRuleChecks();
}

// Leaves loseScreen as it is, unlike SkipLevel; the rule checks are stopped through Win and its
// StopClocks.
void StartPointScript::SkipLevelWithRule() {
  PlayerLost = false;
  PlayerWon = true;
  if (loseScreenExp) loseScreenExp->SetActive(false);
  Win();
}

// Resumes a lost level where it stands: lives go back to lifemax, while busStopIndex and gain are
// kept. won_ stays as it is, so a level that has been paid remains over.
void StartPointScript::ResetGame() {
  PlayerWon = false;
  PlayerLost = false;
  if (IsTimeAttackLevel) {
    if (Ref<CheckpointController> checkpoints = CController) {
      checkpoints->PlayerWon = false;
      checkpoints->PlayerLost = false;
      checkpoints->ResetTime();
    }
  }
  if (IsRacingLevel) {
    if (Ref<RacingManager> race = Object().GetInParents<RacingManager>()) race->ResumeRace();
  }
  life = lifemax;
  UpdateLifes();
  if (CarCrashText) CarCrashText->text = "0/1";
  if (time != 0 && TimerObject) TimerObject->SetActive(true);
  // The clocks that the loss stopped start again: the level's time once more, and the parking countdown from it.
  if (time != 0) {
    for (const Ref<TimeIndicator>& display : TimeDisplays()) display->Retry();
  }
  if (Ref<OfflineLevelsTimer> parking = FindComponent<OfflineLevelsTimer>(Inactive::Include)) parking->ResumeLevel();
  StartRuleChecks();
  // Must run before loseScreen is hidden below, since its being closed is what tells a rule loss
  // from others. In those others a score of 0 is raised to 1, and one of 37 stays 37.
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) {
    Ref<TrafficRulesView> view = TrafficRulesView::Instance();
    if (loseScreen && view && !loseScreen->ActiveSelf()) {
      score->SetPlayerScore(50);  // The loss came from the rule screens.
    } else if (score->PlayerScore() < 1) {
      score->SetPlayerScore(1);
    }
  }
  if (loseScreen) loseScreen->SetActive(false);
  // Gives two seconds in which collide counts no crash, as the car may still be touching what it
  // hit.
  lastCollide = Clock::Time();
}

// Only disables the two components, so their state survives for StartRuleChecks. A scene that has
// neither is left alone.
void StopRuleChecks() {
  if (Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance()) queue->SetEnabled(false);
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) score->SetEnabled(false);
}

void StartRuleChecks() {
  if (Ref<TrafficRuleEventController> queue = TrafficRuleEventController::Instance()) queue->SetEnabled(true);
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) score->SetEnabled(true);
}

// Either target may be unset. The parking race is told only that there was a crash, not the tag of
// what was hit.
void LifeScript::collide(const std::string& tag) {
  if (sp) sp->collide(tag);
  if (psp) psp->collide();
}

}  // namespace zt
