#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/progression/game_mission_save.h"

namespace zt {

class GameMissionOTDTracker;
class GameMissionOfflineTracker;
class GameMissionOnlineTracker;
class GameMissionParkingRaceTracker;
class GameMissionQuizTracker;
class Routine;
struct Sprite;

/// The definition of one long-term mission, set by the menu's builder.
struct MissionInfo {
  std::string key;
  std::string missionText;  ///< Translated through the language table.
  int currentValue = 0;     ///< Mirror of the saved progress; in the data, the start of a mission never reported.
  int maxValue = 20;        ///< The target.
  std::string iconName;     ///< Under "Sprites/MissionSprites/".
  int rewardCount = 1;      ///< Gold paid on claiming.
  std::string badgeKey;     ///< The badge group; empty for none.
};

/// A badge: a group of missions that, once all finished, the player can own and wear.
struct BadgeInfo {
  std::string badgeId;  ///< As stored in the player's owned badges.
  std::string badgeKey;
  std::string badgeText;
  std::string iconName;  ///< Under "Sprites/BadgeSprites/".
};

/// The 55 mission keys, "0" to "54", by name, and the lookups that reporters use.
struct GameMissionKeyList {
  static constexpr const char* SignInGame = "0";
  static constexpr const char* OfflineLevel1Finished = "1";
  static constexpr const char* OfflineParkLevelFinished = "2";
  static constexpr const char* OfflineTimeAttackLevelFinished = "3";
  static constexpr const char* OfflineCityDrivingFinishedLevel = "4";
  static constexpr const char* OfflineNightLevelFinished = "5";
  static constexpr const char* OfflineDayLevelFinished = "6";
  static constexpr const char* OfflineSpeedUnderLevelFinished = "7";
  static constexpr const char* OfflineCrashLevelFinished = "8";
  static constexpr const char* OfflineDayAllLevelFinished = "9";
  static constexpr const char* OfflineNightAllLevelFinished = "10";
  static constexpr const char* Buy1Car = "11";
  static constexpr const char* Buy10Car = "12";
  static constexpr const char* Buy20Car = "13";
  static constexpr const char* Buy5SporCar = "14";
  static constexpr const char* Buy5SportCar = "15";
  static constexpr const char* Buy5HatchbackCar = "16";
  static constexpr const char* Buy5SedanCar = "17";
  static constexpr const char* Buy5ClassicCar = "18";
  static constexpr const char* Buy5LuxuryCar = "19";
  static constexpr const char* Buy5SuperSportCar = "20";
  static constexpr const char* Buy5SuvCar = "21";
  static constexpr const char* Paint1Car = "22";
  static constexpr const char* PaintDifferent5Car = "23";
  static constexpr const char* LoginToOnlineMode = "24";
  static constexpr const char* Race5Player = "25";
  static constexpr const char* Win30Player = "26";
  static constexpr const char* Play1ParkRace = "27";
  static constexpr const char* Win1ParkRace = "28";
  static constexpr const char* Win30ParkRace = "29";
  static constexpr const char* Play1OTDRace = "30";
  static constexpr const char* Win1OTDRace = "31";
  static constexpr const char* Play1Quiz = "32";
  static constexpr const char* Win1Quiz = "33";
  static constexpr const char* Win30Quiz = "34";
  static constexpr const char* Correct30Quiz = "35";
  static constexpr const char* WinRematchQuiz = "36";
  static constexpr const char* FillTheFuel = "37";
  static constexpr const char* Reach1kGold = "38";
  static constexpr const char* Reach1mCash = "39";
  static constexpr const char* PlayerLevel10 = "40";
  static constexpr const char* PlayerLevel50 = "41";
  static constexpr const char* Open5FreeChest = "42";
  static constexpr const char* VoteGame = "43";
  static constexpr const char* Buy1Profile = "44";
  static constexpr const char* Add1Friend = "45";
  static constexpr const char* Invite3Friend = "46";
  static constexpr const char* Invite5Friend = "47";
  static constexpr const char* Invite10Friend = "48";
  static constexpr const char* Watch20Ads = "49";
  static constexpr const char* Play1DriftMode = "50";
  static constexpr const char* Win1DriftMode = "51";
  static constexpr const char* Win30DriftMode = "52";
  static constexpr const char* Reach10MDriftMode = "53";
  static constexpr const char* ChangeCarByVale = "54";

