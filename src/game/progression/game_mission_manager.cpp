/*
 * Keeps a working copy of the mission records, gameMissionInfo, beside the map stored in the
 * Database, and carries progress between the two. Reports change the working copy through
 * ChangeMissionCurrentValue; SaveMission then writes it back, reloads it and raises missionClaim.
 * GameMissionControl begins by replacing the working copy, so a change must be saved before the
 * next control or it is dropped. Targets, texts and icons come from the Missions definitions,
 * whose currentValue mirrors the records.
 */
#include "game/progression/game_mission_manager.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/get_data_response.h"
#include "game/data/player_level.h"
#include "game/data/player_manager.h"
#include "game/progression/mission_panel.h"

namespace zt {

// Built on the first call and shared afterwards, so the returned reference stays valid between
// calls. LevelFinished looks up all five prefixes with at(), so each of them has to stay in the
// table.
const OrderedMap<std::string, std::string>& GameMissionKeyList::OfflineLevelKey() {
  static const OrderedMap<std::string, std::string> keys = {
      {"pa", "2"}, {"ta", "3"}, {"cid", "4"}, {"cd", "6"}, {"cn", "5"}};
  return keys;
}

const OrderedMap<std::string, std::string>& GameMissionKeyList::SceneKey() {
  static const OrderedMap<std::string, std::string> keys = {{"ocean_city_night", "5"}, {"ocean_city_dusk", "6"}};
  return keys;
}

const OrderedMap<std::string, std::string>& GameMissionKeyList::CarCategory() {
  static const OrderedMap<std::string, std::string> keys = {
      {"SPORT", "15"},  {"HATCHBACK", "16"},  {"SEDAN", "17"}, {"CLASSIC", "18"},
      {"LUXURY", "19"}, {"SUPERSPORT", "20"}, {"SUV", "21"}};
  return keys;
}

void GameMissionManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate leaves before it subscribes; otherwise one profile load would be handled by two
  // managers with separate working copies.
  if (IsDuplicate()) return;
  Object().Root().KeepAcrossScenes();
  gameMissionInfo = Database::Instance().GameMissionInfos();
  PlayerManager::UserDataReceived.Add(this, &GameMissionManager::OnUserDataReceived);
}

// The profile load settles the backend's completed list first, then the missions that follow from the profile.
void GameMissionManager::OnUserDataReceived() {
  const GetDataResponse& reply = PlayerManager::LastReply();
  if (reply.completedMissionKeys) {
    // A failed merge is logged and goes no further, so the control below still runs on the
    // profile.
    try {
      SyncMissionsWithServer(*reply.completedMissionKeys);
    } catch (const std::exception& error) {
      Log::Error("{}{}", logger, error.what());
    }
  }
  GameMissionControl();
}

// A linear search in which the first definition with the key wins. The pointer leads into Missions
// and is valid while that vector is unchanged; null means no definition, for which each getter has
// its own fallback.
const MissionInfo* GameMissionManager::Definition(const std::string& key) const {
  for (const MissionInfo& mission : Missions) {
    if (mission.key == key) return &mission;
  }
  return nullptr;
}

int GameMissionManager::GetMissionDetailMaxValue(const std::string& missionKey) const {
  const MissionInfo* mission = Definition(missionKey);
  // This fallback also serves as the cap in ChangeMissionCurrentValue, so a key without a
  // definition can still count, up to 100.
  return mission ? mission->maxValue : 100;
}

int GameMissionManager::GetMissionDetailCurrentValue(const std::string& missionKey) const {
  const MissionInfo* mission = Definition(missionKey);
  return mission ? mission->currentValue : 0;
}

std::string GameMissionManager::GetMissionDetailText(const std::string& missionKey) const {
  const MissionInfo* mission = Definition(missionKey);
  return mission ? mission->missionText : "not found";
}

Asset<Sprite> GameMissionManager::GetMissionDetailSprite(const std::string& missionKey) const {
  const MissionInfo* mission = Definition(missionKey);
  if (!mission) return {};
  return Resources::Load<Sprite>("Sprites/MissionSprites/" + mission->iconName);
}

bool GameMissionManager::GetMissionDetailInfo(const std::string& missionKey) const {
  return Definition(missionKey) != nullptr;
}

