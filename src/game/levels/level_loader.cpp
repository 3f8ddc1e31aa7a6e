/*
 * Carries the stored player settings into the running scene and writes changes from the settings
 * controls back to the database or the preferences. On waking it subscribes to the graphics menu's
 * events and sets the volume; on starting it fills the controls and runs `SetQuality`, in which
 * the menu events and the in-game quality controls end as well. `SetQuality` stores the level and
 * passes it on to the render scale, view distance, colour grading, dropdown and headlights. Its
 * result depends on `oyunIciMi`, so that flag has to be right before it runs.
 */
#include "game/levels/level_loader.h"

#include <unistd.h>

#include <cmath>

#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/net/local_car.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "game/vehicle/engine_sound_volume.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/crowds.h"
#include "game/world/npc_walkers.h"

namespace zt {

void LevelLoader::ZamanDevam() { Clock::SetTimeScale(1); }

void LevelLoader::OnWake() {
  SingletonBehaviour::OnWake();
  // A second loader must not subscribe, or one menu event would apply the quality twice.
  if (IsDuplicate()) return;
  MenuOptionsGraphics::ResolutionChanged.Add(this, &LevelLoader::ResolutionChange);
  MenuOptionsGraphics::QualityChanged.Add(this, &LevelLoader::QualityChange);
  MuteSettings();
}

void LevelLoader::OnDestroy() {
  // The events belong to `MenuOptionsGraphics` and can outlive this object; a handler left in them
  // would point at a destroyed loader.
  MenuOptionsGraphics::ResolutionChanged.Remove(this, &LevelLoader::ResolutionChange);
  MenuOptionsGraphics::QualityChanged.Remove(this, &LevelLoader::QualityChange);
  SingletonBehaviour::OnDestroy();
}

namespace {

std::string OnOff(bool on) { return LanguageHandler::GetString(on ? "ON" : "OFF"); }

// Labels are optional: where a scene has none, the reference is empty and nothing happens.
void ShowText(const Ref<Text>& text, std::string_view value) {
  if (text) text->text = std::string(value);
}

}  // namespace

void LevelLoader::OnStart() {
  if (IsDuplicate()) return;
  Database& database = Database::Instance();
  // A small device starts at level 0 whatever was chosen before. The stored level itself is
  // overwritten, so the reads of `QualityLevel()` further down follow it.
  if (LowMemoryDevice()) {
    database.SetQualityLevel(0);
    ultraMode = false;
  }
  ShowText(SoundVal, OnOff(!database.Mute()));
  // Full volume when nothing was stored. The slider is filled without notifying, so that loading
  // the setting does not count as a change by the player.
  const float engineVolume = Prefs::GetFloat("CarEngineSound", 1);
  if (engineSound) engineSound->SetValueWithoutNotify(engineVolume);
  ShowText(currentEngineSoundVolume, std::to_string(static_cast<int>(engineVolume * 100)));
  // These ticks are only switched off here, so each has to be active in the scene to show a
  // setting that is on.
  if (MyTitleTick && !database.ShowOnlineHolder()) MyTitleTick->SetActive(false);
  if (PublicTick && !database.IsOpenPublic()) PublicTick->SetActive(false);
  if (PoliceTick && !database.IsPolice()) PoliceTick->SetActive(false);
  if (SmokeTick && !database.UseSmokeEffect()) SmokeTick->SetActive(false);
  if (DriverTick && !database.UseDriver()) DriverTick->SetActive(false);
  // Has to come before `SetQuality`, whose render scale step works out its logged sizes from these
  // two values.
  if (defaultScreenX == 0 && defaultScreenY == 0) {
    defaultScreenX = Screen::Width();
    defaultScreenY = Screen::Height();
  }
  Clock::SetTimeScale(1);
  // Both controls must exist, or neither is touched. Type 0 shows the slider and type 1 the
  // buttons; another stored value would hide both.
  if (KaydirmaliGaz && ButonluGaz) {
    KaydirmaliGaz->SetActive(database.GasType() == 0);
    ButonluGaz->SetActive(database.GasType() == 1);
  }
  if (KaydirmaliFren && ButonluFren) {
    KaydirmaliFren->SetActive(database.BrakeType() == 0);
    ButonluFren->SetActive(database.BrakeType() == 1);
  }
  SetQuality(database.QualityLevel());
  firstVolume = database.Mute() ? 0 : 1;
  if (database.Mute()) {
    Log::Info("Mute is enabled in database, first volume = 0");
  } else {
    Log::Info("Mute is NOT enabled in database, first volume = 1");
  }
  ShowText(parkSensonText, OnOff(database.Sensor()));
  SetFrameRate(database.FrameRate());
  KaliteButonRenk(database.QualityLevel());
  LutDurum(database.QualityLevel() > 4);
  if (database.QualityLevel() > 4 && IlkLutPanel) IlkLutPanel->SetActive(true);
}

// Levels without an entry of their own, such as 1 or 3, show as entry 0. For 0, 2, 4 and 5
// `QualityForEntry` is the exact inverse: level 4 gives entry 2, and entry 2 gives level 4 back. A
// change to one switch needs the same change in the other.
int LevelLoader::QualityEntry(int quality) {
  switch (quality) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    default:
      return 0;
  }
}