  /// Level family prefix -> the mission of its unlocked levels.
  static const OrderedMap<std::string, std::string>& OfflineLevelKey();
  /// City scene -> mission; kept for the record, nothing reads it.
  static const OrderedMap<std::string, std::string>& SceneKey();
  /// Car category -> the mission of owning five of it.
  static const OrderedMap<std::string, std::string>& CarCategory();
};

/// The long-term missions: reporters all over the game move a mission's value towards its target; the missions panel
/// claims a finished one for its gold. Made by the main menu and kept across scenes.
class GameMissionManager : public SingletonBehaviour<GameMissionManager> {
 public:
  static constexpr const char* logger = "<color=blue>[GameMissionManager] </color>";

  OrderedMap<std::string, GameMissionSave> gameMissionInfo;  ///< A fresh copy after every save: never keep a record.
  std::vector<MissionInfo> Missions;
  std::vector<BadgeInfo> Badges;
  std::vector<std::string> serverCompleteds;  ///< The keys the backend last listed as completed.

  // The running mode's tracker; replaced by the next of its kind, never cleared.
  Ref<GameMissionOnlineTracker> gameMissionOnlineTracker;
  Ref<GameMissionParkingRaceTracker> gameMissionParkingRaceTracker;
  Ref<GameMissionOTDTracker> gameMissionOTDTracker;
  Ref<GameMissionQuizTracker> gameMissionQuizTracker;
  Ref<GameMissionOfflineTracker> gameMissionOfflineTracker;

  /// Raised after every save and every claim.
  Event<> missionClaim;
  /// Set by the sign-in for the rest of the run: each control then counts the sign-in mission.
  static inline bool signIn = false;
  int newValue = 0;
  std::vector<std::string> openLevels = {"10", "10", "7", "25", "30"};  ///< For the developer's `OpenLevel`.

  /// Sets (`valueChanged`) or adds to a mission's value, capped at its target. Does not save.
  void ChangeMissionCurrentValue(const std::string& missionKey, int value, bool valueChanged);
  /// `fromMenuObject` writes the profile only; otherwise it also commits and, when connected, uploads.
  void SaveMission(bool fromMenuObject);
  void AddNewMission(const std::string& missionKey, int value);
  /// Re-evaluates the missions that follow from the profile; `infos` null reads the profile's map.
  void GameMissionControl(const OrderedMap<std::string, GameMissionSave>* infos = nullptr);
  void SyncMissionsWithServer(const std::vector<std::string>& missionKeys);
  void ActionClaim() { missionClaim.Raise(); }
  bool GetMissionIsCompleted(const std::string& missionKey) const;
  /// Keys of the completed records in the profile, as the backend hears them.
  static std::vector<std::string> CompletedKeys();

  int GetMissionDetailMaxValue(const std::string& missionKey) const;
  int GetMissionDetailCurrentValue(const std::string& missionKey) const;
  std::string GetMissionDetailText(const std::string& missionKey) const;
  Asset<Sprite> GetMissionDetailSprite(const std::string& missionKey) const;
  bool GetMissionDetailInfo(const std::string& missionKey) const;
  void AddMissionDetailValue(const std::string& missionKey, int current);
  std::string GetMissionBadgeIdByBadgeKey(const std::string& badgeKey) const;

  /// Waits for this run's profile load, then controls.
  void SignInControl();
  void SignFailedControl() { GameMissionControl(); }

  // Developer tools.
  void GetMission();
  void GetMissionInfo(const std::string& key) const;
  void TestMissionAdd(const std::string& key);
  void PrintInfos() const;
  void OpenLevel();
  void ChangeLevel(int level);
  void AddGold(int count);
  void GetParkRaceStats() const;

  void OnWake() override;

 private:
  const MissionInfo* Definition(const std::string& key) const;
  void OnUserDataReceived();
  Routine WaitForProfile();
};

}  // namespace zt