void GameMissionManager::AddMissionDetailValue(const std::string& missionKey, int current) {
  for (MissionInfo& mission : Missions) {
    if (mission.key == missionKey) mission.currentValue = current;
  }
}

std::string GameMissionManager::GetMissionBadgeIdByBadgeKey(const std::string& badgeKey) const {
  for (const BadgeInfo& badge : Badges) {
    if (badge.badgeKey == badgeKey) return badge.badgeId;
  }
  // Callers have to compare with "-1", since an unknown badge key gives neither an empty string
  // nor an error.
  return "-1";
}

bool GameMissionManager::GetMissionIsCompleted(const std::string& missionKey) const {
  auto found = gameMissionInfo.find(missionKey);
  return found != gameMissionInfo.end() && found->second.missionIsCompleted;
}

std::vector<std::string> GameMissionManager::CompletedKeys() {
  std::vector<std::string> keys;
  // Reads the stored map, not the working copy, so a change still waiting for SaveMission has no
  // effect here.
  for (const auto& [key, mission] : Database::Instance().GameMissionInfos()) {
    if (mission.missionIsCompleted) keys.push_back(key);
  }
  return keys;
}

void GameMissionManager::ChangeMissionCurrentValue(const std::string& missionKey, int value, bool valueChanged) {
  const std::string text = GetMissionDetailText(missionKey);
  // Stays 0 when the record is already completed, which is then the value logged below.
  newValue = 0;
  auto found = gameMissionInfo.find(missionKey);
  if (found == gameMissionInfo.end()) {
    Log::Info("{}{} Key is not found.", logger, missionKey);
    // The new record is created and saved, and AddNewMission calls back into this method to apply
    // the value. That replaces the map, so the iterator found above must not be used afterwards.
    AddNewMission(missionKey, value);
    return;
  }
  GameMissionSave& record = found.value();
  // A completed record is frozen. Reaching the target does not set the flag here, so a mission
  // standing at its target can still be lowered by a later set.
  if (!record.missionIsCompleted) {
    // The sum is made in 64 bits so that a large value cannot overflow before it is capped. With
    // 28 stored, a target of 30 and a value of 5, adding gives 33 and is stored as 30, while
    // setting stores 5.
    const int64_t wanted = valueChanged ? value : static_cast<int64_t>(record.missionCurrentValue) + value;
    const int target = GetMissionDetailMaxValue(missionKey);
    newValue = wanted >= target ? target : static_cast<int>(wanted);
    AddMissionDetailValue(missionKey, newValue);
    record.missionCurrentValue = newValue;
  }
  Log::Info("{}{} {} Key Changed. New Value : {}", logger, missionKey, text, newValue);
}

void GameMissionManager::AddNewMission(const std::string& missionKey, int value) {
  gameMissionInfo[missionKey] = GameMissionSave{missionKey, GetMissionDetailCurrentValue(missionKey), false};
  // The record has to be in the map before the value is applied, or the lookup would miss again
  // and come back here. The start value comes from the definition: a start of 2 and a value of 3
  // end at 5, if the target allows it.
  SaveMission(false);
  ChangeMissionCurrentValue(missionKey, value, false);
}

void GameMissionManager::SaveMission(bool fromMenuObject) {
  Database& db = Database::Instance();
  db.SetGameMissionInfos(gameMissionInfo);
  if (!fromMenuObject) {
    // Saves of one frame share one upload.
    if (OVSocketManager::alreadyConnected && !HasCall("Upload"))
      CallAfter("Upload", 0, [] { PlayerManager::SaveUserData(); });
    db.Save(true);
  }
  // The whole map is replaced, which ends the life of references and iterators taken from it
  // earlier. It happens before the event, so listeners see the stored records.
  gameMissionInfo = db.GameMissionInfos();
  missionClaim.Raise();
}