int LevelLoader::QualityForEntry(int entry) {
  switch (entry) {
    case 3:
      return 5;
    case 2:
      return 4;
    case 1:
      return 2;
    default:
      return 0;
  }
}

bool LevelLoader::LowMemoryDevice() {
  // A positive preset wins over asking the system.
  int memory = systemMemoryMegabytes;
  if (memory <= 0) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // `sysconf` returns -1 when it cannot tell; the device then counts as having enough memory.
    if (pages <= 0 || pageSize <= 0) return false;
    // Widened before multiplying, since the byte count can exceed a 32-bit `long`. For example,
    // 262144 pages of 4096 bytes make 1024 megabytes, which still counts as low.
    memory = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  return memory <= 1024;
}

// Also runs for the level already stored, which is how `ResolutionChange` refreshes the scene. The
// level has to be in the database before `KvdLight` and `QualityChanged`, because neither passes
// it on as an argument.
void LevelLoader::SetQuality(int quality) {
  Database& database = Database::Instance();
  if (LowMemoryDevice()) {
    // Small devices always draw at half scale, near, without colour grading; the choice is still kept.
    Log::Warning("<color=red>SYSTEM MEMORY LOWER THAN 1GB </color>");
    SetResolutionScale(0.5f);
    OldResolution = 0.5f;
    if (PlayerCamera) PlayerCamera->farClip = 120;
    database.SetQualityLevel(quality);
    Log::Info("Kalite ={} OyunIci Mi ?: {} Resolution:{}_{}", quality, oyunIciMi, Screen::Width(), Screen::Height());
    LutDurum(false);
    KaliteButonRenk(quality);
    QualityChanged.Raise();
    KvdLight();
    return;
  }
  // The menu keeps this distance at every level; a play scene replaces it below.
  float distance = 300;
  if (oyunIciMi) {
    // Level 0 gives scale 0.5 and distance 120, level 2 gives 0.75 and 120, level 4 gives 1 and
    // 200. Level 5 also gets 1 and 200 at first, and its distance is raised to 300 further down.
    const float scale = quality == 0 ? 0.5f : quality == 2 ? 0.75f : 1.0f;
    distance = quality == 0 || quality == 2 ? 120 : 200;
    Log::Info("<color=green>{}</color>", quality == 2 ? "Medium" : "Low");
    ultraMode = false;
    indexForEffet = quality;
    SetResolutionScale(scale);
    OldResolution = scale;
  } else {
    SetResolutionScale(1);
  }
  database.SetQualityLevel(quality);
  // Has to follow the play scene block, which clears `ultraMode` and sets a shorter distance; in
  // the other order ultra would be undone.
  if (quality >= 5) {
    indexForEffet = quality;
    ultraMode = true;
    distance = 300;
  }
  LutDurum(quality >= 5);
  if (PlayerCamera) PlayerCamera->farClip = distance;
  Log::Info("Kalite ={} OyunIci Mi ?: {} Resolution:{}_{}", quality, oyunIciMi, Screen::Width(), Screen::Height());
  KaliteButonRenk(quality);
  KvdLight();
  QualityChanged.Raise();
}

// Two events follow one another: `QualityChanged` from inside `SetQuality`, then
// `qualityChangedButton` once everything is applied.
void LevelLoader::SetQualityInGame(int quality) {
  SetQuality(quality);
  qualityChangedButton.Raise();
}

// The level stays the same; applying it again renews the render scale and the view distance.
void LevelLoader::ResolutionChange() { SetQuality(Database::Instance().QualityLevel()); }

void LevelLoader::QualityChange() {
  // The event brings no level, so the menu has to store the new one before raising it.
  // `SetQuality` raises this loader's own `QualityChanged`, not the menu's, so this handler does
  // not set itself off again.
  const int quality = Database::Instance().QualityLevel();
  LutDurum(quality >= 5);
  if (quality >= 5 && IlkLutPanel) IlkLutPanel->SetActive(true);
  SetQuality(quality);
}

