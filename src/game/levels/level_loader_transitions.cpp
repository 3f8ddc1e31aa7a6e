/*
 * Moves the player between levels, halts and restarts time and sound, and puts the car back on the
 * road together with its trailer. Openers that name a level store its id, silence the scene and
 * load the city through the loading screen; `NextLevel` works out the id and hands over to them.
 * `KeepPlayingSounds` fills `Calanlar`, and `Resume` plays that list on and empties it. `Recovery`
 * moves the car at once, but a trailer's return takes time: the `traRec` flags and `holdTimer`
 * mark the step, and `OnUpdate` carries it out on `recoveredCar_` and `recoveredHitch_`.
 */
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/levels/start_point_script.h"
#include "game/online/mode_manager.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/progression/achievement_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/material_loader.h"
#include "game/vehicle/trailer_connect.h"
#include "game/world/spawn_points.h"
#include "platform/realtime/realtime_client.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// minds case: "sound1" matches, "Sound1" does not.
bool NamedSound(const AudioSource& source) { return source.Object().Name().rfind("sound", 0) == 0; }

void LoadThroughLoadingScreen(const std::string& next, bool online) {
  // The loader opens the loading screen and is given `next` to go on to. Without a loader the
  // target is loaded directly and `online` plays no part.
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", online, next, false, true);
  } else {
    Scenes::Load(next);
  }
}

}  // namespace

void LevelLoader::OnEnable() { Scenes::loaded.Add(this, &LevelLoader::OnSceneLoaded); }

// Every scene but the menu counts as a play scene. `SetQuality` and `CozunurlukButonRenk` go by
// this flag.
void LevelLoader::OnSceneLoaded(Scene& scene, LoadMode /*mode*/) { oyunIciMi = scene.Name() != "0-ASIL MENU"; }

void LevelLoader::KeepPlayingSounds() {
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) {
    // Silent sources are left out, so that `Resume` does not start sounds that were not playing.
    if (!source->IsPlaying()) continue;
    if (NamedSound(*source)) {
      source->Stop();
    } else {
      source->Pause();
    }
    // Adds to the list without clearing it; `Resume` is what empties it.
    Calanlar.push_back(source);
  }
}

// The name may stand anywhere in the id: "FunMap2" gives "MEGA UPDATE", "12" gives the ocean city.
std::string LevelLoader::GetScene(const std::string& level) {
  return level.find("FunMap") != std::string::npos ? "MEGA UPDATE" : "ocean_city_dusk";
}

void LevelLoader::OpenLevel(const std::string& level, const std::string& prefix) {
  // The stored id is the two parts joined, "st" and "5" making "st5", while the scene is chosen
  // from `level` alone.
  OrvanePrefs::SetString(loadingLevel, prefix + level);
  KeepPlayingSounds();
  // Played after the sweep, which would otherwise silence this sound as well.
  if (loaderSes) loaderSes->Play();
  LoadThroughLoadingScreen(GetScene(level), false);
}

void LevelLoader::OpenLevelNew(const std::string& level) {
  OrvanePrefs::SetString(loadingLevel, level);
  KeepPlayingSounds();
  if (loaderSes) loaderSes->Play();
  LoadThroughLoadingScreen("ocean_city_dusk", false);
}

void LevelLoader::OpenLevelCityDay(const std::string& level) {
  // Set before the load begins, so that the new scene already finds the offline mode.
  ModeManager::type = ModeType::Offline;
  OpenLevelNew(level);
}

// The id stored last stays in the preferences, as nothing is written here.
void LevelLoader::OpenLevelTutorial() {
  KeepPlayingSounds();
  if (loaderSes) loaderSes->Play();
  LoadThroughLoadingScreen("ocean_city_dusk", false);
}

void LevelLoader::NewTutOpenLevel() {
  ModeManager::type = ModeType::Offline;
  // The id goes under two keys: this one here, and `loadingLevel` inside `OpenLevelNew`.
  OrvanePrefs::SetString("CityNightLevel", "cnst1");
  OpenLevelNew("cnst1");
}

void LevelLoader::NextLevelTutorial() {
  OrvanePrefs::SetString("CityNightLevel", "cnst1");
  Log::Info("Açılacak Level={}", "cnst1");
  ModeManager::type = ModeType::Offline;
  OpenLevelNew("cnst1");
}