void GameMissionManager::GameMissionControl(const OrderedMap<std::string, GameMissionSave>* infos) {
  gameMissionInfo = infos ? *infos : Database::Instance().GameMissionInfos();
  Log::Error("[DQ] GameMissionControl() -> {}", ToJson(gameMissionInfo).Dump());
  if (signIn) {
    ChangeMissionCurrentValue(GameMissionKeyList::SignInGame, 1, false);
    SaveMission(false);
  }
  // The friend count is a total, so it is set and not added, and repeated controls do not inflate
  // it. With targets of 3, 5 and 10, four friends would give 3, 4 and 4.
  const int friends = ExternalDatabase::Instance().inviteCompleteFriendCount();
  for (const char* key :
       {GameMissionKeyList::Invite3Friend, GameMissionKeyList::Invite5Friend, GameMissionKeyList::Invite10Friend}) {
    ChangeMissionCurrentValue(key, friends, true);
  }
  if (Ref<PlayerLevel> levels = PlayerLevel::Instance()) {
    const int level = levels->CalculateLevel(Database::Instance().Xp());
    // Levels 10 to 49 set the level 10 mission and levels from 50 the level 50 mission. The value
    // 1 is set, not added, so running the control again changes nothing.
    if (level >= 50) {
      Log::Info("Level 50");
      ChangeMissionCurrentValue(GameMissionKeyList::PlayerLevel50, 1, true);
    } else if (level >= 10) {
      Log::Info("Level 10");
      ChangeMissionCurrentValue(GameMissionKeyList::PlayerLevel10, 1, true);
    }
  }
  SaveMission(false);
  // Completed records are skipped by ChangeMissionCurrentValue, so their definitions get the
  // stored value through this pass.
  for (const auto& [key, record] : gameMissionInfo) {
    for (MissionInfo& mission : Missions) {
      if (mission.key != key) continue;
      mission.currentValue = record.missionCurrentValue;
      break;
    }
  }
  if (Ref<MenuGameMissionUI> badge = MenuGameMissionUI::Instance()) badge->GameMissionNotificationControl();
}

void GameMissionManager::SyncMissionsWithServer(const std::vector<std::string>& missionKeys) {
  // During a conflict neither the backend's list nor the profile is touched.
  if (Database::Conflict) return;
  serverCompleteds = missionKeys;
  Database& db = Database::Instance();
  OrderedMap<std::string, GameMissionSave> map = db.GameMissionInfos();
  for (const std::string& key : missionKeys) {
    auto found = map.find(key);
    // A key the profile does not know gets a record at 0, which is then marked completed. Flags
    // are set here and not cleared, so a mission missing from the list keeps its state.
    if (found == map.end()) found = map.insert({key, GameMissionSave{key, 0, false}}).first;
    found.value().missionIsCompleted = true;
  }
  // Written directly because SaveMission would first store the older working copy over this merged
  // map. The control below then loads the merged records.
  db.SetGameMissionInfos(map);
  db.Save(true);
  GameMissionControl();
}

void GameMissionManager::SignInControl() { StartRoutine(WaitForProfile(), "SignInControl"); }

Routine GameMissionManager::WaitForProfile() {
  // Holds the control back until the profile is in, so that the sign-in is counted on the loaded
  // records.
  co_await Until([] { return PlayerManager::isCloud; });
  GameMissionControl();
}

void GameMissionManager::GetMission() { gameMissionInfo = Database::Instance().GameMissionInfos(); }

void GameMissionManager::GetMissionInfo(const std::string& key) const {
  auto found = gameMissionInfo.find(key);
  if (found == gameMissionInfo.end()) {
    Log::Info("{} in not found!", key);
  } else {
    Log::Info("Key-Value {} - {}", key, found->second.missionCurrentValue);
  }
}

void GameMissionManager::TestMissionAdd(const std::string& key) {
  // Adding the full target reaches it from any progress of zero or more: 7 of 20 becomes 27 and is
  // capped at 20.
  ChangeMissionCurrentValue(key, GetMissionDetailMaxValue(key), false);
  SaveMission(false);
}

void GameMissionManager::PrintInfos() const {
  // Prints the stored map, whereas GetMissionInfo reads the working copy; the two can differ while
  // a change is unsaved.
  Log::Info("[DQ] {}", ToJson(Database::Instance().GameMissionInfos()).Dump());
}

void GameMissionManager::OpenLevel() {
  Database::Instance().SetOpenLevels(openLevels);
  Database::Instance().Save(true);
}

void GameMissionManager::ChangeLevel(int level) {
  Database::Instance().SetPrevLevel(level);
  Database::Instance().Save(true);
}

void GameMissionManager::AddGold(int count) { Database::Instance().SetGold(Database::Instance().Gold() + count); }

void GameMissionManager::GetParkRaceStats() const {
  for (const auto& [name, value] : Database::Instance().MultiplayerStats()) Log::Info("{} - {}", name, value);
}

}  // namespace zt