void LevelLoader::SetQualityInGameFromDropDown() {
  if (!qualityDd) return;
  // The dropdown holds an entry, not a level: entry 2 becomes level 4.
  SetQuality(QualityForEntry(qualityDd->Value()));
  qualityChangedButton.Raise();
}

void LevelLoader::LutDurum(bool on) {
  for (Ref<ImageEffect>& effect : lut) {
    if (effect) effect->SetEnabled(on);
  }
}

void LevelLoader::KaliteButonRenk(int quality) {
  // Set without notifying, since a notification could lead back into `SetQuality` by way of the
  // dropdown's handler.
  if (qualityDd) qualityDd->SetValueWithoutNotify(QualityEntry(quality));
}

void LevelLoader::setFrameRateFromDropwdown() {
  if (fpsDd) SetFrameRate(fpsDd->Value() == 1 ? 60 : 30);
}

// The style is stored even when the scene has no brake controls. The objects are swapped only
// while the wanted one is hidden; a style other than 0 or 1 is stored but changes nothing on
// screen.
void LevelLoader::FrenTipi(int style) {
  Database::Instance().SetBrakeType(style);
  if (!KaydirmaliFren || !ButonluFren) return;
  if (style == 1 && !ButonluFren->ActiveSelf()) {
    ButonluFren->SetActive(true);
    KaydirmaliFren->SetActive(false);
  } else if (style == 0 && !KaydirmaliFren->ActiveSelf()) {
    KaydirmaliFren->SetActive(true);
    ButonluFren->SetActive(false);
  }
}

void LevelLoader::SetVibrate() { Database::Instance().SetVibrationPermission(1); }

void LevelLoader::SetNoVibrate() { Database::Instance().SetVibrationPermission(0); }

void LevelLoader::SetParkSensor() {
  Database& database = Database::Instance();
  database.SetSensor(!database.Sensor());
  ShowText(parkSensonText, OnOff(database.Sensor()));
}

void LevelLoader::ChangeMute() {
  Database::Instance().SetMute(!Database::Instance().Mute());
  MuteSettings();
}

// A car in `activeCar`, as `KvdLightForOTD` sets it, goes before the registered one. The result is
// empty when there is neither, so callers have to check it.
Ref<SceneObject> LevelLoader::PlayerCar() const {
  if (activeCar) return activeCar;
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance(); registry && registry->activePlayerVehicle) {
    return registry->activePlayerVehicle->Object();
  }
  return {};
}

void LevelLoader::KvdLight() {
  Log::Info("KVD Light function is a go");
  // With no mode stored, the default passes the test below and the headlights are fitted.
  const std::string mode = OrvanePrefs::GetString("currentMode", "offlineGameplay");
  if (mode == "OTD" || mode == "RankedRacing") return;
  FitHeadlights();
}

void LevelLoader::KvdLightForOTD(Ref<SceneObject> car) {
  Log::Info("KvdLightForOTD function is a go");
  activeCar = car;
  FitHeadlights();
}

void LevelLoader::FitHeadlights() {
  Ref<SceneObject> car = PlayerCar();
  if (!car) return;
  Log::Info("Trying to find lights in the car...");
  // Inactive lights are included, so a headlight that is switched off is fitted too. The car's
  // other lights are passed over by name.
  for (const Ref<KVD_Light>& light : car->GetAllInChildren<KVD_Light>(Inactive::Include)) {
    if (light->Object().Name() == "ReaLight") light->quaLight();
  }
}

void LevelLoader::ChangeEngineVolume() {
  Ref<SceneObject> car = PlayerCar();
  // Without a car or a slider the preference is not written either.
  if (!car || !engineSound) return;
  const float volume = engineSound->Value();
  Prefs::SetFloat(EngineSoundVolume::kPreference, volume);
  if (Ref<EngineSoundVolume> master = car->GetInChildren<EngineSoundVolume>()) master->masterVolume = volume;
  // The percentage is cut, not rounded: 0.759 shows as 75.
  ShowText(currentEngineSoundVolume, std::to_string(static_cast<int>(volume * 100)));
}

void LevelLoader::ChangeMyTitle() {
  const Ref<SceneObject> car = activeCar ? activeCar : local_car::Object();
  if (!car) return;
  const bool shown = NameSyncer::ChangeMyTitle(*car);
  if (MyTitleTick) MyTitleTick->SetActive(shown);
}

void LevelLoader::ChangePublicState() {
  Database& database = Database::Instance();
  database.SetIsOpenPublic(!database.IsOpenPublic());
  if (PublicTick) PublicTick->SetActive(database.IsOpenPublic());
  // Walkers and crowds are told after the new value is stored, because neither call hands it over.
  if (Ref<NPCController> walkers = NPCController::Instance()) walkers->ChangeState();
  if (Ref<HumanModelsSpawnController> crowds = HumanModelsSpawnController::Instance()) crowds->OpenClosePublicUpdater();
}