void LevelLoader::OpenLevelTut(const std::string& level) {
  if (IsCityMode) {
    OpenLevelNew("cnst1");
  } else {
    OpenLevel(level, "st");
  }
}

// Splits the stored id into family and number, adds one and looks the family up in the table. The
// table decides between the next number, the next family's first level and the main menu.
void LevelLoader::NextLevel() {
  const std::string id = OrvanePrefs::GetString(loadingLevel, "st1");
  // The length is checked first because `substr` throws when it starts past the end. A missing or
  // unreadable number counts as 0, so the next level is 1.
  auto numberFrom = [&id](size_t at) { return at < id.size() ? ParseInt(id.substr(at)).value_or(0) : 0; };
  // Fits ids with a two-letter prefix: "st12" gives 13. Longer ids start at 1 here and are counted
  // again from their table row.
  int n = id.size() <= 4 ? numberFrom(2) + 1 : 1;
  std::string family = ToLower(Trim(id.substr(0, std::min<size_t>(2, id.size()))));
  struct Family {
    const char* prefix;
    const char* idPrefix;  ///< Of the next id.
    size_t numberAt;       ///< Where the level number starts in the id; 0 keeps the first count.
    int last;
    const char* after;  ///< The first id after the family's last level; empty for the main menu.
    bool cityDay;
  };
  static const Family families[] = {
      {"st", "st", 0, 30, "ti1", false}, {"ti", "ti", 0, 20, "ha1", false}, {"ha", "ha", 0, 20, "co1", false},
      {"co", "co", 0, 20, "", false},    {"ta", "ta", 2, 10, "", false},    {"td", "td", 2, 10, "", true},
      {"cd", "cdst", 4, 25, "", true},   {"cn", "cnst", 4, 30, "", false},
  };
  // An id whose family is not in the table keeps this value, so `next` is then the current level.
  std::string next = id;
  bool cityDay = false;
  for (const Family& row : families) {
    if (family != row.prefix) continue;
    // A longer prefix moves the number back: in "cdst7" it starts at position 4, which gives 8 and
    // the id "cdst8".
    if (row.numberAt > 0) n = numberFrom(row.numberAt) + 1;
    cityDay = row.cityDay;
    // "st30" counts on to 31, past the family's 30, and goes to "ti1". "co20" counts on to 21 with
    // no family after it, and ends in the main menu.
    if (n <= row.last) {
      next = row.idPrefix + std::to_string(n);
    } else if (row.after[0]) {
      next = row.after;
    } else {
      GoToMainMenu();
      return;
    }
  }
  OrvanePrefs::SetString("CityNightLevel", next);
  Log::Info("Açılacak Level={}", next);
  const Database& database = Database::Instance();
  if (family == "ta" || family == "cn") {
    Log::Info("Checking level...");
    if (database.CheckLevel(next)) {
      Log::Info("Opening level...");
      OpenLevelNew(next);
    }
  } else if (cityDay) {
    if (database.CheckLevel(next)) {
      Log::Info("OPEN LEVEL CITY DAY");
    } else {
      Log::Info("OPEN LEVEL CITY DAY TEST");
    }
    OpenLevelCityDay(next);
  } else {
    Log::Info("City mode false, trying to open level");
    Log::Info("ID {}", n);
    // `OpenLevel` joins the parts again, so the id is split after its two-letter prefix: "ti1"
    // goes in as "1" and "ti".
    if (database.CheckLevel(next)) OpenLevel(next.substr(2), next.substr(0, 2));
  }
}

void LevelLoader::GoToMainMenu() {
  KeepPlayingSounds();
  // The menu can be reached from a pause, where time stands at 0; without this it would stay
  // stopped.
  Clock::SetTimeScale(1);
  LoadThroughLoadingScreen(std::string(GameConfigs::MainMenuScene), false);
  // Leaving a level for the menu counts as failing it for the achievements.
  if (Ref<AchievementManager> achievements = AchievementManager::Existing()) achievements->OnLevelFailed();
}

