#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "game/core/singleton.h"

namespace zt {

class AudioSource;
class Camera;
class DriverMissionSystem;
class Dropdown;
class Image;
class ImageEffect;
class Scene;
class Slider;
class Text;
class TrailerConnect;
enum class LoadMode;

/// The scene's level manager. This much of it applies the stored settings: quality with its render scale and view
/// distance, frame rate, the throttle style and the game's sound.
/// Transitions, pause, resume and recovery belong to the level flow.
class LevelLoader : public SingletonBehaviour<LevelLoader> {
 public:
  /// After every `SetQuality`.
  Event<> QualityChanged;
  /// After a quality change from the in-game controls.
  static inline Event<> qualityChangedButton;

  /// The camera whose view distance follows the quality.
  Ref<Camera> PlayerCamera;
  Ref<SceneObject> KaydirmaliGaz;   ///< The slider throttle.
  Ref<SceneObject> ButonluGaz;      ///< The button throttle.
  Ref<SceneObject> KaydirmaliFren;  ///< The slider brake.
  Ref<SceneObject> ButonluFren;     ///< The button brake.
  /// Four entries (see `QualityEntry`) and two (30, 60 frames per second).
  Ref<Dropdown> qualityDd;
  Ref<Dropdown> fpsDd;
  /// The cameras' colour grading; on only in ultra mode.
  std::vector<Ref<ImageEffect>> lut;
  Ref<SceneObject> IlkLutPanel;  ///< Shown when the colour grading comes on.
  Ref<SceneObject> UltraPopup;
  Ref<Text> SoundVal;        ///< "ON" or "OFF".
  Ref<Text> parkSensonText;  ///< "ON" or "OFF".
  Ref<Slider> engineSound;   ///< Engine volume, 0 to 1.
  Ref<Text> currentEngineSoundVolume;
  /// Shown while the tyre smoke, and the driver figure in the car, are on.
  Ref<SceneObject> MyTitleTick;  ///< Shown while the own name plate shows over the own car in a room.
  Ref<SceneObject> PublicTick;   ///< Shown while pedestrians, animals and crowds walk the city.
  Ref<SceneObject> PoliceTick;   ///< Shown while the speed traps may send the police after the own car.
  Ref<SceneObject> SmokeTick;
  Ref<SceneObject> DriverTick;
  /// The backgrounds of the three resolution buttons, for the render scales 0.5, 0.75 and 1, and the colour of the
  /// chosen one.
  std::vector<Ref<Image>> CozunurlukButonlar;
  Color SecilenKalite = Color::Hex(0xFFB020);
  /// The window's size in pixels as the first level loader of the run found it, before any scaling; each render
  /// scale is a share of it, so scaling again never compounds.
  static inline int defaultScreenX = 0;
  static inline int defaultScreenY = 0;
  /// The device's memory in megabytes; 0 asks the system. At 1024 or less the game always draws at half scale.
  static inline int systemMemoryMegabytes = 0;
  /// A play scene draws at the chosen render scale; the menu always at full scale.
  bool oyunIciMi = false;
  float OldResolution = 1;
  bool ultraMode = false;
  int indexForEffet = 0;

  /// The preference key of the level id of the older level families; not the newer families' "loadingLevel".
  static inline const std::string loadingLevel = "LoadingLevel";

  /// The sources that played when the game paused or a scene change began; `Resume` plays them on.
  std::vector<Ref<AudioSource>> Calanlar;
  Ref<AudioSource> loaderSes;
  Ref<AudioSource> winSes;
  float firstVolume = 1;  ///< 0 while the sound is muted.
  bool Parked = false;
  Ref<SceneObject> activeCar;
  // A recovered car's trailer: uncoupled and held, put back behind the car after 1.8 s, let go at 2.2 s, and the car
  // let go at 2.6 s.
  /// Set once a feed-the-animals mission's trailer is hitched: the recovery also takes the trailer of a hitch on the
  /// mission scheduler's object, and puts the mission's trailer back behind the player's car.
  Ref<DriverMissionSystem> dms;
  bool dmsBool = false;
  bool romorkBool = false;   ///< Set with `dmsBool`; read by nothing.
  bool dmsContBool = false;  ///< A recovery has uncoupled a trailer, or a mission trailer was first hitched here.
  /// The re-coupling's steps: 4 uncouples a mission's trailer after 1 s, then as after a recovery.
  bool traRec = false, traRec2 = false, traRec3 = false, traRec4 = false;
  float holdTimer = 0;  ///< Seconds since the re-coupling began.