void LevelLoader::ChangePoliceState() {
  Database& database = Database::Instance();
  database.SetIsPolice(!database.IsPolice());
  if (PoliceTick) PoliceTick->SetActive(database.IsPolice());
  Log::Info("isPolice {}", database.IsPolice() ? "True" : "False");
}

void LevelLoader::ChangeSmokeState() {
  Database& database = Database::Instance();
  database.SetUseSmokeEffect(!database.UseSmokeEffect());
  if (SmokeTick) SmokeTick->SetActive(database.UseSmokeEffect());
  Log::Info("Smoke is : {}", database.UseSmokeEffect() ? "True" : "False");
}

void LevelLoader::ChangeDriverState() {
  Database& database = Database::Instance();
  database.SetUseDriver(!database.UseDriver());
  if (DriverTick) DriverTick->SetActive(database.UseDriver());
  Log::Info("Driver is : {}", database.UseDriver() ? "True" : "False");
}

void LevelLoader::PopupUltra() {
  if (UltraPopup) UltraPopup->SetActive(true);
}

void LevelLoader::SetResolutionScale(float scale) {
  // Comparing floats exactly works here, as 0.5, 0.75 and 1 all have exact binary forms. Any other
  // scale gives button 0, which leaves every button grey.
  if (!CozunurlukButonlar.empty()) CozunurlukButonRenk(scale == 0.5f ? 1 : scale == 0.75f ? 2 : scale == 1 ? 3 : 0);
  // The window keeps its size: the world is drawn at the scaled size and stretched over it, as a phone's screen
  // shows a lower resolution.
  const auto size = [](float share) {
    // Used for the log alone: with a window of 1920 by 1080, a share of 0.75 reads 1440x810.
    return fmt::format("{}x{}", std::nearbyint(share * static_cast<float>(defaultScreenX)),
                       std::nearbyint(share * static_cast<float>(defaultScreenY)));
  };
  // Read before the new scale is set, or both logged sizes would be the same.
  const float before = Quality::RenderScale();
  Quality::SetRenderScale(scale <= 0 ? 1.0f : scale);
  Log::Info("New Resolution Scale = {} {} - {}", scale, size(before), size(Quality::RenderScale()));
}

void LevelLoader::CozunurlukButonRenk(int button) {
  // All go back to grey first, so that an earlier choice does not stay lit.
  for (const Ref<Image>& background : CozunurlukButonlar) {
    if (background) background->color = Color(1, 1, 1, 0.36f);
  }
  if (oyunIciMi || CozunurlukButonlar.empty() || !CozunurlukButonlar.front()) return;
  // Buttons count from 1 and the list from 0: scale 0.75 arrives as button 2 and colours entry 1.
  // Button 0 chooses none.
  if (button >= 1 && button <= static_cast<int>(CozunurlukButonlar.size())) {
    if (const Ref<Image>& chosen = CozunurlukButonlar.at(button - 1)) chosen->color = SecilenKalite;
  }
}

// A rate other than 60 shows as entry 0 but is stored unchanged.
void LevelLoader::SetFrameRate(int framesPerSecond) {
  if (fpsDd) fpsDd->SetValueWithoutNotify(framesPerSecond == 60 ? 1 : 0);
  Database::Instance().SetFrameRate(framesPerSecond);
}

// Follows the same rules for the throttle as `FrenTipi` does for the brake.
void LevelLoader::GazTipi(int style) {
  Database::Instance().SetGasType(style);
  if (!KaydirmaliGaz || !ButonluGaz) return;
  if (style == 1 && !ButonluGaz->ActiveSelf()) {
    ButonluGaz->SetActive(true);
    KaydirmaliGaz->SetActive(false);
  } else if (style == 0 && !KaydirmaliGaz->ActiveSelf()) {
    KaydirmaliGaz->SetActive(true);
    ButonluGaz->SetActive(false);
  }
}

void LevelLoader::Mute() {
  Database::Instance().SetMute(true);
  MuteSettings();
}

void LevelLoader::Unmute() {
  Database::Instance().SetMute(false);
  MuteSettings();
}

// Reads the stored switch, so callers store theirs first, as `Mute`, `Unmute` and `ChangeMute` do.
// `firstVolume` is kept as well as applied, because `Resume` sets the listener from it.
void LevelLoader::MuteSettings() {
  const bool muted = Database::Instance().Mute();
  firstVolume = muted ? 0 : 1;
  AudioListener::SetVolume(firstVolume);
  ShowText(SoundVal, OnOff(!muted));
  Log::Info("First Volume 0 Mute");
}

}  // namespace zt