// Writes no level key, so the city loaded again finds the same level id.
void LevelLoader::Restart() {
  Clock::SetTimeScale(1);
  Log::Error("LevelId is: {}", OrvanePrefs::GetString("loadingLevel", "pa1"));
  // The level starts again in the city it is played in (the level's screens are a scene of their own beside it): the
  // older families in the big city, a free drive on its map, the city days and nights and the hardcore levels in the
  // ocean city, which keep their level id under their own key.
  const std::string city = Scenes::Active().Name();
  Log::Info("Restarting in {}", city);
  LoadThroughLoadingScreen(city, true);
}

void LevelLoader::Pause() {
  // A room's city goes on for the others, so it never stops here.
  if (local_car::InRoom()) return;
  Clock::SetTimeScale(0);
  KeepPlayingSounds();
  // Switched off as a whole rather than kept in `Calanlar`; `Resume` looks it up by the same name
  // to switch it on again.
  if (Ref<SceneObject> indicator = FindObject("Indicator Sound AudioSource")) {
    if (Ref<AudioSource> source = indicator->Get<AudioSource>()) source->SetEnabled(false);
  }
}

void LevelLoader::Resume() {
  Clock::SetTimeScale(1);
  AudioListener::SetVolume(firstVolume);
  Log::Info("First volume {}", firstVolume);
  for (const Ref<AudioSource>& source : Calanlar) {
    // A kept source may have been destroyed since it was stored.
    if (!source) continue;
    if (NamedSound(*source)) {
      // A "sound" source was stopped, not paused, so it starts from its beginning; the others go
      // on from where they were paused.
      source->Stop();
      source->Play();
    } else {
      Log::Info("Unpausing {} (AudioSource)", source->Object().Name());
      source->UnPause();
    }
  }
  // Emptied so that the next `Resume` does not play these sources again.
  Calanlar.clear();
  if (Ref<SceneObject> indicator = FindObject("Indicator Sound AudioSource")) {
    if (Ref<AudioSource> source = indicator->Get<AudioSource>()) source->SetEnabled(true);
  }
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
      manager && manager->activePlayerVehicle && manager->activePlayerVehicle->Rigid) {
    // Gives the player's car back to the physics, in case it was held while the game stood still.
    manager->activePlayerVehicle->Rigid->SetKinematic(false);
    manager->activePlayerVehicle->Rigid->continuous = true;
  }
}

void LevelLoader::ParkEdildi() {
  // These sources are not added to `Calanlar`, so a later `Resume` does not bring them back. The
  // winning sound comes after the loop, or it would be stopped too.
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) source->Stop();
  if (winSes) winSes->Play();
  Parked = true;
}

void LevelLoader::Recovery() {
  // A city mission other than the speed trap would be cut short by the jump.
  if (Ref<DriverMissionSystem> missions = DriverMissionSystem::Instance) {
    if (missions->MissionActive() && missions->currentMission &&
        missions->currentMission->missionInfo.driverMissionType != DriverMissionType::Speed)
      return;
  }
  Ref<SceneObject> car = activeCar;
  if (!car) car = local_car::Object();
  if (!car) return;
  // Where it last stood on a road; before it ever did, a random spawn point of the room's map, or offline the
  // level's start.
  std::optional<Pose> place;
  Ref<MaterialLoader> root = car->Get<MaterialLoader>();
  // A position of exactly zero stands for a car that has not been on a road yet.
  if (root && root->lastPosOnRoad != Vec3(0)) {
    place = Pose{root->lastPosOnRoad, Euler(root->lastRotOnRoad)};
  } else if (local_car::InRoom()) {
    const Weather map = room_properties::MapOf(RelayClient::Client().RoomProperties()).value_or(Weather::BigCity);
    if (Ref<SceneObject> point = SpawnablePoint::GetRandomTransform(map)) place = point->WorldPose();
  } else if (StartPointScript::activeScript) {
    place = StartPointScript::activeScript->Object().WorldPose();
  }
  // Checked before the trailer is touched, so a recovery with nowhere to go leaves it coupled.
  if (!place) return;
  // A hitched trailer is uncoupled and held while the car moves, and coupled again behind it afterwards.
  if (Ref<TrailerConnect> hitch = HitchToHold(*car); hitch && !traRec) {
    Ref<KVD_TruckTrailer> trailer = hitch->trailerObject->Get<KVD_TruckTrailer>();
    dmsContBool = true;
    // The joint has to let go first, or it would still tie the trailer to the car during the jump.
    if (trailer->joint) trailer->joint->connectedBody = {};
    // Both bodies are held, so the physics does not move them until `OnUpdate` lets them go.
    if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(true);
    if (trailer->rigid) trailer->rigid->SetKinematic(true);
    traRec = true;
    // Cancels a waiting mission re-coupling, since this recovery now does the same work.
    traRec4 = false;
    holdTimer = 0;
    recoveredCar_ = car;
    recoveredHitch_ = hitch;
  }
  car->SetPosition(place->position);
  car->SetRotation(place->rotation);
  if (Ref<Rigidbody> body = car->Get<Rigidbody>()) {
    body->Halt();
    body->SetConstraints(0);
  }
}