  /// Set by the city-mode toggle: the tutorial opener starts the city-night tutorial level.
  static inline bool IsCityMode = false;

  // Transitions, pause and resume.
  void OpenLevel(const std::string& level, const std::string& prefix);
  void OpenLevelNew(const std::string& level);
  /// As `OpenLevelNew`, in the offline mode.
  void OpenLevelCityDay(const std::string& level);
  static std::string GetScene(const std::string& level);
  // The tutorial openers: the city-night tutorial level is "cnst1" in the ocean city.
  /// Opens the ocean city with no level id written.
  void OpenLevelTutorial();
  /// Opens the city-night tutorial level, offline.
  void NewTutOpenLevel();
  /// As `NewTutOpenLevel`, from the end of a tutorial.
  void NextLevelTutorial();
  /// The city-night tutorial level in city mode, else the starter level `level`.
  void OpenLevelTut(const std::string& level);
  void SetCityMode(bool value) { IsCityMode = value; }
  /// Opens the level after the one of the older families that "LoadingLevel" names, when it is unlocked; after a
  /// family's last level the next family's first, or the main menu.
  void NextLevel();
  void GoToMainMenu();
  void Restart();
  void Pause();
  void Resume();
  /// Time runs again, nothing else.
  void ZamanDevam();
  void ParkEdildi();
  /// Puts the player's car back where it last stood on a road, or at the level's start.
  void Recovery();
  /// A mission's trailer was hitched for the first time in this level: after 1 s it is uncoupled, set down behind
  /// the player's car and coupled again, as after a recovery, so that it starts straight behind the car.
  void AttackAfterMissionTrailer();
  /// Stops the scene's playing sounds ("sound…" objects) or pauses them, and keeps them for `Resume`.
  void KeepPlayingSounds();

  /// The quality dropdown's entry for a quality level, and the level an entry stands for.
  static int QualityEntry(int quality);
  static int QualityForEntry(int entry);
  static bool LowMemoryDevice();

  void SetQuality(int quality);
  void SetQualityInGame(int quality);
  void SetQualityInGameFromDropDown();
  void LutDurum(bool on);
  void KaliteButonRenk(int quality);
  void setFrameRateFromDropwdown();
  /// 0 slider brake, 1 buttons.
  void FrenTipi(int style);
  void SetVibrate();
  void SetNoVibrate();
  void SetParkSensor();
  void ChangeMute();
  void ChangeEngineVolume();
  void PopupUltra();
  /// Each turns its setting over and shows its tick for the new value.
  /// Shows or hides the own name plate over the own car, in a room and in the rooms to come.
  void ChangeMyTitle();
  /// Pedestrians, animals and crowds on or off; the city's walkers and crowds follow at once.
  void ChangePublicState();
  /// Whether a speed trap that the own car passes too fast calls the police.
  void ChangePoliceState();
  void ChangeSmokeState();
  void ChangeDriverState();
  /// Fits the player's car's headlight to the stored quality; not in the online traffic drive or ranked races,
  /// whose cars do it themselves.
  void KvdLight();
  /// Takes `car` as the player's car and fits its headlight, in every mode.
  void KvdLightForOTD(Ref<SceneObject> car);
  void ResolutionChange();
  void QualityChange();
  /// A share of the screen's size at which the world is drawn; 0 (never chosen) counts as full scale.
  void SetResolutionScale(float scale);
  /// Greys the resolution buttons; outside a play scene button `button` (1 to 3) shows as chosen.
  void CozunurlukButonRenk(int button);
  void SetFrameRate(int framesPerSecond);
  /// 0 slider throttle, 1 buttons.
  void GazTipi(int style);
  void Mute();
  void Unmute();
  /// Applies the stored sound switch to the whole game.
  void MuteSettings();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnSceneLoaded(Scene& scene, LoadMode mode);
  /// The car that the settings act on: `activeCar`, else the active player vehicle.
  Ref<SceneObject> PlayerCar() const;
  /// The hitch whose trailer a recovery holds: the car's own while it tows one, else the mission scheduler's.
  Ref<TrailerConnect> HitchToHold(SceneObject& car) const;
  /// The car whose trailer is being coupled again after a recovery, and the hitch that holds that trailer.
  Ref<SceneObject> recoveredCar_;
  Ref<TrailerConnect> recoveredHitch_;
  void FitHeadlights();
};

}  // namespace zt