// Callers rely on the result being either empty or a hitch with an attached trailer. The car's own
// hitch is tried first, so the scheduler's counts only while the car tows nothing itself.
Ref<TrailerConnect> LevelLoader::HitchToHold(SceneObject& car) const {
  const auto towing = [](const Ref<TrailerConnect>& hitch) {
    if (!hitch || !hitch->trailerObject) return false;
    Ref<KVD_TruckTrailer> trailer = hitch->trailerObject->Get<KVD_TruckTrailer>();
    return trailer && trailer->attached;
  };
  if (Ref<TrailerConnect> own = car.Get<TrailerConnect>(); towing(own)) return own;
  if (dms) {
    if (Ref<TrailerConnect> mission = dms->Object().Get<TrailerConnect>(); towing(mission)) return mission;
  }
  return {};
}

void LevelLoader::AttackAfterMissionTrailer() {
  // A hold in progress ends in the same re-coupling, so it is not started twice. `dmsContBool` has
  // to be set beforehand.
  if (traRec || !dmsContBool) return;
  holdTimer = 0;
  traRec4 = true;
}

void LevelLoader::OnUpdate() {
  if (!traRec && !traRec2 && !traRec3 && !traRec4) return;
  holdTimer += Clock::DeltaTime();
  if (holdTimer >= 1 && traRec4) {
    Log::Error("Mission trailer: uncoupled to be set down behind the car");
    traRec4 = false;
    Ref<SceneObject> car = activeCar ? activeCar : local_car::Object();
    // The package's trailer hangs on the car's own hitch, the feeding mission's on the scheduler's.
    Ref<TrailerConnect> hitch = car ? HitchToHold(*car) : Ref<TrailerConnect>();
    Ref<KVD_TruckTrailer> trailer = hitch ? hitch->trailerObject->Get<KVD_TruckTrailer>() : Ref<KVD_TruckTrailer>();
    // Without a trailer no further flag is set, and the sequence ends here.
    if (trailer) {
      if (trailer->joint) trailer->joint->connectedBody = {};
      if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(true);
      if (trailer->rigid) trailer->rigid->SetKinematic(true);
      recoveredCar_ = car;
      recoveredHitch_ = hitch;
      traRec = true;
    }
  }
  // Read after the uncoupling step, which may have set both in this same frame.
  Ref<SceneObject> car = recoveredCar_;
  Ref<TrailerConnect> coupling = recoveredHitch_;
  if (holdTimer >= 1.8f && traRec) {
    Log::Error("Recovery: the trailer goes back behind the car");
    // A mission's trailer goes behind the player's car, whichever object holds its hitch.
    if (coupling) coupling->RecoveryTrailer(dmsBool && car ? car.Get() : nullptr);
    traRec2 = true;
    traRec = false;
  }
  if (holdTimer >= 2.2f && traRec2) {
    Log::Error("Recovery: the trailer is let go");
    if (coupling && coupling->trailerObject) {
      // The trailer is freed 0.4 s before the car, which stays held as a fixed point while the
      // trailer settles.
      if (Ref<Rigidbody> body = coupling->trailerObject->Get<Rigidbody>()) body->SetKinematic(false);
    }
    traRec2 = false;
    traRec3 = true;
  }
  if (holdTimer >= 2.6f && traRec3) {
    Log::Error("Recovery: the car is let go");
    if (car) {
      if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(false);
    }
    // Back to zero for the next sequence, now that the last step is done.
    holdTimer = 0;
    traRec3 = false;
  }
}

}  // namespace zt
